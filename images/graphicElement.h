#pragma once
// The clip-art element: the picture of its image reference drawn into the
// element's box, fitted, filling (cut at the box), stretched or fitted and
// repeated over the whole drawing area, optionally mirrored, with the
// element's opacity, shadow, rotation and blend mode. Without a picture
// (no reference, a "Missing" one, a file that cannot be opened) it draws
// "image is missing" centred in its box. Every draw mode draws the same
// resolution-independent picture.
//
// Image settings {"scaleMode", "flip"} (32-bit integers; a missing key
// keeps the field); named values "scaleMode" and "flip", stored without a
// range check.
#include <cstdint>

#include "graphics/image.h"
#include "images/imageCoreElement.h"
#include "platform/framework/Localized.h"

namespace pageLayout {

class graphicElement : public imageCoreElement {
 public:
  enum scaleModes : int32_t { scaleFit = 0, scaleFill = 1, scaleStretch = 2, scaleTile = 3 };

  graphicElement() = default;
  ~graphicElement() override = default;

  // How the picture fills the box (scaleModes); any other value draws
  // nothing.
  int32_t scaleMode = scaleFit;
  // Bit 0 mirrors top to bottom, bit 1 left to right; values above 3 draw
  // upright.
  int32_t flip = 0;
  // The tile of the tile mode at device resolution, rebuilt whenever its
  // device pixel size changes; nil until the first tiled drawing and after a
  // failed rebuild. Not saved.
  CoreGraphics::imagePtr cachedTile;

  // Record the current "flip" with the undo engine at once ("Flip
  // Vertically", "Flip Horizontally"), then toggle bit 0 or bit 1 of 0 to 3;
  // other values stay. Without an undo engine they raise
  // NilObjectException and change nothing.
  virtual void flipVertically();
  virtual void flipHorizontally();

  // Where a picture of pw × ph points is drawn in a W × H box in the fit,
  // fill and stretch modes, in single precision (the fill rectangle may
  // reach beyond the box); an empty rectangle for other modes.
  static CoreGraphics::rect pictureRect(int32_t mode, float W, float H, float pw, float ph);

  static FRAMEWORK_K(title, "graphicElement.title", "Graphic")

      std::string className() const override {
    return "pageLayout.graphicElement";
  }

 protected:
  bool handlesPaint() const override { return true; }
  void Paint(const CoreGraphics::contextPtr& context, paintAttributes& attributes) override;
  framework::String getTypeID() override { return "pageLayout.graphicElement"; }
  framework::String getTitle() override { return title(); }
  CFDictionaryPtr getImageSettings() override;
  bool handlesSetImageSettings() const override { return true; }
  void setImageSettings(const CFDictionaryPtr& settings) override;
  framework::Variant getImageProperty(const framework::String& name) override;
  bool setImageProperty(const framework::String& name, const framework::Variant& value) override;

 private:
  void recordFlip(const char* caption);
  // The mirror of `flip` on the context, in a W × H box.
  void applyFlip(const CoreGraphics::contextPtr& context, float W, float H) const;
  void drawTiled(const CoreGraphics::contextPtr& context, const Pixelbrae::PBPicturePtr& picture, float W, float H);
  // Makes cachedTile: the whole picture in a bitmap of the pixel size; nil
  // when the bitmap cannot be made (logged by the bitmap maker).
  void rebuildTile(const Pixelbrae::PBPicturePtr& picture, int32_t width, int32_t height);
  // "image is missing" centred in the bounds at 12 × scale.
  static void drawMissingText(const CoreGraphics::contextPtr& context, const paintAttributes& attributes);
};

}  // namespace pageLayout
