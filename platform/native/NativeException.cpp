/*
 * Keeps a reference-counted NSException alive while it travels as a C++ exception, and registers
 * the class methods that create and raise one. Both raise functions throw a NativeException, which
 * holds one reference to its object for as long as the carrier lives. toObjCException passes the
 * same object on to the framework's exception type with a reference of its own.
 * registerExceptionClass also gives Core Foundation the function it raises through, so its errors
 * take the same path.
 */
#include <memory>

#include "platform/corefoundation/NativeException.h"
#include "platform/framework/Exceptions.h"
#include "platform/native/ClassList.h"
#include "platform/native/Foundation.h"

namespace native {

NSException::NSException(std::string name, std::string reason)
    : Object(&classRecord()), name_(std::move(name)), reason_(std::move(reason)) {}

ClassRecord& NSException::classRecord() {
  static ClassRecord record{"NSException"};
  return record;
}

NativeException::NativeException(NSException* exception) : exception_(exception) {
  // Each carrier holds one reference, taken here and given back in the destructor, so the object
  // outlives the raiser's own reference.
  exception_->retain();
  // The text is built once because what() must return a pointer that stays valid: name "Range" and
  // reason "too far" give "Range: too far".
  what_ = exception_->name() + ": " + exception_->reason();
}

NativeException::NativeException(const NativeException& other)
    : std::exception(other), exception_(other.exception_), what_(other.what_) {
  exception_->retain();
}

NativeException& NativeException::operator=(const NativeException& other) {
  if (this != &other) {
    // The new object is retained before the old one is released. If both carriers hold the same
    // object, the other order could drop its last reference in between.
    other.exception_->retain();
    exception_->release();
    exception_ = other.exception_;
    what_ = other.what_;
  }
  return *this;
}

NativeException::~NativeException() { exception_->release(); }

void raiseNativeException(const std::string& name, const std::string& reason) {
  auto* exception = new NSException(name, reason);
  // The carrier takes a second reference, so the release below leaves the object alive. The throw
  // copies the carrier, and the copy's reference keeps the object when this local is destroyed.
  NativeException carrier(exception);
  exception->release();  // the carrier holds it now
  throw carrier;
}

void raiseNativeException(NSException* exception) { throw NativeException(exception); }

framework::ObjCException toObjCException(const NativeException& e) {
  NSException* exception = e.exception();
  exception->retain();
  // The shared owner gives back the reference taken above when its last copy goes, so the object
  // stays valid after the carrier is gone.
  std::shared_ptr<void> owner(exception, [](void* p) { static_cast<NSException*>(p)->release(); });
  return framework::ObjCException(e.what(), exception, std::move(owner));
}

namespace {

// Core Foundation raises through the registry from its start on.
void raiseFromCoreFoundation(const std::string& name, const std::string& reason) { raiseNativeException(name, reason); }

// The instance methods get their receiver through here; a value that holds no NSException is
// reported with the selector that was called.
NSException* exceptionOf(const Value& self, SEL cmd) {
  auto* exception = self.objectAs<NSException>();
  if (!exception) detail::raiseWrongReceiver(cmd, self);
  return exception;
}

}  // namespace

void registerExceptionClass() {
  corefoundation::setNativeExceptionRaiser(&raiseFromCoreFoundation);
  ClassRecord* cls = registerClass(NSException::classRecord(), "NSObject");
  addClassMethod(cls, "exceptionWithName:reason:userInfo:", "@#:@@@",
                 [](const Value&, SEL cmd, const Arguments& args) -> Value {
                   // A missing argument is handled as an empty Value, so stringArgument decides
                   // what becomes of it and the argument list is not read past its end.
                   std::string name = stringArgument(args.size() > 0 ? args[0] : Value(), cmd);
                   std::string reason = stringArgument(args.size() > 1 ? args[1] : Value(), cmd);
                   return autoreleased(new NSException(name, reason));
                 });
  addInstanceMethod(cls, "name", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return makeString(exceptionOf(self, cmd)->name());
  });
  addInstanceMethod(cls, "reason", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return makeString(exceptionOf(self, cmd)->reason());
  });
  addInstanceMethod(cls, "raise", "v@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    raiseNativeException(exceptionOf(self, cmd));
  });
  // The description is the reason alone, without the name that what() puts before it.
  addInstanceMethod(cls, "description", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return makeString(exceptionOf(self, cmd)->reason());
  });
}

}  // namespace native
