// Property dictionaries read from image files: typed values under Image
// I/O's keys, text decoding, and damaged blocks.
#include <gtest/gtest.h>

#include <exiv2/exiv2.hpp>

#include "platform/corefoundation/CFArray.h"
#include "platform/imageio/PropertyDictionary.h"
#include "tests/platform/imageio/ImageIOTestSupport.h"

using namespace imageio;
using namespace imageio_test;

namespace {

// A path that cannot be opened gives a null dictionary instead of a crash, so callers test the
// result before they read from it. The source is released on return, while the copied dictionary
// belongs to the caller and lives on without it.
Owned<cf::DictionaryObject> propertiesOf(const std::string& path) {
  Owned<ImageSourceObject> source = openSource(path);
  return Owned<cf::DictionaryObject>(source ? CGImageSourceCopyPropertiesAtIndex(source.get(), 0, nullptr) : nullptr);
}

// A missing key or a value that is not an array gives an empty vector, which then fails the
// comparison in the test. One entry is pushed per array element whatever readString reports, so
// the length of the result matches the array's count.
std::vector<std::string> texts(cf::CFDictionaryRef dictionary, const std::string& key) {
  std::vector<std::string> values;
  cf::CFTypeRef array = valueForKey(dictionary, key);
  if (!array || cf::CFGetTypeID(array) != cf::CFArrayGetTypeID()) return values;
  for (cf::CFIndex i = 0; i < cf::CFArrayGetCount(static_cast<cf::CFArrayRef>(array)); ++i) {
    std::string item;
    readString(cf::CFArrayGetValueAtIndex(static_cast<cf::CFArrayRef>(array), i), item);
    values.push_back(item);
  }
  return values;
}

}  // namespace

TEST(ImageProperties, PhotoGivesReadableValuesUnderImageIOKeys) {
  Owned<cf::DictionaryObject> properties = propertiesOf(fixture("photo.jpg"));
  ASSERT_TRUE(properties);
  EXPECT_EQ(number(properties.get(), "PixelWidth"), 64);
  EXPECT_EQ(number(properties.get(), "PixelHeight"), 48);
  EXPECT_EQ(number(properties.get(), "Depth"), 8);
  EXPECT_EQ(text(properties.get(), "ColorModel"), "RGB");
  EXPECT_EQ(number(properties.get(), "HasAlpha"), 0);
  EXPECT_GT(number(properties.get(), "DPIWidth"), 0);
  EXPECT_EQ(number(properties.get(), "Orientation"), 6);
  cf::CFDictionaryRef tiff = dictionaryForKey(properties.get(), "{TIFF}");
  EXPECT_EQ(text(tiff, "Make"), "Merrowick Camera");
  EXPECT_EQ(number(tiff, "Orientation"), 6);
  // Minus one third has no exact binary form, so the comparison allows 1e-9 of rounding.
  EXPECT_NEAR(number(dictionaryForKey(properties.get(), "{Exif}"), "ExposureBiasValue"), -1.0 / 3.0, 1e-9);
  cf::CFDictionaryRef gps = dictionaryForKey(properties.get(), "{GPS}");
  // Degrees, minutes and seconds are folded into one decimal number: 48 + 51/60 + 29.5/3600 is
  // about 48.858194. The hemisphere stays under its own key, LatitudeRef.
  EXPECT_NEAR(number(gps, "Latitude"), 48 + 51 / 60.0 + 29.5 / 3600.0, 1e-9);
  EXPECT_EQ(text(gps, "LatitudeRef"), "N");
  EXPECT_NEAR(number(gps, "Longitude"), 2 + 17 / 60.0 + 40.2 / 3600.0, 1e-9);
  cf::CFDictionaryRef iptc = dictionaryForKey(properties.get(), "{IPTC}");
  EXPECT_EQ(text(iptc, "ObjectName"), "Card front");
  EXPECT_EQ(text(iptc, "Source"), "Studio");
  // Keywords is read as an array even though the other IPTC texts here are single strings, and the
  // comparison also fixes the order of its entries.
  EXPECT_EQ(texts(iptc, "Keywords"), (std::vector<std::string>{"birthday", "cake"}));
  cf::CFDictionaryRef jfif = dictionaryForKey(properties.get(), "{JFIF}");
  ASSERT_TRUE(jfif);
  EXPECT_EQ(number(jfif, "XDensity"), 72);
  EXPECT_EQ(number(jfif, "DensityUnit"), 1);
  EXPECT_EQ(number(jfif, "IsProgressive"), 0);
}

