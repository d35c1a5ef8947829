/*
 * Keeps the decoded forms of one image file, made when first asked for, and lets them go as
 * holders leave. A getImage request passes through loadScreenPreview or loadHighRez, which fill a
 * member and note in a loadAttempt what happened; getImage then posts the failure or turns a fresh
 * decode into a mask. The counting methods share the same members: release drops them through
 * dropCaches and may take the reference out of the registry, so callers pair it with an earlier
 * retain.
 */
#include "images/imageRef.h"

#include <string>

#include "bridge/cocoa/FolderitemExtensions.h"
#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/Mervane2015Workspace.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "graphics/printErrorMessages.h"
#include "imageio/imageSourceFactories.h"
#include "images/artworkCaption.h"
#include "images/frameDataObject.h"
#include "images/imageLibrary.h"
#include "images/imageManagement.h"
#include "images/mainScreen.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/runtime/Object.h"

namespace imageManagement {

namespace {

const char* const kGetImage = "imageManagement.imageRef.getImage";

// A blank and the file's path in double quotes.
std::string quotedPath(const framework::FolderItemPtr& file) { return " \"" + file->nativePath() + "\""; }

void post(const std::string& text) { printErrorMessages::postMessage(kGetImage, text); }

}  // namespace

// One is made per getImage call and lives on its stack, so the source stays open until
// postLoadFailure has asked it for its count.
struct imageRef::loadAttempt {
  // The source this request opened, or nil when it opened none.
  CoreGraphics::imageSourcePtr source;
  bool openedSource = false;
  // The image was decoded by this request.
  bool loaded = false;
};

imageRef::~imageRef() = default;

// Nil when no shared_ptr owns the object, since weak_from_this then has nothing to lock; release
// still works in that case, just without the extra hold.
imageRefPtr imageRef::self() { return std::static_pointer_cast<imageRef>(weak_from_this().lock()); }

// Counting.

void imageRef::retain() { ++refCount; }

void imageRef::release(bool force) {
  // The registry may hold the last strong reference besides the caller's.
  const imageRefPtr keepAlive = self();
  // From a count of 2, the first plain release gives 1 and keeps the caches; the second gives 0,
  // drops them and goes on to the registry.
  --refCount;
  if (refCount >= 1 && !force) return;
  dropCaches();
  if (location != "library") removeRef(*this);
}

void imageRef::Delete() {
  // The hold inside release ends with that call, but the count, location and file are read after
  // it, so this method needs a hold of its own.
  const imageRefPtr keepAlive = self();
  release(false);
  // An extra release that brings the count to -1 leaves the file in place, because the test is for
  // 0 exactly.
  if (refCount != 0 || location != "card" || !file || !file->exists() || file->isLocked()) return;
  try {
    file->remove();
  } catch (const framework::IOException& e) {
    framework::SystemLog::log("imageManagement.imageRef.delete could not delete" + quotedPath(file) + ": " + e.what());
  }
}

void imageRef::dropCaches() {
  mPBImage = nullptr;
  flushPreview();
  mhighRez = nullptr;
}

// Drawing.

bool imageRef::isFrame() const { return frameData != nullptr; }

CoreGraphics::imagePtr imageRef::getImage(pageLayout::drawMode mode) {
  if (!file || !file->exists() || !file->isReadable()) return nullptr;
  loadAttempt attempt;
  const bool fullResolution = mode == pageLayout::drawMode::fullResolution;
  CoreGraphics::imagePtr result = fullResolution ? loadHighRez(attempt) : loadScreenPreview(attempt);
  if (!result) {
    postLoadFailure(attempt);
    return nullptr;
  }
  // Cached images come back with loaded false, so the conversion runs just once per decode. Both
  // arms of the choice are the member itself, not a copy, which lets maskOf replace the cached
  // image through its reference parameter.
  if (isMask && attempt.loaded && !result->isMask())
    result = maskOf(result, fullResolution ? mhighRez : mscreenPreview);
  return result;
}

CoreGraphics::imagePtr imageRef::loadScreenPreview(loadAttempt& attempt) {
  if (mscreenPreview) return mscreenPreview;
  const int32_t screenWidth = mainScreenWidth();
  // A thumbnail offered at 1440 pixels is dropped when the main screen is now 1920 wide, and the
  // file is decoded instead. A matching one moves into the cache and no source is opened.
  if (offeredThumbnail && offeredWidth == screenWidth) {
    mscreenPreview = std::move(offeredThumbnail);
  } else {
    offeredThumbnail = nullptr;
    attempt.source = CoreGraphics::createImageSourceWithFile(file);
    attempt.openedSource = attempt.source != nullptr;
    if (!attempt.source) return nullptr;
    mscreenPreview = attempt.source->Thumbnail(0, screenWidth, true);
  }
  attempt.loaded = mscreenPreview != nullptr;
  if (mscreenPreview && mscreenPreview->AlphaInfo() == RAWCoreGraphics::kCGImageAlphaNoneSkipFirst) {
    // Redrawn as 16-bit RGB with the skipped byte last.
    const int32_t width = mscreenPreview->Width();
    const int32_t height = mscreenPreview->Height();
    CoreGraphics::contextPtr bitmap =
        CoreGraphics::createContext(width, height, RAWCoreGraphics::kCGImageAlphaNoneSkipLast, 16, nullptr);
    // If the bitmap or its image cannot be made, the preview stays as decoded.
    if (bitmap) {
      bitmap->drawImage(mscreenPreview, CoreGraphics::makeRect(0, 0, float(width), float(height)));
      if (CoreGraphics::imagePtr redrawn = bitmap->createCGImage(nullptr)) mscreenPreview = redrawn;
    }
  }
  return mscreenPreview;
}

CoreGraphics::imagePtr imageRef::loadHighRez(loadAttempt& attempt) {
  if (mhighRez) return mhighRez;
  attempt.source = CoreGraphics::createImageSourceWithFile(file);
  attempt.openedSource = attempt.source != nullptr;
  if (!attempt.source) return nullptr;
  mhighRez = attempt.source->Image(0);
  // Set before the orientation step, so a mask is still converted when the image could not be
  // turned upright.
  attempt.loaded = mhighRez != nullptr;
  if (!mhighRez) return nullptr;
  // A bitmap that cannot be made counts alike whether nil or a nil-object
  // error reports it: the image stays as decoded.
  CoreGraphics::imagePtr upright;
  try {
    upright = mhighRez->ApplyOrientation();
  } catch (const framework::NilObjectException&) {
    upright = nullptr;
  }
  if (upright) {
    mhighRez = upright;
    if (const imageRefPtr me = self()) imageRefHasLoadedHighRez(me);
  } else {
    post("We were unable to set the correct orientation on file" + quotedPath(file));
  }
  return mhighRez;
}

void imageRef::postLoadFailure(const loadAttempt& attempt) const {
  post("Unable to load the image file" + quotedPath(file));
  // openedSource guards the Count call, as the source is nil when it is false. A source that holds
  // images but decodes none gets just the first message.
  if (!attempt.openedSource) {
    post("Unable to open the image file" + quotedPath(file) + " no CGIS.");
  } else if (attempt.source->Count() == 0) {
    post("There is either no image content or we were unable to open it (CGIS Count=0).");
  }
}

CoreGraphics::imagePtr imageRef::maskOf(const CoreGraphics::imagePtr& decoded, CoreGraphics::imagePtr& cache) const {
  coregraphics::CGImageRef mask = RAWCoreGraphics::CGImageMaskCreate(decoded->imageRef(), true);
  if (!mask) return decoded;
  cache = std::make_shared<CoreGraphics::image>(mask, false);
  return cache;
}

void imageRef::releaseHighRezOnly() { mhighRez = nullptr; }

void imageRef::flushPreview() {
  mscreenPreview = nullptr;
  offeredThumbnail = nullptr;
}

void imageRef::offerScreenThumbnail(CoreGraphics::imagePtr thumbnail, int32_t width) {
  offeredThumbnail = std::move(thumbnail);
  offeredWidth = width;
}

framework::String imageRef::description() const {
  std::string text = UUID.toUTF8() + "  " + std::to_string(refCount) + "  " + location.toUTF8() + "  ";
  if (file) text += FolderitemExtensions::RelativePath(file).toUTF8();
  return text;
}

Pixelbrae::PBPicturePtr imageRef::PBPicture() {
  if (!mPBImage && file) mPBImage = Pixelbrae::open(file);
  return mPBImage;
}

void imageRef::flushEverything() {
  flushPreview();
  releaseHighRezOnly();
  mPBImage = nullptr;
  cachedPreviewIcon = nullptr;
}

Pixelbrae::PBPicturePtr imageRef::previewIcon(int32_t size) {
  if (mPBImage) return mPBImage;
  if (cachedPreviewIcon) return cachedPreviewIcon;
  if (!file) return noFrameIcon();
  // The PDF's picture goes into mPBImage and so is shared with PBPicture and dropped by release,
  // whereas the thumbnail below goes into cachedPreviewIcon, which release keeps.
  if (Mervane2015::nameExtension(file) == "PDF") {
    mPBImage = Pixelbrae::open(file);
    return mPBImage;
  }
  coregraphics::CGImageRef thumbnail = Mervane2015::previewImage(file, double(size), 1.0);
  if (!thumbnail) return nullptr;
  // Holds the thumbnail to the end of the method, past the making of the picture from it.
  const native::Owned<native::Object> heldThumbnail(thumbnail);
  cachedPreviewIcon = Pixelbrae::initWithCGImageRef(thumbnail);
  return cachedPreviewIcon;
}

void imageRef::setPBPicture(const Pixelbrae::PBPicturePtr& picture) { mPBImage = picture; }

framework::String imageRef::artworkCaption() const { return readArtworkCaption(artworkDataFile()); }

framework::FolderItemPtr imageRef::artworkDataFile() const {
  if (!file) return nullptr;
  const framework::FolderItemPtr folder = file->parent();
  if (!folder) return nullptr;
  // For "rose.png" this is "rose.artwork" in the same folder.
  return folder->child(FolderitemExtensions::FileNameWithoutExtension(file).toUTF8() + ".artwork");
}

bool imageRef::hasPreviewImage() const { return mPBImage || cachedPreviewIcon; }

bool imageRef::isUserLibrary() const {
  return file && location == framework::String("library") && liesInUserLibrary(file);
}

Pixelbrae::PBPicturePtr imageRef::noFrameIcon() {
  // Kept to the end of the process: the native image must not outlive the
  // native runtime at exit.
  static auto* shared = new Pixelbrae::PBPicturePtr();
  if (!*shared) *shared = Pixelbrae::imageNamed("noFrameIcon");
  return *shared;
}

}  // namespace imageManagement
