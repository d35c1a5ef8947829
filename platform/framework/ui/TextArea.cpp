/*
 * Puts the framework's text-area interface on QTextEdit: strings cross as UTF-8, styles go into
 * the document's character and block formats, and the background and default text colour into the
 * widget's palette. Qt events and the textChanged signal become virtual handlers run inside
 * UnhandledException::guard, with opened_ and closed_ keeping the open and close handlers to one
 * call each. Resizing, and scrolling while another document view is shown, are passed on to the
 * native scroll view. Reading the selection's font, size or colour falls back to the defaults
 * where the text sets none.
 */
#include "platform/framework/ui/TextArea.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <cmath>

#include "platform/coretext/CTFont.h"
#include "platform/coretext/FontCatalog.h"
#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/SpellChecker.h"
#include "platform/framework/ui/TextFont.h"
#include "platform/native/NSScrollView.h"

namespace framework::ui {

TextArea::TextArea(QWidget* parent) : QTextEdit(parent), RectControl(this) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::WidgetWidth);
  // The lambda calls the virtual TextChange when the signal fires, so a subclass's override runs
  // for setText and typing alike.
  connect(this, &QTextEdit::textChanged, this, [this] { UnhandledException::guard([this] { TextChange(); }); });
  adoptNativeView(new native::NSScrollView(this));
}

// Defined here, where SpellChecker is a complete type, as the unique_ptr member needs for deleting
// it; the header only forward-declares the class.
TextArea::~TextArea() = default;

native::NSScrollView* TextArea::scrollView() const { return dynamic_cast<native::NSScrollView*>(nativeView()); }

std::string TextArea::text() const { return toPlainText().toStdString(); }

void TextArea::setText(const std::string& text) { setPlainText(QString::fromStdString(text)); }

namespace {

// The desktop's fixed font, its family replaced by a fixed-pitch one when
// the desktop's is not (coretext::systemFace).
QFont fixedPitchFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (coretext::FontFacePtr face = coretext::systemFace(400, true))
    font.setFamily(QString::fromStdString(face->drawFamily));
  return font;
}

}  // namespace

// The names that stand for system fonts are not taken as families. SmallSystem takes 2 points off
// the application font, 13 becoming 11, unless nothing would be left; a positive size from the
// caller then replaces whichever size came out.
void TextArea::setTextFont(const std::string& name, double points) {
  QFont font = name == "SystemFixed" ? fixedPitchFont() : QApplication::font();
  if (name == "SmallSystem")
    font.setPointSizeF(font.pointSizeF() > 2 ? font.pointSizeF() - 2 : font.pointSizeF());
  else if (name != "System" && name != "SystemFixed" && !name.empty())
    font.setFamily(QString::fromStdString(name));
  if (points > 0) font.setPointSizeF(points);
  setFont(font);
  // textFontFamily reads the widget's font, while unstyled text is laid out in the document's
  // default font, so both get the same one.
  document()->setDefaultFont(font);
}

std::string TextArea::textFontFamily() const { return QFontInfo(font()).family().toStdString(); }

// Asks the font catalogue first; Qt's own judgement counts only for a family without a face there.
bool TextArea::fixedPitch() const {
  const coretext::FontFacePtr face = coretext::FontCatalog::familyFace(textFontFamily(), 400, false);
  return face ? face->fixedPitch() : QFontInfo(font()).fixedPitch();
}

void TextArea::raiseClose() {
  if (closed_) return;
  // Set before the handler runs, so a handler that closes the area again does not raise Close
  // twice.
  closed_ = true;
  UnhandledException::guard([this] { handleClose(); });
}

bool TextArea::event(QEvent* event) {
  if (event->type() == QEvent::Show && !opened_) {
    opened_ = true;
    UnhandledException::guard([this] { handleOpen(); });
  }
  return QTextEdit::event(event);
}

void TextArea::closeEvent(QCloseEvent* event) {
  QTextEdit::closeEvent(event);
  // The base class handles the event first; a close that was not accepted raises nothing, so a
  // later one still can.
  if (event->isAccepted()) raiseClose();
}

void TextArea::resizeEvent(QResizeEvent* event) {
  QTextEdit::resizeEvent(event);
  if (native::NSScrollView* view = scrollView()) UnhandledException::guard([view] { view->tile(); });
}

void TextArea::paintEvent(QPaintEvent* event) {
  native::NSScrollView* view = scrollView();
  if (view && view->showsForeignDocument()) return;
  QTextEdit::paintEvent(event);
}

// A document view of its own is placed by the scroll view; only the text
// scrolls with the viewport.
void TextArea::scrollContentsBy(int dx, int dy) {
  native::NSScrollView* view = scrollView();
  if (view && view->showsForeignDocument())
    UnhandledException::guard([view] { view->tile(); });
  else
    QTextEdit::scrollContentsBy(dx, dy);
}

}  // namespace framework::ui

