// Image sources over libvips: sniffing, page counts, decoded layouts,
// thumbnails and the outside-file rules.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QColor>
#include <chrono>

#include "platform/coregraphics/CGBitmap.h"
#include "platform/imageio/PropertyDictionary.h"
#include "tests/platform/imageio/ImageIOTestSupport.h"

using namespace imageio;
using namespace imageio_test;

namespace {

// Gives null both when the source does not open and when the index has no image. The source is
// released on return, so the image must hold on its own.
Owned<cg::ImageObject> imageAt(const std::string& path, size_t index = 0) {
  Owned<ImageSourceObject> source = openSource(path);
  return Owned<cg::ImageObject>(source ? CGImageSourceCreateImageAtIndex(source.get(), index, nullptr) : nullptr);
}

// The caller owns the returned dictionary. As a temporary inside a call it lives until that call
// has finished, which is how the tests pass it.
Owned<cf::DictionaryObject> thumbnailOptions(int maximum, bool transform) {
  PropertyDictionary options;
  options.setInteger("kCGImageSourceThumbnailMaxPixelSize", maximum);
  options.setBoolean("kCGImageSourceCreateThumbnailWithTransform", transform);
  return Owned<cf::DictionaryObject>(options.take());
}

// Works on the first image only. A null result may mean that the source did not open or that no
// thumbnail was made.
Owned<cg::ImageObject> thumbnailOf(const std::string& path, int maximum, bool transform = true) {
  Owned<ImageSourceObject> source = openSource(path);
  if (!source) return nullptr;
  return Owned<cg::ImageObject>(
      CGImageSourceCreateThumbnailAtIndex(source.get(), 0, thumbnailOptions(maximum, transform).get()));
}

// Coordinates count from the top left, as in QImage.
QColor pixelOf(cg::CGImageRef image, int x, int y) { return cg::CGImageGetQImage(image).pixelColor(x, y); }

// Expected values for one fixture. A count of 0 marks a file that opens as a source but holds no
// image; its size, depth and alpha are then not compared.
struct LayoutCase {
  const char* name;
  size_t count;
  size_t width, height, bitsPerComponent;
  cg::CGImageAlphaInfo alpha;
};

}  // namespace

TEST(ImageSourceReading, EveryFixtureGivesItsCountAndDecodedLayout) {
  const LayoutCase cases[] = {
      {"photo.jpg", 1, 64, 48, 8, cg::kCGImageAlphaNoneSkipLast},
      {"rgba.png", 1, 40, 30, 8, cg::kCGImageAlphaLast},
      {"deep.png", 1, 40, 30, 16, cg::kCGImageAlphaNoneSkipLast},
      {"grey.jp2", 1, 32, 24, 8, cg::kCGImageAlphaNone},
      {"pages.tiff", 2, 20, 10, 8, cg::kCGImageAlphaNoneSkipLast},
      {"picture.webp", 1, 40, 30, 8, cg::kCGImageAlphaNoneSkipLast},
      {"picture.heic", 1, 40, 30, 8, cg::kCGImageAlphaNoneSkipLast},
      {"cmyk.jpg", 1, 16, 12, 8, cg::kCGImageAlphaNoneSkipLast},
      {"text.jpg", 0, 0, 0, 0, cg::kCGImageAlphaNone},
      {"empty.jpg", 0, 0, 0, 0, cg::kCGImageAlphaNone},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!haveFixture(c.name)) continue;  // no HEIF encoder on this machine
    Owned<ImageSourceObject> source = openSource(fixture(c.name));
    ASSERT_TRUE(source);
    EXPECT_EQ(CGImageSourceGetCount(source.get()), c.count);
    Owned<cg::ImageObject> image(CGImageSourceCreateImageAtIndex(source.get(), 0, nullptr));
    if (c.count == 0) {
      EXPECT_FALSE(image);
      // Properties are refused along with the image when the source is empty.
      EXPECT_EQ(CGImageSourceCopyPropertiesAtIndex(source.get(), 0, nullptr), nullptr);
      continue;
    }
    ASSERT_TRUE(image);
    EXPECT_EQ(cg::CGImageGetWidth(image.get()), c.width);
    EXPECT_EQ(cg::CGImageGetHeight(image.get()), c.height);
    EXPECT_EQ(cg::CGImageGetBitsPerComponent(image.get()), c.bitsPerComponent);
    EXPECT_EQ(cg::CGImageGetAlphaInfo(image.get()), c.alpha);
    // The count is one past the last index: pages.tiff has 2 pages, so index 2 must give nothing.
    EXPECT_FALSE(CGImageSourceCreateImageAtIndex(source.get(), c.count, nullptr));
  }
}

