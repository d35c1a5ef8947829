#pragma once
// The names metadata tags have in Image I/O's sub-dictionaries and in
// exiv2's keys, both ways. Tags without a name here are not carried.
#include <string>

namespace imageio {

// Image I/O's sub-dictionary keys.
inline constexpr const char* kTIFFDictionary = "{TIFF}";
inline constexpr const char* kExifDictionary = "{Exif}";
inline constexpr const char* kGPSDictionary = "{GPS}";
inline constexpr const char* kIPTCDictionary = "{IPTC}";
inline constexpr const char* kJFIFDictionary = "{JFIF}";

// The sub-dictionary and key an exiv2 EXIF key ("Exif.Photo.FNumber")
// reads into; false for tags that are not carried (offsets, maker notes,
// thumbnails, the TIFF layout tags).
bool exifTagName(const std::string& exivKey, std::string& dictionary, std::string& name);
// The exiv2 key of a key of "{TIFF}", "{Exif}" or "{GPS}"; "" when none.
std::string exivKeyOfExifTag(const std::string& dictionary, const std::string& name);

// The Image I/O name of an IPTC application record tag ("Caption" gives
// "Caption/Abstract"); "" when it is not carried.
std::string iptcTagName(const std::string& exivTagName);
// The exiv2 key ("Iptc.Application2.Caption") of an Image I/O name; "" when
// none.
std::string exivKeyOfIPTCTag(const std::string& name);

// GPS tags whose three rationals are degrees, minutes and seconds, which
// Image I/O gives as decimal degrees.
bool isGPSDegreesTag(const std::string& name);

}  // namespace imageio
