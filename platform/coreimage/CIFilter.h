#pragma once
// Core Image's filters, made by name: each holds its inputs by key and
// makes its output image (a node of the lazy graph) on request. Class name
// "CIFilter".
//
// Filters: CIAffineClamp (identity only), CIGaussianBlur, CICrop,
// CIConstantColorGenerator, CILinearGradient, CIColorMatrix, CIColorClamp,
// CIColorInvert, CIColorControls, CIExposureAdjust, CIGammaAdjust,
// CIColorMonochrome, CISepiaTone, CIFalseColor, CIVibrance, CIBlendWithMask,
// CICMYKHalftone, CIDotScreen, and the blend modes CIScreenBlendMode,
// CIOverlayBlendMode, CIColorDodgeBlendMode, CIMultiplyBlendMode,
// CISoftLightBlendMode, CILuminosityBlendMode, CIColorBlendMode.
//
// Messages: +filterWithName: (nil for an unknown name; inputs at their
// defaults), -setDefaults, -setValue:forKey: (numbers, CIVector, CIColor,
// CIImage; an unknown key raises NSUnknownKeyException, a value of the
// wrong kind NSInvalidArgumentException), -valueForKey:, -outputImage (nil
// while a required image is missing), -name, -inputKeys.
#include <map>
#include <string>

#include "platform/runtime/Registry.h"

namespace coreimage {

struct FilterDefinition;

class CIFilter : public native::Object {
 public:
  explicit CIFilter(const FilterDefinition* definition);
  ~CIFilter() override;
  static native::ClassRecord& classRecord();
  // Nil for an unknown name; owned by the caller.
  static CIFilter* make(const std::string& name);

  const std::string& name() const;
  void setDefaults();
  void setValue(const std::string& key, const native::Value& value);
  native::Value valueForKey(const std::string& key) const;
  // A new image (owned by the caller), or nil.
  native::Object* makeOutputImage() const;

 private:
  void store(const std::string& key, const native::Value& value);
  const FilterDefinition* definition_;
  std::map<std::string, native::Value> inputs_;
};

void registerFilterClass();

}  // namespace coreimage
