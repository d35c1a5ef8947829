#include "bridge/cocoa/TQ_Sandbox_KitJSON.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

namespace TQ_Sandbox_Kit {

namespace {

// Sets an item's compact flag for a scope and restores it on every exit.
class CompactSetting {
 public:
  CompactSetting(framework::JSONItem& item, bool compact) : item_(item), saved_(item.compact()) {
    item_.setCompact(compact);
  }
  ~CompactSetting() { item_.setCompact(saved_); }
  CompactSetting(const CompactSetting&) = delete;
  CompactSetting& operator=(const CompactSetting&) = delete;

 private:
  framework::JSONItem& item_;
  bool saved_;
};

bool replaceFile(const std::string& path, const std::string& bytes) {
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size())) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace

bool writeToFile(const framework::JSONItemPtr& item, const framework::FolderItemPtr& target, bool compact) {
  if (!item || !target) return false;
  try {
    std::string text;
    {
      CompactSetting setting(*item, compact);
      text = item->toString();
    }
    if (target->isFolder()) return false;
    return replaceFile(target->nativePath(), text);
  } catch (...) {
    return false;
  }
}

framework::JSONItemPtr JSONItemFromFile(const framework::FolderItemPtr& file) {
  if (!file || !file->exists() || file->isFolder()) return nullptr;
  try {
    QFile in(QString::fromStdString(file->nativePath()));
    if (!in.open(QIODevice::ReadOnly)) return nullptr;
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) return nullptr;
    return framework::JSONItem::parse(bytes.toStdString());
  } catch (...) {
    return nullptr;
  }
}

}  // namespace TQ_Sandbox_Kit
