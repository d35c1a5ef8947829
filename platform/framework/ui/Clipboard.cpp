/*
 * Reads the system clipboard directly and gathers additions apart from it until Close() hands them
 * over in one piece. Data added here therefore cannot be read back through the same object before
 * it is closed, and afterwards every read answers empty or false.
 */
#include "platform/framework/ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace framework::ui {

namespace {

QClipboard* systemClipboard() {
  // QGuiApplication::clipboard() needs an interface application; under any other, reads find
  // nothing.
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

const QMimeData* contents() {
  QClipboard* clipboard = systemClipboard();
  return clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
}

}  // namespace

Clipboard::Clipboard() = default;

Clipboard::~Clipboard() { Close(); }

bool Clipboard::RawDataAvailable(const std::string& format) const {
  const QMimeData* data = closed_ ? nullptr : contents();
  return data && data->hasFormat(QString::fromStdString(format));
}

std::string Clipboard::RawData(const std::string& format) const {
  const QMimeData* data = closed_ ? nullptr : contents();
  if (!data) return std::string();
  const QByteArray bytes = data->data(QString::fromStdString(format));
  // The length is passed explicitly so that zero bytes inside the data survive.
  return std::string(bytes.constData(), size_t(bytes.size()));
}

bool Clipboard::TextAvailable() const {
  const QMimeData* data = closed_ ? nullptr : contents();
  return data && data->hasText() && !data->text().isEmpty();
}

std::string Clipboard::Text() const {
  const QMimeData* data = closed_ ? nullptr : contents();
  return data && data->hasText() ? data->text().toStdString() : std::string();
}

bool Clipboard::PictureAvailable() const {
  const QMimeData* data = closed_ ? nullptr : contents();
  return data && data->hasImage();
}

void Clipboard::AddRawData(const std::string& format, const std::string& bytes) {
  if (closed_) return;
  if (!pending_) pending_ = std::make_unique<QMimeData>();
  // Adding the same format twice keeps the later bytes.
  pending_->setData(QString::fromStdString(format), QByteArray(bytes.data(), qsizetype(bytes.size())));
}

void Clipboard::Close() {
  if (closed_) return;
  closed_ = true;
  // With nothing added, the clipboard keeps what it held.
  if (!pending_) return;
  // The clipboard takes ownership, hence release(); without one, the reset below frees the data.
  if (QClipboard* clipboard = systemClipboard()) clipboard->setMimeData(pending_.release(), QClipboard::Clipboard);
  pending_.reset();
}

}  // namespace framework::ui
