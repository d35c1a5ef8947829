/*
 * Builds the popover's controls, gives the buttons their pictures and passes a service identifier
 * to the sharing task when one is pressed. Construction has a fixed order: the controls first,
 * then the open handlers that record which buttons got a picture, then Event_Open, which reads
 * that record and draws the first preview. The preview is redrawn from the card accessor's current
 * card whenever the check box changes or updatePreview is called, so no card is kept between
 * drawings. The accessor and the pointer to the open panel are shared by the whole module.
 */
#include "share/sharePanel.h"

#include <string>
#include <utility>

#include "bridge/cocoa/Mervane2015Workspace.h"
#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/Preferences.h"
#include "bridge/cocoa/tarnwellAppearance.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "bridge/cocoa/tarnwellWindow.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/CheckBox.h"
#include "platform/framework/ui/HandledControls.h"
#include "platform/framework/ui/ImageWell.h"
#include "platform/framework/ui/PushButton.h"

namespace sharePanel {

namespace {

constexpr int32_t kContentWidth = 365;
constexpr int32_t kContentHeight = 402;
constexpr int32_t kScaleProportionallyUpOrDown = 3;
constexpr int32_t kNoFrame = 0;
constexpr const char* kFirstCaption = "Include the inside right page";
// The theme's icon for the Mail button when no default mail handler has one.
constexpr const char* kMailThemeIcon = "mail-message-new";

// Made on first use and never freed, so the accessor outlasts each panel and needs no order of
// static set-up. It starts as an empty function, which updatePreview tests before calling.
sharePanel::CardAccessor& editorCard() {
  static auto* accessor = new sharePanel::CardAccessor;
  return *accessor;
}

sharePanel* current = nullptr;

class FrontAndInsideBox : public framework::ui::CheckBox {
 public:
  FrontAndInsideBox(QWidget* parent, std::function<void()> action)
      : CheckBox(kFirstCaption, parent), action_(std::move(action)) {}

 protected:
  void Action() override { action_(); }

