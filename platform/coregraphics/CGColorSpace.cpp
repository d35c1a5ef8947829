#include "platform/coregraphics/CGColorSpace.h"

#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"

namespace cf = corefoundation;

namespace coregraphics {

namespace {
const ColorSpaceObject& checked(CGColorSpaceRef space, const char* function) {
  if (!space) cf::raiseNativeException(cf::kNSInvalidArgumentException, std::string(function) + ": NULL colour space");
  return *space;
}
}  // namespace

ColorSpaceObject::ColorSpaceObject(CGColorSpaceModel model, size_t componentCount, std::string name)
    : cf::CFObject(&cf::cfTypeClass(), CGColorSpaceGetTypeID()),
      model_(model),
      componentCount_(componentCount),
      name_(std::move(name)) {}

bool ColorSpaceObject::isEqual(const cf::CFObject& other) const {
  const auto& o = static_cast<const ColorSpaceObject&>(other);
  return model_ == o.model_ && componentCount_ == o.componentCount_ && name_ == o.name_;
}

cf::CFHashCode ColorSpaceObject::hash() const { return cf::CFHashCode(model_) * 31 + componentCount_; }

std::string ColorSpaceObject::description() const {
  return cf::CFObject::description() + " (" + (name_.empty() ? "device" : name_) + ", model " +
         std::to_string(model_) + ")";
}

cf::CFTypeID CGColorSpaceGetTypeID() {
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CGColorSpace");
  return id;
}

CGColorSpaceRef CGColorSpaceCreateDeviceRGB() { return new ColorSpaceObject(kCGColorSpaceModelRGB, 3, {}); }

CGColorSpaceRef CGColorSpaceCreateDeviceGray() { return new ColorSpaceObject(kCGColorSpaceModelMonochrome, 1, {}); }

CGColorSpaceRef CGColorSpaceCreateDeviceCMYK() { return new ColorSpaceObject(kCGColorSpaceModelCMYK, 4, {}); }

CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space) { return checked(space, "CGColorSpaceGetModel").model(); }

size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space) {
  return checked(space, "CGColorSpaceGetNumberOfComponents").componentCount();
}

}  // namespace coregraphics
