#include "library/stylesManagement.h"

#include <algorithm>
#include <set>
#include <string>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cocoa/Mervane2015Files.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "elements/textElement.h"
#include "graphics/printErrorMessages.h"
#include "images/photoElement.h"
#include "model/cardDocument.h"
#include "model/jollipostTheme.h"
#include "platform/archive/FolderMaker.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/framework/InputState.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/runtime/Registry.h"

namespace stylesManagement {

std::vector<styleThemePtr> theme;
std::vector<stylePtr> item;
styleThemePtr myStyles;
styleThemePtr allStyles;
stylePtr blankCard;

namespace {

constexpr int32_t kBinaryFormat = 200;

int32_t styleListChangedAt = 0;
constexpr int32_t kBlankPreviewSize = 256;

std::function<void(const stylePtr&)>& styleLoadedObserver() {
  static std::function<void(const stylePtr&)> observer;
  return observer;
}

// The indexes that existed but did not load: never replaced.
std::set<std::string>& unreadableIndexes() {
  static std::set<std::string> paths;
  return paths;
}

framework::FolderItemPtr indexOf(const framework::FolderItemPtr& folder) {
  return folder ? folder->child(kIndexFileName) : nullptr;
}

// The index's array; nil (the index noted as unreadable when it exists)
// when it gives none.
CFArrayPtr readIndex(const framework::FolderItemPtr& index) {
  if (!index->exists()) return nullptr;
  CFArrayPtr entries;
  if (index->isReadable() && !index->isFolder())
    entries = CoreFoundation::CFTypeReadFromDisk(index, kBinaryFormat).objectAs<CFArray>();
  if (!entries) unreadableIndexes().insert(index->nativePath());
  return entries;
}

// The folder, made with its missing parents; false when it is no folder
// afterwards.
bool makeFolder(const framework::FolderItemPtr& folder) {
  if (folder->isFolder()) return true;
  archive::FolderMaker maker;
  if (!maker.makeWithParents(folder->nativePath())) return false;
  maker.keep();
  return true;
}

void logFailedWrite(const framework::FolderItemPtr& index, const std::string& reason) {
  framework::SystemLog::log("stylesManagement.saveLibrary failed to write " + index->nativePath() +
                            (reason.empty() ? std::string() : ": " + reason));
}

// Writes the styles' settings over the library's index, XML or binary;
// true once written.
bool writeIndex(const std::vector<stylePtr>& styles, const framework::FolderItemPtr& folder, bool binary) {
  if (!folder) {
    framework::SystemLog::log("stylesManagement.saveLibrary has no library folder to write to");
    return false;
  }
  const framework::FolderItemPtr index = indexOf(folder);
  if (unreadableIndexes().count(index->nativePath())) {
    framework::SystemLog::log("stylesManagement.saveLibrary kept the unreadable index " + index->nativePath());
    return false;
  }
  auto entries = std::make_shared<CFArray>();
  for (const stylePtr& s : styles) entries->AddValue(s->settings());
  if (!makeFolder(folder)) {
    logFailedWrite(index, "the library folder cannot be made");
    return false;
  }
  if (binary) {
    const std::string reason = CoreFoundation::CFTypeWriteToDisk(entries, index, kBinaryFormat).toUTF8();
    if (reason.empty()) return true;
    logFailedWrite(index, reason);
    return false;
  }
  native::AutoreleasePool pool;
  if (Mervane2015::NSObjectWriteToURL(entries->Handle(), Mervane2015::NSURLRef(index), true)) return true;
  logFailedWrite(index, "");
  return false;
}

void clearMarks(const std::vector<stylePtr>& styles) {
  for (const stylePtr& s : styles) s->needsSaving = false;
}

// A virtual theme emptied, or made on first use.
styleThemePtr emptied(styleThemePtr existing, const char* id, const char* name) {
  if (existing) {
    existing->purge();
    return existing;
  }
  return std::make_shared<styleTheme>(std::make_shared<jollipostTheme::theme>(id, name));
}

// A card with a frameless photo over its whole front and a text box over
// its whole inside message page, as one style named "Blank Card".
stylePtr makeBlankCard() {
  auto card = std::make_shared<pageLayout::cardDocument>();
  card->CreateNew();
  const CoreGraphics::sizePtr size = card->pageSize();
  const CoreGraphics::rect wholePage = CoreGraphics::makeRect(0, 0, size->width, size->height);
  auto photo = std::make_shared<pageLayout::photoElement>();
  photo->border->width = 0;
  card->pages.at(0)->addElement(photo);
  photo->setSizeFromRect(wholePage);
  auto text = std::make_shared<pageLayout::textElement>();
  card->pages.at(2)->addElement(text);
  text->setSizeFromRect(wholePage);
  auto blank = std::make_shared<style>();
  blank->styleData = card->styleData();
  blank->preview(card->generateCardImage(kBlankPreviewSize, false, true));
  blank->name = kBlankCardName;
  return blank;
}

}  // namespace

void init() {
  // What loading autoreleases (colours of the blank card's settings, its
  // graphics context) goes when loading ends, also before any event loop.
  native::AutoreleasePool pool;
  for (int32_t i = 0; i < jollipostTheme::themeCount(); ++i)
    theme.push_back(std::make_shared<styleTheme>(jollipostTheme::item[size_t(i)]));
  printErrorMessages::clearMessages();
  loadLibrary(appLibraryFolder());
  loadLibrary(userLibraryFolder());
  sort();
  blankCard = makeBlankCard();
  if (printErrorMessages::hasMessages()) framework::ui::MsgBox(printErrorMessages::report());
}

framework::FolderItemPtr appLibraryFolder() { return Mervane2015::resourcesChild(kLibraryFolderName); }

framework::FolderItemPtr userLibraryFolder() { return Mervane2015::applicationSupportChild(kLibraryFolderName); }

void loadLibrary(const framework::FolderItemPtr& folder) {
  if (!folder || !folder->isFolder()) return;
  const CFArrayPtr entries = readIndex(indexOf(folder));
  if (!entries) return;
  const int32_t count = entries->Count();
  for (int32_t i = 0; i < count; ++i) {
    // Entries that are no dictionary are skipped.
    const corefoundation::CFTypeRef stored = entries->GetValue(i);
    if (!corefoundation::cf_cast<corefoundation::DictionaryObject>(stored)) continue;
    const CFDictionaryPtr entry = CFDictionary::Create(stored, true);
    auto loaded = std::make_shared<style>();
    loaded->settings(entry);
    item.push_back(loaded);
    if (styleLoadedObserver()) styleLoadedObserver()(loaded);
  }
}

bool saveLibrary(int32_t which) {
  std::vector<stylePtr> users;
  std::vector<stylePtr> applications;
  for (const stylePtr& s : item) {
    if (s->database == userLibrary) {
      users.push_back(s);
      if (s->needsSaving) which = which == 2 ? 3 : (which != 3 ? 1 : which);
    } else if (s->database == applicationLibrary) {
      applications.push_back(s);
      if (s->needsSaving) which = which == 1 ? 3 : (which != 3 ? 2 : which);
    }
  }
  bool written = true;
  if (which == 1 || which == 3) {
    if (writeIndex(users, userLibraryFolder(), false))
      clearMarks(users);
    else
      written = false;
  }
  if (which == 2 || which == 3) {
    if (writeIndex(applications, appLibraryFolder(), true))
      clearMarks(applications);
    else
      written = false;
  }
  return written;
}

void addStyle(const stylePtr& s) {
  if (s && std::find(item.begin(), item.end(), s) == item.end()) item.push_back(s);
}

styleThemePtr getThemeByID(const framework::String& id) {
  std::string converted;
  const std::string& wanted = id.encoding() == framework::TextEncoding::UTF8 ? id.bytes() : (converted = id.toUTF8());
  for (const styleThemePtr& t : theme)
    if (t->theme && t->theme->ID == wanted) return t;
  return nullptr;
}

void sort() {
  myStyles = emptied(myStyles, kMyStylesID, "My Styles");
  allStyles = emptied(allStyles, kAllStylesID, "All Styles");
  std::vector<stylePtr> users;
  for (const stylePtr& s : item)
    if (s && s->database == userLibrary) users.push_back(s);
  myStyles->fileStyles(users);
  allStyles->fileStyles(item);
  // The other themes hold some of all the styles: they take their order
  // from the sort of all of them.
  std::vector<styleTheme*> subsets{myStyles.get()};
  for (const styleThemePtr& t : theme) subsets.push_back(t.get());
  allStyles->sortWithSubsets(subsets);
  updatedStyleList();
}

void updatedStyleList() { styleListChangedAt = framework::inputState().ticks(); }

int32_t updatedStyleListTicks() { return styleListChangedAt; }

stylePtr styleViaID(int32_t objectID) {
  for (const stylePtr& s : item)
    if (s->objectID == objectID) return s;
  return nullptr;
}

bool canEditAppStyles() {
  const framework::FolderItemPtr folder = appLibraryFolder();
  if (!folder || !folder->isFolder()) return false;
  const framework::FolderItemPtr index = indexOf(folder);
  return index->exists() && index->isWriteable();
}

void resetForTests() {
  // Themes and styles hold each other: the lists are emptied first.
  for (const stylePtr& s : item) s->themes.clear();
  for (const styleThemePtr& t : theme) t->purge();
  if (myStyles) myStyles->purge();
  if (allStyles) allStyles->purge();
  if (blankCard) blankCard->themes.clear();
  theme.clear();
  item.clear();
  myStyles = nullptr;
  allStyles = nullptr;
  blankCard = nullptr;
  unreadableIndexes().clear();
  styleListChangedAt = 0;
}

}  // namespace stylesManagement

namespace stylesManagement {

void setStyleLoadedObserverForTests(std::function<void(const stylePtr&)> observer) {
  styleLoadedObserver() = std::move(observer);
}

}  // namespace stylesManagement
