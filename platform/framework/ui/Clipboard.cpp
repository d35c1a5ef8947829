#include "platform/framework/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace framework::ui {

namespace {

const QMimeData* contents() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

}  // namespace

bool Clipboard::RawDataAvailable(const std::string& format) const {
  const QMimeData* data = closed_ ? nullptr : contents();
  return data && data->hasFormat(QString::fromStdString(format));
}

bool Clipboard::TextAvailable() const {
  const QMimeData* data = closed_ ? nullptr : contents();
  return data && data->hasText() && !data->text().isEmpty();
}

bool Clipboard::PictureAvailable() const {
  const QMimeData* data = closed_ ? nullptr : contents();
  return data && data->hasImage();
}

}  // namespace framework::ui
