#pragma once
// The social popover: one column of links shown from the main window's
// toolbar. Like the maker or share the application on Facebook, follow the
// maker or post about the application on Twitter, see the maker's other
// applications, join the mailing list (the subscription action), and a
// pull-down menu of review sites titled "🌟Rate && Review". Every choice
// opens an address through the desktop (native::openAddress) or runs the
// subscription action; the popover stores nothing.
//
// The configuration is class-wide (set once at start-up, read by every
// popover). One popover window exists at a time (`instance`); it serves one
// showing and deletes itself after its popover has closed, so the next
// showing builds the controls again from the design while the shared
// settings, an App Store entry already added included, stay.
//
// The addresses are keys of resources/links.plist: "SocialPage" (Like),
// "FacebookShareHost" (Share), "TwitterPage" and "TwitterAccount"
// (Follow), "TwitterPostHost" (Tweet), "WebSite" (more apps) and
// "AppStorePage" (more apps in the store edition). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bridge/cocoa/NSPopover.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "platform/framework/Localized.h"
#include "platform/framework/String.h"
#include "platform/framework/ui/Geometry.h"

namespace framework::ui {
class PopupMenu;
class RectControl;
class SegmentedControl;
class Window;
}  // namespace framework::ui

namespace TQSocialMedia {

FRAMEWORK_K(kAppStoreName, "TQSocialMedia.kAppStoreName", "App Store")

class TQSocialMedia : public NSPopover {
 public:
  // What the subscribe button runs.
  using showSubscribeDelegate = std::function<void()>;
  // The name of a window's appearance ("" for none).
  using AppearanceReader = std::function<framework::String(framework::ui::Window*)>;

  // One review site: its name (the menu row), its icon (nil: a text-only
  // row) and the address of its review page (the row's tag).
  struct ReviewLink {
    framework::String siteName;
    Pixelbrae::PBPicturePtr icon;
    framework::String url;
  };

  // The window as designed: 190 × 176, its five controls made and their
  // Open set-up run. Use `instance` rather than this.
  TQSocialMedia();
  ~TQSocialMedia() override;

  // The open popover window, or a new one when there is none.
  static TQSocialMedia* instance();

  // The shared settings (plain reads and writes).
  static framework::String productURL();
  static void setProductURL(const framework::String& url);
  static framework::String message();
  static void setMessage(const framework::String& text);
  static showSubscribeDelegate subscriptionAction();
  static void setSubscriptionAction(showSubscribeDelegate action);
  static std::vector<ReviewLink>& reviewLinks();
  static bool appStoreMode();
  static void setAppStoreMode(bool storeEdition);
  // Appends the link at the end of reviewLinks; the icon may be nil.
  static void AddReviewLink(const framework::String& siteName, const Pixelbrae::PBPicturePtr& icon,
                            const framework::String& url);

  // The App Store application's icon at 16 × 16 (the desktop's icon for an
  // unknown file where there is no such application).
  static Pixelbrae::PBPicturePtr appStoreIcon();
  // "facebookTemplate16" as a template image; nil when the bundle has none.
  static Pixelbrae::PBPicturePtr socialMediaIcon();

  // Replaces the reader of the parent window's appearance name (tests);
  // an empty reader puts back tarnwell::appearance.
  static void setAppearanceReader(AppearanceReader reader);

  // Configures the popover and shows it from the control, or from the
  // rectangle (the control's top-left points) inside it when not nil.
  // Nothing while the popover is shown.
  void ShowFromControl(framework::ui::RectControl* control, const framework::ui::RectPtr& rect);

  // A rectangle in a control's top-left points as the control's y-up
  // native view takes it.
  static framework::ui::Rect nativeRect(const framework::ui::Rect& rect, int32_t controlHeight);

  // The window that holds the control it was last shown from.
  framework::ui::Window* parentWindow() const { return parentWindow_; }

  framework::ui::SegmentedControl* facebookControl() const { return facebookControl_; }
  framework::ui::SegmentedControl* twitterControl() const { return twitterControl_; }
  framework::ui::SegmentedControl* moreAppsButton() const { return moreAppsButton_; }
  framework::ui::SegmentedControl* subscribeButton() const { return subscribeButton_; }
  framework::ui::PopupMenu* reviewMenu() const { return reviewMenu_; }

  // The control handlers.
  void facebookControl_Open();
  void facebookControl_Action(int32_t segment);
  void twitterControl_Open();
  void twitterControl_Action(int32_t segment);
  void moreAppsButton_Open();
  void moreAppsButton_Action(int32_t segment);
  void subscribeButton_Open();
  void subscribeButton_Action(int32_t segment);
  void reviewMenu_Open();
  void reviewMenu_Change();

  // The share addresses, from the shared settings.
  static std::string facebookShareAddress();
  static std::string twitterPostAddress();

 private:
  void CreateControls();
  void showMoreApps();
  void tintSocialImages(const framework::String& appearanceName);
  void fillReviewMenu();

  QPointer<framework::ui::Window> parentWindow_;
  framework::ui::SegmentedControl* facebookControl_ = nullptr;
  framework::ui::SegmentedControl* twitterControl_ = nullptr;
  framework::ui::SegmentedControl* moreAppsButton_ = nullptr;
  framework::ui::SegmentedControl* subscribeButton_ = nullptr;
  framework::ui::PopupMenu* reviewMenu_ = nullptr;
};

}  // namespace TQSocialMedia
