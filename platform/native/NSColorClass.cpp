// The messages of NSColor (see NSColor.h) and the registration of the colour
// classes.
#include "platform/corefoundation/CFArray.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Variant.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSColor.h"
#include "platform/native/NSColorSpace.h"
#include "platform/native/NSGraphicsContext.h"

namespace cg = coregraphics;

namespace native {

namespace {

// A missing argument reads as an empty Value, so the messages below need no length test of their
// own.
Value argument(const Arguments& args, size_t i) { return i < args.size() ? args[i] : Value(); }

// An object argument, also when it comes as a pointer.
Object* objectArgument(const Arguments& args, size_t i) {
  const Value value = argument(args, i);
  // Core Graphics references may arrive as plain pointers. The cast checks nothing, so such a
  // pointer must point to an Object; the callers test the actual class afterwards with
  // dynamic_cast.
  return value.tag() == Value::Tag::Pointer ? static_cast<Object*>(value.pointerValue()) : value.object();
}

// Used by the messages that get the raw receiver; a receiver that is no NSColor raises with the
// selector's name at hand.
NSColor* receiver(const Value& self, SEL cmd) {
  auto* color = self.objectAs<NSColor>();
  if (!color) detail::raiseWrongReceiver(cmd, self);
  return color;
}

std::string descriptionOf(const NSColor* color) {
  std::string text = color->colorSpaceName();
  // For labelColor this gives "NSNamedColorSpace System labelColor". A pattern colour has no
  // components, so its text is the space name alone.
  if (color->kind() == NSColor::Kind::System) return text + " System " + color->systemColorName();
  for (double c : color->components()) text += " " + framework::formatDouble(c);
  return text;
}

[[noreturn]] void raiseNotValid(SEL cmd, const NSColor* color) {
  raiseNativeException(kNSInvalidArgumentException, "*** -" + selectorName(cmd) + " not valid for the NSColor " +
                                                        descriptionOf(color) + "; need to first convert colorspace.");
}

// The receiver when it is a component colour whose space has that model
// (any model for kCGColorSpaceModelUnknown); raises otherwise.
NSColor* componentColor(const Value& self, SEL cmd, cg::CGColorSpaceModel model = cg::kCGColorSpaceModelUnknown) {
  NSColor* color = receiver(self, cmd);
  // Must come before the model test: pattern and system colours have a null space, which the next
  // line would dereference.
  if (color->kind() != NSColor::Kind::Components) raiseNotValid(cmd, color);
  if (model != cg::kCGColorSpaceModelUnknown && color->cgColorSpace()->model() != model) raiseNotValid(cmd, color);
  return color;
}

// Takes over the caller's reference to the space: the new colour retains it and the caller's
// reference is released. Pass a space just created or retained, not a borrowed one. A null space
// gives nil.
Value componentColorIn(cg::CGColorSpaceRef space, std::vector<double> components) {
  if (!space) return Value();
  auto* color = autoreleased(new NSColor(space, std::move(components)));
  cg::CGColorSpaceRelease(space);
  return color;
}

// Makes a new object per call. The name is not checked here; it is looked up when the colour is
// resolved.
Value systemColor(const char* name) { return autoreleased(new NSColor(std::string(name))); }

// ------------------------------------------------------------ factories

void addComponentFactories(ClassRecord* cls) {
  // In the type strings "@" is an object, "#" the class, ":" the selector and "d" a double, so
  // four "d" stand for the four double parameters of the function. Keep the two in step when
  // changing either.
  addClassMethod(
      cls, "colorWithCalibratedRed:green:blue:alpha:", "@#:dddd",
      [](ClassRecord*, double red, double green, double blue, double alpha) {
        return componentColorIn(cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceGenericRGB), {red, green, blue, alpha});
      });
  addClassMethod(cls, "colorWithDeviceRed:green:blue:alpha:", "@#:dddd",
                 [](ClassRecord*, double red, double green, double blue, double alpha) {
                   return componentColorIn(cg::CGColorSpaceCreateDeviceRGB(), {red, green, blue, alpha});
                 });
  addClassMethod(cls, "colorWithCalibratedWhite:alpha:", "@#:dd", [](ClassRecord*, double white, double alpha) {
    return componentColorIn(cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceGenericGray), {white, alpha});
  });
  addClassMethod(cls, "colorWithDeviceWhite:alpha:", "@#:dd", [](ClassRecord*, double white, double alpha) {
    return componentColorIn(cg::CGColorSpaceCreateDeviceGray(), {white, alpha});
  });
  addClassMethod(cls, "colorWithDeviceCyan:magenta:yellow:black:alpha:", "@#:ddddd",
                 [](ClassRecord*, double c, double m, double y, double k, double alpha) {
                   return componentColorIn(cg::CGColorSpaceCreateDeviceCMYK(), {c, m, y, k, alpha});
                 });
  // A grey colour, so -redComponent and its siblings raise for it until it is converted to RGB.
  addClassMethod(cls, "clearColor", "@#:", [](ClassRecord*) {
    return componentColorIn(cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceGenericGray), {0.0, 0.0});
  });
  addClassMethod(cls, "colorWithColorSpace:components:count:", "@#:@^dq",
                 [](const Value&, SEL, const Arguments& args) -> Value {
                   auto* space = dynamic_cast<NSColorSpace*>(objectArgument(args, 0));
                   const auto* values = static_cast<const double*>(argument(args, 1).pointerValue());
                   const int64_t count = argument(args, 2).int64Value();
                   // A pattern space is refused however many values come with it, as is an
                   // argument that is no NSColorSpace or a null value pointer.
                   if (!space || !values || space->cgColorSpace()->model() == cg::kCGColorSpaceModelPattern)
                     return Value();
                   // An RGB space needs 3 + 1 = 4 values: a count of 3 gives nil, and with a count
                   // of 6 only the first four are read.
                   const size_t needed = space->cgColorSpace()->componentCount() + 1;
                   // Compared as signed numbers, so a negative count gives nil instead of turning
                   // into a huge unsigned one.
                   if (count < int64_t(needed)) return Value();
                   // The space belongs to the NSColorSpace object; the extra reference is the one
                   // componentColorIn releases.
                   cg::CGColorSpaceRef cgSpace = cg::CGColorSpaceRetain(space->cgColorSpace());
                   return componentColorIn(cgSpace, std::vector<double>(values, values + needed));
                 });
}

