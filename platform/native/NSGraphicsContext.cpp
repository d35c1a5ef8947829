/*
 * Keeps, for each fiber, the graphics context that drawing goes to and a stack of saved ones, and
 * registers the messages that work on them. The fiber's record sits in one map keyed by the
 * running thread object; setting or saving creates it, and it is erased once it holds nothing.
 * Setting, saving and restoring move retains between the current slot and the stack, so a stored
 * pointer that is not nil owns one reference. Antialiasing, interpolation and pattern phase are
 * read from and written to the Core Graphics context itself.
 */
#include "platform/native/NSGraphicsContext.h"

#include <unordered_map>
#include <vector>

#include "platform/framework/Thread.h"
#include "platform/native/AppKitFunctions.h"

namespace native {

namespace {

struct FiberState {
  NSGraphicsContext* current = nullptr;   // retained
  // A nil entry records a save made while no context was current; it keeps saves and restores
  // paired, and restoring it makes nil current again.
  std::vector<NSGraphicsContext*> saved;  // retained (nil allowed)
};

std::unordered_map<const void*, FiberState>& fiberStates() {
  // Allocated once and never deleted, so no destructor runs at exit and late callers still find
  // the map.
  static auto* states = new std::unordered_map<const void*, FiberState>;
  return *states;
}

// Creates the record when the fiber has none. A caller that may leave it blank has to end with
// forgetIfEmpty.
FiberState& currentState() { return fiberStates()[framework::Thread::current()]; }

// Keeps blank records from piling up in the map. Erasing ends the life of any FiberState reference
// the caller holds for this fiber, so this must be the caller's last step.
void forgetIfEmpty() {
  auto& states = fiberStates();
  auto it = states.find(framework::Thread::current());
  if (it != states.end() && !it->second.current && it->second.saved.empty()) states.erase(it);
}

void retainIfAny(Object* o) {
  if (o) o->retain();
}
void releaseIfAny(Object* o) {
  if (o) o->release();
}

// Takes the context as a raw pointer or as an object value and checks its type id before the cast,
// because the cast itself checks nothing. Nil passes through as a null pointer, while an object of
// another type raises an exception naming the message sent.
coregraphics::CGContextRef cgContextOf(const Value& value, SEL cmd) {
  if (value.isNil()) return nullptr;
  Object* object = value.tag() == Value::Tag::Pointer ? static_cast<Object*>(value.pointerValue()) : value.object();
  if (!object || corefoundation::CFGetTypeID(object) != coregraphics::CGContextGetTypeID())
    raiseNativeException(kNSInvalidArgumentException,
                         "+[NSGraphicsContext " + selectorName(cmd) + "]: the argument is no CGContext");
  return reinterpret_cast<coregraphics::CGContextRef>(object);
}

Value makeContext(const Arguments& args, SEL cmd) {
  // A missing first argument counts as nil and gives a nil result; a missing second one means not
  // flipped.
  coregraphics::CGContextRef context = cgContextOf(args.empty() ? Value() : args[0], cmd);
  if (!context) return Value();
  bool flipped = args.size() > 1 && args[1].boolValue();
  return autoreleased(new NSGraphicsContext(context, flipped));
}

}  // namespace

bool NSGraphicsContext::shouldAntialias() const {
  // The context's state holds it; a fresh context antialiases.
  return coregraphics::CGContextGetShouldAntialias(context_);
}

void NSGraphicsContext::setImageInterpolation(int32_t interpolation) {
  // Indexed by the NSImageInterpolation number, whose order is not one of rising quality: 3 is
  // high and 4 is medium. A number outside 0 to 4 falls back to 0, the default. imageInterpolation
  // holds the reverse mapping, so the two must change together.
  static const coregraphics::CGInterpolationQuality qualities[] = {
      coregraphics::kCGInterpolationDefault, coregraphics::kCGInterpolationNone, coregraphics::kCGInterpolationLow,
      coregraphics::kCGInterpolationHigh, coregraphics::kCGInterpolationMedium};
  if (interpolation < 0 || interpolation > 4) interpolation = 0;
  coregraphics::CGContextSetInterpolationQuality(context_, qualities[interpolation]);
}

int32_t NSGraphicsContext::imageInterpolation() const {
  switch (coregraphics::CGContextGetInterpolationQuality(context_)) {
    case coregraphics::kCGInterpolationNone: return 1;
    case coregraphics::kCGInterpolationLow: return 2;
    case coregraphics::kCGInterpolationHigh: return 3;
    case coregraphics::kCGInterpolationMedium: return 4;
    default: return 0;
  }
}

NSGraphicsContext::NSGraphicsContext(coregraphics::CGContextRef context, bool flipped)
    : Object(&classRecord()), context_(context), flipped_(flipped) {
  coregraphics::CGContextRetain(context_);
}

NSGraphicsContext::~NSGraphicsContext() {
  attached_.reset();  // before the context it may draw into
  coregraphics::CGContextRelease(context_);
}

void NSGraphicsContext::setAttachedObject(Object* object) {
  // Retained before the old object is let go, so attaching the object that is already attached
  // cannot drop its last reference.
  if (object) object->retain();
  attached_.reset(object);
}

ClassRecord& NSGraphicsContext::classRecord() {
  static ClassRecord record{"NSGraphicsContext"};
  return record;
}

NSGraphicsContext* NSGraphicsContext::current() {
  auto& states = fiberStates();
  // Looks up with find instead of currentState, so merely asking leaves no blank record behind.
  auto it = states.find(framework::Thread::current());
  return it == states.end() ? nullptr : it->second.current;
}

void NSGraphicsContext::setCurrent(NSGraphicsContext* context) {
  FiberState& state = currentState();
  // The retain comes first, so setting the context that is already current cannot free it in
  // between.
  retainIfAny(context);
  releaseIfAny(state.current);
  state.current = context;
  forgetIfEmpty();
}

void NSGraphicsContext::saveGraphicsState() {
  FiberState& state = currentState();
  // The stack entry needs its own retain, since the same context also stays current. No
  // forgetIfEmpty follows because the push leaves the record filled.
  retainIfAny(state.current);
  state.saved.push_back(state.current);
  if (state.current) coregraphics::CGContextSaveGState(state.current->cgContext());
}

void NSGraphicsContext::restoreGraphicsState() {
  FiberState& state = currentState();
  if (state.saved.empty()) {
    // currentState may have just created a blank record for this restore without a save.
    forgetIfEmpty();
    return;
  }
  NSGraphicsContext* restored = state.saved.back();  // its retain passes to `current`
  state.saved.pop_back();
  // With one context saved and still current, two references exist: this releases one and the
  // popped entry's reference stays with the current slot.
  releaseIfAny(state.current);
  state.current = restored;
  // Acts on the popped context, whose state saveGraphicsState saved, and not on whichever context
  // was current in the meantime.
  if (restored) coregraphics::CGContextRestoreGState(restored->cgContext());
  forgetIfEmpty();
}

size_t NSGraphicsContext::savedStateCount() {
  auto& states = fiberStates();
  auto it = states.find(framework::Thread::current());
  return it == states.end() ? 0 : it->second.saved.size();
}

void registerGraphicsContextClass() {
  ClassRecord* cls = registerClass(NSGraphicsContext::classRecord(), "NSObject");
  addClassMethod(cls, "graphicsContextWithCGContext:flipped:", "@#:^{CGContext=}c",
                 [](const Value&, SEL cmd, const Arguments& args) { return makeContext(args, cmd); });
  addClassMethod(cls, "graphicsContextWithGraphicsPort:flipped:", "@#:^vc",
                 [](const Value&, SEL cmd, const Arguments& args) { return makeContext(args, cmd); });
  addClassMethod(cls, "currentContext", "@#:", [](ClassRecord*) { return NSGraphicsContext::current(); });
  addClassMethod(cls, "setCurrentContext:", "v#:@", [](const Value&, SEL cmd, const Arguments& args) -> Value {
    Value context = args.empty() ? Value() : args[0];
    auto* graphicsContext = context.objectAs<NSGraphicsContext>();
    // Nil is allowed and clears the current context; an object of another class also comes out of
    // objectAs as null, so the two are told apart here.
    if (!context.isNil() && !graphicsContext)
      raiseNativeException(kNSInvalidArgumentException,
                           "+[NSGraphicsContext " + selectorName(cmd) + "]: the argument is no graphics context");
    NSGraphicsContext::setCurrent(graphicsContext);
    return Value();
  });
  addClassMethod(cls, "saveGraphicsState", "v#:", [](ClassRecord*) { NSGraphicsContext::saveGraphicsState(); });
  addClassMethod(cls, "restoreGraphicsState", "v#:", [](ClassRecord*) { NSGraphicsContext::restoreGraphicsState(); });
  // The instance forms touch this context's Core Graphics state alone; the fiber's stack and its
  // current context stay as they are.
  addInstanceMethod(cls, "saveGraphicsState",
                    "v@:", [](NSGraphicsContext* self) { coregraphics::CGContextSaveGState(self->cgContext()); });
  addInstanceMethod(cls, "restoreGraphicsState",
                    "v@:", [](NSGraphicsContext* self) { coregraphics::CGContextRestoreGState(self->cgContext()); });
  addInstanceMethod(cls, "CGContext",
                    "^{CGContext=}@:", [](NSGraphicsContext* self) { return static_cast<void*>(self->cgContext()); });
  addInstanceMethod(cls, "graphicsPort",
                    "^v@:", [](NSGraphicsContext* self) { return static_cast<void*>(self->cgContext()); });
  addInstanceMethod(cls, "isFlipped", "c@:", [](NSGraphicsContext* self) { return self->isFlipped(); });
  addInstanceMethod(cls, "isDrawingToScreen", "c@:", [](NSGraphicsContext* self) {
    return coregraphics::CGContextDrawsToScreen(self->cgContext());
  });
  addInstanceMethod(cls, "setShouldAntialias:", "v@:c", [](NSGraphicsContext* self, bool antialias) {
    coregraphics::CGContextSetShouldAntialias(self->cgContext(), antialias);
  });
  addInstanceMethod(cls, "shouldAntialias", "c@:", [](NSGraphicsContext* self) { return self->shouldAntialias(); });
  // NSImageInterpolation: 0 default, 1 none, 2 low, 3 high, 4 medium.
  addInstanceMethod(cls, "setImageInterpolation:", "v@:i",
                    [](NSGraphicsContext* self, int32_t interpolation) { self->setImageInterpolation(interpolation); });
  addInstanceMethod(cls, "imageInterpolation",
                    "i@:", [](NSGraphicsContext* self) { return self->imageInterpolation(); });
  addInstanceMethod(cls, "setPatternPhase:", "v@:{NSPoint=ff}", [](NSGraphicsContext* self, const Value& phase) {
    const NSPoint32 p = geometryArgument<NSPoint32>(phase, kNSPointType);
    coregraphics::CGContextSetPatternPhase(self->cgContext(), coregraphics::CGSize{p.x, p.y});
  });
  addInstanceMethod(cls, "patternPhase", "{NSPoint=ff}@:", [](NSGraphicsContext* self) {
    const coregraphics::CGSize phase = coregraphics::CGContextGetPatternPhase(self->cgContext());
    return Structure::of(kNSPointType, NSPoint32{float(phase.width), float(phase.height)});
  });
}

}  // namespace native
