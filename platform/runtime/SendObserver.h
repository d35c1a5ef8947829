#pragma once
// One hook into the registry's messaging: a function called after every
// message an object has answered without raising, with the receiver and
// the selector, while it is installed (key-value observing installs it).
#include "platform/runtime/Registry.h"

namespace native {

using SendObserver = void (*)(Object* receiver, SEL selector);
// Installs the hook (nil removes it); answers the one it replaces.
SendObserver setSendObserver(SendObserver observer);

}  // namespace native
