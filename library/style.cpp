#include "library/style.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CoreFoundation.h"
#include "imageio/imageDestination.h"
#include "imageio/imageSource.h"
#include "imageio/imageSourceFactories.h"
#include "library/stylesManagement.h"
#include "platform/archive/FolderMaker.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"

namespace stylesManagement {

namespace {

const char* const kPreviewFileName = "preview.jpg";
const char* const kThemesKey = "themes";
const char* const kStyleDataKey = "styleData";
constexpr float kPreviewQuality = 0.4f;

// The keys an index entry is read by, made once: a library of a thousand
// styles reads each of them a thousand times at start.
struct entryKeys {
  const CFString appVersion{framework::String("appVersion")};
  const CFString creatorCaption{framework::String("creatorCaption")};
  const CFString database{framework::String("database")};
  const CFString name{framework::String("name")};
  const CFString sortRating{framework::String("sortRating")};
  const CFString edition{framework::String("edition")};
  const CFString singlePagePostCard{framework::String("singlePagePostCard")};
  const CFString themes{framework::String(kThemesKey)};
  const CFString styleData{framework::String(kStyleDataKey)};
};

const entryKeys& keys() {
  static const entryKeys made;
  return made;
}

int32_t intSetting(const CFDictionaryPtr& d, const CFString& key, int32_t fallback) {
  if (d) {  // integers, the usual case, are read without a variant
    const auto stored = d->GetValue(key);
    if (!stored) return fallback;
    int32_t value = 0;
    if (CFNumber::Int32ValueOf(stored, value)) return value;
  }
  return CoreFoundation::Value(d, key, framework::Variant(fallback)).int32Value();
}

framework::String textSetting(const CFDictionaryPtr& d, const CFString& key, const framework::String& fallback) {
  if (d) {  // strings, the usual case, are read without a variant
    const auto stored = d->GetValue(key);
    if (!stored) return fallback;
    framework::String text;
    if (CFString::TextValueOf(stored, text)) return text;
  }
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

bool isASCII(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool unitsAreASCII(std::u16string_view units, const std::string& text) {
  return units.size() == text.size() && std::equal(units.begin(), units.end(), text.begin(), [](char16_t u, char c) {
           return u == char16_t(static_cast<unsigned char>(c));
         });
}

// The first theme of the library whose identifier is the element's text,
// as getThemeByID finds it; nil for an element that is no string or whose
// text is empty. Identifiers are ASCII: their units are compared with the
// bytes, and the text is made only for an identifier that is not.
styleThemePtr themeNamedBy(corefoundation::CFTypeRef element) {
  const auto* string = corefoundation::cf_cast<corefoundation::StringObject>(element);
  if (!string || string->units().empty()) return nullptr;
  const std::u16string_view units = string->units();
  std::optional<std::string> text;
  for (const styleThemePtr& t : theme) {
    if (!t->theme) continue;
    const std::string& id = t->theme->ID;
    if (isASCII(id)) {
      if (unitsAreASCII(units, id)) return t;
      continue;
    }
    if (!text) text = CFString::TextOf(element).bytes();
    if (text->empty()) return nullptr;  // no UTF-8 form
    if (*text == id) return t;
  }
  return nullptr;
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
  const entryKeys& key = keys();
  appVersion = intSetting(d, key.appVersion, appVersion);
  creatorCaption = textSetting(d, key.creatorCaption, creatorCaption);
  database = intSetting(d, key.database, userLibrary);
  name = textSetting(d, key.name, name);
  sortRating = intSetting(d, key.sortRating, sortRating);
  edition = intSetting(d, key.edition, 0);
  singlePagePostCard = intSetting(d, key.singlePagePostCard, 0);
  if (d->GetValue(key.styleData))
    styleData = CoreFoundation::CFValue(d, key.styleData, nullptr).objectAs<CFDictionary>();
  // The array is read in place: no wrapper is made for it.
  const auto* identifiers = corefoundation::cf_cast<corefoundation::ArrayObject>(d->GetValue(key.themes));
  if (!identifiers) return;
  const auto self = std::static_pointer_cast<style>(shared_from_this());
  for (const corefoundation::CFTypeRef element : identifiers->values()) {
    // An element that is no string reads as the empty text and is skipped.
    if (const styleThemePtr filed = themeNamedBy(element)) filed->addStyle(self);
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
