#pragma once
// Settings of the desktop the program asks for.
#include <cstdint>

namespace corefoundation {

// The double-click interval in milliseconds: the running Qt GUI
// application's style hint, else 500.
int32_t doubleClickIntervalMilliseconds();

}  // namespace corefoundation
