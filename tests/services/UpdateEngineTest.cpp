// The update window against the loopback server: checks, the offer, the
// download, both package checks on every path to installation, the
// questions and the installation hand-over. Documents are made by the
// writer under a test key; packages are signed by a key pair made here.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "BuildConfig.h"
#include "bridge/cocoa/Preferences.h"
#include "platform/framework/DateTexts.h"
#include "platform/framework/Digests.h"
#include "platform/framework/InputState.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/FileDialog.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/framework/ui/ProgressBar.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/TextArea.h"
#include "platform/native/AddressOpener.h"
#include "services/TQUpdateEnginev7.h"
#include "services/updateDocument.h"
#include "tests/support/LoopbackHTTPServer.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

using framework::ui::MessageDialogActionButton;
using framework::ui::MessageDialogAlternateButton;
using framework::ui::MessageDialogCancelButton;
using testing_support::processEventsUntil;

namespace {

// The beginning of the question, up to the closing quote mark, is left out here, so the download
// test searches for this ending instead of comparing the whole message.
const char* kQuitQuestionEnd = "\" must be quit, in order to update. Are you sure you want to update right now?";

// Reports the option key as down and leaves the other keys at their defaults. Installed through
// ScopedInputProvider, it holds Alt for one block of a test without a real keyboard.
class AltHeld : public framework::InputProvider {
 public:
  framework::KeysDown keysDown() const override {
    framework::KeysDown keys;
    keys.option = true;
    return keys;
  }
};

// Reads in binary mode so that the bytes compare exactly with the package. A file that can't be
// opened gives an empty string, so a missing download shows up as a mismatch and not as an error.
std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// The engine and updateDocument keep their settings in statics, so the fixture sets them before
// each test and puts them back or clears them after it. A test may change them freely, but a
// static not handled in both SetUp and TearDown would leak into the next test.
class UpdateEngine : public testing::Test {
 protected:
  void SetUp() override {
    // The keys in force are read before the test keys replace them; TearDown needs the old values.
    documentKey_ = updateDocument::documentKey();
    packageKey_ = updateDocument::packageKey();
    updateDocument::setDocumentKey("abcdefghijklmnopqrstuvwxyz0123456789");
    updateDocument::setPackageKey("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH");
    updateDocument::includeTestVersions = false;
    // Each test gets a new key pair. The public half is pinned in the engine, the secret half
    // stays here for signPackageInto, so a signature from any other pair has to be refused.
    keys_ = framework::Ed25519ph::generateKeypair();
    TQUpdateEnginev7::packageSignature = keys_.publicKey;
    TQUpdateEnginev7::updateFileURL = server.url("/doc");
    TQUpdateEnginev7::includeTestVersion = false;
    TQUpdateEnginev7::isSilent = false;
    // A request to quit is counted instead of carried out, which keeps the test process running.
    TQUpdateEnginev7::setQuitFunction([this] { ++quits; });
    // A fixed locale makes dates read the same on every machine: "20160315" must appear as "Mar
    // 15, 2016".
    framework::DateTexts::setLocale("en_US");
    package = std::string(200000, 'p') + "end";
    // The served body and the bytes signed by record() are the same string of 200,003 bytes, so an
    // unspoiled record passes both package checks.
    server.page("/pkg/x.deb", 200, package);
  }
  void TearDown() override {
    // A test may end in the middle of a check or download, when close() asks a question. The local
    // recorder is in place to take it.
    if (TQUpdateEnginev7* open = TQUpdateEnginev7::openInstance()) {
      framework::ui::MessageDialogRecorder stop;
      open->close();
    }
    // The condition is never true, so this simply runs the event loop for 20 ms and lets the
    // closed window finish its deferred work before the statics are reset.
    processEventsUntil([] { return false; }, 20);
    // The function set in SetUp captures this fixture, so it has to go before the fixture is
    // destroyed.
    TQUpdateEnginev7::setQuitFunction({});
    TQUpdateEnginev7::updateFileURL.clear();
    TQUpdateEnginev7::packageSignature.clear();
    TQUpdateEnginev7::includeTestVersion = false;
    updateDocument::includeTestVersions = false;
    updateDocument::setDocumentKey(documentKey_);
    updateDocument::setPackageKey(packageKey_);
    framework::DateTexts::setLocale("");
  }

