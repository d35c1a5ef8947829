// Messages sent through the guarded send: native exceptions become the
// framework's Objective-C exception; the program's own exceptions pass.
#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"

namespace {

// The array holds one element, so index 1 lies just past its end and the native range exception is
// raised. It must arrive as an ObjCException that still gives access to the native object.
TEST(Messaging, ANativeExceptionStopsTheCallerAsObjCException) {
  native::AutoreleasePool pool;
  native::Object* array = native::guardedSendToClass("NSMutableArray", "array").object();
  native::guardedSend(array, "addObject:", {native::makeString("only")});
  // Nothing in the try block reports a send that returns normally; this flag does, because it
  // becomes true only if control reaches the line after the send.
  bool ranAfter = false;
  try {
    native::guardedSend(array, "objectAtIndex:", {1});
    ranAfter = true;
  } catch (const framework::ObjCException& e) {
    auto* exception = static_cast<native::Object*>(e.handle());
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(native::stringText(native::guardedSend(exception, "name").object()), "NSRangeException");
    EXPECT_TRUE(native::isKindOfClassNamed(exception, "NSException"));
  }
  EXPECT_FALSE(ranAfter);
  // An unknown selector and a nil argument take the same route as the range error. A
  // default-constructed Value stands for nil here.
  EXPECT_THROW(native::guardedSend(array, "noSuchMessage"), framework::ObjCException);
  EXPECT_THROW(native::guardedSend(array, "addObject:", {native::Value()}), framework::ObjCException);
}

TEST(Messaging, TheExceptionKeepsItsNativeObjectAlive) {
  // Starts with a null handle and is overwritten in the handler. After the handler ends the caught
  // exception is gone, so the count of 1 below shows that the copy took its own share.
  framework::ObjCException kept("", nullptr, nullptr);
  try {
    native::guardedSendToClass("NSString", "stringWithString:", {native::Value()});
  } catch (const framework::ObjCException& e) {
    kept = e;
  }
  auto* exception = static_cast<native::NSException*>(kept.handle());
  ASSERT_NE(exception, nullptr);
  EXPECT_EQ(exception->retainCount(), 1);  // held by the framework exception only
  EXPECT_EQ(exception->name(), "NSInvalidArgumentException");
}

TEST(Messaging, ProgramExceptionsFromRunTimeMethodsPassUnchanged) {
  native::ClassRecord* cls = native::allocateClassPair(native::classNamed("NSObject"), "MessagingTestThrower");
  ASSERT_NE(cls, nullptr);
  // The encoding "v@:" means a void result, then the receiver and the selector. The method is
  // added before the class is registered and instantiated.
  native::addMethod(cls, "fail", "v@:", native::implementation([](native::Object*) {
                      throw framework::IOException("disk full", 28);
                    }));
  native::registerClassPair(cls);
  native::AutoreleasePool pool;
  native::Object* thrower = native::autorelease(native::guardedSend(cls, "new").object());
  try {
    native::guardedSend(thrower, "fail");
    // The checks sit in the handler, so without this line a send that swallowed the exception
    // would pass unnoticed.
    FAIL() << "no exception";
  } catch (const framework::IOException& e) {
    EXPECT_EQ(e.message(), "disk full");
    EXPECT_EQ(e.errorNumber(), 28);
  }
}

}  // namespace
