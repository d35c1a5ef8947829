#pragma once
// A framework object holding a shared value of a class that is no framework
// object, so that a variant (a row tag, a control's tag) can carry it:
// Variant(boxed(value)) stores it, unboxed<T>(variant) gives it back (nil
// for a variant holding anything else).
#include <memory>
#include <string>

#include "platform/framework/Object.h"
#include "platform/framework/Variant.h"

namespace framework {

template <class T>
class Boxed : public Object {
 public:
  explicit Boxed(std::shared_ptr<T> held) : value(std::move(held)) {}
  std::string className() const override { return "Boxed"; }
  const std::shared_ptr<T> value;
};

template <class T>
std::shared_ptr<Boxed<T>> boxed(std::shared_ptr<T> value) {
  return std::make_shared<Boxed<T>>(std::move(value));
}

template <class T>
std::shared_ptr<T> unboxed(const Variant& v) {
  const auto box = v.objectAs<Boxed<T>>();
  return box ? box->value : nullptr;
}

}  // namespace framework
