// The mailing-list sign-up window: its addresses as pure functions, then
// the real window over loopback pages: the silent offer, the thanks and
// cancel addresses, closing, the Reset question, pages that cannot be
// loaded, and the Edit items.
#include "share/subscribe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPointer>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cocoa/Preferences.h"
#include "bridge/cocoa/tqNotificationCenter.h"
#include "bridge/cocoa/tqNotificationListener.h"
#include "platform/corefoundation/Preferences.h"
#include "platform/framework/ui/Application.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/ProgressWheel.h"
#include "platform/framework/web/HTMLViewer.h"
#include "share/makerSite.h"
#include "tests/support/FakeInput.h"
#include "tests/support/LoopbackHTTPServer.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

namespace {

using subscribe::subscribe;
using testing_support::LoopbackHTTPServer;
using testing_support::processEventsUntil;
using Signup = subscribe;

constexpr const char* kSignupPath = "/v5/inproductSignup.php";
// The spaces, the ampersand and the characters beyond ASCII all need encoding: a bare ampersand
// would end the msg parameter after "Sign up ".
constexpr const char* kMessage = "✏️ Sign up & get free 🌅 Post Card templates";

class CountingListener : public tqNotificationListener {
 public:
  int received = 0;
  void notificationReceived(const framework::String&, const framework::Variant&, const framework::Variant&) override {
    ++received;
  }
};

// Carries out pending deleteLater() calls at once, for all objects, without waiting for control to
// return to the event loop. A window deleted this way turns window_ null, and the next case does
// not meet it again.
void deleteDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The base keeps only scheme and host, so a trailing slash or a path such as /path/ is dropped
// before the sign-up path is added. An empty message leaves out the msg parameter altogether.
// Other characters go out as their UTF-8 bytes, so 🌅 becomes %F0%9F%8C%85.
TEST(SubscribeAddresses, TheSignupAddressCarriesTheCategoryAndTheMessage) {
  struct Case {
    const char* name;
    std::string webSite;
    bool developer;
    std::string message;
    std::string address;
  } cases[] = {
      {"message encoded", "https://www.example.invalid/", false, "Hi & 🌅",
       "https://www.example.invalid/v5/inproductSignup.php?category=all&msg=Hi%20%26%20%F0%9F%8C%85"},
      {"no message", "https://www.example.invalid", false, "",
       "https://www.example.invalid/v5/inproductSignup.php?category=all"},
      {"developer", "https://www.example.invalid/path/", true, "",
       "https://www.example.invalid/v5/inproductSignup.php?category=developer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Signup::signupAddress(makerSite::baseOf(c.webSite), c.developer, c.message), c.address);
  }
  EXPECT_EQ(Signup::thanksAddress("https://a.invalid"), "https://a.invalid/moreButton/signupThanks_sm_page.php");
  EXPECT_EQ(Signup::cancelAddress("https://a.invalid"), "https://a.invalid/v5/cancelAction");
  // Letter case is ignored over the whole address, but a query makes it a different one.
  EXPECT_TRUE(Signup::sameAddress("HTTPS://A.INVALID/V5/CANCELACTION", "https://a.invalid/v5/cancelAction"));
  EXPECT_FALSE(Signup::sameAddress("https://a.invalid/v5/cancelAction?x=1", "https://a.invalid/v5/cancelAction"));
  // The same characters count as equal whether they are percent-encoded or written out, so an
  // address that comes back in another spelling is still known as the same page.
  EXPECT_TRUE(
      Signup::sameDocument("https://a.invalid/p?msg=%E2%9C%8F%EF%B8%8F%20a", "https://a.invalid/p?msg=✏️%20a"));
}

class SubscribeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tqNotificationCenter::resetForTests();
    tqNotificationCenter::registerListener(tqNotificationCenter::kSubscriptionChange, listener_);
    makerSite::setBase(server_.base());
    Signup::setMessage(kMessage);
    Signup::setIsDeveloper(false);
    // Longer than the 20 seconds the wait helpers allow, so the window's own timeout cannot strike
    // during an ordinary wait. The test of failing pages shortens it.
    Signup::setLoadTimeout(30000);
    server_.html(kSignupPath,
                 "<html><body><p id='t'>Join the list</p>"
                 "<a id='thanks' href='/moreButton/signupThanks_sm_page.php'>ok</a>"
                 "<a id='query' href='/moreButton/signupThanks_sm_page.php?again=1'>again</a></body></html>");
    server_.html("/moreButton/signupThanks_sm_page.php", "<html><body>thanks page</body></html>");
  }
  // The window is closed and deleted first, while the server, the listener and the scoped
  // preferences still exist, because closing can write a new status.
  void TearDown() override {
    if (window_) window_->close();
    deleteDeferred();
    makerSite::setBase("");
    Signup::setMessage("");
    tqNotificationCenter::resetForTests();
  }
  Signup* offer(bool silent) {
    window_ = Signup::instance();
    window_->showSubscribeWindow(silent);
    return window_;
  }
  // The window may be gone already, so the pointer is tested first. Being visible is not enough:
  // the viewer must also have moved to the top.
  bool waitShown() {
    return processEventsUntil([&] { return window_ && window_->isVisible() && window_->HTMLViewer1()->top() == 0; },
                              20000);
  }
  // A closed window is deleted later, so both states count as gone: still there but closed, or
  // deleted and window_ null.
  bool waitGone() {
    return processEventsUntil([&] { return !window_ || window_->closed(); }, 20000);
  }
  // Runs the event loop for the full time, so that timers and notifications get their turn. Tests
  // that expect nothing to happen need this before they look.
  void settle(int ms = 100) {
    processEventsUntil([] { return false; }, ms);
  }

