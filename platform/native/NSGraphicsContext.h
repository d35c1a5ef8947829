#pragma once
// AppKit's graphics context over a Core Graphics context. Each fiber (the
// main thread counts as one) has its own current context and its own stack
// of saved graphics states:
// +saveGraphicsState pushes the current context and saves its Core Graphics
// state; +restoreGraphicsState pops, makes the popped context current again
// and restores its Core Graphics state (nothing when nothing was saved).
//
// Messages: +graphicsContextWithCGContext:flipped:,
// +graphicsContextWithGraphicsPort:flipped:, +currentContext,
// +setCurrentContext:, +saveGraphicsState, +restoreGraphicsState,
// -saveGraphicsState, -restoreGraphicsState, -CGContext, -graphicsPort,
// -isFlipped, -isDrawingToScreen (true on a widget, false on an image,
// a printer or a PDF), -setShouldAntialias:, -shouldAntialias,
// -setImageInterpolation: (1, none, turns smooth scaling off),
// -imageInterpolation, -setPatternPhase: (an NSPoint: where pattern tiles
// start, saved with the state), -patternPhase.
#include "platform/coregraphics/CGContext.h"
#include "platform/runtime/Registry.h"

namespace native {

class NSGraphicsContext : public Object {
 public:
  // Retains the Core Graphics context.
  NSGraphicsContext(coregraphics::CGContextRef context, bool flipped);
  ~NSGraphicsContext() override;
  static ClassRecord& classRecord();

  coregraphics::CGContextRef cgContext() const { return context_; }
  // An object another library keeps with this context (retained, released
  // with it), or nil: the Core Image context of this graphics context.
  Object* attachedObject() const { return attached_.get(); }
  void setAttachedObject(Object* object);
  bool isFlipped() const { return flipped_; }
  bool shouldAntialias() const;
  // NSImageInterpolation numbers.
  void setImageInterpolation(int32_t interpolation);
  int32_t imageInterpolation() const;

  // The running fiber's current context (not retained for the caller).
  static NSGraphicsContext* current();
  static void setCurrent(NSGraphicsContext* context);
  static void saveGraphicsState();
  static void restoreGraphicsState();
  // Saved states of the running fiber.
  static size_t savedStateCount();

 private:
  coregraphics::CGContextRef context_;
  bool flipped_;
  Owned<Object> attached_;
};

void registerGraphicsContextClass();

}  // namespace native
