#pragma once
// The framework's text area over QTextEdit: several lines of text, plain or
// styled, editable unless read-only, with a vertical scroll bar; long lines
// wrap at the area's width.
//
// Its native view is a scroll view (native::NSScrollView) whose first
// document is the area's text; another document view set on it is shown
// and scrolled in place of the text.
//
// Open is raised once, at the first show; Close once, when the area is
// closed (QWidget::close) or the framework window holding it closes. A
// subclass that must close when it goes without either calls raiseClose
// from its own destructor.
#include <QTextEdit>
#include <string>

#include "platform/framework/ui/RectControl.h"

namespace native {
class NSScrollView;
}

namespace framework::ui {

class TextArea : public QTextEdit, public RectControl {
 public:
  explicit TextArea(QWidget* parent = nullptr);
  ~TextArea() override;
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

  // The scroll view made at construction (nil once another native view
  // was adopted).
  native::NSScrollView* scrollView() const;

  // Raises Close unless it was raised before.
  void raiseClose();
  bool closed() const { return closed_; }

 protected:
  virtual void Open() {}
  virtual void Close() {}
  // What the first show and the close run: Open and Close; a subclass
  // that handles the events itself overrides these.
  virtual void handleOpen() { Open(); }
  virtual void handleClose() { Close(); }

  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Draws no text (nor its cursor) while another document view is shown.
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  bool opened_ = false;
  bool closed_ = false;
};

}  // namespace framework::ui
