/*
 * Wraps colour spaces that are newly made, looked up by name or handed in, and gives them readable
 * names. The instance methods fetch their checked reference through space, while the naming
 * functions are static and take a bare reference, so other holders can use them too. displayNameOf
 * builds on nameOf: it replaces a name found in the table and passes any other through.
 */
#include "graphics/CGColorSpace.h"

#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;
namespace cg = coregraphics;

namespace {

struct DisplayName {
  const char* spaceName;
  const char* displayName;
};

constexpr DisplayName kDisplayNames[] = {
    {cg::kCGColorSpaceGenericGray, "Apple Gray"},
    {cg::kCGColorSpaceGenericRGB, "Apple RGB"},
    {cg::kCGColorSpaceGenericCMYK, "Apple CMYK"},
    {cg::kCGColorSpaceGenericRGBLinear, "Apple Linear RGB"},
    {cg::kCGColorSpaceAdobeRGB1998, "Adobe RGB"},
    {cg::kCGColorSpaceSRGB, "sRGB IEC61966-2.1"},
    {cg::kCGColorSpaceGenericGrayGamma2_2, "Apple Gray with Gamma 2.2"},
};

}  // namespace

CGColorSpacePtr CGColorSpace::GenericRGB() {
  // The new space already carries one reference, which the holder takes over.
  return std::make_shared<CGColorSpace>(cg::CGColorSpaceCreateDeviceRGB(), false);
}

CGColorSpacePtr CGColorSpace::GenericGrey() {
  return std::make_shared<CGColorSpace>(cg::CGColorSpaceCreateDeviceGray(), false);
}

CGColorSpacePtr CGColorSpace::Create(cg::CGColorSpaceRef ref, bool retain) {
  return CoreFoundation::createWrapper<CGColorSpace>(ref, retain);
}

CGColorSpacePtr CGColorSpace::CreateWithName(const CFStringPtr& name) {
  // Has to come before the next line, which dereferences name.
  CoreFoundation::requireWrapper(name, "CGColorSpace.CreateWithName");
  cg::CGColorSpaceRef space = cg::CGColorSpaceCreateWithName(name->StringValue().toUTF8().c_str());
  // A failed lookup gives a null reference, which Create turns into nil.
  return Create(space, false);
}

framework::String CGColorSpace::Name() const { return displayNameOf(space("CGColorSpace.Name")); }

int32_t CGColorSpace::NumberOfComponents() const {
  return int32_t(cg::CGColorSpaceGetNumberOfComponents(space("CGColorSpace.NumberOfComponents")));
}

framework::String CGColorSpace::displayNameOf(cg::CGColorSpaceRef space) {
  const framework::String name = nameOf(space);
  for (const DisplayName& entry : kDisplayNames)
    if (name == framework::String(entry.spaceName)) return entry.displayName;
  return name;
}

framework::String CGColorSpace::nameOf(cg::CGColorSpaceRef space) {
  cf::CFStringRef name = cg::CGColorSpaceCopyName(space);
  if (!name) return {};
  // The copied name belongs to this function, so its text is taken out before the release.
  framework::String text = CFString::TextOf(name);
  cf::CFRelease(name);
  return text;
}

cg::CGColorSpaceRef CGColorSpace::space(const char* operation) const {
  auto* space = corefoundation::cf_cast<cg::ColorSpaceObject>(requireHandle(operation));
  // Reached when the handle is a Core Foundation object of another type, for which the cast gives
  // null.
  if (!space) throw framework::TypeMismatchException(std::string(operation) + ": the object is no colour space");
  return space;
}