  // A record newer than the running build, for this program, of the package.
  updateInfomationPtr record(const std::string& version, const std::string& link = "") {
    // An empty link means the package this fixture serves. The record comes out suitable in every
    // respect; tests then alter single fields to get one that is too old, a test build or wrongly
    // signed.
    auto r = std::make_shared<updateInfomation>();
    // One above the running build is the smallest number that counts as newer. Tests set it back
    // to BuildVersion() for a record that must not be offered.
    r->build = updateDocument::BuildVersion() + 1;
    r->MinOS = 0;
    r->architectures = updateDocument::programArchitecture();
    r->displayVersion = version;
    r->releaseDateString = "20160315";
    r->downloadDisplaySize = "3 MB";
    r->versionChanges = "Changes of " + version;
    r->downloadLink = link.empty() ? server.url("/pkg/x.deb") : link;
    signPackageInto(*r, package);
    return r;
  }
  // Both signatures are made from a file, so the bytes are first written to "signing" in the
  // scratch folder. The file stays there afterwards, and the bad-signature case signs it again
  // with another key.
  void signPackageInto(updateInfomation& r, const std::string& bytes) {
    // The stream is a temporary that closes at the end of this statement. Given a name, it could
    // still hold unwritten bytes when the file is signed below.
    std::ofstream(scratch.file("signing"), std::ios::binary) << bytes;
    const auto file = framework::FolderItem::create(scratch.file("signing"));
    // Two independent proofs: one made by updateDocument, the other with the Ed25519 secret key. A
    // test can spoil one while the other still holds.
    r.fileSignature = updateDocument::createFileSignature(file);
    r.installerSignature = framework::Ed25519ph::signFile(file->nativePath(), keys_.secretKey);
  }
  // The document is written under the test key from SetUp. Calling this again replaces the page,
  // which is also how a silenced page starts answering.
  void serve(const std::vector<updateInfomationPtr>& records) {
    updateDocument document;
    document.update = records;
    server.page("/doc", 200, document.createData());
  }
  // A check run to its reply; the window, nil once it has closed.
  QPointer<TQUpdateEnginev7> check() {
    // The window can be destroyed while events are processed, so it is held in a QPointer and
    // tested before each use of mode().
    QPointer<TQUpdateEnginev7> window = TQUpdateEnginev7::instance();
    window->checkforupdate();
    // Mode 0 is idle, 1 a running check and 2 a running download. The wait ends when the check
    // falls back to 0 or the window is gone, and gives up after 10 seconds.
    processEventsUntil([&] { return !window || window->mode() == 0; }, 10000);
    return window;
  }
  // ASSERT macros can't be used in a function that returns a value, so this one only records a
  // failure; callers assert the returned pointer themselves before using it.
  QPointer<TQUpdateEnginev7> offered() {
    serve({record("7.1")});
    QPointer<TQUpdateEnginev7> window = check();
    EXPECT_TRUE(window && window->updateToDownload());
    return window;
  }
  // Clicks Update and waits until the download ends (or the window goes).
  void clickUpdate(const QPointer<TQUpdateEnginev7>& window) {
    QTest::mouseClick(window->updateButton(), Qt::LeftButton);
    // If the click starts no download, because a good package is already stored, the mode isn't 2
    // and the wait ends at once.
    processEventsUntil([&] { return !window || window->mode() != 2; }, 10000);
  }
  // The engine's download folder lies below the cache root, which XDG_CACHE_HOME points into the
  // temporary folder. The file name is the last part of the default link.
  std::string target() const { return cache.path() + "/" MERROWICK_BUNDLE_IDENTIFIER "/updates/x.deb"; }

  testing_support::LoopbackHTTPServer server;
  testing_support::TempDir cache;
  testing_support::TempDir scratch;
  // Must be declared after cache, because members are initialised in order of declaration and this
  // one reads the path of that folder.
  testing_support::ScopedEnv cacheEnv{"XDG_CACHE_HOME", cache.path().c_str()};
  // These recorders stand in for message boxes, dialogs, the address opener and file dialogs
  // during the whole test. Where a test needs counts per case, it puts a local recorder in front
  // of them.
  framework::ui::MsgBoxRecorder alerts;
  framework::ui::MessageDialogRecorder dialogs;
  native::AddressOpenRecorder opened;
  framework::ui::FileDialogRecorder fileDialogs;
  framework::SystemLog::Capture log;
  std::string package;
  int quits = 0;

 private:
  framework::Ed25519ph::Keypair keys_;
  std::string documentKey_;
  std::string packageKey_;
};

}  // namespace

