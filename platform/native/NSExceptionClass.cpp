/*
 * Makes exceptions available to native code as objects that can be created, read and raised. It
 * also routes the exceptions of Core Foundation into the same raiseNativeException, so both kinds
 * take one path.
 */
#include "platform/corefoundation/NativeException.h"
#include "platform/native/ClassList.h"
#include "platform/native/Foundation.h"

namespace native {

namespace {

// Core Foundation raises through the registry from its start on.
void raiseFromCoreFoundation(const std::string& name, const std::string& reason) { raiseNativeException(name, reason); }

NSException* exceptionOf(const Value& self, SEL cmd) {
  auto* exception = self.objectAs<NSException>();
  // The methods below dereference the result without a check, so a receiver of another class has
  // to raise here.
  if (!exception) detail::raiseWrongReceiver(cmd, self);
  return exception;
}

}  // namespace

void registerExceptionClass() {
  corefoundation::setNativeExceptionRaiser(&raiseFromCoreFoundation);
  ClassRecord* cls = registerClass(NSException::classRecord(), "NSObject");
  addClassMethod(cls, "exceptionWithName:reason:userInfo:", "@#:@@@",
                 [](const Value&, SEL cmd, const Arguments& args) -> Value {
                   // An argument missing from the call is treated as nil and left to
                   // stringArgument, instead of being read past the end of the list.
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
    // This call does not return, which is why the lambda has no return statement despite its Value
    // result.
    raiseNativeException(exceptionOf(self, cmd));
  });
  addInstanceMethod(cls, "description", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return makeString(exceptionOf(self, cmd)->reason());
  });
}

}  // namespace native
