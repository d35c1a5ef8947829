// The program's image writer: outcome texts, what it hands Image I/O and
// metadata that survives a write and a read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "imageio/imageDestination.h"
#include "imageio/imageSourceFactories.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"
#include "platform/imageio/PropertyDictionary.h"
#include "tests/platform/imageio/ImageIOTestSupport.h"

using namespace CoreGraphics;
namespace cf = corefoundation;
namespace cg = coregraphics;
using imageio_test::CallLog;
using imageio_test::fixture;
using imageio_test::number;
using imageio_test::text;

namespace {

// These images carry no properties, in contrast to the photo read from a file.
imagePtr imageOf(const QImage& pixels) { return std::make_shared<image>(cg::CGImageCreateWithQImage(pixels), false); }

// The fixture supplies an image with a full set of metadata, orientation 6 among it, and without
// alpha.
imagePtr photo() { return createImageSourceWithFile(framework::FolderItem::create(fixture("photo.jpg")))->Image(0); }

imagePtr reread(const std::string& path) {
  return createImageSourceWithFile(framework::FolderItem::create(path))->Image(0);
}

// The image must have properties, as they are used here without a check.
cf::CFDictionaryRef part(const imagePtr& img, const char* key) {
  return imageio::dictionaryForKey(static_cast<cf::CFDictionaryRef>(img->properties->Handle()), key);
}

}  // namespace

TEST(ImageWriter, FailuresSetTheirOutcomeTexts) {
  testing_support::TempDir folder;
  auto file = framework::FolderItem::create(folder.file("out.jpg"));
  imagePtr small = imageOf(testing_support::cornerPattern(8, 8, false));
  {
    SCOPED_TRACE("no images");
    imageDestination writer;
    CallLog log;
    EXPECT_FALSE(writer.Save(file, "public.jpeg", 0.5f));
    EXPECT_EQ(writer.Error, "No valid images to save");
    // The empty list is noticed before Image I/O is called at all.
    EXPECT_TRUE(log.calls.empty());
  }
  {
    SCOPED_TRACE("nil file");
    imageDestination writer;
    // An image is added first, so that the missing file is the only reason left to fail.
    writer.Add(small);
    EXPECT_FALSE(writer.Save(nullptr, "public.jpeg", 0.5f));
    EXPECT_EQ(writer.Error, "Unable to get the path to the file");
  }
  {
    SCOPED_TRACE("a type that is not written, after exactly two attempts");
    imageDestination writer;
    writer.Add(small);
    CallLog log;
    EXPECT_FALSE(writer.Save(file, "public.png", 0.5f));
    EXPECT_EQ(writer.Error, "Location to save to is invalid");
    // Creating the destination is tried a second time before the writer gives up, and no image is
    // handed over in between.
    EXPECT_EQ(log.count("CGImageDestinationCreateWithURL"), 2u);
    EXPECT_EQ(log.count("CGImageDestinationAddImage"), 0u);
  }
  {
    SCOPED_TRACE("finalizing fails: the old file stays and no temporary file is left");
    const std::string target = folder.file("kept.jpg");
    ASSERT_TRUE(testing_support::saveImage(testing_support::cornerPattern(4, 4, false), target, "jpegsave"));
    struct stat before {};
    ::stat(target.c_str(), &before);
    imageDestination writer;
    // JPEG stores each side in 16 bits, at most 65535, so a width of 70000 can't be encoded. The
    // failure shows only at finalization, after the destination was created and the image added.
    writer.Add(imageOf(QImage(70000, 1, QImage::Format_RGBX8888)));
    EXPECT_FALSE(writer.Save(framework::FolderItem::create(target), "public.jpeg", 0.5f));
    EXPECT_EQ(writer.Error, "Saving failed at finalization stage");
    struct stat after {};
    ::stat(target.c_str(), &after);
    EXPECT_EQ(after.st_size, before.st_size);
    // The count of 1 is the old file alone, so the failed write has removed whatever it put beside
    // it.
    EXPECT_EQ(framework::FolderItem::create(folder.path())->count(), 1);
    // Root ignores the permission bits of a folder, so the locked case would not fail there and is
    // skipped.
    if (::geteuid() != 0) {
      // With mode 0500 no new file can be created in the folder, although the target exists. The
      // mode is put back afterwards so that the folder can be cleaned up.
      ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
      imageDestination locked;
      locked.Add(small);
      EXPECT_FALSE(locked.Save(framework::FolderItem::create(target), "public.jpeg", 0.5f));
      EXPECT_EQ(locked.Error, "Saving failed at finalization stage");
      ::chmod(folder.path().c_str(), 0700);
    }
  }
  {
    SCOPED_TRACE("a nil entry raises after Error became None");
    imageDestination writer;
    // Add accepts null and the error comes only from Save. By then Error has been reset to "None",
    // so after an exception that text does not mean success.
    writer.Add(nullptr);
    EXPECT_THROW(writer.Save(file, "public.jpeg", 0.5f), framework::NilObjectException);
    EXPECT_EQ(writer.Error, "None");
  }
}

