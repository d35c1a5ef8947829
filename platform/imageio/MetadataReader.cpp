/*
 * Fills a PropertyDictionary from an image file's EXIF, IPTC and JFIF data. readMetadata lets
 * exiv2 open the file and falls back to the blocks libvips holds; both routes end in readExif and
 * readIPTC, which convert tag by tag, collect the results per sub-dictionary and move them into
 * the caller's dictionary. Values are created as owned references and must end in setOwned,
 * newArray or a release. Exceptions are caught per tag, per block and per file, so a failure costs
 * as little as possible. readJFIF works apart from this, walking the JPEG segments itself.
 */
#include "platform/imageio/MetadataReader.h"

#include <cmath>
#include <cstdio>
#include <exiv2/exiv2.hpp>
#include <fstream>
#include <map>
#include <mutex>

#include "platform/framework/TextEncoding.h"
#include "platform/imageio/MetadataNames.h"

namespace cf = corefoundation;

namespace imageio {

namespace {

// The IPTC character-set record's values for UTF-8 and Latin-1.
const char kIPTCUTF8[] = "\x1b%G";
// iptcCharset compares the whole record with these, so a declaration carrying further bytes counts
// as none.
const char* const kIPTCLatin1[] = {"\x1b.A", "\x1b-A"};

// None also covers a declaration that is not recognised. iptcText treats None and UTF8 alike,
// since both go through the validity check in readableText.
enum class DeclaredCharset { None, UTF8, Latin1 };

// The log level is global to exiv2, so this silences its messages for the whole process; call_once
// keeps concurrent readers from setting it at the same time.
void muteExiv2() {
  static std::once_flag once;
  std::call_once(once, [] { Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute); });
}

std::string latin1ToUTF8(const std::string& bytes) {
  // Latin-1 codes equal the first 256 Unicode code points, so a byte from 0x80 up becomes two
  // UTF-8 bytes: 0xE9 gives 0xC3 0xA9. The loop variable must be unsigned, or such bytes would be
  // negative and pass the ASCII test.
  std::string text;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      text.push_back(char(c));
    } else {
      text.push_back(char(0xC0 | (c >> 6)));
      text.push_back(char(0x80 | (c & 0x3F)));
    }
  }
  return text;
}

std::string withoutTrailingNULs(std::string text) {
  while (!text.empty() && (text.back() == '\0' || text.back() == ' ')) text.pop_back();
  // After the trailing padding is gone, a NUL still inside separates two strings, and the first is
  // kept: "one\0two\0" gives "one".
  const size_t nul = text.find('\0');
  return nul == std::string::npos ? text : text.substr(0, nul);
}

// Rationals as reals; false for a zero denominator.
bool rationalAt(const Exiv2::Value& value, long index, double& out) {
  // The stored type decides which cast succeeds. The result is also false for a value that is not
  // rational, and at() throws for an index past the end, so callers stay below count().
  if (auto* unsignedValues = dynamic_cast<const Exiv2::URationalValue*>(&value)) {
    const Exiv2::URational& r = unsignedValues->value_.at(size_t(index));
    if (r.second == 0) return false;
    out = double(r.first) / double(r.second);
    return true;
  }
  if (auto* signedValues = dynamic_cast<const Exiv2::RationalValue*>(&value)) {
    const Exiv2::Rational& r = signedValues->value_.at(size_t(index));
    if (r.second == 0) return false;
    out = double(r.first) / double(r.second);
    return true;
  }
  return false;
}

bool isRational(Exiv2::TypeId type) { return type == Exiv2::unsignedRational || type == Exiv2::signedRational; }

// Undefined bytes are not integers here; exifValue passes unsignedByte itself for the short ones
// it wants as numbers.
bool isInteger(Exiv2::TypeId type) {
  switch (type) {
    case Exiv2::unsignedByte:
    case Exiv2::unsignedShort:
    case Exiv2::unsignedLong:
    case Exiv2::signedByte:
    case Exiv2::signedShort:
    case Exiv2::signedLong:
    case Exiv2::tiffIfd: return true;
    default: return false;
  }
}

