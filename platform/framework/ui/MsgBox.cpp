#include "platform/framework/ui/MsgBox.h"

#include <utility>

#include "platform/framework/ui/MessageDialog.h"

namespace framework::ui {

namespace {

using Presenter = std::function<void(const std::string&)>;

// The message dialog's box with the text alone; an icon number the dialog
// does not name shows no icon.
void showBox(const std::string& text) { MessageDialog(text, std::string(), -1); }

Presenter& presenter() {
  static Presenter current;
  return current;
}

}  // namespace

void MsgBox(const std::string& text) {
  if (presenter()) {
    presenter()(text);
    return;
  }
  showBox(text);
}

MsgBoxRecorder::MsgBoxRecorder() : previous_(std::move(presenter())) {
  presenter() = [this](const std::string& text) { texts_.push_back(text); };
}

MsgBoxRecorder::~MsgBoxRecorder() { presenter() = std::move(previous_); }

}  // namespace framework::ui
