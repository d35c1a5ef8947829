// The news checker against the loopback server and a set clock: the due
// rule, the article id against the last check, the state file it keeps,
// every failure leaving the file alone, the news page and the Option-held
// Help item.
#include "share/whatsNewLite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cocoa/Mervane2015Files.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "bridge/cocoa/Mervane2015VelaValue.h"
#include "bridge/cocoa/tqNotificationCenter.h"
#include "bridge/cocoa/tqNotificationListener.h"
#include "platform/framework/DateTexts.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/native/AddressOpener.h"
#include "platform/runtime/Registry.h"
#include "share/makerSite.h"
#include "tests/support/FakeInput.h"
#include "tests/support/LoopbackHTTPServer.h"
#include "tests/support/TestSupport.h"

namespace {

using testing_support::LoopbackHTTPServer;
using testing_support::processEventsUntil;
namespace news = whatsNewLite;

constexpr const char* kFeed = "/whatsNew/whatsNew.php";
// Dates are whole numbers made as year * 10000 + month * 100 + day. This one is the baseline while
// the state file holds no date: 20240110 plus 7 is less than the set day 20240310, so a first
// check is due.
constexpr int32_t kBuildDate = 20240110;

class CountingListener : public tqNotificationListener {
 public:
  int received = 0;
  void notificationReceived(const framework::String&, const framework::Variant&, const framework::Variant&) override {
    ++received;
  }
};

std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body + "</dict>\n</plist>\n";
}

// The id stands in single quotes, so it may itself hold double quotes, as one case of the article
// test does.
std::string article(const std::string& id) { return "<html><wnArticle id='" + id + "'>news</wnArticle></html>"; }

// The checker's status and settings belong to no object a test could throw away, so SetUp and
// TearDown both reset them. Without that a test would start from what the one before it left.
class WhatsNewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tqNotificationCenter::resetForTests();
    tqNotificationCenter::registerListener(tqNotificationCenter::kWhatsNewStatusHasChanged, listener_);
    news::resetForTesting();
    news::setCategory("photo");
    news::setGroupIdentifier("group.test.news");
    news::setBuildDate(kBuildDate);
    makerSite::setBase(server_.base());
    setToday(2024, 3, 10);
  }
  // Runs before the members are destroyed, so the checker is reset and the base address emptied
  // while the server still stands.
  void TearDown() override {
    news::resetForTesting();
    news::setGroupIdentifier("");
    news::setBuildDate(0);
    makerSite::setBase("");
    framework::DateTexts::setClock(nullptr);
    tqNotificationCenter::resetForTests();
  }
  // The lambda outlives this call, so it captures the three numbers by value. Noon is fixed
  // because the checks compare whole days only.
  static void setToday(int year, int month, int day) {
    framework::DateTexts::setClock([=] { return std::make_shared<framework::Date>(year, month, day, 12, 0, 0); });
  }
  std::string stateFile() const {
    return data_.path() + "/group.test.news/Library/Application Support/Whats New/whatsNew.plist";
  }
  // Makes the parent directories first, because a test may write the state before the checker has
  // ever saved one. The body is a run of complete key and value elements, without the enclosing
  // dict.
  void writeState(const std::string& body) {
    std::filesystem::create_directories(std::filesystem::path(stateFile()).parent_path());
    testing_support::writeFile(stateFile(), plist(body));
  }
  // Gives null when there is no group container, no file, or a file that yields no dictionary. The
  // file is read back from disk, so the tests see what was saved and not what the checker holds in
  // memory.
  framework::DictionaryPtr readState() const {
    news::setGroupIdentifier("group.test.news");
    return news::prefsFile() && std::filesystem::exists(stateFile()) ? readPlist() : nullptr;
  }
  framework::DictionaryPtr readPlist() const;
  // Runs a check to its end.
  void checkAndWait() {
    news::check(false);
    // The condition already holds when no fetch was started, so checks that are not due pass
    // through here too. A failed ASSERT_TRUE leaves only this helper, and the calling test carries
    // on with its own expectations.
    ASSERT_TRUE(processEventsUntil([] { return news::status() != news::fetching; }, 10000));
    // The predicate is never true, so the event loop runs for the whole 20 ms; the result says
    // nothing and is ignored.
    processEventsUntil([] { return false; }, 20);  // the notification's delivery
  }

  testing_support::TempDir data_;
  // Must stay below data_: members are initialised in the order of declaration and this one reads
  // data_.path(). In the reverse order of destruction the variable is given up before the
  // directory.
  testing_support::ScopedEnv dataEnv_{"XDG_DATA_HOME", data_.path().c_str()};
  LoopbackHTTPServer server_;
  framework::SystemLog::Capture log_;
  native::AddressOpenRecorder opened_;
  std::shared_ptr<CountingListener> listener_ = std::make_shared<CountingListener>();
};

}  // namespace

