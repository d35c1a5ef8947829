#pragma once
// The application style library: every design built as a card, filed under
// its themes, its preview rendered and the binary index written, all
// through the style library's own classes.
#include "tools/resourcegen/Identifiers.h"

namespace resourcegen {

// Needs the occasion themes, the image library and the style library
// initialised over the staged tree. Raises std::runtime_error when a
// design names an unknown theme or image, or a write fails.
void writeStyleLibrary(identifierRegistry& ids);

}  // namespace resourcegen
