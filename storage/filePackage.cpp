/*
 * Creates, opens, saves and cleans a document package: a folder with a property list, a preview
 * picture, attachments, Quick Look links and a history of snapshots. Create works at the final
 * path, while CreateStaged can build in a temporary folder that placeStaged moves into place or
 * discardStaged removes. Each way in runs Constructor first, which resets plist, and then sets the
 * format or the description read from disk. saveWhole writes its main files beside their places
 * before committing one of them, whereas saveData replaces the description and then the identifier
 * file directly.
 */
#include "storage/filePackage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <map>

#include "bridge/cf/CFReadStream.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cocoa/FolderitemExtensions.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Names.h"
#include "imageio/imageDestination.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/PropertyListXML.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/DateTexts.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Localized.h"
#include "platform/framework/String.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/Thread.h"
#include "platform/framework/TreeRemoval.h"
#include "platform/framework/ui/MessageDialog.h"
#include "storage/PackageFiles.h"

namespace {

constexpr const char* kInfoPlist = "info.plist";
constexpr const char* kAttachments = "attachments";
constexpr const char* kDocumentHistory = "documentHistory";
constexpr const char* kQuickLook = "QuickLook";
constexpr const char* kPreview = "_preview.jpg";
constexpr const char* kQuickLookNames[] = {"Thumbnail.jpg", "Preview.jpg"};
// The Quick Look links lead here from inside "QuickLook", so they hold
// wherever the package is moved.
constexpr const char* kPreviewFromQuickLook = "../_preview.jpg";
// The longest side, in pixels, of a stored preview; fittedPreview scales down to it and never up.
constexpr int32_t kPreviewLimit = 1024;
constexpr int32_t kCautionIcon = 1;

std::string text(const char* name, const char* defaultText, const std::string& language) {
  return framework::Localized::lookup(std::string("filePackage.") + name, defaultText, language);
}

// Replaces every occurrence of the placeholder, its letter case ignored.
std::string replacedIgnoringCase(std::string subject, const std::string& placeholder, const std::string& value) {
  // Each window of the placeholder's length is folded and compared with this key. The placeholder
  // must not be empty, as an empty window matches everywhere and the loop would not end.
  const std::string key = framework::String(placeholder).foldedKey();
  for (size_t at = 0; at + placeholder.size() <= subject.size();) {
    if (framework::String(subject.substr(at, placeholder.size())).foldedKey() == key) {
      subject.replace(at, placeholder.size(), value);
      // Goes on behind the inserted value, so a file name that itself contains the placeholder is
      // not expanded again.
      at += value.size();
    } else {
      ++at;
    }
  }
  return subject;
}

std::string childPath(const framework::FolderItemPtr& folder, const std::string& name) {
  return folder->nativePath() + "/" + name;
}

// "2016-03-05 14:07:09" as a URL component: "2016-03-05%2014%3A07%3A09".
std::string stampOf(const framework::Date& date) {
  std::string stamp;
  for (char c : date.sqlDateTime()) stamp += c == ' ' ? "%20" : c == ':' ? "%3A" : std::string(1, c);
  return stamp;
}

CoreGraphics::imagePtr fittedPreview(const CoreGraphics::imagePtr& picture) {
  const int32_t width = picture->Width();
  const int32_t height = picture->Height();
  if (width <= kPreviewLimit && height <= kPreviewLimit) return picture;
  // The width is fitted first, and the height takes over when it would still be too large. 4096 by
  // 2048 gets the scale 0.25 and becomes 1024 by 512; 2048 by 4096 starts at 0.5, which leaves a
  // height of 2048, so the scale becomes 0.25 and the result 512 by 1024. Fractions of a pixel are
  // cut off.
  float scale = float(kPreviewLimit) / float(width);
  if (double(height) * double(scale) > kPreviewLimit) scale = float(kPreviewLimit) / float(height);
  return picture->setSize(int32_t(double(width) * double(scale)), int32_t(double(height) * double(scale)), 16);
}

// Encodes the picture (fitted) as the JPEG preview into `path`; false with
// the encoder's error text when that fails.
bool writePreview(const CoreGraphics::imagePtr& picture, const std::string& path, std::string& error) {
  CoreGraphics::imageDestination destination;
  destination.Add(picture ? fittedPreview(picture) : picture);
  if (destination.Save(framework::FolderItem::create(path), "public.jpeg", 0.5f)) return true;
  error = destination.Error;
  return false;
}

void logPreviewFailure(const std::string& error) {
  framework::SystemLog::log("filePackage.setPreviewAndIconWithCGImageUnable to save the file preview because: " +
                            error);
}

// The preview written beside its place, not yet put there; not open after a
// failure (`error` then tells why).
framework::AtomicFile previewBeside(const CoreGraphics::imagePtr& picture, const std::string& previewPath,
                                    std::string& error) {
  framework::AtomicFile file =
      framework::AtomicFile::adopt(framework::createTemporarySibling(previewPath), previewPath);
  if (!file.isOpen()) {
    // EIO stands in when errno is 0, so the text names an error and not success.
    error = std::strerror(errno ? errno : EIO);
  } else if (!writePreview(picture, file.temporaryPath(), error)) {
    // The encoder writes by path into the temporary, so a failure has touched only that file, and
    // dropping it leaves the previous preview in place.
    file.discard();
  }
  return file;
}

// Makes "QuickLook" a real folder holding the two links to the preview.
void linkQuickLook(const framework::FolderItemPtr& package) {
  const std::string quickLook = childPath(package, kQuickLook);
  if (!PackageFiles::ensureRealFolder(quickLook)) return;
  // The links are made whether or not a preview exists; without one they dangle until a preview is
  // committed.
  for (const char* name : kQuickLookNames) PackageFiles::replaceWithLink(quickLook + "/" + name, kPreviewFromQuickLook);
}

// The stamp of now, a second later while either file of that stem exists.
std::string freeSnapshotStem(const std::string& history) {
  // Cloned because the loop below moves the date forward.
  framework::DatePtr moment = framework::DateTexts::now()->clone();
  std::string stem = stampOf(*moment);
  // Both names are tested because the picture and the description of a snapshot share one stem.
  // When "14:07:09" is taken by either, "14:07:10" is tried, so two saves within a second get
  // separate stems.
  while (PackageFiles::occupied(history + "/" + stem + ".plist") ||
         PackageFiles::occupied(history + "/" + stem + ".jpg")) {
    moment->setTotalSeconds(moment->totalSeconds() + 1);
    stem = stampOf(*moment);
  }
  return stem;
}

// The description as an XML property list; false when it cannot be made.
bool descriptionBytes(const CFDictionaryPtr& plist, std::string& bytes) {
  // A standard exception from the writer becomes false here, which lets the save report it and
  // leave the old description alone.
  try {
    const std::vector<uint8_t> xml = corefoundation::plist::writeXML(plist->Handle());
    bytes.assign(xml.begin(), xml.end());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The item a package of the type is made at for `item`: its sibling named
// with the type's extension when its own extension differs.
framework::FolderItemPtr packageItemFor(const framework::FolderItemPtr& item, const std::string& extension) {
  // Case is ignored, so for the extension "cardsU" an item "Trip.CARDSU" is used as it is.
  // "Trip.old" becomes "Trip.cardsU", and "Trip", having no dot, has the extension added. The item
  // must have a parent, which both callers test.
  if (Mervane2015::nameExtension(item) == framework::String(extension)) return item;
  const std::string name = item->name();
  const std::string stem =
      name.find('.') == std::string::npos ? name : Mervane2015::nameWithoutExtension(item).toUTF8();
  return item->parent()->child(stem + "." + extension);
}

}  // namespace

std::string filePackage::kSaveErrorHeader(const std::string& language) {
  return text("kSaveErrorHeader", "There was an error while trying to save the document \"<fileName>\" to disk.",
              language);
}
std::string filePackage::kOpenErrorHeader(const std::string& language) {
  return text("kOpenErrorHeader", "An Error occured while trying to open the file \"<filename>\".", language);
}
std::string filePackage::kUnableToReplaceFileWithPackage(const std::string& language) {
  return text("kUnableToReplaceFileWithPackage",
              "Unable to replace the file that already exists at \"<filePath>\". Please manually delete this file "
              "and try again.",
              language);
}
std::string filePackage::kUnableToCreateTheDocument(const std::string& language) {
  return text("kUnableToCreateTheDocument",
              "Unable to create the document file, please check and make sure that there is plenty of free space on "
              "the disk \"<diskName>\" and that it isn't locked before trying again.",
              language);
}
std::string filePackage::kIncorrectFileType(const std::string& language) {
  return text("kIncorrectFileType",
              "This file is not the correct file format, it may have been created with a different version of "
              "<appName>. Please check to see if you have a different version of <appName> on disk that may open "
              "this file. It may also have the wrong file extension.",
              language);
}
std::string filePackage::kPermissionsDenyReadingOfThisFile(const std::string& language) {
  return text("kPermissionsDenyReadingOfThisFile",
              "The permissions on this file or disk prevent you from reading it. Please change the permissions "
              "before trying again. You can use the \"Get Info\" command in the \"Finder\" to do so.",
              language);
}
std::string filePackage::kOpenMissingData(const std::string& language) {
  return text("kOpenMissingData",
              "The file is corrupted and is missing it's core data, please restore this file from a backup before "
              "trying again.",
              language);
}
std::string filePackage::kUnableToCoreDataStream(const std::string& language) {
  return text("kUnableToCoreDataStream",
              "Unable to get the core data stream, please reset the permissions on this file before trying again. "
              "You can try the \"Get Info\" function from within the \"Finder\".",
              language);
}
std::string filePackage::kUnableToOpenCoreDataStream(const std::string& language) {
  return text("kUnableToOpenCoreDataStream",
              "Opening the core data stream failed, please reset the permissions on this file before trying again. "
              "You can try the \"Get Info\" function from within the \"Finder\". If you continue to get this error "
              "message, the file may have become corrupted, please restore from a backup.",
              language);
}
std::string filePackage::kUnableToGetAnythingUsefull(const std::string& language) {
  return text("kUnableToGetAnythingUsefull",
              "It appears that the file has become corrupted as nothing useful can be read from the core data "
              "stream. Please restore this file from a backup before trying again.",
              language);
}

std::string filePackage::unableToCreateTheDocumentOn(const framework::FolderItemPtr& where) {
  // Falls back from the given item to the data folder and then to the root, so there is an item to
  // ask for the volume's name.
  framework::FolderItemPtr volume = where ? where : Mervane2015::applicationSupport();
  if (!volume) volume = framework::FolderItem::create("/");
  return replacedIgnoringCase(kUnableToCreateTheDocument(), "<diskName>", volume->volumeName());
}

// Shared operations.

filePackagePtr filePackage::Create(const framework::FolderItemPtr& item, const framework::FileTypePtr& type) {
  // Works in place: a file or link at the path is removed, but an existing package folder keeps
  // its contents. The new object still starts with a fresh description and does not read the old
  // one.
  if (!item || !type || !item->parent()) return nullptr;
  const framework::FolderItemPtr target = packageItemFor(item, type->firstExtension());
  // Read now because the entry that carries the setting may be removed below; it is put back once
  // the folder exists.
  const bool extensionVisible = target->extensionVisible();
  const std::string path = target->nativePath();
  if (PackageFiles::occupied(path) && !PackageFiles::isRealFolder(path)) PackageFiles::removeEntry(path);
  // Asked again because the removal can fail, and the user then has to delete the file by hand.
  if (PackageFiles::occupied(path) && !PackageFiles::isRealFolder(path)) {
    displayError(0, target->name(),
                 replacedIgnoringCase(kUnableToReplaceFileWithPackage(), "<filePath>",
                                      FolderitemExtensions::RelativePath(target).toUTF8()),
                 kCautionIcon);
    return nullptr;
  }
  if (!PackageFiles::ensureRealFolder(path)) {
    displayError(0, target->name(), unableToCreateTheDocumentOn(target), kCautionIcon);
    return nullptr;
  }
  target->setExtensionVisible(extensionVisible);
  // The format is set before the clean-up, which needs its name to recognise temporaries of the
  // identifier file.
  auto package = std::make_shared<filePackage>();
  package->Constructor(target);
  package->fileFormat = type;
  package->removeLeftoverTemporaries();
  return package;
}

filePackagePtr filePackage::CreateStaged(const framework::FolderItemPtr& item, const framework::FileTypePtr& type) {
  if (!item || !type || !item->parent()) return nullptr;
  const framework::FolderItemPtr target = packageItemFor(item, type->firstExtension());
  // With something already at the target there is no staging: the package is made in place, and
  // placeStaged then has nothing to move.
  if (PackageFiles::occupied(target->nativePath())) return Create(item, type);
  const std::string staged = framework::createTemporaryFolderSibling(target->nativePath());
  if (staged.empty()) {
    displayError(0, target->name(),
                 replacedIgnoringCase(kUnableToCreateTheDocument(), "<diskName>", target->volumeName()), kCautionIcon);
    return nullptr;
  }
  // Until placeStaged succeeds, file names the temporary folder and stagedFor_ the final place;
  // placedFile answers the final one, for messages to the user.
  auto package = std::make_shared<filePackage>();
  package->Constructor(framework::FolderItem::create(staged));
  package->fileFormat = type;
  package->stagedFor_ = target;
  return package;
}

bool filePackage::placeStaged() {
  // A package that is not staged counts as placed, so this can be called after either way of
  // creating one.
  if (!stagedFor_) return true;
  // Kept before the move, so that the temporary is let go under the name it was made with.
  const std::string staged = file->nativePath();
  try {
    framework::beforeFileSystemChange("rename", stagedFor_->nativePath());
    file->moveTo(*stagedFor_);
  } catch (const framework::IOException& error) {
    framework::SystemLog::log("filePackage.placeStaged " + error.message());
    displayError(0, stagedFor_->name(),
                 replacedIgnoringCase(kUnableToCreateTheDocument(), "<diskName>", stagedFor_->volumeName()),
                 kCautionIcon);
    // stagedFor_ stays set, so the caller can try again or call discardStaged.
    return false;
  }
  framework::letGoOfTemporary(staged);
  // Both items pointed into the temporary folder; an attachmentFolder left as it was would send
  // later attachments to a path that is gone.
  file = stagedFor_;
  attachmentFolder = file->child(kAttachments);
  stagedFor_ = nullptr;
  return true;
}

void filePackage::discardStaged() {
  // Once placeStaged has succeeded this does nothing, so a late call does not delete the document.
  // After a discard, file still names the removed folder, so the object has no folder left to save
  // into.
  if (!stagedFor_) return;
  framework::removeTree(file->nativePath());
  framework::letGoOfTemporary(file->nativePath());
  stagedFor_ = nullptr;
}

framework::FolderItemPtr filePackage::placedFile() const { return stagedFor_ ? stagedFor_ : file; }

filePackagePtr filePackage::Open(const framework::FolderItemPtr& item) {
  std::string error;
  filePackagePtr package = OpenWithoutDialog(item, error);
  if (!package) displayError(1, item ? item->displayName() : std::string("unknown"), error, kCautionIcon);
  return package;
}

filePackagePtr filePackage::OpenWithoutDialog(const framework::FolderItemPtr& item, std::string& error) {
  error.clear();
  CFDictionaryPtr description;
  // Each test relies on the ones before it: the item is asked about itself only when there is one,
  // and the stream is made only when "info.plist" is known to be there. An error still empty at
  // the end means success.
  if (!item) {
    error = "file is NIL";
  } else if (!item->exists()) {
    error = "file \"" + item->name() + "\" doesn't exist.";
  } else if (!item->isFolder()) {
    error = replacedIgnoringCase(kIncorrectFileType(), "<appName>", Mervane2015::localizedAppName().toUTF8());
  } else if (!item->isReadable()) {
    error = kPermissionsDenyReadingOfThisFile();
  } else if (!item->child(kInfoPlist)->exists()) {
    error = kOpenMissingData();
  } else {
    CFReadStreamPtr stream = CFReadStream::CreateWithFile(item->child(kInfoPlist));
    if (!stream || !stream->Handle()) {
      error = kUnableToCoreDataStream();
    } else if (!stream->Open()) {
      error = kUnableToOpenCoreDataStream();
    } else {
      corefoundation::CFTypeRef root = stream->CreateFromStream(0);
      // Closed before the result is judged, so the stream is not left open when the root turns out
      // to be unusable.
      stream->Close();
      // The parsed root is owned here: a dictionary is handed to the wrapper without a further
      // retain, and a root of another type is released, as nothing else would do it.
      if (root && corefoundation::CFGetTypeID(root) == corefoundation::CFTypeID(CFDictionary::CFDictionaryGetTypeID()))
        description = CFDictionary::Create(root, false);
      else if (root)
        corefoundation::CFRelease(root);
      if (!description) error = kUnableToGetAnythingUsefull();
    }
  }
  if (!error.empty()) return nullptr;
  // The description is set after Constructor, which installs a new plist with this program's
  // version keys. The stored one replaces it whole, so the creator versions stay those in the
  // file. Constructor also makes missing subfolders, so opening a package can change it on disk.
  auto package = std::make_shared<filePackage>();
  package->Constructor(item);
  package->plist = description;
  package->removeLeftoverTemporaries();
  return package;
}

void filePackage::displayError(int32_t kind, const std::string& fileName, const std::string& explanation,
                               int32_t icon) {
  // Kind 0 is a failed save, and a different value is a failed open. Matching without case lets a
  // translation write the placeholder in other letter cases.
  const std::string message = kind == 0 ? replacedIgnoringCase(kSaveErrorHeader(), "<fileName>", fileName)
                                        : replacedIgnoringCase(kOpenErrorHeader(), "<filename>", fileName);
  framework::ui::MessageDialog(message, explanation, icon);
}

// Description.

CFDictionaryPtr filePackage::documentData() const {
  if (!plist) return nullptr;
  corefoundation::CFTypeRef value = plist->GetValue("documentData");
  // A value of another type under the key is treated as if it were absent.
  if (!value || corefoundation::CFGetTypeID(value) != corefoundation::CFTypeID(CFDictionary::CFDictionaryGetTypeID()))
    return nullptr;
  // The value still belongs to plist, so the wrapper takes its own reference here, unlike in
  // OpenWithoutDialog, where the root was already owned.
  return CFDictionary::Create(value, true);
}

void filePackage::setDocumentData(const CFDictionaryPtr& data) {
  // Nil is ignored, so stored data cannot be removed this way.
  if (data) CoreFoundation::Value(plist, "documentData") = framework::Variant(data);
}

std::string filePackage::GetInfoString() const {
  return CoreFoundation::Value(plist, "CFBundleShortVersionString", framework::Variant(framework::String()))
      .stringValue()
      .toUTF8();
}

void filePackage::setGetInfoString(const std::string& info) {
  CoreFoundation::Value(plist, "CFBundleShortVersionString") = framework::Variant(framework::String(info));
}

// Reads the history folder on each call, as nothing is cached.
bool filePackage::hasHistory() { return !documentHistoryList().empty(); }

// Overridable operations.

framework::FolderItemPtr filePackage::Child(const std::string& name) { return attachmentFolder->child(name); }

void filePackage::Constructor(const framework::FolderItemPtr& item) {
  file = item;
  plist = std::make_shared<CFDictionary>();
  CoreFoundation::Value(plist, "CFBundleInfoDictionaryVersion") = framework::Variant("6.0");
  CoreFoundation::Value(plist, "creatorVersionBuild") = framework::Variant(Mervane2015::buildVersion());
  CoreFoundation::Value(plist, "creatorVersionString") = framework::Variant(Mervane2015::versionString());
  attachmentFolder = item->child(kAttachments);
  // A link or a file under these names gives way to a real folder, so that attachments and history
  // land inside the package. The results are not tested here.
  PackageFiles::ensureRealFolder(attachmentFolder->nativePath());
  PackageFiles::ensureRealFolder(childPath(item, kDocumentHistory));
  const std::string quickLook = childPath(item, kQuickLook);
  // An absent "QuickLook" is not made here; linkQuickLook makes it when a preview is stored.
  if (PackageFiles::occupied(quickLook)) PackageFiles::ensureRealFolder(quickLook);
}

bool filePackage::saveData() {
  std::string bytes;
  // The replacement runs only when the description could be made, so a failed conversion leaves
  // the old "info.plist" as it was.
  const bool written =
      descriptionBytes(plist, bytes) && PackageFiles::replaceWithBytes(childPath(file, kInfoPlist), bytes);
  // Written whatever became of the description; its own failure is only logged and does not change
  // the answer.
  writeIdentifier();
  if (!written) {
    displayError(0, file->name(), "Unable to create the plist data.", kCautionIcon);
    return false;
  }
  return true;
}

void filePackage::writeIdentifier() {
  // The file is named by the type and holds the info string with a line end. Without a format no
  // file is written, and that is logged like a failed write.
  const bool identified = fileFormat && PackageFiles::replaceWithBytes(childPath(file, fileFormat->name() + ".txt"),
                                                                       GetInfoString() + "\n");
  if (!identified) framework::SystemLog::log("filePackage.saveDataUnable to update the identifier file.");
}

void filePackage::setPreviewAndIconWithCGImage(const CoreGraphics::imagePtr& picture) {
  std::string error;
  framework::AtomicFile preview = previewBeside(picture, childPath(file, kPreview), error);
  // A failed encoding leaves the file not open, so commit is not reached and the previous preview
  // stays.
  if (!preview.isOpen() || !preview.commit()) logPreviewFailure(error);
  linkQuickLook(file);
}

void filePackage::storeSettingsAndPreviewInDocumentHistory() {
  // Copies what is on disk, so changes to plist that are not saved yet are not in the snapshot.
  const std::string history = childPath(file, kDocumentHistory);
  if (!PackageFiles::ensureRealFolder(history)) return;
  const std::string stem = freeSnapshotStem(history);
  const std::string preview = childPath(file, kPreview);
  // The picture goes first: documentHistoryList finds snapshots by their plist, so by the time one
  // is listed the copying of its picture is over.
  if (PackageFiles::occupied(preview)) PackageFiles::replaceWithCopy(history + "/" + stem + ".jpg", preview);
  PackageFiles::replaceWithCopy(history + "/" + stem + ".plist", childPath(file, kInfoPlist));
}

// Runs in three phases: write the new contents beside their places, commit the files that must
// succeed, then commit the preview and refresh the links and the identifier, where a failure no
// longer undoes the save.
bool filePackage::saveWhole(const CoreGraphics::imagePtr& picture, bool withSnapshot) {
  std::string error;
  std::string description;
  const std::string previewPath = childPath(file, kPreview);
  // Written beside their places, in the order they are put there.
  std::vector<framework::AtomicFile> written;
  if (!descriptionBytes(plist, description)) error = "Unable to create the plist data.";
  framework::AtomicFile descriptionFile = PackageFiles::writeBeside(childPath(file, kInfoPlist), description);
  if (error.empty() && !descriptionFile.isOpen()) error = "Unable to create the plist data.";
  // A card that draws no picture keeps the previous preview; that is only
  // logged.
  const bool hasPicture = picture && picture->Width() > 0 && picture->Height() > 0;
  if (!hasPicture) logPreviewFailure("there is no picture of the card");
  std::string previewError;
  // Adopting an empty name gives a file that is not open, which the later steps read as no new
  // preview.
  framework::AtomicFile preview = hasPicture && error.empty() ? previewBeside(picture, previewPath, previewError)
                                                              : framework::AtomicFile::adopt("", previewPath);
  // A preview that cannot be written stops the save while nothing has been put in place yet; a
  // failed commit of it further down is only logged.
  if (hasPicture && error.empty() && !preview.isOpen()) {
    logPreviewFailure(previewError);
    error = previewError;
  }
  // The snapshot takes the new description and, if there is one, the new picture, so it records
  // the state being saved and not the one before.
  if (withSnapshot && error.empty()) error = writeSnapshotBeside(description, preview, written);
  if (!error.empty()) {
    displayError(0, placedFile()->name(), error, kCautionIcon);
    return false;
  }
  // The description goes last. If its commit fails, the files already placed are snapshot files
  // under a free stem, and removing them takes back what this save had put there. Placed earlier,
  // "info.plist" itself could be deleted by that roll-back.
  written.push_back(std::move(descriptionFile));
  std::vector<std::string> placed;
  for (framework::AtomicFile& one : written) {
    const std::string target = one.target();
    if (!one.commit()) {
      // The reason is taken before the roll-back, whose own calls may change errno.
      error = std::strerror(errno ? errno : EIO);
      for (const std::string& path : placed) PackageFiles::removeEntry(path);
      displayError(0, placedFile()->name(), error, kCautionIcon);
      return false;
    }
    placed.push_back(target);
  }
  // The description is in place by now, so the save has succeeded, and a preview that cannot
  // follow is logged while the answer stays true.
  if (preview.isOpen() && !preview.commit()) logPreviewFailure(std::strerror(errno ? errno : EIO));
  linkQuickLook(file);
  writeIdentifier();
  return true;
}

std::string filePackage::writeSnapshotBeside(const std::string& description, const framework::AtomicFile& preview,
                                             std::vector<framework::AtomicFile>& written) {
  // Adds the picture before the plist, and saveWhole commits in that order, so a snapshot's plist
  // does not appear ahead of its picture. An empty answer means success.
  const std::string history = childPath(file, kDocumentHistory);
  if (!PackageFiles::ensureRealFolder(history)) return std::strerror(errno ? errno : EIO);
  const std::string stem = freeSnapshotStem(history);
  std::string picture;
  // A new preview is read from its temporary, because the final name still holds the older
  // picture. Without a new one the older picture is used, and with neither the snapshot is a plist
  // alone.
  const std::string pictureSource = preview.isOpen() ? preview.temporaryPath() : childPath(file, kPreview);
  if (PackageFiles::occupied(pictureSource)) {
    if (!PackageFiles::readWhole(pictureSource, picture)) return std::strerror(errno ? errno : EIO);
    written.push_back(PackageFiles::writeBeside(history + "/" + stem + ".jpg", picture));
    // The file is already in the list when it is tested; on an error the caller returns before
    // committing anything from it.
    if (!written.back().isOpen()) return std::strerror(errno ? errno : EIO);
  }
  written.push_back(PackageFiles::writeBeside(history + "/" + stem + ".plist", description));
  if (!written.back().isOpen()) return std::strerror(errno ? errno : EIO);
  return "";
}

std::vector<framework::FolderItemPtr> filePackage::documentHistoryList() {
  std::vector<framework::FolderItemPtr> list;
  const framework::FolderItemPtr history = file->child(kDocumentHistory);
  if (!history->isFolder()) return list;
  for (const framework::FolderItemPtr& entry : history->children()) {
    // A temporary belongs to a write that is unfinished or was cut short, so it is not history.
    if (!PackageFiles::temporaryStandsFor(entry->name()).empty()) continue;
    const framework::FolderItemPtr item = history->childResolvingAliases(entry->name());
    // The extension is judged on the entry's own name, while the listed item is the one a link
    // leads to.
    if (Mervane2015::nameExtension(entry) == framework::String("plist")) list.push_back(item);
    framework::Thread::yieldNow();
  }
  return list;
}

void filePackage::removeLeftoverAttachments() const {
  if (!PackageFiles::isRealFolder(attachmentFolder->nativePath())) return;
  // Only direct entries are looked at, and removeEntry leaves real folders alone, so just files
  // and links go.
  for (const framework::FolderItemPtr& entry : attachmentFolder->children())
    if (framework::isLeftoverTemporary(entry->nativePath())) PackageFiles::removeEntry(entry->nativePath());
}

void filePackage::removeLeftoverTemporaries() const {
  // A package made by Open names its identifier file by the type its name gives.
  const framework::FileTypePtr type = fileFormat ? fileFormat : framework::FileTypes::typeOf(*file);
  // The fixed names written in each folder. Without a known type the last name of the first list
  // is empty, which isTemporaryOf never matches.
  const std::map<std::string, std::vector<std::string>> written = {
      {file->nativePath(), {kInfoPlist, kPreview, type ? type->name() + ".txt" : std::string()}},
      {childPath(file, kQuickLook), {kQuickLookNames[0], kQuickLookNames[1]}},
  };
  for (const auto& [folder, names] : written) {
    // A "QuickLook" that is a link is passed over, so the clean-up does not reach into the folder
    // behind it.
    if (!PackageFiles::isRealFolder(folder)) continue;
    // Both tests must hold: the entry is a leftover and it stands for a listed name. A leftover
    // ".info.plist.AbCdEf" goes, while a temporary of some other name stays.
    for (const framework::FolderItemPtr& entry : framework::FolderItem(folder).children())
      if (framework::isLeftoverTemporary(entry->nativePath()) &&
          std::any_of(names.begin(), names.end(),
                      [&](const std::string& name) { return PackageFiles::isTemporaryOf(entry->name(), name); }))
        PackageFiles::removeEntry(entry->nativePath());
  }
  const std::string history = childPath(file, kDocumentHistory);
  if (!PackageFiles::isRealFolder(history)) return;
  for (const framework::FolderItemPtr& entry : framework::FolderItem(history).children()) {
    if (!framework::isLeftoverTemporary(entry->nativePath())) continue;
    // Snapshot names hold a time and cannot be listed ahead, so the extension of the name behind
    // the temporary decides: ".S.plist.AbCdEf" stands for "S.plist" and goes. An entry that stands
    // for no name has neither extension and stays.
    const framework::String standsFor = Mervane2015::nameExtension(
        framework::FolderItem::create(history + "/" + PackageFiles::temporaryStandsFor(entry->name())));
    if (standsFor == framework::String("plist") || standsFor == framework::String("jpg"))
      PackageFiles::removeEntry(entry->nativePath());
  }
}
