#pragma once
// The graphics toolkit's font: a Core Text font of a name and a size, with
// its vertical metrics and names. The special names "" and "System" (any
// case) give the system interface font, "SmallSystem" the small system
// font, and a name that reads as a number other than 0 the interface font
// of that type (the number truncated, "2.5" is 2). Any other name is
// looked up as a font name; an unknown one gives the platform's fallback
// font, without an error or a log line. A type without an interface font
// leaves the object without a font: its metrics are 0 and its names "".
#include "bridge/cf/CFType.h"

class CTFont;
using CTFontPtr = std::shared_ptr<CTFont>;

class CTFont : public CFType {
 public:
  // The root constructor (reference, retain).
  using CFType::CFType;
  // The font of that name and size (see above); the size goes to the
  // platform unchanged.
  CTFont(const framework::String& name, float size);

  // In points at the font's size; 0 without a font.
  virtual float Descent() const;
  virtual float Leading() const;
  virtual float Ascent() const;
  // float(float(Ascent + Descent) + Leading).
  virtual float Height() const;
  // "" without a font.
  virtual framework::String familyName() const;
  virtual framework::String postScriptName() const;
  virtual framework::String fullName() const;
  virtual framework::String displayName() const;

  static int32_t CTFontGetTypeID();
  // The font of that name at 12 points; the special names do not apply.
  static CTFontPtr createWithName(const framework::String& name);

  std::string className() const override { return "CTFont"; }
};
