// The program's image sources: reading fixtures, thumbnails, the options
// handed to Image I/O and the checks the factories make on file items.
#include <gtest/gtest.h>
#include <unistd.h>

#include "bridge/cocoa/Mervane2015VelaValue.h"
#include "imageio/CGImageSource.h"
#include "imageio/imageFileCheck.h"
#include "imageio/imageSourceFactories.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Dictionary.h"
#include "platform/imageio/PropertyDictionary.h"
#include "tests/platform/imageio/ImageIOTestSupport.h"

using namespace CoreGraphics;
namespace cf = corefoundation;
namespace cg = coregraphics;
using imageio_test::CallLog;
using imageio_test::fixture;
using imageio_test::haveFixture;

namespace {

// Goes through the same factory the program calls, so the result may be null for a fixture that
// cannot be opened. A caller that dereferences it at once relies on the fixture being there.
imageSourcePtr sourceOf(const std::string& name) {
  return createImageSourceWithFile(framework::FolderItem::create(fixture(name)));
}

// Gives an empty Variant both when the first argument is no dictionary and when the key is absent.
// That lets lookups nest, as in entry(entry(all, "{TIFF}"), "Make"), where a missing outer part
// ends in a failed comparison and not in a null dereference.
framework::Variant entry(const framework::Variant& dictionary, const char* key) {
  auto values = dictionary.objectAs<framework::Dictionary>();
  return values ? values->lookup(framework::String(key), framework::Variant()) : framework::Variant();
}

// The keys of a dictionary handed to Image I/O, in order.
std::vector<std::string> keysOf(cf::CFDictionaryRef dictionary) {
  // The order of the entries is kept, so comparing the result with a list also catches options
  // that were reordered, added or dropped.
  std::vector<std::string> keys;
  for (const auto& item : imageio::textKeyedEntries(dictionary)) keys.push_back(item.first);
  return keys;
}

}  // namespace

TEST(ImageSourceFixtures, CountAndFullImagePerFixture) {
  struct Case {
    const char* name;
    int32_t count, width, height;
    RAWCoreGraphics::CGImageAlphaInfo alpha;
  } cases[] = {{"photo.jpg", 1, 64, 48, RAWCoreGraphics::kCGImageAlphaNoneSkipLast},
               {"rgba.png", 1, 40, 30, RAWCoreGraphics::kCGImageAlphaLast},
               {"deep.png", 1, 40, 30, RAWCoreGraphics::kCGImageAlphaNoneSkipLast},
               {"grey.jp2", 1, 32, 24, RAWCoreGraphics::kCGImageAlphaNone},
               {"pages.tiff", 2, 20, 10, RAWCoreGraphics::kCGImageAlphaNoneSkipLast},
               {"text.jpg", 0, 0, 0, RAWCoreGraphics::kCGImageAlphaNone}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imageSourcePtr source = sourceOf(c.name);
    // A source is expected for text.jpg too. Content that is no picture shows as a count of zero
    // and not as a null source, so callers have to look at both.
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Count(), c.count);
    imagePtr img = source->Image(0);
    // With no image there is nothing to measure, and the checks below would dereference null, so
    // the row ends here.
    if (c.count == 0) {
      EXPECT_FALSE(img);
      continue;
    }
    ASSERT_TRUE(img);
    EXPECT_EQ(img->Width(), c.width);
    EXPECT_EQ(img->Height(), c.height);
    EXPECT_EQ(img->AlphaInfo(), c.alpha);
    ASSERT_TRUE(img->properties);
    EXPECT_EQ(img->properties->pixelWidth(), c.width);
    // Valid indexes run from 0 to count - 1. For pages.tiff with its two pages, -1 and 2 both give
    // null.
    EXPECT_FALSE(source->Image(-1));
    EXPECT_FALSE(source->Image(c.count));
  }
}

TEST(ImageSourceFixtures, PhotoMetadataReadsBackThroughVelaValue) {
  imagePtr photo = sourceOf("photo.jpg")->Image(0);
  ASSERT_TRUE(photo && photo->properties);
  // Orientation 6 means the stored pixels need a quarter turn to stand upright. The sizes read so
  // far, 64 by 48, are those of the unturned pixels; the thumbnail test relies on the difference.
  EXPECT_EQ(photo->properties->Orientation(), 6);
  const framework::Variant all = Mervane2015::VelaValue(photo->properties->Handle());
  EXPECT_EQ(entry(entry(all, "{TIFF}"), "Make").utf8(), "Merrowick Camera");
  const framework::Variant bias = entry(entry(all, "{Exif}"), "ExposureBiasValue");
  // The kind is checked before the value because a third cannot survive as an integer: -1/3 would
  // be cut to 0.
  EXPECT_EQ(bias.kind(), framework::Variant::Kind::Double);
  EXPECT_NEAR(bias.doubleValue(), -1.0 / 3.0, 1e-9);
  const framework::Variant gps = entry(all, "{GPS}");
  EXPECT_NEAR(entry(gps, "Latitude").doubleValue(), 48.858194444, 1e-6);
  EXPECT_EQ(entry(gps, "LatitudeRef").utf8(), "N");
  const framework::Variant iptc = entry(all, "{IPTC}");
  EXPECT_EQ(entry(iptc, "ObjectName").utf8(), "Card front");
  EXPECT_EQ(entry(iptc, "Source").utf8(), "Studio");
  const framework::Variant keywords = entry(iptc, "Keywords");
  ASSERT_TRUE(keywords.isArray());
  // The size is asserted, not merely expected, because the next line indexes the second item.
  ASSERT_EQ(keywords.arrayValue()->items.size(), 2u);
  EXPECT_EQ(keywords.arrayValue()->items[1].utf8(), "cake");
  EXPECT_TRUE(entry(all, "{JFIF}").objectAs<framework::Dictionary>());
}

