// The type dispatch: each Core Foundation type gives its wrapper class.
#include <gtest/gtest.h>

#include "bridge/cf/CFBundle.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFTimeZone.h"
#include "bridge/cf/CFUUID.h"
#include "bridge/cf/CoreFoundation.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFLocale.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFTimeZone.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/corefoundation/CFUUID.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

// Each row owns one reference, which the wrapper takes over in the loop. The boolean constant and
// the main bundle come from functions that give no ownership, so those rows add a reference with
// CFRetain first; otherwise the wrapper would give back one that nobody took.
TEST(Dispatch, EachTypeGivesItsClassAndTypeDescription) {
  const int32_t one = 1;
  const uint8_t byte = 0;
  cf::CFStringRef urlText = cf::CFStringCreateWithUTF8("http://example.com/");
  const struct {
    cf::CFTypeRef ref;
    // The UUID and locale rows expect the general CFType here, while typeDescription still names
    // the actual Core Foundation type. A new row must state both names.
    const char* className;
    const char* typeDescription;
  } rows[] = {
      {cf::CFStringCreateWithUTF8("s"), "CFString", "CFString"},
      {cf::CFDataCreate(nullptr, &byte, 1), "CFData", "CFData"},
      {cf::CFNumberCreate(nullptr, cf::kCFNumberSInt32Type, &one), "CFNumber", "CFNumber"},
      {cf::CFTimeZoneCopySystem(), "CFTimeZone", "CFTimeZone"},
      {cf::CFRetain(cf::kCFBooleanFalse()), "CFBoolean", "CFBoolean"},
      {cf::CFURLCreateWithString(nullptr, urlText, nullptr), "CFURL", "CFURL"},
      {cf::CFRetain(cf::CFBundleGetMainBundle()), "CFBundle", "CFBundle"},
      {cf::CFArrayCreate(nullptr, nullptr, 0, &cf::kCFTypeArrayCallBacks), "CFArray", "CFArray"},
      {cf::CFDateCreate(nullptr, 0), "CFDate", "CFDate"},
      {cf::CFUUIDCreate(nullptr), "CFType", "CFUUID"},
      {cf::CFLocaleCopyCurrent(), "CFType", "CFLocale"},
  };
  // The URL keeps what it needs from the text, so this reference can go before the rows are
  // checked.
  cf::CFRelease(urlText);
  for (const auto& row : rows) {
    CFTypePtr wrapper = CFType::CreateCorrectCFType(row.ref, false).objectAs<CFType>();
    ASSERT_TRUE(wrapper) << row.className;
    EXPECT_EQ(wrapper->className(), row.className);
    EXPECT_EQ(wrapper->typeDescription(), framework::String(row.typeDescription));
    // The wrapper must hold the very object it was given, not a copy.
    EXPECT_EQ(wrapper->Handle(), row.ref);
  }
  CFDictionary dict;
  // Here the local wrapper keeps its own reference, so retain is true and each of the two wrappers
  // gives back one.
  CFTypePtr wrapper = CFType::CreateCorrectWrapper(dict.Handle(), true);
  EXPECT_EQ(wrapper->className(), "CFDictionary");
  EXPECT_EQ(wrapper->typeDescription(), framework::String("CFDictionary"));
  // The dispatch yields a wrapper that is not mutable, even for a dictionary made through the
  // default constructor.
  EXPECT_FALSE(std::static_pointer_cast<CFDictionary>(wrapper)->Mutable());
}

TEST(Dispatch, AWrapperTakenFromADictionaryOutlivesTheEntryAndTheDictionary) {
  CFTypePtr inner;
  {
    auto outer = std::make_shared<CFDictionary>();
    CoreFoundation::Value(outer, "name") = framework::Variant("Annabel");
    // The wrapper must take its own reference here: the entry goes on the next line and the
    // dictionary at the end of the block.
    inner = CoreFoundation::CFValue(outer, "name", nullptr).objectAs<CFType>();
    outer->Remove("name");
  }
  ASSERT_TRUE(inner);
  EXPECT_EQ(std::static_pointer_cast<CFString>(inner)->StringValue(), framework::String("Annabel"));
  // A count of 1 shows that the inner wrapper is the sole owner left, so nothing leaked on the way
  // out of the dictionary.
  EXPECT_EQ(corefoundation::CFGetRetainCount(inner->Handle()), 1);
}

// Two separate objects with equal text must hash alike, as equal Core Foundation objects do. A
// wrapper around nil can be built, but asking it for a hash or a type raises.
TEST(Dispatch, HashAndDescriptionFollowTheObject) {
  CFString a(framework::String("same")), b(framework::String("same"));
  EXPECT_EQ(a.Hash(), b.Hash());
  EXPECT_EQ(a.stringDescription(), framework::String("same"));
  EXPECT_EQ(a.TypeID(), CFString::CFStringGetTypeID());
  CFType nil(nullptr, false);
  EXPECT_THROW(nil.Hash(), framework::NilObjectException);
  EXPECT_THROW(nil.TypeID(), framework::NilObjectException);
}
