/*
 * Keeps entries in a vector in insertion order and finds a key by its hash: by a plain scan while
 * small, through index_ once append passes eight slots or reserve asks for more. A lookup compares
 * the stored hash first and lets sameKey decide. Removal leaves a dead slot so that the positions
 * held by index_ stay right; compact squeezes these out and renumbers. Two rules hold this
 * together: keys that sameKey equates must hash alike, and index_ refers to live entries only.
 */
#include "platform/framework/Dictionary.h"

#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "platform/framework/Exceptions.h"

namespace framework {

namespace {

// Families of keys: keys of different families are never the same key.
enum class KeyFamily : uint64_t { Nil, Number, Text, Identity, Boolean, Color, Structure, CFStringRef };

// Both powers are exact as doubles, while 2^63-1 and 2^64-1 would round up to them. That is why
// numberKeyOf tests the upper bounds with a strict <.
constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// Dictionaries of up to this many entries are searched entry by entry.
constexpr size_t kLargestUnindexed = 8;
constexpr size_t kNotFound = PositionIndex::kNotFound;

// Each step can be undone (a shifted xor, or a product with an odd constant), so different inputs
// stay different and mixing adds no collisions. It only spreads the bits over the whole word.
uint64_t mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

// One step of the hash over eight bytes; mix() ends it.
uint64_t combine(uint64_t h, uint64_t word) {
  h = (h ^ word) * 0x9e3779b97f4a7c15ULL;
  return h ^ (h >> 29);
}

// Dates and arrays fall in the identity family, so two Date objects showing the same time are two
// keys. A new kind needs a case here, and its family needs one in both unmixedHashOf and sameKey.
KeyFamily familyOf(Variant::Kind kind) {
  switch (kind) {
    case Variant::Kind::Nil: return KeyFamily::Nil;
    case Variant::Kind::Int32:
    case Variant::Kind::Int64:
    case Variant::Kind::UInt64:
    case Variant::Kind::Single:
    case Variant::Kind::Double: return KeyFamily::Number;
    case Variant::Kind::String:
    case Variant::Kind::Text: return KeyFamily::Text;
    case Variant::Kind::Boolean: return KeyFamily::Boolean;
    case Variant::Kind::Color: return KeyFamily::Color;
    case Variant::Kind::Structure: return KeyFamily::Structure;
    case Variant::Kind::CFStringRef: return KeyFamily::CFStringRef;
    case Variant::Kind::Pointer:
    case Variant::Kind::Array:
    case Variant::Kind::Date:
    case Variant::Kind::Object: return KeyFamily::Identity;
  }
  return KeyFamily::Nil;
}

// A numeric key by value: integral numbers from -2^63 up to 2^64 exactly
// (so that 64-bit keys beyond a double's precision stay distinct), every
// NaN alike, other numbers as their double.
struct NumberKey {
  enum Form { Integer, NaN, Other } form = Integer;
  // Keeps apart integers that share their bits: Int64 -1 and UInt64 2^64-1 both hold
  // 0xffffffffffffffff, but only the first is negative.
  bool negative = false;
  uint64_t bits = 0;  // the integer (two's complement when negative) or the double's bits
  bool operator==(const NumberKey& o) const { return form == o.form && negative == o.negative && bits == o.bits; }
};

NumberKey integerKey(int64_t i) { return NumberKey{NumberKey::Integer, i < 0, uint64_t(i)}; }

// Brings every numeric kind to one form, so Int32 3, UInt64 3 and Double 3.0 all give {Integer,
// false, 3}. A Single is widened first, so Single 0.1 and Double 0.1 are different keys, while
// 0.5, exact in both, is the same key.
NumberKey numberKeyOf(const Variant& key) {
  switch (key.kind()) {
    case Variant::Kind::UInt64: return NumberKey{NumberKey::Integer, false, key.uint64Value()};
    case Variant::Kind::Single:
    case Variant::Kind::Double: {
      const double d = key.doubleValue();
      if (std::isnan(d)) return NumberKey{NumberKey::NaN, false, 0};
      // The range test must come before the casts, since casting a double outside the target's
      // range is undefined. Values from 2^63 up do not fit int64_t and take the unsigned cast.
      // Negative zero passes too and becomes integer 0, so 0.0 and -0.0 are one key. Infinities
      // and huge values keep their double's bits.
      if (std::isfinite(d) && d == std::trunc(d) && d >= -kTwoTo63 && d < kTwoTo64)
        return d < kTwoTo63 ? integerKey(int64_t(d)) : NumberKey{NumberKey::Integer, false, uint64_t(d)};
      uint64_t bits = 0;
      std::memcpy(&bits, &d, sizeof bits);
      return NumberKey{NumberKey::Other, false, bits};
    }
    default: return integerKey(key.int64Value());
  }
}

// UTF-16 and UTF-32 bytes are never read as ASCII.
bool singleByteEncoding(TextEncoding encoding) {
  // In UTF-16 "A" is the bytes 41 00, both below 0x80. Read as ASCII it would hash as two
  // characters and miss the same text held in UTF-8.
  return encoding != TextEncoding::UTF16LE && encoding != TextEncoding::UTF16BE && encoding != TextEncoding::UTF32LE;
}

// ASCII letters of eight bytes lowered at once (every byte below 0x80).
uint64_t lowerASCIIWord(uint64_t word) {
  // With every byte below 0x80 no sum carries into the next byte. 'A' gives 0x41 + 0x3f = 0x80 and
  // '@' only 0x7f; in the next line 'Z' gives 0x5a + 0x25 = 0x7f and '[' 0x80. So just 'A' to 'Z'
  // keep the high bit, which shifted right by two is 0x20, the difference between 'A' and 'a'.
  const uint64_t atLeastA = word + 0x3f3f3f3f3f3f3f3fULL;  // high bit set from 'A' (0x41)
  const uint64_t aboveZ = word + 0x2525252525252525ULL;    // high bit set from '[' (0x5b)
  const uint64_t upper = atLeastA & ~aboveZ & 0x8080808080808080ULL;
  return word | (upper >> 2);
}

// The hash of bytes with their ASCII letters lowered; `ascii` tells whether
// every byte was ASCII (the hash is of no use otherwise).
uint64_t hashLoweredBytes(const std::string& bytes, bool& ascii) {
  // The length goes in first because the last word is padded with zeros: "ab" and "ab" followed by
  // a zero byte would otherwise hash alike.
  uint64_t h = combine(uint64_t(KeyFamily::Text), bytes.size());
  uint64_t highBits = 0;
  size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, 8);
    // Collects the high bits before the mask clears them. The mask is needed because
    // lowerASCIIWord works only on bytes below 0x80.
    highBits |= word;
    h = combine(h, lowerASCIIWord(word & 0x7f7f7f7f7f7f7f7fULL));
  }
  // The remaining one to seven bytes; a text of 11 bytes is one full word and a tail of three.
  if (at < bytes.size()) {
    uint64_t word = 0;
    for (size_t k = 0; at + k < bytes.size(); ++k)
      word |= uint64_t(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
    highBits |= word;
    h = combine(h, lowerASCIIWord(word & 0x7f7f7f7f7f7f7f7fULL));
  }
  ascii = (highBits & 0x8080808080808080ULL) == 0;
  return h;
}

// Texts compare ignoring case: ASCII texts by their lowered bytes, others by
// their case-folded UTF-8 (which holds no upper-case ASCII letter, so that
// both ways hash alike where the folded texts agree).
uint64_t hashText(const String& text) {
  bool ascii = false;
  // Plain ASCII takes the quick way without building a folded string. Everything else is hashed
  // again from the folded text, so "KEY" in UTF-8 and "Key" in UTF-16 both end at the hash of
  // "key".
  if (singleByteEncoding(text.encoding())) {
    const uint64_t h = hashLoweredBytes(text.bytes(), ascii);
    if (ascii) return h;
  }
  return hashLoweredBytes(text.foldedKey(), ascii);
}

// The type name is part of the key, so equal bytes in structures of different types are different
// keys. The zero byte marks where the name ends.
std::string structureIdentity(const StructureValue& s) {
  return s.typeName + '\0' + std::string(s.bytes.begin(), s.bytes.end());
}

const void* identityOf(const Variant& key) {
  switch (key.kind()) {
    case Variant::Kind::Pointer: return key.pointerValue();
    case Variant::Kind::Array: return key.arrayValue().get();
    // Dates come this way as well as plain objects.
    default: return key.objectValue().get();
  }
}

uint64_t hashOfPointer(KeyFamily family, const void* p) {
  return combine(uint64_t(family), uint64_t(reinterpret_cast<uintptr_t>(p)));
}

std::string describeKey(const Variant& key) {
  if (key.isText() || key.isNumeric()) return "\"" + key.utf8() + "\"";
  return "of type " + std::to_string(key.type());
}

}  // namespace

