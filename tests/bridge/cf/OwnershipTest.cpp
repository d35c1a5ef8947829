// The ownership rule of the wrappers, checked on retain counts.
#include <gtest/gtest.h>

#include <functional>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFBoolean.h"
#include "bridge/cf/CFData.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CFString.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace {

// The caller owns the single reference and must release it.
cf::CFTypeRef newString() { return cf::CFStringCreateWithUTF8("text"); }

}  // namespace

// With retain true the wrapper adds a reference, 1 to 2. With retain false the loop adds it
// beforehand and the wrapper takes it over. Both rows therefore show 2 while the wrapper lives and
// 1 afterwards, and that last reference is the test's own.
TEST(Ownership, WrappersGiveBackExactlyWhatTheyOwn) {
  const struct {
    const char* name;
    bool retain;
    cf::CFIndex extraBefore;  // references the test adds first (handed over with retain false)
  } rows[] = {
      {"borrowed, retain true", true, 0},
      {"owned, retain false", false, 1},
  };
  for (const auto& row : rows) {
    cf::CFTypeRef ref = newString();
    for (cf::CFIndex i = 0; i < row.extraBefore; ++i) cf::CFRetain(ref);
    {
      CFString wrapper(ref, row.retain);
      EXPECT_EQ(cf::CFGetRetainCount(ref), 2) << row.name;
    }
    EXPECT_EQ(cf::CFGetRetainCount(ref), 1) << row.name;
    cf::CFRelease(ref);
  }
}

TEST(Ownership, SettingHandleNeitherRetainsNorReleases) {
  cf::CFTypeRef ref = newString();
  {
    CFType wrapper(nullptr, true);
    wrapper.setHandle(ref);
    EXPECT_EQ(cf::CFGetRetainCount(ref), 1);
    // The wrapper never took a reference to this object. Clearing the handle before the block ends
    // keeps the destructor from releasing one that belongs to the test.
    wrapper.setHandle(nullptr);
  }
  EXPECT_EQ(cf::CFGetRetainCount(ref), 1);
  cf::CFRelease(ref);
}

// For nil, Create returns a null pointer and not a wrapper with nothing inside, whatever the
// retain flag. Callers can therefore test the result directly. CreateVariant follows suit with a
// null variant.
TEST(Ownership, CreateOfNilIsNil) {
  EXPECT_EQ(CFString::Create(nullptr, true), nullptr);
  EXPECT_EQ(CFNumber::Create(nullptr, false), nullptr);
  EXPECT_EQ(CFArray::Create(nullptr, true), nullptr);
  EXPECT_EQ(CFDictionary::Create(nullptr, false), nullptr);
  EXPECT_EQ(CFType::CreateCorrectWrapper(nullptr, true), nullptr);
  EXPECT_TRUE(CFType::CreateVariant(nullptr, false).isNull());
}

TEST(Ownership, ConversionsGiveEmptyValuesForNilAndConsumeOwnedReferences) {
  // The lambdas in the table capture these values by reference, so they must stay in scope until
  // the loop has finished.
  const int32_t seven = 7;
  const uint8_t bytes[] = {'a', 'b'};
  const struct {
    const char* name;
    std::function<cf::CFTypeRef()> make;
    // Called once with nil and once with a real object. Each lambda converts with retain false, so
    // it uses up one reference of the object it receives.
    std::function<bool(cf::CFTypeRef, bool)> convertsAsExpected;  // nil gives the empty value
  } rows[] = {
      {"CFString.ConvertToString", newString,
       [](cf::CFTypeRef r, bool) { return CFString::ConvertToString(r, false) == framework::String(r ? "text" : ""); }},
      {"CFData.ConvertToString", [&] { return cf::CFDataCreate(nullptr, bytes, 2); },
       [](cf::CFTypeRef r, bool) { return CFData::ConvertToString(r, false).bytes() == (r ? "ab" : ""); }},
      {"CFNumber.ConvertToInteger", [&] { return cf::CFNumberCreate(nullptr, cf::kCFNumberSInt32Type, &seven); },
       [](cf::CFTypeRef r, bool) { return CFNumber::ConvertToInteger(r, false) == (r ? 7 : 0); }},
      {"CFNumber.ConvertToSingle", [&] { return cf::CFNumberCreate(nullptr, cf::kCFNumberSInt32Type, &seven); },
       [](cf::CFTypeRef r, bool) { return CFNumber::ConvertToSingle(r, false) == (r ? 7.0f : 0.0f); }},
      {"CFArray.ConvertToCollection", [] { return cf::CFArrayCreate(nullptr, nullptr, 0, &cf::kCFTypeArrayCallBacks); },
       [](cf::CFTypeRef r, bool) {
         auto c = CFArray::ConvertToCollection(r, false);
         // Nil must give no collection at all, while an empty array must give a collection with a
         // count of 0.
         return r ? c && c->count() == 0 : c == nullptr;
       }},
  };
  for (const auto& row : rows) {
    EXPECT_TRUE(row.convertsAsExpected(nullptr, false)) << row.name << " of nil";
    cf::CFTypeRef ref = row.make();
    // The count rises to 2, the conversion uses up one, and the 1 checked below is the test's own.
    // A conversion that forgot to release would leave 2.
    cf::CFRetain(ref);  // the reference handed over
    EXPECT_TRUE(row.convertsAsExpected(ref, false)) << row.name;
    EXPECT_EQ(cf::CFGetRetainCount(ref), 1) << row.name;
    cf::CFRelease(ref);
  }
  // Booleans are checked outside the table because the true value is a shared constant, so only
  // the result is compared and not a retain count.
  EXPECT_FALSE(CFBoolean::ConvertToBoolean(nullptr, false));
  EXPECT_TRUE(CFBoolean::ConvertToBoolean(cf::kCFBooleanTrue(), false));
}

// CreateVariant reads a string or a number and gives back exactly the
// reference it was handed: one with retain false, none with retain true.
TEST(Ownership, CreateVariantConsumesOnlyAnOwnedReference) {
  // One half is exact in binary, so its text is plainly 0.5 with no rounding digits.
  const double half = 0.5;
  const struct {
    const char* name;
    std::function<cf::CFTypeRef()> make;
    std::string text;
  } rows[] = {
      {"string", newString, "text"},
      {"number", [&] { return cf::CFNumberCreate(nullptr, cf::kCFNumberFloat64Type, &half); }, "0.5"},
  };
  for (const auto& row : rows) {
    // Borrowed, the count starts at 1 and must still be 1 after the call. Owned, it starts at 2
    // and the call uses up one. The same check and the same final release then fit both cases.
    for (bool retain : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (retain ? ", borrowed" : ", owned"));
      cf::CFTypeRef ref = row.make();
      if (!retain) cf::CFRetain(ref);  // the reference handed over
      EXPECT_EQ(CFType::CreateVariant(ref, retain).utf8(), row.text);
      EXPECT_EQ(cf::CFGetRetainCount(ref), 1);
      cf::CFRelease(ref);
    }
  }
}
