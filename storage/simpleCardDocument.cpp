/*
 * Saves a card into its package folder, opens it again, duplicates it and answers whether an
 * earlier version can be restored. A save picks the target, stages or reuses the package, copies
 * the images in, writes the description and preview, and puts a staged package in place; only then
 * does it change the document's own state and delete attachments nothing needs. Images are stored
 * under their UUID, and that name ties a file in the attachments folder to the strings in the
 * current and saved descriptions. The set of strings found in saved versions is kept in memory
 * between saves, so it must be extended whenever a version is stored.
 */
#include "storage/simpleCardDocument.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <utility>
#include <vector>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cocoa/CocoaObject.h"
#include "bridge/cocoa/Mervane2015Files.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "bridge/cocoa/tarnwellApplication.h"
#include "images/imageLibrary.h"
#include "images/imageRef.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/PathNames.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/Thread.h"
#include "platform/framework/TreeRemoval.h"
#include "storage/PackageFiles.h"
#include "storage/TQRecentItems.h"
#include "storage/cardManagement.h"
#include "storage/filePackage.h"

namespace {

constexpr int32_t kCautionIcon = 1;
constexpr int32_t kPreviewSize = 768;

// The loader is a function-local static, so it is constructed on first use and setAttachmentLoader
// can be called at any point during start-up. While it is empty, loadAttachments falls back to the
// image library.
simpleCardDocument::AttachmentLoader& attachmentLoader() {
  static simpleCardDocument::AttachmentLoader loader;
  return loader;
}

void loadAttachments(const framework::FolderItemPtr& folder) {
  if (attachmentLoader())
    attachmentLoader()(folder, "card");
  else
    imageManagement::loadLibrary(folder, "card");
}

// Every string value inside a property-list value, keys left out.
void collectStrings(corefoundation::CFTypeRef value, std::set<framework::String>& strings) {
  if (!value) return;
  if (auto* string = corefoundation::cf_cast<corefoundation::StringObject>(value)) {
    strings.insert(framework::String(corefoundation::CFStringGetUTF8(string)));
  } else if (auto* dictionary = corefoundation::cf_cast<corefoundation::DictionaryObject>(value)) {
    const auto count = corefoundation::CFDictionaryGetCount(dictionary);
    std::vector<corefoundation::CFTypeRef> keys(static_cast<size_t>(count));
    std::vector<corefoundation::CFTypeRef> values(static_cast<size_t>(count));
    corefoundation::CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
    for (corefoundation::CFTypeRef one : values) collectStrings(one, strings);
  } else if (auto* array = corefoundation::cf_cast<corefoundation::ArrayObject>(value)) {
    const auto count = corefoundation::CFArrayGetCount(array);
    for (corefoundation::CFIndex i = 0; i < count; ++i)
      collectStrings(corefoundation::CFArrayGetValueAtIndex(array, i), strings);
  }
}

// The attachment's name: the UUID, with the file's last extension.
std::string attachmentName(const imageManagement::imageRef& reference) {
  const std::string fileName = reference.file->name();
  if (framework::extensionDot(fileName) == std::string::npos) return reference.UUID.toUTF8();
  return reference.UUID.toUTF8() + "." + framework::pathExtension(fileName);
}

// The package could not be made at `where` (nil: nowhere in the data folder).
void showCouldNotCreate(const std::string& packageName, const framework::FolderItemPtr& where) {
  filePackage::displayError(0, packageName, filePackage::unableToCreateTheDocumentOn(where), kCautionIcon);
}

}  // namespace

void simpleCardDocument::setAttachmentLoader(AttachmentLoader loader) { attachmentLoader() = std::move(loader); }

// Saving.

framework::FolderItemPtr simpleCardDocument::saveTarget(const framework::FolderItemPtr& item) {
  if (item) return item;
  if (file) return file;
  const std::string packageName = cardName + "." + jollipostFormats::cardsGreetingsCardUncompressed()->firstExtension();
  const framework::FolderItemPtr library = cardManagement::usersCards();
  // Both names become path components below the library, so a name that is not plain gives no card
  // folder at all and ends in the dialog.
  const bool staysInLibrary = cardManagement::isPlainName(containerID) && cardManagement::isPlainName(packageName);
  framework::FolderItemPtr cardFolder = library && staysInLibrary ? library->child(containerID) : nullptr;
  if (cardFolder && !cardFolder->isFolder()) {
    try {
      cardFolder->createAsFolder();
    } catch (const framework::IOException& error) {
      framework::SystemLog::log("simpleCardDocument.save unable to create " + cardFolder->nativePath() + ": " +
                                error.message());
    }
  }
  // Looks at the disk again instead of relying on the exception: if the folder exists by now,
  // however it came about, the save can go on.
  if (!cardFolder || !cardFolder->isFolder()) {
    showCouldNotCreate(packageName, cardFolder ? cardFolder : library);
    return nullptr;
  }
  return cardFolder->child(packageName);
}

