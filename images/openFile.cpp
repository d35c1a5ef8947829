/*
 * Makes image references from file items and, on request, refuses unusable files first. The checks
 * pass back a reason, empty for a usable file, and a thumbnail; openFile shows the reason through
 * showRefusal or hands the thumbnail to the new reference, whose identity and registration then
 * depend on the location.
 */
#include "images/openFile.h"

#include <string>

#include "bridge/cf/CFUUID.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Names.h"
#include "imageio/imageSourceFactories.h"
#include "images/imageManagement.h"
#include "images/mainScreen.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/MsgBox.h"

namespace imageManagement {

namespace {

// These texts finish the sentence in showRefusal that ends in "was", so they start in lower case
// with "unable".
const char* const kBrokenAlias = "unable to find the original file that this alias points to. It appears to be broken.";
const char* const kUnreadable =
    "unable to read the file, it's either in a folder that cannot be accessed or it's self doesn't have read "
    "permissions.";
const char* const kNoImages = "unable to read any images within this file, it might be corrupted.";
const char* const kNoImageData = "unable to get any image data from the file, it seems like it might be corrupted.";

std::string unknownFormat(const framework::FolderItemPtr& file) {
  return "unable to open the image file (of format \"" + CoreFoundation::Kind(file).toUTF8() +
         "\") to see it's contents, it may not be an image file or may be corrupted.";
}

// A thumbnail the checks made, of at most `width` pixels.
struct checkThumbnail {
  // Stays nil when the checks are skipped or stop before decoding.
  CoreGraphics::imagePtr image;
  int32_t width = 0;
};

// Why the image reader cannot use the file; "" when it can. The thumbnail
// that proves the file decodes is made at the screen preview's size, so
// that showing the file needs no second decode.
std::string unreadableImage(const framework::FolderItemPtr& file, checkThumbnail& made) {
  CoreGraphics::imageSourcePtr source = CoreGraphics::createImageSourceWithFile(file);
  if (!source) return unknownFormat(file);
  const int32_t count = source->Count();
  made.width = mainScreenWidth();
  made.image = source->Thumbnail(0, made.width, true);
  const bool hasThumbnail = made.image != nullptr;
  // A file without images is reported as such, ahead of the missing thumbnail that comes with it.
  if (count < 1) return kNoImages;
  return hasThumbnail ? std::string() : kNoImageData;
}

// Why the file cannot be used; "" when it can. An alias in `file` is
// replaced by the item it leads to.
std::string checkUserFile(framework::FolderItemPtr& file, checkThumbnail& made) {
  std::string reason;
  if (file->isAlias()) {
    const framework::FolderItemPtr folder = file->parent();
    if (folder) file = folder->childResolvingAliases(file->name());
    // Still an alias after resolving means that its target was not found. The reason is held back
    // because an item that is missing or unreadable gets that message first.
    if (file->isAlias()) reason = kBrokenAlias;
  }
  if (!file->exists() || !file->isReadable()) return kUnreadable;
  if (!reason.empty()) return reason;
  return unreadableImage(file, made);
}

void showRefusal(const framework::FolderItemPtr& file, const std::string& reason) {
  const std::string appName = Mervane2015::localizedAppName().toUTF8();
  framework::ui::MsgBox("The file \"" + file->name() + "\" cannot be used by " + appName +
                        ", please choose another file.\n\nSorry but this image file cannot be used because " + appName +
                        " was " + reason);
}

framework::String newIdentifier() {
  const CFUUIDPtr identifier = CFUUID::CreateCFUUID();
  // Raised before the reference is registered, so no entry without an identifier gets into the
  // registry.
  if (!identifier) throw framework::NilObjectException("imageManagement.openFile: no UUID could be made");
  return identifier->StringValue();
}

}  // namespace

imageRefPtr openFile(const framework::FolderItemPtr& file, const framework::String& location, bool report) {
  if (!file) throw framework::NilObjectException("imageManagement.openFile: nil file");
  framework::FolderItemPtr opened = file;
  checkThumbnail made;
  if (report) {
    const std::string reason = checkUserFile(opened, made);
    if (!reason.empty()) {
      // For a resolved alias, opened is the target, so the message names that file.
      showRefusal(opened, reason);
      return nullptr;
    }
  }
  auto reference = std::make_shared<imageRef>();
  reference->file = opened;
  if (made.image) reference->offerScreenThumbnail(std::move(made.image), made.width);
  reference->location = location;
  // Needs file to be set, as the path is built from it.
  const framework::FolderItemPtr artwork = reference->artworkDataFile();
  reference->isArtwork = artwork && artwork->exists();
  if (location == "file") {
    reference->UUID = newIdentifier();
    // The count starts at 1 for the first holder: one release(false) brings it to 0 and takes the
    // reference out of the registry again.
    reference->retain();
    item.push_back(reference);
  } else {
    // A card's "rose.png" gets the UUID "rose".
    reference->UUID = Mervane2015::nameWithoutExtension(opened);
  }
  return reference;
}

}  // namespace imageManagement
