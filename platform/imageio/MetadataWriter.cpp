/*
 * Turns a property dictionary back into exiv2's EXIF and IPTC sets and writes them into an
 * existing file. writeMetadata builds both sets before it opens the file. EXIF values travel as
 * text: valueText formats a value for the tag's default type, and exiv2 parses that text in
 * addExifTag. An empty text means there is no usable value, and a tag that fails is dropped
 * without stopping the others. The formats mirror what the reader produces, so read values can be
 * written again.
 */
#include "platform/imageio/MetadataWriter.h"

#include <cmath>
#include <cstdio>
#include <exiv2/exiv2.hpp>
#include <numeric>

#include "platform/corefoundation/CFArray.h"
#include "platform/framework/UTF8.h"
#include "platform/imageio/MetadataNames.h"
#include "platform/imageio/PropertyDictionary.h"

namespace cf = corefoundation;

namespace imageio {

namespace {

bool isRational(Exiv2::TypeId type) { return type == Exiv2::unsignedRational || type == Exiv2::signedRational; }

// Rounds halves away from zero, so 2.5 gives "3".
std::string integerText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(std::llround(value)));
  return text;
}

std::string numberText(double value, Exiv2::TypeId type) {
  if (isRational(type)) return rationalText(value);
  if (type == Exiv2::tiffFloat || type == Exiv2::tiffDouble) {
    char text[40];
    // 17 significant digits are enough to give back the same double.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
  }
  return integerText(value);
}

// Decimal degrees as degrees, minutes and seconds in rationals.
std::string degreesText(double value) {
  // 48.8582 becomes "48/1 51/1 29520000/1000000": 0.8582 * 60 = 51.492 minutes, and 0.492 * 60 =
  // 29.52 seconds. The sign is dropped because the tag's rationals are unsigned; the hemisphere
  // has its own Ref tag.
  const double magnitude = std::fabs(value);
  const double degrees = std::floor(magnitude);
  const double minutes = std::floor((magnitude - degrees) * 60.0);
  const double seconds = ((magnitude - degrees) * 60.0 - minutes) * 60.0;
  return integerText(degrees) + "/1 " + integerText(minutes) + "/1 " + integerText(seconds * 1e6) + "/1000000";
}

// "HH:MM:SS(.ffffff)" as three rationals.
std::string timeText(const std::string& text) {
  double hours = 0, minutes = 0, seconds = 0;
  // All three fields must parse, or the tag is left out. "09:05:07.5" gives "9/1 5/1
  // 7500000/1000000".
  if (std::sscanf(text.c_str(), "%lf:%lf:%lf", &hours, &minutes, &seconds) != 3) return std::string();
  return integerText(hours) + "/1 " + integerText(minutes) + "/1 " + integerText(seconds * 1e6) + "/1000000";
}

// Undoes the reader's versionDigits. The array 2, 3, 2 becomes "232", is padded to "0232" and is
// written as "48 50 51 50".
std::string versionText(cf::CFTypeRef value) {
  std::string digits;
  if (value && cf::CFGetTypeID(value) == cf::CFArrayGetTypeID()) {
    auto* array = static_cast<cf::CFArrayRef>(value);
    for (cf::CFIndex i = 0; i < cf::CFArrayGetCount(array); ++i) {
      double digit = 0;
      if (readNumber(cf::CFArrayGetValueAtIndex(array, i), digit) && digit >= 0 && digit <= 9)
        digits.push_back(char('0' + int(digit)));
    }
  } else if (!readString(value, digits)) {
    return std::string();
  }
  while (digits.size() < 4) digits.insert(digits.begin(), '0');
  std::string bytes;
  // The tag is raw bytes, which exiv2 reads as decimal numbers, so the character codes are listed
  // and not the digits.
  for (char c : digits) bytes += (bytes.empty() ? "" : " ") + std::to_string(int(c));
  return bytes;
}

