#pragma once
// Core Foundation bundles: the main bundle (the application, whose
// identifier is the build's bundle identifier) and the system bundles
// "com.apple.Carbon", "com.apple.Cocoa" and "com.apple.AppKit", whose data
// symbols come from the constant table (ConstantTable.h).
#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFString.h"

namespace corefoundation {

class BundleObject : public CFObject {
 public:
  // `identifier` is a UTF-8 text; `system` bundles export the constants.
  BundleObject(const std::string& identifier, bool system);
  CFStringRef identifier() const { return identifier_; }
  bool isSystem() const { return system_; }
  std::string description() const override;

 private:
  CFStringRef identifier_;
  bool system_;
};
using CFBundleRef = BundleObject*;

CFTypeID CFBundleGetTypeID();
// Borrowed, permanent.
CFBundleRef CFBundleGetMainBundle();
// Borrowed, permanent; NULL for an identifier no bundle has.
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier);
// Borrowed; NULL when the bundle has no identifier.
CFStringRef CFBundleGetIdentifier(CFBundleRef bundle);
// The address of the named data symbol (for a string constant, the address
// of the variable that holds the string); NULL when the bundle exports no
// such symbol.
void* CFBundleGetDataPointerForName(CFBundleRef bundle, CFStringRef symbolName);

}  // namespace corefoundation
