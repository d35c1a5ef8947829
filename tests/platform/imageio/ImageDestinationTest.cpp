// Image destinations: accepted types, encoding, metadata written back and
// the atomic replacement of the target.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QColor>

#include "platform/imageio/PropertyDictionary.h"
#include "tests/platform/imageio/ImageIOTestSupport.h"

using namespace imageio;
using namespace imageio_test;

namespace {

Owned<cf::StringObject> typeNamed(const char* type) {
  return Owned<cf::StringObject>(cf::CFStringCreateWithUTF8(type));
}

// Runs the whole sequence: create a destination for one image, add the image with its properties,
// finalize. False means either that no destination was made or that finalizing failed.
bool write(cg::CGImageRef image, const std::string& path, const char* type, double quality,
           cf::CFDictionaryRef extra = nullptr) {
  Owned<ImageDestinationObject> destination(
      CGImageDestinationCreateWithURL(fileURL(path).get(), typeNamed(type).get(), 1, nullptr));
  if (!destination) return false;
  PropertyDictionary properties;
  // The entries still belong to extra, so each value is retained before setOwned is given a
  // reference to it.
  for (const auto& entry : textKeyedEntries(extra)) properties.setOwned(entry.first, cf::CFRetain(entry.second));
  properties.setReal("kCGImageDestinationLossyCompressionQuality", quality);
  Owned<cf::DictionaryObject> handed(properties.take());
  CGImageDestinationAddImage(destination.get(), image, handed.get());
  return CGImageDestinationFinalize(destination.get());
}

// Every entry, hidden temporary files included.
size_t filesIn(const std::string& folder) {
  // A folder that cannot be opened also gives 0, so a count of 0 alone does not prove that the
  // folder exists.
  size_t count = 0;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      count += name != "." && name != "..";
    }
    closedir(dir);
  }
  return count;
}

Owned<cg::ImageObject> imageOf(const QImage& pixels) {
  return Owned<cg::ImageObject>(cg::CGImageCreateWithQImage(pixels));
}

}  // namespace

TEST(ImageDestination, TakesJPEGAndJPEG2000FilesOfOneImageOnly) {
  testing_support::TempDir folder;
  Owned<cf::URLObject> url = fileURL(folder.file("out.jpg"));
  struct Case {
    const char* type;
    size_t count;
    // A destination needs one of the two JPEG types and a count of exactly 1; a good type with 0
    // or 2 images is refused.
    bool made;
  } cases[] = {{"public.jpeg", 1, true},  {"public.jpeg-2000", 1, true}, {"public.png", 1, false},
               {"public.jpeg", 2, false}, {"public.tiff", 1, false},     {"public.jpeg", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " x " + std::to_string(c.count));
    Owned<ImageDestinationObject> destination(
        CGImageDestinationCreateWithURL(url.get(), typeNamed(c.type).get(), c.count, nullptr));
    EXPECT_EQ(bool(destination), c.made);
  }
  // Finalizing without an added image fails, and neither this nor creating the destinations above
  // may leave a file behind.
  Owned<ImageDestinationObject> empty(
      CGImageDestinationCreateWithURL(url.get(), typeNamed("public.jpeg").get(), 1, nullptr));
  EXPECT_FALSE(CGImageDestinationFinalize(empty.get()));
  EXPECT_EQ(filesIn(folder.path()), 0u);
}