namespace framework::ui {

namespace {

// Color counts transparency where Qt counts opacity, so subtracting from 255 converts both ways:
// transparency 55 is alpha 200, and 0 is opaque.
QColor qColorOf(Color c) { return QColor(c.red(), c.green(), c.blue(), 255 - c.transparency()); }

Color colorOf(const QColor& c) {
  return Color::rgb(uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()), uint8_t(255 - c.alpha()));
}

// In Qt, AlignLeading is the same flag as AlignLeft, which flips in right-to-left text.
// AlignAbsolute pins codes 1 and 3 to the real side, while 0 and unknown codes follow the text
// direction.
Qt::Alignment alignmentOf(int32_t code) {
  switch (code) {
    case 1: return Qt::AlignLeft | Qt::AlignAbsolute;
    case 2: return Qt::AlignHCenter;
    case 3: return Qt::AlignRight | Qt::AlignAbsolute;
    case 4: return Qt::AlignJustify;
    default: return Qt::AlignLeading;
  }
}

// Reverses alignmentOf: a side without AlignAbsolute reads as 0, which is what tells the default
// from a pinned left.
int32_t codeOf(Qt::Alignment alignment) {
  if (alignment & Qt::AlignJustify) return 4;
  if (alignment & Qt::AlignHCenter) return 2;
  if ((alignment & Qt::AlignRight) && (alignment & Qt::AlignAbsolute)) return 3;
  if ((alignment & Qt::AlignLeft) && (alignment & Qt::AlignAbsolute)) return 1;
  return 0;
}

}  // namespace

// Counts UTF-16 units, as QTextCursor positions do, so a character outside the basic plane counts
// as 2; the size of text() would be UTF-8 bytes.
int32_t TextArea::length() const { return int32_t(toPlainText().size()); }

int32_t TextArea::selStart() const { return int32_t(textCursor().selectionStart()); }

int32_t TextArea::selLength() const {
  const QTextCursor cursor = textCursor();
  return int32_t(cursor.selectionEnd() - cursor.selectionStart());
}

// Moving without KeepAnchor takes the anchor along and drops the selection, so a caller sets the
// start first and the length after it.
void TextArea::setSelStart(int32_t start) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(std::clamp(start, 0, length()));
  setTextCursor(cursor);
}

// Keeps the start and moves the end. In a text of 10 characters with the start at 8, a length of 5
// ends at 10 and selects 2; a negative length selects none.
void TextArea::setSelLength(int32_t length) {
  QTextCursor cursor = textCursor();
  const int start = cursor.selectionStart();
  cursor.setPosition(start);
  cursor.setPosition(std::clamp(start + std::max(length, 0), 0, this->length()), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

// A known face brings its own family and style and takes over base's pixel size, if it has one; an
// empty or unknown name leaves base as it is. A size above 0 then wins, rounded to whole pixels
// and at least 1: 12.5 gives 13, 0.3 gives 1.
QFont TextArea::fontOfFace(const std::string& name, float size, const QFont& base) const {
  QFont font = base;
  if (!name.empty()) {
    if (const coretext::FontFacePtr face = coretext::FontCatalog::faceNamed(name)) {
      font = fontFor(face->drawFamily, 0);
      font.setStyleName(QString::fromStdString(face->drawStyle));
      if (base.pixelSize() > 0) font.setPixelSize(base.pixelSize());
    }
  }
  if (size > 0) font.setPixelSize(std::max(1, int(std::lround(size))));
  return font;
}

void TextArea::setDefaultTextFont(const std::string& name) {
  defaultFontName_ = name;
  // Passing defaultSize_ keeps the size chosen by setDefaultTextSize when the face changes,
  // whichever of the two is set first.
  document()->setDefaultFont(fontOfFace(name, defaultSize_, document()->defaultFont()));
}

void TextArea::setDefaultTextSize(float size) {
  defaultSize_ = size;
  document()->setDefaultFont(fontOfFace({}, size, document()->defaultFont()));
}

void TextArea::setDefaultTextColor(Color color) {
  defaultColor_ = color;
  QPalette p = palette();
  p.setColor(QPalette::Text, qColorOf(color));
  setPalette(p);
}

// Merging touches only the properties set in the format, so making text bold leaves its font and
// colour alone. With nothing selected, the format applies to what is typed next.
void TextArea::applyToSelection(const QTextCharFormat& format) {
  QTextCursor cursor = textCursor();
  if (cursor.hasSelection())
    cursor.mergeCharFormat(format);
  else
    mergeCurrentCharFormat(format);
}

void TextArea::setSelTextFont(const std::string& name) {
  // The font is resolved only for its family and style name; its size is not copied, so the
  // selected text keeps its own.
  const QFont font = fontOfFace(name, 0, currentCharFormat().font());
  QTextCharFormat format;
  format.setFontFamilies(font.families());
  format.setFontStyleName(font.styleName());
  applyToSelection(format);
}

void TextArea::setSelTextSize(float size) {
  QTextCharFormat format;
  format.setProperty(QTextFormat::FontPixelSize, std::max(1, int(std::lround(size))));
  applyToSelection(format);
}

void TextArea::setSelTextColor(Color color) {
  QTextCharFormat format;
  format.setForeground(qColorOf(color));
  applyToSelection(format);
}

void TextArea::setSelBold(bool bold) {
  QTextCharFormat format;
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  applyToSelection(format);
}

bool TextArea::selBold() const { return currentCharFormat().fontWeight() >= QFont::Bold; }

void TextArea::setSelText(const std::string& text) {
  QTextCursor cursor = textCursor();
  cursor.insertText(QString::fromStdString(text), currentCharFormat());
  setTextCursor(cursor);
}

// Alignment belongs to whole paragraphs: each block the selection touches changes, or the cursor's
// block when nothing is selected.
void TextArea::setSelAlignment(int32_t alignment) {
  QTextCursor cursor = textCursor();
  QTextBlockFormat format;
  format.setAlignment(alignmentOf(alignment));
  cursor.mergeBlockFormat(format);
}

std::string TextArea::selTextFontFamily() const {
  const QStringList families = currentCharFormat().fontFamilies().toStringList();
  return (families.isEmpty() ? document()->defaultFont().family() : families.front()).toStdString();
}

float TextArea::selTextSize() const {
  const QTextCharFormat format = currentCharFormat();
  if (format.hasProperty(QTextFormat::FontPixelSize)) return float(format.intProperty(QTextFormat::FontPixelSize));
  return float(document()->defaultFont().pixelSize());
}

Color TextArea::selTextColor() const {
  const QTextCharFormat format = currentCharFormat();
  return format.hasProperty(QTextFormat::ForegroundBrush) ? colorOf(format.foreground().color())
                                                          : colorOf(palette().color(QPalette::Text));
}

int32_t TextArea::selAlignment() const { return codeOf(textCursor().blockFormat().alignment()); }

void TextArea::setBackgroundColor(Color color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, qColorOf(color));
  setPalette(p);
}

Color TextArea::backgroundColor() const { return colorOf(palette().color(QPalette::Base)); }

void TextArea::setHasBorder(bool border) { setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame); }

