#pragma once
// The interface kit's graphics-context helpers (module tarnwell), kept in
// the Cocoa bridge so that its value conversions can draw; the interface
// kit uses them from here.
#include <cstdint>

#include "platform/coregraphics/CGContext.h"
#include "platform/framework/ui/Graphics.h"
#include "platform/runtime/Object.h"

namespace tarnwell {

// An autoreleased NSGraphicsContext drawing into the graphics object's Core
// Graphics context (graphicsContextWithCGContext:flipped:, or
// graphicsContextWithGraphicsPort:flipped: where the class lacks the
// first). A nil graphics object raises NilObjectException.
native::Object* NSGContextWithGraphics(const framework::ui::GraphicsPtr& graphics, bool flipped);
// An autoreleased NSGraphicsContext drawing into the Core Graphics context
// (the same two messages); nil for a nil context.
native::Object* NSGContextWithCGContext(coregraphics::CGContextRef context, bool flipped);
// Saves the graphics state, then makes the context current; answers true.
// Pair it with one NSGContextRestoreGraphicsState.
bool NSGContextSetCurrent(native::Object* context);
// Restores the state saved last, the context current then included.
void NSGContextRestoreGraphicsState();

// The current context (not retained), nil when none.
native::Object* NSGContextCurrent();
// Saves the graphics state (the current context included).
void NSGContextSaveState();
// Makes the graphics object's context current: false, changing nothing,
// when the current context already draws into the graphics object's Core
// Graphics context (a view's own Paint event) or when no context can be
// made (logged); otherwise saves the state, switches and answers true.
// Pair a true answer with one NSGContextRestoreGraphicsState. A nil
// graphics object raises NilObjectException.
bool NSGContextSetCurrent(const framework::ui::GraphicsPtr& graphics);
// The context's Core Graphics context as an address-width integer ("CGContext",
// or "graphicsPort" where the class lacks the newer constructor); 0 for nil.
intptr_t NSGContextGetCGContext(native::Object* context);
// Whether the context draws to the screen; false for nil.
bool NSGContextIsDrawingToScreen(native::Object* context);
// The pattern phase, narrowed to single precision.
void NSGContextSetPatternPhase(native::Object* context, double x, double y);
void NSGContextSetAntialias(native::Object* context, bool antialias);
// NSImageInterpolation: 0 default, 1 none, 2 low, 3 high, 4 medium.
void NSGContextSetInterpolation(native::Object* context, int32_t interpolation);

}  // namespace tarnwell
