// The answers a report gathers of the system: the process information, the
// system time zone and the locales, asked by message as the program does.
#include <gtest/gtest.h>

#include <string>

#include "BuildConfig.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSProcessInfo.h"
#include "platform/native/ServiceClasses.h"
#include "platform/runtime/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

using native::Value;

std::string text(const Value& string) { return native::stringText(string.object()); }

// Registers the service classes before the first message, since the classes are looked up by name.
// Tests that have no use for the answer still call this for the registration alone.
Value processInfo() {
  native::registerServiceClasses();
  return native::guardedSendToClass("NSProcessInfo", "processInfo");
}

}  // namespace

TEST(SystemInformation, PrettyNameOfAnOSReleaseText) {
  // Each text is the raw file content and prettyName the unescaped value. A missing key, or one
  // that merely starts with PRETTY_NAME, has to give an empty string.
  const struct {
    const char* name;
    const char* text;
    const char* prettyName;
  } cases[] = {
      {"double quotes", "NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"single quotes keep backslashes", "PRETTY_NAME='Odd \\ name'", "Odd \\ name"},
      {"unquoted", "ID=x\nPRETTY_NAME=Plain\n", "Plain"},
      {"escapes", "PRETTY_NAME=\"Say \\\"hi\\\" \\$5\"", "Say \"hi\" $5"},
      {"carriage returns", "PRETTY_NAME=\"Dos\"\r\n", "Dos"},
      {"missing", "NAME=Debian\nVERSION=12\n", ""},
      {"a longer key is not it", "PRETTY_NAME_X=\"no\"\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(native::NSProcessInfo::prettyNameOfOSRelease(c.text), c.prettyName);
  }
}

TEST(SystemInformation, ProcessInformationAnswersNameSystemAndMemory) {
  const Value info = processInfo();
  EXPECT_EQ(text(native::guardedSend(info, "processName")), MERROWICK_DISPLAY_NAME);

  const std::string system = text(native::guardedSend(info, "operatingSystemVersionString"));
  // Splits the answer into the system's pretty name and the kernel part. The position is asserted
  // because the substr below would otherwise compare the whole string.
  const size_t kernel = system.find(" (kernel ");
  ASSERT_NE(kernel, std::string::npos) << system;
  EXPECT_EQ(system.back(), ')');
  // The ten characters of " (kernel )" are the frame alone, so a longer string proves that some
  // kernel text stands between them.
  EXPECT_GT(system.size(), kernel + std::string(" (kernel )").size());
  // The expected name is read from the running machine, so the test holds on any distribution.
  // /usr/lib/os-release counts only where /etc/os-release is absent or empty.
  EXPECT_EQ(system.substr(0, kernel),
            native::NSProcessInfo::prettyNameOfOSRelease(testing_support::readFile("/etc/os-release").empty()
                                                             ? testing_support::readFile("/usr/lib/os-release")
                                                             : testing_support::readFile("/etc/os-release")));

  // The lower bound is 64 MiB, and the amount has to be a whole number of 4096-byte pages.
  const int64_t memory = native::guardedSend(info, "physicalMemory").int64Value();
  EXPECT_GT(memory, 64ll * 1024 * 1024);
  EXPECT_EQ(memory % 4096, 0);
}

TEST(SystemInformation, TheSystemTimeZoneIsNamedByItsIdentifier) {
  processInfo();
  for (const char* zone : {"Europe/Berlin", "America/New_York", "UTC"}) {
    SCOPED_TRACE(zone);
    // TZ is set before the zone is asked for, once per pass, so an answer kept from the pass
    // before would fail the name check. The pool is declared later and therefore drains while TZ
    // still holds this zone.
    testing_support::ScopedEnv tz("TZ", zone);
    native::AutoreleasePool pool;
    const Value system = native::guardedSendToClass("NSTimeZone", "systemTimeZone");
    EXPECT_EQ(text(native::guardedSend(system, "name")), zone);
  }
}

TEST(SystemInformation, EnglishDisplayNamesOfLocaleIdentifiers) {
  processInfo();
  native::AutoreleasePool pool;
  const Value english =
      native::guardedSendToClass("NSLocale", "localeWithLocaleIdentifier:", {Value(native::makeString("en"))});
  EXPECT_EQ(text(native::guardedSend(english, "localeIdentifier")), "en");
  // Both separators, "_" and "-", lead to the same form of name. "C", the empty identifier and an
  // unknown language with an unknown region give empty text.
  const struct {
    const char* identifier;
    const char* name;
  } cases[] = {
      {"de_DE", "German (Germany)"},
      {"fr", "French"},
      {"en_US", "English (United States)"},
      {"pt-BR", "Portuguese (Brazil)"},
      {"C", ""},
      {"", ""},
      {"xx_YY", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.identifier);
    const Value name = native::guardedSend(
        english, "displayNameForKey:value:",
        {Value(native::makeString("kCFLocaleIdentifierKey")), Value(native::makeString(c.identifier))});
    EXPECT_EQ(text(name), c.name);
  }
  // "de_DE" has a name under kCFLocaleIdentifierKey, so the nil here is due to the key alone.
  const Value otherKey =
      native::guardedSend(english, "displayNameForKey:value:",
                          {Value(native::makeString("kCFLocaleCurrencyCodeKey")), Value(native::makeString("de_DE"))});
  EXPECT_TRUE(otherKey.isNil());

  // Which locale is current depends on the environment, so only its class is fixed and
  // localeIdentifier merely has to answer without raising.
  const Value current = native::guardedSendToClass("NSLocale", "currentLocale");
  EXPECT_EQ(current.object()->className(), "__NSCFLocale");
  EXPECT_NO_THROW(native::guardedSend(current, "localeIdentifier"));
}
