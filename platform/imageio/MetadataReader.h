#pragma once
// Reading an image file's metadata into Image I/O's property dictionary:
// "Orientation", "{TIFF}", "{Exif}", "{GPS}" and "{IPTC}" through exiv2,
// "{JFIF}" from a JPEG's JFIF segment. Values are readable: strings
// (IPTC texts in their declared character set, else UTF-8, else Latin-1),
// rationals as reals, GPS positions in decimal degrees, repeated values as
// arrays; raw-byte tags are left out. A damaged block drops only its own
// entries; nothing here raises.
#include <string>
#include <vips/vips8>

#include "platform/imageio/PropertyDictionary.h"

namespace imageio {

// `page` is the file's first page as libvips opened it: for HEIF (which
// exiv2 does not read) its EXIF block is used, and for every format its
// blocks stand in when exiv2 cannot read the file. HEIF pixels arrive
// upright, so HEIF orientations read 1.
void readMetadata(const std::string& path, const std::string& loader, const vips::VImage& page,
                  PropertyDictionary& into);

// "{JFIF}" of a JPEG file: JFIFVersion, DensityUnit, XDensity, YDensity
// and IsProgressive; nothing when the file has no JFIF segment.
void readJFIF(const std::string& path, PropertyDictionary& into);

// Bytes as text: UTF-8 when they are valid UTF-8 (or declared so and
// valid), else Latin-1.
std::string readableText(const std::string& bytes);

}  // namespace imageio
