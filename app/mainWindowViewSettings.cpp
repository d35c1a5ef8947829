/*
 * Keeps a window's view state in a small JSON file. Writing builds a new object and replaces the
 * whole file, so members added by others do not survive a save. Reading takes the two members by
 * key and checks each type separately, so a member of the wrong type falls back to its own default
 * without losing the other.
 */
#include "app/mainWindowViewSettings.h"

#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/TQ_Sandbox_KitJSON.h"
#include "platform/framework/JSONItem.h"

namespace mainWindow {

namespace {

constexpr const char* kDocumentKey = "document";
constexpr const char* kDisplayModeKey = "displayMode";

// A member that converts to a number: numbers, texts and Booleans.
bool readsAsNumber(const framework::Variant& value) {
  return value.isNumeric() || value.isText() || value.kind() == framework::Variant::Kind::Boolean;
}

}  // namespace

framework::FolderItemPtr viewSettingsFile() { return Mervane2015::applicationSupportChild("viewSettings.json"); }

std::optional<viewSettings> readViewSettings(const framework::FolderItemPtr& file) {
  if (!file || !file->exists()) return std::nullopt;
  viewSettings read;
  const framework::JSONItemPtr item = TQ_Sandbox_Kit::JSONItemFromFile(file);
  // An array has no named members, so it is treated like a failed parse: the defaults, not
  // nullopt.
  if (!item || item->isArray()) return read;
  if (item->hasName(kDisplayModeKey)) {
    const framework::Variant mode = item->value(kDisplayModeKey);
    if (readsAsNumber(mode)) read.displayMode = mode.int32Value();
  }
  if (item->hasName(kDocumentKey)) {
    const framework::Variant document = item->value(kDocumentKey);
    if (document.isText()) read.document = framework::FolderItem::fromURL(document.utf8());
  }
  return read;
}

bool writeViewSettings(const framework::FolderItemPtr& file, const framework::FolderItemPtr& document,
                       int32_t displayMode) {
  const framework::JSONItemPtr item = framework::JSONItem::create();
  if (document) {
    item->setValue(kDocumentKey, framework::Variant::text(document->urlPath()));
    item->setValue(kDisplayModeKey, displayMode);
  } else {
    // Without a document the displayMode argument is not used: a call with nil and 2 stores 0.
    item->setValue(kDisplayModeKey, 0);
  }
  return TQ_Sandbox_Kit::writeToFile(item, file, true);
}

}  // namespace mainWindow
