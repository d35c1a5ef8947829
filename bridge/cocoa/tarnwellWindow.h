#pragma once
// The interface kit's window helpers (module tarnwell): named frames kept
// by the system and pulled onto their screen, frame changes, the style
// mask, layer backing, title visibility, window animation, controls in the
// title-bar area and the colour panel's opacity.
//
// A nil window or control raises NilObjectException before any native
// message; native exceptions come back as framework::ObjCException.
#include <cstdint>

#include "platform/framework/String.h"
#include "platform/framework/ui/Geometry.h"
#include "platform/framework/ui/RectControl.h"
#include "platform/framework/ui/Window.h"
#include "platform/runtime/Object.h"

namespace tarnwell {

// True only while constrainToScreen changes a window's frame itself.
extern bool disableconstrain;

// The screen-fitting rule in Cocoa's screen coordinates (y-up): the frame
// `frame` fitted into the visible area `visible`. The upper edge is pulled
// down into the area; with `fitLowerEdgeAndSides`, a frame reaching below
// it is raised (shrunk when `resizable`, its upper edge kept), kept at
// least 10 points inside at the right and no wider than the area.
framework::ui::Rect fittedFrame(const framework::ui::Rect& frame, const framework::ui::Rect& visible,
                                bool fitLowerEdgeAndSides, bool resizable);
// Applies the rule to the window on its screen (the primary screen when it
// is on none); nothing where screens cannot be read, and nothing while
// disableconstrain is true. A frame that differs in whole points is sent
// with "setFrame:display:".
void constrainToScreen(framework::ui::Window* window, bool fitLowerEdgeAndSides);
// "setFrameAutosaveName:" (false when refused, for instance because another
// window holds the name), then the fitting rule without the option.
bool setFrameAutoSave(framework::ui::Window* window, const framework::String& name);
// "setFrame:display:animate:" with the rectangle (Cocoa screen
// coordinates), then the fitting rule without the option.
void setFrame(framework::ui::Window* window, const framework::ui::RectPtr& rect, bool animate);
int32_t styleMask(framework::ui::Window* window);
// The style mask holds 16384.
bool isFullScreen(framework::ui::Window* window);
// The content view as an address-width integer.
intptr_t contentView(framework::ui::Window* window);
void NSViewSetWantsLayer(native::Object* view, bool wants);
// Layer backing of the window's content view, or of the control's view.
void setWantsLayer(framework::ui::Window* window, bool wants);
void setWantsLayer(framework::ui::RectControl* control, bool wants);
// 0 title visible, 1 hidden; nothing where the window lacks the selector.
void setTitleVisibility(framework::ui::Window* window, int32_t visibility);
// Cocoa's window animation numbers; nothing where the window lacks the
// selector.
void setAnimationBehaviour(framework::ui::Window* window, int32_t behaviour);
// Moves the control's view into the window's frame view, its frame
// numbers unchanged.
void lockToTitleBar(framework::ui::RectControl* control);
// "setShowsAlpha:" to the shared colour panel.
void setColorPanelShowsAlpha(bool shows);

}  // namespace tarnwell
