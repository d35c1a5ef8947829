#pragma once
// One ready-made card design of the style library: its card data, the facts
// the card shelf and the style editor show, and its data folder (named by
// the identifier's plain decimal digits) in the library that database
// names, holding "preview.jpg".
//
// Main thread, or a cooperative thread that never runs beside it; nothing
// here yields and nothing is locked.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CFDictionary.h"
#include "graphics/image.h"
#include "library/styleTheme.h"
#include "model/serializableObject.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/String.h"
#include "platform/framework/TextCollation.h"

namespace stylesManagement {

// Where a style lives.
enum database : int32_t { userLibrary = 0, applicationLibrary = 1 };

class style : public serializableObject {
 public:
  style() = default;

  // Rating 0 (the best, sorted first) to 5.
  int32_t sortRating = 0;
  // Every theme whose addStyle took the style, in call order, repeats kept.
  std::vector<styleThemePtr> themes;
  int32_t appVersion = 0;
  framework::String creatorCaption;
  framework::String name;
  // The card data; nil when there is none.
  CFDictionaryPtr styleData;
  // 0 the user library, 1 the application library; another value belongs
  // to neither.
  int32_t database = userLibrary;
  // Set after a change; cleared once the style's index was written.
  bool needsSaving = false;
  // 0 for every edition, else the one edition (1 to 3) it is meant for.
  int32_t edition = 0;
  // 1 for a one-page post card.
  int32_t singlePagePostCard = 0;

  // What themes order the style by, kept by their sort while the name, the
  // identifier and the locale stay those the keys were made from.
  struct orderKeys {
    framework::String nameText;
    int32_t identifier = 0;
    std::string localeName;
    std::shared_ptr<const framework::CollationKey> name;
    std::string identifierText;  // empty until two styles tie on the rest
    // The style's place in the order of the sort numbered `rankedIn`
    // (styles that tie share it); 0 before any sort.
    size_t rank = 0;
    uint64_t rankedIn = 0;
  };
  orderKeys sortKeys;

  // The data folder, made (with its library folder) when missing. It does
  // not exist afterwards when it cannot be made.
  framework::FolderItemPtr dataFolder();
  // The data folder's name: the identifier in plain decimal digits, the
  // same under every locale.
  std::string dataFolderName() const;
  // Writes preview as "preview.jpg" (JPEG, quality 0.4) unless the file
  // exists and force is false. A failure is logged only.
  void saveIconAndPreview(bool force);
  // Forgets the preview held in memory; the icon keeps its own.
  void flushPreview() { mpreview = nullptr; }
  // Moves the data folder into the library that target names (0 or 1),
  // keeping its name; database is not changed. True when the folder is
  // there afterwards (also when the source could not be removed after a
  // complete copy: what is left of it is logged); false when it could not
  // be moved, the source then staying as it was and no copy left behind.
  bool moveResources(int32_t target);
  // Whether the style's library can be written.
  bool canEdit() const;

  // The preview: the cache, else the first image of "preview.jpg" (kept),
  // nil without a readable file. Reading makes the data folder.
  CoreGraphics::imagePtr preview();
  // Replaces the cache; no file is written.
  void preview(const CoreGraphics::imagePtr& picture) { mpreview = picture; }
  // The preview as first read, kept.
  CoreGraphics::imagePtr icon();

  std::string className() const override { return "stylesManagement.style"; }

 protected:
  CFDictionaryPtr getSettings() override;
  void setSettings(const CFDictionaryPtr& d) override;

 private:
  CoreGraphics::imagePtr micon;
  CoreGraphics::imagePtr mpreview;
};

}  // namespace stylesManagement
