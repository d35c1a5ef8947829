#include "library/style.h"

#include <string>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CoreFoundation.h"
#include "imageio/imageDestination.h"
#include "imageio/imageSource.h"
#include "imageio/imageSourceFactories.h"
#include "library/stylesManagement.h"
#include "platform/archive/FolderMaker.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"

namespace stylesManagement {

namespace {

const char* const kPreviewFileName = "preview.jpg";
const char* const kThemesKey = "themes";
const char* const kStyleDataKey = "styleData";
constexpr float kPreviewQuality = 0.4f;

int32_t intSetting(const CFDictionaryPtr& d, const char* key, int32_t fallback) {
  return CoreFoundation::Value(d, key, framework::Variant(fallback)).int32Value();
}

framework::String textSetting(const CFDictionaryPtr& d, const char* key, const framework::String& fallback) {
  return CoreFoundation::Value(d, key, framework::Variant(fallback)).stringValue();
}

// The library folder of a database value, made with its missing parents;
// nil when there is no such folder to name.
framework::FolderItemPtr madeLibraryFolder(int32_t library) {
  const framework::FolderItemPtr folder = library != userLibrary ? appLibraryFolder() : userLibraryFolder();
  if (folder && !folder->isFolder()) {
    archive::FolderMaker maker;
    if (maker.makeWithParents(folder->nativePath())) maker.keep();
  }
  return folder;
}

}  // namespace

CFDictionaryPtr style::getSettings() {
  auto d = std::make_shared<CFDictionary>();
  CoreFoundation::Value(d, "appVersion") = framework::Variant(appVersion);
  CoreFoundation::Value(d, "creatorCaption") = framework::Variant(creatorCaption);
  CoreFoundation::Value(d, "database") = framework::Variant(database);
  CoreFoundation::Value(d, "name") = framework::Variant(name);
  CoreFoundation::Value(d, "sortRating") = framework::Variant(sortRating);
  CoreFoundation::Value(d, "edition") = framework::Variant(edition);
  CoreFoundation::Value(d, "singlePagePostCard") = framework::Variant(singlePagePostCard);
  auto identifiers = std::make_shared<CFArray>();
  for (const styleThemePtr& filed : themes) {
    if (filed && filed->theme) identifiers->AddValue(std::make_shared<CFString>(framework::String(filed->theme->ID)));
  }
  CoreFoundation::Value(d, kThemesKey) = framework::Variant(identifiers);
  if (styleData) CoreFoundation::Value(d, kStyleDataKey) = framework::Variant(styleData);
  return d;
}

void style::setSettings(const CFDictionaryPtr& d) {
  appVersion = intSetting(d, "appVersion", appVersion);
  creatorCaption = textSetting(d, "creatorCaption", creatorCaption);
  database = intSetting(d, "database", userLibrary);
  name = textSetting(d, "name", name);
  sortRating = intSetting(d, "sortRating", sortRating);
  edition = intSetting(d, "edition", 0);
  singlePagePostCard = intSetting(d, "singlePagePostCard", 0);
  if (d->HasKey(kStyleDataKey)) styleData = CoreFoundation::CFValue(d, kStyleDataKey, nullptr).objectAs<CFDictionary>();
  const CFArrayPtr identifiers = CoreFoundation::CFValue(d, kThemesKey, nullptr).objectAs<CFArray>();
  if (!identifiers) return;
  const auto self = std::static_pointer_cast<style>(shared_from_this());
  for (int32_t i = 0; i < identifiers->Count(); ++i) {
    const auto identifier = CFType::CreateCorrectCFType(identifiers->GetValue(i), true).objectAs<CFString>();
    if (!identifier) continue;
    if (const styleThemePtr filed = getThemeByID(CFString::ConvertToString(identifier->Handle(), true)))
      filed->addStyle(self);
  }
}

std::string style::dataFolderName() const { return std::to_string(objectID); }

framework::FolderItemPtr style::dataFolder() {
  const framework::FolderItemPtr library = madeLibraryFolder(database);
  if (!library) return nullptr;
  const framework::FolderItemPtr folder = library->child(dataFolderName());
  if (library->isFolder() && !folder->exists()) {
    try {
      folder->createAsFolder();
    } catch (const framework::IOException&) {
      // A library that takes no new folder (a read-only installation) gives
      // a data folder that does not exist.
    }
  }
  return folder;
}

void style::saveIconAndPreview(bool force) {
  const framework::FolderItemPtr folder = dataFolder();
  const framework::FolderItemPtr target = folder ? folder->child(kPreviewFileName) : nullptr;
  if (target && target->exists() && !force) return;
  const CoreGraphics::imagePtr picture = preview();
  CoreGraphics::imageDestination destination;
  if (picture) destination.Add(picture);
  if (!target || !destination.Save(target, "public.jpeg", kPreviewQuality))
    framework::SystemLog::log("stylesManagement.style.saveIconAndPreview saving failed.");
}

CoreGraphics::imagePtr style::preview() {
  if (mpreview) return mpreview;
  const framework::FolderItemPtr folder = dataFolder();
  const framework::FolderItemPtr file = folder ? folder->child(kPreviewFileName) : nullptr;
  if (!file || !file->exists()) return nullptr;
  if (const CoreGraphics::imageSourcePtr source = CoreGraphics::createImageSourceWithFile(file))
    mpreview = source->Image(0);
  return mpreview;
}

CoreGraphics::imagePtr style::icon() {
  if (!micon) micon = preview();
  return micon;
}

bool style::moveResources(int32_t target) {
  if (target != userLibrary && target != applicationLibrary) return false;
  const framework::FolderItemPtr source = dataFolder();
  const framework::FolderItemPtr library = madeLibraryFolder(target);
  if (!source || !library) return false;
  const framework::FolderItemPtr destination = library->child(source->name());
  if (*destination == *source) return true;
  try {
    source->moveTo(*destination);
    return true;
  } catch (const framework::RuntimeException& e) {
    framework::SystemLog::log("stylesManagement.style.moveResources could not move " + source->nativePath() + " to " +
                              destination->nativePath() + ": " + e.message());
    return false;
  }
}

bool style::canEdit() const { return database == applicationLibrary ? canEditAppStyles() : true; }

}  // namespace stylesManagement
