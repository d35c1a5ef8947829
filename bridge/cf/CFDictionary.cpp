/*
 * Wraps a Core Foundation dictionary for callers that use framework texts as keys. A text becomes
 * a temporary CFString for the lookup, and the value found is handed back borrowed. Methods that
 * work on the dictionary first pass its handle through requireHandle and dictionaryRef, so a wrong
 * type raises before a key is looked at, except in the two setters, which check their arguments
 * first. Whole-dictionary conversions go through CreateVariant on the way out and storeEntries on
 * the way in.
 */
#include "bridge/cf/CFDictionary.h"

#include "bridge/cf/CFBundle.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/TypeDispatch.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFPropertyListCopy.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace {

cf::CFDictionaryRef dictionaryRef(cf::CFTypeRef ref, const char* operation) {
  auto* dict = cf::cf_cast<cf::DictionaryObject>(ref);
  if (!dict) throw framework::TypeMismatchException(std::string(operation) + ": the object is no dictionary");
  return dict;
}

// All keys and values at once, in the dictionary's order.
void keysAndValues(cf::CFDictionaryRef dict, std::vector<cf::CFTypeRef>& keys, std::vector<cf::CFTypeRef>& values) {
  const size_t count = size_t(cf::CFDictionaryGetCount(dict));
  // Both vectors need their full size beforehand because Core Foundation fills them through raw
  // pointers. Afterwards keys[i] belongs to values[i], and the references are borrowed from the
  // dictionary.
  keys.assign(count, nullptr);
  values.assign(count, nullptr);
  cf::CFDictionaryGetKeysAndValues(dict, keys.data(), values.data());
}

// The text of a key: keys are strings; any other key reads as its value's
// text, so that no entry is lost.
framework::String keyText(cf::CFTypeRef key) {
  if (cf::CFGetTypeID(key) == cf::kCFStringTypeID) return CFString::TextOf(key);
  return CFType::CreateVariant(key, true).stringValue();
}

// The dictionary's value (borrowed) for a key text; nil when the text
// makes no string or the key is missing.
cf::CFTypeRef valueForKey(cf::CFDictionaryRef dict, const framework::String& key) {
  CFString keyString(key);
  // The temporary key string is released on return; the value is not affected, as the dictionary
  // holds it.
  return keyString.Handle() ? cf::CFDictionaryGetValue(dict, keyString.Handle()) : nullptr;
}

}  // namespace

// The standard type callbacks make the dictionary retain its keys and values and compare keys by
// equality, so a fresh string with the same text finds an entry. The mutable_ flag is a record for
// callers: the methods that change entries do not consult it.
CFDictionary::CFDictionary() : mutable_(true) {
  auto* keyCallBacks =
      static_cast<const cf::CFDictionaryKeyCallBacks*>(CoreFoundation::CConP("kCFTypeDictionaryKeyCallBacks"));
  auto* valueCallBacks =
      static_cast<const cf::CFDictionaryValueCallBacks*>(CoreFoundation::CConP("kCFTypeDictionaryValueCallBacks"));
  setHandle(cf::CFDictionaryCreateMutable(cf::kCFAllocatorDefault, 0, keyCallBacks, valueCallBacks));
}

int32_t CFDictionary::Count() const {
  return int32_t(cf::CFDictionaryGetCount(dictionaryRef(requireHandle("CFDictionary.Count"), "CFDictionary.Count")));
}

bool CFDictionary::HasKey(const framework::String& key) const {
  // Presence is judged by the value, so a text that makes no string counts as a missing key.
  return valueForKey(dictionaryRef(requireHandle("CFDictionary.HasKey"), "CFDictionary.HasKey"), key) != nullptr;
}