// Copies each image the package does not hold yet and records two things: the copies made, for
// abandonSave to delete, and the references to switch, which save does only after success. Stops
// at the first failure, leaving the earlier copies to abandonSave.
bool simpleCardDocument::attachImages(filePackage& package, std::set<framework::String>& referenced,
                                      Attached& attached) {
  for (const pageLayout::imageRef& gathered : myCard->gatherAllNonLibraryImages()) {
    auto reference = std::dynamic_pointer_cast<imageManagement::imageRef>(gathered);
    framework::Thread::yieldNow();
    if (!reference || !reference->file) continue;
    // Recorded before any of the skips below, so that an image already in place also counts as
    // referenced and survives pruning.
    referenced.insert(reference->UUID);
    const std::string name = attachmentName(*reference);
    const framework::FolderItemPtr dest = package.Child(name);
    // An image shared from the library is copied into the package too, but its reference goes on
    // naming the library file.
    const bool shared = reference->location == framework::String("library");
    // The reference already names its file in this package, so there is nothing to copy or switch.
    if (reference->file->nativePath() == dest->nativePath()) continue;
    // The name comes from the UUID, so an entry already there is taken as this image and not
    // copied again. It stays out of the copied list, which keeps a failed save from deleting an
    // attachment that was there before.
    if (PackageFiles::occupied(dest->nativePath())) {
      if (!shared) attached.repoint.emplace_back(reference, name);
      continue;
    }
    if (!PackageFiles::replaceWithCopy(dest->nativePath(), reference->file->nativePath())) {
      // errno is read before logging or the dialog can alter it; when it is 0, EIO supplies an
      // error text instead of one that reports success.
      const std::string reason = std::strerror(errno ? errno : EIO);
      framework::SystemLog::log("simpleCardDocument.save unable to attach " + name + ": " +
                                reference->file->nativePath() + ": " + reason);
      // insert reports true only for a UUID not seen before, so repeated autosaves show the dialog
      // once for each image and afterwards only log the failure.
      if (reportedAttachmentFailures_.insert(reference->UUID.toUTF8()).second)
        filePackage::displayError(0, reference->file->displayName(), reason, kCautionIcon);
      return false;
    }
    attached.copied.push_back(dest);
    if (!shared) attached.repoint.emplace_back(reference, name);
  }
  return true;
}

// The copies are removed one by one because a package that already existed is not staged: its
// copies went straight into the live attachments folder, and discardStaged does nothing for it.
void simpleCardDocument::abandonSave(filePackage& package, const Attached& attached,
                                     const framework::FolderItemPtr& cardFolder) {
  for (const framework::FolderItemPtr& copy : attached.copied) PackageFiles::removeEntry(copy->nativePath());
  package.discardStaged();
  // cardFolder is passed only for a first save. The staged folder lies inside it and has to be
  // gone by now, or the count would not be 0. A folder holding anything else is kept.
  if (cardFolder && cardFolder->isFolder() && cardFolder->count() == 0) {
    try {
      cardFolder->remove();
    } catch (const framework::IOException&) {
    }
  }
}

// Reads the saved versions from disk once for this document and answers from memory afterwards.
// save adds the strings of each later version itself.
const std::set<framework::String>& simpleCardDocument::snapshotStrings(filePackage& package) {
  if (!snapshotStringsRead_) {
    snapshotStringsRead_ = true;
    for (const framework::FolderItemPtr& snapshot : package.documentHistoryList()) {
      auto description = CoreFoundation::CFTypeReadFromDisk(snapshot, 0).objectAs<CFDictionary>();
      if (description) collectStrings(description->GetValue("documentData"), snapshotStrings_);
      framework::Thread::yieldNow();
    }
  }
  return snapshotStrings_;
}