std::string scalarText(cf::CFTypeRef value, Exiv2::TypeId type) {
  std::string text;
  if (readString(value, text)) {
    // exiv2 takes the character set of a comment from this prefix and strips it from the text.
    if (type == Exiv2::comment) return (framework::isASCII(text) ? "charset=Ascii " : "charset=Unicode ") + text;
    return text;
  }
  double number = 0;
  // The tag's type picks the notation, so 2.8 becomes "14/5" for a rational tag but "3" for an
  // integer one. Booleans arrive as 1 or 0.
  if (readNumber(value, number)) return numberText(number, type);
  return std::string();
}

// The text exiv2 reads for the tag's value; "" when it has none.
std::string valueText(cf::CFTypeRef value, Exiv2::TypeId type, const std::string& dictionary, const std::string& name) {
  // The named tags come before the general cases because their dictionary form differs from the
  // stored one: decimal degrees, a time string, version digits.
  double number = 0;
  std::string text;
  if (dictionary == kGPSDictionary && isGPSDegreesTag(name))
    return readNumber(value, number) ? degreesText(number) : "";
  if (dictionary == kGPSDictionary && name == "TimeStamp") return readString(value, text) ? timeText(text) : "";
  if (name == "ExifVersion" || name == "FlashpixVersion") return versionText(value);
  if (value && cf::CFGetTypeID(value) == cf::CFArrayGetTypeID()) {
    auto* array = static_cast<cf::CFArrayRef>(value);
    for (cf::CFIndex i = 0; i < cf::CFArrayGetCount(array); ++i) {
      const std::string item = scalarText(cf::CFArrayGetValueAtIndex(array, i), type);
      // One unusable element drops the tag, since leaving it out would move the later values to
      // the wrong places. With a rational type, 2.8 and 4 give "14/5 4/1".
      if (item.empty()) return std::string();
      text += (text.empty() ? "" : " ") + item;
    }
    return text;
  }
  return scalarText(value, type);
}

void addExifTag(Exiv2::ExifData& exif, const std::string& dictionary, const std::string& name, cf::CFTypeRef value) {
  const std::string exivKey = exivKeyOfExifTag(dictionary, name);
  if (exivKey.empty()) return;
  try {
    Exiv2::ExifKey key(exivKey);
    // The type comes from exiv2's tag table and not from the property, so an integer given for a
    // rational tag is still stored as a rational.
    const Exiv2::TypeId type = key.defaultTypeId();
    const std::string text = valueText(value, type, dictionary, name);
    if (text.empty()) return;
    auto parsed = Exiv2::Value::create(type);
    // read reports text that does not fit the type by a nonzero result.
    if (parsed->read(text) != 0) return;
    // add copies the value, so parsed may go out of scope. It appends without replacing an
    // existing tag.
    exif.add(key, parsed.get());
  } catch (const std::exception&) {
    // A name exiv2 does not know, or a value it cannot take.
  }
}

// Guards the pixel dimensions that exifOf sets: without this test they would put an EXIF block
// into files whose properties ask for none.
bool hasExifContent(cf::CFDictionaryRef properties) {
  return valueForKey(properties, "Orientation") || dictionaryForKey(properties, kTIFFDictionary) ||
         dictionaryForKey(properties, kExifDictionary) || dictionaryForKey(properties, kGPSDictionary);
}

Exiv2::ExifData exifOf(cf::CFDictionaryRef properties, int width, int height) {
  Exiv2::ExifData exif;
  if (!hasExifContent(properties)) return exif;
  // A missing sub-dictionary yields no entries. The caller's pixel dimensions are passed over,
  // because the written size is filled in below.
  for (const char* dictionary : {kTIFFDictionary, kExifDictionary, kGPSDictionary})
    for (const auto& entry : textKeyedEntries(dictionaryForKey(properties, dictionary)))
      if (entry.first != "PixelXDimension" && entry.first != "PixelYDimension")
        addExifTag(exif, dictionary, entry.first, entry.second);
  double orientation = 0;
  // Runs after the loop so that the top-level value replaces the one from "{TIFF}"; operator[]
  // reuses an existing tag. The upper bound keeps the value within uint16_t, the type Orientation
  // is stored in.
  if (readNumber(valueForKey(properties, "Orientation"), orientation) && orientation >= 1 && orientation <= 65535)
    exif["Exif.Image.Orientation"] = uint16_t(orientation);
  exif["Exif.Photo.PixelXDimension"] = uint32_t(width);
  exif["Exif.Photo.PixelYDimension"] = uint32_t(height);
  return exif;
}

