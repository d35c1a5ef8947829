#pragma once
// Type-encoding texts of methods ("v@:@", "{TQRect32=ffff}@:", "q16@0:8"):
// the kind of each part and the conversions a typed call makes.
#include <string>
#include <vector>

#include "platform/runtime/Registry.h"

namespace native {

// The first character of each type in the text, in order: the result, the
// receiver, the selector, then the arguments. Offsets and qualifiers are
// skipped; a structure gives '{', a pointer '^'.
std::vector<char> typeKinds(const std::string& types);

// The value as a C call converts it to a parameter or result of that kind:
// numbers and Booleans take the width of a numeric kind ('c' keeps a
// Boolean), 'v' gives the zero value; other kinds leave the value as it is.
Value coerceTo(char kind, const Value& value);

// Whether the kind is a number or a Boolean.
bool isNumericKind(char kind);

}  // namespace native
