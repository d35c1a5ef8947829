#pragma once
// The framework's modal message dialog: a message, an explanation below it
// and an icon (1 = caution), with the single default button; shown as
// plain text, application-modal, returning when the user closes it.
// Without an interface application it shows nothing and logs the texts.
#include <cstdint>
#include <functional>
#include <string>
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
};

void MessageDialog(const std::string& message, const std::string& explanation, int32_t icon);
// The window-modal form: the same box attached to `window` as a sheet,
// modal to that window alone, with the title; it returns once dismissed.
// A nil window gives the application-modal form.
void MessageDialogWithin(QWidget* window, const std::string& title, const std::string& message,
                         const std::string& explanation, int32_t icon);

// Collects every dialog shown while it lives, showing nothing; the
// previous presenter comes back when it goes.
class MessageDialogRecorder {
 public:
  MessageDialogRecorder();
  ~MessageDialogRecorder();
  MessageDialogRecorder(const MessageDialogRecorder&) = delete;
  MessageDialogRecorder& operator=(const MessageDialogRecorder&) = delete;

  const std::vector<MessageDialogContent>& dialogs() const { return dialogs_; }

 private:
  std::vector<MessageDialogContent> dialogs_;
  std::function<void(const MessageDialogContent&)> previous_;
};

}  // namespace framework::ui