 private:
  std::function<void()> action_;
};

bool shows(const Pixelbrae::PBPicturePtr& picture) { return picture && picture->isValid(); }

}  // namespace

tLabel::tLabel(int32_t index, const std::string& text, QWidget* parent) : Label(text, parent), index_(index) {
  setTextFont("SmallSystem");
  setTextAlign(AlignCenter);
}

sharePanel::sharePanel() {
  setTitle("Sharing Panel");
  setContentSize(std::make_shared<framework::ui::Size>(kContentWidth, kContentHeight));
  CreateControls();
  cardPreview_Open();
  shareFaceBook_Open();
  shareTwitter_Open();
  shareMail_Open();
  shareMessages_Open();
  Event_Open();
}

sharePanel::~sharePanel() {
  // A closed panel may be deleted after instance has already made its successor; the comparison
  // keeps that late deletion from clearing the pointer to the new one.
  if (current == this) current = nullptr;
}

sharePanel* sharePanel::instance() {
  if (!current || current->closed()) current = new sharePanel;
  return current;
}

void sharePanel::setEditorCard(CardAccessor accessor) { editorCard() = std::move(accessor); }

void sharePanel::CreateControls() {
  QWidget* content = centralWidget();
  cardPreview_ = new framework::ui::ImageWell(content);
  framework::ui::place(cardPreview_, 20, 20, 325, 241);
  frontAndInside_ = new FrontAndInsideBox(content, [this] { frontAndInside_Action(); });
  framework::ui::place(frontAndInside_, 20, 273, 325, 20);
  frontAndInside_->setValue(false);

  shareFaceBook_ = new framework::ui::ActionButton(std::string(), content, [this] { shareFaceBook_Action(); });
  framework::ui::place(shareFaceBook_, 25, 302, 54, 54);
  shareTwitter_ = new framework::ui::ActionButton(std::string(), content, [this] { shareTwitter_Action(); });
  framework::ui::place(shareTwitter_, 107, 297, 64, 64);
  shareMail_ = new framework::ui::ActionButton(std::string(), content, [this] { shareMail_Action(); });
  framework::ui::place(shareMail_, 198, 297, 64, 64);
  shareMessages_ = new framework::ui::ActionButton(std::string(), content, [this] { shareMessages_Action(); });
  framework::ui::place(shareMessages_, 281, 297, 64, 64);

  // The index names the caption and not its place in the row: e-mail has index 0 but stands third,
  // at left 198. Storing by index lets tLabelAt find it whatever the order here.
  const struct {
    int32_t index;
    int32_t left;
    const char* text;
  } captions[] = {{1, 20, "Facebook"}, {2, 107, "Twitter"}, {0, 198, "e-mail"}, {3, 281, "Messages"}};
  for (const auto& caption : captions) {
    tLabel_[size_t(caption.index)] = new tLabel(caption.index, caption.text, content);
    framework::ui::place(tLabel_[size_t(caption.index)], caption.left, 368, 64, 14);
  }
}

tLabel* sharePanel::tLabelAt(int32_t index) const {
  return index >= 0 && index < int32_t(tLabel_.size()) ? tLabel_[size_t(index)] : nullptr;
}

// ---------------------------------------------------------- open handlers

void sharePanel::cardPreview_Open() {
  tarnwell::setImageScaling(cardPreview_, kScaleProportionallyUpOrDown);
  tarnwell::setImageFrameStyle(cardPreview_, kNoFrame);
}

void sharePanel::setPicture(framework::ui::PushButton* button, const Pixelbrae::PBPicturePtr& picture) {
  if (!shows(picture)) return;  // a missing picture leaves the button without one
  Pixelbrae::setIcon(button, picture);
  pictured_.insert(button);
}

void sharePanel::shareFaceBook_Open() { setPicture(shareFaceBook_, Pixelbrae::imageNamed("fb-logo-large")); }

void sharePanel::shareTwitter_Open() { setPicture(shareTwitter_, Pixelbrae::imageNamed("twitter-logo-large")); }

void sharePanel::shareMail_Open() {
  // The desktop's mail application is the default handler of mailto: links.
  Pixelbrae::PBPicturePtr picture;
  if (framework::FolderItemPtr application = Mervane2015::URLForApplicationToOpenURL("mailto:"))
    picture = Pixelbrae::iconForFile(application);
  // Reached with no picture both when no handler is found and when its icon is invalid; if the
  // theme has no such icon either, setPicture leaves the button bare.
  if (!shows(picture)) picture = Pixelbrae::imageWithSystemSymbolName(kMailThemeIcon);
  setPicture(shareMail_, picture);
}

void sharePanel::shareMessages_Open() {
  // No messaging application of the desktop takes shared files: the button
  // keeps no picture and stays usable.
}

void sharePanel::Event_Open() {
  tarnwell::setWantsLayer(this, true);
  for (framework::ui::PushButton* button : {shareFaceBook_, shareTwitter_, shareMail_, shareMessages_}) {
    // A button without a picture keeps its border, so that it shows.
    if (hasPicture(button)) tarnwell::setBordered(button, false);
    tarnwell::setImageScaling(button, kScaleProportionallyUpOrDown);
  }
  const bool stored = Preferences::boolForKey(kFrontAndInsideKey);
  // Either branch draws the preview: a stored true differs from the unticked box and goes through
  // frontAndInside_Action, which also writes the same value back; a stored false draws directly.
  if (frontAndInside_->value() != stored) {
    frontAndInside_->setValue(stored);  // its Action draws the preview
  } else {
    updatePreview();
  }
}

// --------------------------------------------------------------- actions

void sharePanel::shareWith(const char* identifier, const char* operation) {
  // The local shared pointer keeps the task alive until the call returns, though the panel itself
  // holds it only weakly. The operation name goes into the exception text alone, to tell which
  // button failed.
  std::shared_ptr<TQSharingDelegate> task = service();
  if (!task)
    throw framework::NilObjectException(std::string("sharePanel.sharePanel.") + operation + " no sharing task");
  task->shareViaService(identifier);
  closePopover(false);
}

void sharePanel::shareMail_Action() { shareWith(kMailIdentifier, "shareMail_Action"); }

void sharePanel::shareFaceBook_Action() { shareWith(kFacebookIdentifier, "shareFaceBook_Action"); }

void sharePanel::shareTwitter_Action() { shareWith(kTwitterIdentifier, "shareTwitter_Action"); }

void sharePanel::shareMessages_Action() {
  shareWith(tarnwell::isElCapitanOrNewer() ? kMessagesIdentifier : kOlderMessagesIdentifier, "shareMessages_Action");
}

void sharePanel::frontAndInside_Action() {
  updatePreview();
  Preferences::setBoolforKey(kFrontAndInsideKey, frontAndInside_->value());
}

// --------------------------------------------------------------- preview

void sharePanel::updateLabel(const framework::String& pageName) {
  // With "left" the caption reads "Include the inside left page"; until the first call it is
  // kFirstCaption, which says right.
  frontAndInside_->setCaption("Include the inside " + pageName.toUTF8() + " page");
}

void sharePanel::updatePreview() {
  const CardAccessor& accessor = editorCard();
  pageLayout::cardDocumentPtr card = accessor ? accessor() : nullptr;
  bool sideBySide = false;
  // The tick counts only for a card with an inside message; otherwise sideBySide stays false even
  // when the preference is on, and the tick itself is kept for the next card. isHidden gives the
  // box's own state, so the test also works before the panel is on screen.
  if (card && card->hasInsideMessage()) {
    sideBySide = frontAndInside_->value();
    if (frontAndInside_->isHidden()) frontAndInside_->setVisible(true);
  } else if (!frontAndInside_->isHidden()) {
    frontAndInside_->setVisible(false);
  }
  if (!card) {
    Pixelbrae::setImage(cardPreview_, nullptr);
    return;
  }
  // Drawn at twice the preview's height, 482 for the 241 placed in CreateControls, and scaled to
  // fit by the image well. A nil image clears the preview, as a missing card does.
  CoreGraphics::imagePtr image = card->generateCardImage(2 * cardPreview_->height(), sideBySide, false);
  Pixelbrae::setImage(cardPreview_, image ? Pixelbrae::initWithCGImageRef(image->imageRef()) : nullptr);
}

}  // namespace sharePanel
