#pragma once
// Key-value coding through accessors: `valueForKey:` sends the getter of
// that name (or "is" + the capitalised key), `setValue:forKey:` the setter
// "set" + the capitalised key + ":". Scalars are boxed into NSNumber and
// NSValue objects and unboxed for scalar setters.
#include <string>

#include "platform/runtime/Registry.h"

namespace native {

inline constexpr const char* kNSUnknownKeyException = "NSUnknownKeyException";

Value valueForKeyByAccessor(const Value& self, const std::string& key);
void setValueForKeyByAccessor(const Value& self, const Value& value, const std::string& key);

}  // namespace native