TEST(ImageSourceFixtures, ThumbnailsHandExactlyTheFiveOptions) {
  imageSourcePtr source = sourceOf("photo.jpg");
  CallLog log;
  imagePtr small = source->Thumbnail(0, 16, false);
  ASSERT_TRUE(small);
  // The upright photo is 48 wide and 64 high. Fitting its longer side into 16 divides both by 4,
  // which gives 12 by 16; without the turn it would be 16 by 12.
  EXPECT_EQ(small->Width(), 12);
  EXPECT_EQ(small->Height(), 16);
  EXPECT_FALSE(small->properties);
  // Looks at the content as well as the size: the top left pixel must be clearly blue on a scale
  // of 0 to 255.
  EXPECT_GT(cg::CGImageGetQImage(small->imageRef()).pixelColor(0, 0).blue(), 150);
  cf::CFDictionaryRef options = log.lastDictionary("CGImageSourceCreateThumbnailAtIndex");
  EXPECT_EQ(
      keysOf(options),
      (std::vector<std::string>{"kCGImageSourceCreateThumbnailWithTransform",
                                "kCGImageSourceCreateThumbnailFromImageIfAbsent", "kCGImageSourceThumbnailMaxPixelSize",
                                "kCGImageSourceShouldCache", "kCGImageSourceCreateThumbnailFromImageAlways"}));
  // False is a single shared object in Core Foundation, so comparing the pointers is enough to
  // compare the values.
  EXPECT_EQ(imageio::valueForKey(options, "kCGImageSourceCreateThumbnailFromImageAlways"), cf::kCFBooleanFalse());
  EXPECT_EQ(imageio::valueForKey(options, "kCGImageSourceShouldCache"), cf::kCFBooleanFalse());
  imagePtr large = source->Thumbnail(0, 1000, true);
  ASSERT_TRUE(large);
  // The requested size is an upper limit. At 1000 the picture is not enlarged but comes at its
  // full upright size, 48 by 64.
  EXPECT_EQ(large->Width(), 48);
  EXPECT_EQ(large->Height(), 64);
}

TEST(ImageSourceFixtures, OlderSourcePropertiesAskOnlyInsideTheCount) {
  CGImageSourcePtr source = CGImageSource::CreateWithFile(framework::FolderItem::create(fixture("pages.tiff")));
  ASSERT_TRUE(source);
  EXPECT_EQ(source->Count(), 2);
  CallLog log;
  EXPECT_FALSE(source->ImageProperties(-1));
  EXPECT_FALSE(source->ImageProperties(2));
  // Both indexes lie outside 0 to 1 and are answered from the count alone. The log would show a
  // call if either had been passed on to Image I/O.
  EXPECT_EQ(log.count("CGImageSourceCopyPropertiesAtIndex"), 0u);
  CGImagePropertiesPtr first = source->ImageProperties(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->pixelWidth(), 20);
  EXPECT_EQ(first->pixelHeight(), 10);
}

