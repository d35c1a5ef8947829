/*
 * Copies a property-list tree by recursion: copyValue picks the action from the type id, and the
 * array and dictionary helpers call it again for their contents, one level deeper. A null result
 * means failure and travels up through every level, each helper first releasing what it had built.
 * The mutability option goes down unchanged, so one choice governs the whole tree.
 */
#include "platform/corefoundation/CFPropertyListCopy.h"

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFString.h"

namespace corefoundation {

namespace {

// The outermost value has depth 0, so a value at depth 512 is still copied and one at 513 makes
// the whole copy fail. Without the bound, a container that holds itself would recurse until the
// stack ran out.
constexpr int kMaximumDepth = 512;

CFTypeRef copyValue(CFTypeRef value, CFOptionFlags option, int depth);

CFTypeRef copyArray(const ArrayObject& source, CFOptionFlags option, int depth) {
  std::vector<CFTypeRef> items;
  items.reserve(source.values().size());
  for (CFTypeRef item : source.values()) {
    CFTypeRef copy = copyValue(item, option, depth + 1);
    if (!copy) {
      // The copies made so far are owned by this function until the array exists, so they are
      // released by hand here.
      for (CFTypeRef done : items) CFRelease(done);
      return nullptr;
    }
    items.push_back(copy);
  }
  // The references in items pass to the new array with the vector; nothing is released here
  // afterwards.
  return new ArrayObject(std::move(items), option != kCFPropertyListImmutable);
}

CFTypeRef copyDictionary(const DictionaryObject& source, CFOptionFlags option, int depth) {
  auto* copy = new DictionaryObject(option != kCFPropertyListImmutable);
  copy->reserve(size_t(source.count()));
  bool failed = false;
  // The iteration has no early exit, so after a failure the flag turns the remaining calls into
  // no-ops.
  source.forEach([&](CFTypeRef key, CFTypeRef value) {
    if (failed) return;
    // Keys stay immutable strings in every copy: a string key is shared.
    const CFObject* keyObject = CFObjectOf(key);
    CFTypeRef keyCopy =
        keyObject && keyObject->cfTypeID() == kCFStringTypeID ? CFRetain(key) : copyValue(key, option, depth + 1);
    CFTypeRef valueCopy = keyCopy ? copyValue(value, option, depth + 1) : nullptr;
    if (valueCopy) copy->set(keyCopy, valueCopy);
    // One test covers both failures, since valueCopy is also null when the key could not be
    // copied.
    failed = !valueCopy;
    // The references made here are dropped whether or not the pair was stored, so the code relies
    // on set taking its own.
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
  // Each of these type ids belongs to one class of object alone.
  const CFObject* object = CFObjectOf(value);
  switch (object ? object->cfTypeID() : kCFNotATypeID) {
    case kCFDictionaryTypeID: return copyDictionary(static_cast<const DictionaryObject&>(*object), option, depth);
    case kCFArrayTypeID: return copyArray(static_cast<const ArrayObject&>(*object), option, depth);
    case kCFStringTypeID:
      // Strings never change: only a copy with mutable leaves gets a string of its own.
      if (option != kCFPropertyListMutableContainersAndLeaves) return CFRetain(value);
      return StringObject::create(static_cast<const StringObject&>(*object).units());
    case kCFDataTypeID:
      return new DataObject(static_cast<const DataObject&>(*object).bytes(),
                            option == kCFPropertyListMutableContainersAndLeaves);
    default: return CFRetain(value);
  }
}

}  // namespace

CFTypeRef CFPropertyListCreateDeepCopy(CFAllocatorRef, CFTypeRef value, CFOptionFlags mutabilityOption) {
  return value ? copyValue(value, mutabilityOption, 0) : nullptr;
}

}  // namespace corefoundation
