// The start-up stages: their order and breadcrumbs, the reset before the
// reporter's start, the settings they leave, a failing stage, the data
// folder, and the state before the first activation.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MenuBar1.h"
#include "bridge/cocoa/Mervane2015HelpMenu.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "library/cardShelfBuild.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/TextArea.h"
#include "services/TQUpdateEnginev7.h"
#include "services/errorReporter2014r2.h"
#include "share/TQSocialMedia.h"
#include "share/subscribe.h"
#include "share/whatsNewLite.h"
#include "storage/TQRecentItems.h"
#include "tests/app/AppUnderTest.h"
#include "tests/support/FakeInput.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

namespace {

// A fresh menu bar and the program's stages, each recorded with the
// breadcrumb it ran under; `change` edits the table before Open runs.
std::vector<std::string> runStartUp(const std::function<void(std::vector<App::startupStage>&)>& change = {}) {
  // The app object is shared by the tests, so the menu bar and the list of started services are
  // renewed before each run.
  AppUnderTest& app = AppUnderTest::get();
  app.installMenuBar();
  app.started.clear();
  std::vector<App::startupStage> stages = app.standardStages();
  // The wrapped stages stay in the app's table after this function returns, so they share
  // ownership of the list instead of referring to a local.
  auto seen = std::make_shared<std::vector<std::string>>();
  for (App::startupStage& stage : stages)
    stage.run = [seen, run = stage.run] {
      // Noted before the stage itself runs, so a stage that throws has still left its entry.
      seen->push_back(errorReporter2014r2::temporaryInfo);
      run();
    };
  // The edit comes after the wrapping: a stage whose `run` is replaced outright is no longer
  // recorded, while one that calls the old `run` still is.
  if (change) change(stages);
  app.stages() = stages;
  app.raiseOpen();
  return *seen;
}

std::vector<std::string> itemTexts(framework::ui::MenuItem* menu) {
  // Hidden items are left out, so the expected lists hold just what a user would see; separators
  // appear as "-".
  std::vector<std::string> texts;
  for (int32_t i = 0; i < menu->count(); ++i)
    if (menu->item(i)->Visible()) texts.push_back(menu->item(i)->text());
  return texts;
}

}  // namespace

TEST(AppStartUp, TheStagesRunInOrderUnderTheirBreadcrumbsAfterTheResetQuestion) {
  testing_support::ScopedPreferences preferences;
  testing_support::FakeInput input;
  // With both keys held at start-up the reset question is asked; the Cancel answer below lets all
  // the stages run on.
  input->keys.control = input->keys.option = true;
  framework::ui::MessageDialogRecorder dialogs;
  dialogs.answerWith({framework::ui::MessageDialogCancelButton});
  // A leftover text makes it visible which stages set no breadcrumb: the first three still see it.
  errorReporter2014r2::temporaryInfo = "left from before";
  // Each way to fail leaves its own text: this one stays if the third stage never runs, and "(no
  // question yet)" means it ran before the dialog.
  std::string breadcrumbAtTheQuestion = "(no question)";
  const std::vector<std::string> seen = runStartUp([&](std::vector<App::startupStage>& stages) {
    // The reporter's start comes after the question, before any breadcrumb.
    stages[2].run = [&, init = stages[2].run] {
      breadcrumbAtTheQuestion = dialogs.dialogs().empty() ? "(no question yet)" : errorReporter2014r2::temporaryInfo;
      init();
    };
  });
  // Twelve stages give twelve entries; the last two run under the same breadcrumb.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "left from before", "left from before", "left from before", "Loading custom fonts",
                      "Initalizing Merrowick resources", "Configuing menus", "Building Recent Items menu",
                      "Checking Application Support folder", "Configuring Apple palletts", "Configuring Social Media",
                      "Firing Update engine", "Firing Update engine"}));
  EXPECT_EQ(breadcrumbAtTheQuestion, "left from before");
  // A start-up that reaches its end clears the breadcrumb, so a later report does not name a
  // finished stage.
  EXPECT_EQ(errorReporter2014r2::temporaryInfo, "");
  EXPECT_EQ(AppUnderTest::get().started, (std::vector<std::string>{"news", "sign-up", "update"}));
}

