#include "library/cardShelfLinks.h"

#include <filesystem>
#include <system_error>

#include "platform/framework/FolderItem.h"
#include "platform/framework/String.h"
#include "platform/framework/SystemLog.h"

namespace cardShelfLinks {

namespace {

namespace fs = std::filesystem;

bool sameIgnoringCase(const std::string& text, const char* name) {
  return framework::String(text) == framework::String(name);
}

// The path with its links resolved as far as it exists; "" on failure.
std::string resolved(const std::string& path) {
  std::error_code error;
  const fs::path result = fs::weakly_canonical(fs::path(path), error);
  return error ? std::string() : result.string();
}

bool endsWithIgnoringCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() &&
         framework::String(text.substr(text.size() - end.size())) == framework::String(end);
}

// A card package folder directly inside a card folder of the library.
bool isLibraryPackage(const framework::FolderItem& item, const std::string& libraryPath) {
  if (libraryPath.empty() || !item.isFolder() || !endsWithIgnoringCase(item.name(), ".cardsU")) return false;
  const std::string package = resolved(item.nativePath());
  const std::string library = resolved(libraryPath);
  if (package.empty() || library.empty()) return false;
  return fs::path(package).parent_path().parent_path() == fs::path(library);
}

// A folder directly inside the library once links are resolved.
bool isLibraryFolder(const std::string& id, const std::string& libraryPath) {
  if (libraryPath.empty()) return false;
  const std::string folder = resolved(libraryPath + "/" + id);
  const std::string library = resolved(libraryPath);
  std::error_code error;
  return !folder.empty() && !library.empty() && fs::is_directory(folder, error) &&
         fs::path(folder).parent_path() == fs::path(library);
}

route fileRoute(const std::string& url, const std::string& pagePath, const std::string& libraryPath) {
  const std::string address = url.substr(0, url.find('#'));
  const framework::FolderItemPtr item = framework::FolderItem::fromURL(address);
  if (!item) return {};
  if (!pagePath.empty() && address.back() != '/' && resolved(item->nativePath()) == resolved(pagePath))
    return {action::load, url};
  if (address.back() == '/' && isLibraryPackage(*item, libraryPath)) return {action::openCard, url};
  return {};
}

}  // namespace

std::string schemeOf(const std::string& url) { return url.substr(0, url.find(':')); }

std::string valueOf(const std::string& url) {
  const size_t first = url.find(':');
  if (first == std::string::npos) return std::string();
  const size_t second = url.find(':', first + 1);
  return url.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

bool isStyleIdentifier(const std::string& id) {
  static const char* const blanks[] = {"blankPortrait", "blankSquare", "blankLandscape", "blankMoneyHolderPortrait",
                                       "blankMoneyHolderLandscape"};
  for (const char* blank : blanks)
    if (sameIgnoringCase(id, blank)) return true;
  if (id.empty()) return false;
  for (char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}

bool isPlainCardID(const std::string& id) {
  if (id.empty() || id == "." || id == "..") return false;
  for (unsigned char c : id)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

route routeLink(const std::string& url, const std::string& pagePath, const std::string& libraryPath) {
  const std::string scheme = schemeOf(url);
  if (sameIgnoringCase(scheme, "http") || sameIgnoringCase(scheme, "https")) return {action::browser, url};
  if (sameIgnoringCase(scheme, "newCardWithStyle")) {
    const std::string id = valueOf(url);
    if (isStyleIdentifier(id)) return {action::newCard, id};
    framework::SystemLog::log("cardAndStyleManager.CancelLoad refused " + url);
    return {};
  }
  if (sameIgnoringCase(scheme, "file")) return fileRoute(url, pagePath, libraryPath);
  if (sameIgnoringCase(scheme, "ext")) return {action::external, valueOf(url)};
  if (sameIgnoringCase(scheme, "action")) {
    const std::string id = valueOf(url);
    if (isPlainCardID(id) && isLibraryFolder(id, libraryPath)) return {action::cardMenu, id};
    return {action::missingCard, id};
  }
  return {};
}

}  // namespace cardShelfLinks