// Longer runs of numbers are raw data (tables, previews), not readable
// values.
constexpr long kMaximumNumbers = 4096;

// One number or an array of them; nothing for longer runs.
cf::CFTypeRef numbers(const Exiv2::Value& value, Exiv2::TypeId type) {
  // Checked before anything is created, so an oversized table costs no allocation.
  if (value.count() > kMaximumNumbers) return nullptr;
  std::vector<cf::CFTypeRef> items;
  for (long i = 0; i < value.count(); ++i) {
    double real = 0;
    if (isRational(type)) {
      if (!rationalAt(value, i, real)) {
        // One zero denominator drops the whole tag, since an array with a gap would shift the
        // later values. The numbers made so far are owned here and must be released first.
        for (cf::CFTypeRef item : items) cf::CFRelease(item);
        return nullptr;
      }
      items.push_back(newReal(real));
    } else if (isInteger(type)) {
      items.push_back(newInteger(int64_t(value.toLong(i))));
    } else {
      items.push_back(newReal(double(value.toFloat(i))));
    }
  }
  // A count of one gives a bare number and a larger count an array: a single 28/10 reads as 2.8,
  // four rationals as four reals. The caller owns either one.
  if (items.size() == 1) return items[0];
  return newArray(items);
}

// Version tags ("0232") as their digits, as Image I/O gives them.
cf::CFTypeRef versionDigits(const Exiv2::Value& value) {
  std::vector<cf::CFTypeRef> digits;
  for (long i = 0; i < value.count(); ++i) {
    // The tag stores characters, not numbers, so '2' arrives as 50 and becomes 2. Bytes that are
    // not digits are skipped.
    const long c = value.toLong(i);
    if (c >= '0' && c <= '9') digits.push_back(newInteger(c - '0'));
  }
  // Keeps the last three digits, so "0232" becomes 2, 3, 2 and "0100" becomes 1, 0, 0. The dropped
  // number is owned and has to be released.
  while (digits.size() > 1 && digits.size() > 3) {
    cf::CFRelease(digits.front());
    digits.erase(digits.begin());
  }
  return digits.empty() ? nullptr : newArray(digits);
}

cf::CFTypeRef gpsDegrees(const Exiv2::Value& value) {
  double parts[3] = {0, 0, 0};
  // The upper limit protects parts, which has room for three. Missing minutes or seconds stay 0.
  if (value.count() < 1 || value.count() > 3) return nullptr;
  for (long i = 0; i < value.count(); ++i)
    if (!rationalAt(value, i, parts[i])) return nullptr;
  // 48/1, 51/1 and 2952/100 give 48 + 0.85 + 0.0082 = 48.8582. The hemisphere is not applied; it
  // remains a separate entry such as "LatitudeRef".
  return newReal(parts[0] + parts[1] / 60.0 + parts[2] / 3600.0);
}

cf::CFTypeRef gpsTime(const Exiv2::Value& value) {
  double parts[3] = {0, 0, 0};
  if (value.count() != 3) return nullptr;
  for (long i = 0; i < 3; ++i)
    if (!rationalAt(value, i, parts[i])) return nullptr;
  char text[64];
  const double seconds = parts[2];
  // Whole seconds print without a fraction: 9, 5, 7 give "09:05:07". With 7.5 seconds the width of
  // nine covers two digits, the point and six decimals, giving "09:05:07.500000".
  if (seconds == std::floor(seconds))
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(parts[0]), int(parts[1]), int(seconds));
  else
    std::snprintf(text, sizeof text, "%02d:%02d:%09.6f", int(parts[0]), int(parts[1]), seconds);
  return newString(text);
}