TEST(ImageSourceFiles, FactoriesRefuseWhatIsNoReadableFileBeforeImageIO) {
  testing_support::TempDir folder;
  const std::string dangling = folder.file("dangling.jpg");
  // The target is never created, so the link itself exists while following it fails.
  ASSERT_EQ(::symlink(folder.file("gone.jpg").c_str(), dangling.c_str()), 0);
  const std::string looping = folder.file("loop.jpg");
  // This link names itself, so resolving it never reaches a file.
  ASSERT_EQ(::symlink(looping.c_str(), looping.c_str()), 0);
  const std::string link = folder.file("link.jpg");
  ASSERT_EQ(::symlink(fixture("photo.jpg").c_str(), link.c_str()), 0);
  struct Case {
    const char* name;
    framework::FolderItemPtr file;
  } refused[] = {{"nil", nullptr},
                 {"missing", framework::FolderItem::create(folder.file("missing.jpg"))},
                 {"folder", framework::FolderItem::create(folder.path())},
                 {"dangling link", framework::FolderItem::create(dangling)},
                 {"looping link", framework::FolderItem::create(looping)}};
  // One log spans the refusals and the successful opening further down. A single call that slips
  // through would upset both the zero count and the later count of texts.
  CallLog log;
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(createImageSourceWithFile(c.file));
    EXPECT_FALSE(CGImageSource::CreateWithFile(c.file));
  }
  // The photo exists and is a picture, so only the replaced check can cause the refusal. The check
  // is shared by all folder items and has to be put back before the link is opened below.
  framework::FolderItem::setReadableCheck([](const std::string&) { return false; });
  EXPECT_FALSE(createImageSourceWithFile(framework::FolderItem::create(fixture("photo.jpg"))));
  EXPECT_FALSE(CGImageSource::CreateWithFile(framework::FolderItem::create(fixture("photo.jpg"))));
  framework::FolderItem::setReadableCheck(nullptr);
  EXPECT_FALSE(createImageSourceWithURL(nullptr));
  EXPECT_FALSE(CGImageSource::CreateWithURL(nullptr));
  EXPECT_EQ(log.count("CGImageSourceCreateWithURL"), 0u);

  imageSourcePtr linked = createImageSourceWithFile(framework::FolderItem::create(link));
  ASSERT_TRUE(linked);
  // The refusals above recorded nothing, so the one text must come from this opening. The
  // assertion also guards the index on the next line.
  ASSERT_EQ(log.texts.size(), 1u);
  EXPECT_EQ(log.texts[0], fixture("photo.jpg"));  // the link's target is read
  EXPECT_EQ(keysOf(log.lastDictionary("CGImageSourceCreateWithURL")),
            std::vector<std::string>{"kCGImageSourceShouldCache"});
  EXPECT_EQ(imageio::valueForKey(log.lastDictionary("CGImageSourceCreateWithURL"), "kCGImageSourceShouldCache"),
            cf::kCFBooleanFalse());
  EXPECT_EQ(linked->Image(0)->Width(), 64);
  CGImageSourcePtr older = CGImageSource::CreateWithFile(framework::FolderItem::create(link));
  ASSERT_TRUE(older);
  // The older factory hands over no options. Its call is now the latest one, which is why the
  // dictionary seen just above is replaced by null.
  EXPECT_EQ(log.lastDictionary("CGImageSourceCreateWithURL"), nullptr);
}

// Links whose target cannot be reached: one to a missing file, one to
// itself. Every item passes the readable check here, so that only the link
// rule stands between them and Image I/O.
class ImageBehindAnUnresolvedLink : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::symlink(folder.file("gone.jpg").c_str(), dangling.c_str()), 0);
    ASSERT_EQ(::symlink(looping.c_str(), looping.c_str()), 0);
    framework::FolderItem::setReadableCheck([](const std::string&) { return true; });
  }
  // The check outlives the fixture object, so it is reset here, where it also happens after a
  // failed assertion. Otherwise later tests would see every path as readable.
  void TearDown() override { framework::FolderItem::setReadableCheck(nullptr); }

  // Must stay declared before the two paths: members are initialised in the order of declaration,
  // and both initialisers call folder.file.
  testing_support::TempDir folder;
  const std::string dangling = folder.file("dangling.jpg");
  const std::string looping = folder.file("loop.jpg");
};

TEST_F(ImageBehindAnUnresolvedLink, GivesNoImageSource) {
  CallLog log;
  for (const std::string& path : {dangling, looping}) {
    SCOPED_TRACE(path);
    const framework::FolderItemPtr file = framework::FolderItem::create(path);
    // The shared rule is asked directly first, then through both factories, so a failure shows
    // whether the rule or a factory that skips it is to blame.
    EXPECT_EQ(imageFileToOpen(file), nullptr);
    EXPECT_FALSE(createImageSourceWithFile(file));
    EXPECT_FALSE(CGImageSource::CreateWithFile(file));
  }
  EXPECT_EQ(log.count("CGImageSourceCreateWithURL"), 0u);
}

TEST(ImageSourceFiles, AnUprightHEIFIsOnlyCloned) {
  // The fixture is absent where it could not be encoded, and the test is then skipped, not failed.
  if (!haveFixture("picture.heic")) GTEST_SKIP() << "no HEIF encoder";
  imagePtr picture = sourceOf("picture.heic")->Image(0);
  ASSERT_TRUE(picture && picture->properties);
  // Orientation 1 is already upright, so applying it must leave width and height unswapped at 40
  // by 30.
  EXPECT_EQ(picture->properties->Orientation(), 1);
  imagePtr oriented = picture->ApplyOrientation();
  ASSERT_TRUE(oriented);
  EXPECT_EQ(oriented->Width(), 40);
  EXPECT_EQ(oriented->Height(), 30);
}
