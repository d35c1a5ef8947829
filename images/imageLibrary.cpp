/*
 * Builds the image registry and the theme lists from folders on disk. init makes the themes first,
 * then walks the shipped and the user's library; loadLibrary does each walk through a libraryWalk,
 * which carries the location and the set of known paths down the recursion. Each file that is no
 * companion becomes a reference, is filed under its folder's theme if there is one, is appended to
 * the registry, and only then is tried as a frame. The shared lists `theme` and `item` receive the
 * results.
 */
#include "images/imageLibrary.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "images/frameDataObject.h"
#include "images/imageManagement.h"
#include "images/openFile.h"
#include "model/jollipostTheme.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/TextEdits.h"

namespace imageManagement {

namespace {

const char* const kLibraryFolderName = "imageLibrary";

// The first extension of the frame data file type ("frameData").
framework::String frameDataExtension() {
  const std::string& list = jollipostFormats::JollipostFrameData()->extensions();
  // Extensions are separated by semicolons: for "abc;de" find gives 3 and "abc" is kept. Without a
  // semicolon find gives npos and substr keeps the whole text.
  return framework::String(list.substr(0, list.find(';')));
}

// Frame data, mask and caption files lie beside an image and are no image
// of their own.
bool isCompanionFile(const framework::FolderItemPtr& file, const framework::String& frameData) {
  const framework::String extension = Mervane2015::nameExtension(file);
  // Masks are told by the end of the full name, because their extension alone, jp2, would also
  // match ordinary pictures.
  return extension == frameData || extension == framework::String("artwork") ||
         framework::endsWithIgnoringCase(file->name(), "-mask.jp2");
}

// The folder's items in case-insensitive name order (names equal but for
// case keep their byte order).
std::vector<framework::FolderItemPtr> itemsInNameOrder(const framework::FolderItemPtr& folder) {
  std::vector<framework::FolderItemPtr> items = folder->children();
  // The sort must be stable, since the comparison treats names that differ only in case as equal
  // and leaves their incoming order to decide.
  std::stable_sort(items.begin(), items.end(),
                   [](const framework::FolderItemPtr& a, const framework::FolderItemPtr& b) {
                     return framework::String(a->name()).compare(framework::String(b->name())) < 0;
                   });
  return items;
}

// The frame data file beside the image makes the reference a frame when it
// reads; otherwise the image stays clip-art.
void attachFrameData(const imageRefPtr& reference) {
  const framework::FolderItemPtr dataFile = frameDataFileOf(reference->file);
  if (!dataFile || !dataFile->exists()) return;
  auto frame = std::make_shared<frameDataObject>();
  // An exception from one unreadable frame file stops here; let through, it would end the whole
  // walk and leave the remaining images unregistered.
  try {
    if (!frame->loadSettings(dataFile)) return;
  } catch (const framework::RuntimeException& e) {
    framework::SystemLog::log("imageManagement.loadLibrary " + dataFile->nativePath() + " is no frame: " + e.message());
    return;
  }
  // The frame is attached only after loadSettings has succeeded, so a reference never gets a
  // half-read one from here.
  reference->frameData = frame;
  if (frame->maskUsage == 1) reference->isMask = true;
  frame->setParent(reference);
}

// One walk of loadLibrary: the location, the frame data extension and the
// files already registered (native paths), extended as files register.
struct libraryWalk {
  framework::String location;
  framework::String frameData;
  std::unordered_set<std::string> loaded;
  bool fileUnderThemes;

  void loadFolder(const framework::FolderItemPtr& folder) {
    // The theme is looked up afresh for each folder and not inherited: images in a plainly named
    // subfolder of a theme's folder belong to no theme.
    const libraryThemePtr folderTheme = fileUnderThemes ? findThemeViaID(framework::String(folder->name())) : nullptr;
    for (const framework::FolderItemPtr& entry : itemsInNameOrder(folder)) {
      if (!entry || !entry->isVisible()) continue;
      if (loaded.count(entry->nativePath())) {
        framework::SystemLog::log("imageManagement.loadLibrary" + entry->urlPath() + " is already loaded.");
      } else if (entry->isFolder()) {
        // Following links could recurse without end, for example when a link points to a folder
        // above itself.
        if (entry->isAlias()) {
          framework::SystemLog::log("imageManagement.loadLibrary does not follow the folder link " +
                                    entry->nativePath());
        } else {
          loadFolder(entry);
        }
      } else if (!isCompanionFile(entry, frameData)) {
        registerImage(entry, folderTheme);
      }
    }
  }

