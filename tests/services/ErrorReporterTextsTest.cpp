// The error reporter's texts: durations, the two blocks, the report and
// feedback texts, the log entry, the mail address and the title tag.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/framework/Date.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/String.h"
#include "services/errorReporter2014r2.h"
#include "tests/support/TestSupport.h"

namespace {

using Reporter = errorReporter2014r2;

}  // namespace

// Checks the reporter's static text builders without opening a window: the tests pass literal
// facts and mostly compare the whole result, so separators, empty parts and line ends count as
// much as the words. The texts build on one another. An uptime in clock form goes into the
// application block, and the application and system blocks frame the body made by reportText or
// feedbackText. The finished text then goes to logEntry for the file or to mailURL for the mail
// client.
TEST(ErrorReporterTexts, SecondsToTimeInBothForms) {
  // The clock form gains a day part at 86400 seconds: 90061 is 86400 + 3600 + 60 + 1 and reads
  // 01:01:01:01. Minutes are cut but seconds are rounded, so 119.6 leaves 1 minute and 59.6
  // seconds, shown as 60 without a carry. The spelled form drops units that are zero, as the
  // minutes of 90000, but keeps the seconds even at 0 and rounds a fraction to one decimal.
  const struct {
    const char* name;
    double seconds;
    bool spelledOut;
    const char* text;
  } cases[] = {
      {"nothing", 0, false, "00:00:00"},
      {"a minute short", 59, false, "00:00:59"},
      {"a minute", 60, false, "00:01:00"},
      {"an hour short", 3599, false, "00:59:59"},
      {"an hour", 3600, false, "01:00:00"},
      {"one of each", 3661, false, "01:01:01"},
      {"a day short", 86399, false, "23:59:59"},
      {"a day", 86400, false, "01:00:00:00"},
      {"a day and one of each", 90061, false, "01:01:01:01"},
      {"a hundred days", 8640000, false, "100:00:00:00"},
      {"seconds never carried", 119.6, false, "00:01:60"},
      {"spelled nothing", 0, true, "0 seconds"},
      {"spelled one second", 1, true, "1 second"},
      {"spelled a minute short", 59, true, "59 seconds"},
      {"spelled a minute", 60, true, "1 minute and 0 seconds"},
      {"spelled one of each", 3661, true, "1 hour, 1 minute and 1 second"},
      {"spelled two of each", 7322, true, "2 hours, 2 minutes and 2 seconds"},
      {"spelled a day and an hour", 90000, true, "1 day, 1 hour and 0 seconds"},
      {"spelled two days", 172800, true, "2 days and 0 seconds"},
      {"spelled fraction", 61.25, true, "1 minute and 1.3 seconds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Reporter::secondsToTime(c.seconds, c.spelledOut), c.text);
  }
}

TEST(ErrorReporterTexts, SystemBlockMemoryLine) {
  // 1073741824 bytes are exactly 1,024 MB and still count as megabytes; 3221225472 are written as
  // gigabytes, with no blank before the unit.
  const struct {
    const char* name;
    uint64_t bytes;
    const char* line;
  } cases[] = {
      {"half a gigabyte", 536870912ull, "Memory 512 MB"},
      {"exactly 1,024 megabytes", 1073741824ull, "Memory 1,024 MB"},
      {"three gigabytes", 3221225472ull, "Memory 3GB"},
      {"sixteen gigabytes", 17179869184ull, "Memory 16GB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Reporter::systemBlock("Debian GNU/Linux 12 (bookworm) (kernel 6.1.0)", c.bytes, "Europe/Berlin",
                                    "German (Germany)"),
              std::string("Linux Debian GNU/Linux 12 (bookworm) (kernel 6.1.0)\n") + c.line +
                  "\nLocation Europe/Berlin, German (Germany)");
  }
  // Empty names leave the three lines in place, with the blank after Linux and the comma of the
  // location.
  EXPECT_EQ(Reporter::systemBlock("", 536870912ull, "", ""), "Linux \nMemory 512 MB\nLocation , ");
}

