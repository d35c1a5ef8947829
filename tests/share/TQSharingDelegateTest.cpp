// The sharing task: routes by identifier, the helper's lookup and argument
// list, the failure box, and the helper processes it starts, with a fake
// helper and fake desktop tools that record what reaches them.
#include "share/TQSharingDelegate.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "tests/support/TestSupport.h"

namespace {

using framework::FolderItem;
using testing_support::readFile;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::writeFile;

// This identifier takes the helper route, so tests use it where ShareAgent should start or be
// found missing.
const char* const kFacebook = "com.apple.share.Facebook.post";

// Writing to an existing path replaces the script, which lets a test swap the helper between
// cases. The mode 0755 is needed because the task starts the file as a program.
void makeExecutable(const std::string& path, const std::string& script) {
  writeFile(path, script);
  ::chmod(path.c_str(), 0755);
}

// Members are built in declared order and destroyed in reverse. The PATH override needs folder_
// first, and the counters come before task_ because its handlers write to them through this.
class TQSharingDelegateTest : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_.file("app"));
    std::filesystem::create_directories(folder_.file("bin"));
    // PATH holds nothing but this bin folder, so the helper loop in the last test finds sleep
    // through this link. The scripts otherwise use shell builtins.
    std::filesystem::create_symlink("/bin/sleep", folder_.file("bin/sleep"));
    card_ = FolderItem::create(folder_.file("Card front.jpg"));
    writeFile(card_->nativePath(), "jpeg");
    // Lookup starts in app, so a helper at app/ShareAgent counts as lying beside the program.
    task_.setHelperSearchFolder(FolderItem::create(folder_.file("app")));
    // A short period replaces the default of 1000, so a helper's end is noticed quickly and the
    // tests need not wait a second for each one.
    task_.setPeriod(10);
    // The handler answers through its reference parameters. While fileToShare_ is null the task
    // gets no file, which is how a test provokes a failed collection.
    task_.setCollectItemHandler(
        [this](const framework::String& name, framework::FolderItemPtr& file, framework::String& text) {
          collectedNames_.push_back(name.toUTF8());
          file = fileToShare_;
          text = textToShare_;
        });
    task_.setCompletedHandler([this](NSTask& task) {
      ++completions_;
      status_ = task.terminationStatus();
    });
  }

  // A helper beside the program that writes its arguments, one bracketed
  // line each, into the record, prints `output` and exits with `status`.
  void installHelper(const std::string& output = "", int status = 0, const std::string& place = "app/ShareAgent") {
    // The place may lie in folders SetUp did not make, such as libexec/merrowick, so its parents
    // are created first.
    std::filesystem::create_directories(std::filesystem::path(folder_.file(place)).parent_path());
    // The output is pasted between single quotes in the script, so it must not contain one itself;
    // line breaks are fine. The redirection empties the record on each run, so it holds the last
    // run's arguments alone.
    makeExecutable(folder_.file(place), "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"" + record() +
                                            "\"\nprintf '%s' '" + output + "'\nexit " + std::to_string(status) + "\n");
  }

  // A fake mail tool first on PATH that records its arguments.
  void installMailTool() {
    // The mail tool writes to a file of its own, so a test can tell which of the two routes was
    // taken.
    makeExecutable(folder_.file("bin/xdg-email"),
                   "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"" + folder_.file("mail") + "\"\n");
  }

  // The count is the total since SetUp, not the number still to come. A test that shares
  // repeatedly therefore notes completions_ first and passes that value plus one.
  bool waitForCompletion(int count = 1) {
    return testing_support::processEventsUntil([&] { return completions_ >= count; }, 20000);
  }
  // Nothing but a running helper creates this file, so its absence shows that no helper ran.
  std::string record() const { return folder_.file("record"); }

  TempDir folder_;
  // Only the fake tools and the few programs the fakes use are on PATH.
  ScopedEnv path_{"PATH", folder_.file("bin").c_str()};
  framework::FolderItemPtr card_;
  framework::FolderItemPtr fileToShare_;
  framework::String textToShare_;
  std::vector<std::string> collectedNames_;
  int completions_ = 0;
  int32_t status_ = 0;
  TQSharingDelegate task_;
  framework::SystemLog::Capture log_;
  framework::ui::MessageDialogRecorder dialogs_;
};

TEST_F(TQSharingDelegateTest, PollsEverySecondWhileAHelperRuns) {
  // A fresh object is needed here because SetUp has already changed the period of task_. Before
  // any share its timer is off.
  TQSharingDelegate task;
  EXPECT_EQ(task.period(), 1000);
  EXPECT_EQ(task.mode(), framework::Timer::Mode::Off);
}

