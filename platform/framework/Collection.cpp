/*
 * Keeps values and their names in two parallel vectors, where the names may be the shorter one;
 * each change has to keep a name at its value's position. Lookups by name scan from the front, so
 * of duplicate names the first is found or removed.
 */
#include "platform/framework/Collection.h"

#include <string>
#include <utility>

#include "platform/framework/Exceptions.h"

namespace framework {

namespace {

// The 0-based position of the first entry named `key`; -1 when none is.
// Entries added without a key are never found by name.
int64_t findKey(const std::vector<String>& keys, const String& key) {
  if (key.empty()) return -1;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!keys[i].empty() && keys[i] == key) return int64_t(i);
  }
  return -1;
}

void checkIndex(const char* method, int32_t index, int32_t count) {
  if (index < 1 || index > count) {
    throw OutOfBoundsException(std::string(method) + ": index " + std::to_string(index) + " outside 1 to " +
                               std::to_string(count));
  }
}

}  // namespace

void Collection::add(const Variant& value, const String& key) {
  if (!key.empty()) {
    // Fills the gap left by unnamed items with empty names: after three of them, the new key lands
    // at position 3, beside its value.
    keys_.resize(items_.size());
    keys_.push_back(key);
  }
  items_.push_back(value);
}

void Collection::add(Variant&& value) { items_.push_back(std::move(value)); }

void Collection::reserve(size_t count) { items_.reserve(count); }

void Collection::eraseAt(size_t position) {
  items_.erase(items_.begin() + ptrdiff_t(position));
  // Items past the last named one have no entry here to erase.
  if (position < keys_.size()) keys_.erase(keys_.begin() + ptrdiff_t(position));
}

Variant Collection::item(int32_t index) const {
  checkIndex("Collection.item", index, count());
  return items_[size_t(index - 1)];
}

Variant Collection::item(const String& key) const {
  int64_t position = findKey(keys_, key);
  // An unknown key gives nil, whereas an index out of range throws.
  return position < 0 ? Variant() : items_[size_t(position)];
}

void Collection::remove(int32_t index) {
  checkIndex("Collection.remove", index, count());
  eraseAt(size_t(index - 1));
}

void Collection::remove(const String& key) {
  int64_t position = findKey(keys_, key);
  if (position < 0) return;
  eraseAt(size_t(position));
}

}  // namespace framework