TEST_F(UpdateEngine, ChecksShowTheirWindowOnlyWhenAsked) {
  // Without an address the check fails before any request is made, and the window is already
  // closed when checkforupdate() returns. The alert is the same for silent and interactive checks.
  TQUpdateEnginev7::updateFileURL.clear();
  for (bool silent : {true, false}) {
    SCOPED_TRACE(silent ? "silent" : "interactive");
    TQUpdateEnginev7::isSilent = silent;
    QPointer<TQUpdateEnginev7> window = TQUpdateEnginev7::instance();
    window->checkforupdate();
    EXPECT_TRUE(window->closed());
    EXPECT_EQ(TQUpdateEnginev7::openInstance(), nullptr);
    EXPECT_EQ(alerts.texts().back(), "Failed to check for update\n\nSource URL is nil");
  }
  EXPECT_EQ(log.count("TQUpdateEnginev7.checkforupdate URL is nil"), 2);

  TQUpdateEnginev7::updateFileURL = server.url("/doc");
  // A silenced page takes the request but doesn't reply, which holds the window in mode 1 while it
  // is examined.
  server.silence("/doc");
  TQUpdateEnginev7::isSilent = false;
  QPointer<TQUpdateEnginev7> interactive = TQUpdateEnginev7::instance();
  interactive->checkforupdate();
  EXPECT_TRUE(interactive->isVisible());
  EXPECT_EQ(interactive->height(), 102);
  EXPECT_EQ(interactive->mode(), 1);
  // The answer is set before close(), since the question is asked and answered inside that call.
  dialogs.answerWith({MessageDialogCancelButton});
  EXPECT_FALSE(interactive->close()) << "Cancel in the close question keeps the window";
  EXPECT_TRUE(interactive->isVisible());
  dialogs.answerWith({MessageDialogActionButton});
  EXPECT_TRUE(interactive->close());
  // Both calls to close() asked. The count is compared again below, where it must still be two
  // after the hidden window has closed.
  EXPECT_EQ(dialogs.dialogs().size(), 2u);
  EXPECT_EQ(dialogs.dialogs()[0].message, "Are you sure you wish to stop the current download?");
  EXPECT_EQ(dialogs.dialogs()[0].actionCaption, "Stop Download");

  TQUpdateEnginev7::isSilent = true;
  QPointer<TQUpdateEnginev7> hidden = TQUpdateEnginev7::instance();
  hidden->checkforupdate();
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_EQ(hidden->mode(), 1);
  EXPECT_TRUE(hidden->close()) << "a hidden window closes without asking (a quit goes on)";
  EXPECT_EQ(dialogs.dialogs().size(), 2u);

  {
    // Holding Alt at the start of a check switches test versions on. The flag is read after the
    // key is released, so it has to outlast the key.
    framework::ScopedInputProvider alt(std::make_shared<AltHeld>());
    TQUpdateEnginev7::instance()->checkforupdate();
  }
  EXPECT_TRUE(TQUpdateEnginev7::includeTestVersion);
  TQUpdateEnginev7::includeTestVersion = false;
}

// An age of exactly 86400 seconds doesn't start a check, 86401 does. A stored time 5000 seconds in
// the future counts as recent and starts none.
TEST_F(UpdateEngine, TheAutomaticCheckRunsWhenTheLastIsMoreThanADayOld) {
  testing_support::ScopedPreferences preferences;
  server.silence("/doc");
  // The time is read once and the clock then stands still at it. With a running clock the case of
  // exactly one day could slip past the limit before the check looks.
  const double now = framework::DateTexts::now()->totalSeconds();
  framework::DateTexts::setClock([now] {
    auto date = framework::Date::now();
    date->setTotalSeconds(now);
    return date;
  });
  struct Case {
    const char* name;
    bool stored;
    double age;
    bool checks;
  } cases[] = {
      {"no value", false, 0, true},
      {"exactly a day", true, 86400, false},
      {"a day and a second", true, 86401, true},
      {"in the future", true, -5000, false},
  };
  // The case without a stored value has to come first: its check writes lastUpdateCheck, and from
  // then on the preference exists.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.stored) Preferences::setDoubleforKey(now - c.age, "lastUpdateCheck");
    TQUpdateEnginev7::isSilent = false;
    QPointer<TQUpdateEnginev7> window = TQUpdateEnginev7::instance();
    window->automatedUpdateCheck();
    // A check that runs turns itself silent and stores the time when it starts, as the silenced
    // server has sent no reply yet. A skipped one leaves the flag and the stored time alone.
    EXPECT_EQ(window->mode(), c.checks ? 1 : 0);
    EXPECT_EQ(TQUpdateEnginev7::isSilent, c.checks);
    EXPECT_DOUBLE_EQ(Preferences::doubleForKey("lastUpdateCheck"), c.checks ? now : now - c.age);
    window->close();
    processEventsUntil([] { return false; }, 10);
  }
  // The clock is shared by the whole process, so the frozen one is taken out before the next test.
  framework::DateTexts::setClock({});
}

