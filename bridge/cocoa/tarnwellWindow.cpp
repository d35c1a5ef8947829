/*
 * Reads and changes windows through native messages, and keeps their frames within the screen. A
 * native frame is turned into a whole-point rectangle, adjusted by fittedFrame, which is plain
 * arithmetic, and sent back only if it changed. setFrame and setFrameAutoSave both end in
 * constrainToScreen, and disableconstrain stops that function from re-entering itself. The
 * remaining functions mostly forward one setting, and those for title visibility and animation
 * behaviour first test that the window answers the selector.
 */
#include "bridge/cocoa/tarnwellWindow.h"

#include <algorithm>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ScopeExit.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

namespace tarnwell {

// One flag for all windows: while it is true, constrainToScreen returns without moving any of
// them.
bool disableconstrain = false;

namespace {

template <class T>
T* checked(T* object, const char* operation) {
  if (!object) throw framework::NilObjectException(std::string(operation) + " the window or control is nil");
  return object;
}

// A native rectangle answer as a whole-point rectangle.
framework::ui::Rect wholeRectOf(const native::Value& answer) {
  // Fractions are dropped, so a width of 800.5 is handled as 800 from here on.
  const auto r = native::geometryArgument<native::NSRect32>(answer, native::kNSRectType);
  return *VelaRect(TWMakeRect(r.x, r.y, r.width, r.height));
}

native::Value nativeRect(const framework::ui::Rect& rect) {
  const TWRect32 r = rectOf(TWMakeRect(rect.Left, rect.Top, rect.Width, rect.Height));
  return native::Value(native::Structure::of(native::kNSRectType,
                                             native::NSRect32{r.origin.x, r.origin.y, r.size.width, r.size.height}));
}

// These rectangles keep the native coordinates, where y grows upwards. Top therefore holds the
// lower edge: Top 100 with Height 600 puts the upper edge at 700.
int32_t upperEdge(const framework::ui::Rect& r) { return r.Top + r.Height; }
int32_t rightEdge(const framework::ui::Rect& r) { return r.Left + r.Width; }

}  // namespace

framework::ui::Rect fittedFrame(const framework::ui::Rect& frame, const framework::ui::Rect& visible,
                                bool fitLowerEdgeAndSides, bool resizable) {
  framework::ui::Rect fitted = frame;
  // Lowers a window that sticks out above without changing its height. With the visible upper edge
  // at 900, a frame of Top 400 and Height 600 reaches 1000, so Top becomes 900 - 600 = 300.
  if (upperEdge(visible) < upperEdge(frame)) fitted.Top = upperEdge(visible) - frame.Height;
  // The test reads the incoming frame, not the one just lowered, and it governs the side
  // adjustments too.
  if (fitLowerEdgeAndSides && frame.Top < visible.Top) {
    // Taken before Top is overwritten, so that a resizable window keeps its upper edge and gives
    // up height. With visible Top 50, a frame of Top 20 and Height 500 has its upper edge at 520
    // and ends with Height 470; a fixed-size one keeps 500 and moves up by 30.
    const int32_t upper = upperEdge(fitted);
    fitted.Top = visible.Top;
    if (resizable) fitted.Height = upper - visible.Top;
    // Left ends up between the visible left edge and 10 points short of the right one: with a
    // visible right edge of 1440, a Left of 1435 becomes 1430.
    if (fitted.Left < visible.Left)
      fitted.Left = visible.Left;
    else if (rightEdge(visible) - 10 <= fitted.Left)
      fitted.Left = rightEdge(visible) - 10;
    fitted.Width = std::min(fitted.Width, visible.Width);
  }
  return fitted;
}

void constrainToScreen(framework::ui::Window* window, bool fitLowerEdgeAndSides) {
  native::Object* nativeWindow = checked(window, "tarnwell.constrainToScreen")->handle();
  if (disableconstrain) return;
  native::Object* screen = native::guardedSend(nativeWindow, "screen").object();
  // A window that lies on no screen answers nil here, so the main screen is used instead; with no
  // screen at all the frame stays as it is.
  if (!screen) screen = native::guardedSendToClass("NSScreen", "mainScreen").object();
  if (!screen) return;
  const framework::ui::Rect visible = wholeRectOf(native::guardedSend(screen, "visibleFrame"));
  const framework::ui::Rect frame = wholeRectOf(native::guardedSend(nativeWindow, "frame"));
  const framework::ui::Rect fitted = fittedFrame(frame, visible, fitLowerEdgeAndSides, window->resizeable());
  if (fitted.Top == frame.Top && fitted.Height == frame.Height && fitted.Left == frame.Left &&
      fitted.Width == frame.Width)
    return;
  // Setting the frame can trigger code that calls back into this function, so the flag goes up
  // first. The scope exit lowers it even when the message raises; plain false is the right value
  // to restore, as the test above let only false through.
  disableconstrain = true;
  framework::ScopeExit constrainAgain([] { disableconstrain = false; });
  native::guardedSend(nativeWindow, "setFrame:display:", {nativeRect(fitted), true});
}

bool setFrameAutoSave(framework::ui::Window* window, const framework::String& name) {
  native::Object* nativeWindow = checked(window, "tarnwell.setFrameAutoSave")->handle();
  native::Object* text = native::autorelease(Mervane2015::createString(name));
  const bool accepted = native::guardedSend(nativeWindow, "setFrameAutosaveName:", {text}).boolValue();
  // Taking the name can move the window to a frame stored under it, so the result is constrained,
  // whether or not the name was accepted.
  constrainToScreen(window, false);
  return accepted;
}

void setFrame(framework::ui::Window* window, const framework::ui::RectPtr& rect, bool animate) {
  native::Object* nativeWindow = checked(window, "tarnwell.setFrame")->handle();
  if (!rect) throw framework::NilObjectException("tarnwell.setFrame the rectangle is nil");
  native::guardedSend(nativeWindow, "setFrame:display:animate:", {nativeRect(*rect), true, animate});
  // With false only the upper edge is brought in; a frame that runs off the sides or the bottom
  // stays as requested.
  constrainToScreen(window, false);
}

int32_t styleMask(framework::ui::Window* window) {
  return native::guardedSend(checked(window, "tarnwell.styleMask")->handle(), "styleMask").int32Value();
}

// 16384 is bit 14 of the mask, tested alone so that other style bits do not matter: 16399 (16384 +
// 15) answers true, 15 answers false.
bool isFullScreen(framework::ui::Window* window) { return (styleMask(window) & 16384) == 16384; }

intptr_t contentView(framework::ui::Window* window) {
  native::Object* view = native::guardedSend(checked(window, "tarnwell.contentView")->handle(), "contentView").object();
  return reinterpret_cast<intptr_t>(view);
}

void NSViewSetWantsLayer(native::Object* view, bool wants) { native::guardedSend(view, "setWantsLayer:", {wants}); }

void setWantsLayer(framework::ui::Window* window, bool wants) {
  NSViewSetWantsLayer(reinterpret_cast<native::Object*>(contentView(window)), wants);
}

void setWantsLayer(framework::ui::RectControl* control, bool wants) {
  NSViewSetWantsLayer(checked(control, "tarnwell.wantsLayer")->handle(), wants);
}

void setTitleVisibility(framework::ui::Window* window, int32_t visibility) {
  native::Object* nativeWindow = checked(window, "tarnwell.titleVisibility")->handle();
  // Sending a selector that the window lacks would raise, so on such a system the call does
  // nothing.
  if (respondsToSelector(nativeWindow, "setTitleVisibility:"))
    native::guardedSend(nativeWindow, "setTitleVisibility:", {visibility});
}

void setAnimationBehaviour(framework::ui::Window* window, int32_t behaviour) {
  native::Object* nativeWindow = checked(window, "tarnwell.animationBehaviour")->handle();
  if (respondsToSelector(nativeWindow, "setAnimationBehavior:"))
    native::guardedSend(nativeWindow, "setAnimationBehavior:", {behaviour});
}

void lockToTitleBar(framework::ui::RectControl* control) {
  checked(control, "tarnwell.lockToTitleBar");
  // A control that is not in a window raises the same exception as a nil control.
  framework::ui::Window* window = checked(control->ownerWindow(), "tarnwell.lockToTitleBar");
  native::Object* content = native::guardedSend(window->handle(), "contentView").object();
  // The content view's superview is the window's own frame view, which also covers the title bar.
  // The control's view becomes its topmost subview; its frame numbers are not converted, so they
  // now count from the frame view's origin.
  native::Object* frameView = native::guardedSend(content, "superview").object();
  native::Object* view = control->handle();
  native::guardedSend(view, "removeFromSuperviewWithoutNeedingDisplay");
  native::guardedSend(frameView, "addSubview:", {view});
}

void setColorPanelShowsAlpha(bool shows) {
  // The panel is shared by the whole application, so the setting affects every later use of it.
  native::Object* panel = native::guardedSendToClass("NSColorPanel", "sharedColorPanel").object();
  native::guardedSend(panel, "setShowsAlpha:", {shows});
}

}  // namespace tarnwell
