#pragma once
// The framework's text area over QTextEdit: several lines of text, plain or
// styled, editable unless read-only, with a vertical scroll bar; long lines
// wrap at the area's width. Text in and out is plain, line breaks "\n".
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
#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/Color.h"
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

  // The selection, in characters of the plain text; setting clamps both
  // to the text.
  int32_t selStart() const;
  void setSelStart(int32_t start);
  int32_t selLength() const;
  void setSelLength(int32_t length);
  void selectAll() { QTextEdit::selectAll(); }
  // The number of characters of the plain text.
  int32_t length() const;

  // Styled text: the font of a face name (PostScript, full or family name,
  // as the font look-up finds it; a name no face has keeps the font's
  // family) at a size in view points, drawn as that many device-independent
  // pixels. The default applies to text typed where nothing else is set;
  // the selection's to the selected characters, or with nothing selected to
  // the insertion point.
  void setDefaultTextFont(const std::string& name);
  void setDefaultTextSize(float size);
  void setDefaultTextColor(Color color);
  const std::string& defaultTextFont() const { return defaultFontName_; }
  float defaultTextSize() const { return defaultSize_; }
  Color defaultTextColor() const { return defaultColor_; }
  void setSelTextFont(const std::string& name);
  void setSelTextSize(float size);
  void setSelTextColor(Color color);
  // Bold on or off for the selection, or at the insertion point.
  void setSelBold(bool bold);
  bool selBold() const;
  // Replaces the selection (at the insertion point: inserts) with the text
  // in the insertion point's style; the insertion point follows it.
  void setSelText(const std::string& text);
  // 0 default, 1 left, 2 centre, 3 right, 4 justified.
  void setSelAlignment(int32_t alignment);
  // What the selection shows (its first character's, or the insertion
  // point's): the family Qt draws, the size in view points, the colour and
  // the alignment code.
  std::string selTextFontFamily() const;
  float selTextSize() const;
  Color selTextColor() const;
  int32_t selAlignment() const;
  // The background behind the text.
  void setBackgroundColor(Color color);
  Color backgroundColor() const;

  // A frame around the text, and the focus frame with it.
  bool hasBorder() const { return frameShape() != QFrame::NoFrame; }
  void setHasBorder(bool border);
  // Both scroll bars shown as needed, or never.
  void setScrollBarsVisible(bool visible);
  // Whether the selection stays shown while another control has the focus.
  void setSelectionHiddenWhileInactive(bool hidden);
  // Tab moves the focus instead of typing a tab (QTextEdit's own switch).
  using QTextEdit::setTabChangesFocus;
  using QTextEdit::tabChangesFocus;
  // Automatic spell checking (SpellChecker): unknown words marked, up to
  // five suggestions in the context menu. Off at start.
  bool spellChecking() const;
  void setSpellChecking(bool check);
  // Whether the word is marked misspelled; false with checking off.
  bool misspelled(const std::string& word) const;

  // The scroll view made at construction (nil once another native view
  // was adopted).
  native::NSScrollView* scrollView() const;

  // Raises Close unless it was raised before.
  void raiseClose();
  bool closed() const { return closed_; }

 protected:
  // Raised after every change of the text, by the user or by code.
  virtual void TextChange();
  // Raised when the area loses the keyboard focus.
  virtual void LostFocus();

  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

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
  void applyToSelection(const QTextCharFormat& format);
  QFont fontOfFace(const std::string& name, float size, const QFont& base) const;

  std::string defaultFontName_;
  float defaultSize_ = 0;
  Color defaultColor_;
  std::unique_ptr<class SpellChecker> spellChecker_;

  bool opened_ = false;
  bool closed_ = false;
};

}  // namespace framework::ui
