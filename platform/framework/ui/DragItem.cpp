#include "platform/framework/ui/DragItem.h"

#include <QFileInfo>
#include <QUrl>

namespace framework::ui {

namespace {

// The first local file the drag names that exists as a regular file.
QString firstRegularFile(const QMimeData& data) {
  if (!data.hasUrls()) return {};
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

}  // namespace framework::ui
