/*
 * Converts between a shape's integer measure and a dictionary entry or a named value, for the
 * shapes that share these rules.
 */
#include "elements/shapeMeasures.h"

#include "bridge/cf/CoreFoundation.h"

namespace pageLayout {

namespace shapeMeasures {

CFDictionaryPtr dictionary(std::initializer_list<std::pair<const char*, int32_t>> measures) {
  auto settings = std::make_shared<CFDictionary>();
  for (const auto& [key, value] : measures) CoreFoundation::Value(settings, key) = framework::Variant(value);
  return settings;
}

int32_t read(const CFDictionaryPtr& settings, const char* key, int32_t current) {
  // With the current value as the fallback, a caller can assign the result straight back without
  // testing for the key.
  return CoreFoundation::Value(settings, key, framework::Variant(current)).int32Value();
}

framework::Variant bevelValue(const framework::String& name, int32_t measure) {
  if (name == "bevel") return framework::Variant(measure);
  return framework::Variant(false);
}

// measure refers to the caller's own field, so the store takes effect in the shape at once.
bool setBevelValue(const framework::String& name, const framework::Variant& value, int32_t& measure) {
  if (name != "bevel") return false;
  measure = value.int32Value();
  return true;
}

}  // namespace shapeMeasures

}  // namespace pageLayout