  testing_support::ScopedPreferences preferences_;
  LoopbackHTTPServer server_;
  framework::ui::MessageDialogRecorder dialogs_;
  std::shared_ptr<CountingListener> listener_ = std::make_shared<CountingListener>();
  // Becomes null by itself when the window is deleted, which lets TearDown and the wait helpers
  // test it without touching a dead object.
  QPointer<Signup> window_;
};

}  // namespace

TEST_F(SubscribeTest, ASilentOfferLoadsThePageAndShowsOnlyOnceItHasLoaded) {
  Signup* window = offer(true);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->mainURL(), Signup::signupAddress(server_.base(), false, kMessage));
  ASSERT_TRUE(waitShown());
  EXPECT_TRUE(window->pWheel()->isHidden());
  EXPECT_EQ(server_.requests(kSignupPath), 1);
  // The request must arrive exactly as mainURL() has it, with the base cut off; a change in the
  // encoding on the way would show here.
  EXPECT_EQ(server_.targets().front(), window->mainURL().substr(server_.base().size()));
  // Showing the window does not count as an answer; the status changes only through a link or on
  // closing.
  EXPECT_EQ(Signup::status(), subscribe::notAsked);
  window->grab().save(QDir::current().filePath("signup-window.png"));
}

// Either stored answer stops a silent offer before any request, and closing the window must not
// turn subscribed into dismissed.
TEST_F(SubscribeTest, ASilentOfferToAUserAlreadyAskedLoadsNothing) {
  for (int32_t stored : {int32_t(subscribe::dismissed), int32_t(subscribe::subscribed)}) {
    SCOPED_TRACE(stored);
    Signup::setStatus(stored);
    offer(true);
    ASSERT_TRUE(waitGone());
    EXPECT_EQ(Signup::status(), stored);
    deleteDeferred();
  }
  EXPECT_EQ(server_.requests(), 0);
}

