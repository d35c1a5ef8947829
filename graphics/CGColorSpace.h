#pragma once
// The graphics toolkit's holder of one Core Graphics colour space, the
// colour space type of the CGColor operations.
#include "bridge/cf/CFString.h"
#include "bridge/cf/CFType.h"
#include "platform/coregraphics/CGColorSpace.h"

class CGColorSpace;
using CGColorSpacePtr = std::shared_ptr<CGColorSpace>;

class CGColorSpace : public CFType {
 public:
  // The root constructor (reference, retain).
  using CFType::CFType;

  // A new holder owning a new device RGB space (not the calibrated one).
  static CGColorSpacePtr GenericRGB();
  // A new holder owning a new device grey space.
  static CGColorSpacePtr GenericGrey();
  // nil for a nil reference; otherwise a holder of it, retained when
  // `retain` is true (taken over otherwise).
  static CGColorSpacePtr Create(coregraphics::CGColorSpaceRef ref, bool retain);
  // The named space in a new holder; nil when no space has that name. A nil
  // name raises NilObjectException.
  static CGColorSpacePtr CreateWithName(const CFStringPtr& name);

  // The display name of the space (see displayNameOf).
  framework::String Name() const;
  // Colour components without alpha (3 for RGB, 1 for grey).
  int32_t NumberOfComponents() const;

  // The display name of a space: the readable name of the standard named
  // spaces (names compared ignoring case), otherwise the space's own name,
  // "" for a space without one.
  static framework::String displayNameOf(coregraphics::CGColorSpaceRef space);
  // The space's own name; "" when it has none.
  static framework::String nameOf(coregraphics::CGColorSpaceRef space);

  std::string className() const override { return "CGColorSpace"; }

 protected:
  coregraphics::CGColorSpaceRef space(const char* operation) const;
};
