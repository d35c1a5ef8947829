#pragma once
// The system constants that the program finds by name through the system
// bundles: each row is a data symbol with the value the desktop system
// exports under that name. String constants and the Boolean objects are
// reached through the address of the variable holding them; the callback
// structures through their own address; a CGFloat (a double here) through
// the address of its value.
#include <string>

#include "platform/corefoundation/CFBase.h"

namespace corefoundation {

// The address of the named symbol, or NULL when no row has that name
// (names compare exactly).
void* constantSymbolAddress(const std::string& name);

// The value of a named constant of the table (a permanent object), or NULL.
CFTypeRef constantValue(const std::string& name);

}  // namespace corefoundation
