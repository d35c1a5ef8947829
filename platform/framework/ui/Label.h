#pragma once
// The framework's label over QLabel: one text in the system font, on one
// line or wrapped over several. As the framework's labels do, it shows
// "&&" as one "&" and takes a lone "&" as a mnemonic marker, which is not
// shown.
#include <QLabel>
#include <cstdint>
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

  // The framework's alignments; the default aligns left.
  enum TextAlignment : int32_t { AlignDefault = 0, AlignLeft = 1, AlignCenter = 2, AlignRight = 3 };
  int32_t textAlign() const { return textAlign_; }
  // Another number aligns as the default does.
  void setTextAlign(int32_t alignment);
  // The text font by name ("System", the default, "SmallSystem" or a
  // family) and its size in points (0: the font's own size), as TextFont.h
  // reads them.
  const std::string& textFont() const { return textFont_; }
  void setTextFont(const std::string& name);
  double textSize() const { return textSize_; }
  void setTextSize(double size);
  // Several lines: the text wraps at the label's width.
  bool multiline() const { return wordWrap(); }
  void setMultiline(bool multiline) { setWordWrap(multiline); }
  bool bold() const { return bold_; }
  void setBold(bool bold);

 private:
  void applyFont();

  std::string text_;
  int32_t textAlign_ = AlignDefault;
  std::string textFont_ = "System";
  double textSize_ = 0;
  bool bold_ = false;
};

}  // namespace framework::ui