// The order in the document decides, not the highest version: 7.1 is offered although 7.3 is there
// as well. The record with the running build's number is missing from the list, and the test build
// appears because includeTestVersion is on.
TEST_F(UpdateEngine, TheOfferShowsTheFirstSuitableRecordAndListsThemAll) {
  auto testBuild = record("7.2b");
  testBuild->isTestVersion = true;
  auto tooOld = record("6.0");
  tooOld->build = updateDocument::BuildVersion();
  serve({record("7.1"), tooOld, testBuild, record("7.3")});
  TQUpdateEnginev7::includeTestVersion = true;
  TQUpdateEnginev7::isSilent = true;
  QPointer<TQUpdateEnginev7> window = check();
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible()) << "an offer shows also after a silent check";
  EXPECT_EQ(window->height(), 400);
  EXPECT_TRUE(window->resizeable());
  EXPECT_TRUE(window->updateButton()->isEnabled());
  EXPECT_EQ(window->message()->text(), "Version 7.1 was made available on Mar 15, 2016, would you like to update?");
  EXPECT_TRUE(window->downloadFileDetails()->isVisible());
  EXPECT_EQ(window->downloadFileDetails()->text(), "3 MB; " + server.url("/pkg/x.deb"));
  // The details label and the progress bar share one place in the window, so they must start at
  // the same height.
  EXPECT_EQ(window->downloadFileDetails()->top(), window->ProgressBar1()->top());
  const std::string listed =
      "Version 7.1; released Mar 15, 2016\nChanges of 7.1\n\n"
      "Version 7.2b; released Mar 15, 2016 (TESTING VERSION)\nChanges of 7.2b\n\n"
      "Version 7.3; released Mar 15, 2016\nChanges of 7.3\n\n";
  EXPECT_EQ(window->updateDetails()->text(), listed);

  // The header is bold and, for the test build, dark red; the changes are neither.
  QTextDocument* text = window->updateDetails()->document();
  // A cursor's charFormat() describes the character before it, so the cursor goes one past the
  // position whose format is wanted.
  const auto formatAt = [&](int position) {
    QTextCursor cursor(text);
    cursor.setPosition(position + 1);
    return cursor.charFormat();
  };
  // The offset in the string serves as a position in the document because the text is plain ASCII
  // and each newline matches one block break.
  const int testHeader = int(listed.find("Version 7.2b"));
  EXPECT_GE(formatAt(testHeader).fontWeight(), QFont::Bold);
  EXPECT_EQ(formatAt(testHeader).foreground().color(), QColor(128, 0, 0));
  EXPECT_EQ(formatAt(int(listed.find("(TESTING"))).foreground().color(), QColor(128, 0, 0));
  EXPECT_LT(formatAt(int(listed.find("Changes of 7.2b"))).fontWeight(), QFont::Bold);
  EXPECT_NE(formatAt(int(listed.find("Changes of 7.2b"))).foreground().color(), QColor(128, 0, 0));
  EXPECT_NE(formatAt(0).foreground().color(), QColor(128, 0, 0));

  // Dark red pixels lie only on the test build's header line.
  window->updateDetails()->setFocus();
  // The viewport is grabbed, not the whole text area, so that pixel rows agree with the document
  // coordinates of the block rectangle below.
  const QImage shot = window->updateDetails()->viewport()->grab().toImage();
  shot.save("/tmp/update-offer-details.png");
  window->grab().save("/tmp/update-offer.png");
  const QTextBlock block = text->findBlock(testHeader);
  const QRectF line = text->documentLayout()->blockBoundingRect(block);
  int red = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      // The limits lie around the header colour (128, 0, 0) with room for smoothed glyph edges.
      // Black text fails on red, the white ground on green and blue.
      if (c.red() > 90 && c.green() < 40 && c.blue() < 40) {
        ++red;
        // One row of slack on either side allows for rounding of the block's rectangle.
        EXPECT_TRUE(y >= line.top() - 1 && y <= line.bottom() + 1) << "red at row " << y;
      }
    }
  // Without this the loop would also pass if no dark red had been painted at all.
  EXPECT_GT(red, 0);

  // A second check lists each record once and collapses to 102 points.
  TQUpdateEnginev7::isSilent = false;
  // With the page silent the second check stays in mode 1, so its reply can be handed in directly
  // below.
  server.silence("/doc");
  window->checkforupdate();
  EXPECT_EQ(window->height(), 102);
  serve({record("7.1"), tooOld, testBuild, record("7.3")});
  // The reply goes straight to the handler, without the network. It holds two records and the text
  // must show just these two, which proves the list is rebuilt and not added to the earlier one.
  window->fileCheckSocket_PageReceived(contentsOf("/dev/null") + [&] {
    updateDocument d;
    d.update = {record("7.1"), record("7.3")};
    return d.createData();
  }());
  EXPECT_EQ(window->updateDetails()->text(),
            "Version 7.1; released Mar 15, 2016\nChanges of 7.1\n\nVersion 7.3; released Mar 15, 2016\nChanges of "
            "7.3\n\n");
  // The reply above ended the check, so this page arrives in mode 0. It must not be read as a
  // document, and the offer has to survive it.
  window->fileCheckSocket_PageReceived("anything");
  EXPECT_EQ(window->mode(), 0) << "a page outside mode 1 only hides the bar";
  EXPECT_TRUE(window->updateToDownload());
}

