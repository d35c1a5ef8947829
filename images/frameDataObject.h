#pragma once
// The description of a photo frame: the rectangle of the frame picture in
// which the photo shows and how a mask clips the photo. It is held by the
// frame's image reference (imageRef::frameData) and points back to it only
// weakly.
//
// Beside a frame image F in folder D, with B the name of F without its last
// extension (a name ending in "." keeps that dot):
// - the frame data file D/B.frameData, a property list whose root
//   dictionary holds "drawRect" (four 32-bit reals: x, y, width, height),
//   "maskUsage" (a 32-bit integer) and "_objectID"; written as XML, read in
//   any property-list format;
// - the mask image D/B-mask.jp2, a greyscale JPEG 2000 image.
// Writer and library loader name the files by the same rule.
#include <cstdint>
#include <memory>

#include "graphics/Geometry.h"
#include "images/imageRef.h"
#include "model/serializableObject.h"
#include "platform/framework/FolderItem.h"

namespace imageManagement {

class frameDataObject : public serializableObject {
 public:
  frameDataObject() = default;

  std::string className() const override { return "imageManagement.frameDataObject"; }

  // The photo rectangle as fractions of the frame picture (origin at its
  // top-left corner, y downward).
  CoreGraphics::rect drawRect{};
  // 0 no mask, 1 the frame picture is its own mask, 2 the separate mask
  // image beside the frame.
  int32_t maskUsage = 0;
  // The mask image's reference (flagged as a mask), or nil. It lives only
  // as long as this object and is in no registry or theme.
  imageRefPtr maskImage;

  // The frame's own image reference, or nil when it is unset or gone.
  imageRefPtr parent() const;
  void setParent(const imageRefPtr& reference);

  // Writes the frame data file beside the parent's image (atomically).
  // True when it was written; false without a live parent (nothing is
  // written) or when the write fails. A parent without a file raises
  // NilObjectException.
  bool saveSettings();
  // Reads the frame data file given. First, whenever the mask image beside
  // it exists, maskImage becomes a reference of it ("library", flagged as
  // a mask). Then true when the file holds a dictionary with a "drawRect"
  // of at least four numbers, which the fields are loaded from; false,
  // keeping the fields, when the file holds no property list; false,
  // keeping the fields and logging "imageManagement.frameDataObject.
  // loadSettings" with the path and the reason, when the root is no
  // dictionary or "drawRect" is missing, no array, too short or holds
  // something other than numbers.
  bool loadSettings(const framework::FolderItemPtr& file);
  // The mask image file of the parent's image, whether it exists or not.
  // No live parent, or a parent without a file, raises NilObjectException.
  framework::FolderItemPtr getMaskImageFile() const;

 protected:
  // {"drawRect": [x, y, width, height], "maskUsage": n}.
  CFDictionaryPtr getSettings() override;
  // drawRect from "drawRect" (a missing key keeps it; an array of fewer
  // than four entries raises OutOfBoundsException, entries that are no
  // numbers TypeMismatchException); maskUsage from "maskUsage" (a missing
  // key keeps it).
  void setSettings(const CFDictionaryPtr& d) override;

 private:
  std::weak_ptr<imageRef> mparent;
};

// The name a frame image's companion files start with: the image's name
// without its last extension (kept whole without a "."; a final "." is
// kept).
framework::String frameBaseName(const framework::FolderItemPtr& frameImage);
// The frame data file and the mask image file beside a frame image (nil
// for an item without a folder). A nil item raises NilObjectException.
framework::FolderItemPtr frameDataFileOf(const framework::FolderItemPtr& frameImage);
framework::FolderItemPtr maskImageFileOf(const framework::FolderItemPtr& frameImage);

}  // namespace imageManagement
