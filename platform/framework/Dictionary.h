#pragma once
// The framework dictionary: variant keys kept in insertion order. Text keys
// compare ignoring letter case; numeric keys compare by value; a text key
// and a numeric key are never the same key ("3" and 3 are two keys).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/framework/Object.h"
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
  void setValue(const Variant& key, const Variant& value);
  // Raises KeyNotFoundException when the key is absent.
  void remove(const Variant& key);
  void removeAll();
  // The key at an index of the insertion order; OutOfBoundsException outside.
  Variant key(int32_t index) const;
  std::vector<Variant> keys() const;
  std::vector<Variant> values() const;
  // A shallow copy: same keys, values shared.
  std::shared_ptr<Dictionary> clone() const;

 private:
  struct Entry {
    Variant key;
    Variant value;
    bool live = true;
  };
  struct KeyId {
    int kind = 0;  // 0 nil, 1 number, 2 text, 3 object/other identity
    double number = 0;
    std::string text;
    const void* identity = nullptr;
    bool operator==(const KeyId& o) const;
  };
  struct KeyIdHash {
    size_t operator()(const KeyId& k) const;
  };
  static KeyId idOf(const Variant& key);
  // Squeezes out removed entries; logically const (order and content kept).
  void compact() const;

  mutable std::vector<Entry> entries_;
  mutable std::unordered_map<KeyId, size_t, KeyIdHash> index_;
  size_t live_ = 0;
};

using DictionaryPtr = std::shared_ptr<Dictionary>;

}  // namespace framework