TEST(AppStartUp, AfterStartUpTheSocialSignUpNewsAndUpdateSettingsHoldTheirValues) {
  testing_support::ScopedPreferences preferences;
  runStartUp();
  EXPECT_EQ(TQSocialMedia::TQSocialMedia::message().toUTF8(), "Made my cards with Merrowick");
  // The expected address is looked up the same way the program does it, so the test does not
  // depend on what the links hold.
  EXPECT_EQ(TQSocialMedia::TQSocialMedia::productURL().toUTF8(), Mervane2015::linkAddress("ProductPage").toUTF8());
  EXPECT_FALSE(TQSocialMedia::TQSocialMedia::appStoreMode());
  ASSERT_FALSE(TQSocialMedia::TQSocialMedia::reviewLinks().empty());
  // The list may hold other sites; the one added by the start-up is expected last.
  const auto& review = TQSocialMedia::TQSocialMedia::reviewLinks().back();
  EXPECT_EQ(review.siteName.toUTF8(), Mervane2015::linkAddress("DownloadSiteName").toUTF8());
  EXPECT_EQ(review.url.toUTF8(), Mervane2015::linkAddress("DownloadSiteReviewPage").toUTF8());
  EXPECT_FALSE(subscribe::subscribe::isDeveloper());
  EXPECT_EQ(subscribe::subscribe::message().toUTF8(), "✏️ Sign up & get free 🌅 Post Card templates");
  EXPECT_EQ(whatsNewLite::category().toUTF8(), "photo");
  EXPECT_EQ(TQUpdateEnginev7::updateFileURL, Mervane2015::linkAddress("UpdateDocument").toUTF8());
  EXPECT_EQ(TQUpdateEnginev7::packageSignature, Mervane2015::linkAddress("UpdatePublicKey").toUTF8());
  EXPECT_FALSE(TQUpdateEnginev7::includeTestVersion);
  // The check at start-up is silent, whereas the one chosen from the Help menu is not.
  EXPECT_TRUE(TQUpdateEnginev7::isSilent);
  // Calling an empty std::function throws, so its presence is asserted before the call below.
  ASSERT_TRUE(errorReporter2014r2::gatherInforFunction);
  EXPECT_EQ(errorReporter2014r2::gatherInforFunction(), AppUnderTest::get().gatherExtraSupportInfo());
  // Two statuses are tried, so that the shelf's answer is seen to follow the subscription and not
  // to be fixed at start-up.
  for (int32_t status : {int32_t(subscribe::subscribed), int32_t(subscribe::notAsked)}) {
    SCOPED_TRACE(status);
    subscribe::subscribe::setStatus(status);
    EXPECT_EQ(cardShelfPage::hasSubscribed(), subscribe::subscribe::hasSubscribed());
  }
}

TEST(AppStartUp, AFailingResourcesStageIsReportedAndLeavesTheLaterStagesUndone) {
  testing_support::ScopedPreferences preferences;
  // Clearing the handler is also how the current one is obtained, so that it can be put back after
  // the reporter has installed its own.
  const framework::UnhandledException::Handler previous = framework::UnhandledException::setHandler(nullptr);
  errorReporter2014r2::install();
  // Reports of other tests may still be open, so the count is compared with this one and not with
  // zero.
  const size_t reportsBefore = errorReporter2014r2::openReports().size();
  AppUnderTest& app = AppUnderTest::get();
  // The guard passes the exception to the installed handler, so the test carries on after the
  // failed start-up.
  framework::UnhandledException::guard([] {
    runStartUp([](std::vector<App::startupStage>& stages) {
      // The stage is found by its breadcrumb. If that text changed, nothing would throw and the
      // report count below would fail.
      for (App::startupStage& stage : stages)
        if (stage.breadcrumb == "Initalizing Merrowick resources")
          stage.run = [] { throw framework::RuntimeException("no themes"); };
    });
  });
  // Put back before the first assertion, which could leave the test early.
  framework::UnhandledException::setHandler(previous);

  ASSERT_EQ(errorReporter2014r2::openReports().size(), reportsBefore + 1);
  errorReporter2014r2* report = errorReporter2014r2::openReports().back();
  EXPECT_NE(report->information()->text().find("Initalizing Merrowick resources"), std::string::npos);
  // Unlike after a complete start-up, the breadcrumb still names the stage that failed, and the
  // report quotes it.
  EXPECT_EQ(errorReporter2014r2::temporaryInfo, "Initalizing Merrowick resources");
  // From here on the menus are checked to be as they were installed: the stages that configure
  // them and add the recent items come after the failing one.
  EXPECT_TRUE(app.menus()->named("EditPreferences")->Visible());
  EXPECT_EQ(itemTexts(app.menus()->named("HelpMenu")),
            (std::vector<std::string>{"AboutApp", "-", "Check for updates...", "Merrowick web page", "-"}));
  EXPECT_EQ(app.menus()->find(TQRecentItems::kOpenRecentTitle()), nullptr);
  for (int32_t i = 0; i < app.menus()->named("FileMenu")->count(); ++i)
    EXPECT_NE(app.menus()->named("FileMenu")->item(i)->text(), TQRecentItems::kOpenRecentTitle());
  EXPECT_TRUE(app.started.empty());
  EXPECT_NE(app.mainWindow(), nullptr);  // the default window is made all the same
  // The report and the breadcrumb outlive the test, so both are cleared away for the tests that
  // follow.
  report->close();
  errorReporter2014r2::temporaryInfo.clear();
}

