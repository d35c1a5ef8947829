/*
 * Checks URLs, UUIDs, time zones, dates, bundles and property list copies through the CF-style
 * calls. Results of Create and Copy calls are held by own, while those of Get calls stay borrowed
 * and are used bare. The time zone tests set TZ before they copy the system zone, since the zone
 * is taken from it at that moment. Most other tests build their objects, convert or copy them, and
 * compare the result as text or with CFEqual.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include "BuildConfig.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFPropertyListCopy.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFTimeZone.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/corefoundation/CFUUID.h"
#include "tests/platform/corefoundation/CFTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace corefoundation;
using cftest::own;

TEST(CFURL, CreateWithStringRefusesInvalidText) {
  // The refused rows each break one rule of URL syntax: a raw space, bytes outside ASCII, an
  // escape with digits that are not hexadecimal, an escape cut short, a scheme that starts with a
  // digit, and a second '#'.
  const struct {
    const char* text;
    bool valid;
  } cases[] = {
      {"file:///Users/a%20b/c%23.txt", true},
      {"http://example.com/a?b=c#frag", true},
      {"relative/path", true},
      {"file:///a b", false},
      {"http://example.com/\xC3\xA9", false},
      {"a%zz", false},
      {"a%2", false},
      {"1http://x", false},
      {"a#b#c", false},
  };
  for (const auto& c : cases) {
    auto text = own(CFStringCreateWithUTF8(c.text));
    auto url = own(CFURLCreateWithString(nullptr, text.get(), nullptr));
    EXPECT_EQ(url != nullptr, c.valid) << c.text;
    if (url) {
      // The text is kept as written: "%20" and "%23" stay escaped and are not decoded on the way
      // in.
      EXPECT_EQ(CFStringGetUTF8(CFURLGetString(url.get())), c.text);
    }
  }
}

TEST(CFURL, FileSystemPathsRoundTrip) {
  auto path = own(CFStringCreateWithUTF8("/tmp/a b#\xC3\xA9"));
  auto url = own(CFURLCreateWithFileSystemPath(nullptr, path.get(), kCFURLPOSIXPathStyle, false));
  ASSERT_TRUE(url);
  // The space and '#' are escaped, and é byte by byte as %C3%A9. A bare '#' would start a fragment
  // and cut the path short at "/tmp/a b".
  EXPECT_EQ(CFStringGetUTF8(CFURLGetString(url.get())), "file:///tmp/a%20b%23%C3%A9");
  auto back = own(CFURLCopyFileSystemPath(url.get(), kCFURLPOSIXPathStyle));
  // Going back must undo the escapes exactly, so the path equals the one put in.
  EXPECT_TRUE(CFEqual(back.get(), path.get()));
  auto scheme = own(CFURLCopyScheme(url.get()));
  EXPECT_EQ(CFStringGetUTF8(scheme.get()), "file");
  EXPECT_EQ(CFURLCreateFromFSRef(nullptr, "x"), nullptr);
}

TEST(CFURL, RelativeURLsResolveAgainstTheirBase) {
  auto baseText = own(CFStringCreateWithUTF8("file:///cards/"));
  auto base = own(CFURLCreateWithString(nullptr, baseText.get(), nullptr));
  auto relText = own(CFStringCreateWithUTF8("my%20card.cards"));
  auto rel = own(CFURLCreateWithString(nullptr, relText.get(), base.get()));
  auto absolute = own(CFURLCopyAbsoluteURL(rel.get()));
  EXPECT_EQ(CFStringGetUTF8(CFURLGetString(absolute.get())), "file:///cards/my%20card.cards");
  // Asked of the relative URL itself, not of the absolute one, so this call has to resolve against
  // the base as well as decode "%20".
  auto path = own(CFURLCopyFileSystemPath(rel.get(), kCFURLPOSIXPathStyle));
  EXPECT_EQ(CFStringGetUTF8(path.get()), "/cards/my card.cards");
}

TEST(CFUUID, RandomVersionFourInUpperCase) {
  auto a = own(CFUUIDCreate(nullptr));
  auto b = own(CFUUIDCreate(nullptr));
  auto text = own(CFUUIDCreateString(nullptr, a.get()));
  std::string s = CFStringGetUTF8(text.get());
  // 32 hexadecimal digits and 4 hyphens make 36. This is an ASSERT because s[14] below needs the
  // length to be right.
  ASSERT_EQ(s.size(), 36u);
  for (size_t i = 0; i < s.size(); ++i) {
    // The hyphens part the digits into groups of 8, 4, 4, 4 and 12.
    if (i == 8 || i == 13 || i == 18 || i == 23)
      EXPECT_EQ(s[i], '-');
    else
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(s[i])) || (s[i] >= 'A' && s[i] <= 'F')) << s;
  }
  // The first digit of the third group holds the version, and 4 means random.
  EXPECT_EQ(s[14], '4');
  EXPECT_FALSE(CFEqual(a.get(), b.get()));
}

TEST(CFTimeZone, SystemZoneFollowsTZWithDaylightSaving) {
  testing_support::ScopedEnv tz("TZ", "Europe/Berlin");
  auto zone = own(CFTimeZoneCopySystem());
  EXPECT_EQ(CFStringGetUTF8(CFTimeZoneGetName(zone.get())), "Europe/Berlin");
  const CFAbsoluteTime january = 24.0 * 3600 * 15;       // 2001-01-16
  // Absolute times count seconds from the start of 2001 in GMT. January to June 2001 have 181
  // days, so 15 more reach 16 July, when Berlin is on summer time and two hours ahead instead of
  // one.
  const CFAbsoluteTime july = 24.0 * 3600 * (181 + 15);  // 2001-07-16
  EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(zone.get(), january), 3600);
  EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(zone.get(), july), 7200);
  // A zone copied after the change must follow the new TZ, so the system zone cannot be fixed at
  // its first use.
  testing_support::ScopedEnv utc("TZ", "UTC");
  auto utcZone = own(CFTimeZoneCopySystem());
  EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(utcZone.get(), july), 0);
}

// A binary property list may hold any double as a date: times that no
// calendar reaches get defined offsets and descriptions.
TEST(CFTimeZone, TimesOutsideTheCalendarGetDefinedOffsets) {
  testing_support::ScopedEnv tz("TZ", "Europe/Berlin");
  auto zone = own(CFTimeZoneCopySystem());
  const struct {
    CFAbsoluteTime at;
    const char* description;  // "" when any text serves
  } cases[] = {
      {std::nan(""), "1970-01-01 00:00:00 +0000"},
      {-kCFAbsoluteTimeIntervalSince1970, "1970-01-01 00:00:00 +0000"},
      {HUGE_VAL, ""},
      {-HUGE_VAL, ""},
      {1e300, ""},
      {-1e300, ""},
  };
  for (const auto& c : cases) {
    const double offset = CFTimeZoneGetSecondsFromGMT(zone.get(), c.at);
    // Stays within a day either way. A NaN offset fails too, since both comparisons are false for
    // it.
    EXPECT_TRUE(offset > -86400 && offset < 86400) << c.at << ": " << offset;
    auto date = own(CFDateCreate(nullptr, c.at));
    const std::string text = date->description();
    // Infinities and huge values only have to yield some text without failing. NaN has a fixed
    // result: it is described as the start of 1970.
    if (*c.description) {
      EXPECT_EQ(text, c.description) << c.at;
    }
  }
  EXPECT_EQ(CFTimeZoneGetSecondsFromGMT(zone.get(), std::nan("")), 3600);  // as at 1970
}

TEST(CFBundle, MainAndSystemBundles) {
  // The bundles come from Get calls, so the test holds no reference to them and must not release
  // them.
  CFBundleRef main = CFBundleGetMainBundle();
  EXPECT_EQ(CFStringGetUTF8(CFBundleGetIdentifier(main)), MERROWICK_BUNDLE_IDENTIFIER);
  auto carbonId = own(CFStringCreateWithUTF8("com.apple.Carbon"));
  auto unknownId = own(CFStringCreateWithUTF8("com.example.none"));
  CFBundleRef carbon = CFBundleGetBundleWithIdentifier(carbonId.get());
  ASSERT_TRUE(carbon);
  EXPECT_EQ(CFBundleGetBundleWithIdentifier(unknownId.get()), nullptr);
  auto tiff = own(CFStringCreateWithUTF8("kCGImagePropertyTIFFDictionary"));
  auto missing = own(CFStringCreateWithUTF8("kNoSuch"));
  void* symbol = CFBundleGetDataPointerForName(carbon, tiff.get());
  ASSERT_TRUE(symbol);
  // The pointer leads to a variable that holds the string, not to the string itself, so it is
  // dereferenced once before the cast.
  EXPECT_EQ(CFStringGetUTF8(cf_cast<StringObject>(*static_cast<CFTypeRef*>(symbol))), "{TIFF}");
  EXPECT_EQ(CFBundleGetDataPointerForName(carbon, missing.get()), nullptr);
  // Names are looked up per bundle: one that the Carbon bundle knows is not found through the main
  // bundle.
  EXPECT_EQ(CFBundleGetDataPointerForName(main, tiff.get()), nullptr);
}

TEST(CFPropertyListCopy, DeepCopyKeepsTypesAndIsIndependent) {
  // 2^40 does not fit in 32 bits, so a copy that narrowed the number would no longer equal the
  // original.
  const int64_t big = int64_t(1) << 40;
  auto number = own(CFNumberCreate(nullptr, kCFNumberSInt64Type, &big));
  auto data = own(CFDataCreate(nullptr, reinterpret_cast<const uint8_t*>("a\0b"), 3));
  auto inner = own(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
  CFArrayAppendValue(inner.get(), data.get());
  auto outer =
      own(CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks));
  auto kList = own(CFStringCreateWithUTF8("list"));
  auto kNumber = own(CFStringCreateWithUTF8("number"));
  CFDictionarySetValue(outer.get(), kList.get(), inner.get());
  CFDictionarySetValue(outer.get(), kNumber.get(), number.get());

  // The cast result goes to own, which takes over the one reference that the copy call returns.
  // The count of 1 checked below shows that copying left no further reference behind.
  auto copy = own(cf_cast<DictionaryObject>(
      CFPropertyListCreateDeepCopy(nullptr, outer.get(), kCFPropertyListMutableContainersAndLeaves)));
  ASSERT_TRUE(copy);
  EXPECT_EQ(CFGetRetainCount(copy.get()), 1);
  EXPECT_TRUE(CFEqual(copy.get(), outer.get()));
  // Borrowed from the copy, so it is not wrapped in own and is valid only while the copy holds it.
  auto* copiedList = cf_cast<ArrayObject>(CFDictionaryGetValue(copy.get(), kList.get()));
  ASSERT_TRUE(copiedList);
  EXPECT_NE(copiedList, inner.get());
  EXPECT_EQ(copiedList->className(), "__NSArrayM");
  // The option covers leaves too, so even the data inside the list must be a new object. Copying
  // only the containers would share it.
  EXPECT_NE(CFArrayGetValueAtIndex(copiedList, 0), data.get());
  EXPECT_EQ(CFNumberGetType(cf_cast<NumberObject>(CFDictionaryGetValue(copy.get(), kNumber.get()))),
            kCFNumberSInt64Type);
  // Emptying the copied list must leave the original with its one item, which shows that the two
  // share no storage.
  CFArrayRemoveAllValues(copiedList);
  EXPECT_EQ(CFArrayGetCount(inner.get()), 1);

  // A container that holds itself gives no copy instead of a crash.
  CFArrayAppendValue(inner.get(), inner.get());
  EXPECT_EQ(CFPropertyListCreateDeepCopy(nullptr, outer.get(), kCFPropertyListMutableContainers), nullptr);
  // The list retains itself through its callbacks, so its count could not reach zero when own lets
  // go. Emptying it breaks that cycle.
  CFArrayRemoveAllValues(inner.get());
}
