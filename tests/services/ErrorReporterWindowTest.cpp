// The report window on the offscreen platform: the hook's flow, the log,
// the mail, the keys, the saved frame, Quit and the icon canvas.
#include <QCoreApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "platform/framework/Date.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/String.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/TextArea.h"
#include "platform/native/AddressOpener.h"
#include "services/errorReporter2014r2.h"
#include "tests/support/FakeInput.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

namespace {

using Reporter = errorReporter2014r2;
using framework::SystemLog::Capture;

// Runs the reporter with a Qt event loop and judges it by its effects: the open windows, the log
// file, the recorded mail addresses and the captured system log. Some tests throw from a slot and
// go through the unhandled-exception hook; others make a reporter and call reportError themselves.
// The fixture fixes the clock and gives the tests their own data folder, so that log entries can
// be compared whole. Reporters are made with new and freed by a deferred delete after closing,
// which has to be delivered before a test expects the list of open reports to be empty.
constexpr const char* kEntryHeader = "/// Error Report written @ ";

// Counts matches that do not overlap by going on behind the last one. The piece must not be empty,
// or the search would stay at the same place. With kEntryHeader it gives the number of log
// entries.
int occurrences(const std::string& text, const std::string& piece) {
  int count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++count;
  return count;
}

void closeEveryReport() {
  // The loop walks a copy, so windows that leave the reporter's list while closing do not disturb
  // it.
  const std::vector<Reporter*> open = Reporter::openReports();
  for (Reporter* window : open) window->close();
  // Qt holds deferred deletes back until the event loop takes them up, and a test body does not
  // return to one. The null receiver stands for every object.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A reporter whose gathered bundle identifier the test takes away.
class ReporterWithoutBundle : public Reporter {
 public:
  // The base constructor has gathered the identifier by now, so clearing it here takes effect
  // before reportError runs.
  ReporterWithoutBundle() { bundleIdentifier_.clear(); }
};

// The reporter on the hook, a data folder, preferences and a clock of the
// test's own, and a recorder in place of the mail client.
class ErrorReporterWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Taken before install, because afterwards the handler handed back would be the reporter's own
    // and TearDown could not restore the earlier one.
    previous_ = framework::UnhandledException::setHandler(nullptr);
    Reporter::install();
    // The breadcrumb and the gather function are static and shared by all reporters; a value left
    // by another test would turn up in this one's reports.
    Reporter::temporaryInfo.clear();
    Reporter::gatherInforFunction = nullptr;
    // With a fixed time, a test can build the expected log entry itself through logEntry.
    Reporter::setClock([] { return std::make_shared<framework::Date>(2015, 6, 1, 9, 15, 2); });
  }
  void TearDown() override {
    // The windows go first, while the clock, the data folder and the mail recorder they may still
    // use are in place.
    closeEveryReport();
    Reporter::setClock(nullptr);
    Reporter::temporaryInfo.clear();
    Reporter::gatherInforFunction = nullptr;
    framework::UnhandledException::setHandler(std::move(previous_));
  }

  std::string logPath() const {
    return data_.path() + "/" + Mervane2015::bundleIdentifier().toUTF8() + "/" + MERROWICK_DISPLAY_NAME +
           " error report.log";
  }

  // Throws from a slot the event loop runs, as a failing handler does.
  static void throwFromSlot(std::function<void()> thrower) {
    // Set before the thrower is called, since nothing behind the throw is reached and the wait
    // below would not see the slot as run.
    bool ran = false;
    QTimer::singleShot(0, [&ran, thrower] {
      ran = true;
      thrower();
    });
    testing_support::processEventsUntil([&] { return ran; });
    // One more round delivers the events that were posted while the exception was being handled.
    QCoreApplication::processEvents();
  }