  void registerImage(const framework::FolderItemPtr& file, const libraryThemePtr& folderTheme) {
    const imageRefPtr reference = openFile(file, location, false);
    if (folderTheme) folderTheme->item.push_back(reference);
    item.push_back(reference);
    // Recording the path at once lets later entries of this same walk be recognised as duplicates.
    loaded.insert(file->nativePath());
    attachFrameData(reference);
  }
};

void addSystemImage(const libraryThemePtr& miscellaneous, const char* name) {
  auto reference = std::make_shared<imageRef>();
  reference->UUID = framework::String(name);
  // The picture is set directly because there is no file to read it from; loadLibrary skips such
  // references when it collects known paths.
  reference->setPBPicture(Pixelbrae::imageNamed(framework::String(name)));
  reference->location = framework::String("library");
  miscellaneous->item.push_back(reference);
  item.push_back(reference);
}

}  // namespace

framework::FolderItemPtr appLibraryFolder() { return Mervane2015::resourcesChild(kLibraryFolderName); }

framework::FolderItemPtr userLibraryFolder() { return Mervane2015::applicationSupportChild(kLibraryFolderName); }

bool liesInUserLibrary(const framework::FolderItemPtr& file) {
  const framework::FolderItemPtr library = file ? userLibraryFolder() : nullptr;
  if (!library) return false;
  // The closing slash keeps sibling folders out: with the library at "/d/imageLibrary",
  // "/d/imageLibrary2/a.png" does not match "/d/imageLibrary/". The library folder itself does not
  // match either.
  const std::string prefix = library->nativePath() + "/";
  return file->nativePath().compare(0, prefix.size(), prefix) == 0;
}

void init() {
  // The themes must exist before the folders are walked, since the walk files images through
  // findThemeViaID. The loop appends, so it expects an empty `theme` list.
  for (const jollipostTheme::themePtr& occasion : jollipostTheme::item)
    theme.push_back(std::make_shared<libraryTheme>(occasion));
  // The shipped library goes first, so if both libraries give an image the same UUID,
  // getImageByUUID finds the shipped one.
  loadLibrary(appLibraryFolder(), "library");
  loadLibrary(userLibraryFolder(), "library");
  // This test comes after both walks, so when it throws, the themes and folder images stay
  // registered.
  const libraryThemePtr miscellaneous = findThemeViaID(jollipostTheme::kMiscellaneousThemeID);
  if (!miscellaneous) {
    throw framework::NilObjectException("imageManagement.init: no theme has the ID " +
                                        std::string(jollipostTheme::kMiscellaneousThemeID));
  }
  addSystemImage(miscellaneous, "NSImageNameApplicationIcon");
  addSystemImage(miscellaneous, "NSImageNameComputer");
}

void loadLibrary(const framework::FolderItemPtr& folder, const framework::String& location) {
  if (!folder || !folder->exists()) return;
  const bool card = location == framework::String("card");
  // loadFolder checks only the entries inside a folder for links, so the top folder of a card has
  // to be checked here. A library folder may itself be a link.
  if (card && folder->isAlias()) {
    framework::SystemLog::log("imageManagement.loadLibrary does not follow the folder link " + folder->nativePath());
    return;
  }
  libraryWalk walk{location, frameDataExtension(), {}, !card};
  // Starting from the whole registry makes repeated loads of a folder skip the files that are
  // already known.
  for (const imageRefPtr& reference : item)
    if (reference && reference->file) walk.loaded.insert(reference->file->nativePath());
  walk.loadFolder(folder);
}

libraryThemePtr findThemeViaID(const framework::String& id) {
  for (const libraryThemePtr& entry : theme)
    if (entry && entry->theme && framework::String(entry->theme->ID) == id) return entry;
  return nullptr;
}

libraryThemePtr findImagesTheme(const imageRefPtr& reference) {
  for (const libraryThemePtr& entry : theme) {
    if (!entry) continue;
    if (std::find(entry->item.begin(), entry->item.end(), reference) != entry->item.end()) return entry;
  }
  return nullptr;
}

}  // namespace imageManagement
