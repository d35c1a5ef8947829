#include "graphics/imageProperties.h"

#include "bridge/cf/CFNumber.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFPropertyListCopy.h"
#include "platform/corefoundation/ConstantTable.h"

namespace cf = corefoundation;

namespace CoreGraphics {

namespace {

constexpr const char* kOrientationKey = "kCGImagePropertyOrientation";
constexpr const char* kTIFFKey = "kCGImagePropertyTIFFDictionary";

// The image file key a named constant holds.
CFTypePtr keyNamed(const char* constantName) { return std::make_shared<CFType>(cf::constantValue(constantName), true); }

int32_t orientationOf(const CFDictionary& dictionary) {
  cf::CFTypeRef value = dictionary.GetValue("Orientation");
  if (!value || cf::CFGetTypeID(value) != cf::CFNumberGetTypeID()) return 0;
  return CFNumber::ConvertToInteger(value, true);
}

void storeOrientation(CFDictionary& dictionary, int32_t value) {
  dictionary.SetValue(keyNamed(kOrientationKey), std::make_shared<CFNumber>(framework::Variant(value)));
}

imagePropertiesPtr deepCopy(const imagePropertiesPtr& source, cf::CFOptionFlags mutability) {
  if (!source || !source->Handle()) return nullptr;
  cf::CFTypeRef copy = cf::CFPropertyListCreateDeepCopy(cf::kCFAllocatorDefault, source->Handle(), mutability);
  // Only a dictionary nested beyond the copy's limit gives none: keep at
  // least the top level apart then.
  if (!copy) copy = mutability == cf::kCFPropertyListImmutable ? source->CreateCopy() : source->CreateMutableCopy();
  auto properties = std::make_shared<imageProperties>(copy, false);
  properties->setMutable(mutability != cf::kCFPropertyListImmutable);
  return properties;
}

}  // namespace

int32_t tiffProperties::Orientation() const { return orientationOf(*this); }

void tiffProperties::setOrientation(int32_t value) { storeOrientation(*this, value); }

int32_t imageProperties::Orientation() const { return orientationOf(*this); }

void imageProperties::setOrientation(int32_t value) { storeOrientation(*this, value); }

tiffPropertiesPtr imageProperties::Tiff(bool create) {
  cf::CFTypeRef tiff = GetkValue(kTIFFKey);
  if (tiff && cf::CFGetTypeID(tiff) == cf::CFDictionaryGetTypeID()) return std::make_shared<tiffProperties>(tiff, true);
  if (!create) return nullptr;
  auto created = std::make_shared<tiffProperties>();
  SetValue(keyNamed(kTIFFKey), created);
  return created;
}

imagePropertiesPtr copyProperties(const imagePropertiesPtr& source) {
  return deepCopy(source, cf::kCFPropertyListMutableContainers);
}

imagePropertiesPtr copyPropertiesImmutable(const imagePropertiesPtr& source) {
  return deepCopy(source, cf::kCFPropertyListImmutable);
}

}  // namespace CoreGraphics