  // Members are built in the order of their declaration, and dataHome_ takes its path from data_,
  // so the folder has to come first.
  testing_support::TempDir data_;
  testing_support::ScopedEnv dataHome_{"XDG_DATA_HOME", data_.path().c_str()};
  testing_support::ScopedPreferences preferences_;
  native::AddressOpenRecorder mail_;
  Capture log_;
  framework::UnhandledException::Handler previous_;
};

}  // namespace

TEST_F(ErrorReporterWindow, AThrowInASlotOpensOneWindowWritesOneEntryAndTheProgramGoesOn) {
  throwFromSlot([] { throw framework::IOException("disk gone", 5); });
  // An ASSERT, because front() on an empty list is undefined.
  ASSERT_EQ(Reporter::openReports().size(), 1u);
  Reporter* window = Reporter::openReports().front();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->message()->text(), std::string(MERROWICK_DISPLAY_NAME) + " encountered an error");
  // The line ends on both sides make sure that number and message form a line of their own.
  EXPECT_NE(window->information()->text().find("\n5 disk gone\n"), std::string::npos);
  EXPECT_EQ(occurrences(testing_support::readFile(logPath()), kEntryHeader), 1);

  // A timer set after the failure still fires, which shows that the exception did not end event
  // handling.
  bool goesOn = false;
  QTimer::singleShot(0, [&] { goesOn = true; });
  EXPECT_TRUE(testing_support::processEventsUntil([&] { return goesOn; }));
}

TEST_F(ErrorReporterWindow, DifferentThrowsGetAWindowEachAndARepeatIsCounted) {
  // One thrower for both repeats, so that the innermost frame is the same.
  auto thrower = [](int which) {
    if (which == 0) throw framework::NilObjectException("no page");
    throw framework::OutOfBoundsException("index 9");
  };
  throwFromSlot([&] { thrower(0); });
  throwFromSlot([&] { thrower(1); });
  ASSERT_EQ(Reporter::openReports().size(), 2u);
  EXPECT_EQ(occurrences(testing_support::readFile(logPath()), kEntryHeader), 2);

  // The same error again, with a different one in between, is still matched to the first window:
  // its count rises to 2, while the number of windows and of log entries stays at two.
  throwFromSlot([&] { thrower(0); });
  ASSERT_EQ(Reporter::openReports().size(), 2u);
  Reporter* first = Reporter::openReports().front();
  EXPECT_EQ(first->timesReported(), 2);
  EXPECT_EQ(first->message()->text(), std::string(MERROWICK_DISPLAY_NAME) + " encountered an error (2 times)");
  EXPECT_EQ(occurrences(testing_support::readFile(logPath()), kEntryHeader), 2);
}

TEST_F(ErrorReporterWindow, TwoReportsAppendWholeEntriesAndKeepTheFirst) {
  auto* one = new Reporter;
  one->reportError(framework::RuntimeException("first", 1));
  const std::string afterFirst = testing_support::readFile(logPath());
  auto* two = new Reporter;
  two->reportError(framework::RuntimeException("second", 2));
  const std::string afterSecond = testing_support::readFile(logPath());
  // The new file must begin with all bytes of the old one, which rules out that the second report
  // rewrote the log.
  ASSERT_EQ(afterSecond.compare(0, afterFirst.size(), afterFirst), 0);
  // The expected entry is built from the window's own title and text, because the tick count and
  // the memory figures change from run to run.
  const std::string entry =
      Reporter::logEntry(framework::Date(2015, 6, 1, 9, 15, 2), two->title(), two->information()->text());
  // What is left behind the old content is exactly one entry, with nothing added between the two.
  EXPECT_EQ(afterSecond.substr(afterFirst.size()), entry);
  EXPECT_EQ(afterFirst,
            Reporter::logEntry(framework::Date(2015, 6, 1, 9, 15, 2), one->title(), one->information()->text()));
}

