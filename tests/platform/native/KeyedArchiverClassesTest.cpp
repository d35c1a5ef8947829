// The keyed archiver classes as the bridge messages them: autoreleased
// results, and refusals that reach the caller as ObjCException.
#include <gtest/gtest.h>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/Exceptions.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSKeyedArchiverClasses.h"
#include "platform/runtime/Registry.h"

using namespace native;

TEST(KeyedArchiverClasses, RoundTripAndRefusalsThroughTheGuardedSend) {
  // The classes are registered before the first send, because the sends below look them up by
  // name.
  registerKeyedArchiveClasses();
  // The pool must be in place before the first autoreleased object is made; it holds the results
  // until the test ends.
  AutoreleasePool pool;
  Object* text = makeString("Birthday");
  Value data = guardedSendToClass("NSKeyedArchiver", "archivedDataWithRootObject:", {text});
  ASSERT_TRUE(data.objectAs<corefoundation::DataObject>());
  Value back = guardedSendToClass("NSKeyedUnarchiver", "unarchiveObjectWithData:", {data});
  EXPECT_EQ(stringText(back.object()), "Birthday");
  // Nil data answers nil and does not raise, unlike the bad data below.
  EXPECT_TRUE(guardedSendToClass("NSKeyedUnarchiver", "unarchiveObjectWithData:", {nullptr}).isNil());

  // CFDataCreate gives an owned reference, which autorelease passes to the pool.
  Object* garbage = autorelease(corefoundation::CFDataCreate(nullptr, reinterpret_cast<const uint8_t*>("junk"), 4));
  EXPECT_THROW(guardedSendToClass("NSKeyedUnarchiver", "unarchiveObjectWithData:", {garbage}),
               framework::ObjCException);
  // A string is not data, so the wrong argument type is refused too.
  EXPECT_THROW(guardedSendToClass("NSKeyedUnarchiver", "unarchiveObjectWithData:", {text}), framework::ObjCException);
  Object* null = guardedSendToClass("NSNull", "null").object();
  // NSNull is an object, not nil, and the archiver refuses it.
  EXPECT_THROW(guardedSendToClass("NSKeyedArchiver", "archivedDataWithRootObject:", {null}), framework::ObjCException);
}
