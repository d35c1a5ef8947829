#pragma once
// The checked downcast of a stored value to a wrapper class, for settings
// read with CoreFoundation::Value or CoreFoundation::CFValue:
//   auto sizeArray = CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(d, "pageSize", nullptr));
// A nil value gives nil. A value that holds a wrapper of class T (or of a
// subclass) gives that wrapper. Anything else (a text, a number, a Boolean,
// a wrapper of another class ...) raises framework::TypeMismatchException:
// a stored value of the wrong type is never read as nil.
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "bridge/cf/CFType.h"
#include "platform/framework/Variant.h"

namespace CoreFoundation {

// Raises TypeMismatchException naming what the value holds and the class
// that was asked for.
[[noreturn]] void raiseWrapperCastError(const framework::Variant& value, const std::type_info& wanted);

template <class T>
std::shared_ptr<T> wrapperCast(const framework::Variant& value) {
  static_assert(std::is_base_of_v<CFType, T>, "wrapperCast casts to wrapper classes");
  if (value.isNull()) return nullptr;
  if (auto wrapper = value.objectAs<T>()) return wrapper;
  raiseWrapperCastError(value, typeid(T));
}

}  // namespace CoreFoundation
