#include "bridge/cf/WrapperCast.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>

#include "platform/framework/Exceptions.h"

namespace CoreFoundation {

namespace {

std::string className(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name ? name : type.name();
  std::free(name);
  return result;
}

std::string describe(const framework::Variant& value) {
  if (framework::ObjectPtr object = value.objectValue()) return "a " + object->className();
  return "a value of type " + std::to_string(value.type());
}

}  // namespace

void raiseWrapperCastError(const framework::Variant& value, const std::type_info& wanted) {
  throw framework::TypeMismatchException("CoreFoundation.wrapperCast: " + describe(value) + " is no " +
                                         className(wanted));
}

}  // namespace CoreFoundation