// An array gives one text per element, a scalar gives one. Elements that are neither string nor
// number are skipped, and the rest are kept.
std::vector<std::string> iptcTexts(cf::CFTypeRef value) {
  std::vector<std::string> texts;
  auto addScalar = [&](cf::CFTypeRef item) {
    std::string text;
    double number = 0;
    if (readString(item, text))
      texts.push_back(text);
    else if (readNumber(item, number))
      texts.push_back(integerText(number));
  };
  if (value && cf::CFGetTypeID(value) == cf::CFArrayGetTypeID()) {
    auto* array = static_cast<cf::CFArrayRef>(value);
    for (cf::CFIndex i = 0; i < cf::CFArrayGetCount(array); ++i) addScalar(cf::CFArrayGetValueAtIndex(array, i));
  } else {
    addScalar(value);
  }
  return texts;
}

Exiv2::IptcData iptcOf(cf::CFDictionaryRef properties) {
  Exiv2::IptcData iptc;
  for (const auto& entry : textKeyedEntries(dictionaryForKey(properties, kIPTCDictionary))) {
    const std::string exivKey = exivKeyOfIPTCTag(entry.first);
    if (exivKey.empty()) continue;
    for (const std::string& text : iptcTexts(entry.second)) {
      try {
        // Each text gets its own datum, since IPTC stores a list as a repeated dataset: three
        // keywords make three records.
        Exiv2::Iptcdatum datum{Exiv2::IptcKey(exivKey)};
        if (datum.setValue(text) == 0) iptc.add(datum);
      } catch (const std::exception&) {
      }
    }
  }
  // Tells readers that the texts are UTF-8. It is set only when there is content, as it would
  // otherwise make an empty set look worth writing.
  if (!iptc.empty()) iptc["Iptc.Envelope.CharacterSet"] = std::string("\x1b%G");
  return iptc;
}

}  // namespace

std::string rationalText(double value) {
  if (!std::isfinite(value)) return "0/1";
  // Starts with six decimals and gives them up one by one until the numerator is at most 2.0e9,
  // within signed 32 bits. For 5000 the product is 5e9, so the denominator drops to 100000.
  long long denominator = 1000000;
  while (denominator > 1 && std::fabs(value) * double(denominator) > 2.0e9) denominator /= 10;
  long long numerator = std::llround(value * double(denominator));
  // Reduces the fraction: 0.5 is 500000/1000000, the divisor is 500000 and the text "1/2". Zero
  // becomes "0/1", and the sign stays with the numerator.
  const long long divisor = std::gcd(numerator < 0 ? -numerator : numerator, denominator);
  if (divisor > 1) numerator /= divisor, denominator /= divisor;
  return std::to_string(numerator) + "/" + std::to_string(denominator);
}

bool writeMetadata(const std::string& path, cf::CFDictionaryRef properties, int width, int height) {
  Exiv2::ExifData exif = exifOf(properties, width, height);
  Exiv2::IptcData iptc = iptcOf(properties);
  // With nothing to write the file is not opened at all, and that counts as success.
  if (exif.empty() && iptc.empty()) return true;
  try {
    auto image = Exiv2::ImageFactory::open(path, false);
    if (!image.get()) return false;
    // Loads what the file already holds, because writeMetadata stores the image object's whole
    // state; without it, other metadata such as XMP would be lost. The two setters then replace
    // the EXIF and IPTC sets entirely, also with an empty one.
    image->readMetadata();
    image->setExifData(exif);
    image->setIptcData(iptc);
    image->writeMetadata();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace imageio
