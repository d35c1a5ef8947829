/*
 * Wraps Core Graphics colour spaces as native NSColorSpace objects and finds their readable names.
 * A factory message makes a Core Graphics space, wraps it and drops its own reference, which
 * leaves the wrapper's retained one. Instances answer their messages from the wrapped space and
 * keep no copy of its model or name. Names come from one table, searched by Core Graphics name
 * and, for unnamed spaces, by model.
 */
#include "platform/native/NSColorSpace.h"

#include "platform/framework/Localized.h"
#include "platform/native/Foundation.h"

namespace cg = coregraphics;

namespace native {

namespace {

struct SpaceName {
  const char* cgName;  // "" for device spaces, told apart by model
  cg::CGColorSpaceModel model;
  const char* key;
  const char* text;
};

// Rows with an empty name need a matching model as well, since the name alone cannot tell them
// apart. A new standard space needs its own row here to get a localized name; without one its Core
// Graphics name is shown as it is.
constexpr SpaceName kSpaceNames[] = {
    {"", cg::kCGColorSpaceModelRGB, "NSColorSpace.kDeviceRGB", "Device RGB"},
    {"", cg::kCGColorSpaceModelMonochrome, "NSColorSpace.kDeviceGray", "Device Gray"},
    {"", cg::kCGColorSpaceModelCMYK, "NSColorSpace.kDeviceCMYK", "Device CMYK"},
    {"", cg::kCGColorSpaceModelPattern, "NSColorSpace.kPattern", "Pattern"},
    {cg::kCGColorSpaceGenericRGB, cg::kCGColorSpaceModelRGB, "NSColorSpace.kGenericRGB", "Generic RGB"},
    {cg::kCGColorSpaceGenericGray, cg::kCGColorSpaceModelMonochrome, "NSColorSpace.kGenericGray", "Generic Gray"},
    {cg::kCGColorSpaceGenericCMYK, cg::kCGColorSpaceModelCMYK, "NSColorSpace.kGenericCMYK", "Generic CMYK"},
    {cg::kCGColorSpaceGenericRGBLinear, cg::kCGColorSpaceModelRGB, "NSColorSpace.kGenericRGBLinear",
     "Generic RGB Linear"},
    {cg::kCGColorSpaceAdobeRGB1998, cg::kCGColorSpaceModelRGB, "NSColorSpace.kAdobeRGB1998", "Adobe RGB (1998)"},
    {cg::kCGColorSpaceSRGB, cg::kCGColorSpaceModelRGB, "NSColorSpace.kSRGB", "sRGB IEC61966-2.1"},
    {cg::kCGColorSpaceGenericGrayGamma2_2, cg::kCGColorSpaceModelMonochrome, "NSColorSpace.kGenericGrayGamma2_2",
     "Generic Gray Gamma 2.2"},
};

// A factory's space, autoreleased.
Value wrapped(cg::CGColorSpaceRef space) {
  // A factory that fails to make a space answers nil, and the constructor never sees a null space.
  if (!space) return Value();
  auto* colorSpace = autoreleased(new NSColorSpace(space));
  // The wrapper retained the space in its constructor, so this gives back the reference from the
  // factory and the wrapper's own keeps the space alive.
  cg::CGColorSpaceRelease(space);
  return colorSpace;
}

cg::CGColorSpaceRef cgSpaceOf(const Value& value) {
  // The space can arrive as a raw pointer, as the "^v" encoding suggests, or as an object. A raw
  // pointer must point to an Object, because the cast from it is unchecked; the dynamic_cast after
  // it then turns an object of another kind into null.
  Object* object = value.tag() == Value::Tag::Pointer ? static_cast<Object*>(value.pointerValue()) : value.object();
  return dynamic_cast<cg::ColorSpaceObject*>(object);
}

// The maker is a plain function pointer, so the Core Graphics create functions and lambdas without
// captures both fit. It must return a reference that the caller owns, because wrapped() releases
// it.
void addFactory(ClassRecord* cls, const char* selector, cg::CGColorSpaceRef (*make)()) {
  addClassMethod(cls, selector, "@#:", [make](ClassRecord*) { return wrapped(make()); });
}

cg::CGColorSpaceRef named(const char* name) { return cg::CGColorSpaceCreateWithName(name); }

void addFactories(ClassRecord* cls) {
  addFactory(cls, "genericRGBColorSpace", [] { return named(cg::kCGColorSpaceGenericRGB); });
  addFactory(cls, "sRGBColorSpace", [] { return named(cg::kCGColorSpaceSRGB); });
  addFactory(cls, "genericGrayColorSpace", [] { return named(cg::kCGColorSpaceGenericGray); });
  addFactory(cls, "deviceRGBColorSpace", cg::CGColorSpaceCreateDeviceRGB);
  addFactory(cls, "genericCMYKColorSpace", [] { return named(cg::kCGColorSpaceGenericCMYK); });
  addFactory(cls, "deviceGrayColorSpace", cg::CGColorSpaceCreateDeviceGray);
  addFactory(cls, "adobeRGB1998ColorSpace", [] { return named(cg::kCGColorSpaceAdobeRGB1998); });
  addFactory(cls, "deviceCMYKColorSpace", cg::CGColorSpaceCreateDeviceCMYK);
  addFactory(cls, "genericGamma22GrayColorSpace", [] { return named(cg::kCGColorSpaceGenericGrayGamma2_2); });
}

void addInstanceMethods(ClassRecord* cls) {
  addInstanceMethod(cls, "initWithCGColorSpace:", "@@:^v", [](const Value& self, SEL, const Arguments& args) -> Value {
    // The receiver is the placeholder from alloc and is given up on both paths, also when the
    // result is nil. Callers must therefore go on with the returned object and not with the one
    // they sent the message to.
    Object* placeholder = self.object();
    cg::CGColorSpaceRef space = args.empty() ? nullptr : cgSpaceOf(args[0]);
    if (placeholder) placeholder->release();
    return space ? Value(new NSColorSpace(space)) : Value();
  });
  addInstanceMethod(cls, "colorSpaceModel", "q@:", [](NSColorSpace* self) { return self->colorSpaceModel(); });
  addInstanceMethod(cls, "numberOfColorComponents",
                    "q@:", [](NSColorSpace* self) { return int64_t(self->cgColorSpace()->componentCount()); });
  addInstanceMethod(cls, "localizedName", "@@:", [](NSColorSpace* self) { return makeString(self->localizedName()); });
  // Hands out the wrapped space without retaining it, so a caller that needs it for longer than
  // this object lives must retain it.
  addInstanceMethod(cls, "CGColorSpace",
                    "^{CGColorSpace=}@:", [](NSColorSpace* self) -> Object* { return self->cgColorSpace(); });
  addInstanceMethod(cls, "description", "@@:", [](NSColorSpace* self) {
    return makeString("NSColorSpace " + self->localizedName() + " (model " + std::to_string(self->colorSpaceModel()) +
                      ")");
  });
}

}  // namespace

NSColorSpace::NSColorSpace(cg::CGColorSpaceRef space) : Object(&classRecord()), space_(space) {
  // Balanced by the release in the destructor.
  cg::CGColorSpaceRetain(space_);
}

NSColorSpace::~NSColorSpace() { cg::CGColorSpaceRelease(space_); }

ClassRecord& NSColorSpace::classRecord() {
  static ClassRecord record{"NSColorSpace"};
  return record;
}

std::string NSColorSpace::localizedName() const { return localizedColorSpaceName(space_); }

std::string localizedColorSpaceName(cg::CGColorSpaceRef space) {
  // For a named space the model is not compared. An unnamed space with the monochrome model passes
  // the first row, whose model is RGB, and stops at the second, "Device Gray". An unnamed space
  // whose model has no row falls through and returns an empty name.
  for (const SpaceName& entry : kSpaceNames)
    if (space->name() == entry.cgName && (space->model() == entry.model || !space->name().empty()))
      return framework::Localized::lookup(entry.key, entry.text);
  return space->name();
}

void registerColorSpaceClass() {
  // alloc makes a placeholder that initWithCGColorSpace: replaces.
  ClassRecord* cls = registerClass(NSColorSpace::classRecord(), "NSObject", [] {
    // The placeholder needs a real space, because the constructor must not get null and
    // colorSpaceModel reads through the pointer. The kind of space does not matter once init has
    // replaced the object.
    cg::CGColorSpaceRef space = cg::CGColorSpaceCreateDeviceRGB();
    auto* placeholder = new NSColorSpace(space);
    cg::CGColorSpaceRelease(space);
    return placeholder;
  });
  addFactories(cls);
  addInstanceMethods(cls);
}

}  // namespace native
