// Cocoa objects to framework values, and the way there and back.
#include <gtest/gtest.h>

#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "bridge/cocoa/Mervane2015VelaValue.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/MemoryBlock.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSGraphicsContext.h"
#include "platform/native/NSValue.h"
#include "platform/runtime/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

using framework::Variant;
using framework::SystemLog::Capture;
using Mervane2015::VelaValue;
using native::Value;

native::Object* sendTo(const char* cls, const char* selector, const native::Arguments& args = {}) {
  return native::guardedSendToClass(cls, selector, args).object();
}
// CFNumberCreate reads as many bytes as the type says, so the pointer must lead to a value of that
// width: a float, a double, or a 32-bit integer for the other types used here. It copies the
// bytes, so the locals may go. The result is autoreleased and needs a pool in force.
native::Object* number(corefoundation::CFNumberType type, double value) {
  int32_t i = int32_t(value);
  float f = float(value);
  const void* bytes = type == corefoundation::kCFNumberFloat32Type   ? static_cast<const void*>(&f)
                      : type == corefoundation::kCFNumberFloat64Type ? static_cast<const void*>(&value)
                                                                     : static_cast<const void*>(&i);
  return native::autorelease(corefoundation::CFNumberCreate(nullptr, type, bytes));
}
native::Object* rgb(double r, double g, double b, double a) {
  return sendTo("NSColor", "colorWithCalibratedRed:green:blue:alpha:", {r, g, b, a});
}

// Expects the unsupported-format exception; answers the last line logged.
std::string unsupportedLine(native::Object* object) {
  // The capture must exist before the conversion, which logs its line and then raises. With
  // nothing logged the answer is empty and the caller's comparison fails.
  Capture log;
  EXPECT_THROW(VelaValue(object), framework::UnsupportedFormatException);
  return log.lines().empty() ? "" : log.lines().back();
}

const std::string kUnsupported =
    "Mervane2015.VelaValue unable to obtain that dataType as it's not supported at this time:";

class ToFramework : public ::testing::Test {
 protected:
  // Autoreleased objects made in a test live until the fixture goes, so the tests use them without
  // releasing them.
  native::AutoreleasePool pool;
};

TEST_F(ToFramework, ScalarsByClassAndNumberType) {
  EXPECT_TRUE(VelaValue(nullptr).isNull());
  Variant boolean = VelaValue(sendTo("NSNumber", "numberWithBool:", {true}));
  EXPECT_EQ(boolean.type(), framework::TypeBoolean);
  EXPECT_TRUE(boolean.booleanValue());
  struct Row {
    corefoundation::CFNumberType type;
    int32_t code;
  };
  // The type code decides, not the width: both integer types are filled from 32 bits here, yet
  // kCFNumberSInt32Type gives a double and kCFNumberIntType an Int32.
  const Row rows[] = {{corefoundation::kCFNumberSInt32Type, framework::TypeDouble},
                      {corefoundation::kCFNumberIntType, framework::TypeInt32},
                      {corefoundation::kCFNumberFloat32Type, framework::TypeSingle},
                      {corefoundation::kCFNumberFloat64Type, framework::TypeDouble}};
  for (const Row& row : rows) {
    Variant v = VelaValue(number(row.type, 3));
    EXPECT_EQ(v.type(), row.code) << row.type;
    EXPECT_EQ(v.doubleValue(), 3) << row.type;
  }
  Variant s = VelaValue(native::makeString("été"));
  EXPECT_EQ(s.type(), framework::TypeString);
  EXPECT_EQ(s.utf8(), "été");
}

TEST_F(ToFramework, URLsGiveFileItemsOrTexts) {
  testing_support::TempDir dir;
  // The path has a space, which a URL holds in escaped form, so the item must give back the
  // unescaped path. The file itself is not created.
  Variant file = VelaValue(sendTo("NSURL", "fileURLWithPath:", {native::makeString(dir.file("x y"))}));
  auto item = file.objectAs<framework::FolderItem>();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->nativePath(), dir.file("x y"));
  Variant web = VelaValue(sendTo("NSURL", "URLWithString:", {native::makeString("http://example.com/a")}));
  EXPECT_EQ(web.type(), framework::TypeString);
  EXPECT_EQ(web.utf8(), "http://example.com/a");
}

TEST_F(ToFramework, ColoursFromTheirComponents) {
  struct Row {
    native::Object* color;
    uint32_t expected;
  };
  // The top byte is transparency, not alpha, and fractions are cut off: 0.5 x 255 = 127.5 gives
  // 7F, and alpha 0.25 gives 255 - 63.75 = 191.25, which is BF. An opaque colour has 00 there.
  const Row rows[] = {{rgb(1, 0.5, 0, 1), 0x00FF7F00},
                      {rgb(0, 0, 1, 0.25), 0xBF0000FF},
                      {sendTo("NSColor", "colorWithCalibratedWhite:alpha:", {1.0, 1.0}), 0x00FFFFFF}};
  for (const Row& row : rows) EXPECT_EQ(VelaValue(row.color).colorValue().value, row.expected);
}

