#include "images/addGraphicsToLibrary.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/Mervane2015Paths.h"
#include "graphics/image.h"
#include "imageio/imageDestination.h"
#include "imageio/imageSourceFactories.h"
#include "images/imageLibrary.h"
#include "model/jollipostTheme.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ScopeExit.h"
#include "platform/framework/ui/MsgBox.h"

namespace imageManagement {

namespace {

const char* const kMethod = "imageManagement.addGraphicsToLibrary";

// The text of a failed file operation.
std::string fileErrorText(const framework::RuntimeException& e) {
  if (e.errorNumber() == EEXIST) return kLibraryFileExists();
  return e.errorNumber() ? std::string(std::strerror(e.errorNumber())) + "." : e.message();
}

// The folder, made with its missing parents.
framework::FolderItemPtr madeFolder(const framework::FolderItemPtr& folder) {
  if (!folder) throw framework::IOException(std::string(kMethod) + ": there is no application data folder", ENOENT);
  if (!folder->isFolder()) {
    if (const framework::FolderItemPtr parent = folder->parent(); parent && !parent->exists()) madeFolder(parent);
    folder->createAsFolder();
  }
  return folder;
}

// Writes the image as JPEG 2000 into a hidden temporary beside the target
// and moves it into place only when complete; "" when done, else why not.
std::string writeJPEG2000(const CoreGraphics::imagePtr& picture, const framework::FolderItemPtr& target,
                          float quality) {
  const std::string temporary = framework::createTemporarySibling(target->nativePath());
  if (temporary.empty()) return std::string(std::strerror(errno)) + ".";
  const framework::FolderItemPtr written = framework::FolderItem::create(temporary);
  CoreGraphics::imageDestination destination;
  destination.Add(picture);
  std::string reason;
  if (!destination.Save(written, "public.jpeg-2000", quality)) {
    reason = destination.Error;
  } else {
    try {
      written->moveTo(*target);
    } catch (const framework::IOException& e) {
      reason = fileErrorText(e);
    }
  }
  if (!reason.empty() && written->exists()) written->remove();
  framework::letGoOfTemporary(temporary);
  return reason;
}

// The user's file as a library picture: converted when asked (raises for a
// file that yields no image source, or no image while it is a mask), else
// copied with its bytes. "" when done, else why not.
std::string fileUsersPicture(const imageRef& reference, const framework::FolderItemPtr& target, bool recompress,
                             bool mask, float quality) {
  if (!recompress) {
    // The picture a link leads to is copied, never the link; a folder or a
    // broken link is no picture.
    const framework::FolderItemPtr source = reference.file->parent()->childResolvingAliases(reference.file->name());
    if (source->isAlias() || !source->exists()) return std::string(std::strerror(ENOENT)) + ".";
    if (source->isFolder()) return kNoPictureInFile();
    source->copyTo(*target);
    return {};
  }
  const CoreGraphics::imageSourcePtr source = CoreGraphics::createImageSourceWithFile(reference.file);
  if (!source) {
    throw framework::NilObjectException(std::string(kMethod) + ": " + reference.file->nativePath() +
                                        " cannot be opened as an image");
  }
  CoreGraphics::imagePtr picture = source->Image(0);
  if (mask) {
    if (!picture) {
      throw framework::NilObjectException(std::string(kMethod) + ": " + reference.file->nativePath() +
                                          " holds no image to make a mask of");
    }
    picture = picture->createGrayScaleCopy();
  }
  if (!picture) return kNoPictureInFile();
  return writeJPEG2000(picture, target, quality);
}

// The library file of the row: UUID + "." + the extension (UUID alone
// without one), or UUID.jp2 when converted.
framework::FolderItemPtr libraryFileFor(const imageRef& reference, const framework::FolderItemPtr& themeFolder,
                                        bool converted) {
  const std::string extension = converted ? std::string("jp2") : Mervane2015::nameExtension(reference.file).toUTF8();
  const std::string identifier = reference.UUID.toUTF8();
  return themeFolder->child(extension.empty() ? identifier : identifier + "." + extension);
}

struct rowRequest {
  imageRefPtr reference;
  bool recompress;
  bool mask;
};

// Files one row; "" when done, else why not. Raises as the header says.
std::string fileRow(const rowRequest& row, const libraryThemePtr& destination, float quality) {
  framework::FolderItemPtr themeFolder;
  try {
    const framework::FolderItemPtr library = madeFolder(userLibraryFolder());
    if (!destination) throw framework::NilObjectException(std::string(kMethod) + ": no theme is chosen");
    themeFolder = madeFolder(library->child(destination->theme->ID));
  } catch (const framework::IOException& e) {
    return fileErrorText(e);
  }
  if (!row.reference) throw framework::NilObjectException(std::string(kMethod) + ": a row holds no reference");
  imageRef& reference = *row.reference;
  if (!reference.file) {
    throw framework::NilObjectException(std::string(kMethod) + ": " + reference.UUID.toUTF8() + " has no file");
  }
  const bool usersFile = reference.location == framework::String("file");
  const bool cardFile = reference.location == framework::String("card");
  if (usersFile || cardFile) {
    const framework::FolderItemPtr target = libraryFileFor(reference, themeFolder, usersFile && row.recompress);
    if (target->exists()) return kLibraryFileExists();
    try {
      if (cardFile) {
        reference.file->moveTo(*target);
      } else if (const std::string reason = fileUsersPicture(reference, target, row.recompress, row.mask, quality);
                 !reason.empty()) {
        return reason;
      }
    } catch (const framework::IOException& e) {
      return fileErrorText(e);
    }
    reference.file = target;
    reference.location = framework::String("library");
  }
  reference.file->setExtensionVisible(true);
  destination->item.push_back(row.reference);
  return {};
}

// One message box naming each failed file with its reason.
void reportFailures(const std::vector<std::string>& failures) {
  if (failures.empty()) return;
  std::string text = kAddToLibraryFailed() + "\n";
  for (const std::string& failure : failures) text += "\n" + failure;
  framework::ui::MsgBox(text);
}

}  // namespace

void addGraphicsToLibrary(addGraphicsChoices& dialog) {
  const libraryThemePtr destination = dialog.selectedTheme();
  const float quality = dialog.compressionQuality();
  const int32_t count = dialog.fileCount();
  std::vector<std::string> failures;
  framework::ScopeExit report([&] { reportFailures(failures); });
  for (int32_t i = 0; i < count; ++i) {
    const rowRequest row{dialog.file(i), dialog.recompressFile(i), dialog.fileIsMask(i)};
    const framework::String shown = row.reference && row.reference->file
                                        ? Mervane2015::prettyPath(row.reference->file->nativePath())
                                        : framework::String();
    const std::string reason = fileRow(row, destination, quality);
    if (!reason.empty()) failures.push_back(shown.toUTF8() + ": " + reason);
  }
}

}  // namespace imageManagement