CFStringPtr CFDictionary::Key(int32_t index) const {
  cf::CFDictionaryRef dict = dictionaryRef(requireHandle("CFDictionary.Key"), "CFDictionary.Key");
  std::vector<cf::CFTypeRef> keys, values;
  // Each call fetches all entries to pick one, so a loop over the indexes costs quadratic time;
  // AllKeys does it in one fetch. An index means something only while the dictionary stays
  // unchanged.
  keysAndValues(dict, keys, values);
  // The signed cast in the message keeps an empty dictionary's upper bound at -1 instead of a huge
  // unsigned number.
  if (index < 0 || size_t(index) >= keys.size())
    throw framework::OutOfBoundsException("CFDictionary.Key: index " + std::to_string(index) + " outside 0 to " +
                                          std::to_string(int64_t(keys.size()) - 1));
  return std::make_shared<CFString>(keys[size_t(index)], true);
}

framework::Variant CFDictionary::OLD_ReadableValue(int32_t) const { return framework::Variant(); }

framework::Variant CFDictionary::OLD_ReadableValue(const framework::String&) const { return framework::Variant(); }

cf::CFTypeRef CFDictionary::CreateMutableCopy() const {
  cf::CFDictionaryRef dict =
      dictionaryRef(requireHandle("CFDictionary.CreateMutableCopy"), "CFDictionary.CreateMutableCopy");
  // The copy shares its values with the original, so a change inside a nested container shows in
  // both; CreateMutableClone separates them.
  return cf::CFDictionaryCreateMutableCopy(cf::kCFAllocatorDefault, cf::CFDictionaryGetCount(dict), dict);
}

cf::CFTypeRef CFDictionary::CreateCopy() const {
  return cf::CFDictionaryCreateCopy(cf::kCFAllocatorDefault,
                                    dictionaryRef(requireHandle("CFDictionary.CreateCopy"), "CFDictionary.CreateCopy"));
}

framework::DictionaryPtr CFDictionary::DictionaryValue() const {
  cf::CFDictionaryRef dict =
      dictionaryRef(requireHandle("CFDictionary.DictionaryValue"), "CFDictionary.DictionaryValue");
  auto result = framework::Dictionary::create();
  result->reserve(size_t(dict->count()));
  // One walk hands over key and value together, which spares a search for each entry.
  dict->forEach([&result](cf::CFTypeRef key, cf::CFTypeRef value) {
    result->setValue(keyText(key), CFType::CreateVariant(value, true));
  });
  return result;
}

cf::CFTypeRef CFDictionary::GetValue(const framework::String& key) const {
  // The result is valid only while the dictionary holds it: retain it before removing or replacing
  // that entry.
  return valueForKey(dictionaryRef(requireHandle("CFDictionary.GetValue"), "CFDictionary.GetValue"), key);
}

cf::CFTypeRef CFDictionary::GetValue(const CFString& key) const {
  cf::CFDictionaryRef dict = dictionaryRef(requireHandle("CFDictionary.GetValue"), "CFDictionary.GetValue");
  // Uses the caller's key string directly, so repeated lookups create no string each time.
  return key.Handle() ? cf::CFDictionaryGetValue(dict, key.Handle()) : nullptr;
}

cf::CFTypeRef CFDictionary::GetkValue(const framework::String& constantName) const {
  // The dictionary is checked first, so a wrong type raises even when the constant does not exist.
  // After that, each step that finds nothing answers nil.
  cf::CFDictionaryRef dict = dictionaryRef(requireHandle("CFDictionary.GetkValue"), "CFDictionary.GetkValue");
  CFString name(constantName);
  if (!name.Handle()) return nullptr;
  cf::CFBundleRef carbon =
      cf::CFBundleGetBundleWithIdentifier(static_cast<cf::CFStringRef>(CFBundle::CarbonIdentifier()->Handle()));
  if (!carbon) return nullptr;
  void* symbol = cf::CFBundleGetDataPointerForName(carbon, static_cast<cf::CFStringRef>(name.Handle()));
  if (!symbol) return nullptr;
  // The symbol is the address of a variable that holds the key, so one dereference is needed. If
  // the constant kExample holds the string "example", the lookup uses "example" and not the
  // constant's name.
  cf::CFTypeRef key = *static_cast<cf::CFTypeRef*>(symbol);
  return key ? cf::CFDictionaryGetValue(dict, key) : nullptr;
}