uint64_t Dictionary::hashOf(const Variant& key) { return mix(unmixedHashOf(key)); }

uint64_t Dictionary::unmixedHashOf(const Variant& key) {
  const KeyFamily family = familyOf(key.kind());
  switch (family) {
    case KeyFamily::Nil: return combine(uint64_t(family), 0);
    case KeyFamily::Number: {
      const NumberKey n = numberKeyOf(key);
      // Form and sign share one word: 0 or 1 for integers, 2 for NaN, 4 for other numbers.
      return combine(combine(uint64_t(family), uint64_t(n.form) * 2 + n.negative), n.bits);
    }
    case KeyFamily::Text: return hashText(*key.heldText());
    case KeyFamily::Boolean: return combine(uint64_t(family), key.booleanValue());
    case KeyFamily::Color: return combine(uint64_t(family), key.colorValue().value);
    case KeyFamily::Structure: {
      bool ascii = false;
      // The hash lowers letters and drops high bits, so structures with different bytes may
      // collide. This costs only an extra comparison, as sameKey compares the bytes exactly.
      return combine(uint64_t(family), hashLoweredBytes(structureIdentity(key.structureValue()), ascii));
    }
    case KeyFamily::CFStringRef: return hashOfPointer(family, key.cfStringRef());
    case KeyFamily::Identity: return hashOfPointer(family, identityOf(key));
  }
  return 0;
}

