/*
 * Decides what a link of the shelf page leads to, without doing it: routeLink picks an action by
 * the URL's scheme and returns it with its value for the viewer to act on. File links are compared
 * with the page and the library on disk, and card IDs are looked up there. An unknown scheme ends
 * in the empty route, which refuses the link.
 */
#include "library/cardShelfLinks.h"

#include "platform/framework/FolderItem.h"
#include "platform/framework/PathNames.h"
#include "platform/framework/String.h"
#include "platform/framework/SystemLog.h"
#include "storage/cardManagement.h"

namespace cardShelfLinks {

namespace {

bool isScheme(const std::string& scheme, const char* name) { return framework::equalsIgnoringASCIICase(scheme, name); }

// The same existing file once links are resolved.
bool isSameFile(const framework::FolderItem& item, const std::string& path) {
  // An empty path means that the file can't be resolved. Without this test two missing files would
  // count as the same one.
  const std::string resolved = item.resolvedPath();
  return !resolved.empty() && resolved == framework::FolderItem(path).resolvedPath();
}

route fileRoute(const std::string& url, const std::string& pagePath, const std::string& libraryPath) {
  // The part after # is cut off for the comparison only, so "cardList.html#top" still loads as the
  // page. The address can't be empty, as it begins with "file", so back() is allowed.
  const std::string address = url.substr(0, url.find('#'));
  const framework::FolderItemPtr item = framework::FolderItem::fromURL(address);
  if (!item) return {};
  if (!pagePath.empty() && address.back() != '/' && isSameFile(*item, pagePath)) return {action::load, url};
  // A card package is a folder, so only an address ending in a slash can name one.
  if (address.back() != '/' || libraryPath.empty()) return {};
  const framework::FolderItemPtr card = cardManagement::libraryCard(*item, framework::FolderItem(libraryPath));
  if (!card) return {};
  return {action::openCard, *card == *item ? url : card->urlPath()};
}

// Whether the card folder of that ID holds a card of the library.
bool namesLibraryCard(const std::string& id, const std::string& libraryPath) {
  return !libraryPath.empty() && isPlainCardID(id) &&
         cardManagement::findCardByID(id, framework::FolderItem(libraryPath)) != nullptr;
}

}  // namespace

// Without a colon the whole URL is the answer.
std::string schemeOf(const std::string& url) { return url.substr(0, url.find(':')); }

std::string valueOf(const std::string& url) {
  const size_t first = url.find(':');
  if (first == std::string::npos) return std::string();
  const size_t second = url.find(':', first + 1);
  // Cut first and decoded afterwards: "action:42:x" gives "42", while "ext:a%3Ab" keeps its
  // encoded colon and gives "a:b".
  const std::string value = url.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  return framework::DecodeURLComponent(framework::String::fromBytes(value, framework::TextEncoding::UTF8)).bytes();
}

bool isStyleIdentifier(const std::string& id) {
  static const char* const blanks[] = {"blankPortrait", "blankSquare", "blankLandscape", "blankMoneyHolderPortrait",
                                       "blankMoneyHolderLandscape"};
  for (const char* blank : blanks)
    if (framework::String(id) == framework::String(blank)) return true;
  // The digit loop finds no fault in an empty text and would accept it.
  if (id.empty()) return false;
  for (char c : id)
    if (c < '0' || c > '9') return false;
  return true;
}

// Stricter than a single name on purpose: the ID comes from a link of a web
// page, and the card folders the program makes never hold a backslash or a
// control character, while other stored names (packages, archive entries)
// may.
bool isPlainCardID(const std::string& id) {
  if (!framework::isSingleName(id)) return false;
  // Unsigned, so that UTF-8 bytes from 0x80 up aren't taken as negative and refused as control
  // characters.
  for (unsigned char c : id)
    if (c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

route routeLink(const std::string& url, const std::string& pagePath, const std::string& libraryPath) {
  const std::string scheme = schemeOf(url);
  if (isScheme(scheme, "http") || isScheme(scheme, "https")) return {action::browser, url};
  if (isScheme(scheme, "newCardWithStyle")) {
    const std::string id = valueOf(url);
    if (isStyleIdentifier(id)) return {action::newCard, id};
    framework::SystemLog::log("cardAndStyleManager.CancelLoad refused " + url);
    return {};
  }
  if (isScheme(scheme, "file")) return fileRoute(url, pagePath, libraryPath);
  if (isScheme(scheme, "ext")) return {action::external, valueOf(url)};
  if (isScheme(scheme, "action")) {
    const std::string id = valueOf(url);
    if (namesLibraryCard(id, libraryPath)) return {action::cardMenu, id};
    // Not refused, so that the user gets a message for a card that is no longer there.
    return {action::missingCard, id};
  }
  return {};
}

}  // namespace cardShelfLinks
