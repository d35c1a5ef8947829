#include "platform/framework/ui/Label.h"

namespace framework::ui {

Label::Label(const std::string& text, QWidget* parent) : QLabel(parent), RectControl(this) {
  setTextFormat(Qt::PlainText);
  setText(text);
}

void Label::setText(const std::string& text) {
  text_ = text;
  QLabel::setText(QString::fromStdString(shownText(text)));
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