TEST_F(SubscribeTest, TheThanksAddressSubscribesNotifiesAndCloses) {
  Signup* window = offer(false);
  ASSERT_TRUE(waitShown());
  window->HTMLViewer1()->ExecuteJavaScript("document.getElementById('thanks').click();");
  ASSERT_TRUE(waitGone());
  settle();
  EXPECT_EQ(Signup::status(), subscribe::subscribed);
  EXPECT_EQ(listener_->received, 1);
  // The thanks address is a signal and not a page to show: the load is refused before it reaches
  // the server.
  EXPECT_EQ(server_.requests("/moreButton/signupThanks_sm_page.php"), 0);
  // The order matters: the stores are written to disk first and then dropped, so the read below
  // has to come from the file. Dropping them first would lose the new status.
  ASSERT_TRUE(corefoundation::synchronizeAllPreferences());  // as at the program's end
  corefoundation::discardPreferencesStores();
  EXPECT_EQ(Preferences::integerForKey(subscribe::kStatusKey), subscribe::subscribed) << "read again from disk";
}

TEST_F(SubscribeTest, TheThanksAndCancelAddressesMatchWholeIgnoringCase) {
  struct Case {
    const char* name;
    std::string url;
    bool refused;
    int32_t status;
    int notifications;
  } cases[] = {
      {"thanks in upper case", "/MOREBUTTON/SIGNUPTHANKS_SM_PAGE.PHP", true, subscribe::subscribed, 1},
      {"thanks with a query", "/moreButton/signupThanks_sm_page.php?x=1", false, subscribe::notAsked, 0},
      {"cancel", "/v5/cancelAction", true, subscribe::dismissed, 0},
      {"cancel in upper case", "/V5/CANCELACTION", true, subscribe::dismissed, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Signup::setStatus(subscribe::notAsked);
    listener_->received = 0;
    window_ = Signup::instance();
    // Calls the viewer's handler directly; true means the load is refused. The base stays as it
    // is, so only the path differs in letter case.
    EXPECT_EQ(window_->HTMLViewer1_CancelLoad(server_.base() + c.url), c.refused);
    settle(50);
    EXPECT_EQ(Signup::status(), c.status);
    EXPECT_EQ(listener_->received, c.notifications);
    EXPECT_EQ(window_ == nullptr || window_->closed(), c.refused) << "closed on the next timer";
    // The address with a query leaves the window open. It is closed only after the status has been
    // compared, because closing would turn notAsked into dismissed.
    if (window_) window_->close();
    deleteDeferred();
  }
}

// Anything but subscribed becomes dismissed, even an unknown value such as 7. During a quit the
// status is left alone, so the user can be asked again at the next start.
TEST_F(SubscribeTest, ClosingDismissesUnlessSubscribedOrQuitting) {
  struct Case {
    const char* name;
    int32_t before;
    bool quitting;
    int32_t after;
  } cases[] = {
      {"never asked", subscribe::notAsked, false, subscribe::dismissed},
      {"subscribed", subscribe::subscribed, false, subscribe::subscribed},
      {"out of range", 7, false, subscribe::dismissed},
      {"during quit", subscribe::notAsked, true, subscribe::notAsked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Signup::setStatus(c.before);
    window_ = Signup::instance();
    window_->show();
    // This flag holds for the whole application, so it is cleared straight after the close and
    // does not reach the next case.
    framework::ui::Application::setQuitting(c.quitting);
    window_->close();
    framework::ui::Application::setQuitting(false);
    EXPECT_EQ(Signup::status(), c.after);
    deleteDeferred();
  }
  // Notifications may arrive late, so the loop runs before the count is read: dismissing tells no
  // listener.
  settle();
  EXPECT_EQ(listener_->received, 0);
}

TEST_F(SubscribeTest, ASubscribedUserIsAskedFirstAndMayReset) {
  testing_support::FakeInput input;
  struct Case {
    const char* name;
    bool option;
    int32_t answer;
    int32_t status;
    int notifications;
    bool loads;
  } cases[] = {
      {"cancel", false, framework::ui::MessageDialogCancelButton, subscribe::subscribed, 0, false},
      {"reset with Option", true, framework::ui::MessageDialogAlternateButton, subscribe::notAsked, 1, false},
      {"subscribe again", false, framework::ui::MessageDialogActionButton, subscribe::subscribed, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Signup::setStatus(subscribe::subscribed);
    listener_->received = 0;
    input->keys.option = c.option;
    // The answer and the Option key must be in place before the offer, because the question is put
    // and answered inside offer(). Reset appears only with Option held; it sets the status back to
    // notAsked and notifies once.
    dialogs_.answerWith({c.answer});
    const size_t before = dialogs_.dialogs().size();
    Signup* window = offer(false);
    ASSERT_EQ(dialogs_.dialogs().size(), before + 1);
    const framework::ui::MessageDialogContent& asked = dialogs_.dialogs().back();
    EXPECT_EQ(asked.message, "You've already subscribed, are you sure you want to subscribe again?");
    EXPECT_EQ(asked.actionCaption, "Subscribe");
    EXPECT_EQ(asked.alternateCaption, c.option ? "Reset" : "");
    settle(50);
    // Choosing to subscribe again keeps the old status while the page is open, so giving up
    // halfway does not lose the subscription.
    EXPECT_EQ(Signup::status(), c.status);
    EXPECT_EQ(listener_->received, c.notifications);
    EXPECT_EQ(window->isVisible(), c.loads);
    EXPECT_EQ(window->mainURL().empty(), !c.loads);
    window->close();
    deleteDeferred();
  }
}

TEST_F(SubscribeTest, APageThatCannotBeLoadedNeverLeavesTheWindowWaiting) {
  server_.silence("/silent" + std::string(kSignupPath));
  // This page does load, but at another address than the one asked for, and that counts as a
  // failure like the other two.
  server_.redirect("/elsewhere" + std::string(kSignupPath), "/other");
  server_.html("/other", "<html><body>other</body></html>");
  const std::string refused = "http://127.0.0.1:" + std::to_string(LoopbackHTTPServer::refusedPort());
  struct Case {
    const char* name;
    std::string base;
  } cases[] = {
      {"refused port", refused},
      {"silent server", server_.base() + "/silent"},
      {"redirect elsewhere", server_.base() + "/elsewhere"},
  };
  // The silent server is noticed only through this timeout, so it must stay well below the 20
  // seconds of the waits.
  Signup::setLoadTimeout(1500);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    makerSite::setBase(c.base);
    Signup::setStatus(subscribe::notAsked);
    offer(true);
    ASSERT_TRUE(waitGone()) << "a silent offer closes unseen";
    // A silent offer that fails was never seen, so it leaves the user unasked. The open offer
    // below shows the failure in the window, and closing that one does dismiss.
    EXPECT_EQ(Signup::status(), subscribe::notAsked);
    deleteDeferred();

    Signup* window = offer(false);
    ASSERT_TRUE(processEventsUntil([&] { return !window->failureLabel()->isHidden(); }, 20000));
    EXPECT_TRUE(window->pWheel()->isHidden());
    EXPECT_TRUE(window->isVisible());
    // A search from the end limited to position 0 finds the text only at the very start, so the
    // label may carry more after it.
    EXPECT_EQ(window->failureLabel()->text().rfind(subscribe::kLoadFailedText, 0), 0u);
    if (std::string(c.name) == "refused port") window->grab().save(QDir::current().filePath("signup-failed.png"));
    window->close();
    EXPECT_EQ(Signup::status(), subscribe::dismissed);
    deleteDeferred();
  }
}

TEST_F(SubscribeTest, SelectAllThenCopyPutsThePageTextOnTheClipboard) {
  Signup* window = offer(false);
  ASSERT_TRUE(waitShown());
  // Emptied first, so that text left from elsewhere cannot satisfy the last expectation.
  QApplication::clipboard()->clear();
  EXPECT_TRUE(window->handleMenuCommand("EditSelectAll"));
  // The web page carries out the selection in its own time; copying at once could find nothing
  // selected.
  settle(200);
  EXPECT_TRUE(window->handleMenuCommand("EditCopy"));
  EXPECT_TRUE(processEventsUntil(
      [] { return QApplication::clipboard()->text().contains(QStringLiteral("Join the list")); }, 10000));
}
