#pragma once
// The native exception carrier: Foundation's exception object and the C++
// exception that carries a raised one.
#include <exception>
#include <string>

#include "platform/runtime/Object.h"

namespace framework {
class ObjCException;
}

namespace native {

inline constexpr const char* kNSInvalidArgumentException = "NSInvalidArgumentException";
inline constexpr const char* kNSRangeException = "NSRangeException";
inline constexpr const char* kNSInternalInconsistencyException = "NSInternalInconsistencyException";
inline constexpr const char* kNSGenericException = "NSGenericException";

// Foundation's exception object (class "NSException").
class NSException : public Object {
 public:
  NSException(std::string name, std::string reason);
  static ClassRecord& classRecord();
  const std::string& name() const { return name_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string name_;
  std::string reason_;
};

// The C++ carrier of a raised NSException; it holds one retain of it.
class NativeException : public std::exception {
 public:
  explicit NativeException(NSException* exception);  // retains it
  NativeException(const NativeException& other);
  NativeException& operator=(const NativeException& other);
  ~NativeException() override;
  const char* what() const noexcept override { return what_.c_str(); }
  NSException* exception() const { return exception_; }
  const std::string& name() const { return exception_->name(); }
  const std::string& reason() const { return exception_->reason(); }

 private:
  NSException* exception_;
  std::string what_;
};

// Raises a new NSException with that name and reason.
[[noreturn]] void raiseNativeException(const std::string& name, const std::string& reason);
// Raises an existing exception object (the `raise` message).
[[noreturn]] void raiseNativeException(NSException* exception);

// The framework's Objective-C exception for a native one: its handle is the
// NSException, kept retained by the framework exception and its copies.
framework::ObjCException toObjCException(const NativeException& e);

}  // namespace native