// Must agree with unmixedHashOf: if two keys are made equal here but hash differently, find never
// brings them together.
bool Dictionary::sameKey(const Variant& a, const Variant& b) {
  const KeyFamily family = familyOf(a.kind());
  if (family != familyOf(b.kind())) return false;
  switch (family) {
    case KeyFamily::Nil: return true;
    case KeyFamily::Number: return numberKeyOf(a) == numberKeyOf(b);
    case KeyFamily::Text: {
      const String& x = *a.heldText();
      const String& y = *b.heldText();
      // Identical bytes in one encoding settle the common case without the costlier
      // case-insensitive compare.
      return (x.encoding() == y.encoding() && x.bytes() == y.bytes()) || x.compare(y) == 0;
    }
    case KeyFamily::Boolean: return a.booleanValue() == b.booleanValue();
    case KeyFamily::Color: return a.colorValue().value == b.colorValue().value;
    case KeyFamily::Structure: return structureIdentity(a.structureValue()) == structureIdentity(b.structureValue());
    case KeyFamily::CFStringRef: return a.cfStringRef() == b.cfStringRef();
    case KeyFamily::Identity: return identityOf(a) == identityOf(b);
  }
  return false;
}

// Answers a slot of index_, not a position in entries_; positionAt turns one into the other. No
// test for live entries is needed, since remove takes the slot out before the entry dies.
size_t Dictionary::findSlot(const Variant& key, uint64_t hash) const {
  return index_.findSlot(hash, [&](size_t position) {
    const Entry& entry = entries_[position];
    return entry.hash == hash && sameKey(entry.key, key);
  });
}

size_t Dictionary::find(const Variant& key, uint64_t hash) const {
  if (!index_.empty()) {
    const size_t slot = findSlot(key, hash);
    return slot == kNotFound ? kNotFound : index_.positionAt(slot);
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    // The scan does meet dead slots, whose hash is 0 and whose key is Nil, so live has to be
    // tested.
    if (entry.live && entry.hash == hash && sameKey(entry.key, key)) return i;
  }
  return kNotFound;
}

// Takes the hashes stored in the entries, so no key is hashed again, and leaves dead positions
// out.
void Dictionary::rebuildIndex(size_t count) const {
  index_.rebuild(
      count, entries_.size(), [this](size_t i) { return entries_[i].hash; },
      [this](size_t i) { return entries_[i].live; });
}

// The caller must have found the key absent; nothing here checks for a duplicate.
void Dictionary::append(Variant&& key, Variant&& value, uint64_t hash) {
  entries_.emplace_back(std::move(key), std::move(value), hash, true);
  ++live_;
  // Dead slots count towards the limit, since the scan has to pass them too. The ninth slot starts
  // the index, and later a refused add leads to a rebuild.
  if (index_.empty() && entries_.size() <= kLargestUnindexed) return;
  if (!index_.add(entries_.size() - 1, hash)) rebuildIndex(live_);
}

bool Dictionary::hasKey(const Variant& key) const { return find(key, hashOf(key)) != kNotFound; }

