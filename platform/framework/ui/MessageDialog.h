#pragma once
// The framework's modal message dialog: a message, an explanation below it
// and an icon (1 = caution), with the single default button; shown as
// plain text, application-modal, returning when the user closes it.
// Without an interface application it shows nothing and logs the texts.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace framework::ui {

struct MessageDialogContent {
  std::string message;
  std::string explanation;
  int32_t icon = 0;
  // The window-modal form: the window the dialog is attached to and the
  // dialog's title (nil and "" for the application-modal form).
  const QWidget* window = nullptr;
  std::string title;
  // The buttons of the asking form: the default (action) button's caption
  // ("" reads "OK"), the cancel button's, pressed by Escape ("" for none),
  // and the alternate button's, set apart on the left ("" for none), as
  // "Don't Save" is.
  std::string actionCaption;
  std::string cancelCaption;
  std::string alternateCaption;
  // Escape presses the action button too (a dialog whose default is its
  // safe choice and that has no cancel button).
  bool escapePressesAction = false;
};

// Which button closed an asking dialog.
enum MessageDialogButton : int32_t {
  MessageDialogActionButton = 0,
  MessageDialogCancelButton = 1,
  MessageDialogAlternateButton = 2,
};

void MessageDialog(const std::string& message, const std::string& explanation, int32_t icon);
// The window-modal form: the same box attached to `window` as a sheet,
// modal to that window alone, with the title; it returns once dismissed.
// A nil window gives the application-modal form.
void MessageDialogWithin(QWidget* window, const std::string& title, const std::string& message,
                         const std::string& explanation, int32_t icon);

// The asking form: the dialog with its action button and, when they have
// captions, its cancel and alternate buttons; answers the button pressed. Without an
// interface application it logs the texts and answers cancel when there
// is a cancel button.
int32_t MessageDialogAsk(const MessageDialogContent& content);

// Collects every dialog shown while it lives, showing nothing; the
// previous presenter comes back when it goes. An asking dialog gets the
// next of the answers given (the action button once they are used up),
// whichever buttons it has.
class MessageDialogRecorder {
 public:
  MessageDialogRecorder();
  ~MessageDialogRecorder();
  MessageDialogRecorder(const MessageDialogRecorder&) = delete;
  MessageDialogRecorder& operator=(const MessageDialogRecorder&) = delete;

  const std::vector<MessageDialogContent>& dialogs() const { return dialogs_; }
  void answerWith(std::vector<int32_t> answers) { answers_ = std::move(answers); }
  // Runs for each dialog once it is recorded, as if while it shows (a
  // shown dialog takes the focus from its window, for instance).
  void whileShown(std::function<void(const MessageDialogContent&)> hook) { whileShown_ = std::move(hook); }

 private:
  std::vector<MessageDialogContent> dialogs_;
  std::vector<int32_t> answers_;
  std::function<void(const MessageDialogContent&)> whileShown_;
  std::function<int32_t(const MessageDialogContent&)> previous_;
};

}  // namespace framework::ui