TEST(ImageWriter, HandsEachImageACopyOfItsPropertiesWithAlphaAndQuality) {
  testing_support::TempDir folder;
  imagePtr first = photo();
  imagePtr second = imageOf(testing_support::cornerPattern(10, 10, true));
  const int32_t keysBefore = first->properties->Count();
  imageDestination writer;
  writer.Add(first);
  writer.Add(second);
  CallLog log;
  // The quality is deliberately above 1, to show below that it is handed on as given and not
  // clamped.
  ASSERT_TRUE(writer.Save(framework::FolderItem::create(folder.file("two.jpg")), "public.jpeg", 1.5f));
  EXPECT_EQ(writer.Error, "None");
  EXPECT_EQ(log.count("CGImageDestinationCreateWithURL"), 2u);  // two images refused, then one
  EXPECT_EQ(log.count("CGImageDestinationAddImage"), 1u);
  // Only the first image was written, so this is the dictionary made from the photo's properties,
  // with the alpha flag and the quality added.
  cf::CFDictionaryRef handed = log.lastDictionary("CGImageDestinationAddImage");
  EXPECT_EQ(imageio::valueForKey(handed, "HasAlpha"), cf::kCFBooleanFalse());
  EXPECT_FLOAT_EQ(float(number(handed, "kCGImageDestinationLossyCompressionQuality")), 1.5f);
  EXPECT_EQ(number(handed, "Orientation"), 6);
  // The same number of keys as before and no quality key prove that the additions went into a
  // copy.
  EXPECT_EQ(first->properties->Count(), keysBefore);
  EXPECT_FALSE(first->properties->HasKey("kCGImageDestinationLossyCompressionQuality"));
  // A width of 64 identifies the photo; the second image is 10 wide.
  EXPECT_EQ(reread(folder.file("two.jpg"))->Width(), 64);

  imageDestination plain;
  plain.Add(second);
  CallLog plainLog;
  ASSERT_TRUE(plain.Save(framework::FolderItem::create(folder.file("plain.jp2")), "public.jpeg-2000", 0.25f));
  cf::CFDictionaryRef only = plainLog.lastDictionary("CGImageDestinationAddImage");
  // This image has no properties, so the two keys that the writer adds are all there is.
  EXPECT_EQ(cf::CFDictionaryGetCount(only), 2);
  EXPECT_EQ(imageio::valueForKey(only, "HasAlpha"), cf::kCFBooleanTrue());
}

TEST(ImageWriter, MetadataSurvivesWritingAndReading) {
  testing_support::TempDir folder;
  // Both formats go through the same checks, because each has its own way of storing metadata in
  // the file.
  for (const char* type : {"public.jpeg", "public.jpeg-2000"}) {
    SCOPED_TRACE(type);
    const std::string path = folder.file(std::string("again.") + type);
    imageDestination writer;
    writer.Add(photo());
    ASSERT_TRUE(writer.Save(framework::FolderItem::create(path), type, 0.8f));
    imagePtr back = reread(path);
    ASSERT_TRUE(back && back->properties);
    // The mark is kept as it was: saving neither turns the pixels nor resets the orientation.
    EXPECT_EQ(back->properties->Orientation(), 6);
    EXPECT_EQ(text(part(back, "{TIFF}"), "Make"), "Merrowick Camera");
    // A third has no exact decimal or binary form, so the value is compared with a small
    // tolerance.
    EXPECT_NEAR(number(part(back, "{Exif}"), "ExposureBiasValue"), -1.0 / 3.0, 1e-6);
    // The position is expected in decimal degrees: 48 degrees 51 minutes 29.5 seconds is 48 + 0.85
    // + 0.008194 = 48.858194.
    EXPECT_NEAR(number(part(back, "{GPS}"), "Latitude"), 48 + 51 / 60.0 + 29.5 / 3600.0, 1e-6);
    EXPECT_NEAR(number(part(back, "{GPS}"), "Longitude"), 2 + 17 / 60.0 + 40.2 / 3600.0, 1e-6);
    // Longitude is a positive number, so its side of the meridian rests on this separate letter.
    EXPECT_EQ(text(part(back, "{GPS}"), "LongitudeRef"), "E");
    EXPECT_EQ(text(part(back, "{IPTC}"), "ObjectName"), "Card front");
    EXPECT_EQ(text(part(back, "{IPTC}"), "Source"), "Studio");
    EXPECT_EQ(number(part(back, "{Exif}"), "PixelXDimension"), 64);
  }
  // Resizing carries the photo's metadata along, so the Exif sizes read back have to be those of
  // the new pixels, 32 by 20, and not the photo's width of 64.
  imagePtr resized = photo()->setSize(32, 20, 16);
  ASSERT_TRUE(resized);
  imageDestination writer;
  writer.Add(resized);
  ASSERT_TRUE(writer.Save(framework::FolderItem::create(folder.file("resized.jpg")), "public.jpeg", 0.8f));
  imagePtr back = reread(folder.file("resized.jpg"));
  EXPECT_EQ(number(part(back, "{Exif}"), "PixelXDimension"), 32);
  EXPECT_EQ(number(part(back, "{Exif}"), "PixelYDimension"), 20);
}
