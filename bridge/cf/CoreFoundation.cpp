/*
 * Looks up system constants by name, reads and writes dictionary entries as framework values, and
 * converts references to integers and back. The constant lookups share systemSymbol, which asks a
 * system bundle for a data address. Reading goes through two templates, so text keys and
 * ready-made CFString keys behave alike: storedValue converts the entry, storedWrapper keeps it as
 * a Core Foundation object. Writing goes through ValueAssignment, a small proxy that holds the
 * dictionary and key until a value is assigned.
 */
#include "bridge/cf/CoreFoundation.h"

#include "bridge/cf/CFBundle.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/SystemSettings.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace CoreFoundation {

namespace {

// The address of a data symbol of the system bundle with that identifier.
void* systemSymbol(const CFString& identifier, const framework::String& name) {
  CFString symbolName(name);
  if (!symbolName.Handle()) return nullptr;
  // The bundle comes from a Get function and is borrowed, so it is not released here.
  cf::CFBundleRef bundle = cf::CFBundleGetBundleWithIdentifier(static_cast<cf::CFStringRef>(identifier.Handle()));
  if (!bundle) return nullptr;
  return cf::CFBundleGetDataPointerForName(bundle, static_cast<cf::CFStringRef>(symbolName.Handle()));
}

void requireDictionary(const CFDictionaryPtr& dict, const char* operation) {
  if (!dict) throw framework::NilObjectException(std::string(operation) + ": nil dictionary");
}

// The stored value converted, or the default for a missing key.
template <class Key>
framework::Variant storedValue(const CFDictionaryPtr& dict, const Key& key, const framework::Variant& defaultValue) {
  requireDictionary(dict, "CoreFoundation.Value");
  cf::CFTypeRef value = dict->GetValue(key);
  // The dictionary keeps its own reference to the value, so the conversion is told to retain; with
  // false it would consume a reference that belongs to the dictionary.
  return value ? CFType::CreateVariant(value, true) : defaultValue;
}

// The stored value as its wrapper, or the default for a missing key.
template <class Key>
framework::Variant storedWrapper(const CFDictionaryPtr& dict, const Key& key, const framework::Variant& defaultValue) {
  requireDictionary(dict, "CoreFoundation.CFValue");
  cf::CFTypeRef value = dict->GetValue(key);
  return value ? CFType::CreateCorrectCFType(value, true) : defaultValue;
}

}  // namespace

CFStringPtr k(const framework::String& name) {
  void* symbol = systemSymbol(*CFBundle::CarbonIdentifier(), name);
  if (!symbol) throw framework::RuntimeException("No such Const as \"" + name.toUTF8() + "\" in com.apple.carbon");
  // The symbol is the address of a variable that holds the reference, not the reference itself,
  // hence the one dereference.
  return std::make_shared<CFString>(*static_cast<cf::CFTypeRef*>(symbol), false);
}

void* CConP(const framework::String& name) {
  // Built on the first call and kept, so later lookups reuse the same identifier string.
  static const CFString cocoaIdentifier{framework::String("com.apple.Cocoa")};
  return systemSymbol(cocoaIdentifier, name);
}

framework::Variant Value(const CFDictionaryPtr& dict, const framework::String& key,
                         const framework::Variant& defaultValue) {
  return storedValue(dict, key, defaultValue);
}

framework::Variant Value(const CFDictionaryPtr& dict, const CFString& key, const framework::Variant& defaultValue) {
  return storedValue(dict, key, defaultValue);
}

void ValueAssignment::operator=(const framework::Variant& value) const {
  // This test comes before the dictionary check, so assigning nil to a nil dictionary is also a
  // silent no-op.
  if (value.isNull()) return;
  requireDictionary(dict_, "CoreFoundation.Value");
  auto keyString = std::make_shared<CFString>(key_);
  // A wrapper skips the conversion below: its own object goes into the dictionary, so later
  // changes to a mutable object show through the entry.
  if (auto wrapper = value.objectAs<CFType>()) {
    dict_->setValue(keyString, requireWrapper(wrapper, "CoreFoundation.Value"));
    return;
  }
  dict_->SetValue(keyString, CFType::CreateWithVariant(value));
}

ValueAssignment Value(const CFDictionaryPtr& dict, const framework::String& key) { return ValueAssignment(dict, key); }

framework::Variant CFValue(const CFDictionaryPtr& dict, const framework::String& key,
                           const framework::Variant& defaultValue) {
  return storedWrapper(dict, key, defaultValue);
}

framework::Variant CFValue(const CFDictionaryPtr& dict, const CFString& key, const framework::Variant& defaultValue) {
  return storedWrapper(dict, key, defaultValue);
}

// Multiplying first keeps the integer division from losing the value: 500 ms gives 500 * 60 / 1000
// = 30 ticks, while 500 / 1000 would already be 0.
int32_t DoubleClickTime() { return cf::doubleClickIntervalMilliseconds() * 60 / 1000; }

intptr_t HandleToInteger(cf::CFTypeRef ref, bool retain) {
  if (!ref) return 0;
  // An integer cannot release anything, so this extra reference stays outstanding until someone
  // turns the number back into a handle and releases it.
  if (retain) cf::CFRetain(ref);
  return reinterpret_cast<intptr_t>(ref);
}

cf::CFTypeRef IntegerToHandle(intptr_t value, bool retain) {
  auto* ref = reinterpret_cast<cf::CFTypeRef>(value);
  if (retain && ref) cf::CFRetain(ref);
  return ref;
}

bool NO() { return false; }

CFRange CFRangeMake(float location, float length) {
  // The fraction is dropped, not rounded: 2.9 becomes 2.
  return CFRange{framework::truncateToInt32(location), framework::truncateToInt32(length)};
}

}  // namespace CoreFoundation
