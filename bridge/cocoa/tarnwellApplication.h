#pragma once
// The interface kit's application helpers (module tarnwell): the name the
// user sees, the shared application object, the front-most document window
// and Bring All to Front. The first three are the identity module's own
// answers. A native exception comes back as framework::ObjCException.
#include "platform/framework/String.h"
#include "platform/framework/ui/Window.h"
#include "platform/runtime/Object.h"

namespace tarnwell {

// The running application's localised name without its first ".debug".
framework::String localizedAppName();
// The shared NSApplication (not owned).
native::Object* sharedApplication();
// The front-most window of the window list whose frame type is the
// document window's (0); nil when there is none.
framework::ui::Window* firstDocWindow();
// Sends "arrangeInFront:" to the shared application: the program's windows
// come to the front in the window list's order, the front-most in front.
void arrangeInFront();

}  // namespace tarnwell