void addConvertingFactories(ClassRecord* cls) {
  addClassMethod(cls, "colorWithCGColor:", "@#:^{CGColor=}", [](const Value&, SEL, const Arguments& args) -> Value {
    auto* color = dynamic_cast<cg::ColorObject*>(objectArgument(args, 0));
    // A pattern has no component values to copy into a component colour, so it gives nil.
    if (!color || color->patternImage()) return Value();
    const std::vector<float>& values = color->components();
    // Keeps the space of the given colour. The values were floats, so they return as the nearest
    // float: 0.1 reads as about 0.1000000015.
    return componentColorIn(cg::CGColorSpaceRetain(color->space()), std::vector<double>(values.begin(), values.end()));
  });
  addClassMethod(cls, "colorWithCIColor:", "@#:@", [](const Value&, SEL, const Arguments& args) -> Value {
    Object* ciColor = objectArgument(args, 0);
    if (!ciColor) return Value();
    std::vector<double> rgba;
    // Asks by message and does not test the class, so any object answering these four selectors
    // will do. The order matters: it is the component order of the RGB space below, with alpha
    // last.
    for (const char* selector : {"red", "green", "blue", "alpha"})
      rgba.push_back(sendMessage(ciColor, selector).doubleValue());
    // The result has the RGB model, so the RGB readers accept it, but its space name is
    // "NSCustomColorSpace", as sRGB is neither the device nor the generic space.
    return componentColorIn(cg::CGColorSpaceCreateWithName(cg::kCGColorSpaceSRGB), std::move(rgba));
  });
  addClassMethod(cls, "colorWithPatternImage:", "@#:@", [](const Value&, SEL, const Arguments& args) -> Value {
    Object* image = objectArgument(args, 0);
    if (!image) return Value();
    Value cgImage =
        sendMessage(image, "CGImageForProposedRect:context:hints:", {Value::pointer(nullptr), Value(), Value()});
    // The image may hand back its CGImage as a pointer or as an object; both forms end in the same
    // class test, and anything but an image gives nil.
    Object* object =
        cgImage.tag() == Value::Tag::Pointer ? static_cast<Object*>(cgImage.pointerValue()) : cgImage.object();
    auto* pattern = dynamic_cast<cg::ImageObject*>(object);
    if (!pattern) return Value();
    // The colour keeps the original image for -patternImage beside the CGImage that is tiled.
    return autoreleased(new NSColor(image, pattern));
  });
}

