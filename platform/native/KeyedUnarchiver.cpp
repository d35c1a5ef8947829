// Reading keyed archives (KeyedArchive.h).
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
#include "platform/framework/SystemLog.h"
#include "platform/native/KeyedArchive.h"
#include "platform/native/KeyedArchiveFormat.h"
#include "platform/native/NSValue.h"

namespace corefoundation {

namespace {

using keyed::Owned;

[[noreturn]] void malformed(const std::string& reason) {
  raiseNativeException(kNSInvalidArgumentException,
                       "*** -[NSKeyedUnarchiver initForReadingWithData:]: incomprehensible archive (" + reason + ")");
}

CFTypeRef member(CFDictionaryRef dictionary, const char* name) {
  return CFDictionaryGetValue(dictionary, CFStringMakeConstant(name));
}

uint32_t uidOf(CFTypeRef value, const char* what) {
  auto* uid = cf_cast<KeyedArchiverUIDObject>(value);
  if (!uid) malformed(std::string(what) + " is no object reference");
  return uid->value();
}

class Decoder {
 public:
  explicit Decoder(CFArrayRef objects) : objects_(objects->values()) {}
  ~Decoder() {
    for (auto& entry : done_)
      if (entry.second) CFRelease(entry.second);
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // Borrowed: NULL for nil and for a value of a class outside the list.
  CFTypeRef decode(uint32_t uid) {
    if (uid == 0) return nullptr;
    if (uid >= objects_.size()) malformed("object reference " + std::to_string(uid) + " out of range");
    auto known = done_.find(uid);
    if (known != done_.end()) {
      chargeUnfolded(unfolded_[uid]);
      return known->second;
    }
    if (inProgress_.count(uid)) malformed("an object contains itself");
    if (depth_ >= kKeyedArchiveMaximumDepth) malformed("objects nest too deeply");
    inProgress_.insert(uid);
    ++depth_;
    const uint64_t outer = pendingUnfolded_;
    pendingUnfolded_ = 0;
    CFTypeRef object = decodeStored(objects_[uid]);
    const uint64_t size = 1 + pendingUnfolded_;  // members charged what they unfold into
    pendingUnfolded_ = outer;
    --depth_;
    inProgress_.erase(uid);
    done_[uid] = object;
    unfolded_[uid] = size;
    chargeUnfolded(size);
    return object;
  }

 private:
  // A new reference, or NULL for a class outside the list.
  CFTypeRef decodeStored(CFTypeRef stored) {
    if (cf_cast<StringObject>(stored) || cf_cast<NumberObject>(stored) || cf_cast<BooleanObject>(stored) ||
        cf_cast<DataObject>(stored))
      return CFRetain(stored);
    auto* record = cf_cast<DictionaryObject>(stored);
    if (!record) malformed("an object of the wrong kind");
    CFTypeRef classRef = member(record, "$class");
    if (!classRef) malformed("an object without a class");
    std::string className = classNameAt(uidOf(classRef, "$class"));
    if (className == "NSMutableString" || className == "NSString") return CFRetain(stringMember(record, "NS.string"));
    if (className == "NSMutableData" || className == "NSData") return dataOf(record, className == "NSMutableData");
    if (className == "NSDate") return dateOf(record);
    if (className == "NSArray" || className == "NSMutableArray") return arrayOf(record, className == "NSMutableArray");
    if (className == "NSDictionary" || className == "NSMutableDictionary")
      return dictionaryOf(record, className == "NSMutableDictionary");
    if (className == "NSValue") return valueOf(record);
    framework::SystemLog::log("NSKeyedUnarchiver.unarchiveObjectWithData left out an object of class " + className);
    return nullptr;
  }

  std::string classNameAt(uint32_t uid) {
    if (uid == 0 || uid >= objects_.size()) malformed("class reference out of range");
    auto* record = cf_cast<DictionaryObject>(objects_[uid]);
    auto* name = record ? cf_cast<StringObject>(member(record, "$classname")) : nullptr;
    if (!name) malformed("a class record without a class name");
    return name->utf8();
  }

  // A member that is the value itself or a reference to it.
  CFTypeRef inlineOrReferenced(CFDictionaryRef record, const char* name) {
    CFTypeRef value = member(record, name);
    if (!value) malformed(std::string("no ") + name);
    if (!cf_cast<KeyedArchiverUIDObject>(value)) return value;
    uint32_t uid = uidOf(value, name);
    if (uid == 0 || uid >= objects_.size()) malformed(std::string(name) + " out of range");
    return objects_[uid];
  }

  StringObject* stringMember(CFDictionaryRef record, const char* name) {
    auto* string = cf_cast<StringObject>(inlineOrReferenced(record, name));
    if (!string) malformed(std::string(name) + " is no string");
    return string;
  }

  CFTypeRef dataOf(CFDictionaryRef record, bool isMutable) {
    auto* data = cf_cast<DataObject>(inlineOrReferenced(record, "NS.data"));
    if (!data) malformed("NS.data is no data");
    return new DataObject(data->bytes(), isMutable);
  }

  CFTypeRef dateOf(CFDictionaryRef record) {
    auto* time = cf_cast<NumberObject>(member(record, "NS.time"));
    if (!time) malformed("a date without NS.time");
    return CFDateCreate(nullptr, time->isFloat() ? time->realValue() : double(time->integerValue()));
  }

  const std::vector<CFTypeRef>& references(CFDictionaryRef record, const char* name) {
    auto* array = cf_cast<ArrayObject>(member(record, name));
    if (!array) malformed(std::string("no ") + name);
    return array->values();
  }

  CFTypeRef arrayOf(CFDictionaryRef record, bool isMutable) {
    keyed::OwnedList values;
    for (CFTypeRef reference : references(record, "NS.objects"))
      if (CFTypeRef value = decode(uidOf(reference, "an array member"))) values.add(CFRetain(value));
    return new ArrayObject(values.release(), isMutable);
  }

  CFTypeRef dictionaryOf(CFDictionaryRef record, bool isMutable) {
    const std::vector<CFTypeRef>& keys = references(record, "NS.keys");
    const std::vector<CFTypeRef>& values = references(record, "NS.objects");
    if (keys.size() != values.size()) malformed("key and object counts differ");
    Owned dictionary(new DictionaryObject(isMutable));
    for (size_t i = 0; i < keys.size(); ++i) {
      CFTypeRef key = decode(uidOf(keys[i], "a dictionary key"));
      CFTypeRef value = decode(uidOf(values[i], "a dictionary value"));
      if (key && value) static_cast<DictionaryObject*>(dictionary.get())->set(key, value);
    }
    return dictionary.release();
  }

  CFTypeRef valueOf(CFDictionaryRef record) {
    auto* special = cf_cast<NumberObject>(member(record, "NS.special"));
    const char* key = special ? keyed::specialKey(int(special->integerValue())) : nullptr;
    if (!key) {
      framework::SystemLog::log("NSKeyedUnarchiver.unarchiveObjectWithData left out an NSValue of another kind");
      return nullptr;
    }
    native::Structure structure;
    if (!keyed::readGeometry(int(special->integerValue()), stringMember(record, key)->utf8(), structure))
      malformed(std::string(key) + " is no geometry");
    return new native::NSValue(std::move(structure));
  }

  // Adds what one member unfolds into to the object being decoded.
  void chargeUnfolded(uint64_t size) {
    pendingUnfolded_ += size;
    if (pendingUnfolded_ > kKeyedArchiveMaximumUnfoldedObjects)
      malformed("shared objects unfold into too many objects");
  }

  const std::vector<CFTypeRef>& objects_;
  std::unordered_map<uint32_t, CFTypeRef> done_;
  std::unordered_map<uint32_t, uint64_t> unfolded_;
  uint64_t pendingUnfolded_ = 0;
  std::unordered_set<uint32_t> inProgress_;
  int depth_ = 0;
};

CFDictionaryRef topOf(CFTypeRef plist) {
  auto* archive = cf_cast<DictionaryObject>(plist);
  if (!archive) malformed("no archive dictionary");
  auto* archiver = cf_cast<StringObject>(member(archive, "$archiver"));
  if (!archiver || archiver->utf8() != keyed::kArchiverName) malformed("not written by a keyed archiver");
  return archive;
}

}  // namespace

CFTypeRef keyedArchiveCreateObject(CFDataRef data) {
  if (!data)
    raiseNativeException(kNSInvalidArgumentException, "*** +[NSKeyedUnarchiver unarchiveObjectWithData:]: nil data");
  CFErrorRef error = nullptr;
  Owned plist(CFPropertyListCreateWithData(nullptr, data, 0, nullptr, &error));
  if (error) CFRelease(error);
  if (!plist.get()) malformed("not a property list");
  CFDictionaryRef archive = topOf(plist.get());
  auto* objects = cf_cast<ArrayObject>(member(archive, "$objects"));
  auto* top = cf_cast<DictionaryObject>(member(archive, "$top"));
  if (!objects) malformed("no $objects");
  CFTypeRef root = top ? member(top, "root") : nullptr;
  if (!root) malformed("no root");
  Decoder decoder(objects);
  CFTypeRef result = decoder.decode(uidOf(root, "root"));
  return result ? CFRetain(result) : nullptr;
}

}  // namespace corefoundation