TEST_F(ErrorReporterWindow, AThrowDuringStartUpShowsTheBreadcrumbAndNoExtraBlock) {
  Reporter::temporaryInfo = "Loading the style library";
  auto* window = new Reporter;
  // Both windows report this one exception, so its stack is the same in both expected texts.
  const framework::RuntimeException e("no index", 3);
  window->reportError(e);
  // The two blocks are read back from the window, since uptime and memory belong to the moment of
  // the report and could not be written down beforehand.
  EXPECT_EQ(window->information()->text(),
            Reporter::reportText(window->applicationInformation(), "Loading the style library", 3, "no index",
                                 e.stack(), "", window->systemInformation()));

  // With the breadcrumb gone its line disappears, and the text from the gather function takes its
  // place between stack and system block.
  Reporter::temporaryInfo.clear();
  Reporter::gatherInforFunction = [] { return std::string("Duplexing: True\nShow margins: False"); };
  auto* later = new Reporter;
  later->reportError(e);
  EXPECT_EQ(later->information()->text(),
            Reporter::reportText(later->applicationInformation(), "", 3, "no index", e.stack(),
                                 "Duplexing: True\nShow margins: False", later->systemInformation()));
}

TEST_F(ErrorReporterWindow, TheTitleTagComesFromTheTickCount) {
  testing_support::FakeInput input;
  const struct {
    int32_t ticks;
    const char* tag;
  } cases[] = {{1234567, "[31323334]"}, {987, "[393837]"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    // The ticks are set before the window is made, so the title cannot pick up an earlier value.
    input->ticks = c.ticks;
    auto* window = new Reporter;
    window->reportError(framework::RuntimeException("x"));
    EXPECT_EQ(window->title(), window->applicationName() + " Error Report " + c.tag);
  }
}

TEST_F(ErrorReporterWindow, EmailSupportShowsNoWindowAndOpensOneFeedbackMessage) {
  testing_support::FakeInput input;
  input->ticks = 1234567;
  framework::ui::MenuItem help("Help");
  Reporter::addToMenu(&help);
  // One call adds two items, a separator and the command behind it.
  ASSERT_EQ(help.count(), 2);
  EXPECT_TRUE(help.item(0)->isSeparator());
  EXPECT_EQ(help.item(1)->text(), "\u2709\uFE0F E-mail support...");
  help.item(1)->trigger();
  // A reporter that was used for the message and then closed goes away here, so that the list
  // below shows what really stays open.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Reporter::openReports().empty());
  ASSERT_EQ(mail_.addresses().size(), 1u);
  const std::string url = mail_.addresses().front();
  ASSERT_EQ(url.rfind("mailto:support@example.invalid?Subject=", 0), 0u);
  const size_t bodyAt = url.find("&body=");
  // Cutting at the body field first keeps the body out of the subject; 8 is the length of
  // "Subject=".
  const std::string subject =
      framework::DecodeURLComponent(url.substr(0, bodyAt).substr(url.find("Subject=") + 8)).toUTF8();
  EXPECT_EQ(subject, std::string(MERROWICK_DISPLAY_NAME) + " Feedback [31323334]");
  const std::string body = framework::DecodeURLComponent(url.substr(bodyAt + 6)).toUTF8();
  // The body starts with the line end that mailURL puts in, followed directly by the application
  // block.
  EXPECT_EQ(body.rfind("\nVersion: ", 0), 0u);
  EXPECT_NE(body.find("\nLinux "), std::string::npos);
  // A report made without an error would carry a line with number 0; feedback must have none, and
  // it leaves no log entry either.
  EXPECT_EQ(occurrences(body, "\n0 "), 0);
  EXPECT_FALSE(testing_support::readFile(logPath()).size());
}

TEST_F(ErrorReporterWindow, ReturnSendsAndClosesEscapeAndCtrlWCloseWithoutSending) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    size_t mails;
  } cases[] = {
      {"Return", Qt::Key_Return, Qt::NoModifier, 1},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, 0},
      {"Ctrl+W", Qt::Key_W, Qt::ControlModifier, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A recorder for each key starts its count at zero; the fixture's own would add up over the
    // cases.
    native::AddressOpenRecorder recorder;
    auto* window = new Reporter;
    window->reportError(framework::RuntimeException("keys"));
    window->activateWindow();
    // Qt passes shortcuts to the active window, and activation takes effect only after events have
    // run, so the key has to wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, c.key, c.modifiers);
    // Looked at before the deferred delete is delivered, as the pointer is no longer valid after
    // that.
    EXPECT_TRUE(window->closed());
    EXPECT_EQ(recorder.addresses().size(), c.mails);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Reporter::openReports().empty());
  }
}

