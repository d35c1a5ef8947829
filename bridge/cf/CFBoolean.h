#pragma once
// Wrapper of a Core Foundation Boolean (one of the two system constants).
#include <type_traits>

#include "bridge/cf/CFType.h"

class CFBoolean : public CFType {
 public:
  using CFType::CFType;
  // Constructor (Boolean): the constant kCFBooleanTrue or
  // kCFBooleanFalse, found by name and retained.
  explicit CFBoolean(bool value);
  // A pointer never stands for a Boolean here.
  template <class T, class = std::enable_if_t<std::is_pointer_v<T>>>
  explicit CFBoolean(T) = delete;
  // A Handle that holds no Boolean raises TypeMismatchException.
  virtual bool BooleanValue() const;

  static int32_t CFBooleanGetTypeID();
  // false for a nil ref; with retain false the caller's reference is consumed.
  static bool ConvertToBoolean(corefoundation::CFTypeRef ref, bool retain);

  std::string className() const override { return "CFBoolean"; }
};

using CFBooleanPtr = std::shared_ptr<CFBoolean>;
