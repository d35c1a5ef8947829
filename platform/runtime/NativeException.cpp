/*
 * Carries a raised NSException through C++ unwinding by reference counting: every live carrier
 * owns one retain, taken in its constructor and given back in its destructor. raiseNativeException
 * throws such a carrier, and toObjCException turns a caught one into the framework's exception,
 * with a retain of its own.
 */
#include "platform/runtime/NativeException.h"

#include <memory>

#include "platform/framework/Exceptions.h"

namespace native {

NSException::NSException(std::string name, std::string reason)
    : Object(&classRecord()), name_(std::move(name)), reason_(std::move(reason)) {}

ClassRecord& NSException::classRecord() {
  static ClassRecord record{"NSException"};
  return record;
}

NativeException::NativeException(NSException* exception) : exception_(exception) {
  exception_->retain();
  what_ = exception_->name() + ": " + exception_->reason();
}

NativeException::NativeException(const NativeException& other)
    : std::exception(other), exception_(other.exception_), what_(other.what_) {
  exception_->retain();
}

NativeException& NativeException::operator=(const NativeException& other) {
  if (this != &other) {
    other.exception_->retain();
    exception_->release();
    exception_ = other.exception_;
    what_ = other.what_;
  }
  return *this;
}

NativeException::~NativeException() { exception_->release(); }

void raiseNativeException(const std::string& name, const std::string& reason) {
  // Creation sets the count to 1, the carrier raises it to 2 and the release brings it back to 1,
  // so the last carrier frees the object.
  auto* exception = new NSException(name, reason);
  NativeException carrier(exception);
  exception->release();  // the carrier holds it now
  throw carrier;
}

void raiseNativeException(NSException* exception) { throw NativeException(exception); }

framework::ObjCException toObjCException(const NativeException& e) {
  NSException* exception = e.exception();
  exception->retain();
  // Copies of this owner share the single retain taken above; the deleter gives it back once.
  std::shared_ptr<void> owner(exception, [](void* p) { static_cast<NSException*>(p)->release(); });
  return framework::ObjCException(e.what(), exception, std::move(owner));
}

}  // namespace native
