/*
 * Builds a small popover of social, shop, subscribe and review controls whose actions open web
 * addresses or run a callback. Settings live in one process-wide structure that outlasts each
 * popover; the layout reads them when shown, and the actions read the addresses and callback again
 * when clicked. Construction creates the controls and then styles them through the open handlers.
 * ShowFromControl later adapts pictures, rows and height to the current settings before the
 * popover appears.
 */
#include "share/TQSocialMedia.h"

#include <memory>
#include <string>
#include <utility>

#include "bridge/cocoa/Mervane2015HelpMenu.h"
#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/tarnwellAppearance.h"
#include "bridge/cocoa/tarnwellApplication.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "bridge/cocoa/tarnwellFonts.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/HandledControls.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/framework/ui/PopupMenu.h"
#include "platform/framework/ui/SegmentedControl.h"
#include "platform/native/AddressOpener.h"

namespace TQSocialMedia {

namespace {

constexpr int32_t kWidth = 190;
constexpr int32_t kDesignHeight = 176;
// Distance between control rows, whose tops are 20, 49, 78, 107 and 136; the menu moves up by this
// much when it has no links to show.
constexpr int32_t kRowStep = 29;
constexpr int32_t kSubscribeTop = 107;
constexpr int32_t kMenuBottomMargin = 20;
constexpr int32_t kCapsule = 5;
constexpr int32_t kSeparated = 8;
constexpr int32_t kScaleProportionallyDown = 0;
constexpr int32_t kTexturedRounded = 11;
constexpr const char* kReviewTitle = "🌟Rate && Review";
constexpr const char* kAppStoreApplication = "/Applications/App Store.app";
constexpr const char* kAppNameToken = "<appName>";

struct SharedSettings {
  framework::String productURL;
  framework::String message;
  TQSocialMedia::showSubscribeDelegate subscriptionAction;
  std::vector<TQSocialMedia::ReviewLink> reviewLinks;
  bool appStoreMode = false;
  TQSocialMedia::AppearanceReader appearanceReader;
};

// Created on first use and never deleted, so the settings stay usable while other static objects
// are destroyed at exit.
SharedSettings& shared() {
  static auto* settings = new SharedSettings;
  return *settings;
}

// A QPointer turns null when its object is destroyed, so instance() cannot return a dangling
// popover.
QPointer<TQSocialMedia> current;

// A segmented control whose Action runs a handler.
class Segments : public framework::ui::SegmentedControl {
 public:
  Segments(QWidget* parent, std::function<void(int32_t)> action)
      : SegmentedControl(parent), action_(std::move(action)) {
    setSelectionStyle(Momentary);
  }

 protected:
  void Action(int32_t index) override { action_(index); }

 private:
  std::function<void(int32_t)> action_;
};

// A pop-up menu whose Change runs a handler.
class ReviewPopup : public framework::ui::PopupMenu {
 public:
  ReviewPopup(QWidget* parent, std::function<void()> change) : PopupMenu(parent), change_(std::move(change)) {}

 protected:
  void Change() override { change_(); }

