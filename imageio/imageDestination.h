#pragma once
// The image writer: collects images and writes them into one file of a
// type identifier through Image I/O, each with its own metadata, its alpha
// flag and a lossy compression quality. Failures are reported by Save's
// result and the Error text, never raised (a nil entry in Images raises
// NilObjectException).
#include <memory>
#include <string>
#include <vector>

#include "graphics/image.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Object.h"
#include "platform/imageio/ImageIO.h"

namespace CoreGraphics {

class imageDestination : public framework::Object {
 public:
  // Outcome texts (localisable under "imageDestination.<name>").
  static std::string kErrorNone();
  static std::string kErrorNoImages();
  static std::string kErrorCFURLisNil();
  static std::string kErrorCGImageDestinationIsNil();
  static std::string kErrorFinalizeFailed();

  // The outcome of the last Save; empty before the first.
  std::string Error;
  // The images to write, in the order they were added.
  std::vector<imagePtr> Images;

  // Writing.
  // Writes every image (only the first when Image I/O refuses as many
  // images) into the file as the type, each with the quality as its lossy
  // compression quality; true only when Image I/O finalized the file.
  virtual bool Save(const framework::FolderItemPtr& file, const std::string& type, float quality);
  // Appends the image, nil included.
  virtual void Add(const imagePtr& img);

  std::string className() const override { return "CoreGraphics.imageDestination"; }

 private:
  bool Complete(imageio::CGImageDestinationRef destination, int32_t lastIndex, double quality);
};
using imageDestinationPtr = std::shared_ptr<imageDestination>;

}  // namespace CoreGraphics
