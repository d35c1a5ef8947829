#pragma once
// The framework collection: values in order, optionally named by a text key
// (case-insensitive). Indices are 1-based, as the framework's are.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/framework/Object.h"
#include "platform/framework/Variant.h"

namespace framework {

class Collection : public Object {
 public:
  std::string className() const override { return "Collection"; }

  int32_t count() const { return int32_t(items_.size()); }
  void add(const Variant& value, const String& key = String());
  void add(Variant&& value);
  // Room for `count` values in all, so that adding up to them allocates
  // nothing more.
  void reserve(size_t count);
  // 1-based; OutOfBoundsException outside.
  Variant item(int32_t index) const;
  // Nil when no entry has the key.
  Variant item(const String& key) const;
  void remove(int32_t index);
  void remove(const String& key);
  const std::vector<Variant>& values() const { return items_; }

 private:
  void eraseAt(size_t position);

  std::vector<Variant> items_;
  // The names of the items, as far as the last named one: an item beyond
  // the end has none.
  std::vector<String> keys_;
};

// The framework pair: two values.
class Pair : public Object {
 public:
  Pair(Variant left, Variant right) : left_(std::move(left)), right_(std::move(right)) {}
  std::string className() const override { return "Pair"; }
  const Variant& left() const { return left_; }
  const Variant& right() const { return right_; }

 private:
  Variant left_;
  Variant right_;
};

// The framework weak reference: nil once the object has gone.
class WeakRef : public Object {
 public:
  explicit WeakRef(const ObjectPtr& o) : target_(o) {}
  std::string className() const override { return "WeakRef"; }
  ObjectPtr value() const { return target_.lock(); }
  template <class T>
  std::shared_ptr<T> valueAs() const {
    return std::dynamic_pointer_cast<T>(target_.lock());
  }

 private:
  std::weak_ptr<Object> target_;
};

}  // namespace framework
