#pragma once
// Writing an image's property dictionary into a file with exiv2:
// "Orientation" (over the "{TIFF}" one), "{TIFF}", "{Exif}", "{GPS}" (back
// to rationals) and "{IPTC}" (UTF-8, with its character-set record).
// Keys exiv2 does not know and values that do not fit their tag are left
// out; pixel-describing keys are no tags.
#include <string>

#include "platform/corefoundation/CFDictionary.h"

namespace imageio {

// `width` and `height` are the written pixels' size, which the EXIF pixel
// dimensions then state. False when exiv2 cannot rewrite the file.
bool writeMetadata(const std::string& path, corefoundation::CFDictionaryRef properties, int width, int height);

// The text exiv2 reads as a rational near `value` ("1/3", "-5/2").
std::string rationalText(double value);

}  // namespace imageio
