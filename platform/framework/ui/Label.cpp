#include "platform/framework/ui/Label.h"

#include <QApplication>

namespace framework::ui {

Label::Label(const std::string& text, QWidget* parent) : QLabel(parent), RectControl(this) {
  setTextFormat(Qt::PlainText);
  setText(text);
}

void Label::setText(const std::string& text) {
  text_ = text;
  QLabel::setText(QString::fromStdString(shownText(text)));
}

void Label::setTextAlign(int32_t alignment) {
  textAlign_ = alignment;
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (alignment == AlignCenter) horizontal = Qt::AlignHCenter;
  if (alignment == AlignRight) horizontal = Qt::AlignRight;
  setAlignment(horizontal | Qt::AlignVCenter);
}

void Label::setTextFont(const std::string& font) {
  textFont_ = font;
  QFont shown = QApplication::font();
  if (font == "SmallSystem" && shown.pointSizeF() > 0) {
    shown.setPointSizeF(shown.pointSizeF() * 11.0 / 13.0);
  } else if (!font.empty() && font != "System") {
    shown.setFamily(QString::fromStdString(font));
  }
  setFont(shown);
}

void Label::setBold(bool bold) {
  QFont shown = font();
  shown.setBold(bold);
  setFont(shown);
}

std::string Label::shownText(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      shown += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      shown += '&';
      ++i;
    }
  }
  return shown;
}

}  // namespace framework::ui
