/*
 * Keeps the text and font settings as given and derives from them what QLabel shows; each font
 * setter rebuilds the whole font through applyFont.
 */
#include "platform/framework/ui/Label.h"

#include "platform/framework/ui/TextFont.h"

namespace framework::ui {

Label::Label(const std::string& text, QWidget* parent) : QLabel(parent), RectControl(this) {
  // Otherwise QLabel guesses the format and could take text with tags as rich text.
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

// "A && B &C" gives "A & B C"; in "&&&" the first two make one "&" and the last is dropped.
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

void Label::setTextFont(const std::string& name) {
  textFont_ = name;
  applyFont();
}

void Label::setTextSize(double size) {
  textSize_ = size;
  applyFont();
}

void Label::setBold(bool bold) {
  bold_ = bold;
  applyFont();
}

void Label::applyFont() {
  QFont shown = fontFor(textFont_, textSize_);
  shown.setBold(bold_);
  setFont(shown);
}

}  // namespace framework::ui
