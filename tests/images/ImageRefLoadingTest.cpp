// Loading and caching the images of image references: previews, the
// full-resolution image, masks, and what is posted when nothing decodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "graphics/printErrorMessages.h"
#include "imageio/imageSourceFactories.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Screens.h"
#include "tests/images/ImageRefTestSupport.h"

namespace {

using CoreGraphics::imagePtr;
using imageManagement::imageRefPtr;
using imagesTesting::RegistryTest;
using pageLayout::drawMode;

// Several tests walk these modes in this order on a single reference, so a later mode may be
// answered from what an earlier one cached.
const drawMode kModes[] = {drawMode::editing, drawMode::preview, drawMode::fullResolution};

std::string modeName(drawMode mode) { return "draw mode " + std::to_string(int(mode)); }

// A source handing out the images it was given, for what real files never
// give.
class givenSource : public CoreGraphics::imageSource {
 public:
  // Either image may be null, which the caller sees as a decode that gave nothing. The size
  // arguments of both calls are ignored, so a preview taken from this source has the size of the
  // image handed in.
  givenSource(imagePtr thumbnail, imagePtr full) : CoreGraphics::imageSource(nullptr, false) {
    thumbnail_ = std::move(thumbnail);
    full_ = std::move(full);
  }
  imagePtr Thumbnail(int32_t, int32_t, bool) override { return thumbnail_; }
  imagePtr Image(int32_t) override { return full_; }
  int32_t Count() override { return 1; }

 private:
  imagePtr thumbnail_;
  imagePtr full_;
};

// Every source opened while it lives is the given one.
class SourceOverride {
 public:
  // The opener is shared by the whole program and ignores the item it is asked about, so the file
  // of a reference no longer matters for decoding. The lambda keeps its own shared pointer to the
  // source, and the destructor swaps in an empty opener so that the override ends with its scope.
  explicit SourceOverride(CoreGraphics::imageSourcePtr source) {
    CoreGraphics::setImageSourceOpener([source](const framework::FolderItemPtr&) { return source; });
  }
  ~SourceOverride() { CoreGraphics::setImageSourceOpener({}); }
};

// An image whose upright copy cannot be made, reported by nil or by a
// nil-object error.
class unturnableImage : public CoreGraphics::image {
 public:
  // The flag picks which of the two failures ApplyOrientation shows. The pixels themselves are
  // valid, so only the turning fails and the decoded image stays usable.
  unturnableImage(coregraphics::CGImageRef pixels, bool raises) : CoreGraphics::image(pixels, false), raises_(raises) {}
  imagePtr ApplyOrientation() override {
    if (raises_) throw framework::NilObjectException("no bitmap");
    return nullptr;
  }

