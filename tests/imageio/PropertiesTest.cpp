// The typed access of image property dictionaries and their TIFF part.
#include <gtest/gtest.h>

#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CoreFoundation.h"
#include "graphics/imageProperties.h"
#include "imageio/CGImageProperties.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"

using namespace CoreGraphics;
namespace cf = corefoundation;

namespace {

// Writes through the general dictionary interface, so the size readers are tested against a plain
// stored number and not against a writer of their own class.
void storeInteger(CFDictionary& dictionary, const char* key, int32_t value) {
  dictionary.SetValue(std::make_shared<CFString>(framework::String(key)),
                      std::make_shared<CFNumber>(framework::Variant(value)));
}

}  // namespace

TEST(ImagePropertiesDictionary, SizesReadZeroWhenAbsentAndTheSameThroughBothClasses) {
  imageProperties empty;
  // An absent key reads as 0, so a caller cannot tell a missing size from a stored zero.
  EXPECT_EQ(empty.pixelWidth(), 0);
  EXPECT_EQ(empty.pixelHeight(), 0);
  imageProperties sized;
  storeInteger(sized, "PixelWidth", 640);
  storeInteger(sized, "PixelHeight", 480);
  // Built on the handle of the first object, not on a copy, so both classes read one dictionary.
  // The flag is true for this handle, which sized still holds, and false further down for the
  // fresh results of CreateMutableCopy.
  CGImageProperties older(sized.Handle(), true);
  EXPECT_EQ(sized.pixelWidth(), 640);
  EXPECT_EQ(sized.pixelHeight(), 480);
  EXPECT_EQ(older.pixelWidth(), 640);
  EXPECT_EQ(older.pixelHeight(), 480);
}

TEST(ImagePropertiesDictionary, WritersStoreTheirValueTypes) {
  imageProperties properties;
  properties.setHasAlpha(false);
  cf::CFTypeRef alpha = properties.GetValue("HasAlpha");
  ASSERT_TRUE(alpha);
  EXPECT_EQ(alpha, cf::kCFBooleanFalse());
  struct Case {
    // Two of the values lie outside 0 to 1. They must come back as they went in: the writer does
    // not clamp, so limiting the quality is up to the caller.
    float quality;
  } cases[] = {{0.25f}, {1.5f}, {-2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quality);
    properties.setLosslessQuality(c.quality);
    auto* number = static_cast<cf::CFNumberRef>(properties.GetValue("kCGImageDestinationLossyCompressionQuality"));
    ASSERT_TRUE(number);
    // The stored type matters as much as the value. Kept as a 32-bit float, the number returns
    // without rounding, which allows the exact comparison below.
    EXPECT_EQ(cf::CFNumberGetType(number), cf::kCFNumberFloat32Type);
    float stored = 0;
    cf::CFNumberGetValue(number, cf::kCFNumberFloat32Type, &stored);
    EXPECT_EQ(stored, c.quality);
  }
}

TEST(ImagePropertiesDictionary, TheTiffAssignmentReplacesTheSubDictionary) {
  imageProperties properties;
  // Passing true makes the sub-dictionary when there is none, so the result can be used at once
  // even on empty properties. Passing false only reads.
  tiffPropertiesPtr first = properties.Tiff(true);
  first->setOrientation(6);
  auto second = std::make_shared<tiffProperties>();
  second->setOrientation(3);
  properties.setTiff(second);
  EXPECT_EQ(properties.Tiff(false)->Orientation(), 3);
  // Equal handles mean that the assigned dictionary itself is stored, so later writes through
  // second would show in properties too.
  EXPECT_EQ(properties.Tiff(false)->Handle(), second->Handle());
  EXPECT_EQ(first->Orientation(), 6);  // the replaced one lives on by itself
  // Nil is refused before anything changes; the next line finds the earlier sub-dictionary still
  // in place.
  EXPECT_THROW(properties.setTiff(nullptr), framework::NilObjectException);
  EXPECT_EQ(properties.Tiff(false)->Handle(), second->Handle());
}

TEST(ImagePropertiesDictionary, AStoredImmutableTiffIsMadeWritableFirst) {
  imageProperties source;
  source.Tiff(true)->setOrientation(6);
  imagePropertiesPtr frozen =
      copyPropertiesImmutable(std::make_shared<imageProperties>(source.CreateMutableCopy(), false));
  // Copying the outer dictionary does not copy what it holds, so the {TIFF} part in the new one is
  // still the immutable one from frozen.
  auto thawed = std::make_shared<imageProperties>(frozen->CreateMutableCopy(), false);
  thawed->setMutable(true);
  // Asking with true has to swap in a writable copy of the stored part before the orientation is
  // set. That frozen still reads 6 afterwards proves the write went to the copy.
  thawed->Tiff(true)->setOrientation(1);
  EXPECT_EQ(thawed->Tiff(false)->Orientation(), 1);
  EXPECT_EQ(frozen->Tiff(false)->Orientation(), 6);
}

TEST(ImagePropertiesDictionary, KeyConstantsHoldTheTextsTheReadersUse) {
  const std::pair<const char*, const char*> keys[] = {
      {"kCGImagePropertyOrientation", "Orientation"},    {"kCGImagePropertyPixelWidth", "PixelWidth"},
      {"kCGImagePropertyHasAlpha", "HasAlpha"},          {"kCGImagePropertyDepth", "Depth"},
      {"kCGImagePropertyColorModel", "ColorModel"},      {"kCGImagePropertyDPIWidth", "DPIWidth"},
      {"kCGImagePropertyTIFFDictionary", "{TIFF}"},      {"kCGImagePropertyTIFFMake", "Make"},
      {"kCGImagePropertyGPSLatitudeRef", "LatitudeRef"}, {"kCGImagePropertyIPTCKeywords", "Keywords"},
      {"kCGImagePropertyJFIFXDensity", "XDensity"},
  };
  for (const auto& [name, text] : keys) {
    SCOPED_TRACE(name);
    // Looks the constant up by its name and compares the text behind it, for example
    // kCGImagePropertyPixelWidth with "PixelWidth", the key the size test stores under.
    CFStringPtr key = CoreFoundation::k(name);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->StringValue().toUTF8(), text);
  }
}
