/*
 * Implements dictionaries as a vector of entries plus a hash index that maps a key's spread hash
 * to a position in that vector. Removing an entry leaves a hole with a NULL key, so the other
 * positions stay valid until enough holes gather and the vector is compacted. The dictionary owns
 * one reference to each key and value it holds, and lookups lend them out. The C-style calls check
 * arguments and mutability, then hand over to DictionaryObject, whose own methods do not test
 * mutability.
 */
#include "platform/corefoundation/CFDictionary.h"

#include "platform/corefoundation/CallBacks.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

const CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks = {
    0, &callbacks::retain, &callbacks::release, &callbacks::copyDescription, &callbacks::equal, &callbacks::hash};
const CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks = {0, &callbacks::retain, &callbacks::release,
                                                                    &callbacks::copyDescription, &callbacks::equal};

namespace {

// Compares function pointers as well as addresses, so a caller's own copy of the standard tables
// is accepted. Any other table is refused, since entries are always retained, hashed and compared
// the standard way; a NULL table counts as refused too.
bool standardCallBacks(const CFDictionaryKeyCallBacks* keys, const CFDictionaryValueCallBacks* values) {
  if (!keys || !values) return false;
  bool keysOK =
      keys == &kCFTypeDictionaryKeyCallBacks ||
      (keys->retain == kCFTypeDictionaryKeyCallBacks.retain && keys->release == kCFTypeDictionaryKeyCallBacks.release &&
       keys->equal == kCFTypeDictionaryKeyCallBacks.equal && keys->hash == kCFTypeDictionaryKeyCallBacks.hash);
  bool valuesOK =
      values == &kCFTypeDictionaryValueCallBacks || (values->retain == kCFTypeDictionaryValueCallBacks.retain &&
                                                     values->release == kCFTypeDictionaryValueCallBacks.release);
  return keysOK && valuesOK;
}

DictionaryObject& checked(CFDictionaryRef dict, const char* function) {
  if (!dict) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL dictionary");
  return *dict;
}

std::string selectorText(const DictionaryObject& dict, const char* selector) {
  return std::string("*** -[") + dict.className() + " " + selector + "]: ";
}

void checkEntry(const DictionaryObject& dict, CFTypeRef key, CFTypeRef value) {
  if (!key)
    raiseNativeException(kNSInvalidArgumentException, selectorText(dict, "setObject:forKey:") + "key cannot be nil");
  if (!value)
    raiseNativeException(kNSInvalidArgumentException, selectorText(dict, "setObject:forKey:") + "object cannot be nil");
}

void checkKey(CFTypeRef key, const char* function) {
  if (!key) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL key");
}

// CFHash spread over all 64 bits: the index takes its slot from the low
// bits and a check from the high ones.
uint64_t spreadHash(CFTypeRef key) {
  uint64_t h = uint64_t(CFHash(key));
  // Each shift folds high bits into low ones and each odd multiplier carries low bits upward. The
  // steps are reversible, so different CFHash values stay different. This matters for weak hashes
  // such as a dictionary's, which is just its count.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  return h ^ (h >> 33);
}

DictionaryObject* copyOf(const DictionaryObject& source, bool isMutable) {
  auto* copy = new DictionaryObject(isMutable);
  // The copy is shallow: set retains the same key and value objects.
  source.forEach([copy](CFTypeRef key, CFTypeRef value) { copy->set(key, value); });
  return copy;
}

}  // namespace

size_t DictionaryObject::findSlot(CFTypeRef key, uint64_t hash) const {
  return index_.findSlot(hash, [&](size_t position) {
    const Entry& entry = entries_[position];
    // The stored hash is compared first, which spares most calls to CFEqual, and identical keys
    // skip it too. `hash` must come from spreadHash, as the stored ones do.
    return entry.hash == hash && (entry.key == key || CFEqual(entry.key, key));
  });
}

void DictionaryObject::rebuildIndex(size_t count) {
  // `count` is the number of entries to make room for, which may exceed those present when called
  // from reserve. The second function marks holes, which must not be indexed.
  index_.rebuild(
      count, entries_.size(), [this](size_t i) { return entries_[i].hash; },
      [this](size_t i) { return entries_[i].key != nullptr; });
}

DictionaryObject::DictionaryObject(bool isMutable)
    : CFObject(isMutable ? &mutableDictionaryClass() : &immutableDictionaryClass(), kCFDictionaryTypeID),
      mutable_(isMutable) {}

DictionaryObject::~DictionaryObject() {
  for (const Entry& e : entries_) {
    // Holes own nothing, and CFRelease would raise on their NULL key.
    if (!e.key) continue;
    CFRelease(e.key);
    CFRelease(e.value);
  }
}

// Called by the CFDictionary functions and not by set, which is how CFDictionaryCreate and copyOf
// can fill an immutable dictionary.
void DictionaryObject::requireMutable() const {
  if (!mutable_)
    raiseNativeException(kNSInternalInconsistencyException,
                         selectorText(*this, "setObject:forKey:") + "mutating method sent to immutable object");
}

