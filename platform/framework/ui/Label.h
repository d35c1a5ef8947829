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
  // "System" (the default), "SmallSystem" (the system font at 11/13 of its
  // size, as the small system font stands to the system font) or a family.
  std::string textFont() const { return textFont_; }
  void setTextFont(const std::string& font);
  // Several lines: the text wraps at the label's width.
  bool multiline() const { return wordWrap(); }
  void setMultiline(bool multiline) { setWordWrap(multiline); }
  bool bold() const { return font().bold(); }
  void setBold(bool bold);

 private:
  std::string text_;
  int32_t textAlign_ = AlignDefault;
  std::string textFont_ = "System";
};

}  // namespace framework::ui
