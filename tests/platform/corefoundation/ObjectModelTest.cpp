/*
 * Checks the object layer of these wrappers: how an object reports its class name and type
 * description, how references are counted, what a null argument raises, and which class records
 * exist. Objects that the tests create mostly go through own, which releases the reference when
 * its holder goes out of scope; the reference-count test does this by hand so that it can watch
 * the count. Null arguments reach a shared raiser that one test swaps, so that test puts the
 * earlier raiser back before it ends.
 */
#include <gtest/gtest.h>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFLocale.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFTimeZone.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/corefoundation/CFUUID.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"
#include "tests/platform/corefoundation/CFTestSupport.h"

using namespace corefoundation;
using cftest::own;

namespace {

// Goes from the object to its type ID and from there to a copied description, which own releases
// once the text has been taken.
std::string typeText(CFTypeRef ref) {
  auto description = own(CFCopyTypeIDDescription(CFGetTypeID(ref)));
  return CFStringGetUTF8(description.get());
}

}  // namespace

TEST(CFObjectModel, ClassNamesAndTypeDescriptions) {
  const int32_t five = 5;
  const uint8_t byte = 1;
  auto url = own(CFStringCreateWithUTF8("http://example.com/"));
  struct Row {
    // Borrowed: the holders declared before the table keep the created objects alive while the
    // rows are checked.
    CFTypeRef object;
    const char* className;
    const char* typeDescription;
  };
  auto string = own(CFStringCreateWithUTF8("s"));
  auto number = own(CFNumberCreate(nullptr, kCFNumberSInt32Type, &five));
  auto data = own(CFDataCreate(nullptr, &byte, 1));
  auto mutableData = own(CFDataCreateMutable(nullptr, 0));
  auto date = own(CFDateCreate(nullptr, 0));
  auto zone = own(CFTimeZoneCreateWithName(nullptr, own(CFStringCreateWithUTF8("UTC")).get(), false));
  auto uuid = own(CFUUIDCreate(nullptr));
  auto locale = own(CFLocaleCreate(nullptr, own(CFStringCreateWithUTF8("de_DE")).get()));
  auto dict =
      own(CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  auto array = own(CFArrayCreate(nullptr, nullptr, 0, &kCFTypeArrayCallBacks));
  auto link = own(CFURLCreateWithString(nullptr, url.get(), nullptr));
  const Row rows[] = {
      {string.get(), "__NSCFString", "CFString"},
      {number.get(), "__NSCFNumber", "CFNumber"},
      {kCFBooleanTrue(), "__NSCFBoolean", "CFBoolean"},
      {data.get(), "__NSCFData", "CFData"},
      {mutableData.get(), "NSConcreteMutableData", "CFData"},
      {date.get(), "__NSDate", "CFDate"},
      {zone.get(), "__NSTimeZone", "CFTimeZone"},
      {uuid.get(), "__NSCFType", "CFUUID"},
      {locale.get(), "__NSCFLocale", "CFLocale"},
      {dict.get(), "__NSDictionaryM", "CFDictionary"},
      {array.get(), "__NSArrayI", "CFArray"},
      {link.get(), "NSURL", "CFURL"},
  };
  for (const Row& row : rows) {
    // Fatal, because the next line follows the pointer.
    ASSERT_TRUE(row.object) << row.typeDescription;
    EXPECT_EQ(row.object->className(), row.className);
    EXPECT_EQ(typeText(row.object), row.typeDescription);
  }
  EXPECT_EQ(CFCopyTypeIDDescription(12345), nullptr);
}

TEST(CFObjectModel, RegisteredTypesGetTheirOwnIdAndText) {
  CFTypeID id = CFRuntimeRegisterType("CGTestThing");
  EXPECT_GE(id, 100u);
  auto text = own(CFCopyTypeIDDescription(id));
  EXPECT_EQ(CFStringGetUTF8(text.get()), "CGTestThing");
  // The name is not a key: registering the same text twice gives two IDs.
  EXPECT_NE(CFRuntimeRegisterType("CGTestThing"), id);
}

TEST(CFObjectModel, RetainReleaseAndNull) {
  // Held without own so that the count can be followed: 1 after creation, 2 after CFRetain, 1
  // after the first CFRelease. The second CFRelease gives up the last reference, so s is not read
  // after it.
  CFStringRef s = CFStringCreateWithUTF8("x");
  EXPECT_EQ(CFRetain(s), s);
  EXPECT_EQ(CFGetRetainCount(s), 2);
  CFRelease(s);
  EXPECT_EQ(CFGetRetainCount(s), 1);
  CFRelease(s);
  EXPECT_THROW(CFRetain(nullptr), NativeException);
  EXPECT_THROW(CFRelease(nullptr), NativeException);
  EXPECT_THROW(CFStringGetLength(nullptr), NativeException);
}

namespace {
int raisedCount = 0;
void countingRaiser(const std::string& name, const std::string&) {
  ++raisedCount;
  // A type other than NativeException, so that the test can tell which raiser ran.
  throw std::runtime_error(name);
}
}  // namespace

TEST(CFObjectModel, AnInstalledRaiserReplacesTheDefault) {
  NativeExceptionRaiser previous = setNativeExceptionRaiser(&countingRaiser);
  EXPECT_THROW(CFRetain(nullptr), std::runtime_error);
  EXPECT_EQ(raisedCount, 1);
  // Without this, later tests in the same process would meet the counting raiser; the next line
  // checks that the default is back.
  setNativeExceptionRaiser(previous);
  EXPECT_THROW(CFRetain(nullptr), NativeException);
}

TEST(CFObjectModel, ClassRecordsAreUniqueAndUnlinked) {
  std::vector<native::ClassRecord*> records = allClassRecords();
  // A new class record changes this number, and the string class has to stay first in the list.
  EXPECT_EQ(records.size(), 14u);
  for (native::ClassRecord* record : records) EXPECT_EQ(record->superclass, nullptr) << record->name;
  EXPECT_EQ(&stringClass(), records.front());
  EXPECT_EQ(cfTypeClass().name, "__NSCFType");
}