TEST_F(TQSharingDelegateTest, WithoutAFileNothingIsShared) {
  installHelper();
  installMailTool();
  // One identifier per route: helper, mail and render. All end with the same single log line, so a
  // missing file stops the share whichever route was asked for.
  for (const char* name : {kFacebook, "com.apple.share.Mail.compose", "TQSharingRenderFullSizeToDisk"}) {
    SCOPED_TRACE(name);
    log_.clear();
    task_.shareViaService(name);
    EXPECT_EQ(log_.lines(), std::vector<std::string>{"TQSharingDelegate.shareViaService failed to collect the file."});
    EXPECT_EQ(collectedNames_.back(), name);
  }
  // With no collect handler set at all, the outcome is the same as with a handler that yields no
  // file.
  TQSharingDelegate unhandled;
  log_.clear();
  unhandled.shareViaService(kFacebook);
  EXPECT_EQ(log_.count("TQSharingDelegate.shareViaService failed to collect the file."), 1);
  // The condition never holds, so this just runs events for the whole time limit. A process
  // started by mistake gets time to leave its record before the checks below look for it.
  testing_support::processEventsUntil([] { return false; }, 100);
  EXPECT_FALSE(std::filesystem::exists(record()));
  EXPECT_FALSE(std::filesystem::exists(folder_.file("mail")));
  EXPECT_TRUE(dialogs_.dialogs().empty());
}

TEST_F(TQSharingDelegateTest, TheRenderIdentifierEndsAfterCollecting) {
  installHelper();
  installMailTool();
  fileToShare_ = card_;
  // The lower-case spelling shows that identifiers match without regard to case, while the handler
  // still receives the name exactly as it was passed.
  task_.shareViaService("tqsharingrenderfullsizetodisk");
  EXPECT_EQ(collectedNames_, std::vector<std::string>{"tqsharingrenderfullsizetodisk"});
  // An identifier of 0 means that no helper process is held.
  EXPECT_EQ(task_.processIdentifier(), 0);
  testing_support::processEventsUntil([] { return false; }, 100);
  EXPECT_FALSE(std::filesystem::exists(record()));
  EXPECT_FALSE(std::filesystem::exists(folder_.file("mail")));
  EXPECT_TRUE(log_.lines().empty());
  EXPECT_TRUE(dialogs_.dialogs().empty());
}

TEST_F(TQSharingDelegateTest, TheMailRouteOpensTheFileInTheMailClient) {
  installHelper();
  installMailTool();
  fileToShare_ = card_;
  task_.shareViaService("COM.APPLE.SHARE.MAIL.COMPOSE");
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return !readFile(folder_.file("mail")).empty(); }));
  // The file name contains a space, yet the path arrives as one bracketed argument, so it is not
  // split on the way.
  EXPECT_EQ(readFile(folder_.file("mail")), "[--attach]\n[" + card_->nativePath() + "]\n");
  EXPECT_FALSE(std::filesystem::exists(record()));
  EXPECT_TRUE(dialogs_.dialogs().empty());
}

TEST_F(TQSharingDelegateTest, ShareFailuresWithoutAHelperShowTheBox) {
  fileToShare_ = card_;
  struct Case {
    const char* name;
    const char* identifier;
    // An empty line means the log is not checked for that case.
    std::string logLine;
  };
  const std::vector<Case> cases = {
      {"mail client missing", "com.apple.share.Mail.compose", ""},
      {"photos", "com.apple.share.System.add-to-photos", "Mervane2015.launchWithApp no application named Photos"},
      {"iphoto", "com.apple.share.System.add-to-iphoto", "Mervane2015.launchWithApp no application named iPhoto"},
      {"aperture", "com.apple.share.System.add-to-aperture", "Mervane2015.launchWithApp no application named Aperture"},
      {"helper missing", kFacebook, "TQSharingDelegate.shareViaService ShareAgent is missing"},
  };
  // A working helper outside the search folder must not be picked up; the missing record at the
  // end proves it never ran.
  installHelper("", 0, "elsewhere/ShareAgent");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A recorder for each case starts empty, so exactly one box can be expected every time.
    framework::ui::MessageDialogRecorder dialogs;
    log_.clear();
    task_.shareViaService(c.identifier);
    if (!c.logLine.empty()) {
      EXPECT_EQ(log_.count(c.logLine), 1);
    }
    ASSERT_EQ(dialogs.dialogs().size(), 1u);
    EXPECT_EQ(dialogs.dialogs()[0].message, "Unable to share the card.");
    EXPECT_EQ(dialogs.dialogs()[0].explanation, "This sharing service is not available on this system.");
    EXPECT_EQ(task_.processIdentifier(), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(record()));
}