// The pool is opened before the read and closes on return, after the raw object has been turned
// into the Dictionary that is handed back.
framework::DictionaryPtr WhatsNewTest::readPlist() const {
  native::AutoreleasePool pool;
  native::Object* read =
      Mervane2015::NSDictionaryWithContentsOfURL(Mervane2015::NSURLRef(framework::FolderItem::create(stateFile())));
  return read ? Mervane2015::VelaValue(read).objectAs<framework::Dictionary>() : nullptr;
}

TEST_F(WhatsNewTest, AFirstRunComparesWithTheBuildDateAndKeepsTheState) {
  server_.page(kFeed, 200, article("20240301"));
  checkAndWait();
  EXPECT_EQ(news::status(), news::unseenNews);
  EXPECT_TRUE(news::displayButton());
  EXPECT_EQ(listener_->received, 1);
  EXPECT_TRUE(log_.contains("whatsNewLite.check checking..."));
  // The line carries the baseline and then the article id: no file exists yet, so the baseline is
  // the build date, and 20240301 is greater than 20240110.
  EXPECT_EQ(log_.count("whatsNewLite.pageReceived newContent:YES 20240110 20240301"), 1);
  // Comparing the whole list proves both that the category reaches the query and that exactly one
  // request was made.
  EXPECT_EQ(server_.targets(), std::vector<std::string>{"/whatsNew/whatsNew.php?category=photo"});
  const framework::DictionaryPtr stored = readState();
  ASSERT_TRUE(stored);
  // The day of the check is stored, not the id of the article found. It goes into the flat key and
  // into the entry of the category.
  EXPECT_EQ(stored->value("lastCheckDate").int32Value(), 20240310);
  EXPECT_TRUE(stored->hasKey("hasContent"));
  const auto dates = stored->value("lastCategoryCheck").objectAs<framework::Dictionary>();
  ASSERT_TRUE(dates);
  EXPECT_EQ(dates->value("photo").int32Value(), 20240310);
}

