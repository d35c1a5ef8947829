// The print info wrapper: each read asks the print info again, geometry is
// widened exactly, answered objects are wrapped with the right ownership,
// and a wrapper of nothing answers zeros. Also the Cocoa context made over
// a Core Graphics context.
#include "bridge/cocoa/NSPrintInfo.h"

#include <gtest/gtest.h>

#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "platform/coregraphics/CGBitmap.h"
#include "platform/coregraphics/CGColorSpace.h"
#include "platform/framework/Exceptions.h"
#include "platform/runtime/Registry.h"
#include "tests/platform/native/PrintPaperFixture.h"

using namespace corefoundation;
using printtest::LetterPaper;

namespace {

CFMutableDictionaryRef newDictionary() {
  return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
}

}  // namespace

TEST(NSPrintInfoWrapper, AWrapperOfNothingAnswersZerosAndIgnoresItsSetters) {
  NSPrintInfo empty(nullptr, false);
  EXPECT_EQ(empty.dictionary(), nullptr);
  Mervane2015::TQRect64 bounds = empty.imageablePageBounds();
  EXPECT_EQ(bounds.origin.x, 0);
  EXPECT_EQ(bounds.origin.y, 0);
  EXPECT_EQ(bounds.size.width, 0);
  EXPECT_EQ(bounds.size.height, 0);
  EXPECT_EQ(empty.paperSize().width, 0);
  EXPECT_EQ(empty.paperSize().height, 0);
  EXPECT_FALSE(empty.landscape());
  empty.horizontallyCentered(true);
  empty.verticallyCentered(true);
  EXPECT_FALSE(empty.horizontallyCentered());
  EXPECT_FALSE(empty.verticallyCentered());
}

TEST(NSPrintInfoWrapper, TwoSharedReadsWrapTheOneObjectEachWithItsOwnReference) {
  LetterPaper paper;
  NSPrintInfoPtr first = NSPrintInfo::sharedPrintInfo();
  ASSERT_NE(first, nullptr);
  const int64_t count = first->ID()->retainCount();
  NSPrintInfoPtr second = NSPrintInfo::sharedPrintInfo();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->ID(), second->ID());
  EXPECT_EQ(first->ID()->retainCount(), count + 1);
  first.reset();
  EXPECT_EQ(second->paperSize().height, 792);
  // a change through one wrapper is a change of the shared object
  second->horizontallyCentered(true);
  EXPECT_TRUE(NSPrintInfo::sharedPrintInfo()->horizontallyCentered());
}

TEST(NSPrintInfoWrapper, GeometryIsWidenedExactlyFromSinglePrecision) {
  LetterPaper paper;
  native::PrinterMarginSource previous = native::setPrinterMarginSource([](native::NSSize32) {
    return native::PrinterMargins{10.1, 36, 24, 36};
  });
  Mervane2015::TQRect64 bounds = NSPrintInfo::sharedPrintInfo()->imageablePageBounds();
  EXPECT_EQ(bounds.origin.x, double(10.1f));
  EXPECT_EQ(bounds.origin.y, 36);
  native::setPrinterMarginSource(previous);
}

TEST(NSPrintInfoWrapper, InitWithDictionaryAdoptsTheNewObjectOrAnswersNil) {
  LetterPaper paper;
  CFMutableDictionaryRef attributes = newDictionary();
  printtest::setInteger(attributes, native::kNSOrientationKey, 1);
  NSPrintInfoPtr made = NSPrintInfo::initWithDictionary(attributes);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ID()->retainCount(), 1);  // the wrapper's reference is the one creation gave
  EXPECT_TRUE(made->landscape());
  EXPECT_EQ(made->paperSize().width, 792);
  EXPECT_NE(made->ID(), NSPrintInfo::sharedPrintInfo()->ID());

  printtest::setInteger(attributes, native::kNSOrientationKey, 7);
  EXPECT_EQ(NSPrintInfo::initWithDictionary(attributes), nullptr);
  CFRelease(attributes);
}

TEST(NSPrintInfoWrapper, ANativeExceptionReachesTheCallerAsObjCException) {
  CFStringRef text = CFStringCreateWithUTF8("no dictionary");
  EXPECT_THROW(NSPrintInfo::initWithDictionary(text), framework::ObjCException);
  CFRelease(text);
}

TEST(GraphicsContextHelpers, AContextOverACoreGraphicsContextDrawsIntoIt) {
  coregraphics::CGColorSpaceRef space = coregraphics::CGColorSpaceCreateDeviceRGB();
  coregraphics::CGContextRef bitmap =
      coregraphics::CGBitmapContextCreate(nullptr, 4, 4, 8, 0, space, coregraphics::kCGImageAlphaNoneSkipLast);
  ASSERT_NE(bitmap, nullptr);
  native::Object* context = tarnwell::NSGContextWithCGContext(bitmap, true);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(native::sendMessage(context, "CGContext").pointerValue(), static_cast<void*>(bitmap));
  EXPECT_TRUE(native::sendMessage(context, "isFlipped").boolValue());
  EXPECT_EQ(tarnwell::NSGContextWithCGContext(nullptr, false), nullptr);
  coregraphics::CGContextRelease(bitmap);
  coregraphics::CGColorSpaceRelease(space);
}
