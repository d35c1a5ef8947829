// Writing keyed archives (KeyedArchive.h).
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFKeyedArchiverUID.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/NativeException.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/native/KeyedArchive.h"
#include "platform/native/KeyedArchiveFormat.h"
#include "platform/native/NSValue.h"

namespace corefoundation {

namespace {

using keyed::Owned;

[[noreturn]] void refuse(const std::string& reason) {
  raiseNativeException(kNSInvalidArgumentException, "*** +[NSKeyedArchiver archivedDataWithRootObject:]: " + reason);
}

CFStringRef key(const char* text) { return CFStringMakeConstant(text); }

CFMutableDictionaryRef newDictionary() {
  return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
}

// Sets a value the dictionary takes over.
void setOwned(CFMutableDictionaryRef dictionary, const char* name, CFTypeRef value) {
  Owned held(value);
  CFDictionarySetValue(dictionary, key(name), value);
}

CFTypeRef uid(uint32_t value) { return CFKeyedArchiverUIDCreate(nullptr, value); }

CFTypeRef integer(int64_t value) { return CFNumberCreate(nullptr, kCFNumberSInt64Type, &value); }

bool isInline(CFTypeRef object) {
  if (cf_cast<StringObject>(object) || cf_cast<NumberObject>(object) || cf_cast<BooleanObject>(object)) return true;
  auto* data = cf_cast<DataObject>(object);
  return data && !data->isMutable();
}

class Encoder {
 public:
  Encoder() { objects_.push_back(CFStringCreateWithUTF8("$null")); }
  ~Encoder() {
    for (CFTypeRef object : objects_)
      if (object) CFRelease(object);
  }
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;

  uint32_t encode(CFTypeRef object) {
    if (!object) return 0;
    auto known = uids_.find(object);
    if (known != uids_.end()) {
      if (inProgress_.count(object)) refuse("an object contains itself");
      return known->second;
    }
    if (isInline(object)) return remember(object, CFRetain(object));
    if (depth_ >= kKeyedArchiveMaximumDepth) refuse("objects nest too deeply");
    uint32_t slot = remember(object, nullptr);
    inProgress_.insert(object);
    ++depth_;
    CFTypeRef record = encodeRecord(object);
    --depth_;
    inProgress_.erase(object);
    objects_[slot] = record;
    return slot;
  }

  CFDataRef finish(uint32_t root) {
    Owned top(newDictionary());
    setOwned(static_cast<CFMutableDictionaryRef>(top.get()), "root", uid(root));
    Owned archive(newDictionary());
    auto* a = static_cast<CFMutableDictionaryRef>(archive.get());
    setOwned(a, "$version", integer(keyed::kArchiveVersion));
    setOwned(a, "$archiver", CFStringCreateWithUTF8(keyed::kArchiverName));
    CFDictionarySetValue(a, key("$top"), top.get());
    std::vector<CFTypeRef> objects;
    for (CFTypeRef& object : objects_) {
      objects.push_back(object);
      object = nullptr;  // the array takes them over
    }
    setOwned(a, "$objects", new ArrayObject(std::move(objects), false));
    CFErrorRef error = nullptr;
    std::vector<uint8_t> bytes = propertyListToBytes(a, kCFPropertyListBinaryFormat_v1_0, &error);
    if (error) {
      CFRelease(error);
      refuse("the archive cannot be written");
    }
    return CFDataCreate(nullptr, bytes.data(), CFIndex(bytes.size()));
  }

 private:
  uint32_t remember(CFTypeRef object, CFTypeRef stored) {
    uint32_t slot = uint32_t(objects_.size());
    objects_.push_back(stored);
    uids_[object] = slot;
    return slot;
  }

  uint32_t classRecord(const std::string& name) {
    auto known = classes_.find(name);
    if (known != classes_.end()) return known->second;
    CFMutableDictionaryRef record = newDictionary();
    setOwned(record, "$classname", CFStringCreateWithUTF8(name));
    std::vector<CFTypeRef> chain;
    for (const std::string& c : keyed::classChain(name)) chain.push_back(CFStringCreateWithUTF8(c));
    setOwned(record, "$classes", new ArrayObject(std::move(chain), false));
    uint32_t slot = uint32_t(objects_.size());
    objects_.push_back(record);
    classes_[name] = slot;
    return slot;
  }

  CFTypeRef uidArray(const std::vector<CFTypeRef>& values) {
    keyed::OwnedList uids;
    for (CFTypeRef value : values) uids.add(uid(encode(value)));
    return new ArrayObject(uids.release(), false);
  }

  CFTypeRef encodeRecord(CFTypeRef object) {
    Owned record(newDictionary());
    auto* r = static_cast<CFMutableDictionaryRef>(record.get());
    std::string className = fillFields(object, r);
    setOwned(r, "$class", uid(classRecord(className)));
    return record.release();
  }

  // Writes the object's fields; answers its class name.
  std::string fillFields(CFTypeRef object, CFMutableDictionaryRef r) {
    if (auto* data = cf_cast<DataObject>(object)) {
      setOwned(r, "NS.data", CFDataCreate(nullptr, data->bytes().data(), CFIndex(data->bytes().size())));
      return "NSMutableData";
    }
    if (auto* date = cf_cast<DateObject>(object)) {
      double time = date->absoluteTime();
      setOwned(r, "NS.time", CFNumberCreate(nullptr, kCFNumberFloat64Type, &time));
      return "NSDate";
    }
    if (auto* array = cf_cast<ArrayObject>(object)) {
      setOwned(r, "NS.objects", uidArray(array->values()));
      return array->isMutable() ? "NSMutableArray" : "NSArray";
    }
    if (auto* dictionary = cf_cast<DictionaryObject>(object)) {
      std::vector<CFTypeRef> keys, values;
      dictionary->forEach([&](CFTypeRef k, CFTypeRef v) {
        keys.push_back(k);
        values.push_back(v);
      });
      setOwned(r, "NS.keys", uidArray(keys));
      setOwned(r, "NS.objects", uidArray(values));
      return dictionary->isMutable() ? "NSMutableDictionary" : "NSDictionary";
    }
    if (auto* value = dynamic_cast<native::NSValue*>(object)) {
      int special = keyed::specialOf(value->structure());
      if (special) {
        setOwned(r, "NS.special", integer(special));
        Owned text(CFStringCreateWithUTF8(keyed::geometryText(value->structure())));
        setOwned(r, keyed::specialKey(special), uid(encode(text.get())));
        return "NSValue";
      }
    }
    refuse("objects of class " + object->className() + " cannot be archived");
  }

  std::vector<CFTypeRef> objects_;
  std::unordered_map<CFTypeRef, uint32_t> uids_;
  std::map<std::string, uint32_t> classes_;
  std::unordered_set<CFTypeRef> inProgress_;
  int depth_ = 0;
};

}  // namespace

CFDataRef keyedArchiveCreateData(CFTypeRef root) {
  Encoder encoder;
  uint32_t top = encoder.encode(root);
  return encoder.finish(top);
}

}  // namespace corefoundation