TEST(ErrorReporterTexts, ApplicationBlock) {
  Reporter::applicationFacts facts;
  facts.version.majorVersion = 7;
  facts.version.minorVersion = 0;
  facts.version.bugVersion = 3;
  facts.version.stageCode = 3;
  facts.version.nonReleaseVersion = 12;
  facts.version.shortVersion = "7.0.3";
  facts.uptime = "02:15:09";
  // 85196800 / 1048576 is 81.25, shown as 81 MB.
  facts.allocatedBytes = 85196800;
  facts.liveObjects = 12345;
  facts.architecture = "x86_64";
  facts.signature = Reporter::codeSignature();
  EXPECT_EQ(Reporter::applicationBlock(facts),
            "Version: 7.0.3 (7), 02:15:09, 81 MB (12,345 obj), x86_64, Not Code Signed");

  // Without a short version the five numbers are joined by dots in the order major, minor, bug,
  // stage, non-release.
  facts.version.shortVersion = "";
  EXPECT_EQ(Reporter::versionText(facts.version), "7.0.3.3.12");

  // An empty part keeps its comma, so the later parts stay at their places in the line.
  facts.uptime = "";
  facts.signature = "";
  EXPECT_EQ(Reporter::applicationBlock(facts), "Version: 7.0.3.3.12, , 81 MB (12,345 obj), x86_64, ");
  EXPECT_EQ(Reporter::memoryInUseText(0, 0), "0 MB (0 obj)");
  // Unlike the system block's memory line, this text stays in megabytes above 1,024.
  EXPECT_EQ(Reporter::memoryInUseText(1572864ull * 1024, 1234567), "1,536 MB (1,234,567 obj)");
}

TEST(ErrorReporterTexts, Uptime) {
  const auto started = std::make_shared<framework::Date>(2015, 6, 1, 9, 0, 0);
  auto later = [started] {
    // The start date is shared, so the clock moves a copy; moving the original would shift the
    // start along with the present.
    auto now = started->clone();
    now->setTotalSeconds(now->totalSeconds() + 2 * 3600 + 15 * 60 + 9);
    return now;
  };
  EXPECT_EQ(Reporter::uptimeText(started, later), "02:15:09");
  // A missing start date gives an empty text, whereas a clock that throws or returns no date gives
  // a message; the exception does not reach the caller.
  EXPECT_EQ(Reporter::uptimeText(nullptr, later), "");
  EXPECT_EQ(Reporter::uptimeText(started, []() -> framework::DatePtr { throw std::runtime_error("no clock"); }),
            "Unable to calculate");
  EXPECT_EQ(Reporter::uptimeText(started, [] { return framework::DatePtr(); }), "Unable to calculate");
}

