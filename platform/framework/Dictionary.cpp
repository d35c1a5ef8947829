#include "platform/framework/Dictionary.h"

#include <cmath>
#include <functional>
#include <string>

#include "platform/framework/Exceptions.h"

namespace framework {

namespace {

// Kinds of key identity beyond the header's nil, number, text and object.
constexpr int kKindNil = 0;
constexpr int kKindNumber = 1;
constexpr int kKindText = 2;
constexpr int kKindIdentity = 3;
constexpr int kKindBoolean = 4;
constexpr int kKindColor = 5;
constexpr int kKindStructure = 6;
constexpr int kKindCFStringRef = 7;

constexpr double kTwoTo63 = 9223372036854775808.0;
constexpr double kTwoTo64 = 18446744073709551616.0;

// Integral numbers are kept exactly as decimal digits (so that 64-bit keys
// beyond a double's precision stay distinct); other numbers as the double.
void setNumber(double d, std::string& digits, double& number) {
  if (std::isnan(d)) {
    digits = "nan";
  } else if (std::isfinite(d) && d == std::trunc(d) && d >= -kTwoTo63 && d < kTwoTo64) {
    digits = d < kTwoTo63 ? std::to_string(int64_t(d)) : std::to_string(uint64_t(d));
  } else {
    number = d;
  }
}

std::string describeKey(const Variant& key) {
  if (key.isText() || key.isNumeric()) return "\"" + key.utf8() + "\"";
  return "of type " + std::to_string(key.type());
}

}  // namespace

bool Dictionary::KeyId::operator==(const KeyId& o) const {
  return kind == o.kind && number == o.number && text == o.text && identity == o.identity;
}

size_t Dictionary::KeyIdHash::operator()(const KeyId& k) const {
  size_t h = std::hash<int>()(k.kind);
  auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
  mix(std::hash<std::string>()(k.text));
  mix(std::hash<double>()(k.number));
  mix(std::hash<const void*>()(k.identity));
  return h;
}

Dictionary::KeyId Dictionary::idOf(const Variant& key) {
  KeyId id;
  switch (key.kind()) {
    case Variant::Kind::Nil: id.kind = kKindNil; break;
    case Variant::Kind::Int32:
    case Variant::Kind::Int64:
      id.kind = kKindNumber;
      id.text = std::to_string(key.int64Value());
      break;
    case Variant::Kind::UInt64:
      id.kind = kKindNumber;
      id.text = std::to_string(key.uint64Value());
      break;
    case Variant::Kind::Single:
    case Variant::Kind::Double:
      id.kind = kKindNumber;
      setNumber(key.doubleValue(), id.text, id.number);
      break;
    case Variant::Kind::String:
    case Variant::Kind::Text:
      id.kind = kKindText;
      id.text = key.stringValue().foldedKey();
      break;
    case Variant::Kind::Boolean:
      id.kind = kKindBoolean;
      id.number = key.booleanValue() ? 1 : 0;
      break;
    case Variant::Kind::Color:
      id.kind = kKindColor;
      id.number = key.colorValue().value;
      break;
    case Variant::Kind::Structure: {
      const StructureValue& s = key.structureValue();
      id.kind = kKindStructure;
      id.text = s.typeName + '\0' + std::string(s.bytes.begin(), s.bytes.end());
      break;
    }
    case Variant::Kind::CFStringRef:
      id.kind = kKindCFStringRef;
      id.identity = key.cfStringRef();
      break;
    case Variant::Kind::Pointer:
      id.kind = kKindIdentity;
      id.identity = key.pointerValue();
      break;
    case Variant::Kind::Array:
      id.kind = kKindIdentity;
      id.identity = key.arrayValue().get();
      break;
    case Variant::Kind::Date:
    case Variant::Kind::Object:
      id.kind = kKindIdentity;
      id.identity = key.objectValue().get();
      break;
  }
  return id;
}

bool Dictionary::hasKey(const Variant& key) const { return index_.count(idOf(key)) != 0; }

Variant Dictionary::value(const Variant& key) const {
  auto found = index_.find(idOf(key));
  if (found == index_.end()) throw KeyNotFoundException("Dictionary.value: no key " + describeKey(key));
  return entries_[found->second].value;
}

Variant Dictionary::lookup(const Variant& key, const Variant& defaultValue) const {
  auto found = index_.find(idOf(key));
  return found == index_.end() ? defaultValue : entries_[found->second].value;
}

void Dictionary::setValue(const Variant& key, const Variant& value) {
  KeyId id = idOf(key);
  auto found = index_.find(id);
  if (found != index_.end()) {
    entries_[found->second].value = value;
    return;
  }
  index_.emplace(std::move(id), entries_.size());
  entries_.push_back(Entry{key, value, true});
  ++live_;
}

void Dictionary::remove(const Variant& key) {
  auto found = index_.find(idOf(key));
  if (found == index_.end()) throw KeyNotFoundException("Dictionary.remove: no key " + describeKey(key));
  size_t position = found->second;
  index_.erase(found);
  --live_;
  entries_[position] = Entry{Variant(), Variant(), false};
  while (!entries_.empty() && !entries_.back().live) entries_.pop_back();
  if (entries_.size() - live_ > live_) compact();
}

void Dictionary::removeAll() {
  entries_.clear();
  index_.clear();
  live_ = 0;
}

Variant Dictionary::key(int32_t index) const {
  if (index < 0 || size_t(index) >= live_) {
    throw OutOfBoundsException("Dictionary.key: index " + std::to_string(index) + " outside 0 to " +
                               std::to_string(int64_t(live_) - 1));
  }
  // Positional access after removals squeezes the tombstones out once, so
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
  for (const Entry& entry : entries_) {
    if (entry.live) copy->setValue(entry.key, entry.value);
  }
  return copy;
}

void Dictionary::compact() const {
  std::vector<Entry> kept;
  std::vector<size_t> newPosition(entries_.size());
  kept.reserve(live_);
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].live) continue;
    newPosition[i] = kept.size();
    kept.push_back(std::move(entries_[i]));
  }
  entries_ = std::move(kept);
  for (auto& slot : index_) slot.second = newPosition[slot.second];
}

}  // namespace framework
