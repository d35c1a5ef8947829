// System constants, locale, integer handles, ranges and file URLs.
#include <gtest/gtest.h>

#include <cstdlib>

#include "BuildConfig.h"
#include "bridge/cf/CFBundle.h"
#include "bridge/cf/CFLocale.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CFURL.h"
#include "bridge/cf/CoreFoundation.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace cf = corefoundation;

TEST(Constants, KFindsSystemConstantsAndNamesTheUnknownOne) {
  {
    // Comparing handles shows that k gives the system's own object and not an equal one. The inner
    // block destroys the wrapper, so a surplus release would hit the constant before it is read
    // again.
    CFStringPtr yes = CoreFoundation::k("kCFBooleanTrue");
    EXPECT_EQ(yes->Handle(), cf::kCFBooleanTrue());
  }
  EXPECT_TRUE(cf::CFBooleanGetValue(cf::kCFBooleanTrue()));  // the constant outlives its wrapper
  EXPECT_EQ(CoreFoundation::k("kUTTypeData")->StringValue(), framework::String("public.data"));
  // A constant's value need not match its name, as here. The constant on the next line does have
  // its own name as its value, so a lookup that merely echoed names would pass there and fail
  // here.
  EXPECT_EQ(CoreFoundation::k("kUTTagClassFilenameExtension")->StringValue().bytes(), "public.filename-extension");
  EXPECT_EQ(CoreFoundation::k("kCGImageSourceShouldCache")->StringValue().bytes(), "kCGImageSourceShouldCache");
  // A try block is used because the class name and the full message are checked, not just the
  // exception type.
  try {
    CoreFoundation::k("kNoSuch");
    FAIL() << "no exception";
  } catch (const framework::RuntimeException& e) {
    EXPECT_EQ(e.className(), "RuntimeException");
    EXPECT_EQ(e.message(), "No such Const as \"kNoSuch\" in com.apple.carbon");
  }
}

// These constants are structures and not objects, so CConP returns their addresses. An unknown
// name gives null here, whereas k raises an exception.
TEST(Constants, CConPGivesTheCallbackStructures) {
  EXPECT_EQ(CoreFoundation::CConP("kCFTypeArrayCallBacks"), &cf::kCFTypeArrayCallBacks);
  EXPECT_EQ(CoreFoundation::CConP("kCFTypeDictionaryKeyCallBacks"), &cf::kCFTypeDictionaryKeyCallBacks);
  EXPECT_EQ(CoreFoundation::CConP("kCFTypeDictionaryValueCallBacks"), &cf::kCFTypeDictionaryValueCallBacks);
  EXPECT_EQ(CoreFoundation::CConP("kNoSuch"), nullptr);
}

// GetkValue first turns the constant's name into its value and then uses that value as the key:
// kCGImagePropertyTIFFDictionary stands for "{TIFF}", which is the key stored here. An unknown
// constant and a known one whose key is absent both give null, so callers cannot tell the two
// apart.
TEST(Constants, GetkValueLooksUpTheConstantsKey) {
  auto dict = std::make_shared<CFDictionary>();
  CoreFoundation::Value(dict, "{TIFF}") = framework::Variant("tiff");
  CoreFoundation::Value(dict, "Orientation") = framework::Variant(int32_t(6));
  EXPECT_EQ(CFString::TextOf(dict->GetkValue("kCGImagePropertyTIFFDictionary")), framework::String("tiff"));
  EXPECT_EQ(CFNumber::ConvertToInteger(dict->GetkValue("kCGImagePropertyOrientation"), true), 6);
  EXPECT_EQ(dict->GetkValue("kNoSuch"), nullptr);
  EXPECT_EQ(dict->GetkValue("kCGImagePropertyPixelWidth"), nullptr);
}

TEST(Bundles, MainBundleIdentifierAndCarbonIdentifier) {
  EXPECT_EQ(CFBundle::MainBundle()->Identifier()->StringValue().bytes(), MERROWICK_BUNDLE_IDENTIFIER);
  EXPECT_EQ(CFBundle::CarbonIdentifier()->StringValue().bytes(), "com.apple.Carbon");
  // Both calls must return the same wrapper, not two wrappers with equal text.
  EXPECT_EQ(CFBundle::CarbonIdentifier(), CFBundle::CarbonIdentifier());
}

