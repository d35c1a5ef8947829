/*
 * Mirrors the shared document controller's recent documents in a submenu and changes both when a
 * document is added or the list is cleared. InstallRecentMenu has to run first: it sets the static
 * myMenu, without which clearMenu, displayExtensions and addNSDocument return at once. The
 * separator and the clear entry hold the last two positions, and index arithmetic such as count
 * minus 2 relies on that. An entry's tag holds its path, from which the caption, the icon and the
 * choice made in Action follow.
 */
#include "storage/TQRecentItems.h"

#include <map>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/PathNames.h"
#include "platform/framework/String.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/TextEdits.h"
#include "platform/framework/TextEncoding.h"
#include "platform/framework/ui/Application.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/runtime/Registry.h"

framework::ui::MenuItem* TQRecentItems::myMenu = nullptr;

namespace {

constexpr const char* kSeparator = "-";

// URL-component decoding; the text as it is when it holds a bad escape or
// does not decode to UTF-8.
std::string decodedComponent(const std::string& text) {
  // For example, "My%20Card" gives "My Card", while "100%" ends in a bad escape and comes back
  // unchanged.
  std::string decoded;
  if (!framework::FolderItem::percentDecode(text, decoded) || !framework::isValidUTF8(decoded)) return text;
  return decoded;
}

framework::String urlPath(native::Object* url) {
  return Mervane2015::textOf(native::guardedSend(url, "path").object());
}

void hideSeparatorWhenFirst(framework::ui::MenuItem* menu) {
  if (menu->count() > 0 && menu->item(0) && menu->item(0)->text() == kSeparator) menu->item(0)->setVisible(false);
}

TQRecentItems* documentEntry(const std::string& path) {
  auto* entry = new TQRecentItems;
  entry->setPath(path);
  return entry;
}

}  // namespace

std::string TQRecentItems::kOpenRecentTitle(const std::string& language) {
  return framework::Localized::lookup("TQRecentItems.kOpenRecentTitle", "Open Recent", language);
}

std::string TQRecentItems::kClearCaption(const std::string& language) {
  return framework::Localized::lookup("TQRecentItems.kClearCaption", "Clear Menu", language);
}

TQRecentItems::TQRecentItems(const std::string& text) : MenuItem(text) {}

// An entry whose tag was never set, such as the clear entry, answers an empty path; EnableMenu and
// Action tell it from a document entry by that.
std::string TQRecentItems::path() const { return tag().type() == framework::TypeNil ? "" : tag().utf8(); }

void TQRecentItems::setPath(const std::string& path) { setTag(framework::Variant(path)); }

native::Object* TQRecentItems::sharedDocumentManager() {
  return native::guardedSendToClass("NSDocumentController", "sharedDocumentController").object();
}

void TQRecentItems::InstallRecentMenu(framework::ui::MenuItem* menu, int32_t index) {
  myMenu = new framework::ui::MenuItem(kOpenRecentTitle());
  menu->insert(index, myMenu);
  native::Object* urls = native::guardedSend(sharedDocumentManager(), "recentDocumentURLs").object();
  const int64_t count = native::guardedSend(urls, "count").int64Value();
  for (int64_t i = 0; i < count; ++i) {
    native::Object* url = native::guardedSend(urls, "objectAtIndex:", {native::Value::int64(i)}).object();
    TQRecentItems* entry = documentEntry(urlPath(url).toUTF8());
    myMenu->append(entry);
    // The caption starts without its extension; displayExtensions, run once all entries are in,
    // adds it where captions clash.
    entry->updateDisplayName(false);
    entry->updateIcon();
  }
  myMenu->append(new framework::ui::MenuItem(kSeparator));
  myMenu->append(new TQRecentItems(kClearCaption()));
  hideSeparatorWhenFirst(myMenu);
  displayExtensions();
}

void TQRecentItems::clearMenu() {
  if (!myMenu) return;
  native::guardedSend(sharedDocumentManager(), "clearRecentDocuments:", {native::Value()});
  // Counts down so that a removal does not shift the positions still to come, and spares the last
  // two items: with three documents the count is 5, so positions 2, 1 and 0 go.
  for (int32_t i = myMenu->count() - 3; i >= 0; --i) myMenu->remove(i);
  hideSeparatorWhenFirst(myMenu);
}