TEST_F(TQSharingDelegateTest, TheHelperGetsTheFileURLAndTheQuotedText) {
  fileToShare_ = FolderItem::create(folder_.file("Grüße card.jpg"));
  writeFile(fileToShare_->nativePath(), "jpeg");
  // The expected URL comes from the same file item, so the test checks that it is passed on, not
  // how it is encoded.
  const std::string url = fileToShare_->urlPath();
  struct Case {
    const char* name;
    const char* text;
    // The tail is the optional fourth argument. Empty text adds no argument at all; other text is
    // wrapped in one pair of quotes and inner quotes are left unescaped, so Say "hi" arrives as
    // "Say "hi"".
    std::string tail;
  };
  const std::vector<Case> cases = {
      {"no text", "", ""},
      {"quotes inside stay", "Say \"hi\"", "[\"Say \"hi\"\"]\n"},
      {"UTF-8 unchanged", "Grüße", "[\"Grüße\"]\n"},
  };
  installHelper();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the record of the case before could satisfy the comparison.
    std::filesystem::remove(record());
    textToShare_ = c.text;
    const int before = completions_;
    task_.shareViaService(kFacebook);
    ASSERT_TRUE(waitForCompletion(before + 1));
    EXPECT_EQ(readFile(record()), "[-share]\n[" + std::string(kFacebook) + "]\n[" + url + "]\n" + c.tail);
  }
  EXPECT_TRUE(dialogs_.dialogs().empty());
}

TEST_F(TQSharingDelegateTest, TheInstalledHelperIsFoundUnderLibexec) {
  installHelper("", 0, "libexec/merrowick/ShareAgent");
  ASSERT_TRUE(task_.helperProgram());
  EXPECT_EQ(task_.helperProgram()->nativePath(), folder_.file("libexec/merrowick/ShareAgent"));
  // Both helpers now exist and the one beside the program wins. The changed answer also shows that
  // the lookup is repeated and not remembered from the first call.
  installHelper();
  EXPECT_EQ(task_.helperProgram()->nativePath(), folder_.file("app/ShareAgent"));
}

TEST_F(TQSharingDelegateTest, TheHelpersOutcomeDecidesTheBox) {
  fileToShare_ = card_;
  struct Case {
    const char* name;
    std::string output;
    int status;
    // Status 0 shows no box, whatever was printed. On 255, output beginning with "invalid
    // argument" gives the general explanation, while other output supplies its first line: "more"
    // is dropped.
    std::vector<std::string> explanations;
  };
  const std::vector<Case> cases = {
      {"shared", "Shared to Mail\n", 0, {}},
      {"unknown service",
       "invalid argument com.apple.share.Facebook.post\n",
       255,
       {"This sharing service is not available on this system."}},
      {"refused share",
       "The mail client could not be started (xdg-email exit 3).\nmore\n",
       255,
       {"The mail client could not be started (xdg-email exit 3)."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    installHelper(c.output, c.status);
    framework::ui::MessageDialogRecorder dialogs;
    const int before = completions_;
    task_.shareViaService(kFacebook);
    ASSERT_TRUE(waitForCompletion(before + 1));
    // Events run a little longer so that a second completion or a late box would be caught by the
    // exact counts below.
    testing_support::processEventsUntil([] { return false; }, 50);
    EXPECT_EQ(completions_, before + 1);
    EXPECT_EQ(status_, c.status);
    std::vector<std::string> explanations;
    for (const auto& dialog : dialogs.dialogs()) {
      EXPECT_EQ(dialog.message, "Unable to share the card.");
      explanations.push_back(dialog.explanation);
    }
    EXPECT_EQ(explanations, c.explanations);
  }
}

TEST_F(TQSharingDelegateTest, ASecondShareEndsTheFirstHelper) {
  fileToShare_ = card_;
  const std::string marker = folder_.file("marker");
  // The script creates this file after setting its trap. Sharing again before that could end the
  // shell without the marker being written.
  const std::string ready = folder_.file("ready");
  const std::string first = folder_.file("first");
  // The first run waits for SIGTERM; the second shares at once.
  makeExecutable(folder_.file("app/ShareAgent"),
                 "#!/bin/sh\nif [ ! -e \"" + first + "\" ]; then\n  : > \"" + first + "\"\n  trap 'printf term > \"" +
                     marker + "\"; exit 0' TERM\n  : > \"" + ready +
                     "\"\n  while :; do sleep 0.01; done\nfi\nprintf 'Shared to Mail\\n'\n");
  task_.shareViaService(kFacebook);
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return std::filesystem::exists(ready); }, 20000));
  task_.shareViaService(kFacebook);
  // The marker is written by the trap alone, so it proves that the first helper received SIGTERM.
  // Its short sleeps matter, as the shell runs a trap once the current command has ended.
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return readFile(marker) == "term"; }, 20000));
  ASSERT_TRUE(waitForCompletion());
  testing_support::processEventsUntil([] { return false; }, 50);
  // Both helpers exit with 0, so the status cannot tell them apart. The count does: the replaced
  // helper reports no completion.
  EXPECT_EQ(completions_, 1);
  EXPECT_EQ(status_, 0);
}

}  // namespace
