#pragma once
// Image I/O: image sources that read image files (count, full images,
// thumbnails, property dictionaries) and image destinations that write
// JPEG and JPEG 2000 files with their metadata.
//
// Sources: content is sniffed by the allowed libvips loaders alone (JPEG,
// PNG, GIF, TIFF, JPEG 2000, HEIF, WebP), each asked by name; the file's
// name plays no part. A source holds no pixels: every image is decoded
// when it is asked for. References follow the Core Foundation rules: the
// Create and Copy calls hand the caller a reference it releases.
#include <cstddef>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/imageio/ImageDestinationObject.h"
#include "platform/imageio/ImageSourceObject.h"

namespace imageio {

// NULL unless the URL is a file URL naming a regular file (after links)
// that can be read. Content no allowed loader knows gives a source of
// count 0. The options are accepted and not needed (nothing is cached).
CGImageSourceRef CGImageSourceCreateWithURL(corefoundation::CFURLRef url, corefoundation::CFDictionaryRef options);
// The number of pages; 0 for content no loader knows or a NULL source.
size_t CGImageSourceGetCount(CGImageSourceRef source);
// The page at full size, unrotated, in the layout its samples have: grey
// 8 or 16 bits (alpha info 0); RGB (5) or RGBA (3) in 8 or 16 bits; grey
// with alpha as RGBA; CMYK, Lab, float and palettes as 8-bit sRGB, alpha
// kept. An embedded colour profile is converted to sRGB. NULL for an index
// outside the pages, a damaged file, or a page whose bitmap would pass
// coregraphics::kCGBitmapMaximumBytes (refused before decoding).
coregraphics::CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index,
                                                         corefoundation::CFDictionaryRef options);
// A thumbnail made from the page itself, never enlarged: the options
// kCGImageSourceThumbnailMaxPixelSize (bound of the longer side, else the
// page's own size) and kCGImageSourceCreateThumbnailWithTransform (turned
// upright by the EXIF orientation) are read. The same limit and colour
// conversion as CGImageSourceCreateImageAtIndex apply.
coregraphics::CGImageRef CGImageSourceCreateThumbnailAtIndex(CGImageSourceRef source, size_t index,
                                                             corefoundation::CFDictionaryRef options);
// A new mutable dictionary under Image I/O's keys: "PixelWidth",
// "PixelHeight", "Depth", "ColorModel", "HasAlpha", "DPIWidth",
// "DPIHeight", "Orientation" when the file has one, and the "{TIFF}",
// "{Exif}", "{GPS}", "{IPTC}" and "{JFIF}" sub-dictionaries it has
// metadata for. NULL outside the pages.
corefoundation::CFDictionaryRef CGImageSourceCopyPropertiesAtIndex(CGImageSourceRef source, size_t index,
                                                                   corefoundation::CFDictionaryRef options);

// "public.jpeg" or "public.jpeg-2000", a file URL and a count of 1; NULL
// for anything else.
CGImageDestinationRef CGImageDestinationCreateWithURL(corefoundation::CFURLRef url, corefoundation::CFStringRef type,
                                                      size_t count, corefoundation::CFDictionaryRef options);
// Keeps the image (retained) and a copy of the properties (which may be
// NULL). Images beyond the declared count are ignored.
void CGImageDestinationAddImage(CGImageDestinationRef destination, coregraphics::CGImageRef image,
                                corefoundation::CFDictionaryRef properties);
// Encodes the image into a temporary file beside the target (quality from
// kCGImageDestinationLossyCompressionQuality, clamped to 0-1), writes its
// metadata and replaces the target. False, with the old file kept and no
// temporary file left, when anything fails; false without an image.
bool CGImageDestinationFinalize(CGImageDestinationRef destination);

}  // namespace imageio