void addSystemColors(ClassRecord* cls) {
  // Each function captures only the pointer to its name. That holds because string literals live
  // as long as the program.
  for (const char* name :
       {"keyboardFocusIndicatorColor", "selectedControlColor", "alternateSelectedControlColor", "selectedMenuItemColor",
        "windowBackgroundColor", "controlBackgroundColor", "labelColor", "controlTextColor"})
    addClassMethod(cls, name, "@#:", [name](ClassRecord*) { return systemColor(name); });
  addClassMethod(cls, "controlAlternatingRowBackgroundColors", "@#:", [](ClassRecord*) -> Value {
    // These two are autoreleased, so they are still alive when the array is created; the array's
    // callbacks then retain them for as long as it exists. controlAlternatingRowColor has no
    // message of its own and is reached only through this array.
    corefoundation::CFTypeRef colors[] = {systemColor("controlBackgroundColor").object(),
                                          systemColor("controlAlternatingRowColor").object()};
    // Hands the reference from CFArrayCreate to the autorelease pool, so the caller gets an array
    // it need not release.
    return autorelease(corefoundation::CFArrayCreate(nullptr, colors, 2, &corefoundation::kCFTypeArrayCallBacks));
  });
}

// ------------------------------------------------------------- readers

void addSpaceReaders(ClassRecord* cls) {
  addInstanceMethod(cls, "colorSpaceName", "@@:", [](NSColor* self) { return makeString(self->colorSpaceName()); });
  addInstanceMethod(cls, "colorSpace", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    // Only component colours have a space to wrap; pattern and system colours raise in
    // componentColor.
    return autoreleased(new NSColorSpace(componentColor(self, cmd)->cgColorSpace()));
  });
  addInstanceMethod(cls, "colorUsingColorSpaceName:", "@@:@",
                    [](const Value& self, SEL cmd, const Arguments& args) -> Value {
                      NSColor* color = receiver(self, cmd);
                      const Value name = argument(args, 0);
                      // A nil name gives nil here, before stringArgument is asked to read it as a
                      // string.
                      if (name.isNil()) return Value();
                      return color->converted(stringArgument(name, cmd));
                    });
  addInstanceMethod(cls, "catalogNameComponent", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    NSColor* color = receiver(self, cmd);
    // The catalogue messages are for system colours only; component and pattern colours raise.
    if (color->kind() != NSColor::Kind::System) raiseNotValid(cmd, color);
    return makeString("System");
  });
  addInstanceMethod(cls, "colorNameComponent", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    NSColor* color = receiver(self, cmd);
    if (color->kind() != NSColor::Kind::System) raiseNotValid(cmd, color);
    return makeString(color->systemColorName());
  });
  addInstanceMethod(cls, "patternImage", "@@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    NSColor* color = receiver(self, cmd);
    if (color->kind() != NSColor::Kind::Pattern) raiseNotValid(cmd, color);
    return color->patternImage();
  });
  // Gives the colour's own reference, which the caller does not release. It stays valid while this
  // NSColor lives, also after a palette change.
  addInstanceMethod(cls, "CGColor", "^{CGColor=}@:", [](NSColor* self) -> Object* { return self->cgColor(); });
  addInstanceMethod(cls, "description", "@@:", [](NSColor* self) { return makeString(descriptionOf(self)); });
}

