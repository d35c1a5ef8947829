/*
 * Translates tag names between exiv2's dotted keys and Image I/O's sub-dictionary names, in both
 * directions, by linear search through constant tables. Reading goes through exifTagName and
 * iptcTagName, writing through exivKeyOfExifTag and exivKeyOfIPTCTag, and both directions share
 * the same tables, so one edit changes both. The tables differ in meaning: the TIFF and IPTC ones
 * list what is carried, while Exif and GPS names pass through unless a table renames or excludes
 * them. An empty string or false means the tag is not carried.
 */
#include "platform/imageio/MetadataNames.h"

#include <algorithm>
#include <iterator>

namespace imageio {

namespace {

// One pair serves both directions, so a name must stay unique within its column; with a duplicate
// the first row would win and the later one could not be reached.
struct NamePair {
  const char* exiv;
  const char* imageIO;
};

// The IFD0 tags Image I/O keeps in "{TIFF}" (the layout tags are left out).
const char* const kTIFFTags[] = {"Compression",
                                 "PhotometricInterpretation",
                                 "DocumentName",
                                 "ImageDescription",
                                 "Make",
                                 "Model",
                                 "Orientation",
                                 "XResolution",
                                 "YResolution",
                                 "ResolutionUnit",
                                 "Software",
                                 "DateTime",
                                 "Artist",
                                 "HostComputer",
                                 "Copyright",
                                 "WhitePoint",
                                 "PrimaryChromaticities"};

// Exif IFD tags whose Image I/O name differs from exiv2's.
const NamePair kExifRenamed[] = {
    {"FocalLengthIn35mmFilm", "FocalLenIn35mmFilm"},
    {"SubSecTime", "SubsecTime"},
    {"SubSecTimeOriginal", "SubsecTimeOriginal"},
    {"SubSecTimeDigitized", "SubsecTimeDigitized"},
};

// Exif IFD tags that are not carried: pointers and raw blocks.
const char* const kExifLeftOut[] = {
    "MakerNote",  "InteroperabilityTag", "OECF", "SpatialFrequencyResponse", "DeviceSettingDescription",
    "CFAPattern", "PrintImageMatching"};

// GPS tags: exiv2 prefixes "GPS"; Image I/O drops it.
const NamePair kGPSRenamed[] = {{"GPSVersionID", "GPSVersion"}};

// This table is also the list of carried IPTC tags. Rows with the same name on both sides are
// therefore needed: without its row, "City" would be dropped, not passed through.
const NamePair kIPTCNames[] = {
    {"ObjectType", "ObjectTypeReference"},
    {"ObjectAttribute", "ObjectAttributeReference"},
    {"ObjectName", "ObjectName"},
    {"EditStatus", "EditStatus"},
    {"EditorialUpdate", "EditorialUpdate"},
    {"Urgency", "Urgency"},
    {"Subject", "SubjectReference"},
    {"Category", "Category"},
    {"SuppCategory", "SupplementalCategory"},
    {"FixtureId", "FixtureIdentifier"},
    {"Keywords", "Keywords"},
    {"LocationCode", "ContentLocationCode"},
    {"LocationName", "ContentLocationName"},
    {"ReleaseDate", "ReleaseDate"},
    {"ReleaseTime", "ReleaseTime"},
    {"ExpirationDate", "ExpirationDate"},
    {"ExpirationTime", "ExpirationTime"},
    {"SpecialInstructions", "SpecialInstructions"},
    {"ActionAdvised", "ActionAdvised"},
    {"ReferenceService", "ReferenceService"},
    {"ReferenceDate", "ReferenceDate"},
    {"ReferenceNumber", "ReferenceNumber"},
    {"DateCreated", "DateCreated"},
    {"TimeCreated", "TimeCreated"},
    {"DigitizationDate", "DigitalCreationDate"},
    {"DigitizationTime", "DigitalCreationTime"},
    {"Program", "OriginatingProgram"},
    {"ProgramVersion", "ProgramVersion"},
    {"ObjectCycle", "ObjectCycle"},
    {"Byline", "Byline"},
    {"BylineTitle", "BylineTitle"},
    {"City", "City"},
    {"SubLocation", "SubLocation"},
    {"ProvinceState", "Province/State"},
    {"CountryCode", "Country/PrimaryLocationCode"},
    {"CountryName", "Country/PrimaryLocationName"},
    {"TransmissionReference", "OriginalTransmissionReference"},
    {"Headline", "Headline"},
    {"Credit", "Credit"},
    {"Source", "Source"},
    {"Copyright", "CopyrightNotice"},
    {"Contact", "Contact"},
    {"Caption", "Caption/Abstract"},
    {"Writer", "Writer/Editor"},
    {"ImageType", "ImageType"},
    {"ImageOrientation", "ImageOrientation"},
    {"Language", "LanguageIdentifier"},
};

// Image I/O names, so without the "GPS" prefix. Reader and writer both ask through
// isGPSDegreesTag, which keeps the two conversions in step.
const char* const kGPSDegreesTags[] = {"Latitude", "Longitude", "DestLatitude", "DestLongitude"};

template <size_t N>
bool listed(const char* const (&list)[N], const std::string& name) {
  return std::any_of(std::begin(list), std::end(list), [&](const char* entry) { return name == entry; });
}

// Looks in the column for the source side and returns the other one. With kIPTCNames,
// "SubjectReference" and fromExiv false give "Subject".
template <size_t N>
std::string renamed(const NamePair (&pairs)[N], const std::string& name, bool fromExiv) {
  for (const NamePair& pair : pairs)
    if (name == (fromExiv ? pair.exiv : pair.imageIO)) return fromExiv ? pair.imageIO : pair.exiv;
  // Empty means no row matched. The Exif and GPS callers then keep or derive the name, while the
  // IPTC callers treat the tag as not carried.
  return std::string();
}

bool startsWith(const std::string& text, const std::string& prefix) {
  // compare clamps the length to the text, so a text shorter than the prefix compares unequal and
  // does not throw.
  return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

bool exifTagName(const std::string& exivKey, std::string& dictionary, std::string& name) {
  // Both outputs are filled before the tag is looked up, so after a false result the caller must
  // ignore them.
  if (startsWith(exivKey, "Exif.Image.")) {
    name = exivKey.substr(11);
    dictionary = kTIFFDictionary;
    return listed(kTIFFTags, name);
  }
  if (startsWith(exivKey, "Exif.Photo.")) {
    const std::string tag = exivKey.substr(11);
    // The exclusion list holds exiv2 names, so it is checked before renaming.
    if (listed(kExifLeftOut, tag)) return false;
    const std::string other = renamed(kExifRenamed, tag, true);
    name = other.empty() ? tag : other;
    dictionary = kExifDictionary;
    return true;
  }
  // The prefix includes the tag's own "GPS", which makes the later substr(3) valid.
  // "Exif.GPSInfo.GPSLatitude" gives the tag "GPSLatitude" and then the name "Latitude".
  if (startsWith(exivKey, "Exif.GPSInfo.GPS")) {
    const std::string tag = exivKey.substr(13);
    // The table goes first because dropping the prefix from "GPSVersionID" would give "VersionID",
    // not "GPSVersion".
    const std::string other = renamed(kGPSRenamed, tag, true);
    name = other.empty() ? tag.substr(3) : other;
    dictionary = kGPSDictionary;
    return !name.empty();
  }
  return false;
}

std::string exivKeyOfExifTag(const std::string& dictionary, const std::string& name) {
  if (name.empty()) return std::string();
  if (dictionary == kTIFFDictionary) return listed(kTIFFTags, name) ? "Exif.Image." + name : std::string();
  if (dictionary == kExifDictionary) {
    // Rename back first, then test the exclusions, which are in exiv2's spelling. "SubsecTime"
    // becomes "Exif.Photo.SubSecTime".
    const std::string other = renamed(kExifRenamed, name, false);
    const std::string tag = other.empty() ? name : other;
    return listed(kExifLeftOut, tag) ? std::string() : "Exif.Photo." + tag;
  }
  if (dictionary == kGPSDictionary) {
    const std::string other = renamed(kGPSRenamed, name, false);
    // GPS names are not checked against a list, so a made-up name still yields a key; the writer
    // relies on exiv2 refusing it.
    return "Exif.GPSInfo." + (other.empty() ? "GPS" + name : other);
  }
  return std::string();
}

std::string iptcTagName(const std::string& exivTagName) { return renamed(kIPTCNames, exivTagName, true); }

std::string exivKeyOfIPTCTag(const std::string& name) {
  const std::string tag = renamed(kIPTCNames, name, false);
  return tag.empty() ? std::string() : "Iptc.Application2." + tag;
}

bool isGPSDegreesTag(const std::string& name) { return listed(kGPSDegreesTags, name); }

}  // namespace imageio
