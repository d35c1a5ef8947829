#pragma once
// The share panel, shown as a popover from the main window's toolbar: a
// preview of the image that will be shared, a check box that puts the
// inside message page beside the front page in that image, and four
// picture buttons (Facebook, Twitter, e-mail, Messages). A button hands its
// service identifier to the sharing task, then closes the popover.
//
// The panel exists at most once (`instance`): it is built with its
// controls, their open handlers and Event_Open at the first use, and any
// closing of the popover ends it, so the next use builds a new panel that
// reads the preference "shareFrontAndInsidePage" again. The owner sets
// `service` and the caption (`updateLabel`) before each showing.
//
// The card comes through the module's card accessor (`setEditorCard`),
// which the main window fills with its editor's card. Without a card the
// preview stays empty and the check box hidden.
//
// The panel holds the sharing task weakly: it never keeps it alive. A
// button pressed without a task raises NilObjectException before anything
// is shared, and the popover stays open. Main thread only.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "bridge/cocoa/NSPopover.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "model/cardDocument.h"
#include "platform/framework/String.h"
#include "platform/framework/ui/Label.h"
#include "share/TQSharingDelegate.h"

namespace framework::ui {
class CheckBox;
class ImageWell;
class PushButton;
}  // namespace framework::ui

namespace sharePanel {

// One of the four captions under the buttons, told apart by its index
// (0 e-mail, 1 Facebook, 2 Twitter, 3 Messages).
class tLabel : public framework::ui::Label {
 public:
  tLabel(int32_t index, const std::string& text, QWidget* parent);
  int32_t index() const { return index_; }

 private:
  int32_t index_;
};

class sharePanel : public NSPopover {
 public:
  // The card shown in the main window's editor; nil when none.
  using CardAccessor = std::function<pageLayout::cardDocumentPtr()>;

  // The service identifiers the buttons send.
  static constexpr const char* kMailIdentifier = "com.apple.share.Mail.compose";
  static constexpr const char* kFacebookIdentifier = "com.apple.share.Facebook.post";
  static constexpr const char* kTwitterIdentifier = "com.apple.share.Twitter.post";
  static constexpr const char* kMessagesIdentifier = "com.apple.messages.ShareExtension";
  static constexpr const char* kOlderMessagesIdentifier = "com.apple.share.Messages.compose";
  // The user-defaults Boolean that puts the inside message beside the front.
  static constexpr const char* kFrontAndInsideKey = "shareFrontAndInsidePage";

  // Builds the panel (not shown). Use `instance` rather than this.
  sharePanel();
  ~sharePanel() override;

  // The panel while it is open, else a newly built one.
  static sharePanel* instance();
  // The module's card accessor (none at first: no card).
  static void setEditorCard(CardAccessor accessor);

  // The sharing task, or nil when none was set or it has gone.
  std::shared_ptr<TQSharingDelegate> service() const { return mservice.lock(); }
  void setService(const std::shared_ptr<TQSharingDelegate>& task) { mservice = task; }

  // The check box caption becomes "Include the inside <pageName> page".
  void updateLabel(const framework::String& pageName);
  // Shows the check box when the card has an inside message (hides it
  // otherwise), and draws the preview: the front page, with the inside
  // message beside it when the box is shown and ticked.
  void updatePreview();

  framework::ui::PushButton* shareMail() const { return shareMail_; }
  framework::ui::PushButton* shareFaceBook() const { return shareFaceBook_; }
  framework::ui::PushButton* shareTwitter() const { return shareTwitter_; }
  framework::ui::PushButton* shareMessages() const { return shareMessages_; }
  // The caption of that index; nil outside 0 to 3.
  tLabel* tLabelAt(int32_t index) const;
  framework::ui::CheckBox* frontAndInside() const { return frontAndInside_; }
  framework::ui::ImageWell* cardPreview() const { return cardPreview_; }
  // The button was given a picture when the panel was built.
  bool hasPicture(framework::ui::PushButton* button) const { return pictured_.count(button) > 0; }

  // The control handlers.
  void shareMail_Open();
  void shareMail_Action();
  void shareFaceBook_Action();
  void shareFaceBook_Open();
  void shareTwitter_Action();
  void shareTwitter_Open();
  void shareMessages_Open();
  void shareMessages_Action();
  void frontAndInside_Action();
  void cardPreview_Open();
  // The window's open event, raised once when the panel is built.
  void Event_Open();

 private:
  void CreateControls();
  // Shares through the task, then closes the popover.
  void shareWith(const char* identifier, const char* operation);
  // Puts a valid picture on the button; nothing for a nil or invalid one.
  void setPicture(framework::ui::PushButton* button, const Pixelbrae::PBPicturePtr& picture);

  std::weak_ptr<TQSharingDelegate> mservice;

  framework::ui::ImageWell* cardPreview_ = nullptr;
  framework::ui::CheckBox* frontAndInside_ = nullptr;
  framework::ui::PushButton* shareFaceBook_ = nullptr;
  framework::ui::PushButton* shareTwitter_ = nullptr;
  framework::ui::PushButton* shareMail_ = nullptr;
  framework::ui::PushButton* shareMessages_ = nullptr;
  std::array<tLabel*, 4> tLabel_{};
  std::set<framework::ui::PushButton*> pictured_;
};

}  // namespace sharePanel