// Deletes attachments whose name without extension appears in none of three sets: the images on
// the card, the strings of the description just written (undo stack included) and the strings of
// the saved versions. It must run after the new description is in place, since the previous one
// may still name the files removed here.
void simpleCardDocument::pruneAttachments(filePackage& package, const std::set<framework::String>& referenced,
                                          const CFDictionaryPtr& written) {
  std::set<framework::String> kept = referenced;
  collectStrings(written ? written->Handle() : nullptr, kept);
  const std::set<framework::String>& saved = snapshotStrings(package);
  kept.insert(saved.begin(), saved.end());

  // Candidates are gathered first and deleted in a second pass, so the folder does not change
  // while it is being walked.
  std::vector<framework::FolderItemPtr> unattached;
  for (const framework::FolderItemPtr& item : package.attachmentFolder->children()) {
    framework::Thread::yieldNow();
    // A temporary may belong to a copy still being written, so it is left to
    // removeLeftoverAttachments, which can tell.
    if (!PackageFiles::temporaryStandsFor(item->name()).empty()) continue;
    // Real folders are kept whatever their name; a link to a folder is treated like a file.
    if (item->isFolder() && !item->isAlias()) continue;
    if (kept.count(Mervane2015::nameWithoutExtension(item->name())) == 0) unattached.push_back(item);
  }
  for (const framework::FolderItemPtr& item : unattached) {
    framework::Thread::yieldNow();
    // A file that cannot be removed is only logged: the card is already saved, and a later save
    // tries again.
    try {
      framework::beforeFileSystemChange("unlink", item->nativePath());
      item->remove();
      framework::SystemLog::log("simpleCardDocument.save unattachedFile: " + item->name() + " was removed");
    } catch (const framework::IOException& error) {
      framework::SystemLog::log("simpleCardDocument.save unable to remove " + item->name() + ": " + error.message());
    }
  }
}

// The undo stack is stored only when the card has a window with an undo engine. Since it is part
// of the description, images used only by undo steps also survive pruning.
CFDictionaryPtr simpleCardDocument::cardData() const {
  CFDictionaryPtr data = myCard->settings();
  if (auto host = window()) {
    if (undoControlPtr engine = host->undoEngine())
      CoreFoundation::Value(data, "undoStack") = framework::Variant(engine->stack(myCard->AllObjects()));
  }
  CoreFoundation::Value(data, "cardName") = framework::Variant(framework::String(cardName));
  return data;
}

// Reports no result to the caller: dirty is cleared only at the very end, so a card still dirty
// afterwards was not saved.
void simpleCardDocument::save(const framework::FolderItemPtr& item, bool storeHistory) {
  if (!myCard) return;
  // Must be worked out before saveTarget, which may create the card folder; only a folder
  // belonging to a first save may be removed on failure.
  const bool firstSave = !item && !file;
  const framework::FolderItemPtr target = saveTarget(item);
  if (!target) return;
  filePackagePtr package = filePackage::CreateStaged(target, jollipostFormats::cardsGreetingsCardUncompressed());
  if (!package) return;
  package->removeLeftoverAttachments();

  const CFDictionaryPtr data = cardData();
  package->setDocumentData(data);
  std::string madeWith = kMadeWithString();
  const size_t placeholder = madeWith.find("<appDetails>");
  if (placeholder != std::string::npos)
    madeWith.replace(placeholder, 12,
                     tarnwell::localizedAppName().toUTF8() + " " + Mervane2015::versionString().toUTF8());
  package->setGetInfoString(madeWith);

  // Copies first, so the description never names an attachment that is not
  // there; the first step that fails ends the save with the package as it was.
  std::set<framework::String> referenced;
  Attached attached;
  // The order matters and && stops at the first failure: images before the description that names
  // them, and the rename of a staged package last, when it is complete.
  const bool whole = attachImages(*package, referenced, attached) &&
                     package->saveWhole(myCard->generateCardImage(kPreviewSize, false, false), storeHistory) &&
                     package->placeStaged();
  if (!whole) {
    abandonSave(*package, attached, firstSave ? target->parent() : nullptr);
    return;
  }
  // Saving to an explicit item does not change which package the card belongs to. package->file is
  // read after placeStaged, when it names the final place and no longer the temporary folder.
  if (!item) file = package->file;
  // References move to the package's copies only now; after a failed save they still name the
  // original files, since the copies are deleted.
  for (auto& [object, name] : attached.repoint) {
    auto reference = std::static_pointer_cast<imageManagement::imageRef>(object);
    reference->file = package->Child(name);
    reference->file->setExtensionVisible(true);
  }
  if (storeHistory) {
    // 0 makes revertAvailable look at the package again, as it now holds a saved version.
    mrevertAvailable = 0;
    // If the saved versions have not been read yet, nothing is added here: pruneAttachments reads
    // them next, including the one just stored.
    if (snapshotStringsRead_) collectStrings(data->Handle(), snapshotStrings_);
  }
  pruneAttachments(*package, referenced, data);
  dirty = false;

  if (auto document = Mervane2015::NSDocumentRef(package->file)) TQRecentItems::addNSDocument(document->ID());
}

// True only when this call saved the card; a card with no changes gives false, as does a failed
// save. No version is added to the history.
bool simpleCardDocument::autoSave() {
  if (!dirty) return false;
  save(nullptr, false);
  return !dirty;
}

// mrevertAvailable caches the answer: 0 not known, 1 no, 2 yes. A card without a package on disk
// gives 1. The package is opened without a dialog, because a mere question should not interrupt
// the user.
bool simpleCardDocument::revertAvailable() {
  if (mrevertAvailable == 0) {
    std::string error;
    filePackagePtr package = file && file->exists() ? filePackage::OpenWithoutDialog(file, error) : nullptr;
    mrevertAvailable = package && package->hasHistory() ? 2 : 1;
  }
  return mrevertAvailable == 2;
}