// A silent check ends without a window and without the failure dialog, but a tampered document
// raises the integrity alert even then. An interactive check keeps its window with a message,
// unless the request itself failed.
TEST_F(UpdateEngine, NothingToOfferOrAFailedRequestEndsAsTheCheckWasAsked) {
  auto old = record("6.0");
  // A build equal to the running one is no update.
  old->build = updateDocument::BuildVersion();
  struct Case {
    const char* name;
    bool silent;
    std::function<void()> prepare;
    std::string message;  // the window's text, "" when it closes
    std::string failure;  // the failure dialog's explanation, "" for none
    bool integrityAlert;
  };
  const std::vector<Case> cases = {
      {"up to date", false, [&] { serve({old}); },
       "Looks like you're up to date\nThere are no updates available at the moment.", "", false},
      {"tampered", false, [&] { server.page("/doc", 200, "signature:00\nbeginUpdate\nbuild:9"); }, "No update found.",
       "", true},
      {"silent, tampered", true, [&] { server.page("/doc", 200, "signature:00\nbeginUpdate\nbuild:9"); }, "", "", true},
      {"silent, up to date", true, [&] { serve({old}); }, "", "", false},
      {"refused port", false,
       [&] {
         // Connecting to this port is refused, which reaches the window as error 102.
         TQUpdateEnginev7::updateFileURL =
             "http://127.0.0.1:" + std::to_string(testing_support::LoopbackHTTPServer::refusedPort()) + "/doc";
       },
       "", "Error Code: 102", false},
      {"silent, refused port", true,
       [&] {
         TQUpdateEnginev7::updateFileURL =
             "http://127.0.0.1:" + std::to_string(testing_support::LoopbackHTTPServer::refusedPort()) + "/doc";
       },
       "", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The refused-port cases replace the address, so it is set anew for each case before prepare()
    // runs.
    TQUpdateEnginev7::updateFileURL = server.url("/doc");
    // New recorders in each round let the counts below start at zero.
    framework::ui::MsgBoxRecorder caseAlerts;
    framework::ui::MessageDialogRecorder caseDialogs;
    log.clear();
    c.prepare();
    TQUpdateEnginev7::isSilent = c.silent;
    QPointer<TQUpdateEnginev7> window = check();
    // Where the window should close, this waits up to 5 seconds for it. Where it should stay, 10
    // ms give a wrong close the chance to show.
    processEventsUntil([&] { return !window || window->closed(); }, c.message.empty() ? 5000 : 10);
    EXPECT_EQ(window && !window->closed(), !c.message.empty());
    if (window && !c.message.empty()) {
      EXPECT_EQ(window->message()->text(), c.message);
    }
    EXPECT_EQ(caseAlerts.texts().size(), c.integrityAlert ? 1u : 0u);
    EXPECT_EQ(caseDialogs.dialogs().size(), c.failure.empty() ? 0u : 1u);
    if (!c.failure.empty() && !caseDialogs.dialogs().empty()) {
      EXPECT_EQ(caseDialogs.dialogs()[0].message, "Update failed, please try again later.");
      EXPECT_EQ(caseDialogs.dialogs()[0].explanation, c.failure);
    }
    // A failed request goes to the log only when the check was silent; otherwise the dialog
    // reports it. The cases are picked by the word "refused" in their name, so renaming one
    // changes what is expected.
    EXPECT_EQ(log.contains("TQUpdateEnginev7.fileCheckSocket.Error Update failed: "),
              c.silent && std::string(c.name).find("refused") != std::string::npos);
    if (window) {
      window->close();
    }
  }
  TQUpdateEnginev7::isSilent = false;
  QPointer<TQUpdateEnginev7> window = TQUpdateEnginev7::instance();
  // Error 103 has wording of its own in place of the bare code. The loop's dialogs went to its
  // local recorders, so this is the first one in the fixture's recorder.
  window->fileCheckSocket_Error(103);
  ASSERT_EQ(dialogs.dialogs().size(), 1u);
  EXPECT_EQ(dialogs.dialogs()[0].explanation,
            "Unable to connect to Pellorin, please double check your internet connection.");
}

// The request count tells the steps apart: 1 for the cancelled download, 2 for the complete one,
// still 2 when the stored file is used, 3 with Alt held and 4 after the partial file.
TEST_F(UpdateEngine, UpdateDownloadsVerifiesAndAsksToQuit) {
  QPointer<TQUpdateEnginev7> window = offered();
  ASSERT_TRUE(window);
  server.silence("/pkg/x.deb");
  QTest::mouseClick(window->updateButton(), Qt::LeftButton);
  EXPECT_EQ(window->mode(), 2);
  EXPECT_EQ(window->updateButton()->caption(), "Cancel");
  EXPECT_EQ(window->height(), 102);
  EXPECT_EQ(window->message()->text(),
            "Downloading the file \"x.deb\"...\nFrom http://127.0.0.1:" + std::to_string(server.port()) + "/pkg/");
  EXPECT_FALSE(window->downloadFileDetails()->isVisible());
  // The request must have arrived before the download is cancelled, or the later counts would be
  // one too low.
  processEventsUntil([&] { return server.requests("/pkg/x.deb") == 1; });
  // During a download the same button cancels it, and without a question: the later count of one
  // dialog includes none from here.
  QTest::mouseClick(window->updateButton(), Qt::LeftButton);
  EXPECT_EQ(window->mode(), 0);
  EXPECT_EQ(window->updateButton()->caption(), "Update");
  EXPECT_EQ(window->height(), 102);

  server.page("/pkg/x.deb", 200, package);
  dialogs.answerWith({MessageDialogCancelButton});
  clickUpdate(window);
  ASSERT_TRUE(window);
  EXPECT_EQ(contentsOf(target()), package);
  ASSERT_EQ(dialogs.dialogs().size(), 1u);
  const auto& question = dialogs.dialogs()[0];
  EXPECT_NE(question.message.find(kQuitQuestionEnd), std::string::npos);
  EXPECT_EQ(question.actionCaption, "Quit && Update");
  EXPECT_EQ(question.alternateCaption, "Save update to...");
  EXPECT_EQ(question.window, window.data());
  EXPECT_EQ(window->updateButton()->caption(), "Update");

  // Present and good: no request, the question again; Save copies it.
  const std::string saved = scratch.file("saved.deb");
  fileDialogs.answerWith({{saved, ""}});
  dialogs.answerWith({MessageDialogAlternateButton});
  QTest::mouseClick(window->updateButton(), Qt::LeftButton);
  EXPECT_EQ(server.requests("/pkg/x.deb"), 2);
  EXPECT_EQ(contentsOf(saved), package);
  EXPECT_EQ(contentsOf(target()), package) << "the original stays";
  ASSERT_EQ(fileDialogs.dialogs().size(), 1u);
  EXPECT_EQ(fileDialogs.dialogs()[0].suggestedName, "x.deb");

  // With Alt: a fresh download.
  {
    framework::ScopedInputProvider alt(std::make_shared<AltHeld>());
    dialogs.answerWith({MessageDialogCancelButton});
    clickUpdate(window);
  }
  EXPECT_EQ(server.requests("/pkg/x.deb"), 3);

  // A partial file is deleted and fetched again.
  std::ofstream(target(), std::ios::binary | std::ios::trunc) << "part";
  // The four bytes just written can't match the signatures, so the question comes after a new
  // download, and this answer to it starts the installation.
  dialogs.answerWith({MessageDialogActionButton});
  clickUpdate(window);
  EXPECT_EQ(server.requests("/pkg/x.deb"), 4);
  EXPECT_EQ(quits, 1);
  ASSERT_EQ(opened.addresses().size(), 1u);
  // The package is handed over as the address of the stored file, not as the link it came from.
  EXPECT_EQ(opened.addresses()[0], framework::FolderItem::create(target())->urlPath());
}

TEST_F(UpdateEngine, APackageThatFailsACheckIsDeletedAndNeverOffered) {
  // spoil runs after the record has been signed and before the document is written, so the
  // document itself stays valid and the package checks alone can fail.
  struct Case {
    const char* name;
    std::function<void(updateInfomation&)> spoil;
    const char* message;
  };
  // The first case overwrites four characters and keeps the length of the file signature. The
  // other three leave it correct, so they get as far as the code signature and share its message.
  const std::vector<Case> cases = {
      {"digest mismatch", [](updateInfomation& r) { r.fileSignature = "AAAA" + r.fileSignature.substr(4); },
       "The signature of the downloaded file, doesn't match the expected signature."},
      {"bad signature",
       [this](updateInfomation& r) {
         // A well-formed signature over the right bytes, but from a key pair other than the pinned
         // one. It relies on the file that record() has just left in the scratch folder.
         r.installerSignature =
             framework::Ed25519ph::signFile(scratch.file("signing"), framework::Ed25519ph::generateKeypair().secretKey);
       },
       "The code signature of the downloaded file, doesn't match the expected code signature."},
      {"missing signature", [](updateInfomation& r) { r.installerSignature.clear(); },
       "The code signature of the downloaded file, doesn't match the expected code signature."},
      {"no pinned key", [](updateInfomation&) { TQUpdateEnginev7::packageSignature.clear(); },
       "The code signature of the downloaded file, doesn't match the expected code signature."},
  };
  // The last case clears the pinned key, so it is kept here and set again at the start of each
  // round.
  const std::string pinned = TQUpdateEnginev7::packageSignature;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQUpdateEnginev7::packageSignature = pinned;
    framework::ui::MessageDialogRecorder caseDialogs;
    auto r = record("7.1");
    c.spoil(*r);
    serve({r});
    QPointer<TQUpdateEnginev7> window = check();
    ASSERT_TRUE(window);
    clickUpdate(window);
    processEventsUntil([&] { return !window; }, 2000);
    EXPECT_FALSE(window) << "the window closes";
    ASSERT_EQ(caseDialogs.dialogs().size(), 1u);
    EXPECT_EQ(caseDialogs.dialogs()[0].message, c.message);
    EXPECT_EQ(caseDialogs.dialogs()[0].explanation,
              "The update will not be installed, please contact Pellorin for further assistance.");
    EXPECT_FALSE(framework::FolderItem::create(target())->exists());
  }
  // None of the four cases may have asked to quit or opened a package.
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(opened.addresses().empty());
}

