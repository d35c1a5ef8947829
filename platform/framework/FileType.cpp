/*
 * Matches file items to declared file types through one process-wide list that add fills. Lookups
 * walk that list in the order of adding, so the first match wins. Functions that take a
 * ";"-separated text of type names turn it into types with typesNamed and then work on the
 * extension lists. Extensions are compared without their leading dot and without regard to case,
 * while type names must match exactly.
 */
#include "platform/framework/FileType.h"

#include <QMimeDatabase>
#include <algorithm>
#include <utility>

#include "platform/framework/PathNames.h"
#include "platform/framework/String.h"

namespace framework {

namespace {

// A function-local static is built on first use, so types can be added from other static
// initialisers whatever order those run in.
std::vector<FileTypePtr>& registry() {
  static std::vector<FileTypePtr> types;
  return types;
}

std::string withoutLeadingDot(std::string extension) {
  if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
  return extension;
}

std::string extensionOf(const FolderItem& item) { return pathExtension(item.name()); }

}  // namespace

FileType::FileType(std::string typeName, std::string extensionList, std::string macTypeCode, std::string macCreatorCode)
    : name_(std::move(typeName)),
      extensions_(std::move(extensionList)),
      macType_(std::move(macTypeCode)),
      macCreator_(std::move(macCreatorCode)) {}

// Without a ";" find gives npos and substr takes the whole text. ".jpg;.jpeg" gives "jpg".
std::string FileType::firstExtension() const { return withoutLeadingDot(extensions_.substr(0, extensions_.find(';'))); }

std::vector<std::string> FileType::extensionList() const {
  std::vector<std::string> list;
  size_t start = 0;
  while (start <= extensions_.size()) {
    // The min turns npos into the text's size, so the last entry ends at the end of the text and
    // the next start lies past it, which stops the loop. ".jpg;;png" gives "jpg" and "png"; the
    // empty middle entry is dropped below.
    const size_t end = std::min(extensions_.find(';', start), extensions_.size());
    std::string one = withoutLeadingDot(extensions_.substr(start, end - start));
    if (!one.empty()) list.push_back(std::move(one));
    start = end + 1;
  }
  return list;
}

bool FileType::hasExtension(const std::string& extension) const {
  const String wanted(withoutLeadingDot(extension));
  for (const std::string& one : extensionList())
    if (String(one) == wanted) return true;
  return false;
}

namespace FileTypes {

void add(const FileTypePtr& type) {
  if (!type) return;
  auto& types = registry();
  // Compares pointers, not names: two separate objects with the same name both enter the list, and
  // named then finds the earlier one.
  if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
}

const std::vector<FileTypePtr>& all() { return registry(); }

FileTypePtr typeOf(const FolderItem& item) {
  const std::string extension = extensionOf(item);
  if (extension.empty()) return nullptr;
  for (const FileTypePtr& type : registry())
    if (type->hasExtension(extension)) return type;
  return nullptr;
}

FileTypePtr named(const std::string& typeName) {
  for (const FileTypePtr& type : registry())
    if (type->name() == typeName) return type;
  return nullptr;
}

std::vector<FileTypePtr> typesNamed(const std::string& typeNames) {
  std::vector<FileTypePtr> types;
  size_t start = 0;
  while (start < typeNames.size()) {
    const size_t end = std::min(typeNames.find(';', start), typeNames.size());
    const FileTypePtr type = named(typeNames.substr(start, end - start));
    // Names that match no type give nil and are passed over, and a type named twice keeps its
    // first place.
    if (type && std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
    start = end + 1;
  }
  return types;
}

std::vector<std::string> nameFilters(const std::string& typeNames) {
  std::vector<std::string> filters;
  for (const FileTypePtr& type : typesNamed(typeNames)) {
    std::string patterns;
    for (const std::string& extension : type->extensionList())
      patterns += (patterns.empty() ? "*." : " *.") + extension;
    filters.push_back(type->name() + " (" + patterns + ")");
  }
  return filters;
}

std::vector<std::string> extensionsOf(const std::string& typeNames) {
  std::vector<std::string> extensions;
  for (const FileTypePtr& type : typesNamed(typeNames))
    for (const std::string& extension : type->extensionList())
      if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end())
        extensions.push_back(extension);
  return extensions;
}

bool accepts(const std::string& typeNames, const FolderItem& item) {
  const std::string extension = extensionOf(item);
  if (extension.empty()) return false;
  for (const FileTypePtr& type : typesNamed(typeNames))
    if (type->hasExtension(extension)) return true;
  return false;
}

bool acceptsByContent(const std::vector<FileTypePtr>& types, const FolderItem& item) {
  const std::string extension = extensionOf(item);
  auto carries = [&](const std::string& candidate) {
    return std::any_of(types.begin(), types.end(), [&](const FileTypePtr& t) { return t->hasExtension(candidate); });
  };
  // An extension settles the answer alone, so the file's bytes are looked at only for a name that
  // has none.
  if (!extension.empty()) return carries(extension);
  // MatchContent makes Qt judge by the bytes and not by the name. One content type can have
  // several suffixes, and a single one carried by a type is enough.
  const QMimeType content =
      QMimeDatabase().mimeTypeForFile(QString::fromStdString(item.nativePath()), QMimeDatabase::MatchContent);
  const QStringList suffixes = content.suffixes();
  return std::any_of(suffixes.begin(), suffixes.end(), [&](const QString& s) { return carries(s.toStdString()); });
}

}  // namespace FileTypes

}  // namespace framework
