#include "platform/framework/ui/TextArea.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontInfo>

#include "platform/coretext/CTFont.h"
#include "platform/coretext/FontCatalog.h"
#include "platform/framework/UnhandledException.h"
#include "platform/native/NSScrollView.h"

namespace framework::ui {

TextArea::TextArea(QWidget* parent) : QTextEdit(parent), RectControl(this) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::WidgetWidth);
  adoptNativeView(new native::NSScrollView(this));
}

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

void TextArea::setTextFont(const std::string& name, double points) {
  QFont font = name == "SystemFixed" ? fixedPitchFont() : QApplication::font();
  if (name == "SmallSystem")
    font.setPointSizeF(font.pointSizeF() > 2 ? font.pointSizeF() - 2 : font.pointSizeF());
  else if (name != "System" && name != "SystemFixed" && !name.empty())
    font.setFamily(QString::fromStdString(name));
  if (points > 0) font.setPointSizeF(points);
  setFont(font);
  document()->setDefaultFont(font);
}

std::string TextArea::textFontFamily() const { return QFontInfo(font()).family().toStdString(); }

bool TextArea::fixedPitch() const {
  const coretext::FontFacePtr face = coretext::FontCatalog::familyFace(textFontFamily(), 400, false);
  return face ? face->fixedPitch() : QFontInfo(font()).fixedPitch();
}

void TextArea::raiseClose() {
  if (closed_) return;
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