void TQRecentItems::displayExtensions() {
  if (!myMenu) return;
  std::map<framework::String, TQRecentItems*> byCaption;  // framework texts compare ignoring case
  for (int32_t i = 0; i < myMenu->count(); ++i) {
    auto* entry = dynamic_cast<TQRecentItems*>(myMenu->item(i));
    if (!entry) continue;
    auto known = byCaption.find(framework::String(entry->text()));
    if (known != byCaption.end()) {
      // Both holders of the caption change: "Trip.a" and "trip.b" first read "Trip" and "trip",
      // which match, and then show in full. The first entry stays in the map under the short
      // caption, so a third match is found too.
      known->second->updateDisplayName(true);
      entry->updateDisplayName(true);
    }
    byCaption[framework::String(entry->text())] = entry;
  }
}

void TQRecentItems::addNSDocument(native::Object* document) {
  if (!myMenu) return;
  if (!document) {
    framework::SystemLog::log("TQRecentItems.addNSDocument nil document");
    return;
  }
  native::Object* url = native::guardedSend(document, "fileURL").object();
  if (!url) {
    framework::SystemLog::log("TQRecentItems.addNSDocument nil document.fileURL");
    return;
  }
  const framework::String documentPath = urlPath(url);
  for (int32_t i = 0; i < myMenu->count(); ++i) {
    auto* entry = dynamic_cast<TQRecentItems*>(myMenu->item(i));
    // A document already listed returns before the system's list is told, and its entry keeps its
    // position.
    if (entry && !entry->path().empty() && framework::String(entry->path()) == documentPath) return;
  }
  native::guardedSend(sharedDocumentManager(), "noteNewRecentDocument:", {document});
  TQRecentItems* entry = documentEntry(documentPath.toUTF8());
  myMenu->insert(0, entry);
  entry->updateDisplayName(false);
  // Runs once the new entry has its short caption, so a clash with an older entry shows the
  // extension on both.
  displayExtensions();
  entry->updateIcon();
  // The separator is second from the end, and is still hidden when this is the first document
  // entry.
  if (framework::ui::MenuItem* separator = myMenu->item(myMenu->count() - 2); separator && !separator->Visible())
    separator->setVisible(true);
}

std::string TQRecentItems::fileName() const {
  const std::string separator = TQ_Sandbox_Kit::pathSeperator();
  std::string text = path();
  // "/a/Trip.cardsU/" loses its final separator and so gives "Trip.cardsU"; a path that is just
  // the separator is not shortened and gives an empty name.
  if (text.size() > separator.size() && text.compare(text.size() - separator.size(), separator.size(), separator) == 0)
    text.erase(text.size() - separator.size());
  const size_t last = text.rfind(separator);
  return last == std::string::npos ? text : text.substr(last + separator.size());
}

void TQRecentItems::updateDisplayName(bool showExtension) {
  const std::string name = showExtension ? fileName() : framework::pathWithoutExtension(fileName());
  // Decoding comes before the doubling, so an ampersand written as "%26" is doubled as well.
  setText(framework::replaceAll(decodedComponent(name), "&", "&&"));
}

void TQRecentItems::updateIcon() {
  const framework::FolderItemPtr file = framework::FolderItem::create(path());
  native::Object* workspace = native::guardedSendToClass("NSWorkspace", "sharedWorkspace").object();
  native::Object* icon = nullptr;
  if (file->exists()) {
    Mervane2015::TemporaryString nativePath(file->nativePath());
    icon = native::guardedSend(workspace, "iconForFile:", {nativePath.get()}).object();
  } else {
    // With no file to ask, the icon comes from the extension, or from the whole name when it has
    // no dot.
    const std::string name = fileName();
    Mervane2015::TemporaryString fileType(name.find('.') == std::string::npos ? name : framework::pathExtension(name));
    icon = native::guardedSend(workspace, "iconForFileType:", {fileType.get()}).object();
  }
  native::Object* item = handle();
  if (!item) return;
  Mervane2015::TemporaryString toolTip(path());
  native::guardedSend(item, "setToolTip:", {toolTip.get()});
  if (icon) {
    Pixelbrae::setImageSize(icon, 16, 16);
    native::guardedSend(item, "setImage:", {icon});
  }
}

void TQRecentItems::EnableMenu() {
  // The separator and the clear entry make 2 items, so a count above 2 means there is a document
  // entry.
  if (path().empty() && text() == kClearCaption())
    setEnabled(myMenu && myMenu->count() > 2);
  else
    setEnabled(true);
}

void TQRecentItems::Action() {
  // The path is tested before the caption, so a document whose caption reads like the clear
  // entry's is opened and does not clear the list.
  if (!path().empty()) {
    const framework::FolderItemPtr file = framework::FolderItem::create(path());
    if (file && file->exists()) {
      if (auto* application = framework::ui::Application::instance()) application->openDocument(file);
      return;
    }
    framework::ui::MsgBox("Unable to open the file \"" + text() + "\".");
    return;
  }
  if (text() == kClearCaption()) clearMenu();
}
