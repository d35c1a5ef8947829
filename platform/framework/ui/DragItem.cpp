/*
 * Serves both ends of a drag. Built from mime data, an item copies out the accepted file and raw
 * data; built for a window, it gathers a payload that Drag passes to the current starter. That
 * starter is one shared function: by default it runs a QDrag, and while a DragRecorder lives it
 * stores a copy of the item instead.
 */
#include "platform/framework/ui/DragItem.h"

#include <QDrag>
#include <QFileInfo>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

namespace framework::ui {

namespace {

// The first local file the drag names that exists as a regular file.
QString firstRegularFile(const QMimeData& data) {
  if (!data.hasUrls()) return {};
  // Addresses that are not local are passed over, but the first local one settles the answer: a
  // folder followed by a file yields an empty path.
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) continue;
    const QFileInfo info(url.toLocalFile());
    if (info.exists() && info.isFile()) return info.absoluteFilePath();
    return {};  // only the first file counts
  }
  return {};
}

}  // namespace

DragItem::DragItem(const QMimeData& data, const std::vector<FileTypePtr>& fileTypes,
                   const std::vector<std::string>& rawTypes) {
  const QString path = firstRegularFile(data);
  if (!path.isEmpty()) {
    FolderItemPtr file = FolderItem::create(path.toStdString());
    if (FileTypes::acceptsByContent(fileTypes, *file)) file_ = std::move(file);
  }
  for (const std::string& type : rawTypes) {
    const QString format = QString::fromStdString(type);
    if (data.hasFormat(format)) raw_.emplace_back(type, data.data(format).toStdString());
  }
}

bool DragItem::RawDataAvailable(const std::string& type) const {
  for (const auto& [name, text] : raw_)
    if (name == type) return true;
  return false;
}

std::string DragItem::RawData(const std::string& type) const {
  for (const auto& [name, text] : raw_)
    if (name == type) return text;
  return {};
}

DragItem::DragItem(QWidget* window, int32_t left, int32_t top, int32_t width, int32_t height)
    : window_(window), rect_(left, top, width, height) {}

void DragItem::setRawData(const std::string& type, const std::string& text) {
  for (auto& [name, value] : raw_)
    if (name == type) {
      value = text;
      return;
    }
  raw_.emplace_back(type, text);
}

std::unique_ptr<QMimeData> DragItem::mimeData() const {
  auto data = std::make_unique<QMimeData>();
  for (const auto& [type, text] : raw_)
    data->setData(QString::fromStdString(type), QByteArray(text.data(), qsizetype(text.size())));
  return data;
}

DragItem::starter& DragItem::currentStarter() {
  static starter start = [](const DragItem& item) {
    // window_ is a QPointer, so a window destroyed since the item was made reads as null here too.
    if (!item.window_) return;
    auto* drag = new QDrag(item.window_);
    // QDrag takes ownership of the mime data, hence the release.
    drag->setMimeData(item.mimeData().release());
    if (item.picture_) drag->setPixmap(QPixmap::fromImage(item.picture_->image()));
    drag->setHotSpot(item.hotSpot());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
    drag->deleteLater();
  };
  return start;
}

void DragItem::Drag() { currentStarter()(*this); }

// The old starter is copied before the body replaces it. The new one captures this, so nested
// recorders must go in reverse order of creation.
DragRecorder::DragRecorder() : previous_(DragItem::currentStarter()) {
  DragItem::currentStarter() = [this](const DragItem& item) { drags_.push_back(item); };
}

DragRecorder::~DragRecorder() { DragItem::currentStarter() = previous_; }

}  // namespace framework::ui
