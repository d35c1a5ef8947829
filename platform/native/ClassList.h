#pragma once
// The built-in classes of platform/native and their start-up.
#include "platform/runtime/Registry.h"

namespace native {

// Registers every built-in class of platform/native: the registrar that
// registrar/ClassRegistrar.cpp installs in every program linking the
// library, which the registry runs once, before its first use. Classes of
// platform/native add their registration here.
void registerBuiltInClasses();

// The parts of the start-up, one per source file.
void registerRootClass();          // NSObject (NSObjectClass.cpp)
void registerExceptionClass();     // NSException (NativeException.cpp)
void registerFoundationClasses();  // Foundation stand-ins over Core Foundation

}  // namespace native
