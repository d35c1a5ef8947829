#pragma once
// The photo effects: each effect number is a fixed chain of Core Image
// filters, built from the building blocks below and rendered once. Only
// oilPaintFilter computes pixels at once; every other block only extends
// the lazy graph.
#include <cstdint>

#include "bridge/cocoa/PixelbraePicture.h"
#include "graphics/image.h"
#include "platform/coreimage/CIImageMBS.h"

namespace photoEffectEngine {

// The values card files store as a photo's "photoEffect".
enum effect : int32_t {
  kNone = 0,
  kBlackAndWhite = 1,
  kSepia = 2,
  kBleachedColor = 3,
  kBleachedBlackAndWhite = 4,
  kBleachedSepia = 5,
  kHighContrast = 6,
  kLineArt = 7,
  kContrastBlackAndWhite = 8,
  kSoftFocus = 9,
  kBoosted = 10,
  kCrossProcessed = 11,
  kSummerGlow = 12,
  kCoolGlow = 13,
  kRetroPopArt = 14,
  kBrighten = 15,
  kGlow = 16,
  kVintage = 17,
  kPoints = 18,
};

// The palette's caption of an effect ("none" for 0); "" for 15 and for
// numbers without an effect.
const char* caption(int32_t value);

using coreimage::CIImageMBSPtr;

// The building blocks.
CIImageMBSPtr grayScale(const CIImageMBSPtr& image);
CIImageMBSPtr sepia(const CIImageMBSPtr& image);
CIImageMBSPtr bleachPhoto(const CIImageMBSPtr& image);
CIImageMBSPtr highContrast(const CIImageMBSPtr& image);
CIImageMBSPtr lineArt(const CIImageMBSPtr& image);
CIImageMBSPtr softFocusv5(const CIImageMBSPtr& image);
CIImageMBSPtr boostImage(const CIImageMBSPtr& image);
// A nil image raises NilObjectException.
CIImageMBSPtr veillingFlare(const CIImageMBSPtr& image);
CIImageMBSPtr brightenEffectv5(const CIImageMBSPtr& image);
// An oil-painted copy of the same pixel size, painted on a copy whose
// longer side is 640 pixels (brush 5, smoothness 10). A nil image raises
// NilObjectException.
CoreGraphics::imagePtr oilPaintFilter(const CoreGraphics::imagePtr& image);

// The graph of an effect on the image (no pixels computed, except the oil
// paint of Retro Pop Art). A nil image raises NilObjectException.
CIImageMBSPtr effectGraph(const CoreGraphics::imagePtr& image, int32_t value);

// The photo with the effect, re-rendered without alpha or properties. The
// flag changes nothing. A nil image raises NilObjectException.
CoreGraphics::imagePtr processImage(const CoreGraphics::imagePtr& image, int32_t value, bool flag);
// processImage as a picture of half the pixel size in points; nil for a
// nil image (nothing processed) or when no picture can be made.
Pixelbrae::PBPicturePtr processPreview(const CoreGraphics::imagePtr& image, int32_t value, bool flag);

}  // namespace photoEffectEngine
