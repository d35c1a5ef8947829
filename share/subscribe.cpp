/*
 * Offers the mailing list's sign-up page in a small window around a web view. showSubscribeWindow
 * decides from the stored status whether to load the page, with the window visible at once when
 * the user asked, and otherwise hidden until DocumentComplete shows it. The page answers by
 * navigating: CancelLoad recognises the thanks and cancel addresses, records a subscription and
 * starts Timer1, which closes the window. A load ends in DocumentComplete, LoadFailed or the
 * loadWatch_ timeout. Closing runs CancelClose, which may store a dismissal, and then Close, which
 * stops the timers and defers the deletion.
 */
#include "share/subscribe.h"

#include <memory>
#include <string>

#include "bridge/cocoa/Preferences.h"
#include "bridge/cocoa/tarnwellAppearance.h"
#include "bridge/cocoa/tarnwellApplication.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "bridge/cocoa/tarnwellWindow.h"
#include "bridge/cocoa/tqNotificationCenter.h"
#include "platform/framework/InputState.h"
#include "platform/framework/ui/Application.h"
#include "platform/framework/ui/HandledControls.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/ProgressWheel.h"
#include "platform/framework/web/HTMLViewer.h"
#include "share/makerSite.h"

namespace subscribe {

namespace {

constexpr int32_t kWidth = 420;
constexpr int32_t kHeight = 175;
// The view is 175 high, so at top -213 its lower edge lies at -38, above the content: the page
// loads out of sight until DocumentComplete moves it to 0.
constexpr int32_t kHiddenTop = -213;
constexpr int32_t kAlertPanelAnimation = 5;
constexpr int32_t kMediumLight = 8;
constexpr int32_t kLight = 1;

struct SharedSettings {
  bool isDeveloper = false;
  framework::String message;
  int32_t loadTimeout = 30000;
};

SharedSettings& shared() {
  static auto* settings = new SharedSettings;
  return *settings;
}

QPointer<subscribe> current;

// The window's web view: its events go to the window.
class SignupViewer : public framework::web::HTMLViewer {
 public:
  SignupViewer(subscribe* window, QWidget* parent) : HTMLViewer(parent), window_(window) {}

 protected:
  bool CancelLoad(const std::string& url) override { return window_->HTMLViewer1_CancelLoad(url); }
  void DocumentComplete(const std::string& url) override { window_->HTMLViewer1_DocumentComplete(url); }
  void LoadFailed(const std::string& url, const std::string& reason) override {
    window_->HTMLViewer1_LoadFailed(url, reason);
  }