TEST_F(ErrorReporterWindow, TheControlsKeepTheirMarginsWhenTheWindowIsResized) {
  auto* window = new Reporter;
  window->reportError(framework::RuntimeException("margins"));
  QCoreApplication::processEvents();
  const struct {
    const char* name;
    int width;
    int height;
  } cases[] = {{"as made", 600, 494}, {"larger", 800, 600}, {"the smallest", 600, 400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window->resize(c.width, c.height);
    QCoreApplication::processEvents();
    // Measured on the central widget, in whose coordinates the controls are placed.
    const int width = window->centralWidget()->width();
    const int height = window->centralWidget()->height();
    EXPECT_EQ(window->information()->left() + window->information()->width(), width - 20);
    // At a height of 600 the text ends at 547 and the buttons start at 560, which leaves 13 pixels
    // between them at all three sizes.
    EXPECT_EQ(window->information()->top() + window->information()->height(), height - 53);
    EXPECT_EQ(window->explaination()->left() + window->explaination()->width(), width - 20);
    EXPECT_EQ(window->sendButton()->left() + window->sendButton()->width(), width - 20);
    EXPECT_EQ(window->sendButton()->top(), height - 40);
    // Quit keeps to the left edge, while Send moves with the right one.
    EXPECT_EQ(window->quitButton()->left(), 20);
  }
}

TEST_F(ErrorReporterWindow, ALaterWindowTakesTheFrameAnEarlierOneWasMovedTo) {
  auto* first = new Reporter;
  first->reportError(framework::RuntimeException("first"));
  first->setGeometry(61, 73, 640, 500);
  QCoreApplication::processEvents();
  // Read back rather than taken from the numbers above, as the platform may adjust a requested
  // frame.
  const QRect moved = first->geometry();
  first->close();
  // The first window is gone before the second is made, so the frame has to come from what was
  // saved and not from an open window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  auto* second = new Reporter;
  second->reportError(framework::RuntimeException("second"));
  QCoreApplication::processEvents();
  EXPECT_EQ(second->geometry(), moved);
}

TEST_F(ErrorReporterWindow, AnUnwritableLogFolderStillShowsTheWindowAndLogsBothLines) {
  // A plain file stands where the log's folder belongs, so the folder cannot be made. Unlike
  // missing permissions, this also stops a test run by root.
  testing_support::writeFile(data_.path() + "/" + Mervane2015::bundleIdentifier().toUTF8(), "in the way");
  auto* window = new Reporter;
  window->reportError(framework::RuntimeException("cannot log"));
  EXPECT_TRUE(window->isVisible());
  std::vector<std::string> lines;
  // Lines from other sources are left out, so the count below concerns the reporter alone.
  for (const std::string& line : log_.lines())
    if (line.rfind("errorReporter2014r2.reportError", 0) == 0) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("errorReporter2014r2.reportError Unable to write the error report to disk, because of a "
                           "IOException 20 ",
                           0),
            0u);
  // The second line holds the full report, which is therefore kept although the disk refused it.
  EXPECT_EQ(lines[1], "errorReporter2014r2.reportError " + window->information()->text());
}

