#include "platform/corefoundation/CFPropertyListCopy.h"

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFString.h"

namespace corefoundation {

namespace {

constexpr int kMaximumDepth = 512;

CFTypeRef copyValue(CFTypeRef value, CFOptionFlags option, int depth);

CFTypeRef copyArray(const ArrayObject& source, CFOptionFlags option, int depth) {
  std::vector<CFTypeRef> items;
  items.reserve(source.values().size());
  for (CFTypeRef item : source.values()) {
    CFTypeRef copy = copyValue(item, option, depth + 1);
    if (!copy) {
      for (CFTypeRef done : items) CFRelease(done);
      return nullptr;
    }
    items.push_back(copy);
  }
  return new ArrayObject(std::move(items), option != kCFPropertyListImmutable);
}

CFTypeRef copyDictionary(const DictionaryObject& source, CFOptionFlags option, int depth) {
  auto* copy = new DictionaryObject(option != kCFPropertyListImmutable);
  bool failed = false;
  source.forEach([&](CFTypeRef key, CFTypeRef value) {
    if (failed) return;
    CFTypeRef keyCopy = copyValue(key, option, depth + 1);
    CFTypeRef valueCopy = keyCopy ? copyValue(value, option, depth + 1) : nullptr;
    if (valueCopy) copy->set(keyCopy, valueCopy);
    failed = !valueCopy;
    if (keyCopy) CFRelease(keyCopy);
    if (valueCopy) CFRelease(valueCopy);
  });
  if (failed) {
    CFRelease(copy);
    return nullptr;
  }
  return copy;
}

CFTypeRef copyValue(CFTypeRef value, CFOptionFlags option, int depth) {
  if (depth > kMaximumDepth) return nullptr;
  if (auto* dict = cf_cast<DictionaryObject>(value)) return copyDictionary(*dict, option, depth);
  if (auto* array = cf_cast<ArrayObject>(value)) return copyArray(*array, option, depth);
  if (auto* string = cf_cast<StringObject>(value)) return new StringObject(string->units());
  if (auto* data = cf_cast<DataObject>(value))
    return new DataObject(data->bytes(), option == kCFPropertyListMutableContainersAndLeaves);
  return CFRetain(value);
}

}  // namespace

CFTypeRef CFPropertyListCreateDeepCopy(CFAllocatorRef, CFTypeRef value, CFOptionFlags mutabilityOption) {
  return value ? copyValue(value, mutabilityOption, 0) : nullptr;
}

}  // namespace corefoundation
