#pragma once
// The framework's modal message dialog: a message, an explanation below it
// and an icon (1 = caution), with the single default button; shown as
// plain text, application-modal, returning when the user closes it.
// Without an interface application it shows nothing and logs the texts.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace framework::ui {

struct MessageDialogContent {
  std::string message;
  std::string explanation;
  int32_t icon = 0;
};

void MessageDialog(const std::string& message, const std::string& explanation, int32_t icon);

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
