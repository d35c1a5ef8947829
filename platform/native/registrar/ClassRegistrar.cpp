// Installs the built-in classes of platform/native into the registry. This
// file is compiled once and added to every program and shared library that
// links platform_native (see platform/native/CMakeLists.txt), so its
// initializer always runs, although nothing refers to it: code that only
// looks classes up by name still finds them.
#include "platform/native/ClassList.h"

namespace {

const bool installed = (native::addClassRegistrar(&native::registerBuiltInClasses), true);

}  // namespace