TEST(ImageDestination, SixteenBitPremultipliedPixelsAreWrittenStraight) {
  testing_support::TempDir folder;
  QImage deep(8, 8, QImage::Format_RGBA64_Premultiplied);
  for (int y = 0; y < deep.height(); ++y) {
    auto* row = reinterpret_cast<QRgba64*>(deep.scanLine(y));
    // Premultiplied red equals alpha here, so the straight value is 32768 / 32768 = 1, or 255 in 8
    // bits. Alpha is 32768 / 65535, about 128.
    for (int x = 0; x < deep.width(); ++x) row[x] = qRgba64(32768, 0, 0, 32768);  // (1, 0, 0) at half alpha
  }
  Owned<cg::ImageObject> image = imageOf(deep);
  const std::string path = folder.file("half.jp2");
  ASSERT_TRUE(write(image.get(), path, "public.jpeg-2000", 1.0));
  Owned<ImageSourceObject> source = openSource(path);
  ASSERT_TRUE(source);
  Owned<cg::ImageObject> back(CGImageSourceCreateImageAtIndex(source.get(), 0, nullptr));
  ASSERT_TRUE(back);
  const QColor pixel = cg::CGImageGetQImage(back.get()).pixelColor(4, 4);
  // Pixels written without undoing the premultiplication would read about 128 here.
  EXPECT_NEAR(pixel.red(), 255, 1);
  EXPECT_NEAR(pixel.green(), 0, 1);
  EXPECT_NEAR(pixel.blue(), 0, 1);
  EXPECT_NEAR(pixel.alpha(), 128, 1);
}

TEST(ImageDestination, QualityIsClampedAndLowerQualityIsSmaller) {
  testing_support::TempDir folder;
  // Neighbouring pixels differ strongly, so quality has a clear effect on file size, and the
  // formula gives the same pixels on each run.
  QImage noise(96, 96, QImage::Format_RGBX8888);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x)
      noise.setPixelColor(x, y, QColor((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 2 % 256));
  Owned<cg::ImageObject> image = imageOf(noise);
  ASSERT_TRUE(write(image.get(), folder.file("low.jpg"), "public.jpeg", 0.2));
  ASSERT_TRUE(write(image.get(), folder.file("high.jpg"), "public.jpeg", 0.9));
  ASSERT_TRUE(write(image.get(), folder.file("over.jpg"), "public.jpeg", 1.5));
  ASSERT_TRUE(write(image.get(), folder.file("under.jpg"), "public.jpeg", -3));
  EXPECT_LT(testing_support::readFile(folder.file("low.jpg")).size(),
            testing_support::readFile(folder.file("high.jpg")).size());
  // Equality is allowed here and below: a value outside the range only has to act like an end of
  // it, at least as large as 0.9 or at most as large as 0.2.
  EXPECT_GE(testing_support::readFile(folder.file("over.jpg")).size(),
            testing_support::readFile(folder.file("high.jpg")).size());
  EXPECT_LE(testing_support::readFile(folder.file("under.jpg")).size(),
            testing_support::readFile(folder.file("low.jpg")).size());
}

TEST(ImageDestination, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  testing_support::TempDir folder;
  const std::string target = folder.file("card.jpg");
  testing_support::writeFile(target, "old content");
  Owned<cg::ImageObject> tooWide = imageOf(QImage(70000, 1, QImage::Format_RGBX8888));  // beyond JPEG's 65535
  EXPECT_FALSE(write(tooWide.get(), target, "public.jpeg", 0.5));
  EXPECT_EQ(testing_support::readFile(target), "old content");
  // The one file is the target. filesIn counts hidden names too, so a leftover temporary file
  // would make it 2.
  EXPECT_EQ(filesIn(folder.path()), 1u);
  Owned<cg::ImageObject> small = imageOf(testing_support::cornerPattern(8, 8, false));
  // New files cannot be created under /proc, not even by root, so this failure is covered for
  // every user.
  EXPECT_FALSE(write(small.get(), "/proc/self/card.jpg", "public.jpeg", 0.5));
  // Root ignores permission bits, so the read-only folder would not stop the write.
  if (::geteuid() != 0) {
    // Mode 0500 forbids new entries in the folder but leaves the old file's own mode alone, so the
    // write fails for want of a place beside the target. The mode is put back afterwards so that
    // the last write can succeed.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
    EXPECT_FALSE(write(small.get(), target, "public.jpeg", 0.5));
    ::chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(testing_support::readFile(target), "old content");
    EXPECT_EQ(filesIn(folder.path()), 1u);
  }
  EXPECT_TRUE(write(small.get(), target, "public.jpeg", 0.5));
  // FF D8 is the marker that starts every JPEG, so the old text has been replaced.
  EXPECT_EQ(testing_support::readFile(target).substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(filesIn(folder.path()), 1u);
}
