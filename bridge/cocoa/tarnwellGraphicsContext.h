#pragma once
// The interface kit's graphics-context helpers (module tarnwell), kept in
// the Cocoa bridge so that its value conversions can draw; the interface
// kit uses them from here.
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

}  // namespace tarnwell