// Every transparency of a framework colour survives the way to a Cocoa
// colour and back (its alpha is a float, so 255 - alpha x 255 falls just
// short of some whole numbers).
TEST_F(ToFramework, EveryTransparencySurvivesTheWayThereAndBack) {
  for (uint32_t transparency = 0; transparency <= 255; ++transparency) {
    SCOPED_TRACE(transparency);
    // The shift binds tighter than the or, so a transparency of 128 gives 0x80336699.
    const framework::Color color(transparency << 24 | 0x00336699);
    EXPECT_EQ(VelaValue(Mervane2015::NSColorRef(color)).colorValue().value, color.value);
  }
}

TEST_F(ToFramework, AColourWithoutAnRGBFormIsDrawnAndRead) {
  native::ClassRecord* colorClass = native::classNamed("NSColor");
  // Makes the conversion to RGB answer an empty value, which leaves drawing the colour and reading
  // it back as the way to its components.
  native::Implementation old =
      native::replaceMethod(colorClass, "colorUsingColorSpaceName:", "@@:@",
                            [](const Value&, native::SEL, const native::Arguments&) { return Value(); });
  ASSERT_TRUE(old);

  // A current context of the caller's that must be current again afterwards.
  auto image = std::make_shared<QImage>(1, 1, QImage::Format_ARGB32);
  native::AutoreleasePool drawing;  // its contexts go before the image
  coregraphics::CGContextRef cg = coregraphics::CGContextCreateWithPaintDevice(image.get());
  native::Object* callers =
      sendTo("NSGraphicsContext", "graphicsContextWithCGContext:flipped:", {Value::pointer(cg), false});
  native::NSGraphicsContext::setCurrent(static_cast<native::NSGraphicsContext*>(callers));
  // The conversion may switch to a context of its own but has to undo that, so both the current
  // context and the depth of the stack are compared afterwards.
  const size_t savedBefore = native::NSGraphicsContext::savedStateCount();

  Variant grey = VelaValue(sendTo("NSColor", "colorWithCalibratedWhite:alpha:", {0.6, 1.0}));
  // Put back before the expectations, so the conversion at the end of this test and those of later
  // tests find the real method.
  native::replaceMethod(colorClass, "colorUsingColorSpaceName:", "", old);

  // 0.6 x 255 = 153, which is 99 in hexadecimal for the three channels.
  EXPECT_EQ(grey.colorValue().value, 0x00999999u);
  EXPECT_EQ(native::NSGraphicsContext::current(), callers);
  EXPECT_EQ(native::NSGraphicsContext::savedStateCount(), savedBefore);
  // The caller's context is taken out of use before the CGContext under it is released.
  native::NSGraphicsContext::setCurrent(nullptr);
  coregraphics::CGContextRelease(cg);
  // Restored: the conversion works again without drawing.
  EXPECT_EQ(VelaValue(sendTo("NSColor", "colorWithCalibratedWhite:alpha:", {0.0, 1.0})).colorValue().value, 0u);
}

TEST_F(ToFramework, CollectionsConvertDeeply) {
  native::Object* empty = sendTo("NSMutableArray", "array");
  // An empty array must stay an array without items and not turn into null.
  Variant none = VelaValue(empty);
  ASSERT_TRUE(none.isArray());
  EXPECT_TRUE(none.arrayValue()->items.empty());

  native::Object* inner = sendTo("NSMutableArray", "array");
  native::guardedSend(inner, "addObject:", {native::makeString("x")});
  native::Object* outer = sendTo("NSMutableArray", "array");
  // inner sits inside outer, so the expectations below hold only if the conversion goes down into
  // the elements.
  native::guardedSend(outer, "addObject:", {inner});
  native::guardedSend(outer, "addObject:", {number(corefoundation::kCFNumberIntType, 2)});
  Variant nested = VelaValue(outer);
  ASSERT_EQ(nested.arrayValue()->items.size(), 2u);
  EXPECT_EQ(nested.arrayValue()->items[0].arrayValue()->items[0].utf8(), "x");
  EXPECT_EQ(nested.arrayValue()->items[1].int32Value(), 2);

  native::Object* dictionary = sendTo("NSMutableDictionary", "dictionary");
  // The object comes before its key in the arguments: the key here is the number 3, which the
  // framework dictionary holds as the text "3".
  native::guardedSend(dictionary,
                      "setObject:forKey:", {native::makeString("three"), number(corefoundation::kCFNumberIntType, 3)});
  native::guardedSend(dictionary, "setObject:forKey:", {inner, native::makeString("list")});
  auto converted = VelaValue(dictionary).objectAs<framework::Dictionary>();
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->value("3").utf8(), "three");  // a non-string key reads as its description
  EXPECT_EQ(converted->value("list").arrayValue()->items.size(), 1u);

  // Zero bytes from a null pointer must still give a block, of size 0.
  native::Object* data = sendTo("NSData", "dataWithBytes:length:", {Value::pointer(nullptr), 0});
  auto block = VelaValue(data).objectAs<framework::MemoryBlock>();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->size(), 0u);
}

