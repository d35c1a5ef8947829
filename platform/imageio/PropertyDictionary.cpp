/*
 * Wraps a mutable CFDictionary and supplies the helpers that create, read and look up Core
 * Foundation values. Ownership follows one pattern: the new... functions return a reference the
 * caller owns, setOwned and newArray consume such references, and the lookup functions return
 * borrowed ones that last as long as the dictionary holds them. The setters funnel into setOwned,
 * and take ends the wrapper's ownership. The read... functions check the type before casting, so a
 * value of the wrong type gives false.
 */
#include "platform/imageio/PropertyDictionary.h"

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"

namespace cf = corefoundation;

namespace imageio {

namespace {

// The caller owns the key and releases it after use.
cf::CFStringRef newKey(const std::string& key) { return cf::CFStringCreateWithUTF8(key); }

}  // namespace

// The type callbacks make the dictionary retain its entries and compare keys by content, so a
// freshly made key finds an equal one.
PropertyDictionary::PropertyDictionary()
    : dictionary_(cf::CFDictionaryCreateMutable(cf::kCFAllocatorDefault, 0, &cf::kCFTypeDictionaryKeyCallBacks,
                                                &cf::kCFTypeDictionaryValueCallBacks)) {}

PropertyDictionary::~PropertyDictionary() {
  if (dictionary_) cf::CFRelease(dictionary_);
}

bool PropertyDictionary::empty() const { return !dictionary_ || cf::CFDictionaryGetCount(dictionary_) == 0; }

// Consumes value on every path, stored or not, so the caller must not release it. Null is ignored,
// which lets callers pass a failed conversion straight in. The final release leaves the
// dictionary's own retain as the remaining one.
void PropertyDictionary::setOwned(const std::string& key, cf::CFTypeRef value) {
  if (!value) return;
  cf::CFStringRef name = newKey(key);
  if (name && dictionary_) cf::CFDictionarySetValue(dictionary_, name, value);
  if (name) cf::CFRelease(name);
  cf::CFRelease(value);
}

void PropertyDictionary::setString(const std::string& key, const std::string& utf8) { setOwned(key, newString(utf8)); }

void PropertyDictionary::setInteger(const std::string& key, int64_t value) { setOwned(key, newInteger(value)); }

void PropertyDictionary::setReal(const std::string& key, double value) { setOwned(key, newReal(value)); }

void PropertyDictionary::setBoolean(const std::string& key, bool value) {
  // The boolean constants are shared, so they are retained first to balance the release in
  // setOwned.
  setOwned(key, cf::CFRetain(value ? cf::kCFBooleanTrue() : cf::kCFBooleanFalse()));
}

// Moves the contents: value reads as empty afterwards and stores nothing more. An empty dictionary
// is left out, so no bare "{GPS}" key appears.
void PropertyDictionary::setDictionary(const std::string& key, PropertyDictionary& value) {
  if (!value.empty()) setOwned(key, value.take());
}

cf::CFMutableDictionaryRef PropertyDictionary::take() {
  cf::CFMutableDictionaryRef taken = dictionary_;
  // Clearing the pointer keeps the destructor from releasing what the caller now owns.
  dictionary_ = nullptr;
  return taken;
}

cf::CFTypeRef newString(const std::string& utf8) { return cf::CFStringCreateWithUTF8(utf8); }

cf::CFTypeRef newInteger(int64_t value) {
  // Uses 32 bits where the value fits: 300 is stored as SInt32, 3000000000 as SInt64.
  if (value >= INT32_MIN && value <= INT32_MAX) {
    const int32_t narrow = int32_t(value);
    return cf::CFNumberCreate(cf::kCFAllocatorDefault, cf::kCFNumberSInt32Type, &narrow);
  }
  return cf::CFNumberCreate(cf::kCFAllocatorDefault, cf::kCFNumberSInt64Type, &value);
}

cf::CFTypeRef newReal(double value) {
  return cf::CFNumberCreate(cf::kCFAllocatorDefault, cf::kCFNumberFloat64Type, &value);
}

// Takes over the references in values, so they must not be released again by the caller. Nulls are
// skipped, and an empty vector gives an empty array, not null.
cf::CFTypeRef newArray(const std::vector<cf::CFTypeRef>& values) {
  cf::CFMutableArrayRef array = cf::CFArrayCreateMutable(cf::kCFAllocatorDefault, 0, &cf::kCFTypeArrayCallBacks);
  for (cf::CFTypeRef value : values) {
    if (!value) continue;
    cf::CFArrayAppendValue(array, value);
    cf::CFRelease(value);
  }
  return array;
}

bool readNumber(cf::CFTypeRef value, double& out) {
  if (!value) return false;
  // Booleans have their own type and would fail the number test below, so they are handled first
  // as 1 or 0.
  if (cf::CFGetTypeID(value) == cf::CFBooleanGetTypeID()) {
    out = cf::CFBooleanGetValue(static_cast<cf::CFBooleanRef>(value)) ? 1 : 0;
    return true;
  }
  if (cf::CFGetTypeID(value) != cf::CFNumberGetTypeID()) return false;
  return cf::CFNumberGetValue(static_cast<cf::CFNumberRef>(value), cf::kCFNumberFloat64Type, &out);
}

bool readString(cf::CFTypeRef value, std::string& out) {
  // A wrong type leaves out unchanged.
  if (!value || cf::CFGetTypeID(value) != cf::CFStringGetTypeID()) return false;
  out = cf::CFStringGetUTF8(static_cast<cf::CFStringRef>(value));
  return true;
}

bool readFilePath(cf::CFTypeRef url, std::string& out) {
  if (!url || cf::CFGetTypeID(url) != cf::CFURLGetTypeID()) return false;
  // Copy returns an owned string, released below once its text has been taken.
  cf::CFStringRef path = cf::CFURLCopyFileSystemPath(static_cast<cf::CFURLRef>(url), cf::kCFURLPOSIXPathStyle);
  if (!path) return false;
  out = cf::CFStringGetUTF8(path);
  cf::CFRelease(path);
  return !out.empty();
}

// The result is borrowed: do not release it, and retain it if it must outlive the dictionary. The
// temporary key is not needed after the lookup.
cf::CFTypeRef valueForKey(cf::CFDictionaryRef dictionary, const std::string& key) {
  if (!dictionary) return nullptr;
  cf::CFStringRef name = newKey(key);
  if (!name) return nullptr;
  cf::CFTypeRef value = cf::CFDictionaryGetValue(dictionary, name);
  cf::CFRelease(name);
  return value;
}

cf::CFDictionaryRef dictionaryForKey(cf::CFDictionaryRef dictionary, const std::string& key) {
  cf::CFTypeRef value = valueForKey(dictionary, key);
  // A value of another type under the key is treated like a missing one, which makes the cast
  // valid.
  if (!value || cf::CFGetTypeID(value) != cf::CFDictionaryGetTypeID()) return nullptr;
  return static_cast<cf::CFDictionaryRef>(value);
}

std::vector<std::pair<std::string, cf::CFTypeRef>> textKeyedEntries(cf::CFDictionaryRef dictionary) {
  std::vector<std::pair<std::string, cf::CFTypeRef>> entries;
  if (!dictionary) return entries;
  const cf::CFIndex count = cf::CFDictionaryGetCount(dictionary);
  // Both arrays need their full size beforehand, since the call below writes count pointers into
  // each. Equal indexes belong together.
  std::vector<cf::CFTypeRef> keys(static_cast<size_t>(count)), values(static_cast<size_t>(count));
  cf::CFDictionaryGetKeysAndValues(dictionary, keys.data(), values.data());
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string key;
    // Keys that are not strings are passed over. The values are borrowed from the dictionary, so
    // it must outlive the returned list.
    if (readString(keys[i], key)) entries.emplace_back(key, values[i]);
  }
  return entries;
}

}  // namespace imageio
