#pragma once
// The sheet that asks for a card's name: for renaming a card package and
// for naming a copy. It only edits and cleans the name and hands it back;
// renaming or copying is the caller's work. Each use makes a new window,
// shows it once with showWith and drops it. Main thread only.
#include <string>

#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/TextField.h"
#include "platform/framework/ui/Window.h"

namespace renameWindow {

class renameWindow : public framework::ui::Window {
 public:
  renameWindow();

  framework::ui::PushButton* actionButton() const { return actionButton_; }
  framework::ui::PushButton* cancelButton() const { return cancelButton_; }
  framework::ui::TextField* nameField() const { return nameField_; }

  // Shows the sheet over the parent with the name proposed (all of it
  // selected) and waits until it closes. Answers the cleaned name when the
  // action button closed it; after Cancel the proposed name, or "" when
  // disableNameComparison is set.
  std::string showWith(framework::ui::Window* parent, const std::string& proposed);

  // The proposal while the sheet is open; the result once it has closed.
  std::string rvalue;
  // Set before showWith: the action button is enabled from the start and
  // stays so, and Cancel answers "".
  bool disableNameComparison = false;
  // The field's text with ":" and "/" as "-", line ends removed and white
  // space at both ends trimmed.
  std::string cleanedText() const;

  // The handlers of the controls.
  void actionButton_Action();
  void cancelButton_Action();
  void nameField_TextChange();
  // True swallows the key: ":" and "/" put "-" in place of the selection.
  bool nameField_KeyDown(const std::string& key);

 protected:
  void Resized() override;

 private:
  framework::ui::TextField* nameField_;
  framework::ui::PushButton* cancelButton_;
  framework::ui::PushButton* actionButton_;
};

// The text cleaned as cleanedText cleans the field.
std::string cleanName(const std::string& text);

}  // namespace renameWindow
