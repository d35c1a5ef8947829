/*
 * Runs a modal sheet around one string, rvalue, which holds the proposal while the sheet is open
 * and the answer afterwards. The field passes its typing to the window, which cleans the text and
 * decides whether the action button is enabled. Both buttons settle rvalue before they close the
 * sheet, because showWith returns it as soon as the modal wait ends.
 */
#include "library/renameWindow.h"

#include <functional>
#include <utility>

#include "platform/framework/String.h"
#include "platform/framework/ui/HandledControls.h"

namespace renameWindow {

namespace {

// The sheet's size and its controls' places, in points of the content area.
constexpr int32_t kWidth = 458, kHeight = 98;
constexpr int32_t kFieldLeft = 20, kFieldTop = 20, kFieldHeight = 22;
constexpr int32_t kButtonWidth = 80, kButtonHeight = 20;
// Distances from the window's right and bottom edges to a button's left and top: 192, 100 and 40.
// At 458 by 98 the buttons stand at 266 and 358, 58 down; a wider sheet moves both right by the
// same amount.
constexpr int32_t kCancelRight = kWidth - 266, kActionRight = kWidth - 358, kButtonBottom = kHeight - 58;

class NameField : public framework::ui::TextField {
 public:
  NameField(QWidget* parent, renameWindow* owner) : framework::ui::TextField(parent), owner_(owner) {}

 protected:
  void TextChange() override { owner_->nameField_TextChange(); }
  bool KeyDown(const std::string& key) override { return owner_->nameField_KeyDown(key); }

 private:
  renameWindow* owner_;
};

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return framework::String(a).foldedKey() == framework::String(b).foldedKey();
}

}  // namespace

std::string cleanName(const std::string& text) {
  std::string cleaned;
  cleaned.reserve(text.size());
  // Going byte by byte is sound for UTF-8, as these four ASCII values never occur inside a longer
  // sequence. "a/b:c" becomes "a-b-c", and a line end goes without a replacement.
  for (char c : text) {
    if (c == ':' || c == '/')
      cleaned.push_back('-');
    else if (c != '\r' && c != '\n')
      cleaned.push_back(c);
  }
  return framework::String(cleaned).trimmed().toUTF8();
}

renameWindow::renameWindow() {
  setFrameType(SheetFrame);
  setResizeable(true);
  setMinimumSize(64, 64);
  resize(kWidth, kHeight);
  QWidget* content = centralWidget();
  nameField_ = new NameField(content, this);
  nameField_->setPlaceholderText(QStringLiteral("File Name"));
  cancelButton_ = new framework::ui::ActionButton("Cancel", content, [this] { cancelButton_Action(); });
  cancelButton_->setCancelButton(true);
  actionButton_ = new framework::ui::ActionButton("Rename", content, [this] { actionButton_Action(); });
  actionButton_->setDefaultButton(true);
  actionButton_->setEnabled(false);
  Resized();
}

void renameWindow::Resized() {
  const int32_t width = QMainWindow::width() > 0 ? QMainWindow::width() : kWidth;
  const int32_t height = QMainWindow::height() > 0 ? QMainWindow::height() : kHeight;
  framework::ui::place(nameField_, kFieldLeft, kFieldTop, width - 2 * kFieldLeft, kFieldHeight);
  framework::ui::place(cancelButton_, width - kCancelRight, height - kButtonBottom, kButtonWidth, kButtonHeight);
  framework::ui::place(actionButton_, width - kActionRight, height - kButtonBottom, kButtonWidth, kButtonHeight);
}

std::string renameWindow::cleanedText() const { return cleanName(nameField_->text()); }

std::string renameWindow::showWith(framework::ui::Window* parent, const std::string& proposed) {
  // Set before the text, since nameField_TextChange compares the field with it.
  rvalue = proposed;
  nameField_->setText(proposed);
  nameField_->select(0, int32_t(framework::String(proposed).length()));
  // When renaming, the button stays off until the name differs from the proposal.
  actionButton_->setEnabled(disableNameComparison);
  nameField_->setFocus();
  showModalWithin(parent);
  return rvalue;
}

void renameWindow::actionButton_Action() {
  rvalue = cleanedText();
  close();
}

void renameWindow::cancelButton_Action() {
  // Otherwise rvalue still holds the proposal, which the caller gets back unchanged.
  if (disableNameComparison) rvalue.clear();
  close();
}

void renameWindow::nameField_TextChange() {
  if (disableNameComparison) return;
  const std::string cleaned = cleanedText();
  // Compared after cleaning and without regard to case: for the proposal "Card", neither "card"
  // nor " Card " enables the button.
  actionButton_->setEnabled(!cleaned.empty() && !sameIgnoringCase(cleaned, rvalue));
}

bool renameWindow::nameField_KeyDown(const std::string& key) {
  // Handles typed keys only; pasted separators stay visible in the field and are replaced when
  // cleanedText reads it.
  if (key != ":" && key != "/") return false;
  nameField_->setSelText("-");
  return true;
}

}  // namespace renameWindow
