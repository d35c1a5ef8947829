/*
 * Reads and edits a bookmark file shared between programs, touching only what concerns one
 * program. Each operation builds a fresh ListFile, loads the whole document, works on its DOM and,
 * after an edit, saves the whole document back, so no parsed state lasts between calls. The result
 * of the load steers the operation: a missing file counts as an empty list, and a damaged one
 * stops the operation before any write. The helpers walk from a bookmark down through info and
 * metadata to the application elements, making missing levels only when asked to.
 */
#include "platform/native/RecentlyUsedList.h"

#include <QDateTime>
#include <QDomDocument>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "platform/framework/AtomicFile.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Folders.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/SystemLog.h"

namespace native {

namespace {

const QString kBookmarkNS = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString kMimeNS = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
const QString kMetadataOwner = QStringLiteral("http://freedesktop.org");

// Missing and Damaged are kept apart because a new list may be created where none exists, but one
// that could not be read must not be overwritten.
enum class Loaded { Parsed, Missing, Damaged };

// The shared list of recent files; one larger than this is taken as damaged.
constexpr size_t kLargestList = size_t(64) << 20;

// UTC with milliseconds, so that two files noted within the same second still sort in the right
// order.
QString nowText() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

// Tries the two forms in turn. A missing or unreadable attribute gives an invalid time rather than
// a failure, so its bookmark is still listed.
QDateTime timeOf(const QDomElement& element, const char* attribute) {
  QDateTime time = QDateTime::fromString(element.attribute(attribute), Qt::ISODateWithMs);
  if (!time.isValid()) time = QDateTime::fromString(element.attribute(attribute), Qt::ISODate);
  return time;
}

// Elements are named with the prefixes the list declares on its root
// ("bookmark:", "mime:"), as the desktop's writers name them.
std::vector<QDomElement> childElements(const QDomNode& parent, const QString& tagName) {
  std::vector<QDomElement> found;
  for (QDomElement child = parent.firstChildElement(tagName); !child.isNull();
       child = child.nextSiblingElement(tagName))
    found.push_back(child);
  return found;
}

// Collects the elements first instead of walking them in place, so that clear() can remove a
// bookmark while it loops: a removed node no longer leads to its next sibling. The elements are
// handles onto the document's own nodes, so a change made through one changes the document.
std::vector<QDomElement> bookmarks(const QDomDocument& document) {
  std::vector<QDomElement> found;
  for (QDomElement child = document.documentElement().firstChildElement("bookmark"); !child.isNull();
       child = child.nextSiblingElement("bookmark"))
    found.push_back(child);
  return found;
}

// The <metadata owner="http://freedesktop.org"> of the bookmark, made when
// `create` and missing.
QDomElement metadataOf(QDomDocument& document, QDomElement bookmark, bool create) {
  QDomElement info = bookmark.firstChildElement("info");
  if (info.isNull()) {
    if (!create) return {};
    info = bookmark.appendChild(document.createElement("info")).toElement();
  }
  // A bookmark may carry metadata blocks of several owners; the others are passed over and stay as
  // they are.
  for (QDomElement metadata = info.firstChildElement("metadata"); !metadata.isNull();
       metadata = metadata.nextSiblingElement("metadata"))
    if (metadata.attribute("owner") == kMetadataOwner) return metadata;
  if (!create) return {};
  QDomElement metadata = document.createElement("metadata");
  metadata.setAttribute("owner", kMetadataOwner);
  return info.appendChild(metadata).toElement();
}

// Without `create`, a missing level anywhere on the way down gives a null element. With it, info,
// metadata and applications are made as needed.
QDomElement applicationsOf(QDomDocument& document, QDomElement bookmark, bool create) {
  QDomElement metadata = metadataOf(document, bookmark, create);
  if (metadata.isNull()) return {};
  auto found = childElements(metadata, "bookmark:applications");
  if (!found.empty()) return found.front();
  if (!create) return {};
  return metadata.appendChild(document.createElement("bookmark:applications")).toElement();
}

QDomElement applicationNamed(QDomDocument& document, QDomElement bookmark, const QString& name) {
  // Passes false so that looking a program up never alters the document; clear() relies on this
  // when it decides whether there is anything to save.
  QDomElement applications = applicationsOf(document, bookmark, false);
  if (applications.isNull()) return {};
  for (QDomElement application : childElements(applications, "bookmark:application"))
    if (application.attribute("name") == name) return application;
  return {};
}

std::string localPathOf(const QDomElement& bookmark) {
  const QUrl url(bookmark.attribute("href"), QUrl::StrictMode);
  if (!url.isValid() || !url.isLocalFile() || !url.host().isEmpty()) return {};
  return url.toLocalFile().toStdString();
}

// Pairs the list's path with its parsed document for one operation. Call load() first, and save()
// only if the result was not Damaged: after that result the document is empty, and saving would
// replace the user's list with nothing.
class ListFile {
 public:
  explicit ListFile(std::string path) : path_(std::move(path)) {}