TEST(ErrorReporterTexts, ReportAndFeedbackText) {
  const std::vector<std::string> stack = {"pageLayout::page::paint", "editor::canvas::Paint"};
  // An empty breadcrumb takes no line and an empty extra block no blank line. An empty stack still
  // leaves its own empty line, which is why three line ends stand before SYS in that case. An
  // empty message keeps the blank after its number.
  const struct {
    const char* name;
    const char* crumb;
    int32_t number;
    const char* message;
    std::vector<std::string> stack;
    const char* extra;
    const char* expected;
  } cases[] = {
      {"no breadcrumb, no extra", "", 7, "Nil object", stack, "",
       "APP\n7 Nil object\npageLayout::page::paint\neditor::canvas::Paint\n\nSYS"},
      {"a breadcrumb", "Loading styles", 7, "Nil object", stack, "",
       "APP\nLoading styles\n7 Nil object\npageLayout::page::paint\neditor::canvas::Paint\n\nSYS"},
      {"extra lines between", "", 7, "Nil object", stack, "Duplexing: True\nShow margins: False",
       "APP\n7 Nil object\npageLayout::page::paint\neditor::canvas::Paint\n\nDuplexing: True\nShow margins: "
       "False\n\nSYS"},
      {"an empty stack", "", 7, "Nil object", {}, "", "APP\n7 Nil object\n\n\nSYS"},
      {"error 0 without a message", "", 0, "", {"f"}, "", "APP\n0 \nf\n\nSYS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Reporter::reportText("APP", c.crumb, c.number, c.message, c.stack, c.extra, "SYS"), c.expected);
  }
  // Feedback carries no error line and no stack, so with nothing else to tell the two blocks
  // follow each other directly. An extra block is closed by a blank line.
  EXPECT_EQ(Reporter::feedbackText("APP", "", "", "SYS"), "APP\nSYS");
  EXPECT_EQ(Reporter::feedbackText("APP", "Loading styles", "Duplexing: True", "SYS"),
            "APP\nLoading styles\nDuplexing: True\n\nSYS");
}

TEST(ErrorReporterTexts, LogEntryBytesUnderThreeZones) {
  const std::string slashes(58, '/');
  // POSIX zone strings count hours west of Greenwich as positive, so EET-2 lies two hours east and
  // is written +2. Half hours are cut towards zero: NST3:30 is -3.5 hours and gives -3, not -4.
  const struct {
    const char* name;
    const char* tz;
    const char* offset;
  } cases[] = {
      {"two hours east", "EET-2", "+2"},
      {"five hours west", "EST5", "-5"},
      {"at GMT", "UTC0", "+0"},
      {"half hours truncate", "IST-5:30", "+5"},
      {"half hours west truncate", "NST3:30", "-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The zone is set before the date is built, so that the date and its offset belong to this
    // case.
    testing_support::ScopedEnv zone("TZ", c.tz);
    const framework::Date written(2015, 6, 1, 9, 15, 2);
    EXPECT_EQ(Reporter::logEntry(written, "Merrowick Error Report [31323334]", "line one\nline two"),
              slashes + "\n/// Error Report written @ 2015-06-01 09:15:02 (" + c.offset + ")\n" + slashes +
                  "\n\nMerrowick Error Report [31323334]\nline one\nline two\n\n");
  }
}

TEST(ErrorReporterTexts, MailURLRoundTrip) {
  const std::string title = "Merrowick Error Report [31323334] & more?";
  // The %20 is plain text here and has to come back as three characters, not as a blank; the
  // accented letter is two bytes in UTF-8.
  const std::string body = "a=b & c?d %20 caf\xC3\xA9\nsecond line";
  const std::string url = Reporter::mailURL("support@example.invalid", title, body);
  const std::string start = "mailto:support@example.invalid?Subject=";
  ASSERT_EQ(url.rfind(start, 0), 0u);
  const size_t bodyAt = url.find("&body=");
  ASSERT_NE(bodyAt, std::string::npos);
  const std::string subject = url.substr(start.size(), bodyAt - start.size());
  const std::string encodedBody = url.substr(bodyAt + 6);
  // A raw ampersand would end the subject early and start another field of the address, so the
  // separators may appear in encoded form only.
  EXPECT_EQ(subject.find_first_of("&?= \n"), std::string::npos);
  EXPECT_EQ(encodedBody.find_first_of("&?= \n"), std::string::npos);
  EXPECT_EQ(framework::DecodeURLComponent(subject).toUTF8(), title);
  // mailURL puts a line end before the body, so the decoded text is one character longer than what
  // was passed in.
  EXPECT_EQ(framework::DecodeURLComponent(encodedBody).toUTF8(), "\n" + body);
}

TEST(ErrorReporterTexts, TitleTagHoldsTheCodesOfTheFirstFourDigits) {
  // The characters 1, 2, 3 and 4 have the codes 31 to 34 in hexadecimal. A shorter number gives a
  // shorter tag, and a minus sign counts as one of the four characters, as 2D.
  EXPECT_EQ(Reporter::titleTag(1234567), "31323334");
  EXPECT_EQ(Reporter::titleTag(987), "393837");
  EXPECT_EQ(Reporter::titleTag(1234999), Reporter::titleTag(1234000));
  EXPECT_EQ(Reporter::titleTag(-42), "2D3432");
}

TEST(ErrorReporterTexts, CodeSignatureIsNotCodeSigned) { EXPECT_EQ(Reporter::codeSignature(), "Not Code Signed"); }
