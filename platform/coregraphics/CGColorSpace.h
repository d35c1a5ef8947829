#pragma once
// Core Graphics colour spaces: a model and a number of colour components
// (alpha not counted). Device spaces have no name.
#include <string>

#include "platform/corefoundation/CFBase.h"

namespace coregraphics {

enum CGColorSpaceModel : int32_t {
  kCGColorSpaceModelUnknown = -1,
  kCGColorSpaceModelMonochrome = 0,
  kCGColorSpaceModelRGB = 1,
  kCGColorSpaceModelCMYK = 2,
  kCGColorSpaceModelLab = 3,
  kCGColorSpaceModelDeviceN = 4,
  kCGColorSpaceModelIndexed = 5,
  kCGColorSpaceModelPattern = 6,
};

class ColorSpaceObject : public corefoundation::CFObject {
 public:
  ColorSpaceObject(CGColorSpaceModel model, size_t componentCount, std::string name);
  CGColorSpaceModel model() const { return model_; }
  size_t componentCount() const { return componentCount_; }
  const std::string& name() const { return name_; }

  bool isEqual(const corefoundation::CFObject& other) const override;
  corefoundation::CFHashCode hash() const override;
  std::string description() const override;

 private:
  CGColorSpaceModel model_;
  size_t componentCount_;
  std::string name_;
};
using CGColorSpaceRef = ColorSpaceObject*;

corefoundation::CFTypeID CGColorSpaceGetTypeID();
CGColorSpaceRef CGColorSpaceCreateDeviceRGB();
CGColorSpaceRef CGColorSpaceCreateDeviceGray();
CGColorSpaceRef CGColorSpaceCreateDeviceCMYK();
CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space);
size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space);

}  // namespace coregraphics