// Making and opening.

simpleCardDocumentPtr simpleCardDocument::createBlank(const cardStyleSource* style) {
  auto card = std::make_shared<simpleCardDocument>();
  card->myCard = std::make_shared<pageLayout::cardDocument>();
  card->myCard->CreateNew();
  card->cardName = "Untitled card";
  card->containerID = Mervane2015::CFUUIDCreate().toUTF8();
  if (style) card->myCard->styleData(style->styleData());
  return card;
}

// Nil after an error dialog, whether the package cannot be opened, has no document data or its
// settings cannot be read.
simpleCardDocumentPtr simpleCardDocument::createWithFile(const framework::FolderItemPtr& package) {
  filePackagePtr opened = filePackage::Open(package);
  if (!opened) return nullptr;
  const CFDictionaryPtr data = opened->documentData();
  if (!data) {
    filePackage::displayError(1, package->displayName(), filePackage::kOpenMissingData(), kCautionIcon);
    return nullptr;
  }
  auto card = std::make_shared<simpleCardDocument>();
  // The name of the enclosing folder is the card's identifier, matching the
  // library/containerID/package layout that saveTarget builds.
  card->containerID = package->parent() ? package->parent()->name() : std::string();
  opened->removeLeftoverAttachments();
  // The attachments are loaded before settings(data) rebuilds the card below, so its images are
  // already in the library by then.
  loadAttachments(opened->attachmentFolder);
  card->file = opened->file;
  card->myCard = std::make_shared<pageLayout::cardDocument>();
  try {
    card->myCard->settings(data);
  } catch (const framework::RuntimeException& error) {
    framework::SystemLog::log("simpleCardDocument.createWithFile " + package->nativePath() + ": " + error.message());
    filePackage::displayError(1, package->displayName(), filePackage::kUnableToGetAnythingUsefull(), kCautionIcon);
    return nullptr;
  }
  if (!card->myCard->setup) card->myCard->setup = std::make_shared<cardSetup>();
  corefoundation::CFTypeRef history = data->GetValue("undoStack");
  // The undo stack is optional: if it is absent or not a dictionary, the card opens without one.
  if (corefoundation::cf_cast<corefoundation::DictionaryObject>(history))
    card->undoStack = CFDictionary::Create(history, true);
  return card;
}

// Copies.

bool simpleCardDocument::copyFolder(const framework::FolderItemPtr& source,
                                    const framework::FolderItemPtr& destination) {
  try {
    if (!destination->exists()) {
      source->copyTo(*destination);
      return true;
    }
    for (const framework::FolderItemPtr& item : source->children()) {
      const framework::FolderItemPtr copy = destination->child(item->name());
      // Only real folders are entered. A link is copied as an item, so the walk cannot leave the
      // source or run in a circle through it.
      if (item->isFolder() && !item->isAlias()) {
        if (!copyFolder(item, copy)) return false;
      } else {
        item->copyTo(*copy);
      }
      framework::Thread::yieldNow();
    }
    destination->setExtensionVisible(source->extensionVisible());
    return true;
  } catch (const framework::IOException& error) {
    framework::SystemLog::log("simpleCardDocument.copyFolder " + source->nativePath() + ": " + error.message());
    return false;
  }
}

// Copies the package into a new library folder with its own identifier. The returned item is never
// nil, even on failure: after the dialog it names a place where no copy was made, so callers have
// to check that it exists.
framework::FolderItemPtr simpleCardDocument::duplicate(const framework::FolderItemPtr& package,
                                                       const std::string& name) {
  const framework::FolderItemPtr library = cardManagement::usersCards();
  const std::string identifier = Mervane2015::CFUUIDCreate().toUTF8();
  const framework::FolderItemPtr cardFolder =
      library ? library->child(identifier) : framework::FolderItem::create("/nonexistent/" + identifier);
  const framework::FolderItemPtr copy = cardFolder->child(cardManagement::isPlainName(name) ? name : "Copy.cardsU");
  bool copied = false;
  try {
    if (library && package && cardManagement::isPlainName(name)) {
      cardFolder->createAsFolder();
      copied = copyFolder(package, copy);
    }
  } catch (const framework::IOException& error) {
    framework::SystemLog::log("simpleCardDocument.duplicate " + cardFolder->nativePath() + ": " + error.message());
  }
  if (!copied) {
    // Removes the new folder with whatever part of the copy was made. Its name is a fresh UUID, so
    // no other card's files are in it.
    if (library) framework::removeTree(cardFolder->nativePath());
    showCouldNotCreate(name, library ? cardFolder : nullptr);
  }
  return copy;
}
