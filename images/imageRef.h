#pragma once
// The shared, reference-counted handle of one image file: clip-art, a
// photo, a photo frame or a frame's mask. Saved cards, undo items and drag
// data name an image by its UUID; the handle says where the file lives
// (location "library", "card", "file" or "Missing") and caches the decoded
// forms of the image, each made on first use: a screen preview, the
// full-resolution image, an application picture of the whole file and a
// small preview icon.
//
// References are made with std::make_shared (openFile, the library
// loaders, the "Missing" placeholders); a new one has every field empty.
// Holders call retain when they take one and release (or Delete, when the
// element showing it leaves its page) when they let go. Texts are compared
// without regard to case.
//
// Main thread, or a cooperative thread that never runs beside it; nothing
// is locked.
#include <cstdint>
#include <memory>

#include "bridge/cocoa/PixelbraePicture.h"
#include "graphics/drawMode.h"
#include "graphics/image.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"

namespace imageManagement {

class frameDataObject;
using frameDataObjectPtr = std::shared_ptr<frameDataObject>;

class imageRef;
using imageRefPtr = std::shared_ptr<imageRef>;

class imageRef : public framework::Object {
 public:
  imageRef() = default;
  ~imageRef() override;
  imageRef(const imageRef&) = delete;
  imageRef& operator=(const imageRef&) = delete;

  std::string className() const override { return "imageManagement.imageRef"; }

  // The registry key; what saved cards, undo items and drag data store.
  framework::String UUID;
  // The number of holders; may fall below 0.
  int32_t refCount = 0;
  // The image file, or nil (system images, "Missing" placeholders).
  framework::FolderItemPtr file;
  // "library", "card", "file" or "Missing".
  framework::String location;
  // Set when the image is a photo frame.
  frameDataObjectPtr frameData;
  // The image is a greyscale frame mask: getImage hands out an image mask.
  bool isMask = false;
  // An ".artwork" file lay beside the image when openFile made the
  // reference.
  bool isArtwork = false;

  // Counting.
  // One more holder, with no upper limit.
  virtual void retain();
  // One holder less (forced or not). Below 1, or when forced, the cached
  // picture, preview and full-resolution image go (the preview icon
  // stays) and, unless the location is "library", the registration ends.
  virtual void release(bool force);
  // release(false); then, at a count of exactly 0, a "card" reference
  // deletes its file from the disk unless the file is locked. Other
  // locations never delete their file.
  virtual void Delete();

  // Drawing.
  // frameData is set.
  virtual bool isFrame() const;
  // The screen preview (a thumbnail no larger than the main screen's width)
  // for the editing and preview modes, the upright full-resolution image
  // for fullResolution; each decoded once and kept. A mask reference hands
  // out an image mask. Nil, posting nothing, for no file, a missing or an
  // unreadable file; nil, posting its reasons to printErrorMessages under
  // "imageManagement.imageRef.getImage", when nothing can be decoded (the
  // next request tries again).
  virtual CoreGraphics::imagePtr getImage(pageLayout::drawMode mode);
  // Drops the full-resolution image.
  virtual void releaseHighRezOnly();
  // Drops the screen preview.
  virtual void flushPreview();
  // A thumbnail of the file decoded at most `width` pixels wide, kept for
  // the next screen preview made at that width instead of decoding the
  // file again; dropped with the preview.
  void offerScreenThumbnail(CoreGraphics::imagePtr thumbnail, int32_t width);
  // "<UUID>  <refCount>  <location>  <path with ~ for the home folder>",
  // for logs; nothing after the last blanks without a file.
  virtual framework::String description() const;
  // The application picture of the whole file, opened on first request;
  // nil when there is no file or it cannot be opened (asked again next
  // time).
  virtual Pixelbrae::PBPicturePtr PBPicture();
  // flushPreview and releaseHighRezOnly, then the picture and the preview
  // icon go.
  virtual void flushEverything();
  // An icon for lists: the picture when one is held, else the cached icon
  // (whatever size it was made for), else for a PDF the file opened as a
  // picture, else the file preview service's thumbnail of at most size ×
  // size points (cached; nil, not cached, when the service makes none);
  // noFrameIcon without a file.
  virtual Pixelbrae::PBPicturePtr previewIcon(int32_t size);
  // Stores the picture (system images, which have no file, get theirs so).
  virtual void setPBPicture(const Pixelbrae::PBPicturePtr& picture);

  // The caption of the ".artwork" file beside the image ("" without one).
  framework::String artworkCaption() const;
  // The ".artwork" file beside the image, whether it exists or not; nil
  // without a file or for a file without a folder.
  framework::FolderItemPtr artworkDataFile() const;
  // A picture or a preview icon is held, so an icon needs no making.
  bool hasPreviewImage() const;
  // A library image the user added: location "library" and a file inside
  // the user's own library folder. Cards carry such pictures with them.
  bool isUserLibrary() const;
  // The application image "noFrameIcon", looked up until it is found and
  // then shared: shown for the choice of no frame and for references
  // without a file.
  static Pixelbrae::PBPicturePtr noFrameIcon();

 private:
  // What one request of getImage met, for its messages.
  struct loadAttempt;
  CoreGraphics::imagePtr loadScreenPreview(loadAttempt& attempt);
  CoreGraphics::imagePtr loadHighRez(loadAttempt& attempt);
  void postLoadFailure(const loadAttempt& attempt) const;
  CoreGraphics::imagePtr maskOf(const CoreGraphics::imagePtr& decoded, CoreGraphics::imagePtr& cache) const;
  void dropCaches();
  imageRefPtr self();

  CoreGraphics::imagePtr mscreenPreview;
  CoreGraphics::imagePtr offeredThumbnail;
  int32_t offeredWidth = 0;
  CoreGraphics::imagePtr mhighRez;
  Pixelbrae::PBPicturePtr mPBImage;
  Pixelbrae::PBPicturePtr cachedPreviewIcon;
};

}  // namespace imageManagement
