#pragma once
// The framework's label over QLabel: one text in the system font. As the
// framework's labels do, it shows "&&" as one "&" and takes a lone "&" as
// a mnemonic marker, which is not shown.
#include <QLabel>
#include <string>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class Label : public QLabel, public RectControl {
 public:
  explicit Label(const std::string& text = std::string(), QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  // The text as it was set, ampersands included.
  std::string text() const { return text_; }
  void setText(const std::string& text);
  // What the label shows of the text.
  static std::string shownText(const std::string& text);

 private:
  std::string text_;
};

}  // namespace framework::ui