void CFDictionary::Remove(const framework::String& key) {
  cf::CFDictionaryRef dict = dictionaryRef(requireHandle("CFDictionary.Remove"), "CFDictionary.Remove");
  CFString keyString(key);
  // Core Foundation ignores the removal of an absent key without a word, so the test is what lets
  // the caller learn of it. A text that makes no string is treated as missing too.
  if (!keyString.Handle() || !cf::CFDictionaryContainsKey(dict, keyString.Handle()))
    throw framework::KeyNotFoundException();
  cf::CFDictionaryRemoveValue(dict, keyString.Handle());
}

void CFDictionary::SetValue(const CFTypePtr& key, const CFTypePtr& value) {
  cf::CFTypeRef keyRef = CoreFoundation::requireWrapper(key, "CFDictionary.SetValue");
  cf::CFTypeRef valueRef = CoreFoundation::requireWrapper(value, "CFDictionary.SetValue");
  // Adds the entry, or replaces the value when the key is already there.
  cf::CFDictionarySetValue(dictionaryRef(requireHandle("CFDictionary.SetValue"), "CFDictionary.SetValue"), keyRef,
                           valueRef);
}

cf::CFTypeRef CFDictionary::CreateMutableClone() const {
  // Containers and leaves are both copied as mutable, so nested dictionaries and arrays can be
  // changed without touching the original.
  cf::CFTypeRef copy = cf::CFPropertyListCreateDeepCopy(
      cf::kCFAllocatorDefault,
      dictionaryRef(requireHandle("CFDictionary.CreateMutableClone"), "CFDictionary.CreateMutableClone"),
      cf::kCFPropertyListMutableContainersAndLeaves);
  // A null copy is turned into an exception, so callers never receive nil from this method.
  if (!copy) throw framework::NilObjectException("CFDictionary.CreateMutableClone: the dictionary holds itself");
  return copy;
}

std::vector<CFStringPtr> CFDictionary::AllKeys() const {
  cf::CFDictionaryRef dict = dictionaryRef(requireHandle("CFDictionary.AllKeys"), "CFDictionary.AllKeys");
  std::vector<cf::CFTypeRef> keys, values;
  keysAndValues(dict, keys, values);
  std::vector<CFStringPtr> wrappers;
  wrappers.reserve(keys.size());
  // Each wrapper retains its key, so the list is a snapshot that stays usable while entries are
  // being removed from the dictionary.
  for (cf::CFTypeRef key : keys) wrappers.push_back(std::make_shared<CFString>(key, true));
  return wrappers;
}

void CFDictionary::setValue(const CFTypePtr& key, cf::CFTypeRef value) {
  cf::CFTypeRef keyRef = CoreFoundation::requireWrapper(key, "CFDictionary.setValue");
  // This raw reference has no wrapper for requireWrapper to check, so nil is tested here. The
  // method differs from SetValue only in the case of its first letter and in taking the value
  // unwrapped.
  if (!value) throw framework::NilObjectException("CFDictionary.setValue: nil value");
  cf::CFDictionarySetValue(dictionaryRef(requireHandle("CFDictionary.setValue"), "CFDictionary.setValue"), keyRef,
                           value);
}

int32_t CFDictionary::CFDictionaryGetTypeID() { return int32_t(cf::CFDictionaryGetTypeID()); }

std::shared_ptr<CFDictionary> CFDictionary::Create(cf::CFTypeRef ref, bool retain) {
  return CoreFoundation::createWrapper<CFDictionary>(ref, retain);
}

std::shared_ptr<CFDictionary> CFDictionary::CreateWithDictionary(const framework::DictionaryPtr& dictionary) {
  if (!dictionary) throw framework::NilObjectException("CFDictionary.CreateWithDictionary: nil dictionary");
  // Starting from the constructor without arguments gives a mutable dictionary, and Mutable
  // answers true for the result. If storing an entry raises, the partly filled dictionary is
  // released with this pointer and the caller gets nothing.
  auto result = std::make_shared<CFDictionary>();
  CoreFoundation::storeEntries(*dictionary, *dictionaryRef(result->Handle(), "CFDictionary.CreateWithDictionary"),
                               "CFDictionary.SetValue");
  return result;
}
