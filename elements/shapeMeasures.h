#pragma once
// The integer measures that shapes save in their shape settings ("arc",
// "bevel", the line's head styles): written as 32-bit integers and read
// back through the framework's truncating, saturating conversion, with the
// current value kept when a key is absent. No range is checked.
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "bridge/cf/CFDictionary.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"

namespace pageLayout {

namespace shapeMeasures {

// A new dictionary holding each key with its value, in the order given.
CFDictionaryPtr dictionary(std::initializer_list<std::pair<const char*, int32_t>> measures);

// The key's value as a 32-bit integer; current when the key is absent.
int32_t read(const CFDictionaryPtr& settings, const char* key, int32_t current);

// The named value "bevel" over a measure, for the shapes that answer it
// (names compared ignoring case): the measure as an integer, and the
// Boolean false for any other name.
framework::Variant bevelValue(const framework::String& name, int32_t measure);
// Stores the value, converted to a 32-bit integer, for "bevel" and answers
// true; any other name changes nothing and answers false.
bool setBevelValue(const framework::String& name, const framework::Variant& value, int32_t& measure);

}  // namespace shapeMeasures

}  // namespace pageLayout
