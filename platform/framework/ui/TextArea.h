#pragma once
// The framework's text area over QTextEdit: several lines of text, plain or
// styled, editable unless read-only, with a vertical scroll bar; long lines
// wrap at the area's width.
#include <QTextEdit>
#include <string>

#include "platform/framework/ui/RectControl.h"

namespace framework::ui {

class TextArea : public QTextEdit, public RectControl {
 public:
  explicit TextArea(QWidget* parent = nullptr);
  using RectControl::height;
  using RectControl::width;

  // The text as plain UTF-8, line breaks as "\n".
  std::string text() const;
  void setText(const std::string& text);

  bool readOnly() const { return isReadOnly(); }
  void setReadOnly(bool readOnly) { QTextEdit::setReadOnly(readOnly); }
  // Styled text keeps pasted formatting; plain text keeps only characters.
  bool styled() const { return acceptRichText(); }
  void setStyled(bool styled) { setAcceptRichText(styled); }

  // The framework's font names: "System", "SmallSystem", and
  // "SystemFixed", the system's fixed-pitch font; any other name is taken
  // as a family. The size in points; 0 keeps the font's own.
  void setTextFont(const std::string& name, double points = 0);
  std::string textFontFamily() const;
  // Whether the shown family's face is fixed-pitch by the font look-up's
  // rule (coretext::FontFace::fixedPitch).
  bool fixedPitch() const;
};

}  // namespace framework::ui
