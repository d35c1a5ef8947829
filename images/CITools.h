#pragma once
// Small Core Image helpers of the photo effects, and the render of a Core
// Image image into a new drawing-layer image. The helpers only extend the
// lazy graph; pixels are computed by renderCGImage alone. Filter failures
// come back as framework::ObjCException.
#include <cstdint>

#include "graphics/image.h"
#include "platform/coreimage/CIColorMBS.h"
#include "platform/coreimage/CIImageMBS.h"

namespace CITools {

// The image blurred by a Gaussian of standard deviation `radius` pixels,
// its edge pixels extended outward first, cropped to (0, 0, width, height)
// of the argument's extent. A nil image raises NilObjectException.
coreimage::CIImageMBSPtr GausianBlur(const coreimage::CIImageMBSPtr& image, float radius);
// a over b through a uniform grey mask of the level `fraction`: 1 gives
// a, 0 gives b.
coreimage::CIImageMBSPtr Blend(const coreimage::CIImageMBSPtr& a, const coreimage::CIImageMBSPtr& b, float fraction);
coreimage::CIImageMBSPtr Vibrance(const coreimage::CIImageMBSPtr& image, float amount);
// Colour components clamped to 0…1.
coreimage::CIImageMBSPtr Clamp(const coreimage::CIImageMBSPtr& image);
// A framework colour &hAARRGGBB (AA the transparency) as a Core Image
// colour.
coreimage::CIColorMBSPtr CIColorFromColor(uint32_t colour);

// A new image of the extent's size (8 bits a component, premultiplied
// alpha last with alpha, the fourth byte skipped without), the whole
// extent drawn into it. The software-renderer flag is passed on as the
// context option "software_renderer". A bitmap that cannot be made raises
// NilObjectException (after the drawing layer's log line).
CoreGraphics::imagePtr renderCGImage(const coreimage::CIImageMBSPtr& image, bool alpha, bool softwareRenderer);

}  // namespace CITools