TEST_F(UpdateEngine, AStoredPackageWithABadSignatureIsFetchedAfresh) {
  QPointer<TQUpdateEnginev7> window = offered();
  ASSERT_TRUE(window);
  std::ofstream(target(), std::ios::binary) << package;
  const std::string goodSignature = window->updateToDownload()->installerSignature;
  // The offered record is changed in place, after its document was accepted. The package bytes and
  // their digest stay right; the signature comes from an unknown key.
  window->updateToDownload()->installerSignature =
      framework::Ed25519ph::signFile(target(), framework::Ed25519ph::generateKeypair().secretKey);
  server.silence("/pkg/x.deb");
  QTest::mouseClick(window->updateButton(), Qt::LeftButton);
  EXPECT_TRUE(dialogs.dialogs().empty()) << "no question for an unproven package";
  EXPECT_EQ(window->mode(), 2);
  processEventsUntil([&] { return server.requests("/pkg/x.deb") == 1; });
  EXPECT_EQ(server.requests("/pkg/x.deb"), 1);
  window->updateToDownload()->installerSignature = goodSignature;
}

TEST_F(UpdateEngine, LinkNamesStayInsideTheDownloadFolder) {
  // The name is the last part of the path, without query or fragment and with percent codes
  // decoded. If it is then empty, ".." or contains a slash, "update-package" takes its place:
  // "b%2Fc" becomes "b/c" and is refused, while "na%20me.deb#f" gives "na me.deb".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"http://h/pkg/x.deb", "x.deb"},           {"http://h/pkg/..", "update-package"},
      {"http://h/pkg/", "update-package"},       {"http://h/pkg?x=1", "pkg"},
      {"http://h/a/%2E%2E", "update-package"},   {"http://h/a/b%2Fc", "update-package"},
      {"http://h/a/na%20me.deb#f", "na me.deb"}, {"http://h", "update-package"},
  };
  for (const auto& [link, name] : cases) EXPECT_EQ(TQUpdateEnginev7::packageFileName(link), name) << link;
  // The query is cut off before the last slash is looked for; otherwise the slash in "a=/b" would
  // be taken.
  EXPECT_EQ(TQUpdateEnginev7::linkFolder("http://h/pkg/x.deb?a=/b"), "http://h/pkg/");

  server.page("/dots/..", 200, package);
  auto r = record("7.1", server.url("/pkg?x=1"));
  serve({r});
  server.page("/pkg", 200, package);
  QPointer<TQUpdateEnginev7> window = check();
  ASSERT_TRUE(window);
  dialogs.answerWith({MessageDialogCancelButton});
  clickUpdate(window);
  // The path is spelled out because target() ends in x.deb, while this link yields "pkg".
  EXPECT_EQ(contentsOf(cache.path() + "/" MERROWICK_BUNDLE_IDENTIFIER "/updates/pkg"), package);
}