TEST(ImageSourceReading, PagesAndCornersDecodeUnrotated) {
  // Index 1 is the second page, recognised by its red value of about 200.
  Owned<cg::ImageObject> second = imageAt(fixture("pages.tiff"), 1);
  ASSERT_TRUE(second);
  EXPECT_NEAR(pixelOf(second.get(), 5, 5).red(), 200, 2);
  Owned<cg::ImageObject> photo = imageAt(fixture("photo.jpg"));
  ASSERT_TRUE(photo);
  EXPECT_GT(pixelOf(photo.get(), 2, 2).red(), 200);    // red stays top left although the file says 6
  EXPECT_GT(pixelOf(photo.get(), 2, 45).blue(), 200);  // blue bottom left
  Owned<cg::ImageObject> cmyk = imageAt(fixture("cmyk.jpg"));
  ASSERT_TRUE(cmyk);
  // The four-ink file comes out as 8-bit colour with a skipped fourth component, 4 x 8 = 32 bits a
  // pixel.
  EXPECT_EQ(cg::CGImageGetBitsPerPixel(cmyk.get()), 32u);
}

TEST(ImageSourceReading, ThumbnailsAreUprightBoundedAndNeverEnlarged) {
  // The stored 64 x 48 picture stands upright as 48 x 64. Fitting the longer side to 16 divides by
  // 4, giving 12 x 16.
  Owned<cg::ImageObject> small = thumbnailOf(fixture("photo.jpg"), 16);
  ASSERT_TRUE(small);
  EXPECT_EQ(cg::CGImageGetWidth(small.get()), 12u);
  EXPECT_EQ(cg::CGImageGetHeight(small.get()), 16u);
  EXPECT_GT(pixelOf(small.get(), 0, 0).blue(), 150);  // the source's bottom left is now top left
  // The limit of 1000 exceeds the longer side of 64, so the upright size stays 48 x 64.
  Owned<cg::ImageObject> large = thumbnailOf(fixture("photo.jpg"), 1000);
  ASSERT_TRUE(large);
  EXPECT_EQ(cg::CGImageGetWidth(large.get()), 48u);
  EXPECT_EQ(cg::CGImageGetHeight(large.get()), 64u);
  // Without the transform the stored 64 x 48 is scaled as it lies, so the width takes the limit of
  // 16.
  Owned<cg::ImageObject> unturned = thumbnailOf(fixture("photo.jpg"), 16, false);
  ASSERT_TRUE(unturned);
  EXPECT_EQ(cg::CGImageGetWidth(unturned.get()), 16u);
}

TEST(ImageSourceOutsideFiles, HEIFOrientationReadsUpright) {
  if (!haveFixture("picture.heic")) GTEST_SKIP() << "no HEIF encoder";
  {
    SCOPED_TRACE("a HEIF whose EXIF block says 6 reads orientation 1 and is not turned again");
    {
      Owned<ImageSourceObject> source = openSource(fixture("picture.heic"));
      Owned<cf::DictionaryObject> properties(CGImageSourceCopyPropertiesAtIndex(source.get(), 0, nullptr));
      // Starting at 0 keeps a failed read from passing as orientation 1.
      double orientation = 0, tiffOrientation = 0;
      EXPECT_TRUE(readNumber(valueForKey(properties.get(), "Orientation"), orientation));
      // The orientation is held twice, at the top level and in the TIFF dictionary, and both must
      // agree.
      EXPECT_TRUE(
          readNumber(valueForKey(dictionaryForKey(properties.get(), "{TIFF}"), "Orientation"), tiffOrientation));
      EXPECT_EQ(orientation, 1);
      EXPECT_EQ(tiffOrientation, 1);
      Owned<cg::ImageObject> thumbnail = thumbnailOf(fixture("picture.heic"), 20);
      ASSERT_TRUE(thumbnail);
      // The picture is 40 x 30, so a limit of 20 gives 20 x 15. Turned by a quarter it would be 15
      // wide.
      EXPECT_EQ(cg::CGImageGetWidth(thumbnail.get()), 20u);
    }
  }
}

