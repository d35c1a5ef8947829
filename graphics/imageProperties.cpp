/*
 * Reads and writes image metadata held in Core Foundation dictionaries, and copies such
 * dictionaries deeply. Number reads use the plain key text while writes look the key up through a
 * named constant; both reach the same entry. Setters change the held dictionary in place, so
 * metadata shared between images has to be copied first, with copyProperties when it will be
 * written to.
 */
#include "graphics/imageProperties.h"

#include "bridge/cf/CFBoolean.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CoreFoundation.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFPropertyListCopy.h"

namespace cf = corefoundation;

namespace CoreGraphics {

namespace {

// These are names of Image I/O constants, not the keys themselves; keyNamed turns them into keys.
constexpr const char* kOrientationKey = "kCGImagePropertyOrientation";
constexpr const char* kTIFFKey = "kCGImagePropertyTIFFDictionary";
constexpr const char* kHasAlphaKey = "kCGImagePropertyHasAlpha";
constexpr const char* kQualityKey = "kCGImageDestinationLossyCompressionQuality";

// The image file key a named constant holds; a name that is no constant
// raises the run-time exception of CoreFoundation::k.
CFTypePtr keyNamed(const char* constantName) { return CoreFoundation::k(constantName); }

// A number entry as an integer; 0 when it is missing or no number.
int32_t integerOf(const CFDictionary& dictionary, const char* key) {
  cf::CFTypeRef value = dictionary.GetValue(key);
  // The null test has to come first, as CFGetTypeID must not be given null.
  if (!value || cf::CFGetTypeID(value) != cf::CFNumberGetTypeID()) return 0;
  return CFNumber::ConvertToInteger(value, true);
}

int32_t orientationOf(const CFDictionary& dictionary) { return integerOf(dictionary, "Orientation"); }

void storeOrientation(CFDictionary& dictionary, int32_t value) {
  dictionary.SetValue(keyNamed(kOrientationKey), std::make_shared<CFNumber>(framework::Variant(value)));
}

imagePropertiesPtr deepCopy(const imagePropertiesPtr& source, cf::CFOptionFlags mutability) {
  if (!source || !source->Handle()) return nullptr;
  cf::CFTypeRef copy = cf::CFPropertyListCreateDeepCopy(cf::kCFAllocatorDefault, source->Handle(), mutability);
  // Only a dictionary nested beyond the copy's limit gives none: keep at
  // least the top level apart then.
  if (!copy) copy = mutability == cf::kCFPropertyListImmutable ? source->CreateCopy() : source->CreateMutableCopy();
  // Each way of copying gives an owned reference, which the wrapper takes over; its mutable flag
  // is then set to match the kind of copy requested.
  auto properties = std::make_shared<imageProperties>(copy, false);
  properties->setMutable(mutability != cf::kCFPropertyListImmutable);
  return properties;
}

}  // namespace

int32_t tiffProperties::Orientation() const { return orientationOf(*this); }

void tiffProperties::setOrientation(int32_t value) { storeOrientation(*this, value); }

int32_t imageProperties::Orientation() const { return orientationOf(*this); }

void imageProperties::setOrientation(int32_t value) { storeOrientation(*this, value); }

void imageProperties::setHasAlpha(bool value) { SetValue(keyNamed(kHasAlphaKey), std::make_shared<CFBoolean>(value)); }

void imageProperties::setLosslessQuality(float value) {
  SetValue(keyNamed(kQualityKey), std::make_shared<CFNumber>(framework::Variant(value)));
}

int32_t imageProperties::pixelWidth() const { return integerOf(*this, "PixelWidth"); }

int32_t imageProperties::pixelHeight() const { return integerOf(*this, "PixelHeight"); }

tiffPropertiesPtr imageProperties::Tiff(bool create) {
  cf::CFTypeRef tiff = GetkValue(kTIFFKey);
  if (tiff && cf::CFGetTypeID(tiff) == cf::CFDictionaryGetTypeID()) {
    auto* stored = static_cast<cf::CFDictionaryRef>(tiff);
    auto* own = cf::cf_cast<cf::DictionaryObject>(Handle());
    // The stored sub-dictionary is wrapped as it is when it can be written, or when this
    // dictionary is immutable and could not take a replacement. It is only borrowed from the
    // dictionary, hence retain true.
    if (stored->isMutable() || !own || !own->isMutable()) return std::make_shared<tiffProperties>(tiff, true);
    // Capacity 0 sets no limit on the copy's size. Storing the copy before returning it ties the
    // result to the entry; otherwise an orientation written through the result would be lost.
    auto writable = std::make_shared<tiffProperties>(cf::CFDictionaryCreateMutableCopy(nullptr, 0, stored), false);
    writable->setMutable(true);
    setTiff(writable);
    return writable;
  }
  // An entry of another type also arrives here, and with create it is replaced.
  if (!create) return nullptr;
  auto created = std::make_shared<tiffProperties>();
  setTiff(created);
  return created;
}

void imageProperties::setTiff(const tiffPropertiesPtr& value) { SetValue(keyNamed(kTIFFKey), value); }

imagePropertiesPtr copyProperties(const imagePropertiesPtr& source) {
  // Mutable containers let ApplyOrientation write to the top level and to a copied TIFF dictionary
  // alike.
  return deepCopy(source, cf::kCFPropertyListMutableContainers);
}

imagePropertiesPtr copyPropertiesImmutable(const imagePropertiesPtr& source) {
  return deepCopy(source, cf::kCFPropertyListImmutable);
}

}  // namespace CoreGraphics