// Chooses the conversion from the Image I/O name first and the stored type second. The GPS cases
// must come first, because their rationals would otherwise be returned as plain arrays. Null means
// the tag is left out, which setOwned accepts.
cf::CFTypeRef exifValue(const Exiv2::Exifdatum& datum, const std::string& dictionary, const std::string& name) {
  const Exiv2::Value& value = datum.value();
  const Exiv2::TypeId type = datum.typeId();
  if (value.count() <= 0) return nullptr;
  if (dictionary == kGPSDictionary && isGPSDegreesTag(name)) return gpsDegrees(value);
  if (dictionary == kGPSDictionary && name == "TimeStamp") return gpsTime(value);
  switch (type) {
    case Exiv2::asciiString: return newString(readableText(withoutTrailingNULs(value.toString())));
    case Exiv2::comment: {
      auto* comment = dynamic_cast<const Exiv2::CommentValue*>(&value);
      return comment ? newString(readableText(withoutTrailingNULs(comment->comment()))) : nullptr;
    }
    case Exiv2::undefined:
      if (name == "ExifVersion" || name == "FlashpixVersion") return versionDigits(value);
      // Up to four raw bytes are taken as small numbers, one byte as a single integer; longer runs
      // are treated as opaque data.
      return value.count() <= 4 ? numbers(value, Exiv2::unsignedByte) : nullptr;
    case Exiv2::tiffFloat:
    case Exiv2::tiffDouble: return numbers(value, type);
    default: return isInteger(type) || isRational(type) ? numbers(value, type) : nullptr;
  }
}

void readExif(const Exiv2::ExifData& exif, bool upright, PropertyDictionary& into) {
  // Entries are gathered per sub-dictionary because exiv2 delivers one flat list. A part is
  // created at its first tag and stays empty if its values were null; setDictionary then skips it.
  std::map<std::string, PropertyDictionary> parts;
  for (const Exiv2::Exifdatum& datum : exif) {
    std::string dictionary, name;
    try {
      if (!exifTagName(datum.key(), dictionary, name)) continue;
      // With upright set, the stored orientation is replaced by 1 here and at the top level, so
      // that a viewer does not turn the pixels a second time.
      cf::CFTypeRef value = upright && name == "Orientation" ? newInteger(1) : exifValue(datum, dictionary, name);
      parts[dictionary].setOwned(name, value);
      if (dictionary == kTIFFDictionary && name == "Orientation") {
        const int64_t orientation = upright ? 1 : int64_t(datum.value().toLong(0));
        // The top-level entry takes just the defined values 1 to 8. A stored 0 or 9 still appears
        // in "{TIFF}" but not here.
        if (orientation >= 1 && orientation <= 8) into.setInteger("Orientation", orientation);
      }
    } catch (const std::exception&) {
      continue;  // one unreadable tag
    }
  }
  for (auto& part : parts) into.setDictionary(part.first, part.second);
}

DeclaredCharset iptcCharset(const Exiv2::IptcData& iptc) {
  auto found = iptc.findKey(Exiv2::IptcKey("Iptc.Envelope.CharacterSet"));
  if (found == iptc.end()) return DeclaredCharset::None;
  const std::string declared = found->value().toString();
  if (declared == kIPTCUTF8) return DeclaredCharset::UTF8;
  for (const char* latin1 : kIPTCLatin1)
    if (declared == latin1) return DeclaredCharset::Latin1;
  return DeclaredCharset::None;
}

std::string iptcText(const std::string& bytes, DeclaredCharset charset) {
  // Declared Latin-1 must skip the UTF-8 check: the bytes 0xC3 0xA9 are two Latin-1 characters but
  // also valid UTF-8 for one.
  if (charset == DeclaredCharset::Latin1) return latin1ToUTF8(bytes);
  return readableText(bytes);
}