TEST(ImageSourceOutsideFiles, FurtherRules) {
  {
    SCOPED_TRACE("a 100,000 x 100,000 PNG header gives no image and no thumbnail, decoding nothing");
    const std::string huge = testing_support::fixturesPath() + "/imageio/png-100000x100000-header.png";
    // The log starts before the source is opened, so a decode during opening would be counted as
    // well. Its destructor removes the observer at the end of the block.
    CallLog log;
    Owned<ImageSourceObject> source = openSource(huge);
    ASSERT_TRUE(source);
    // The header alone is enough for the count, although the image itself is refused.
    EXPECT_EQ(CGImageSourceGetCount(source.get()), 1u);
    EXPECT_FALSE(CGImageSourceCreateImageAtIndex(source.get(), 0, nullptr));
    EXPECT_FALSE(CGImageSourceCreateThumbnailAtIndex(source.get(), 0, thumbnailOptions(64, true).get()));
    EXPECT_EQ(log.count("decode"), 0u);
  }
  {
    SCOPED_TRACE("a P3-tagged green reads the same sRGB value as image and as thumbnail");
    testing_support::TempDir folder;
    const std::string p3 = folder.file("p3.png");
    ASSERT_TRUE(testing_support::writeDisplayP3Swatch(p3, QColor(0, 255, 0), 8));
    Owned<cg::ImageObject> image = imageAt(p3);
    Owned<cg::ImageObject> thumbnail = thumbnailOf(p3, 8);
    ASSERT_TRUE(image && thumbnail);
    // The image and the thumbnail are made by separate calls, so comparing their pixels shows that
    // both convert the colour alike.
    const QColor full = pixelOf(image.get(), 4, 4), small = pixelOf(thumbnail.get(), 4, 4);
    EXPECT_NEAR(full.red(), small.red(), 1);
    EXPECT_NEAR(full.green(), small.green(), 1);
    EXPECT_NEAR(full.blue(), small.blue(), 1);
    const std::string muted = folder.file("muted.png");
    ASSERT_TRUE(testing_support::writeDisplayP3Swatch(muted, QColor(200, 60, 40), 8));
    Owned<cg::ImageObject> converted = imageAt(muted);
    ASSERT_TRUE(converted);
    // Without conversion the red would still read 200; in sRGB the same colour needs a higher
    // value.
    EXPECT_GT(pixelOf(converted.get(), 4, 4).red(), 205);  // P3's red lies beyond sRGB's
  }
  {
    SCOPED_TRACE("a named pipe called .jpg gives no source at once");
    testing_support::TempDir folder;
    const std::string pipe = folder.file("photo.jpg");
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so the file's kind has to be noticed without waiting on it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The steady clock is not moved by changes to the system time.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(openSource(pipe));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  }
  {
    SCOPED_TRACE("a folder, a missing file and a non-file URL give no source");
    EXPECT_FALSE(openSource(fixtureFolder()));
    EXPECT_FALSE(openSource(fixture("missing.jpg")));
    // A null URL is answered with a null source as well.
    EXPECT_FALSE(CGImageSourceCreateWithURL(nullptr, nullptr));
  }
}

TEST(ImageSourceOutsideFiles, DamagedAndTruncatedFilesNeverCrash) {
  for (const std::string& path : testing_support::committedImageFixtures()) {
    SCOPED_TRACE(path);
    Owned<ImageSourceObject> source = openSource(path);
    // Refusing a damaged file is a valid outcome, so it is skipped and not counted as a failure.
    if (!source) continue;
    for (size_t i = 0; i < CGImageSourceGetCount(source.get()); ++i) {
      // The results are not compared, because null and an image are both accepted. The test is
      // that each call returns; Owned releases what it gives.
      Owned<cg::ImageObject> image(CGImageSourceCreateImageAtIndex(source.get(), i, nullptr));
      Owned<cf::DictionaryObject> properties(CGImageSourceCopyPropertiesAtIndex(source.get(), i, nullptr));
    }
  }
  // The source must still open although the file is cut short; only the pixels are refused.
  Owned<ImageSourceObject> truncated = openSource(fixture("truncated.jpg"));
  ASSERT_TRUE(truncated);
  // Reading the properties of the cut file only has to return, so nothing is expected of the
  // result.
  Owned<cf::DictionaryObject> properties(CGImageSourceCopyPropertiesAtIndex(truncated.get(), 0, nullptr));
  // A file cut short yields neither an image nor a thumbnail, never
  // pixels padded with grey.
  EXPECT_FALSE(Owned<cg::ImageObject>(CGImageSourceCreateImageAtIndex(truncated.get(), 0, nullptr)));
  EXPECT_FALSE(Owned<cg::ImageObject>(
      CGImageSourceCreateThumbnailAtIndex(truncated.get(), 0, thumbnailOptions(64, true).get())));
}
