#pragma once
// The CoreFoundation module: system constants by name, the settings
// functions on dictionaries and small helpers.
#include <cstdint>

#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFString.h"

namespace CoreFoundation {

// The value of the named system constant, wrapped without a retain (the
// constants are permanent). An unknown name raises RuntimeException
// `No such Const as "<name>" in com.apple.carbon`.
CFStringPtr k(const framework::String& name);
// The address of the named system data symbol (a callback structure ...),
// or nil.
void* CConP(const framework::String& name);

// Reads a setting: the stored value converted, a value of an unsupported
// type as nil, a missing key as the default. A nil dictionary raises.
framework::Variant Value(const CFDictionaryPtr& dict, const framework::String& key,
                         const framework::Variant& defaultValue);
// The same for a key string made beforehand (readers of many entries keep
// their keys).
framework::Variant Value(const CFDictionaryPtr& dict, const CFString& key, const framework::Variant& defaultValue);

// The assignment form: CoreFoundation::Value(dict, key) = value. A nil value
// changes nothing; a wrapper is stored itself (shared); any other value is
// converted, and one that converts to nil raises NilObjectException and
// leaves the entry as it was.
class ValueAssignment {
 public:
  ValueAssignment(CFDictionaryPtr dict, framework::String key) : dict_(std::move(dict)), key_(std::move(key)) {}
  void operator=(const framework::Variant& value) const;  // NOLINT(misc-unconventional-assign-operator)

 private:
  CFDictionaryPtr dict_;
  framework::String key_;
};
ValueAssignment Value(const CFDictionaryPtr& dict, const framework::String& key);

// A nested value as its wrapper (CreateCorrectCFType, retained), or the
// default for a missing key. A nil dictionary raises.
framework::Variant CFValue(const CFDictionaryPtr& dict, const framework::String& key,
                           const framework::Variant& defaultValue);
framework::Variant CFValue(const CFDictionaryPtr& dict, const CFString& key, const framework::Variant& defaultValue);

// The double-click interval in ticks (sixtieths of a second).
int32_t DoubleClickTime();
// A reference as an integer of address width (0 for nil; retained first
// when retain is true), and back.
intptr_t HandleToInteger(corefoundation::CFTypeRef ref, bool retain);
corefoundation::CFTypeRef IntegerToHandle(intptr_t value, bool retain);
// false.
bool NO();

// The Core Foundation range of the program: two 32-bit fields.
struct CFRange {
  int32_t location = 0;
  int32_t length = 0;
};
// Each argument truncated to a 32-bit integer (saturating).
CFRange CFRangeMake(float location, float length);

}  // namespace CoreFoundation
