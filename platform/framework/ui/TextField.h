#pragma once
// The framework's text field over QLineEdit; its native view is an
// NSTextField (bezel style).
//
// Events: Open once at the first show; GotFocus and LostFocus; TextChange
// for every change of the text, typed or set; KeyDown before the field
// handles a key, with the key as a one-character text (see keyText):
// answering true consumes the key.
#include <QLineEdit>
#include <cstdint>
#include <string>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class TextField : public QLineEdit, public RectControl {
 public:
  explicit TextField(QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  std::string text() const { return QLineEdit::text().toStdString(); }
  void setText(const std::string& text) { QLineEdit::setText(QString::fromStdString(text)); }

  // The grey hint shown while the field is empty.
  std::string cueText() const { return placeholderText().toStdString(); }
  void setCueText(const std::string& text) { setPlaceholderText(QString::fromStdString(text)); }

  // The selection in characters: its start (the cursor when nothing is
  // selected) and length.
  int32_t selStart() const;
  int32_t selLength() const;
  // Replaces the selection (with none, inserts at the cursor) by the text.
  void setSelText(const std::string& text) { QLineEdit::insert(QString::fromStdString(text)); }
  // Selects `length` characters from `start`, both clamped to the text.
  void select(int32_t start, int32_t length);
  // The border (the native field's bezel).
  bool hasBorder() const;
  void setBorder(bool border);
  // Lets only up to `maximum` digits be typed or pasted (no sign, no
  // separator); 0 lifts the limit. A text set in code is not checked.
  void setDigitLimit(int32_t maximum);
  // Right, centre or left alignment of the text.
  enum class Alignment { Left, Center, Right };
  void setAlignment(Alignment alignment);

  // The framework's key text of a key press: Enter on the keypad "\x03",
  // Return "\r", Ctrl+J "\n", the arrows left, right, up and down 28 to
  // 31, Backspace 8, Tab 9, Escape 27, Delete 127; otherwise the typed
  // text ("" for a key that types nothing).
  static std::string keyText(const QKeyEvent& event);

 protected:
  // Raised once, the first time the field is shown.
  virtual void Open() {}
  virtual void GotFocus() {}
  virtual void LostFocus() {}
  virtual void TextChange() {}
  // True consumes the key.
  virtual bool KeyDown(const std::string& key) {
    (void)key;
    return false;
  }

  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool opened_ = false;
};

}  // namespace framework::ui