TEST_F(UpdateEngine, TheRightClickMenuOpensTheLinkWhileTheDownloadGoesOn) {
  QPointer<TQUpdateEnginev7> window = offered();
  ASSERT_TRUE(window);
  server.silence("/pkg/x.deb");
  QTest::mouseClick(window->updateButton(), Qt::LeftButton);
  bool shown = false;
  // The timer is set before the right click, so it fires while the menu is up even if the click
  // doesn't return until the menu closes.
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    shown = menu && !menu->actions().isEmpty() && menu->actions()[0]->text() == "Download via Browser...";
    // An unexpected menu without entries is closed below, so that the test fails instead of
    // hanging in an open popup.
    if (menu && !menu->actions().isEmpty())
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
    else if (menu)
      menu->close();
  });
  const QPoint at = window->updateButton()->mapTo(window.data(), QPoint(10, 10));
  // The click goes to the native window handle, not to the button, so Qt finds the widget itself
  // as with a real mouse. That is why the point is mapped to window coordinates.
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at);
  processEventsUntil([&] { return !opened.addresses().empty(); }, 2000);
  EXPECT_TRUE(shown);
  EXPECT_EQ(opened.addresses(), std::vector<std::string>{server.url("/pkg/x.deb")});
  EXPECT_EQ(window->mode(), 2) << "the download goes on";
  EXPECT_TRUE(window->fileCheckSocket().busy());
}