// In the first case the category dictionary exists without an entry for photo. Had the flat date
// counted, 20240309 plus 7 would give 20240316, which is not less than 20240310, and nothing would
// be fetched. In the third the build date would make a check due, but the mere presence of
// hasContent, even as false, means unseen news and stops the fetch.
TEST_F(WhatsNewTest, TheStateFileDecidesTheBaselineAndUnseenNews) {
  struct Case {
    const char* name;
    std::string state;
    bool fetches;
    int32_t status;
  } cases[] = {
      {"category entry lacking: the flat date is ignored",
       "<key>lastCheckDate</key><integer>20240309</integer>"
       "<key>lastCategoryCheck</key><dict><key>art</key><integer>20240309</integer></dict>",
       true, news::unseenNews},
      {"flat date alone", "<key>lastCheckDate</key><integer>20240309</integer>", false, news::nothingYet},
      {"hasContent false still counts", "<key>hasContent</key><false/>", false, news::unseenNews},
      {"category entry recent", "<key>lastCategoryCheck</key><dict><key>photo</key><integer>20240305</integer></dict>",
       false, news::nothingYet},
  };
  server_.page(kFeed, 200, article("20240301"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The status lives on between cases, and the first case also has its file rewritten by the
    // check, so each case resets the checker and writes its own state.
    news::resetForTesting();
    news::setCategory("photo");
    writeState(c.state);
    // The server counts requests over the whole test, so each case looks at the difference.
    const int before = server_.requests(kFeed);
    checkAndWait();
    EXPECT_EQ(server_.requests(kFeed) - before, c.fetches ? 1 : 0);
    EXPECT_EQ(news::status(), c.status);
  }
}

// The seven is added to the date as a plain integer, not to a calendar day. 20240303 gives
// 20240310, which equals today and is not due. Across a month's end the gap shrinks: 20240128
// gives 20240135, less than 20240201, so a check is due after four days; 20231230 gives 20231237
// and is due after two.
TEST_F(WhatsNewTest, ACheckIsDueOnlyWhenTheDateIntegerPlusSevenIsLessThanToday) {
  struct Case {
    const char* name;
    int32_t last;
    int year, month, day;
    bool due;
  } cases[] = {
      {"plus seven equals today", 20240303, 2024, 3, 10, false},
      {"one day more", 20240302, 2024, 3, 10, true},
      {"28 January to 1 February", 20240128, 2024, 2, 1, true},
      {"30 December to 1 January", 20231230, 2024, 1, 1, true},
      {"10 March to 17 March", 20240310, 2024, 3, 17, false},
  };
  server_.page(kFeed, 200, article("1"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    news::resetForTesting();
    news::setCategory("photo");
    setToday(c.year, c.month, c.day);
    writeState("<key>lastCategoryCheck</key><dict><key>photo</key><integer>" + std::to_string(c.last) +
               "</integer></dict>");
    const int before = server_.requests(kFeed);
    checkAndWait();
    EXPECT_EQ(server_.requests(kFeed) - before, c.due ? 1 : 0);
    if (!c.due) {
      // The log is not cleared between cases. The two cases that are not due differ in both
      // numbers, so neither can pass on the line of the other.
      EXPECT_TRUE(log_.contains("whatsNewLite.check not checking " +
                                std::to_string(c.year * 10000 + c.month * 100 + c.day) + " " + std::to_string(c.last)));
    }
  }
}

// Only an id greater than the last check is news; an equal one is not. Double quotes are dropped
// before the number is read, and an id without its closing quote runs to the end of the text.
TEST_F(WhatsNewTest, TheNewestArticleAgainstTheLastCheck) {
  struct Case {
    const char* name;
    std::string body;
    int32_t status;
  } cases[] = {
      {"same day", article("20240301"), news::noNews},
      {"one later", article("20240302"), news::unseenNews},
      {"double quotes inside", article("2024\"03\"02"), news::unseenNews},
      {"no closing quote", "<wnArticle id='20240302", news::unseenNews},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    news::resetForTesting();
    news::setCategory("photo");
    // 20240301 plus 7 is 20240308, less than 20240310, so each case does fetch and the article
    // alone decides the status.
    writeState("<key>lastCategoryCheck</key><dict><key>photo</key><integer>20240301</integer></dict>");
    server_.page(kFeed, 200, c.body);
    checkAndWait();
    EXPECT_EQ(news::status(), c.status);
  }
  EXPECT_EQ(news::newestArticle("x <wnArticle id='2016\"03\"05' y"), 20160305);
  EXPECT_EQ(news::newestArticle("no marker"), -1);
}

TEST_F(WhatsNewTest, EveryFailureGivesTwoLeavesTheFileAndTriesAgainLater) {
  // The photo date is old enough for a check to be due, and the foreign entries would show a
  // rewrite. The text is compared as a whole afterwards, so the old date stays in force and the
  // next check is due as well.
  const std::string stored = plist(
      "<key>lastCategoryCheck</key><dict><key>photo</key><integer>20240201</integer>"
      "<key>art</key><integer>20240101</integer></dict><key>other</key><string>kept</string>");
  struct Case {
    const char* name;
    std::function<void()> serve;
    std::string logLine;
  } cases[] = {
      {"404", [&] { server_.page(kFeed, 404, article("20240301")); }, "whatsNewLite.socketError error code: 404"},
      {"no marker", [&] { server_.page(kFeed, 200, "<html>nothing</html>"); },
       "whatsNewLite.pageReceived incomplete data, missing \"lastPageUpdate\"."},
      {"refused port",
       [&] { makerSite::setBase("http://127.0.0.1:" + std::to_string(LoopbackHTTPServer::refusedPort())); },
       "whatsNewLite.socketError error code: 102"},
      {"garbage bytes", [&] { server_.raw(kFeed, "\x01\x02garbage\r\n\r\n"); },
       "whatsNewLite.socketError error code: 102"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    news::resetForTesting();
    news::setCategory("photo");
    // Undoes the refused port of an earlier case. It must come before c.serve(), which may set a
    // base address of its own.
    makerSite::setBase(server_.base());
    std::filesystem::create_directories(std::filesystem::path(stateFile()).parent_path());
    testing_support::writeFile(stateFile(), stored);
    listener_->received = 0;
    log_.clear();
    c.serve();
    checkAndWait();
    EXPECT_EQ(news::status(), news::failed);
    EXPECT_EQ(news::pageFetcher(), nullptr);
    EXPECT_EQ(log_.count(c.logLine), 1);
    EXPECT_EQ(testing_support::readFile(stateFile()), stored);
    EXPECT_EQ(listener_->received, 0);

    // There is no reset here on purpose of the case: the status is still failed, and that must not
    // hold back the next check.
    makerSite::setBase(server_.base());
    server_.page(kFeed, 200, article("20240302"));
    checkAndWait();
    EXPECT_EQ(news::status(), news::unseenNews) << "the next check fetches again";
  }
}

TEST_F(WhatsNewTest, ASilentServerTimesOutAsAFailure) {
  server_.silence(kFeed);
  news::check(false);
  ASSERT_NE(news::pageFetcher(), nullptr);
  // Set after check() has made the fetcher and before the event loop runs, which is why this test
  // does not use checkAndWait(). The wait of 10 seconds leaves ample room for the 200 ms.
  news::pageFetcher()->setIdleTimeout(200);
  ASSERT_TRUE(processEventsUntil([] { return news::status() != news::fetching; }, 10000));
  EXPECT_EQ(news::status(), news::failed);
  EXPECT_EQ(log_.count("whatsNewLite.socketError error code: 104"), 1);
  EXPECT_FALSE(std::filesystem::exists(stateFile()));
}

TEST_F(WhatsNewTest, ShowingThePageClearsTheNewsAndKeepsForeignKeys) {
  writeState(
      "<key>hasContent</key><true/><key>other</key><string>kept</string>"
      "<key>lastCategoryCheck</key><dict><key>art</key><integer>20240101</integer></dict>");
  // No page is served in this test: hasContent in the file is enough for unseen news without a
  // fetch.
  checkAndWait();
  ASSERT_EQ(news::status(), news::unseenNews);
  listener_->received = 0;
  news::showPage();
  processEventsUntil([&] { return listener_->received > 0; }, 2000);
  EXPECT_EQ(opened_.addresses(), std::vector<std::string>{server_.base() + "/whatsNew/?category=photo"});
  EXPECT_EQ(news::status(), news::noNews);
  EXPECT_EQ(listener_->received, 1);
  const framework::DictionaryPtr stored = readState();
  ASSERT_TRUE(stored);
  // The key has to go, not turn false, since its presence alone counts as unseen news on the next
  // run.
  EXPECT_FALSE(stored->hasKey("hasContent"));
  EXPECT_EQ(stored->value("other").utf8(), "kept");
  const auto dates = stored->value("lastCategoryCheck").objectAs<framework::Dictionary>();
  ASSERT_TRUE(dates);
  EXPECT_EQ(dates->value("art").int32Value(), 20240101);
  EXPECT_TRUE(dates->hasKey("photo"));
}

TEST_F(WhatsNewTest, ALastCategoryCheckThatIsNoDictionaryIsReplacedOnSave) {
  writeState("<key>lastCategoryCheck</key><string>broken</string><key>hasContent</key><true/>");
  news::showPage();
  const framework::DictionaryPtr stored = readState();
  ASSERT_TRUE(stored);
  const auto dates = stored->value("lastCategoryCheck").objectAs<framework::Dictionary>();
  ASSERT_TRUE(dates);
  EXPECT_TRUE(dates->hasKey("photo"));
}

TEST_F(WhatsNewTest, TheOptionHeldHelpItemForcesUnseenNewsWithoutTraffic) {
  framework::ui::MenuItem help("Help");
  news::addToMenu(&help);
  ASSERT_EQ(help.count(), 2);
  EXPECT_EQ(help.item(0)->text(), "-");
  framework::ui::MenuItem* item = help.item(1);
  EXPECT_EQ(item->text(), "🌟 What's New");
  testing_support::FakeInput input;
  // With Option down the item only marks news as unseen and saves that. The second trigger,
  // without Option, opens the page and so clears it, which leaves one opened address for both.
  input->keys.option = true;
  item->trigger();
  EXPECT_EQ(news::status(), news::unseenNews);
  EXPECT_TRUE(news::debugging());
  EXPECT_EQ(server_.requests(), 0);
  EXPECT_TRUE(readState()->hasKey("hasContent"));

  input->keys.option = false;
  item->trigger();
  EXPECT_EQ(news::status(), news::noNews);
  EXPECT_EQ(opened_.addresses().size(), 1u);
}

TEST_F(WhatsNewTest, WithoutAGroupContainerTheCheckerLogsAndGoesOn) {
  // The slash makes the identifier invalid, so there is no file to read or save. The build date
  // serves as the baseline and the news is still reported from memory; only the saving fails, with
  // a line in the log.
  news::setGroupIdentifier("bad/identifier");
  server_.page(kFeed, 200, article("20240301"));
  checkAndWait();
  EXPECT_EQ(news::status(), news::unseenNews);
  EXPECT_TRUE(log_.contains("whatsNewLite.prefsFile no group container: groupContainerIDisInvalid"));
  EXPECT_TRUE(log_.contains("whatsNewLite.saveSettings failed to update the What's New status"));
}