void TextArea::setScrollBarsVisible(bool visible) {
  setVerticalScrollBarPolicy(visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(visible ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

// Changes the palette's inactive group alone. Hiding needs both colours: a transparent highlight,
// and the normal text colour, since highlighted text might not be readable without its background.
// Showing copies the active colours, so the selection looks the same with and without focus.
void TextArea::setSelectionHiddenWhileInactive(bool hidden) {
  QPalette p = palette();
  p.setColor(QPalette::Inactive, QPalette::Highlight,
             hidden ? QColor(Qt::transparent) : p.color(QPalette::Active, QPalette::Highlight));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText,
             hidden ? p.color(QPalette::Active, QPalette::Text) : p.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(p);
}

bool TextArea::spellChecking() const { return spellChecker_ && spellChecker_->enabled(); }

// The checker is made at the first call, even one with false, and kept when checking goes off. As
// a member it is destroyed before the QTextEdit base and the document it works on.
void TextArea::setSpellChecking(bool check) {
  if (!spellChecker_) spellChecker_ = std::make_unique<SpellChecker>(document());
  spellChecker_->setEnabled(check);
}

bool TextArea::misspelled(const std::string& word) const {
  return spellChecker_ && spellChecker_->misspelled(QString::fromStdString(word));
}

void TextArea::TextChange() {}

void TextArea::LostFocus() {}

void TextArea::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  UnhandledException::guard([this] { LostFocus(); });
}

void TextArea::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  // The clicked word gets a cursor of its own, so looking it up does not move the user's selection
  // or insertion point.
  QTextCursor word = cursorForPosition(event->pos());
  word.select(QTextCursor::WordUnderCursor);
  const std::vector<QString> offered =
      spellChecker_ ? spellChecker_->suggestions(word.selectedText()) : std::vector<QString>{};
  if (!offered.empty()) {
    // Inserting before a null action appends, so the suggestions also work in an empty menu;
    // otherwise they come above the standard entries.
    QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().front();
    for (const QString& suggestion : offered) {
      QAction* replace = new QAction(suggestion, menu.get());
      // The lambda holds a copy of the cursor with the word still selected, so insertText replaces
      // that word; it is mutable because insertText changes the cursor.
      connect(replace, &QAction::triggered, this, [this, word, suggestion]() mutable { word.insertText(suggestion); });
      menu->insertAction(first, replace);
    }
    menu->insertSeparator(first);
  }
  // Blocks until the menu closes, so the menu and the suggestion actions it owns live through the
  // choice and are deleted on return.
  menu->exec(event->globalPos());
}

}  // namespace framework::ui
