#pragma once
// The native exception Core Foundation raises where the desktop system's
// own calls would raise or abort: NULL stored in a container, a change to an
// immutable container, an index out of range, a NULL or wrongly typed
// reference.
//
// The native object registry installs its own raiser (an NSException in
// its C++ carrier) with setNativeExceptionRaiser; until then, and when a
// raiser returns, a corefoundation::NativeException is thrown.
#include <stdexcept>
#include <string>

namespace corefoundation {

// Exception names as the desktop system gives them.
constexpr const char* kNSInvalidArgumentException = "NSInvalidArgumentException";
constexpr const char* kNSRangeException = "NSRangeException";
constexpr const char* kNSInternalInconsistencyException = "NSInternalInconsistencyException";

class NativeException : public std::exception {
 public:
  NativeException(std::string name, std::string reason)
      : name_(std::move(name)), reason_(std::move(reason)), what_(name_ + ": " + reason_) {}
  const char* what() const noexcept override { return what_.c_str(); }
  const std::string& name() const { return name_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string name_;
  std::string reason_;
  std::string what_;
};

using NativeExceptionRaiser = void (*)(const std::string& name, const std::string& reason);

// Installs the raiser; answers the previous one (NULL for the default).
NativeExceptionRaiser setNativeExceptionRaiser(NativeExceptionRaiser raiser);

// Raises the native exception with the given name and reason.
[[noreturn]] void raiseNativeException(const std::string& name, const std::string& reason);

}  // namespace corefoundation
