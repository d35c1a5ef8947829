#pragma once
// Helpers over the Foundation stand-ins for C++ code of the native layer:
// making and reading NSString objects (Core Foundation strings, toll-free)
// and NSNumber objects.
#include <string>

#include "platform/runtime/Registry.h"

namespace native {

// A new NSString with the UTF-8 text, autoreleased.
Object* makeString(const std::string& utf8);
// The UTF-8 text of an NSString; "" for nil or an object that is none.
std::string stringText(const Object* string);
bool isString(const Object* object);

// The text of a message argument that should be an NSString; a nil
// argument gives "". Anything else raises NSInvalidArgumentException
// naming the selector.
std::string stringArgument(const Value& value, SEL cmd);

}  // namespace native

namespace native {

// A number or Boolean as an NSNumber (numberWithInt:, numberWithLongLong:,
// numberWithFloat:, numberWithDouble:, numberWithBool:) and a structure as
// an NSValue, autoreleased; any other value unchanged.
Value boxed(const Value& scalar);
// The scalar of an NSNumber (Int64, Double or Boolean) or the structure of
// an NSValue; any other value unchanged.
Value unboxed(const Value& value);

}  // namespace native