Variant Dictionary::value(const Variant& key) const {
  const size_t found = find(key, hashOf(key));
  if (found == kNotFound) throw KeyNotFoundException("Dictionary.value: no key " + describeKey(key));
  return entries_[found].value;
}

Variant Dictionary::lookup(const Variant& key, const Variant& defaultValue) const {
  const size_t found = find(key, hashOf(key));
  return found == kNotFound ? defaultValue : entries_[found].value;
}

void Dictionary::setValue(Variant key, Variant value) {
  const uint64_t hash = hashOf(key);
  const size_t found = find(key, hash);
  if (found != kNotFound) {
    // Only the value changes: after setting "Name" and then "NAME" the key still reads "Name".
    entries_[found].value = std::move(value);
    return;
  }
  append(std::move(key), std::move(value), hash);
}

void Dictionary::reserve(size_t count) {
  entries_.reserve(count);
  // Building the index at its final size up front spares the rebuilds that append would otherwise
  // make on the way.
  if (count > kLargestUnindexed && !index_.holds(count)) rebuildIndex(count);
}

void Dictionary::remove(const Variant& key) {
  const uint64_t hash = hashOf(key);
  size_t position = kNotFound;
  if (!index_.empty()) {
    const size_t slot = findSlot(key, hash);
    if (slot != kNotFound) {
      position = index_.positionAt(slot);
      index_.removeAt(slot);
    }
  } else {
    position = find(key, hash);
  }
  // Thrown before live_ or any entry is touched, so a failed remove changes nothing.
  if (position == kNotFound) throw KeyNotFoundException("Dictionary.remove: no key " + describeKey(key));
  --live_;
  // Overwriting the entry lets go of its key and value now rather than at the next compact. Dead
  // slots at the end are then popped, which moves no other entry and so leaves index_ valid.
  entries_[position] = Entry{Variant(), Variant(), 0, false};
  while (!entries_.empty() && !entries_.back().live) entries_.pop_back();
  // Compacts when dead slots outnumber live ones: of 10 slots, 5 live are left alone and 4 live
  // are squeezed. The cost is thus spread over many removals.
  if (entries_.size() - live_ > live_) compact();
}

void Dictionary::removeAll() {
  entries_.clear();
  index_.clear();
  live_ = 0;
}

const Variant& Dictionary::key(int32_t index) const {
  if (index < 0 || size_t(index) >= live_) {
    // The signed cast lets an empty dictionary report "outside 0 to -1" instead of a wrapped huge
    // number.
    throw OutOfBoundsException("Dictionary.key: index " + std::to_string(index) + " outside 0 to " +
                               std::to_string(int64_t(live_) - 1));
  }
  // Positional access after removals squeezes the dead entries out once, so
  // that a loop over key(0 ... count-1) stays linear.
  if (live_ != entries_.size()) compact();
  return entries_[size_t(index)].key;
}

std::vector<Variant> Dictionary::keys() const {
  std::vector<Variant> result;
  result.reserve(live_);
  for (const Entry& entry : entries_) {
    if (entry.live) result.push_back(entry.key);
  }
  return result;
}

std::vector<Variant> Dictionary::values() const {
  std::vector<Variant> result;
  result.reserve(live_);
  for (const Entry& entry : entries_) {
    if (entry.live) result.push_back(entry.value);
  }
  return result;
}

std::shared_ptr<Dictionary> Dictionary::clone() const {
  auto copy = create();
  copy->entries_.reserve(live_);
  for (const Entry& entry : entries_) {
    if (entry.live) copy->entries_.push_back(entry);
  }
  // Dropping dead slots shifts positions, so the index is built anew for the copy instead of being
  // copied. The hashes came along with the entries.
  copy->live_ = live_;
  if (live_ > kLargestUnindexed) copy->rebuildIndex(live_);
  return copy;
}

// Replaces the vector, so references into entries_ end here. The order of the live entries is
// kept.
void Dictionary::compact() const {
  std::vector<Entry> kept;
  kept.reserve(live_);
  for (Entry& entry : entries_) {
    if (entry.live) kept.push_back(std::move(entry));
  }
  entries_ = std::move(kept);
  // Positions have changed, so the old index must not survive: it is rebuilt, or cleared to go
  // back to scanning.
  if (entries_.size() > kLargestUnindexed) {
    rebuildIndex(entries_.size());
  } else {
    index_.clear();
  }
}

}  // namespace framework
