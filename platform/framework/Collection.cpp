#include "platform/framework/Collection.h"

#include <string>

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
  items_.push_back(value);
  keys_.push_back(key);
}

void Collection::reserve(size_t count) {
  items_.reserve(count);
  keys_.reserve(count);
}

Variant Collection::item(int32_t index) const {
  checkIndex("Collection.item", index, count());
  return items_[size_t(index - 1)];
}

Variant Collection::item(const String& key) const {
  int64_t position = findKey(keys_, key);
  return position < 0 ? Variant() : items_[size_t(position)];
}

void Collection::remove(int32_t index) {
  checkIndex("Collection.remove", index, count());
  items_.erase(items_.begin() + (index - 1));
  keys_.erase(keys_.begin() + (index - 1));
}

void Collection::remove(const String& key) {
  int64_t position = findKey(keys_, key);
  if (position < 0) return;
  items_.erase(items_.begin() + position);
  keys_.erase(keys_.begin() + position);
}

}  // namespace framework
