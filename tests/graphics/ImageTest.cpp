/*
 * Checks how an image reports its alpha, how it behaves without a handle, and how its properties
 * are copied and read. The helpers build a tiny image in a given pixel format and a properties
 * dictionary with the orientation set at the top level and in the nested TIFF dictionary. The copy
 * tests change one side after a clone or snapshot and read the other, which only tells them apart
 * if the nested dictionary was copied too.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CFString.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "graphics/image.h"
#include "graphics/imageProperties.h"

using namespace CoreGraphics;

namespace {

imagePtr imageOf(QImage::Format format) {
  QImage pixels(2, 2, format);
  // The pixel values don't matter to these tests, but a new QImage is uninitialised until it is
  // filled.
  pixels.fill(0);
  return std::make_shared<image>(coregraphics::CGImageCreateWithQImage(pixels), false);
}

imagePropertiesPtr propertiesWithTiffOrientation(int32_t orientation) {
  // The setters below write into the dictionary, so it has to be a mutable copy.
  auto properties = std::make_shared<imageProperties>(std::make_shared<CFDictionary>()->CreateMutableCopy(), false);
  properties->setOrientation(orientation);
  properties->Tiff(true)->setOrientation(orientation);
  return properties;
}

}  // namespace

TEST(Image, AlphaInfoDecidesHasAlpha) {
  struct Row {
    QImage::Format format;
    RAWCoreGraphics::CGImageAlphaInfo info;
    bool hasAlpha;
  } rows[] = {
      {QImage::Format_Grayscale8, RAWCoreGraphics::kCGImageAlphaNone, false},
      {QImage::Format_RGBA8888_Premultiplied, RAWCoreGraphics::kCGImageAlphaPremultipliedLast, true},
      {QImage::Format_ARGB32_Premultiplied, RAWCoreGraphics::kCGImageAlphaPremultipliedFirst, true},
      {QImage::Format_RGBA8888, RAWCoreGraphics::kCGImageAlphaLast, true},
      {QImage::Format_ARGB32, RAWCoreGraphics::kCGImageAlphaFirst, true},
      {QImage::Format_RGBX8888, RAWCoreGraphics::kCGImageAlphaNoneSkipLast, false},
      {QImage::Format_RGB32, RAWCoreGraphics::kCGImageAlphaNoneSkipFirst, false},
      {QImage::Format_Alpha8, RAWCoreGraphics::kCGImageAlphaOnly, false},
  };
  // Having an alpha channel is not enough: the alpha-only format answers false, like the formats
  // without alpha or with a skipped byte.
  for (const Row& row : rows) {
    const imagePtr img = imageOf(row.format);
    EXPECT_EQ(img->AlphaInfo(), row.info);
    EXPECT_EQ(img->hasAlpha(), row.hasAlpha) << "alpha info " << row.info;
    // The free function and the method have to give the same answer for each format.
    EXPECT_EQ(RAWCoreGraphics::CGImageHasAlpha(img->imageRef()), row.hasAlpha) << "alpha info " << row.info;
  }
}

TEST(Image, NilHandleHasNoSize) {
  image empty(nullptr, false);
  EXPECT_EQ(empty.Width(), 0);
  EXPECT_EQ(empty.Height(), 0);
  // Cloning an empty image gives another empty image object, while the picture and mask
  // conversions below return null.
  const imagePtr clone = empty.Clone();
  EXPECT_EQ(clone->Handle(), nullptr);
  EXPECT_EQ(clone->properties, nullptr);
  EXPECT_EQ(empty.OLD_NSImage(), nullptr);
  EXPECT_EQ(empty.createCopyAsCGImageMask_OLD(), nullptr);
}

TEST(Image, CloneKeepsPixelsAndCopiesProperties) {
  const imagePtr source = imageOf(QImage::Format_ARGB32_Premultiplied);
  // With no properties on the source the clone has none either; no empty dictionary is made for
  // it.
  EXPECT_EQ(source->Clone()->properties, nullptr);
  source->properties = propertiesWithTiffOrientation(6);
  const imagePtr clone = source->Clone();
  EXPECT_EQ(clone->Width(), 2);
  EXPECT_EQ(clone->AlphaInfo(), source->AlphaInfo());
  ASSERT_NE(clone->properties, nullptr);
  EXPECT_NE(clone->properties->Handle(), source->properties->Handle());
  EXPECT_EQ(clone->properties->Orientation(), 6);
  // Later changes to the source, its "{TIFF}" included, stay out of the clone.
  source->properties->setOrientation(1);
  // The TIFF dictionary is nested, so a copy of the top level alone would still share it, and the
  // clone would read 1 below instead of 6.
  source->properties->Tiff(false)->setOrientation(1);
  EXPECT_EQ(clone->properties->Orientation(), 6);
  EXPECT_EQ(clone->properties->Tiff(false)->Orientation(), 6);
}

TEST(Image, SnapshotPropertiesAreIndependentBothWays) {
  contextPtr c = createContext(4, 4, RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  ASSERT_NE(c, nullptr);
  const imagePropertiesPtr given = propertiesWithTiffOrientation(3);
  // Both snapshots get the same properties object, so a context that stored it without copying
  // would tie the two images together.
  const imagePtr first = c->createCGImage(given);
  const imagePtr second = c->createCGImage(given);
  ASSERT_NE(first->properties, nullptr);
  first->properties->Tiff(false)->setOrientation(8);
  first->properties->setOrientation(8);
  EXPECT_EQ(given->Tiff(false)->Orientation(), 3);
  EXPECT_EQ(second->properties->Tiff(false)->Orientation(), 3);
  // This is the other direction: changing what was passed in must not reach the snapshots already
  // made.
  given->Tiff(false)->setOrientation(5);
  EXPECT_EQ(first->properties->Tiff(false)->Orientation(), 8);
  EXPECT_EQ(second->properties->Orientation(), 3);
  EXPECT_EQ(c->createCGImage(nullptr)->properties, nullptr);
}

TEST(Image, OrientationAndTiffDictionary) {
  auto properties = std::make_shared<imageProperties>(std::make_shared<CFDictionary>()->CreateMutableCopy(), false);
  EXPECT_EQ(properties->Orientation(), 0) << "missing";
  // Tiff(false) only looks. The HasKey check after it makes sure that asking did not create the
  // dictionary.
  EXPECT_EQ(properties->Tiff(false), nullptr);
  EXPECT_FALSE(properties->HasKey("{TIFF}"));
  const tiffPropertiesPtr tiff = properties->Tiff(true);
  ASSERT_NE(tiff, nullptr);
  EXPECT_TRUE(properties->HasKey("{TIFF}"));
  EXPECT_EQ(properties->Tiff(true)->Handle(), tiff->Handle()) << "made once, then the same dictionary";
  // The value set through the first wrapper is read through a new one, so both work on the same
  // stored dictionary.
  tiff->setOrientation(7);
  EXPECT_EQ(properties->Tiff(false)->Orientation(), 7);
  properties->setOrientation(2);
  EXPECT_EQ(properties->Orientation(), 2);
  // A text under "Orientation" is no number.
  properties->SetValue(std::make_shared<CFString>("Orientation"), std::make_shared<CFString>("up"));
  // An entry of the wrong type reads as 0, the same as a missing one, and raises nothing.
  EXPECT_EQ(properties->Orientation(), 0);
}
