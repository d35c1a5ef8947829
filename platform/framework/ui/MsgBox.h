#pragma once
// The framework's plain message box: the text shown as plain text, never
// as markup (card and file names from outside reach it), with one OK
// button, application-modal; the call returns when the user closes it.
// It is the message dialog's box with the text alone. Without an interface
// application it shows nothing and logs the text.
//
// Tests install a MsgBoxRecorder, which takes the texts instead of showing
// a box.
#include <functional>
#include <string>
#include <vector>

namespace framework::ui {

void MsgBox(const std::string& text);

// Collects the text of every MsgBox call made while it lives, showing
// nothing; the previous presenter comes back when it goes.
class MsgBoxRecorder {
 public:
  MsgBoxRecorder();
  ~MsgBoxRecorder();
  MsgBoxRecorder(const MsgBoxRecorder&) = delete;
  MsgBoxRecorder& operator=(const MsgBoxRecorder&) = delete;

  const std::vector<std::string>& texts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
  std::function<void(const std::string&)> previous_;
};

}  // namespace framework::ui
