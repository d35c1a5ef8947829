#pragma once
// Root of the framework's reference types. Values that the framework passes
// by reference (dictionaries, dates, file items, wrappers ...) derive from it
// and travel as std::shared_ptr; a variant holds them with type code 9.
#include <memory>
#include <string>

namespace framework {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
  virtual ~Object() = default;

  // The framework's class name of the object, used in diagnostics.
  virtual std::string className() const { return "Object"; }
};

using ObjectPtr = std::shared_ptr<Object>;

}  // namespace framework