CFTypeRef DictionaryObject::find(CFTypeRef key) const {
  const size_t slot = findSlot(key, spreadHash(key));
  return slot == framework::PositionIndex::kNotFound ? nullptr : entries_[index_.positionAt(slot)].value;
}

void DictionaryObject::set(CFTypeRef key, CFTypeRef value) {
  checkEntry(*this, key, value);
  // adopt consumes one reference to each object, so the caller's own references are untouched.
  adopt(CFRetain(key), CFRetain(value));
}

void DictionaryObject::adopt(CFTypeRef key, CFTypeRef value) {
  // Until the entry is stored, these two give the references back if hashing, comparing or growing
  // the vector throws.
  native::Owned<native::Object> heldKey(key);
  native::Owned<native::Object> heldValue(value);
  checkEntry(*this, key, value);
  const uint64_t hash = spreadHash(key);
  const size_t slot = findSlot(key, hash);
  if (slot != framework::PositionIndex::kNotFound) {
    Entry& entry = entries_[index_.positionAt(slot)];
    CFTypeRef old = entry.value;
    // The new value is in place before the old one is released, as that release may free an object
    // and run further code. Setting the same value object again also works, because its new
    // reference is already held.
    entry.value = heldValue.release();
    CFRelease(old);
    return;  // the entry keeps its first key object: heldKey gives the new one back
  }
  // The holders let go only after push_back has succeeded; the entry then owns both references.
  entries_.push_back(Entry{key, value, hash});
  heldKey.release();
  heldValue.release();
  ++live_;
  // When the index cannot take the entry it is rebuilt from the vector, which already contains the
  // new entry and is counted in live_.
  if (!index_.add(entries_.size() - 1, hash)) rebuildIndex(live_);
}

void DictionaryObject::add(CFTypeRef key, CFTypeRef value) {
  checkEntry(*this, key, value);
  // An existing key keeps its value. NULL arguments raise even when nothing would be stored.
  if (!find(key)) set(key, value);
}

void DictionaryObject::replace(CFTypeRef key, CFTypeRef value) {
  checkEntry(*this, key, value);
  if (find(key)) set(key, value);
}

void DictionaryObject::remove(CFTypeRef key) {
  const size_t slot = findSlot(key, spreadHash(key));
  if (slot == framework::PositionIndex::kNotFound) return;
  Entry& entry = entries_[index_.positionAt(slot)];
  // Copied out because compactIfSparse may replace the vector and leave `entry` dangling.
  CFTypeRef oldKey = entry.key;
  CFTypeRef oldValue = entry.value;
  entry.key = nullptr;
  entry.value = nullptr;
  index_.removeAt(slot);
  --live_;
  compactIfSparse();
  // Released last: freeing an object can run other code, which must find the entries, index and
  // count in agreement.
  CFRelease(oldKey);
  CFRelease(oldValue);
}

void DictionaryObject::removeAll() {
  std::vector<Entry> old;
  // The entries are moved aside first, so the dictionary is already empty while the releases run.
  old.swap(entries_);
  index_.clear();
  live_ = 0;
  for (const Entry& e : old) {
    if (!e.key) continue;
    CFRelease(e.key);
    CFRelease(e.value);
  }
}

void DictionaryObject::reserve(size_t count) {
  entries_.reserve(count);
  if (!index_.holds(count)) rebuildIndex(count);
}

void DictionaryObject::compactIfSparse() {
  size_t removed = entries_.size() - live_;
  // Compacts when there are at least 16 holes and no fewer holes than live entries. With 16 holes
  // and 24 live entries nothing happens; with 20 of each the vector is rebuilt. This keeps the
  // cost of copying spread over many removals.
  if (removed < 16 || removed < live_) return;
  std::vector<Entry> kept;
  kept.reserve(live_);
  for (const Entry& e : entries_)
    if (e.key) kept.push_back(e);
  // Entries keep their order and their references, but their positions change, so the index has to
  // be rebuilt at once.
  entries_.swap(kept);
  rebuildIndex(live_);
}

bool DictionaryObject::isEqual(const CFObject& other) const {
  const auto& o = static_cast<const DictionaryObject&>(other);
  // With equal counts, finding each of our keys in the other dictionary is enough; order plays no
  // part.
  if (live_ != o.live_) return false;
  for (const Entry& e : entries_) {
    if (!e.key) continue;
    CFTypeRef theirs = o.find(e.key);
    if (!theirs || !CFEqual(e.value, theirs)) return false;
  }
  return true;
}

// Equal dictionaries have equal counts, whatever their order. All dictionaries with three entries
// share the hash 3, so using them as keys leans on CFEqual.
CFHashCode DictionaryObject::hash() const { return CFHashCode(live_); }

std::string DictionaryObject::description() const {
  std::string text = "{\n";
  forEach([&text](CFTypeRef key, CFTypeRef value) {
    text += "    " + callbacks::describeValue(key, "    ") + " = " + callbacks::describeValue(value, "    ") + ";\n";
  });
  return text + "}";
}