void addComponentReaders(ClassRecord* cls) {
  addInstanceMethod(cls, "numberOfComponents", "q@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    // Alpha is counted too: 2 for grey, 4 for RGB, 5 for CMYK.
    return int64_t(componentColor(self, cmd)->components().size());
  });
  addInstanceMethod(cls, "getComponents:", "v@:^d", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    const std::vector<double>& values = componentColor(self, cmd)->components();
    // The caller's buffer must have room for -numberOfComponents doubles. A null buffer is
    // skipped, but a colour of the wrong kind has already raised by then.
    if (auto* out = static_cast<double*>(argument(args, 0).pointerValue()))
      std::copy(values.begin(), values.end(), out);
    return Value();
  });
  addInstanceMethod(
      cls, "getRed:green:blue:alpha:", "v@:^d^d^d^d", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
        // The RGB model together with the constructor's resize guarantees four values, so the loop
        // needs no bounds test. A grey colour raises here and is not converted silently.
        const std::vector<double>& values = componentColor(self, cmd, cg::kCGColorSpaceModelRGB)->components();
        for (size_t i = 0; i < 4; ++i)
          if (auto* out = static_cast<double*>(argument(args, i).pointerValue())) *out = values[i];
        return Value();
      });
  // The position in this list is the index into the components, so the order must stay red, green,
  // blue.
  const char* rgbReaders[] = {"redComponent", "greenComponent", "blueComponent"};
  for (size_t i = 0; i < 3; ++i)
    addInstanceMethod(cls, rgbReaders[i], "d@:", [i](const Value& self, SEL cmd, const Arguments&) -> Value {
      return componentColor(self, cmd, cg::kCGColorSpaceModelRGB)->components()[i];
    });
  addInstanceMethod(cls, "whiteComponent", "d@:", [](const Value& self, SEL cmd, const Arguments&) -> Value {
    return componentColor(self, cmd, cg::kCGColorSpaceModelMonochrome)->components()[0];
  });
  // Unlike the readers above it works for each kind and does not raise; a pattern colour answers
  // 1.
  addInstanceMethod(cls, "alphaComponent", "d@:", [](NSColor* self) { return self->alpha(); });
}

// ------------------------------------------------------------- drawing

void colourCurrentContext(NSColor* color, bool fill, bool stroke) {
  NSGraphicsContext* current = NSGraphicsContext::current();
  // Setting a colour with no current context, or one without a CGContext, does nothing.
  if (!current || !current->cgContext()) return;
  // A system colour is resolved at this moment. The context goes on with that colour after a
  // palette change, until the colour is set again.
  cg::CGColorRef cgColor = color->cgColor();
  if (fill) cg::CGContextSetFillColorWithColor(current->cgContext(), cgColor);
  if (stroke) cg::CGContextSetStrokeColorWithColor(current->cgContext(), cgColor);
}

void addSetters(ClassRecord* cls) {
  addInstanceMethod(cls, "set", "v@:", [](NSColor* self) { colourCurrentContext(self, true, true); });
  addInstanceMethod(cls, "setFill", "v@:", [](NSColor* self) { colourCurrentContext(self, true, false); });
  addInstanceMethod(cls, "setStroke", "v@:", [](NSColor* self) { colourCurrentContext(self, false, true); });
}

}  // namespace

void registerColorClass() {
  // Registers NSColorSpace along with NSColor, so callers need only this function for both
  // classes.
  registerColorSpaceClass();
  ClassRecord* cls = registerClass(NSColor::classRecord(), "NSObject");
  addComponentFactories(cls);
  addConvertingFactories(cls);
  addSystemColors(cls);
  addSpaceReaders(cls);
  addComponentReaders(cls);
  addSetters(cls);
}

}  // namespace native
