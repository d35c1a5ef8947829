#include "platform/framework/ui/TextArea.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace framework::ui {

TextArea::TextArea(QWidget* parent) : QTextEdit(parent), RectControl(this) {
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::WidgetWidth);
}

std::string TextArea::text() const { return toPlainText().toStdString(); }

void TextArea::setText(const std::string& text) { setPlainText(QString::fromStdString(text)); }

void TextArea::setTextFont(const std::string& name, double points) {
  QFont font = name == "SystemFixed" ? QFontDatabase::systemFont(QFontDatabase::FixedFont) : QApplication::font();
  if (name == "SmallSystem")
    font.setPointSizeF(font.pointSizeF() > 2 ? font.pointSizeF() - 2 : font.pointSizeF());
  else if (name != "System" && name != "SystemFixed" && !name.empty())
    font.setFamily(QString::fromStdString(name));
  if (points > 0) font.setPointSizeF(points);
  setFont(font);
  document()->setDefaultFont(font);
}

std::string TextArea::textFontFamily() const { return QFontInfo(font()).family().toStdString(); }

bool TextArea::fixedPitch() const { return QFontInfo(font()).fixedPitch(); }

}  // namespace framework::ui
