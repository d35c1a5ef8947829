#pragma once
// The interface kit's toolbar item controls (module tarnwell): a framework
// control's view put into a native toolbar item, and the toolbar's display
// mode. Both act on the native toolbar of the toolbar's window; without
// one they change nothing. A nil toolbar or control raises
// NilObjectException; an index outside the items comes back as
// framework::ObjCException.
#include <cstdint>

#include "platform/framework/String.h"
#include "platform/framework/ui/RectControl.h"
#include "platform/framework/ui/Toolbar.h"

namespace tarnwell {

// Cocoa's toolbar display modes (2: icons only).
using NSToolbarDisplayMode = int32_t;

// The first item whose name equals `name` (any case) gets the control.
void setItemControl(framework::ui::Toolbar* toolbar, const framework::String& name,
                    framework::ui::RectControl* control);
// The item at the index gets the control's view, fixed at the view's
// whole-point frame size; the control stops following the window's right
// and bottom edges.
void setItemControl(framework::ui::Toolbar* toolbar, int32_t index, framework::ui::RectControl* control);
void setDisplayMode(framework::ui::Toolbar* toolbar, NSToolbarDisplayMode mode);

}  // namespace tarnwell
