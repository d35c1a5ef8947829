#pragma once
// What the native file services share: the path of a file URL argument, a
// file URL made from a path, and errors handed back through an NSError
// out-parameter.
#include <string>

#include "platform/runtime/Registry.h"

namespace native {

// The decoded path of an NSURL with the "file" scheme; "" for anything
// else (nil, another scheme, an object that is no URL).
std::string filePathOfURL(const Value& url);
// An autoreleased file URL of an absolute path; nil for a relative one.
Object* fileURLOfPath(const std::string& path);
// Stores an autoreleased POSIX-domain error with the system's text in
// *errorOut (an Object**), when it is given.
void storePOSIXError(void* errorOut, int error);

}  // namespace native