void readIPTC(const Exiv2::IptcData& iptc, PropertyDictionary& into) {
  const DeclaredCharset charset = iptcCharset(iptc);
  // The map sorts by name, so this list keeps the order in which names first appeared.
  std::vector<std::string> order;
  std::map<std::string, std::vector<cf::CFTypeRef>> values;
  std::map<std::string, bool> repeatable;
  for (const Exiv2::Iptcdatum& datum : iptc) {
    try {
      if (datum.record() != Exiv2::IptcDataSets::application2) continue;
      const std::string name = iptcTagName(datum.tagName());
      if (name.empty()) continue;
      // String datasets are taken as raw bytes for the charset step; dates, times and other types
      // use exiv2's own text form.
      const std::string bytes = datum.value().typeId() == Exiv2::string ? datum.value().toString() : datum.toString();
      cf::CFTypeRef value = newString(withoutTrailingNULs(iptcText(bytes, charset)));
      // Leaving before the name is recorded ensures that a name in order has at least one value,
      // which list.back() below depends on.
      if (!value) continue;
      if (!values.count(name)) order.push_back(name);
      values[name].push_back(value);
      repeatable[name] = Exiv2::IptcDataSets::dataSetRepeatable(datum.tag(), datum.record());
    } catch (const std::exception&) {
      continue;  // one unreadable record
    }
  }
  PropertyDictionary part;
  for (const std::string& name : order) {
    std::vector<cf::CFTypeRef>& list = values[name];
    // A repeatable dataset is an array even with one entry, so a single keyword reads as an array
    // of one.
    if (repeatable[name]) {
      part.setOwned(name, newArray(list));
      continue;
    }
    // For a dataset that may not repeat, the last value wins and the earlier ones are released.
    // The i + 1 form avoids wrapping below zero.
    for (size_t i = 0; i + 1 < list.size(); ++i) cf::CFRelease(list[i]);
    part.setOwned(name, list.back());
  }
  into.setDictionary(kIPTCDictionary, part);
}

bool blobOf(const vips::VImage& page, const char* name, std::vector<Exiv2::byte>& bytes) {
  // The type is tested first because get_blob throws when the field is absent, and readBlocks
  // calls this outside its try blocks.
  if (page.get_typeof(name) != VIPS_TYPE_BLOB) return false;
  size_t size = 0;
  const void* data = page.get_blob(name, &size);
  // The limit is 64 MiB, which also keeps the later casts to uint32_t from losing bits.
  if (!data || size == 0 || size > (64u << 20)) return false;
  const auto* start = static_cast<const Exiv2::byte*>(data);
  // The copy makes the bytes independent of the image, which owns the blob.
  bytes.assign(start, start + size);
  return true;
}

// The EXIF and IPTC blocks libvips found, each decoded on its own.
void readBlocks(const vips::VImage& page, bool upright, PropertyDictionary& into) {
  std::vector<Exiv2::byte> bytes;
  if (blobOf(page, VIPS_META_EXIF_NAME, bytes)) {
    // The decoder expects the TIFF header first, so the six-byte "Exif" marker is stepped over
    // when the block has it.
    size_t start = bytes.size() >= 6 && std::equal(bytes.begin(), bytes.begin() + 6, "Exif\0\0") ? 6 : 0;
    try {
      Exiv2::ExifData exif;
      Exiv2::ExifParser::decode(exif, bytes.data() + start, uint32_t(bytes.size() - start));
      readExif(exif, upright, into);
    } catch (const std::exception&) {
    }
  }
  if (blobOf(page, VIPS_META_IPTC_NAME, bytes)) {
    try {
      Exiv2::IptcData iptc;
      // A nonzero result means the block could not be parsed, and exiv2 reports that without
      // throwing.
      if (Exiv2::IptcParser::decode(iptc, bytes.data(), uint32_t(bytes.size())) == 0) readIPTC(iptc, into);
    } catch (const std::exception&) {
    }
  }
}

}  // namespace