TEST(AppStartUp, TheDataFolderIsMadeWithItsParentsAndAnExistingOneIsLeftAlone) {
  testing_support::ScopedPreferences preferences;
  testing_support::TempDir data;
  // Neither "deep" nor "share" exists yet, so the stage has to make the parents too. The variable
  // must be set before the folder's path is asked for below.
  testing_support::ScopedEnv dataHome("XDG_DATA_HOME", data.file("deep/share").c_str());
  // Runs this one stage from a new table, without the rest of the start-up.
  const auto dataFolderStage = [] {
    for (const App::startupStage& stage : AppUnderTest::get().standardStages())
      if (stage.breadcrumb == "Checking Application Support folder") stage.run();
  };
  const std::string folder = Mervane2015::applicationSupport()->nativePath();
  dataFolderStage();
  struct stat made {};
  ASSERT_EQ(::stat(folder.c_str(), &made), 0);
  EXPECT_TRUE(S_ISDIR(made.st_mode));

  // An unusual mode, so that a stage which set the permissions again would be noticed.
  ASSERT_EQ(::chmod(folder.c_str(), 0751), 0);
  // Adding a file changes the folder's modification time, so this has to come before the `before`
  // reading.
  testing_support::writeFile(folder + "/keep.txt", "kept");
  struct stat before {};
  ::stat(folder.c_str(), &before);
  dataFolderStage();
  struct stat after {};
  ::stat(folder.c_str(), &after);
  EXPECT_EQ(after.st_mode, before.st_mode);
  // Making or removing an entry in the folder would move this time, so an equal value shows that
  // the second run added nothing.
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(testing_support::readFile(folder + "/keep.txt"), "kept");
}

// The app object is shared, so an activation raised earlier in the same run would still show here.
TEST(AppStartUp, TheLocaleIsNotMetricBeforeTheFirstActivation) {
  // No test raises Activate before this one looks.
  EXPECT_FALSE(AppUnderTest::get().isMetric());
}

TEST(AppStartUp, AnAddressThatIsNotHttpsIsRefusedWithALogLine) {
  testing_support::ScopedPreferences preferences;
  testing_support::ScopedAppFolders folders;
  // Two addresses break the rule in different ways, one by http and one by file, while the review
  // page is https and must get through. The file has to be in place before the stages read it.
  testing_support::writeFile(folders.resources() + "/links.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>ProductPage</key><string>http://www.example.invalid/merrowick/</string>
<key>UpdateDocument</key><string>file:///etc/passwd</string>
<key>UpdatePublicKey</key><string>AAAA</string>
<key>DownloadSiteName</key><string>Softfold</string>
<key>DownloadSiteReviewPage</key><string>https://downloads.example.invalid/review</string>
</dict></plist>)");
  // Must be listening before the stages run, since the refusals are logged while they do.
  framework::SystemLog::Capture log;
  for (const App::startupStage& stage : AppUnderTest::get().standardStages())
    if (stage.breadcrumb == "Configuring Social Media" || stage.breadcrumb == "Firing Update engine") stage.run();
  // A refused address is set to empty, so a value left by an earlier start-up does not survive.
  EXPECT_EQ(TQSocialMedia::TQSocialMedia::productURL().toUTF8(), "");
  EXPECT_EQ(TQUpdateEnginev7::updateFileURL, "");
  // Refusal works link by link: the same stage that dropped the product page still sets this one.
  EXPECT_EQ(TQSocialMedia::TQSocialMedia::reviewLinks().back().url.toUTF8(),
            "https://downloads.example.invalid/review");
  // The log line names both the key and the refused address, which is enough to find the wrong
  // entry in the list.
  EXPECT_TRUE(log.contains("\"ProductPage\", which is not https: http://www.example.invalid/merrowick/"));
  EXPECT_TRUE(log.contains("\"UpdateDocument\", which is not https: file:///etc/passwd"));
}