 private:
  std::function<void()> change_;
};

// A doubled ampersand of a caption shows as one.
std::string shownCaption(std::string text) {
  // The search resumes after the ampersand that was kept, so "&&&&" becomes "&&" and does not
  // shrink to a single one.
  for (size_t at = text.find("&&"); at != std::string::npos; at = text.find("&&", at + 1)) text.erase(at, 1);
  return text;
}

// Replaces the first occurrence only; a text without the token comes back unchanged.
std::string replaced(std::string text, const std::string& token, const std::string& value) {
  const size_t at = text.find(token);
  if (at != std::string::npos) text.replace(at, token.size(), value);
  return text;
}

std::string shareHelpTag(const std::string& serviceName) {
  return replaced(
      replaced("Share \"<appName>\" on <serviceName>", kAppNameToken, tarnwell::localizedAppName().toUTF8()),
      "<serviceName>", serviceName);
}

// The host of an address ("https://www.example.invalid/" gives
// "www.example.invalid"); the text itself when it has no scheme.
std::string hostOf(const std::string& address) {
  size_t start = address.find("://");
  start = start == std::string::npos ? 0 : start + 3;
  // Searching from the start of the host keeps the colon of the scheme from being taken as the
  // end. For an "https" address the start is 5 + 3 = 8, and a port, path, query or fragment after
  // the host is cut off.
  const size_t end = address.find_first_of("/?#:", start);
  return address.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

int32_t segmentStyle() { return tarnwell::isTraditionalAqua() ? kCapsule : kSeparated; }

// The segment widths in each caller's list add up to 150, the width placed here; keep that sum
// when changing a title.
Segments* makeSegments(QWidget* parent, int32_t top, std::initializer_list<std::pair<const char*, int32_t>> segments,
                       std::function<void(int32_t)> action) {
  auto* control = new Segments(parent, std::move(action));
  for (const auto& [title, width] : segments) control->addSegment(title, width);
  framework::ui::place(control, 18, top, 150, 24);
  return control;
}

// The picture at 16 × 16 as the segment's image; nothing for nil.
void setSegmentPicture(framework::ui::SegmentedControl* control, const Pixelbrae::PBPicturePtr& picture) {
  if (!picture) return;
  picture->setSize(16, 16);
  Pixelbrae::setIcon(control, 0, picture);
}

}  // namespace

TQSocialMedia::TQSocialMedia() {
  setContentSize(std::make_shared<framework::ui::Size>(kWidth, kDesignHeight));
  setResizeable(false);
  // The controls must exist first, because each open handler below uses its control pointer
  // without a test.
  CreateControls();
  facebookControl_Open();
  twitterControl_Open();
  moreAppsButton_Open();
  subscribeButton_Open();
  reviewMenu_Open();
}

TQSocialMedia::~TQSocialMedia() = default;

// An open or not yet shown popover is reused. After closing, a new one is built, so its rows and
// positions start from the design layout again.
TQSocialMedia* TQSocialMedia::instance() {
  if (!current || current->closed()) current = new TQSocialMedia;
  return current;
}

void TQSocialMedia::CreateControls() {
  QWidget* content = centralWidget();
  facebookControl_ = makeSegments(content, 20, {{"Like", 75}, {"Share", 75}},
                                  [this](int32_t segment) { facebookControl_Action(segment); });
  twitterControl_ = makeSegments(content, 49, {{"Follow", 75}, {"Tweet", 75}},
                                 [this](int32_t segment) { twitterControl_Action(segment); });
  moreAppsButton_ = makeSegments(content, 78, {{"Get more apps...", 150}},
                                 [this](int32_t segment) { moreAppsButton_Action(segment); });
  subscribeButton_ = makeSegments(content, kSubscribeTop, {{"@ Subscribe...", 150}},
                                  [this](int32_t segment) { subscribeButton_Action(segment); });
  reviewMenu_ = new ReviewPopup(content, [this] { reviewMenu_Change(); });
  // This title is row 0. fillReviewMenu takes a count of one to mean that no sites have been
  // added, and reviewMenu_Change ignores row 0, so both depend on it.
  reviewMenu_->addRow(shownCaption(kReviewTitle));
  framework::ui::place(reviewMenu_, 20, 136, 150, 20);
}

// ------------------------------------------------------------ shared settings

framework::String TQSocialMedia::productURL() { return shared().productURL; }
void TQSocialMedia::setProductURL(const framework::String& url) { shared().productURL = url; }
framework::String TQSocialMedia::message() { return shared().message; }
void TQSocialMedia::setMessage(const framework::String& text) { shared().message = text; }
TQSocialMedia::showSubscribeDelegate TQSocialMedia::subscriptionAction() { return shared().subscriptionAction; }
void TQSocialMedia::setSubscriptionAction(showSubscribeDelegate action) {
  shared().subscriptionAction = std::move(action);
}
// Gives a reference to the shared list itself: changes by the caller last beyond the popover, and
// showMoreApps may insert an entry at the front.
std::vector<TQSocialMedia::ReviewLink>& TQSocialMedia::reviewLinks() { return shared().reviewLinks; }
bool TQSocialMedia::appStoreMode() { return shared().appStoreMode; }
void TQSocialMedia::setAppStoreMode(bool storeEdition) { shared().appStoreMode = storeEdition; }

void TQSocialMedia::AddReviewLink(const framework::String& siteName, const Pixelbrae::PBPicturePtr& icon,
                                  const framework::String& url) {
  shared().reviewLinks.push_back({siteName, icon, url});
}

void TQSocialMedia::setAppearanceReader(AppearanceReader reader) { shared().appearanceReader = std::move(reader); }

// May return nil when no icon is found, so callers have to test it or pass it to code that does.
Pixelbrae::PBPicturePtr TQSocialMedia::appStoreIcon() {
  Pixelbrae::PBPicturePtr icon = Pixelbrae::iconForFile(framework::FolderItem::create(kAppStoreApplication));
  if (icon) icon->setSize(16, 16);
  return icon;
}

Pixelbrae::PBPicturePtr TQSocialMedia::socialMediaIcon() {
  Pixelbrae::PBPicturePtr icon = Pixelbrae::imageNamed("facebookTemplate16");
  if (icon) icon->setTemplate(true);
  return icon;
}

// ---------------------------------------------------------- open handlers

void TQSocialMedia::facebookControl_Open() {
  // This picture is the one whose absence is announced; the other segment pictures are skipped
  // silently when missing.
  Pixelbrae::PBPicturePtr like = Pixelbrae::imageNamed("FacebookLikeButton");
  if (!like) {
    framework::ui::MsgBox("Missing the graphic \"FacebookLikeButton\"");
  } else {
    setSegmentPicture(facebookControl_, like);
  }
  tarnwell::setImageScaling(facebookControl_, 0, kScaleProportionallyDown);
  tarnwell::setBezelStyle(facebookControl_, segmentStyle());
  tarnwell::setSegmentHelpTag(facebookControl_, 0, "Like Pellorin on Facebook");
  tarnwell::setSegmentHelpTag(facebookControl_, 1, shareHelpTag("Facebook"));
}

void TQSocialMedia::twitterControl_Open() {
  setSegmentPicture(twitterControl_, Pixelbrae::imageNamed("twitterTemplate16"));
  tarnwell::setImageScaling(twitterControl_, 0, kScaleProportionallyDown);
  tarnwell::setBezelStyle(twitterControl_, segmentStyle());
  // Ten points move from the second segment to the first, 75 and 75 becoming 85 and 65, so the
  // total stays 150.
  tarnwell::setSegmentWidth(twitterControl_, 0, tarnwell::segmentWidth(twitterControl_, 0) + 10);
  tarnwell::setSegmentWidth(twitterControl_, 1, tarnwell::segmentWidth(twitterControl_, 1) - 10);
  tarnwell::setSegmentHelpTag(twitterControl_, 0,
                              "Follow @" + Mervane2015::linkAddress("TwitterAccount").toUTF8() + " on Twitter");
  tarnwell::setSegmentHelpTag(twitterControl_, 1, shareHelpTag("Twitter"));
}

void TQSocialMedia::moreAppsButton_Open() {
  tarnwell::setBezelStyle(moreAppsButton_, segmentStyle());
  tarnwell::setImageScaling(moreAppsButton_, 0, kScaleProportionallyDown);
}

void TQSocialMedia::subscribeButton_Open() {
  tarnwell::setBezelStyle(subscribeButton_, segmentStyle());
  tarnwell::setSegmentHelpTag(subscribeButton_, 0, "Subscribe to the Pellorin mailing list.");
}

void TQSocialMedia::reviewMenu_Open() {
  // As a pull-down, the menu keeps showing its title row and offers the sites beneath it.
  tarnwell::setPullsDown(reviewMenu_, true);
  reviewMenu_->setHelpTag(
      replaced("Review \"<appName>\" on various sites", kAppNameToken, tarnwell::localizedAppName().toUTF8()));
  tarnwell::setBezelStyle(reviewMenu_, kTexturedRounded);
}

// ---------------------------------------------------------------- showing

void TQSocialMedia::ShowFromControl(framework::ui::RectControl* control, const framework::ui::RectPtr& rect) {
  // A visible popover is left as it is, so the layout steps below do not run a second time on it.
  if (shown()) return;
  parentWindow_ = control->ownerWindow();
  const AppearanceReader& reader = shared().appearanceReader;
  // Without an owner window the name stays empty. Otherwise an installed reader takes precedence
  // over asking the window itself.
  const framework::String appearanceName = !parentWindow_ ? framework::String()
                                           : reader       ? reader(parentWindow_)
                                                          : tarnwell::appearance(parentWindow_);
  setAppearance(appearanceName);

  // Must come before fillReviewMenu, because in store mode it can add the App Store entry that the
  // menu is then filled from.
  showMoreApps();
  tintSocialImages(appearanceName);
  if (!shared().subscriptionAction) {
    subscribeButton_->setVisible(false);
    // The menu takes over the hidden button's row, moving from 136 to 107. This absolute position
    // has to be set before fillReviewMenu, which may move the menu further up relative to it.
    reviewMenu_->setTop(kSubscribeTop);
  }
  fillReviewMenu();
  // The height follows the menu's final position, even when the menu is hidden. With all rows it
  // is 136 + 20 + 20 = 176; without the subscribe row 107 + 20 + 20 = 147; without review links as
  // well, 78 + 20 + 20 = 118.
  setContentSize(
      std::make_shared<framework::ui::Size>(kWidth, reviewMenu_->top() + reviewMenu_->height() + kMenuBottomMargin));
  setAnimates(true);
  setBehavior(transient);

  if (rect) {
    // The rectangle is measured from the control's top edge and is converted before it goes to the
    // native handle; without one, the popover attaches to the whole control.
    showRelativeToRect(control->handle(), std::make_shared<framework::ui::Rect>(nativeRect(*rect, control->height())),
                       maxYEdge);
  } else {
    showPopover(control, maxYEdge);
  }
}

framework::ui::Rect TQSocialMedia::nativeRect(const framework::ui::Rect& rect, int32_t controlHeight) {
  // Flips the vertical axis so that the offset counts from the bottom edge: in a control 100 high,
  // a rectangle with top 10 and height 20 gets 100 - (10 + 20) = 70. Left, width and height stay
  // the same.
  return framework::ui::Rect(rect.Left, controlHeight - (rect.Top + rect.Height), rect.Width, rect.Height);
}

void TQSocialMedia::showMoreApps() {
  if (shared().appStoreMode) {
    if (Pixelbrae::PBPicturePtr icon = appStoreIcon())
      setSegmentPicture(moreAppsButton_, Pixelbrae::softCopy(icon, -1, -1));
    std::vector<ReviewLink>& links = shared().reviewLinks;
    // The list outlives the popover, so without this test of the first entry each showing in store
    // mode would add another App Store row. The entry keeps the product address as it was when
    // inserted; a later setProductURL does not alter it.
    if (links.empty() || links.front().siteName != framework::String(kAppStoreName()))
      links.insert(links.begin(), ReviewLink{kAppStoreName(), appStoreIcon(), shared().productURL});
    tarnwell::setSegmentHelpTag(moreAppsButton_, 0, "See other Pellorin apps on the App Store");
  } else {
    if (Pixelbrae::PBPicturePtr logo = Pixelbrae::imageNamed("PellorinLogo")) {
      logo->setTemplate(true);
      setSegmentPicture(moreAppsButton_, logo);
    }
    tarnwell::setSegmentHelpTag(moreAppsButton_, 0, "Visit " + hostOf(Mervane2015::linkAddress("WebSite").toUTF8()));
  }
}

void TQSocialMedia::tintSocialImages(const framework::String& appearanceName) {
  // Under any other appearance, including the empty name used without a window, the pictures
  // become templates, which are drawn in the control's colour instead of their own.
  const bool keepColours = appearanceName == framework::String("NSAppearanceNameAqua");
  for (framework::ui::SegmentedControl* control : {facebookControl_, twitterControl_}) {
    // A segment that got no picture is passed over.
    if (Pixelbrae::PBPicturePtr image = Pixelbrae::segmentIcon(control, 0)) image->setTemplate(!keepColours);
  }
}

void TQSocialMedia::fillReviewMenu() {
  if (reviewMenu_->listCount() != 1) return;  // filled at an earlier showing
  const std::vector<ReviewLink>& links = shared().reviewLinks;
  if (links.empty()) {
    reviewMenu_->setVisible(false);
    // Although hidden, the menu still determines the popover's height, so moving it up one step
    // removes the empty row at the bottom.
    reviewMenu_->setTop(reviewMenu_->top() - kRowStep);
    return;
  }
  for (const ReviewLink& link : links) {
    reviewMenu_->addRow(link.siteName.toUTF8());
    // The row just added is the last one, so its index serves for both the icon and the tag.
    const int32_t row = tarnwell::lastIndex(reviewMenu_);
    if (link.icon) {
      link.icon->setSize(16, 16);
      Pixelbrae::setIcon(reviewMenu_, row, link.icon);
    }
    // The address travels with the row as its tag, and reviewMenu_Change reads it from there, so
    // later changes to the list do not affect rows already filled.
    reviewMenu_->setRowTag(row, framework::Variant(link.url));
  }
}

// ---------------------------------------------------------------- actions

std::string TQSocialMedia::facebookShareAddress() {
  // Encoding keeps characters such as "&" or "#" in the product address from ending the "u"
  // parameter early.
  return "https://" + Mervane2015::linkAddress("FacebookShareHost").toUTF8() +
         "/sharer.php?u=" + framework::EncodeURLComponent(shared().productURL);
}

std::string TQSocialMedia::twitterPostAddress() {
  // Trimming removes the joining space when either the message or the product address is empty.
  const framework::String text = (shared().message + " " + shared().productURL).trimmed();
  return "https://" + Mervane2015::linkAddress("TwitterPostHost").toUTF8() +
         "/home?status=" + framework::EncodeURLComponent(text);
}

void TQSocialMedia::facebookControl_Action(int32_t segment) {
  // Segment numbers follow the order given in CreateControls: 0 is "Like", the other "Share".
  // Reordering the titles there would swap the two actions.
  native::openAddress(segment == 0 ? Mervane2015::linkAddress("SocialPage").toUTF8() : facebookShareAddress());
}

void TQSocialMedia::twitterControl_Action(int32_t segment) {
  native::openAddress(segment == 0 ? Mervane2015::linkAddress("TwitterPage").toUTF8() : twitterPostAddress());
}

void TQSocialMedia::moreAppsButton_Action(int32_t segment) {
  (void)segment;
  // The mode is read at the click, while the button's picture and help tag were chosen at showing,
  // so a mode change in between affects the address alone.
  native::openAddress(Mervane2015::linkAddress(shared().appStoreMode ? "AppStorePage" : "WebSite").toUTF8());
}

void TQSocialMedia::subscribeButton_Action(int32_t segment) {
  (void)segment;
  // Works on a copy of the callback, which may therefore replace or clear the shared one while
  // running; an empty callback does nothing.
  if (showSubscribeDelegate action = shared().subscriptionAction) action();
}

void TQSocialMedia::reviewMenu_Change() {
  const int32_t row = reviewMenu_->listIndex();
  if (row <= 0) return;  // the title row
  // The tag is read before the selection goes back to row 0, since the chosen row is no longer
  // selected afterwards.
  const framework::Variant tag = reviewMenu_->rowTag(row);
  // The title shows again, so that the same site can be chosen again.
  reviewMenu_->setListIndex(0);
  // A row whose tag is not text opens nothing.
  if (tag.isText()) native::openAddress(tag.stringValue().toUTF8());
}

}  // namespace TQSocialMedia