TEST(ImageProperties, ModelsDepthAndAlphaFollowTheFile) {
  struct Case {
    const char* name;
    const char* model;
    // Bits per component, not per pixel: rgba.png has four channels and still expects 8.
    double depth;
    bool alpha;
  } cases[] = {{"rgba.png", "RGB", 8, true},
               {"deep.png", "RGB", 16, false},
               {"grey.jp2", "Gray", 8, false},
               {"cmyk.jpg", "CMYK", 8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Owned<cf::DictionaryObject> properties = propertiesOf(fixture(c.name));
    ASSERT_TRUE(properties);
    EXPECT_EQ(text(properties.get(), "ColorModel"), c.model);
    EXPECT_EQ(number(properties.get(), "Depth"), c.depth);
    EXPECT_EQ(number(properties.get(), "HasAlpha"), c.alpha ? 1 : 0);
    // None of the four files yields an orientation, and the key must then be absent; a default
    // value in its place would fail here.
    EXPECT_FALSE(valueForKey(properties.get(), "Orientation"));
  }
}

TEST(ImageProperties, OutsideInput) {
  testing_support::TempDir folder;
  {
    SCOPED_TRACE("a Latin-1 IPTC caption without a character set reads as é");
    const std::string path = folder.file("latin1.jpg");
    ASSERT_TRUE(testing_support::saveImage(testing_support::cornerPattern(16, 16, false), path, "jpegsave"));
    auto image = Exiv2::ImageFactory::open(path);
    image->readMetadata();
    Exiv2::IptcData iptc;
    iptc["Iptc.Application2.Caption"] = std::string("caf\xe9");
    image->setIptcData(iptc);
    image->writeMetadata();
    // The byte E9 is é in Latin-1 but an incomplete sequence in UTF-8, so it has to be converted
    // to C3 A9. The temporary owner from propertiesOf lives to the end of this statement, which
    // keeps the inner dictionary valid while its text is read.
    EXPECT_EQ(text(dictionaryForKey(propertiesOf(path).get(), "{IPTC}"), "Caption/Abstract"), "caf\xc3\xa9");
  }
  {
    SCOPED_TRACE("a damaged EXIF block decodes without its parts");
    std::string bytes = testing_support::readFile(fixture("photo.jpg"));
    // The explicit length of 6 keeps the two zero bytes in the search string; without it the
    // string would end after "Exif".
    const size_t exif = bytes.find(std::string("Exif\0\0", 6));
    ASSERT_NE(exif, std::string::npos);
    // Six bytes skip the Exif identifier and four more skip the TIFF byte order mark and magic
    // number, which leads to the offset of the first directory. Setting all four bytes alike gives
    // 0x7F7F7F7F in either byte order, so the test need not know which one the file uses.
    for (size_t i = 0; i < 4; ++i) bytes[exif + 6 + 4 + i] = char(0x7F);  // IFD0 far beyond the block
    const std::string path = folder.file("damaged-exif.jpg");
    testing_support::writeFile(path, bytes);
    Owned<ImageSourceObject> source = openSource(path);
    ASSERT_TRUE(source);
    Owned<cg::ImageObject> image(CGImageSourceCreateImageAtIndex(source.get(), 0, nullptr));
    EXPECT_TRUE(image);
    Owned<cf::DictionaryObject> properties(CGImageSourceCopyPropertiesAtIndex(source.get(), 0, nullptr));
    ASSERT_TRUE(properties);
    EXPECT_EQ(number(properties.get(), "PixelWidth"), 64);
    // Only what came from the EXIF block is lost. The pixel size and the IPTC texts do not depend
    // on it and must still be there.
    EXPECT_FALSE(dictionaryForKey(properties.get(), "{TIFF}"));
    EXPECT_EQ(text(dictionaryForKey(properties.get(), "{IPTC}"), "ObjectName"), "Card front");
  }
}
