/*
 * Registers the service classes twice and then looks each one up by name, so that a missing
 * registration is reported with the name of the class.
 */
#include "platform/native/ServiceClasses.h"

#include <gtest/gtest.h>

#include "platform/runtime/Registry.h"

TEST(ServiceClasses, EveryServiceClassCanBeFoundByNameOnceRegistered) {
  native::registerServiceClasses();
  native::registerServiceClasses();  // a second call changes nothing
  for (const char* name : {"NSBundle", "NSProcessInfo", "NSRunningApplication", "NSFileManager", "NSWorkspace",
                           "NSDocument", "NSImage", "NSKeyedArchiver", "NSKeyedUnarchiver", "NSPrintInfo"}) {
    EXPECT_NE(native::classNamed(name), nullptr) << name;
  }
}
