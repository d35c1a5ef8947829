#include "platform/framework/ui/TextArea.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

#include "platform/coretext/CTFont.h"
#include "platform/coretext/FontCatalog.h"

namespace framework::ui {

TextArea::TextArea(QWidget* parent) : QTextEdit(parent), RectControl(this) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::WidgetWidth);
}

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

}  // namespace framework::ui
