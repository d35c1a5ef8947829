#pragma once
// The framework's exception kinds. Every one derives from RuntimeException,
// which records the stack at the point it was made for the error reporter.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace framework {

class RuntimeException : public std::exception {
 public:
  explicit RuntimeException(std::string message = {}, int32_t errorNumber = 0);
  ~RuntimeException() override = default;

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }
  int32_t errorNumber() const { return errorNumber_; }
  void setErrorNumber(int32_t n) { errorNumber_ = n; }
  // Symbolised frames, innermost first, captured when the exception was made.
  const std::vector<std::string>& stack() const { return stack_; }
  // The framework's class name ("NilObjectException" ...).
  virtual std::string className() const { return "RuntimeException"; }

 private:
  std::string message_;
  int32_t errorNumber_ = 0;
  std::vector<std::string> stack_;
};

#define FRAMEWORK_EXCEPTION(Name)                                    \
  class Name : public RuntimeException {                             \
   public:                                                           \
    explicit Name(std::string message = {}, int32_t errorNumber = 0) \
        : RuntimeException(std::move(message), errorNumber) {}       \
    std::string className() const override { return #Name; }         \
  };

FRAMEWORK_EXCEPTION(NilObjectException)
FRAMEWORK_EXCEPTION(OutOfBoundsException)
FRAMEWORK_EXCEPTION(UnsupportedFormatException)
FRAMEWORK_EXCEPTION(KeyNotFoundException)
FRAMEWORK_EXCEPTION(IOException)
FRAMEWORK_EXCEPTION(TypeMismatchException)
FRAMEWORK_EXCEPTION(InvalidArgumentException)
FRAMEWORK_EXCEPTION(UnsupportedOperationException)
// A plug-in method bound by a declaration that no loaded module has.
FRAMEWORK_EXCEPTION(FunctionNotFoundException)

#undef FRAMEWORK_EXCEPTION

// A native (Objective-C style) exception that crossed into framework code.
// It keeps the native exception object alive: `handle` is the raw object and
// `owner` releases it when the last copy of the exception goes.
class ObjCException : public RuntimeException {
 public:
  ObjCException(std::string message, void* handle, std::shared_ptr<void> owner)
      : RuntimeException(std::move(message)), handle_(handle), owner_(std::move(owner)) {}
  std::string className() const override { return "ObjCException"; }
  void* handle() const { return handle_; }

 private:
  void* handle_ = nullptr;
  std::shared_ptr<void> owner_;
};

// Frames of the current stack, innermost first (this function left out).
std::vector<std::string> captureStack(int skip = 0);

}  // namespace framework
