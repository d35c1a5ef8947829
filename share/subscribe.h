#pragma once
// The mailing-list sign-up window: the maker's sign-up page in a web view,
// and the user's sign-up status in the user defaults ("userSubscribedStatus",
// read and written at every access). The page reports its outcome by
// navigating to the thanks address (status subscribed, notification
// "subscribeWindow.subscriptionChange") or the cancel address; either
// closes the window 10 ms later. Closing the window outside application
// quit makes any status but subscribed `dismissed`.
//
// A page that cannot be loaded never leaves the window waiting: LoadFailed
// of the requested address, or loadTimeout() without its DocumentComplete,
// ends the offer. A silent offer then closes unseen and stores nothing; a
// window the user asked for hides its wheel and shows "The mailing-list
// page could not be loaded." with the reason until the user closes it.
//
// One window at a time (`instance`); a closed window deletes itself later.
// Main thread only.
#include <cstdint>
#include <string>

#include "platform/framework/String.h"
#include "platform/framework/Timer.h"
#include "platform/framework/ui/Window.h"

namespace framework::ui {
class Label;
class MenuItem;
class ProgressWheel;
}  // namespace framework::ui
namespace framework::web {
class HTMLViewer;
}

namespace subscribe {

enum subscribedStatus : int32_t { notAsked = 0, dismissed = 1, subscribed = 2 };

constexpr const char* kStatusKey = "userSubscribedStatus";
constexpr const char* kMenuCaption = "@ Subscribe to our mailing list";
constexpr const char* kLoadFailedText = "The mailing-list page could not be loaded.";

class subscribe : public framework::ui::Window {
 public:
  // Built hidden, 420 × 175, its page not loaded. Use `instance`.
  subscribe();
  ~subscribe() override;

  // The open window of this class, or a new hidden one.
  static subscribe* instance();

  // Offers the page: silently (loaded only for a user never asked, shown
  // only once loaded) or at the user's request (asking first when already
  // subscribed, shown at once with the wheel).
  virtual void showSubscribeWindow(bool silent);

  // The Help item "@ Subscribe to our mailing list", appended to the menu.
  static void addToMenu(framework::ui::MenuItem* menu);
  static bool menuHandler(framework::ui::MenuItem& item);
  static void showSubscribeWindowNotSilent();

  static int32_t status();
  static void setStatus(int32_t status);
  static bool hasSubscribed() { return status() == subscribed; }
  static bool isDeveloper();
  static void setIsDeveloper(bool developer);
  static framework::String message();
  static void setMessage(const framework::String& text);
  // Milliseconds a load may take before it counts as failed (30 s).
  static int32_t loadTimeout();
  static void setLoadTimeout(int32_t ms);

  // The addresses on the maker's site (makerSite::base()).
  static std::string signupAddress(const std::string& base, bool developer, const framework::String& message);
  static std::string thanksAddress(const std::string& base);
  static std::string cancelAddress(const std::string& base);
  // Whole addresses equal, letter case ignored.
  static bool sameAddress(const std::string& a, const std::string& b);
  // Equal once percent escapes are decoded, letter case ignored (the web
  // view may encode an address otherwise than it was asked).
  static bool sameDocument(const std::string& asked, const std::string& loaded);

  const std::string& mainURL() const { return mainURL_; }
  framework::web::HTMLViewer* HTMLViewer1() const { return viewer_; }
  framework::ui::ProgressWheel* pWheel() const { return wheel_; }
  framework::ui::Label* failureLabel() const { return failure_; }

  // The web view's events.
  bool HTMLViewer1_CancelLoad(const std::string& url);
  void HTMLViewer1_DocumentComplete(const std::string& url);
  void HTMLViewer1_LoadFailed(const std::string& url, const std::string& reason);

 protected:
  bool CancelClose() override;
  void Close() override;

 private:
  void Event_Open();
  void HTMLViewer1_Open();
  void Timer1_Action();
  void load();
  void loadFailed(const std::string& reason);

  framework::web::HTMLViewer* viewer_ = nullptr;
  framework::ui::ProgressWheel* wheel_ = nullptr;
  framework::ui::Label* failure_ = nullptr;
  framework::Timer Timer1;
  framework::Timer loadWatch_;
  std::string mainURL_;
  bool closingUnseen_ = false;
};

}  // namespace subscribe