CFTypeID CFDictionaryGetTypeID() { return kCFDictionaryTypeID; }

CFDictionaryRef CFDictionaryCreate(CFAllocatorRef, const CFTypeRef* keys, const CFTypeRef* values, CFIndex count,
                                   const CFDictionaryKeyCallBacks* keyCallBacks,
                                   const CFDictionaryValueCallBacks* valueCallBacks) {
  if (!standardCallBacks(keyCallBacks, valueCallBacks) || count < 0) return nullptr;
  // Held by an owner because set raises on a NULL key or value, and the partly filled dictionary
  // must then be freed.
  native::Owned<DictionaryObject> dict(new DictionaryObject(false));
  // For equal keys the last value wins and the first key object stays, so the final count can be
  // below `count`.
  for (CFIndex i = 0; i < count; ++i) dict->set(keys[i], values[i]);
  return dict.release();
}

CFMutableDictionaryRef CFDictionaryCreateMutable(CFAllocatorRef, CFIndex capacity,
                                                 const CFDictionaryKeyCallBacks* keyCallBacks,
                                                 const CFDictionaryValueCallBacks* valueCallBacks) {
  if (!standardCallBacks(keyCallBacks, valueCallBacks) || capacity < 0) return nullptr;
  // The capacity is checked for its sign but reserves nothing.
  return new DictionaryObject(true);
}

CFDictionaryRef CFDictionaryCreateCopy(CFAllocatorRef, CFDictionaryRef dict) {
  return copyOf(checked(dict, "CFDictionaryCreateCopy"), false);
}

CFMutableDictionaryRef CFDictionaryCreateMutableCopy(CFAllocatorRef, CFIndex, CFDictionaryRef dict) {
  return copyOf(checked(dict, "CFDictionaryCreateMutableCopy"), true);
}

CFIndex CFDictionaryGetCount(CFDictionaryRef dict) { return checked(dict, "CFDictionaryGetCount").count(); }

bool CFDictionaryContainsKey(CFDictionaryRef dict, CFTypeRef key) {
  DictionaryObject& d = checked(dict, "CFDictionaryContainsKey");
  checkKey(key, "CFDictionaryContainsKey");
  return d.find(key) != nullptr;
}

CFTypeRef CFDictionaryGetValue(CFDictionaryRef dict, CFTypeRef key) {
  DictionaryObject& d = checked(dict, "CFDictionaryGetValue");
  checkKey(key, "CFDictionaryGetValue");
  // The value is borrowed. NULL can only mean an absent key, as NULL values are never stored.
  return d.find(key);
}

bool CFDictionaryGetValueIfPresent(CFDictionaryRef dict, CFTypeRef key, CFTypeRef* value) {
  CFTypeRef found = CFDictionaryGetValue(dict, key);
  // For an absent key `*value` is left as it was.
  if (found && value) *value = found;
  return found != nullptr;
}

void CFDictionaryGetKeysAndValues(CFDictionaryRef dict, CFTypeRef* keys, CFTypeRef* values) {
  size_t i = 0;
  // Either array may be NULL; one that is given needs room for CFDictionaryGetCount elements. The
  // same index is used for both, so keys[i] belongs to values[i], and nothing is retained for the
  // caller.
  checked(dict, "CFDictionaryGetKeysAndValues").forEach([&](CFTypeRef key, CFTypeRef value) {
    if (keys) keys[i] = key;
    if (values) values[i] = value;
    ++i;
  });
}

void CFDictionarySetValue(CFMutableDictionaryRef dict, CFTypeRef key, CFTypeRef value) {
  DictionaryObject& d = checked(dict, "CFDictionarySetValue");
  d.requireMutable();
  d.set(key, value);
}

void CFDictionaryAddValue(CFMutableDictionaryRef dict, CFTypeRef key, CFTypeRef value) {
  DictionaryObject& d = checked(dict, "CFDictionaryAddValue");
  // Tested before the lookup, so an immutable dictionary raises even when the key is present and
  // add would change nothing.
  d.requireMutable();
  d.add(key, value);
}

void CFDictionaryReplaceValue(CFMutableDictionaryRef dict, CFTypeRef key, CFTypeRef value) {
  DictionaryObject& d = checked(dict, "CFDictionaryReplaceValue");
  d.requireMutable();
  d.replace(key, value);
}

void CFDictionaryRemoveValue(CFMutableDictionaryRef dict, CFTypeRef key) {
  DictionaryObject& d = checked(dict, "CFDictionaryRemoveValue");
  d.requireMutable();
  checkKey(key, "CFDictionaryRemoveValue");
  d.remove(key);
}

void CFDictionaryRemoveAllValues(CFMutableDictionaryRef dict) {
  DictionaryObject& d = checked(dict, "CFDictionaryRemoveAllValues");
  d.requireMutable();
  d.removeAll();
}

}  // namespace corefoundation
