/*
 * Looks up exported constants by name, as an address or as a value. The fixed rows in kRows are
 * turned into a Symbols table at the first lookup, and both public functions search that one
 * table. The name map gives a row's index, which then selects its kind, its slot or its number.
 * String and Boolean constants live in the slots and CGFloat constants in the numbers, while
 * callback structures stay where they are defined.
 */
#include "platform/corefoundation/ConstantTable.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"

namespace corefoundation {

namespace {

// Decides where a constant's storage lies: symbols() fills the table by it and
// constantSymbolAddress() picks the address by it, so a new kind needs handling in both.
enum class Kind {
  String,
  BooleanTrue,
  BooleanFalse,
  ArrayCallBacks,
  DictionaryKeyCallBacks,
  DictionaryValueCallBacks,
  Float
};

// text is read for String rows and number for Float rows; Boolean and callback rows need just the
// name and the kind.
struct Row {
  const char* name;
  Kind kind;
  const char* text;   // the exported string, for Kind::String
  double number = 0;  // the exported CGFloat, for Kind::Float
};

// Every constant the program looks up by name, with the value the desktop
// system exports under that name. Add rows here.
const Row kRows[] = {
    // Boolean objects
    {"kCFBooleanTrue", Kind::BooleanTrue, nullptr},
    {"kCFBooleanFalse", Kind::BooleanFalse, nullptr},

    // Container callbacks
    {"kCFTypeArrayCallBacks", Kind::ArrayCallBacks, nullptr},
    {"kCFTypeDictionaryKeyCallBacks", Kind::DictionaryKeyCallBacks, nullptr},
    {"kCFTypeDictionaryValueCallBacks", Kind::DictionaryValueCallBacks, nullptr},

    // Locale keys
    {"kCFLocaleUsesMetricSystem", Kind::String, "kCFLocaleUsesMetricSystemKey"},
    {"kCFLocaleIdentifier", Kind::String, "kCFLocaleIdentifierKey"},
    {"kCFLocaleDecimalSeparator", Kind::String, "kCFLocaleDecimalSeparatorKey"},

    // Uniform type identifiers
    {"kUTTagClassFilenameExtension", Kind::String, "public.filename-extension"},
    {"kUTTagClassOSType", Kind::String, "com.apple.ostype"},
    {"kUTTypeData", Kind::String, "public.data"},

    // Image I/O property keys
    {"kCGImagePropertyTIFFDictionary", Kind::String, "{TIFF}"},
    {"kCGImagePropertyExifDictionary", Kind::String, "{Exif}"},
    {"kCGImagePropertyIPTCDictionary", Kind::String, "{IPTC}"},
    {"kCGImagePropertyGPSDictionary", Kind::String, "{GPS}"},
    {"kCGImagePropertyJFIFDictionary", Kind::String, "{JFIF}"},
    {"kCGImagePropertyOrientation", Kind::String, "Orientation"},
    {"kCGImagePropertyPixelWidth", Kind::String, "PixelWidth"},
    {"kCGImagePropertyPixelHeight", Kind::String, "PixelHeight"},
    {"kCGImagePropertyHasAlpha", Kind::String, "HasAlpha"},
    {"kCGImagePropertyDepth", Kind::String, "Depth"},
    {"kCGImagePropertyColorModel", Kind::String, "ColorModel"},
    {"kCGImagePropertyColorModelRGB", Kind::String, "RGB"},
    {"kCGImagePropertyColorModelGray", Kind::String, "Gray"},
    {"kCGImagePropertyColorModelCMYK", Kind::String, "CMYK"},
    {"kCGImagePropertyColorModelLab", Kind::String, "Lab"},
    {"kCGImagePropertyDPIWidth", Kind::String, "DPIWidth"},
    {"kCGImagePropertyDPIHeight", Kind::String, "DPIHeight"},
    {"kCGImagePropertyTIFFMake", Kind::String, "Make"},
    {"kCGImagePropertyTIFFModel", Kind::String, "Model"},
    {"kCGImagePropertyTIFFOrientation", Kind::String, "Orientation"},
    {"kCGImagePropertyTIFFDateTime", Kind::String, "DateTime"},
    {"kCGImagePropertyTIFFSoftware", Kind::String, "Software"},
    {"kCGImagePropertyExifExposureBiasValue", Kind::String, "ExposureBiasValue"},
    {"kCGImagePropertyExifDateTimeOriginal", Kind::String, "DateTimeOriginal"},
    {"kCGImagePropertyExifPixelXDimension", Kind::String, "PixelXDimension"},
    {"kCGImagePropertyExifPixelYDimension", Kind::String, "PixelYDimension"},
    {"kCGImagePropertyGPSLatitude", Kind::String, "Latitude"},
    {"kCGImagePropertyGPSLatitudeRef", Kind::String, "LatitudeRef"},
    {"kCGImagePropertyGPSLongitude", Kind::String, "Longitude"},
    {"kCGImagePropertyGPSLongitudeRef", Kind::String, "LongitudeRef"},
    {"kCGImagePropertyGPSAltitude", Kind::String, "Altitude"},
    {"kCGImagePropertyGPSAltitudeRef", Kind::String, "AltitudeRef"},
    {"kCGImagePropertyIPTCObjectName", Kind::String, "ObjectName"},
    {"kCGImagePropertyIPTCSource", Kind::String, "Source"},
    {"kCGImagePropertyIPTCKeywords", Kind::String, "Keywords"},
    {"kCGImagePropertyIPTCCaptionAbstract", Kind::String, "Caption/Abstract"},
    {"kCGImagePropertyJFIFVersion", Kind::String, "JFIFVersion"},
    {"kCGImagePropertyJFIFXDensity", Kind::String, "XDensity"},
    {"kCGImagePropertyJFIFYDensity", Kind::String, "YDensity"},
    {"kCGImagePropertyJFIFDensityUnit", Kind::String, "DensityUnit"},
    {"kCGImagePropertyJFIFIsProgressive", Kind::String, "IsProgressive"},

    // Image I/O option keys
    {"kCGImageSourceShouldCache", Kind::String, "kCGImageSourceShouldCache"},
    {"kCGImageSourceCreateThumbnailFromImageAlways", Kind::String, "kCGImageSourceCreateThumbnailFromImageAlways"},
    {"kCGImageSourceCreateThumbnailFromImageIfAbsent", Kind::String, "kCGImageSourceCreateThumbnailFromImageIfAbsent"},
    {"kCGImageSourceCreateThumbnailWithTransform", Kind::String, "kCGImageSourceCreateThumbnailWithTransform"},
    {"kCGImageSourceThumbnailMaxPixelSize", Kind::String, "kCGImageSourceThumbnailMaxPixelSize"},
    {"kCGImageDestinationLossyCompressionQuality", Kind::String, "kCGImageDestinationLossyCompressionQuality"},

    // Colour-space names
    {"kCGColorSpaceGenericRGB", Kind::String, "kCGColorSpaceGenericRGB"},
    {"kCGColorSpaceGenericGray", Kind::String, "kCGColorSpaceGenericGray"},
    {"kCGColorSpaceGenericCMYK", Kind::String, "kCGColorSpaceGenericCMYK"},
    {"kCGColorSpaceGenericRGBLinear", Kind::String, "kCGColorSpaceGenericRGBLinear"},
    {"kCGColorSpaceGenericGrayGamma2_2", Kind::String, "kCGColorSpaceGenericGrayGamma2_2"},
    {"kCGColorSpaceAdobeRGB1998", Kind::String, "kCGColorSpaceAdobeRGB1998"},
    {"kCGColorSpaceSRGB", Kind::String, "kCGColorSpaceSRGB"},

    // AppKit font weights
    {"NSFontWeightUltraLight", Kind::Float, nullptr, -0.8},
    {"NSFontWeightThin", Kind::Float, nullptr, -0.6},
    {"NSFontWeightLight", Kind::Float, nullptr, -0.4},
    {"NSFontWeightRegular", Kind::Float, nullptr, 0.0},
    {"NSFontWeightMedium", Kind::Float, nullptr, 0.23},
    {"NSFontWeightSemibold", Kind::Float, nullptr, 0.3},
    {"NSFontWeightBold", Kind::Float, nullptr, 0.4},
    {"NSFontWeightHeavy", Kind::Float, nullptr, 0.56},
    {"NSFontWeightBlack", Kind::Float, nullptr, 0.62},
};

// Both vectors are as long as kRows, so one index serves the row, its slot and its number. Entries
// that don't belong to the row's kind stay NULL or 0.
struct Symbols {
  // One slot per row (never resized, so slot addresses stay put): the
  // variable that holds a string or Boolean constant.
  std::vector<CFTypeRef> slots;
  // The same for a CGFloat constant (a double here).
  std::vector<double> numbers;
  // Name to row index, filled while the table is built and only read afterwards, so lookups need
  // no lock.
  std::unordered_map<std::string, size_t> rowByName;
};

// The static reference is set by calling the lambda once; C++ makes other threads wait until that
// first call is done, so none sees a half-filled table.
const Symbols& symbols() {
  // Never destroyed: the constants live for the whole process.
  static const Symbols& table = *[] {
    auto* made = new Symbols;
    Symbols& s = *made;
    const size_t count = sizeof kRows / sizeof kRows[0];
    // NULL is what constantValue() returns for rows that set no slot, such as callbacks and font
    // weights.
    s.slots.assign(count, nullptr);
    s.numbers.assign(count, 0);
    for (size_t i = 0; i < count; ++i) {
      const Row& row = kRows[i];
      // emplace keeps the first entry, so a second row with the same name would not be found.
      s.rowByName.emplace(row.name, i);
      // The slot gets the text, not the name: "kCGImagePropertyDepth" leads to the string "Depth".
      // Rows with equal text, such as the two "Orientation" ones, share one string object but have
      // a slot each.
      if (row.kind == Kind::String) s.slots[i] = CFStringMakeConstant(row.text);
      if (row.kind == Kind::BooleanTrue) s.slots[i] = kCFBooleanTrue();
      if (row.kind == Kind::BooleanFalse) s.slots[i] = kCFBooleanFalse();
      if (row.kind == Kind::Float) s.numbers[i] = row.number;
    }
    return made;
  }();
  return table;
}

}  // namespace

// Gives the address of the variable, as a symbol lookup would, so the caller must read through it
// once to get a string or Boolean. For "kCFBooleanFalse", row 1, the result is &slots[1], not the
// object itself. Unknown names give NULL.
void* constantSymbolAddress(const std::string& name) {
  const Symbols& s = symbols();
  auto it = s.rowByName.find(name);
  if (it == s.rowByName.end()) return nullptr;
  switch (kRows[it->second].kind) {
    // The callback structures are the exported data themselves, so their own address is the
    // answer. const_cast just fits the void* result: nothing may be written through it, as the
    // structures are shared constants.
    case Kind::ArrayCallBacks: return const_cast<CFArrayCallBacks*>(&kCFTypeArrayCallBacks);
    case Kind::DictionaryKeyCallBacks: return const_cast<CFDictionaryKeyCallBacks*>(&kCFTypeDictionaryKeyCallBacks);
    case Kind::DictionaryValueCallBacks:
      return const_cast<CFDictionaryValueCallBacks*>(&kCFTypeDictionaryValueCallBacks);
    // Points at the double in the table: for "NSFontWeightMedium" the caller reads 0.23 there.
    case Kind::Float: return const_cast<double*>(&s.numbers[it->second]);
    // Serves the String and both Boolean kinds. A new kind without a case of its own would land
    // here and get the address of a slot that is NULL unless symbols() fills it.
    default: return const_cast<CFTypeRef*>(&s.slots[it->second]);
  }
}

// Returns what the slot holds, already read, with no reference added for the caller. NULL has two
// meanings: no row has the name, or the row is a callback structure or a CGFloat, which must be
// fetched through constantSymbolAddress().
CFTypeRef constantValue(const std::string& name) {
  const Symbols& s = symbols();
  auto it = s.rowByName.find(name);
  return it == s.rowByName.end() ? nullptr : s.slots[it->second];
}

}  // namespace corefoundation