TEST_F(ToFramework, UnsupportedClassesNameThemselves) {
  native::Object* dictionary = sendTo("NSMutableDictionary", "dictionary");
  // The dictionary itself can be converted; the logged line must name the class of the value
  // inside that cannot.
  native::guardedSend(dictionary, "setObject:forKey:", {sendTo("NSNull", "null"), native::makeString("k")});
  EXPECT_EQ(unsupportedLine(dictionary), kUnsupported + "NSNull");

  // The runtime answers null for a class name that is already taken, hence the check. The class
  // must be registered before an object of it is made.
  native::ClassRecord* cls = native::allocateClassPair(native::classNamed("NSObject"), "__NSTestValue");
  ASSERT_NE(cls, nullptr);
  native::registerClassPair(cls);
  EXPECT_EQ(unsupportedLine(native::autorelease(native::guardedSend(cls, "new").object())),
            kUnsupported + "__NSTestValue");
  // Four 32-bit floats make the 16 bytes of a rectangle. NSValue is refused, although NSNumber,
  // its subclass in Cocoa, is accepted.
  native::Object* rect =
      native::autoreleased(new native::NSValue(native::Structure{"NSRect", std::vector<uint8_t>(16)}));
  EXPECT_EQ(unsupportedLine(rect), kUnsupported + "NSValue");
}

TEST_F(ToFramework, DatesShowTheInstantWithTheOffsetInForceThen) {
  {
    // The sign in Etc zone names is reversed, so GMT-1 lies one hour ahead of UTC. The block ends
    // this setting before the next zone is set.
    testing_support::ScopedEnv tz("TZ", "Etc/GMT-1");  // +1 all year
    auto epoch = VelaValue(sendTo("NSDate", "dateWithTimeIntervalSince1970:", {0.0})).dateValue();
    ASSERT_NE(epoch, nullptr);
    EXPECT_EQ(epoch->sqlDateTime(), "1970-01-01 01:00:00");
    EXPECT_EQ(epoch->gmtOffset(), 1);
  }
  testing_support::ScopedEnv tz("TZ", "Europe/Berlin");
  struct Row {
    double unix;
    const char* wallClock;
    double offset;
  };
  // Both instants are 12:00 UTC; Berlin adds one hour in January and two in July. The offset must
  // be that of the date itself and not of the day the test runs.
  const Row rows[] = {{1610712000, "2021-01-15 13:00:00", 1}, {1626350400, "2021-07-15 14:00:00", 2}};
  for (const Row& row : rows) {
    auto date = VelaValue(sendTo("NSDate", "dateWithTimeIntervalSince1970:", {row.unix})).dateValue();
    EXPECT_EQ(date->sqlDateTime(), row.wallClock);
    EXPECT_EQ(date->gmtOffset(), row.offset);
    // The instant must not move: just its wall clock reading depends on the zone.
    EXPECT_EQ(date->unixSeconds(), row.unix);
  }
}

TEST_F(ToFramework, ANestedDictionarySurvivesTheWayThereAndBack) {
  auto inner = framework::Dictionary::create();
  inner->setValue("flag", false);
  inner->setValue("name", "été");
  auto outer = framework::Dictionary::create();
  outer->setValue("count", int32_t(3));
  outer->setValue("scale", 0.25);
  outer->setValue("inner", Variant(inner));
  outer->setValue("colour", framework::Color(0x00102030));

  auto back = VelaValue(Mervane2015::NSObjectRef(Variant(outer))).objectAs<framework::Dictionary>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->value("count").type(), framework::TypeDouble);  // integers come back as doubles
  EXPECT_EQ(back->value("count").doubleValue(), 3);
  EXPECT_EQ(back->value("scale").doubleValue(), 0.25);
  EXPECT_EQ(back->value("colour").colorValue().value, 0x00102030u);
  auto innerBack = back->value("inner").objectAs<framework::Dictionary>();
  ASSERT_NE(innerBack, nullptr);
  // false must come back as a boolean and not as the number 0.
  EXPECT_EQ(innerBack->value("flag").type(), framework::TypeBoolean);
  EXPECT_FALSE(innerBack->value("flag").booleanValue());
  EXPECT_EQ(innerBack->value("name").utf8(), "été");
  // count, scale, inner and colour: no key is lost or added on the way.
  EXPECT_EQ(back->keys().size(), 4u);
}

}  // namespace
