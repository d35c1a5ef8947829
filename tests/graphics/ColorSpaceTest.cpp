// The colour space holders: display names, component counts, the named
// spaces and ownership.
#include <gtest/gtest.h>

#include "graphics/CGColor.h"
#include "graphics/CGColorSpace.h"
#include "graphics/CoreGraphicsColorSpace.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;
namespace cg = coregraphics;

namespace {

CFStringPtr text(const char* s) { return std::make_shared<CFString>(framework::String(s)); }

}  // namespace

TEST(ColorSpace, NamedSpacesAndTheirDisplayNames) {
  // Each row pairs the constant used for creation with the name shown to users. The toolkit
  // holder's Name() gives the shown one, while the drawing holder reports both.
  const struct {
    const char* name;
    const char* displayName;
    int32_t components;
  } rows[] = {
      {cg::kCGColorSpaceGenericGray, "Apple Gray", 1},
      {cg::kCGColorSpaceGenericRGB, "Apple RGB", 3},
      {cg::kCGColorSpaceGenericCMYK, "Apple CMYK", 4},
      {cg::kCGColorSpaceGenericRGBLinear, "Apple Linear RGB", 3},
      {cg::kCGColorSpaceAdobeRGB1998, "Adobe RGB", 3},
      {cg::kCGColorSpaceSRGB, "sRGB IEC61966-2.1", 3},
      {cg::kCGColorSpaceGenericGrayGamma2_2, "Apple Gray with Gamma 2.2", 1},
  };
  for (const auto& row : rows) {
    const CGColorSpacePtr space = CGColorSpace::CreateWithName(text(row.name));
    ASSERT_TRUE(space) << row.name;
    EXPECT_TRUE(space->Name().equalsExactly(row.displayName)) << row.name;
    EXPECT_EQ(space->NumberOfComponents(), row.components) << row.name;
    // A second holder on the same native space. It passes true to take its own reference, as both
    // holders release on destruction.
    CoreGraphics::colorSpace drawing(space->Handle(), true);
    EXPECT_TRUE(drawing.displayName().equalsExactly(row.displayName)) << row.name;
    EXPECT_TRUE(drawing.name().equalsExactly(row.name)) << row.name;
  }
  // An unknown name gives null, while a null name, two lines down, throws.
  EXPECT_FALSE(CGColorSpace::CreateWithName(text("kCGColorSpaceDisplayP3")));
  EXPECT_FALSE(CGColorSpace::CreateWithName(text("kcgcolorspacesrgb")));  // creation compares exactly
  EXPECT_THROW(CGColorSpace::CreateWithName(nullptr), framework::NilObjectException);
}

TEST(ColorSpace, DisplayNamesIgnoreCaseAndFallBackToTheSpacesOwnName) {
  // Looking up the display name ignores case, unlike creation by name. A name outside the table is
  // returned unchanged, so a custom space still shows something useful.
  const struct {
    const char* spaceName;
    const char* displayName;
  } rows[] = {
      {"KCGCOLORSPACESRGB", "sRGB IEC61966-2.1"},
      {"My Printer Space", "My Printer Space"},
      {"", ""},
  };
  for (const auto& row : rows) {
    // A new object starts with one reference, and false hands that reference to the holder, so no
    // release is needed here.
    CGColorSpace space(new cg::ColorSpaceObject(cg::kCGColorSpaceModelRGB, 3, row.spaceName), false);
    EXPECT_TRUE(space.Name().equalsExactly(row.displayName)) << row.spaceName;
  }
  const CoreGraphics::colorSpacePtr rgb = CoreGraphics::createDeviceRGBColorSpace();
  const CoreGraphics::colorSpacePtr grey = CoreGraphics::createDeviceGrayColorSpace();
  EXPECT_EQ(rgb->NumberOfComponents(), 3);
  EXPECT_EQ(grey->NumberOfComponents(), 1);
  EXPECT_EQ(rgb->displayName(), framework::String(""));
  EXPECT_EQ(grey->name(), framework::String(""));
  EXPECT_EQ(CGColorSpace::GenericRGB()->NumberOfComponents(), 3);
  EXPECT_EQ(CGColorSpace::GenericGrey()->NumberOfComponents(), 1);
  EXPECT_EQ(CGColorSpace::GenericGrey()->Name(), framework::String(""));
}

TEST(ColorSpace, HoldersOwnExactlyOneReference) {
  // Null is turned away before a holder is made, even when asked to retain.
  EXPECT_FALSE(CGColorSpace::Create(nullptr, true));
  // Our own reference, count 1. The counts below build on it.
  cg::CGColorSpaceRef space = cg::CGColorSpaceCreateDeviceRGB();
  {
    // True adds a reference and leaves ours alone, which makes 2; with false the holder would
    // consume ours.
    const CGColorSpacePtr borrowed = CGColorSpace::Create(space, true);
    EXPECT_EQ(cf::CFGetRetainCount(space), 2);
    const CGColorPtr color = CGColor::RGB(1, 0, 0, 1, borrowed);
    // Asking the colour for its space makes another holder around the same native object, not a
    // copy, so the handle matches and the count rises again.
    const CGColorSpacePtr own = color->ColorSpace();
    EXPECT_EQ(own->Handle(), space);
    EXPECT_EQ(cf::CFGetRetainCount(space), 4);  // holder, colour, colour's space holder, ours
  }
  // The two holders and the colour are gone, and each has given back exactly one reference.
  EXPECT_EQ(cf::CFGetRetainCount(space), 1);
  // The returned holder is a temporary, so it releases the last reference at the end of this
  // statement; the space must not be used afterwards.
  CGColorSpace::Create(space, false);  // takes our reference over and gives it back
}
