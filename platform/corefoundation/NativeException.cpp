/*
 * Holds the raiser in a function-local static, ready on first call even during static
 * initialisation; the throw after the raiser's call keeps raiseNativeException's promise not to
 * return even if the raiser comes back.
 */
#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

namespace {
NativeExceptionRaiser& installedRaiser() {
  static NativeExceptionRaiser raiser = nullptr;
  return raiser;
}
}  // namespace

NativeExceptionRaiser setNativeExceptionRaiser(NativeExceptionRaiser raiser) {
  NativeExceptionRaiser previous = installedRaiser();
  installedRaiser() = raiser;
  return previous;
}

void raiseNativeException(const std::string& name, const std::string& reason) {
  if (NativeExceptionRaiser raiser = installedRaiser()) raiser(name, reason);
  throw NativeException(name, reason);
}

}  // namespace corefoundation
