#pragma once
// Image-properties dictionaries: the metadata read with an image or set
// before it is saved, under the image file keys ("Orientation", the
// "{TIFF}" sub-dictionary ...).
#include <memory>

#include "bridge/cf/CFDictionary.h"

namespace CoreGraphics {

class tiffProperties;
using tiffPropertiesPtr = std::shared_ptr<tiffProperties>;
class imageProperties;
using imagePropertiesPtr = std::shared_ptr<imageProperties>;

// The TIFF sub-dictionary of image properties.
class tiffProperties : public CFDictionary {
 public:
  // The root constructor (reference, retain).
  using CFDictionary::CFDictionary;

  // The entry "Orientation" as an integer, 0 when it is missing or no number.
  int32_t Orientation() const;
  // Stores a new number under the orientation key.
  void setOrientation(int32_t value);

  std::string className() const override { return "CoreGraphics.tiffProperties"; }
};

class imageProperties : public CFDictionary {
 public:
  // The root constructor (reference, retain): the dictionary is taken over
  // with retain false.
  using CFDictionary::CFDictionary;

  // The entry "Orientation" as an integer, 0 when it is missing or no number.
  int32_t Orientation() const;
  // Stores a new number under the orientation key.
  void setOrientation(int32_t value);
  // Store the shared true or false Boolean, and a 32-bit float number
  // (unchanged, without a range check), under Image I/O's keys.
  void setHasAlpha(bool value);
  void setLosslessQuality(float value);
  // The entries "PixelWidth" and "PixelHeight" as integers; 0 when missing.
  int32_t pixelWidth() const;
  int32_t pixelHeight() const;
  // The "{TIFF}" sub-dictionary itself (retained, not a copy). When there is
  // none, with create a new empty one stored under the TIFF key first;
  // otherwise nil. An entry that is no dictionary counts as none. In a
  // mutable dictionary a stored sub-dictionary that cannot be changed is
  // first replaced by a mutable copy, so writes through the result reach
  // this dictionary's entry.
  virtual tiffPropertiesPtr Tiff(bool create);
  // Stores the sub-dictionary under the TIFF key, replacing an earlier one;
  // nil raises NilObjectException and changes nothing.
  virtual void setTiff(const tiffPropertiesPtr& value);

  std::string className() const override { return "CoreGraphics.imageProperties"; }
};

// Property copies that share nothing with their source: nested
// dictionaries and arrays are copied too, so a change to one image's
// "{TIFF}" never reaches another's. Nil for nil. `copyProperties` gives a
// mutable copy, `copyPropertiesImmutable` an immutable one.
imagePropertiesPtr copyProperties(const imagePropertiesPtr& source);
imagePropertiesPtr copyPropertiesImmutable(const imagePropertiesPtr& source);

}  // namespace CoreGraphics
