#pragma once
// Building keyed archives by hand in tests, as another archiver writes them,
// and the Core Foundation values inside them. Each maker answers a new
// reference; the containers take over the references they are given.
#include <string>
#include <utility>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFKeyedArchiverUID.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/native/NSValue.h"
#include "tests/platform/corefoundation/CFTestSupport.h"

namespace archivetest {

using namespace corefoundation;
using cftest::own;

inline CFTypeRef str(const std::string& text) { return CFStringCreateWithUTF8(text); }
template <class T>
inline CFTypeRef num(CFNumberType type, T value) {
  return CFNumberCreate(nullptr, type, &value);
}
inline CFTypeRef uid(uint32_t value) { return CFKeyedArchiverUIDCreate(nullptr, value); }

// Takes over the references it is given.
inline CFArrayRef array(std::vector<CFTypeRef> values, bool isMutable = false) {
  return new ArrayObject(std::move(values), isMutable);
}
inline CFDictionaryRef dict(std::vector<std::pair<const char*, CFTypeRef>> entries, bool isMutable = false) {
  auto* d = new DictionaryObject(isMutable);
  for (auto& [k, v] : entries) {
    auto key = own(str(k));
    d->set(key.get(), v);
    CFRelease(v);
  }
  return d;
}

inline CFDataRef bytesOf(const std::string& text) {
  return CFDataCreate(nullptr, reinterpret_cast<const uint8_t*>(text.data()), CFIndex(text.size()));
}

// A keyed archive as another archiver writes it: the $objects given and the
// root's reference.
inline CFDataRef handMadeArchive(std::vector<CFTypeRef> objects, CFTypeRef rootReference) {
  objects.insert(objects.begin(), str("$null"));
  auto plist = own(dict({{"$archiver", str("NSKeyedArchiver")},
                         {"$version", num(kCFNumberSInt64Type, int64_t(100000))},
                         {"$top", rootReference ? dict({{"root", rootReference}}) : dict({})},
                         {"$objects", array(std::move(objects))}}));
  std::vector<uint8_t> bytes = propertyListToBytes(plist.get(), kCFPropertyListBinaryFormat_v1_0, nullptr);
  return CFDataCreate(nullptr, bytes.data(), CFIndex(bytes.size()));
}

inline CFTypeRef classRecord(const char* name, std::vector<CFTypeRef> chain) {
  return dict({{"$classname", str(name)}, {"$classes", array(std::move(chain))}});
}

inline native::Object* sizeValue(float width, float height) {
  return new native::NSValue(native::Structure::of(native::kNSSizeType, native::NSSize32{width, height}));
}

}  // namespace archivetest
