#pragma once
// Core Text fonts: a PostScript name and a size.
#include <string>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"

namespace coretext {

class FontObject : public corefoundation::CFObject {
 public:
  FontObject(std::string postScriptName, double size);
  const std::string& postScriptName() const { return postScriptName_; }
  double size() const { return size_; }

  bool isEqual(const corefoundation::CFObject& other) const override;
  corefoundation::CFHashCode hash() const override;
  std::string description() const override;

 private:
  std::string postScriptName_;
  double size_;
};
using CTFontRef = FontObject*;

corefoundation::CFTypeID CTFontGetTypeID();
// A size of 0 or less means 12 points. The transform is not supported yet
// and must be NULL.
CTFontRef CTFontCreateWithName(corefoundation::CFStringRef name, double size, const void* matrix);
corefoundation::CFStringRef CTFontCopyPostScriptName(CTFontRef font);
double CTFontGetSize(CTFontRef font);

}  // namespace coretext
