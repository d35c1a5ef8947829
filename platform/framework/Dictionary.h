#pragma once
// The framework dictionary: variant keys kept in insertion order. Text keys
// compare ignoring letter case; numeric keys compare by value; a text key
// and a numeric key are never the same key ("3" and 3 are two keys).
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/framework/Object.h"
#include "platform/framework/PositionIndex.h"
#include "platform/framework/Variant.h"

namespace framework {

class Dictionary : public Object {
 public:
  Dictionary() = default;
  static std::shared_ptr<Dictionary> create() { return std::make_shared<Dictionary>(); }

  std::string className() const override { return "Dictionary"; }

  int32_t count() const { return int32_t(live_); }
  bool hasKey(const Variant& key) const;
  // Raises KeyNotFoundException when the key is absent.
  Variant value(const Variant& key) const;
  // The value, or `defaultValue` when the key is absent.
  Variant lookup(const Variant& key, const Variant& defaultValue) const;
  // Replaces the value in place (the key keeps its position and its first
  // spelling) or appends a new entry.
  void setValue(Variant key, Variant value);
  // Room for `count` entries in all without growing.
  void reserve(size_t count);
  // Raises KeyNotFoundException when the key is absent.
  void remove(const Variant& key);
  void removeAll();
  // The key at an index of the insertion order, valid until the dictionary
  // changes; OutOfBoundsException outside.
  const Variant& key(int32_t index) const;
  std::vector<Variant> keys() const;
  std::vector<Variant> values() const;
  // A shallow copy: same keys, values shared.
  std::shared_ptr<Dictionary> clone() const;
  // Calls f(key, value) for each entry in insertion order, without copies;
  // f must not change the dictionary.
  template <class F>
  void forEach(F&& f) const {
    for (const Entry& entry : entries_) {
      if (entry.live) f(entry.key, entry.value);
    }
  }

 private:
  // Entries in insertion order; a removed entry stays as a dead slot until
  // the entries are squeezed.
  struct Entry {
    Entry(Variant&& k, Variant&& v, uint64_t h, bool isLive)
        : key(std::move(k)), value(std::move(v)), hash(h), live(isLive) {}
    Variant key;
    Variant value;
    uint64_t hash = 0;
    bool live = true;
  };
  // The positions of the entries by key hash; empty while the dictionary
  // is small enough to be searched entry by entry.
  static uint64_t hashOf(const Variant& key);
  static uint64_t unmixedHashOf(const Variant& key);
  static bool sameKey(const Variant& a, const Variant& b);
  // The entry's position, or SIZE_MAX.
  size_t find(const Variant& key, uint64_t hash) const;
  size_t findSlot(const Variant& key, uint64_t hash) const;
  void append(Variant&& key, Variant&& value, uint64_t hash);
  void rebuildIndex(size_t count) const;
  // Squeezes out removed entries; logically const (order and content kept).
  void compact() const;

  mutable std::vector<Entry> entries_;
  mutable PositionIndex index_;
  size_t live_ = 0;
};

using DictionaryPtr = std::shared_ptr<Dictionary>;

}  // namespace framework