TEST(Locale, IsMetricFollowsTheMeasurementLocale) {
  const struct {
    const char* locale;
    int metric;
  } rows[] = {{"en_US.UTF-8", 0}, {"de_DE.UTF-8", 1}, {"en_GB.UTF-8", 1}};
  for (const auto& row : rows) {
    // The child process keeps the changed environment away from the other tests and gives each row
    // a fresh start.
    int result = testing_support::runInChild([&] {
      // LC_ALL overrides the separate locale categories, so LC_MEASUREMENT would have no effect
      // while it is set.
      unsetenv("LC_ALL");
      setenv("LC_MEASUREMENT", row.locale, 1);
      return CFLocale::currentUser()->isMetric() ? 1 : 0;
    });
    EXPECT_EQ(result, row.metric) << row.locale;
  }
  // A name that is no constant raises, while a real constant that is not a locale key gives null.
  EXPECT_THROW(CFLocale::currentUser()->getValue("kNoSuch"), framework::RuntimeException);
  EXPECT_EQ(CFLocale::currentUser()->getValue("kUTTypeData"), nullptr);
}

// The second argument says whether to add a reference. With false the call only converts the
// address, which is why a made-up pointer is acceptable below.
TEST(Module, HandleToIntegerAndBack) {
  EXPECT_EQ(CoreFoundation::HandleToInteger(nullptr, true), 0);
  // An address above 4 GiB survives (nothing is retained, so any value serves).
  auto* far = reinterpret_cast<cf::CFTypeRef>(uintptr_t(0x7F0012345678));
  // The address needs more than 32 bits. Cut to 32 it would come back as 0x12345678 and the
  // comparison would fail.
  intptr_t value = CoreFoundation::HandleToInteger(far, false);
  EXPECT_EQ(CoreFoundation::IntegerToHandle(value, false), far);
  CFString s(framework::String("x"));
  // The integer now stands for a reference of its own, raising the count to 2. It has to be turned
  // back into a handle and released, as done below, or the string leaks.
  intptr_t held = CoreFoundation::HandleToInteger(s.Handle(), true);
  EXPECT_EQ(cf::CFGetRetainCount(s.Handle()), 2);
  cf::CFRelease(CoreFoundation::IntegerToHandle(held, false));
  EXPECT_FALSE(CoreFoundation::NO());
}

TEST(Module, RangesTruncateAndDoubleClickTicks) {
  CoreFoundation::CFRange r = CoreFoundation::CFRangeMake(2, 5);
  EXPECT_EQ(r.location, 2);
  EXPECT_EQ(r.length, 5);
  // Fractions are cut toward zero, not rounded or floored: 2.9 becomes 2 and -1.5 becomes -1. A
  // negative length is passed through unchanged.
  r = CoreFoundation::CFRangeMake(2.9f, -1.5f);
  EXPECT_EQ(r.location, 2);
  EXPECT_EQ(r.length, -1);
  int32_t ticks = CoreFoundation::DoubleClickTime();
  EXPECT_GT(ticks, 0);
  EXPECT_LT(ticks, 600);
}

TEST(Urls, CreateWithFolderitemGivesTheItemsURLText) {
  EXPECT_EQ(CFURL::CreateWithFolderitem(nullptr), nullptr);
  // The spaces, the # and the two accented letters (C3 A9 in UTF-8) need escaping in a URL. An
  // unescaped # would start a fragment and cut the path short, so the round trip to the native
  // path would fail.
  auto item = framework::FolderItem::create("/tmp/my card #2 \xC3\xA9t\xC3\xA9.cards");
  CFURLPtr url = CFURL::CreateWithFolderitem(item);
  ASSERT_TRUE(url);
  EXPECT_EQ(url->GetString()->StringValue().bytes(), item->urlPath());
  EXPECT_EQ(url->POSIXPath().bytes(), item->nativePath());
  EXPECT_EQ(url->FolderitemValue()->nativePath(), item->nativePath());
  // Nothing is created at this path. The URL can still be built and converted, but it is not
  // reachable and its kind is null.
  EXPECT_FALSE(url->Reachable());
  EXPECT_TRUE(url->Kind().isNull());
  // A null block raises, whereas a fresh block of 80 bytes gives a null URL without an exception.
  EXPECT_THROW(CFURL::CreateWithFSRef(nullptr), framework::NilObjectException);
  EXPECT_EQ(CFURL::CreateWithFSRef(std::make_shared<framework::MemoryBlock>(80)), nullptr);
}