// The offer came from a silent check, but the user has since clicked Update, so the failure must
// be shown in a dialog and not just logged.
TEST_F(UpdateEngine, AStalledDownloadFromASilentOfferShowsTheFailure) {
  TQUpdateEnginev7::isSilent = true;
  QPointer<TQUpdateEnginev7> window = offered();
  ASSERT_TRUE(window);
  server.silence("/pkg/x.deb");
  // The timeout is cut to 200 ms so that the silenced page counts as stalled, error 104, well
  // inside the waits below.
  window->fileCheckSocket().setIdleTimeout(200);
  clickUpdate(window);
  processEventsUntil([&] { return !window; }, 3000);
  EXPECT_FALSE(window);
  ASSERT_EQ(dialogs.dialogs().size(), 1u);
  EXPECT_EQ(dialogs.dialogs()[0].explanation, "Error Code: 104");
}

TEST_F(UpdateEngine, ARefusedDownloadFolderStopsTheDownload) {
  const std::string folder = cache.path() + "/" MERROWICK_BUNDLE_IDENTIFIER "/updates";
  // The folder has to exist before the engine wants it. chmod is called separately because the
  // umask would take bits away from a folder made by mkdir alone.
  ASSERT_EQ(::system(("mkdir -p '" + folder + "' && chmod 0777 '" + folder + "'").c_str()), 0);
  QPointer<TQUpdateEnginev7> window = offered();
  ASSERT_TRUE(window);
  QTest::mouseClick(window->updateButton(), Qt::LeftButton);
  processEventsUntil([&] { return !window; }, 2000);
  EXPECT_FALSE(window);
  ASSERT_EQ(dialogs.dialogs().size(), 1u);
  EXPECT_NE(dialogs.dialogs()[0].explanation.find("open to group or others"), std::string::npos);
  // The folder is examined before anything is fetched, so the server must not have seen a request.
  EXPECT_EQ(server.requests("/pkg/x.deb"), 0);
}
