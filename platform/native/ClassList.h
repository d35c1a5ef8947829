#pragma once
// Inside the registry: the built-in classes and their start-up.
#include "platform/native/Registry.h"

namespace native {

// Registers every built-in class (run once by the registry, before its
// first use). Classes of platform/native add their registration here.
void registerBuiltInClasses();

// A fresh instance for `alloc` sent to the class: made by the nearest
// class with an allocator; an inherited one gets the class's record.
Object* allocateInstance(ClassRecord* cls);

// The parts of the start-up, one per source file.
void registerRootClass();          // NSObject (NSObjectClass.cpp)
void registerExceptionClass();     // NSException (NativeException.cpp)
void registerFoundationClasses();  // Foundation stand-ins over Core Foundation

}  // namespace native