 private:
  subscribe* window_;
};

void notifyChange() { tqNotificationCenter::send(tqNotificationCenter::kSubscriptionChange); }

}  // namespace

subscribe::subscribe() {
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(kWidth, kHeight);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  setFrameType(DocumentFrame);
  setMaximizeButton(false);
  setFullScreenButton(false);
  setMinimizeButton(true);
  setCloseButton(true);
  setResizeable(false);

  QWidget* content = centralWidget();
  viewer_ = new SignupViewer(this, content);
  framework::ui::place(viewer_, 0, kHiddenTop, kWidth, kHeight);
  viewer_->setLockRight(true);
  viewer_->setLockBottom(true);
  wheel_ = new framework::ui::ProgressWheel(content);
  framework::ui::place(wheel_, 194, 72, 32, 32);
  failure_ = new framework::ui::Label(std::string(), content);
  framework::ui::place(failure_, 20, 40, kWidth - 40, kHeight - 80);
  failure_->setMultiline(true);
  failure_->setTextAlign(framework::ui::Label::AlignCenter);
  failure_->setVisible(false);

  // Neither timer is started here: CancelLoad starts Timer1 and load starts loadWatch_. The 10 ms
  // delay makes the window close from a later timer event, not from inside the web view's
  // callback.
  Timer1.setPeriod(10);
  Timer1.setActionHandler([this](framework::Timer&) { Timer1_Action(); });
  loadWatch_.setActionHandler([this](framework::Timer&) { loadFailed("No answer from the server."); });

  addMenuHandler("EditClear", [this] {
    viewer_->clear();
    return true;
  });
  addMenuHandler("EditCopy", [this] {
    viewer_->copy();
    return true;
  });
  addMenuHandler("EditCut", [this] {
    viewer_->cut();
    return true;
  });
  addMenuHandler("EditPaste", [this] {
    viewer_->paste();
    return true;
  });
  addMenuHandler("EditSelectAll", [this] {
    viewer_->selectAll();
    return true;
  });

  Event_Open();
  HTMLViewer1_Open();
}

subscribe::~subscribe() = default;

subscribe* subscribe::instance() {
  // Between Close and the deferred deletion the old window still exists; closed() keeps it from
  // being used again.
  if (!current || current->closed()) current = new subscribe;
  return current;
}

// ------------------------------------------------------------ shared settings

int32_t subscribe::status() { return Preferences::integerForKey(kStatusKey); }
void subscribe::setStatus(int32_t status) { Preferences::setIntegerforKey(status, kStatusKey); }
bool subscribe::isDeveloper() { return shared().isDeveloper; }
void subscribe::setIsDeveloper(bool developer) { shared().isDeveloper = developer; }
framework::String subscribe::message() { return shared().message; }
void subscribe::setMessage(const framework::String& text) { shared().message = text; }
int32_t subscribe::loadTimeout() { return shared().loadTimeout; }
void subscribe::setLoadTimeout(int32_t ms) { shared().loadTimeout = ms; }

std::string subscribe::signupAddress(const std::string& base, bool developer, const framework::String& message) {
  std::string address = base + "/v5/inproductSignup.php?category=" + (developer ? "developer" : "all");
  // Encoding keeps a space or "&" in the text from breaking up the query; with an empty message
  // the address ends after the category.
  if (!message.empty()) address += "&msg=" + framework::EncodeURLComponent(message);
  return address;
}

std::string subscribe::thanksAddress(const std::string& base) { return base + "/moreButton/signupThanks_sm_page.php"; }

std::string subscribe::cancelAddress(const std::string& base) { return base + "/v5/cancelAction"; }

bool subscribe::sameAddress(const std::string& a, const std::string& b) {
  return framework::String(a) == framework::String(b);
}

bool subscribe::sameDocument(const std::string& asked, const std::string& loaded) {
  // Decoding both sides lets an address match when the web view reports it with other escapes than
  // signupAddress wrote: "a%20b" and "a b" count as the same.
  return framework::DecodeURLComponent(asked) == framework::DecodeURLComponent(loaded);
}

// ------------------------------------------------------------------ menu

void subscribe::addToMenu(framework::ui::MenuItem* menu) {
  auto* item = new framework::ui::MenuItem(kMenuCaption);
  item->setActionHandler(menuHandler);
  menu->append(item);
}

bool subscribe::menuHandler(framework::ui::MenuItem& item) {
  (void)item;
  showSubscribeWindowNotSilent();
  return true;
}

void subscribe::showSubscribeWindowNotSilent() { instance()->showSubscribeWindow(false); }

// --------------------------------------------------------------- offering

void subscribe::showSubscribeWindow(bool silent) {
  // A silent call goes ahead only while the status is notAsked; a call that is not silent goes
  // ahead with any status, after the question below when already subscribed.
  bool requested = !silent;
  if (!silent && status() == subscribed) {
    framework::ui::MessageDialogContent ask;
    ask.message = "You've already subscribed, are you sure you want to subscribe again?";
    ask.explanation =
        "Maybe you've unsubscribed and would like to join our mailing list again, to get the best offers and latest "
        "news.";
    ask.actionCaption = "Subscribe";
    ask.cancelCaption = "Cancel";
    // Without the Option key there is no Reset button. Reset puts the status back to notAsked, so
    // that the next silent offer loads the page again, and opens nothing now.
    if (framework::optionKeyDown()) ask.alternateCaption = "Reset";
    switch (framework::ui::MessageDialogAsk(ask)) {
      case framework::ui::MessageDialogCancelButton: return;
      case framework::ui::MessageDialogAlternateButton:
        setStatus(notAsked);
        notifyChange();
        return;
      default: requested = true; break;
    }
  }
  if (status() == notAsked || requested) {
    load();
    if (!silent) {
      show();
      raise();
      activateWindow();
    }
  } else {
    close();
  }
}

void subscribe::load() {
  // Kept because later events are matched against it, so it must be set before LoadURL; a base or
  // message changed meanwhile does not affect the load under way.
  mainURL_ = signupAddress(makerSite::base(), isDeveloper(), message());
  failure_->setVisible(false);
  // A top of 0 means a page was already shown in this window; the view then stays in place during
  // the reload, without the wheel over it.
  if (viewer_->top() != 0) wheel_->setVisible(true);
  loadWatch_.setPeriod(loadTimeout());
  loadWatch_.setMode(framework::Timer::Mode::Single);
  loadWatch_.reset();
  viewer_->LoadURL(mainURL_);
}

// ------------------------------------------------------------ web events

bool subscribe::HTMLViewer1_CancelLoad(const std::string& url) {
  const std::string base = makerSite::base();
  if (sameAddress(url, thanksAddress(base))) {
    // Stored before the window closes, since CancelClose would otherwise record a dismissal. The
    // cancel address below stores nothing and leaves that to CancelClose.
    setStatus(subscribed);
    notifyChange();
    Timer1.setMode(framework::Timer::Mode::Single);
    return true;
  }
  if (sameAddress(url, cancelAddress(base))) {
    Timer1.setMode(framework::Timer::Mode::Single);
    return true;
  }
  return false;
}

void subscribe::HTMLViewer1_DocumentComplete(const std::string& url) {
  if (!sameDocument(mainURL_, url)) return;
  loadWatch_.setMode(framework::Timer::Mode::Off);
  viewer_->setTop(0);
  wheel_->setVisible(false);
  failure_->setVisible(false);
  show();
  raise();
}

void subscribe::HTMLViewer1_LoadFailed(const std::string& url, const std::string& reason) {
  if (sameDocument(mainURL_, url)) loadFailed(reason);
}

void subscribe::loadFailed(const std::string& reason) {
  loadWatch_.setMode(framework::Timer::Mode::Off);
  if (isHidden()) {
    // A silent offer nobody saw: it is made again at the next start.
    closingUnseen_ = true;
    close();
    return;
  }
  wheel_->setVisible(false);
  failure_->setText(std::string(kLoadFailedText) + "\n" + reason);
  failure_->setVisible(true);
}

void subscribe::Timer1_Action() { close(); }

// ----------------------------------------------------------- window events

bool subscribe::CancelClose() {
  // Three cases keep the stored status: an unseen failed offer, the application quitting, and an
  // existing subscription. Any other close, one through the page's cancel address included,
  // becomes a dismissal, which ends the silent offers. Returning false lets the close go on.
  if (!closingUnseen_ && !framework::ui::Application::quitting() && status() != subscribed) setStatus(dismissed);
  return false;
}

void subscribe::Close() {
  // The object lives on until the event loop deletes it, so a running timer could still fire into
  // a closed window; deleteLater also lets callers such as loadFailed return first.
  Timer1.setMode(framework::Timer::Mode::Off);
  loadWatch_.setMode(framework::Timer::Mode::Off);
  deleteLater();
}

void subscribe::Event_Open() {
  tarnwell::setAnimationBehaviour(this, kAlertPanelAnimation);
  setTitle(tarnwell::localizedAppName().toUTF8());
  if (tarnwell::vibrancyAvailable()) {
    tarnwell::setAppearance(this, "NSAppearanceNameVibrantLight");
    tarnwell::makeVibrant(this, tarnwell::isElCapitanOrNewer() ? kMediumLight : kLight, false);
  }
}

void subscribe::HTMLViewer1_Open() {
  // With its own background off, the web view lets the window's material show behind the page.
  tarnwell::setDrawsBackground(viewer_, false);
  tarnwell::setHasScrollbars(viewer_, false);
}

}  // namespace subscribe