  Loaded load(const char* caller) {
    std::string bytes;
    // The path is empty when defaultPath() finds no data folder. Answering Damaged makes reading
    // yield nothing and makes both edits return false.
    if (path_.empty()) return Loaded::Damaged;
    if (!framework::FolderItem(path_).exists()) {
      document_ = emptyList();
      return Loaded::Missing;
    }
    QString error;
    int line = 0;
    std::string unread;
    if (!framework::FolderItem(path_).readContents(bytes, kLargestList, &unread)) {
      framework::SystemLog::log(std::string(caller) + " unable to read " + unread + "; the list is left as it is");
      document_ = QDomDocument();
      return Loaded::Damaged;
    }
    // Namespace processing is off, so tagName() and the child lookups compare prefixed names such
    // as "mime:mime-type" as plain text. Well-formed XML with another root element counts as
    // damaged too.
    if (!document_.setContent(QByteArray::fromStdString(bytes), false, &error, &line) ||
        document_.documentElement().tagName() != "xbel") {
      framework::SystemLog::log(std::string(caller) + " unable to read " + path_ + " (line " + std::to_string(line) +
                                ": " + error.toStdString() + "); the list is left as it is");
      document_ = QDomDocument();
      return Loaded::Damaged;
    }
    return Loaded::Parsed;
  }

  bool save(const char* caller) {
    // A folder that cannot be made shows in the write that fails.
    if (const framework::FolderItemPtr folder = framework::FolderItem(path_).parent())
      framework::makeFolderWithParents(folder->nativePath(), 0777);
    if (framework::writeFileAtomically(path_, document_.toByteArray(2).toStdString())) return true;
    framework::SystemLog::log(std::string(caller) + " unable to write " + path_);
    return false;
  }

  QDomDocument& document() { return document_; }

 private:
  // Both prefixes are declared on the root because new elements are made by plain createElement(),
  // which declares no namespace. Without them a namespace-aware reader would reject the prefixed
  // names.
  static QDomDocument emptyList() {
    QDomDocument document;
    document.setContent(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                   "<xbel version=\"1.0\" xmlns:bookmark=\"" +
                                   kBookmarkNS.toUtf8() + "\" xmlns:mime=\"" + kMimeNS.toUtf8() + "\"/>"),
                        false);
    return document;
  }

  std::string path_;
  QDomDocument document_;
};

}  // namespace

RecentlyUsedList::RecentlyUsedList(std::string applicationName, std::string exec)
    : applicationName_(std::move(applicationName)), exec_(std::move(exec)) {}

std::string RecentlyUsedList::defaultPath() {
  framework::FolderItemPtr data = framework::SpecialFolder::applicationData();
  return data ? data->nativePath() + "/recently-used.xbel" : std::string();
}

std::vector<std::string> RecentlyUsedList::recentPaths(int32_t maximum) const {
  ListFile file(path());
  if (file.load("NSDocumentController.recentDocumentURLs") != Loaded::Parsed) return {};
  QDomDocument& document = file.document();
  const QString name = QString::fromStdString(applicationName_);
  std::vector<std::pair<QDateTime, std::string>> listed;
  for (const QDomElement& bookmark : bookmarks(document)) {
    const std::string local = localPathOf(bookmark);
    if (local.empty() || applicationNamed(document, bookmark, name).isNull()) continue;
    listed.emplace_back(timeOf(bookmark, "modified"), local);
  }
  // Bookmarks are appended as they are made: of equal times, the later is newer.
  std::reverse(listed.begin(), listed.end());
  // The sort must be stable to keep the reversed order among equal times. With A at 9, B at 5 and
  // C at 9 in the file, the reversal gives C, B, A and the sort gives C, A, B.
  std::stable_sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> paths;
  // The limit applies after sorting, so the newest paths are the ones kept. A maximum of zero or
  // less gives an empty result.
  for (const auto& entry : listed)
    if (int32_t(paths.size()) < maximum) paths.push_back(entry.second);
  return paths;
}

