/*
 * Creates colour spaces as reference-counted objects and answers questions about them. Creation by
 * name looks the name up in a fixed table, while the device and pattern creators pass fixed values
 * and no name. Each successful creation makes a new object, so spaces are matched by isEqual on
 * model, component count and name, not by address. The getters go through checked(), which raises
 * on NULL.
 */
#include "platform/coregraphics/CGColorSpace.h"

#include <cstring>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"

namespace cf = corefoundation;

namespace coregraphics {

namespace {

// Relies on the raise not returning, so getters can use the result as a plain reference; function
// puts the caller's name in the message.
const ColorSpaceObject& checked(CGColorSpaceRef space, const char* function) {
  if (!space) cf::raiseNativeException(cf::kNSInvalidArgumentException, std::string(function) + ": NULL colour space");
  return *space;
}

struct NamedSpace {
  const char* name;
  CGColorSpaceModel model;
  size_t componentCount;
};

constexpr NamedSpace kNamedSpaces[] = {
    {kCGColorSpaceGenericGray, kCGColorSpaceModelMonochrome, 1},
    {kCGColorSpaceGenericRGB, kCGColorSpaceModelRGB, 3},
    {kCGColorSpaceGenericCMYK, kCGColorSpaceModelCMYK, 4},
    {kCGColorSpaceGenericRGBLinear, kCGColorSpaceModelRGB, 3},
    {kCGColorSpaceAdobeRGB1998, kCGColorSpaceModelRGB, 3},
    {kCGColorSpaceSRGB, kCGColorSpaceModelRGB, 3},
    {kCGColorSpaceGenericGrayGamma2_2, kCGColorSpaceModelMonochrome, 1},
};

}  // namespace

ColorSpaceObject::ColorSpaceObject(CGColorSpaceModel model, size_t componentCount, std::string name)
    : cf::CFObject(&cf::cfTypeClass(), CGColorSpaceGetTypeID()),
      model_(model),
      componentCount_(componentCount),
      name_(std::move(name)) {}

// The cast is unchecked, so other must already be known to be a colour space. Two device RGB
// objects are equal; device RGB and sRGB differ by name alone.
bool ColorSpaceObject::isEqual(const cf::CFObject& other) const {
  const auto& o = static_cast<const ColorSpaceObject&>(other);
  return model_ == o.model_ && componentCount_ == o.componentCount_ && name_ == o.name_;
}

// The name is left out, which keeps equal spaces on equal hashes but lets sRGB and device RGB
// share 1 * 31 + 3 = 34.
cf::CFHashCode ColorSpaceObject::hash() const { return cf::CFHashCode(model_) * 31 + componentCount_; }

std::string ColorSpaceObject::description() const {
  return cf::CFObject::description() + " (" + (name_.empty() ? "device" : name_) + ", model " + std::to_string(model_) +
         ")";
}

cf::CFTypeID CGColorSpaceGetTypeID() {
  // The function-local static registers the type once, at first use, and later calls return the
  // same id.
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CGColorSpace");
  return id;
}

CGColorSpaceRef CGColorSpaceCreateDeviceRGB() { return new ColorSpaceObject(kCGColorSpaceModelRGB, 3, {}); }

CGColorSpaceRef CGColorSpaceCreateDeviceGray() { return new ColorSpaceObject(kCGColorSpaceModelMonochrome, 1, {}); }

CGColorSpaceRef CGColorSpaceCreateDeviceCMYK() { return new ColorSpaceObject(kCGColorSpaceModelCMYK, 4, {}); }

CGColorSpaceRef CGColorSpaceCreateWithName(cf::CFStringRef name) {
  if (!name) cf::raiseNativeException(cf::kNSInvalidArgumentException, "CGColorSpaceCreateWithName: NULL name");
  return CGColorSpaceCreateWithName(cf::CFStringGetUTF8(name).c_str());
}

CGColorSpaceRef CGColorSpaceCreateWithName(const char* name) {
  if (!name) cf::raiseNativeException(cf::kNSInvalidArgumentException, "CGColorSpaceCreateWithName: NULL name");
  // A match is exact and case-sensitive.
  for (const NamedSpace& space : kNamedSpaces)
    if (std::strcmp(space.name, name) == 0) return new ColorSpaceObject(space.model, space.componentCount, space.name);
  return nullptr;
}

CGColorSpaceRef CGColorSpaceCreatePattern(CGColorSpaceRef) {
  return new ColorSpaceObject(kCGColorSpaceModelPattern, 0, {});
}

CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space) {
  if (space) cf::CFRetain(space);
  return space;
}

void CGColorSpaceRelease(CGColorSpaceRef space) {
  if (space) cf::CFRelease(space);
}

CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space) { return checked(space, "CGColorSpaceGetModel").model(); }

size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space) {
  return checked(space, "CGColorSpaceGetNumberOfComponents").componentCount();
}

cf::CFStringRef CGColorSpaceCopyName(CGColorSpaceRef space) {
  const std::string& name = checked(space, "CGColorSpaceCopyName").name();
  // Pattern spaces are made without a name too, so they also give NULL here.
  return name.empty() ? nullptr : cf::CFStringCreateWithUTF8(name);
}

}  // namespace coregraphics