// ASCII text is the same either way. A lone 0xE9 is not valid UTF-8 and is therefore converted as
// Latin-1.
std::string readableText(const std::string& bytes) {
  return framework::isValidUTF8(bytes) ? bytes : latin1ToUTF8(bytes);
}

void readMetadata(const std::string& path, const std::string& loader, const vips::VImage& page,
                  PropertyDictionary& into) {
  muteExiv2();
  const bool heif = loader == "heifload";
  if (!heif) {
    try {
      auto image = Exiv2::ImageFactory::open(path, false);
      if (image.get()) {
        image->readMetadata();
        readExif(image->exifData(), false, into);
        readIPTC(image->iptcData(), into);
        // Success ends here even if the file held no tags. The libvips blocks are used for HEIF,
        // or when exiv2 gives no image or throws.
        return;
      }
    } catch (const std::exception&) {
      // The blocks libvips found stand in below.
    }
  }
  readBlocks(page, heif, into);
}

void readJFIF(const std::string& path, PropertyDictionary& into) {
  std::ifstream file(path, std::ios::binary);
  unsigned char start[2] = {0, 0};
  // A JPEG starts with FF D8; other files leave the dictionary untouched.
  if (!file.read(reinterpret_cast<char*>(start), 2) || start[0] != 0xFF || start[1] != 0xD8) return;
  PropertyDictionary jfif;
  bool found = false, progressive = false;
  // The cap bounds the walk through a damaged file; fill bytes use up turns as well.
  for (int segments = 0; segments < 4096; ++segments) {
    unsigned char marker[4];
    if (!file.read(reinterpret_cast<char*>(marker), 2) || marker[0] != 0xFF) break;
    // FF may be repeated as padding before a marker. Stepping back one byte lets the second FF
    // start the next pair.
    if (marker[1] == 0xFF) {
      file.seekg(-1, std::ios::cur);
      continue;
    }
    // At the start of the scan or the end of the image the headers are over; compressed data has
    // no segment lengths to follow.
    if (marker[1] == 0xDA || marker[1] == 0xD9) break;
    if (!file.read(reinterpret_cast<char*>(marker + 2), 2)) break;
    // Big-endian, and the length counts its own two bytes, so less than 2 is malformed and would
    // move the position backwards.
    const int length = (marker[2] << 8) | marker[3];
    if (length < 2) break;
    // These four are the progressive frame headers. The frame comes after the JFIF segment, so the
    // walk goes on once that is found.
    if (marker[1] == 0xC2 || marker[1] == 0xC6 || marker[1] == 0xCA || marker[1] == 0xCE) progressive = true;
    // 16 is the two length bytes plus the 14 read below. The first JFIF segment wins.
    if (marker[1] == 0xE0 && length >= 16 && !found) {
      unsigned char body[14];
      if (!file.read(reinterpret_cast<char*>(body), 14)) break;
      if (std::equal(body, body + 5, "JFIF\0")) {
        found = true;
        // The minor version is split into two digits: version bytes 1 and 2, meaning 1.02, give 1,
        // 0, 2.
        jfif.setOwned("JFIFVersion",
                      newArray({newInteger(body[5]), newInteger(body[6] / 10), newInteger(body[6] % 10)}));
        jfif.setInteger("DensityUnit", body[7]);
        jfif.setInteger("XDensity", (body[8] << 8) | body[9]);
        jfif.setInteger("YDensity", (body[10] << 8) | body[11]);
      }
      // The 14 bytes already read are subtracted, so a 16-byte segment skips nothing and a
      // thumbnail is jumped over.
      file.seekg(length - 2 - 14, std::ios::cur);
      continue;
    }
    file.seekg(length - 2, std::ios::cur);
  }
  if (!found) return;
  jfif.setBoolean("IsProgressive", progressive);
  into.setDictionary(kJFIFDictionary, jfif);
}

}  // namespace imageio
