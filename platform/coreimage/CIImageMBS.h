#pragma once
// The plug-in kit's holder of one Core Image image: the native image in
// Handle and its extent as the kit's rectangle (Left, Top, Width, Height:
// the extent's x, y, width and height, y up).
#include <memory>

#include "platform/coregraphics/CGImage.h"
#include "platform/framework/Object.h"
#include "platform/runtime/Object.h"

namespace coreimage {

struct CGRectMBS {
  double Left = 0;
  double Top = 0;
  double Width = 0;
  double Height = 0;
};

class CIImageMBS;
using CIImageMBSPtr = std::shared_ptr<CIImageMBS>;

class CIImageMBS : public framework::Object {
 public:
  // Holds the native image, retained (nil holds nothing).
  explicit CIImageMBS(native::Object* image);
  ~CIImageMBS() override;
  CIImageMBS(const CIImageMBS&) = delete;
  CIImageMBS& operator=(const CIImageMBS&) = delete;

  // The image of a Core Graphics image; nil for NULL.
  static CIImageMBSPtr imageWithCGImage(coregraphics::CGImageRef image);

  native::Object* Handle() const { return image_; }
  CGRectMBS Extent() const;

  std::string className() const override { return "CIImageMBS"; }

 private:
  native::Object* image_;
};

}  // namespace coreimage
