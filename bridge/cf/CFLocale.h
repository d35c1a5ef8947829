#pragma once
// Wrapper of a Core Foundation locale.
#include "bridge/cf/CFString.h"
#include "bridge/cf/CFType.h"

class CFLocale : public CFType {
 public:
  using CFType::CFType;
  // Not available here; "".
  virtual framework::String languageName() const;
  // The locale's value for the key a named constant holds, as the
  // matching wrapper, or nil; an unknown constant raises RuntimeException.
  virtual CFTypePtr getValue(const framework::String& constantName) const;
  // Not available here; "".
  virtual framework::String countryName() const;
  // "de_DE" ...
  virtual framework::String Identifier() const;
  // Whether the locale uses the metric system. No value raises
  // NilObjectException, a value that is no Boolean TypeMismatchException.
  virtual bool isMetric() const;
  // The decimal separator.
  virtual framework::String decimalSeperator() const;

  // The user's locale (owned).
  static std::shared_ptr<CFLocale> currentUser();

  std::string className() const override { return "CFLocale"; }
};

using CFLocalePtr = std::shared_ptr<CFLocale>;