bool RecentlyUsedList::note(const std::string& localPath, const std::string& mimeType) {
  ListFile file(path());
  if (file.load("NSDocumentController.noteNewRecentDocument:") == Loaded::Damaged) return false;
  QDomDocument& document = file.document();
  const QString now = nowText();
  QDomElement bookmark;
  // Comparing decoded paths also finds a bookmark whose href another program escaped differently.
  // The loop has no break, so if several bookmarks name the file, the last one is refreshed.
  for (const QDomElement& candidate : bookmarks(document))
    if (localPathOf(candidate) == localPath) bookmark = candidate;
  if (bookmark.isNull()) {
    bookmark = document.documentElement().appendChild(document.createElement("bookmark")).toElement();
    bookmark.setAttribute("href",
                          QString::fromUtf8(QUrl::fromLocalFile(QString::fromStdString(localPath)).toEncoded()));
    bookmark.setAttribute("added", now);
  }
  // Set for new and existing bookmarks alike. recentPaths() sorts by "modified", so this moves the
  // file to the front.
  bookmark.setAttribute("modified", now);
  bookmark.setAttribute("visited", now);

  QDomElement metadata = metadataOf(document, bookmark, true);
  auto mimeElements = childElements(metadata, "mime:mime-type");
  // Given a null reference node, insertBefore() makes the new element the first child, ahead of
  // any applications element.
  QDomElement mime = mimeElements.empty()
                         ? metadata.insertBefore(document.createElement("mime:mime-type"), QDomNode()).toElement()
                         : mimeElements.front();
  mime.setAttribute("type", QString::fromStdString(mimeType));

  const QString name = QString::fromStdString(applicationName_);
  QDomElement application = applicationNamed(document, bookmark, name);
  if (application.isNull()) {
    application = applicationsOf(document, bookmark, true)
                      .appendChild(document.createElement("bookmark:application"))
                      .toElement();
    application.setAttribute("name", name);
    // Starts at 0 because the increment below runs for new and old entries alike, so a first note
    // ends at 1.
    application.setAttribute("count", 0);
  }
  application.setAttribute("exec", QString::fromStdString(exec_));
  application.setAttribute("modified", now);
  // toInt() gives 0 for a missing or unreadable number, and max() lifts a negative one to 0. A
  // count of 3 becomes 4, while "-7" or "abc" becomes 1.
  application.setAttribute("count", std::max(0, application.attribute("count").toInt()) + 1);
  return file.save("NSDocumentController.noteNewRecentDocument:");
}

bool RecentlyUsedList::clear() {
  ListFile file(path());
  const Loaded loaded = file.load("NSDocumentController.clearRecentDocuments:");
  // Returning here keeps save() from creating an empty list where there was no file.
  if (loaded == Loaded::Missing) return true;
  if (loaded == Loaded::Damaged) return false;
  QDomDocument& document = file.document();
  const QString name = QString::fromStdString(applicationName_);
  bool changed = false;
  for (QDomElement bookmark : bookmarks(document)) {
    QDomElement application = applicationNamed(document, bookmark, name);
    if (application.isNull()) continue;
    // Fetched before the removal, since the application element has no parent afterwards.
    QDomElement applications = application.parentNode().toElement();
    applications.removeChild(application);
    changed = true;
    // Checked after the removal: a bookmark that listed two programs stays for the other one, and
    // one that listed only this program is dropped whole.
    if (childElements(applications, "bookmark:application").empty()) document.documentElement().removeChild(bookmark);
  }
  // A list that never named the program is not rewritten, and that counts as success.
  return !changed || file.save("NSDocumentController.clearRecentDocuments:");
}

std::string recentMimeTypeOf(const std::string& path) {
  if (QFileInfo(QString::fromStdString(path)).isDir()) return "inode/directory";
  return QMimeDatabase().mimeTypeForFile(QString::fromStdString(path)).name().toStdString();
}

}  // namespace native