TEST_F(ErrorReporterWindow, WithoutABundleIdentifierTheReportGoesToTheSystemLogOnly) {
  auto* window = new ReporterWithoutBundle;
  window->reportError(framework::RuntimeException("nowhere"));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(log_.count("errorReporter2014r2.reportError " + window->information()->text()), 1);
  // With no folder to write to nothing is tried, so the failure line of the test above must be
  // missing here.
  EXPECT_FALSE(log_.contains("Unable to write"));
  EXPECT_EQ(testing_support::readFile(logPath()), "");
}

TEST_F(ErrorReporterWindow, QuitRunsThePreExitHookOnceThenExitsWithZero) {
  // The hook runs in a child process whose memory the parent does not see, so its runs are counted
  // in a file, one x for each.
  const std::string marks = data_.file("hook-runs");
  const struct {
    const char* name;
    bool hookThrows;
  } cases[] = {{"a quiet hook", false}, {"a hook that throws", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::writeFile(marks, "");
    const bool hookThrows = c.hookThrows;
    const int status = testing_support::runInChild([&] {
      Reporter::setPreExitHook([&] {
        // The mark is written before the throw, so a failing hook is counted as well.
        testing_support::writeFile(marks, testing_support::readFile(marks) + "x");
        if (hookThrows) throw framework::IOException("autosave failed");
      });
      auto* window = new Reporter;
      window->reportError(framework::RuntimeException("quit"));
      window->quitButton_Action();
      return 3;  // never reached: Quit ends the process
    });
    // The child would return 3 if Quit came back, so 0 shows that Quit ended the process, even
    // when the hook threw.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing_support::readFile(marks), "x");
  }
}

TEST_F(ErrorReporterWindow, TheIconCanvasDrawsTheStopIconOverTheApplicationIcon) {
  auto* window = new Reporter;
  window->reportError(framework::RuntimeException("icon"));
  // Without an application icon both pictures would be the same and the comparison would say
  // nothing.
  ASSERT_NE(window->appIconRef(), nullptr);
  QWidget* content = window->centralWidget();
  const QRect canvas(window->CautionIcon()->left(), window->CautionIcon()->top(), 48, 48);

  const QImage with = content->grab(canvas).toImage().convertToFormat(QImage::Format_ARGB32);
  native::Object* icon = window->appIconRef();
  // The icon is taken out just for the second picture, which grab paints afresh, and is handed
  // back before the window is closed.
  window->setAppIconRef(nullptr);
  const QImage without = content->grab(canvas).toImage().convertToFormat(QImage::Format_ARGB32);
  window->setAppIconRef(icon);
  // Kept beside the test program for a look.
  with.save("error-reporter-icon-with-application-icon.png");
  without.save("error-reporter-icon-without-application-icon.png");

  // Taken from the window itself, so the comparison does not depend on the colours of the desktop
  // theme.
  const QRgb background = content->grab(QRect(5, 5, 1, 1)).toImage().pixel(0, 0);
  // The stop icon covers (16, 16)-(48, 48) in both.
  int differing = 0;
  for (int y = 16; y < 48; ++y)
    for (int x = 16; x < 48; ++x) differing += without.pixel(x, y) != background;
  // The square has 32 * 32 = 1024 pixels, of which more than 256 must differ; the rest may show
  // through around the icon's shape.
  EXPECT_GT(differing, 32 * 32 / 4);
  // Outside it: the background without the application icon, the icon's
  // card with it.
  for (const QPoint p : {QPoint(2, 2), QPoint(10, 12), QPoint(12, 40), QPoint(40, 10)})
    EXPECT_EQ(without.pixel(p), background) << p.x() << "," << p.y();
  // Both points lie outside the stop icon's square, one to the left and one above, so what shows
  // there is the application icon. At (2, 2) that icon leaves the background free.
  EXPECT_NE(with.pixel(10, 12), background);
  EXPECT_NE(with.pixel(40, 10), background);
  EXPECT_EQ(with.pixel(2, 2), background);
}
