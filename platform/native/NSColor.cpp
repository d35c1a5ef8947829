#include "platform/native/NSColor.h"

#include "platform/coregraphics/CGContext.h"
#include "platform/framework/Variant.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSGraphicsContext.h"

namespace native {

NSColor::NSColor(std::string colorSpaceName, std::vector<double> components)
    : Object(&classRecord()), colorSpaceName_(std::move(colorSpaceName)), components_(std::move(components)) {}

ClassRecord& NSColor::classRecord() {
  static ClassRecord record{"NSColor"};
  return record;
}

bool NSColor::rgba(double out[4]) const {
  if (colorSpaceName_ == kNSCalibratedRGBColorSpace && components_.size() == 4) {
    for (int i = 0; i < 4; ++i) out[i] = components_[size_t(i)];
    return true;
  }
  if (colorSpaceName_ == kNSCalibratedWhiteColorSpace && components_.size() == 2) {
    out[0] = out[1] = out[2] = components_[0];
    out[3] = components_[1];
    return true;
  }
  return false;
}

namespace {

Value argument(const Arguments& args, size_t i) { return i < args.size() ? args[i] : Value(); }

std::string descriptionOf(const NSColor* color) {
  std::string text = color->colorSpaceName();
  for (double c : color->components()) text += " " + framework::formatDouble(c);
  return text;
}

void addFactories(ClassRecord* cls) {
  addClassMethod(cls, "colorWithCalibratedRed:green:blue:alpha:", "@#:dddd",
                 [](ClassRecord*, double red, double green, double blue, double alpha) {
                   return autoreleased(new NSColor(kNSCalibratedRGBColorSpace, {red, green, blue, alpha}));
                 });
  addClassMethod(cls, "colorWithCalibratedWhite:alpha:", "@#:dd", [](ClassRecord*, double white, double alpha) {
    return autoreleased(new NSColor(kNSCalibratedWhiteColorSpace, {white, alpha}));
  });
}

void addReaders(ClassRecord* cls) {
  addInstanceMethod(cls, "colorSpaceName", "@@:", [](NSColor* self) { return makeString(self->colorSpaceName()); });
  addInstanceMethod(cls, "colorUsingColorSpaceName:", "@@:@",
                    [](const Value& self, SEL cmd, const Arguments& args) -> Value {
                      auto* color = self.objectAs<NSColor>();
                      if (!color) detail::raiseWrongReceiver(cmd, self);
                      std::string space = stringArgument(argument(args, 0), cmd);
                      if (space == color->colorSpaceName()) return self;
                      double rgba[4];
                      if (space == kNSCalibratedRGBColorSpace && color->rgba(rgba))
                        return autoreleased(new NSColor(kNSCalibratedRGBColorSpace, {rgba[0], rgba[1], rgba[2], rgba[3]}));
                      return Value();
                    });
  addInstanceMethod(cls, "getRed:green:blue:alpha:", "v@:^d^d^d^d",
                    [](const Value& self, SEL cmd, const Arguments& args) -> Value {
                      auto* color = self.objectAs<NSColor>();
                      if (!color) detail::raiseWrongReceiver(cmd, self);
                      if (color->colorSpaceName() != kNSCalibratedRGBColorSpace)
                        raiseNativeException(kNSInvalidArgumentException,
                                             "*** -getRed:green:blue:alpha: not valid for the NSColor " +
                                                 descriptionOf(color) + "; need to first convert colorspace.");
                      for (size_t i = 0; i < 4; ++i)
                        if (auto* out = static_cast<double*>(argument(args, i).pointerValue()))
                          *out = color->components()[i];
                      return Value();
                    });
  addInstanceMethod(cls, "alphaComponent", "d@:", [](NSColor* self) { return self->alpha(); });
  addInstanceMethod(cls, "description", "@@:", [](NSColor* self) { return makeString(descriptionOf(self)); });
}

// Colours that have no RGB form set nothing.
void addSetters(ClassRecord* cls) {
  addInstanceMethod(cls, "set", "v@:", [](NSColor* self) {
    NSGraphicsContext* current = NSGraphicsContext::current();
    double rgba[4];
    if (!current || !self->rgba(rgba)) return;
    coregraphics::CGContextSetRGBFillColor(current->cgContext(), rgba[0], rgba[1], rgba[2], rgba[3]);
    coregraphics::CGContextSetRGBStrokeColor(current->cgContext(), rgba[0], rgba[1], rgba[2], rgba[3]);
  });
  addInstanceMethod(cls, "setFill", "v@:", [](NSColor* self) {
    NSGraphicsContext* current = NSGraphicsContext::current();
    double rgba[4];
    if (current && self->rgba(rgba))
      coregraphics::CGContextSetRGBFillColor(current->cgContext(), rgba[0], rgba[1], rgba[2], rgba[3]);
  });
  addInstanceMethod(cls, "setStroke", "v@:", [](NSColor* self) {
    NSGraphicsContext* current = NSGraphicsContext::current();
    double rgba[4];
    if (current && self->rgba(rgba))
      coregraphics::CGContextSetRGBStrokeColor(current->cgContext(), rgba[0], rgba[1], rgba[2], rgba[3]);
  });
}

}  // namespace

void registerColorClass() {
  ClassRecord* cls = registerClass(NSColor::classRecord(), "NSObject");
  addFactories(cls);
  addReaders(cls);
  addSetters(cls);
}

}  // namespace native