 private:
  bool raises_;
};

imagePtr imageOf(const QImage& pixels) {
  return std::make_shared<CoreGraphics::image>(coregraphics::CGImageCreateWithQImage(pixels), false);
}

class ImageRefLoading : public RegistryTest {
 protected:
  // Messages are cleared because the tests compare the complete list, and a leftover from an
  // earlier test would break the match.
  void SetUp() override {
    RegistryTest::SetUp();
    printErrorMessages::clearMessages();
  }
  // The readable check is static. A test that installs one may leave it in place and rely on this
  // reset; otherwise later tests would find the fixture photo unreadable.
  void TearDown() override {
    printErrorMessages::clearMessages();
    framework::FolderItem::setReadableCheck({});
    RegistryTest::TearDown();
  }
};

// Editing and preview share one cached image, while full resolution has a cache of its own that is
// released separately.
TEST_F(ImageRefLoading, PreviewIsKeptAndTheFullImageLoadsApart) {
  imageRefPtr reference = imagesTesting::referenceOf(imagesTesting::imageFile("photo.jpg"), "library");
  imagePtr preview = reference->getImage(drawMode::editing);
  ASSERT_TRUE(preview);
  EXPECT_EQ(reference->getImage(drawMode::editing), preview);
  EXPECT_EQ(reference->getImage(drawMode::preview), preview);

  imagePtr full = reference->getImage(drawMode::fullResolution);
  ASSERT_TRUE(full);
  EXPECT_NE(full, preview);
  EXPECT_EQ(reference->getImage(drawMode::fullResolution), full);
  // The full image was asked for twice but the reference is listed once, so a request answered
  // from the cache adds no entry.
  ASSERT_EQ(imageManagement::hasHighRezVersion, std::vector<imageRefPtr>{reference});
  reference->releaseHighRezOnly();
  // The local pointer still holds the released image, so the reloaded one cannot land at the same
  // address and the comparison really shows a new load. The same goes for the flushed preview
  // below.
  EXPECT_NE(reference->getImage(drawMode::fullResolution), full);
  // Loading again after a release lists the reference a second time. The list may hold duplicates,
  // so its length is not a count of distinct references.
  EXPECT_EQ(imageManagement::hasHighRezVersion, (std::vector<imageRefPtr>{reference, reference}));

  reference->flushPreview();
  EXPECT_NE(reference->getImage(drawMode::editing), preview);
  EXPECT_TRUE(printErrorMessages::messages().empty());
}

// The first screen counts as the main one. The photo is 48 × 64 upright, so a limit of 40 brings
// its longer side from 64 to 40, although the second screen would have left room for all of it.
// The screen's height of 30 does not limit the preview. With no screen the photo keeps its 64.
TEST_F(ImageRefLoading, PreviewIsNoWiderThanTheMainScreen) {
  framework::ui::Screen narrow;
  narrow.width = 40;
  narrow.height = 30;
  framework::ui::Screen wide;
  wide.width = 4000;
  wide.height = 3000;
  struct Case {
    const char* name;
    std::vector<framework::ui::Screen> screens;
    int32_t longerSide;
  } cases[] = {
      {"a main screen 40 points wide", {narrow, wide}, 40},
      {"no screen", {}, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    framework::ui::PosedScreens screens(c.screens);
    // A new reference is made for each case after the screens are posed, since a cached preview
    // would keep the size chosen for the earlier screens.
    imageRefPtr reference = imagesTesting::referenceOf(imagesTesting::imageFile("photo.jpg"), "library");
    imagePtr preview = reference->getImage(drawMode::preview);
    ASSERT_TRUE(preview);
    EXPECT_EQ(std::max(preview->Width(), preview->Height()), c.longerSide);
    // The screen limits the preview only: the full image is 64 high in both cases.
    EXPECT_EQ(reference->getImage(drawMode::fullResolution)->Height(), 64);
  }
}

TEST_F(ImageRefLoading, TurnedPhotoIsUprightInEveryMode) {
  imageRefPtr reference = imagesTesting::referenceOf(imagesTesting::imageFile("photo.jpg"), "library");
  for (drawMode mode : kModes) {
    SCOPED_TRACE(modeName(mode));
    imagePtr image = reference->getImage(mode);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 48);
    EXPECT_EQ(image->Height(), 64);
    // The size alone cannot tell a turn to the right from one to the left, so the colour of the
    // top left corner settles it. The point lies slightly inside the edge and the bounds are wide
    // because JPEG does not keep colours exactly.
    const QColor corner = imagesTesting::pixelsOf(image).pixelColor(2, 2);
    EXPECT_GT(corner.blue(), 150);
    EXPECT_LT(corner.red(), 100);
  }
}

TEST_F(ImageRefLoading, PreviewWithTheSkippedByteFirstBecomesSixteenBitRGB) {
  QImage pixels(30, 20, QImage::Format_RGB32);
  pixels.fill(QColor(200, 40, 10));
  imagePtr thumbnail = imageOf(pixels);
  // Confirms the starting point: without the skipped byte in front, the conversion under test
  // would not be needed and the test would prove nothing.
  ASSERT_EQ(thumbnail->AlphaInfo(), RAWCoreGraphics::kCGImageAlphaNoneSkipFirst);
  SourceOverride source(std::make_shared<givenSource>(thumbnail, nullptr));
  imageRefPtr reference = imagesTesting::referenceOf(imagesTesting::imageFile("photo.jpg"), "library");

  imagePtr preview = reference->getImage(drawMode::editing);
  ASSERT_TRUE(preview);
  EXPECT_EQ(preview->AlphaInfo(), RAWCoreGraphics::kCGImageAlphaNoneSkipLast);
  EXPECT_EQ(coregraphics::CGImageGetBitsPerComponent(preview->imageRef()), 16u);
  EXPECT_EQ(preview->Width(), 30);
  EXPECT_EQ(preview->Height(), 20);
  // The samples now have sixteen bits and pixelsOf brings them back to eight, so the colour has to
  // survive the widening and narrowing exactly.
  EXPECT_EQ(imagesTesting::pixelsOf(preview).pixelColor(5, 5), QColor(200, 40, 10));
  // The converted image is what gets cached, so the conversion is not repeated at the next
  // request.
  EXPECT_EQ(reference->getImage(drawMode::editing), preview);
}

TEST_F(ImageRefLoading, MaskReferenceHandsOutOneImageMaskPerMode) {
  imageRefPtr reference = imagesTesting::referenceOf(imagesTesting::imageFile("grey.jp2"), "library");
  // Set before the first request, so that no image cached as an ordinary one can be handed out.
  reference->isMask = true;
  for (drawMode mode : kModes) {
    SCOPED_TRACE(modeName(mode));
    imagePtr mask = reference->getImage(mode);
    ASSERT_TRUE(mask);
    EXPECT_TRUE(mask->isMask());
    EXPECT_EQ(mask->Width(), 32);
    // Sameness is checked within one mode only; nothing here says that two modes share their mask.
    EXPECT_EQ(reference->getImage(mode), mask);
  }
}

TEST_F(ImageRefLoading, OrientationFailureKeepsTheImageAsDecoded) {
  for (bool raises : {false, true}) {
    SCOPED_TRACE(raises ? "reported by a nil-object error" : "reported by nil");
    // SetUp runs once for the whole test, so the second pass has to empty the registry and the
    // messages itself.
    imageManagement::resetForTests();
    printErrorMessages::clearMessages();
    QImage pixels(12, 8, QImage::Format_RGBA8888);
    pixels.fill(Qt::green);
    auto decoded = std::make_shared<unturnableImage>(coregraphics::CGImageCreateWithQImage(pixels), raises);
    SourceOverride source(std::make_shared<givenSource>(nullptr, decoded));
    imageRefPtr reference = imagesTesting::referenceOf(imagesTesting::imageFile("photo.jpg"), "library");

    EXPECT_EQ(reference->getImage(drawMode::fullResolution), decoded);
    // Both kinds of failure end alike: one message, and the very image that was decoded instead of
    // nil.
    EXPECT_EQ(printErrorMessages::messages(),
              std::vector<framework::String>{
                  "imageManagement.imageRef.getImage:We were unable to set the correct orientation on file \"" +
                  reference->file->nativePath() + "\""});
    // An image kept as decoded is handed out again at the next request, yet its reference is not
    // listed as having a full-resolution version.
    EXPECT_TRUE(imageManagement::hasHighRezVersion.empty());
    EXPECT_EQ(reference->getImage(drawMode::fullResolution), decoded);
  }
}

// A failure is not remembered. Each request tries again and posts two messages, the general one
// and then the reason, so two requests give four. A folder fails when the source is opened, while
// the text file gives a source that counts no images.
TEST_F(ImageRefLoading, UndecodableFilePostsItsReasonsAtEveryRequest) {
  testing_support::TempDir folder;
  const std::string prefix = "imageManagement.imageRef.getImage:";
  struct Case {
    const char* name;
    framework::FolderItemPtr file;
    std::string reason;
  } cases[] = {
      {"a folder opens no source", framework::FolderItem::create(folder.path()),
       prefix + "Unable to open the image file \"" + folder.path() + "\" no CGIS."},
      {"text holds no image", imagesTesting::imageFile("text.jpg"),
       prefix + "There is either no image content or we were unable to open it (CGIS Count=0)."},
  };
  for (const Case& c : cases) {
    for (drawMode mode : {drawMode::editing, drawMode::fullResolution}) {
      SCOPED_TRACE(std::string(c.name) + ", " + modeName(mode));
      printErrorMessages::clearMessages();
      imageRefPtr reference = imagesTesting::referenceOf(c.file, "card");
      const std::string loadFailure = prefix + "Unable to load the image file \"" + c.file->nativePath() + "\"";
      EXPECT_EQ(reference->getImage(mode), nullptr);
      EXPECT_EQ(reference->getImage(mode), nullptr);
      EXPECT_EQ(printErrorMessages::messages(),
                (std::vector<framework::String>{loadFailure, c.reason, loadFailure, c.reason}));
    }
  }
}

// Unlike an undecodable file, a file that is absent, refused by the readable check or not set at
// all gives nil without a message.
TEST_F(ImageRefLoading, MissingOrUnreadableFileGivesNilSilently) {
  testing_support::TempDir folder;
  imageRefPtr missing = imagesTesting::referenceOf(framework::FolderItem::create(folder.file("gone.jpg")), "card");
  imageRefPtr unreadable = imagesTesting::referenceOf(imagesTesting::imageFile("photo.jpg"), "card");
  // Built directly instead of through openFile, which raises on a nil file, so that its file stays
  // unset.
  auto placeholder = std::make_shared<imageManagement::imageRef>();
  placeholder->location = "Missing";
  // Only paths containing "photo.jpg" are refused, so the missing file passes this check and gives
  // nil for its absence alone.
  framework::FolderItem::setReadableCheck(
      [](const std::string& path) { return path.find("photo.jpg") == std::string::npos; });
  for (drawMode mode : kModes) {
    SCOPED_TRACE(modeName(mode));
    EXPECT_EQ(missing->getImage(mode), nullptr);
    EXPECT_EQ(unreadable->getImage(mode), nullptr);
    EXPECT_EQ(placeholder->getImage(mode), nullptr);
  }
  EXPECT_TRUE(printErrorMessages::messages().empty());
}

}  // namespace
