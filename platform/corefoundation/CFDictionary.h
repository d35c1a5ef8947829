#pragma once
// Core Foundation dictionaries. Keys compare with CFEqual and CFHash;
// entries keep their insertion order (replacing a value keeps the entry's
// place). Dictionaries accept only the standard type callbacks
// (kCFTypeDictionaryKeyCallBacks, kCFTypeDictionaryValueCallBacks): they
// retain keys and values and release them on removal or replacement.
// Storing NULL or changing an immutable dictionary raises the native
// exception.
#include <vector>

#include "platform/corefoundation/CFBase.h"
#include "platform/framework/PositionIndex.h"

namespace corefoundation {

struct CFDictionaryKeyCallBacks {
  CFIndex version;
  CFTypeRef (*retain)(CFAllocatorRef allocator, CFTypeRef value);
  void (*release)(CFAllocatorRef allocator, CFTypeRef value);
  CFStringRef (*copyDescription)(CFTypeRef value);
  bool (*equal)(CFTypeRef a, CFTypeRef b);
  CFHashCode (*hash)(CFTypeRef value);
};

struct CFDictionaryValueCallBacks {
  CFIndex version;
  CFTypeRef (*retain)(CFAllocatorRef allocator, CFTypeRef value);
  void (*release)(CFAllocatorRef allocator, CFTypeRef value);
  CFStringRef (*copyDescription)(CFTypeRef value);
  bool (*equal)(CFTypeRef a, CFTypeRef b);
};

extern const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
extern const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

class DictionaryObject : public CFObject {
 public:
  explicit DictionaryObject(bool isMutable);
  ~DictionaryObject() override;
  bool isMutable() const { return mutable_; }

  CFIndex count() const { return CFIndex(live_); }
  // Borrowed; NULL when absent.
  CFTypeRef find(CFTypeRef key) const;
  // Retains key and value; a present key keeps its place and its first key
  // object, and releases its old value. These calls do not check
  // mutability: the CFDictionary... calls do (requireMutable).
  void set(CFTypeRef key, CFTypeRef value);
  // As set, taking over one reference to each of key and value from the
  // caller instead of retaining them: what the dictionary does not keep (a
  // present key's new key object), and both on a raise, is released.
  void adopt(CFTypeRef key, CFTypeRef value);
  // Only when absent.
  void add(CFTypeRef key, CFTypeRef value);
  // Only when present.
  void replace(CFTypeRef key, CFTypeRef value);
  void remove(CFTypeRef key);
  void removeAll();
  // Room for `count` entries in all without growing.
  void reserve(size_t count);
  // Live entries in order.
  template <class F>
  void forEach(F&& f) const {
    for (const Entry& e : entries_)
      if (e.key) f(e.key, e.value);
  }
  // Raises the native exception when the dictionary is immutable.
  void requireMutable() const;

  bool isEqual(const CFObject& other) const override;
  CFHashCode hash() const override;
  std::string description() const override;

 private:
  struct Entry {
    CFTypeRef key;  // NULL once removed
    CFTypeRef value;
    uint64_t hash;  // of the key
  };
  // The slot of the key in the index, or PositionIndex::kNotFound.
  size_t findSlot(CFTypeRef key, uint64_t hash) const;
  void rebuildIndex(size_t count);
  void compactIfSparse();

  std::vector<Entry> entries_;
  framework::PositionIndex index_;
  size_t live_ = 0;
  bool mutable_;
};
using CFDictionaryRef = DictionaryObject*;
using CFMutableDictionaryRef = DictionaryObject*;
template <>
struct TypeIDOf<DictionaryObject> {
  static constexpr CFTypeID value = kCFDictionaryTypeID;
};

CFTypeID CFDictionaryGetTypeID();
// NULL when the callbacks are not the standard ones.
CFDictionaryRef CFDictionaryCreate(CFAllocatorRef alloc, const CFTypeRef* keys, const CFTypeRef* values, CFIndex count,
                                   const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks);
CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef alloc, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks);
// Shallow copies: keys and values shared.
CFDictionaryRef CFDictionaryCreateCopy(CFAllocatorRef alloc, CFDictionaryRef dict);
CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef alloc, CFIndex capacity, CFDictionaryRef dict);
CFIndex CFDictionaryGetCount(CFDictionaryRef dict);
bool CFDictionaryContainsKey(CFDictionaryRef dict, CFTypeRef key);
// Borrowed; NULL when absent.
CFTypeRef CFDictionaryGetValue(CFDictionaryRef dict, CFTypeRef key);
bool CFDictionaryGetValueIfPresent(CFDictionaryRef dict, CFTypeRef key, CFTypeRef* value);
// Fills `keys` and `values` (each may be NULL) with count borrowed
// references, in the dictionary's order.
void CFDictionaryGetKeysAndValues(CFDictionaryRef dict, CFTypeRef* keys, CFTypeRef* values);
void CFDictionarySetValue(CFMutableDictionaryRef dict, CFTypeRef key, CFTypeRef value);
void CFDictionaryAddValue(CFMutableDictionaryRef dict, CFTypeRef key, CFTypeRef value);
void CFDictionaryReplaceValue(CFMutableDictionaryRef dict, CFTypeRef key, CFTypeRef value);
void CFDictionaryRemoveValue(CFMutableDictionaryRef dict, CFTypeRef key);
void CFDictionaryRemoveAllValues(CFMutableDictionaryRef dict);

}  // namespace corefoundation
