/*
 * Turns QLineEdit's signals and events into the framework's field events and tells the native
 * NSTextField of focus and border changes. The static_casts of nativeView() rely on the
 * NSTextField adopted in the constructor still being the native view. On focus changes Qt's
 * handling comes first, then the native field, then the handler; a key goes to KeyDown first and
 * reaches QLineEdit only if not consumed.
 */
#include "platform/framework/ui/TextField.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "platform/framework/UnhandledException.h"
#include "platform/native/NSControls.h"

namespace framework::ui {

TextField::TextField(QWidget* parent) : QLineEdit(parent), RectControl(this) {
  adoptNativeView(new native::NSTextField(&native::NSTextField::classRecord(), this, false));
  static_cast<native::NSTextField*>(nativeView())->focusChanged();
  connect(this, &QLineEdit::textChanged, this, [this] { UnhandledException::guard([this] { TextChange(); }); });
}

// QLineEdit's selectionStart is -1 with nothing selected, hence the cursor position.
int32_t TextField::selStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

int32_t TextField::selLength() const { return hasSelectedText() ? selectionLength() : 0; }

void TextField::select(int32_t start, int32_t length) {
  // Takes the QString's size, as the class's own text() would give UTF-8 bytes.
  const int32_t size = static_cast<int32_t>(QLineEdit::text().size());
  start = std::clamp(start, 0, size);
  // Clamped against the start already clamped: with 10 characters, start 8 and length 5 select 2.
  length = std::clamp(length, 0, size - start);
  setSelection(start, length);
}

bool TextField::hasBorder() const { return static_cast<native::NSTextField*>(nativeView())->bezeled; }

void TextField::setBorder(bool border) {
  auto* field = static_cast<native::NSTextField*>(nativeView());
  field->bezeled = border;
  field->attributesChanged();
}

void TextField::setDigitLimit(int32_t maximum) {
  // The line edit does not delete a validator it is given, so the old one goes here instead of
  // staying a child until the field is destroyed; a limit of 0 then leaves none.
  delete validator();
  if (maximum <= 0) return;
  const QRegularExpression digits(QStringLiteral("\\d{0,%1}").arg(maximum));
  setValidator(new QRegularExpressionValidator(digits, this));
}

void TextField::setAlignment(Alignment alignment) {
  const Qt::Alignment horizontal = alignment == Alignment::Right    ? Qt::AlignRight
                                   : alignment == Alignment::Center ? Qt::AlignHCenter
                                                                    : Qt::AlignLeft;
  // Qt replaces both axes at once, so vertical centring has to be given again.
  QLineEdit::setAlignment(horizontal | Qt::AlignVCenter);
}

std::string TextField::keyText(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Enter: return "\x03";
    case Qt::Key_Return: return "\r";
    case Qt::Key_Left: return "\x1c";
    case Qt::Key_Right: return "\x1d";
    case Qt::Key_Up: return "\x1e";
    case Qt::Key_Down: return "\x1f";
    case Qt::Key_Backspace: return "\b";
    case Qt::Key_Tab: return "\t";
    case Qt::Key_Escape: return "\x1b";
    case Qt::Key_Delete: return "\x7f";
    default: break;
  }
  if (event.key() == Qt::Key_J && (event.modifiers() & Qt::ControlModifier)) return "\n";
  return event.text().toStdString();
}

bool TextField::event(QEvent* event) {
  if (event->type() == QEvent::Show && !opened_) {
    opened_ = true;
    UnhandledException::guard([this] { Open(); });
  }
  return QLineEdit::event(event);
}

void TextField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  static_cast<native::NSTextField*>(nativeView())->focusChanged();
  UnhandledException::guard([this] { GotFocus(); });
}

void TextField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  static_cast<native::NSTextField*>(nativeView())->focusChanged();
  UnhandledException::guard([this] { LostFocus(); });
}

void TextField::keyPressEvent(QKeyEvent* event) {
  const std::string key = keyText(*event);
  // Stays false unless KeyDown answers true; keys without text, such as Shift alone, skip KeyDown
  // and go to QLineEdit.
  bool consumed = false;
  if (!key.empty()) UnhandledException::guard([&] { consumed = KeyDown(key); });
  if (consumed) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace framework::ui
