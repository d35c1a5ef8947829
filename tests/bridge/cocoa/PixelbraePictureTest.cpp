/*
 * Checks where a PBPicture gets its native image from (a name, a soft copy, a size, a CGImageRef
 * or a framework picture) and when it gives it back. Most checks look past the wrapper at the
 * NSImage beneath it, comparing identity, exact size, representations or retain counts. Named
 * images are shared by the whole process, so a test that resizes one must put the size back, and
 * the spy on "imageNamed:" must restore the class method.
 */
#include "bridge/cocoa/PixelbraePicture.h"

#include <gtest/gtest.h>

#include "MessageSpy.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSImage.h"
#include "platform/runtime/Registry.h"

using testing_support::MessageSpy;

namespace {

// The cast gives null when the picture holds no NSImage, and pointSize reads through the result
// unchecked, so both are meant for valid pictures.
native::NSImage* imageOf(const Pixelbrae::PBPicturePtr& picture) {
  return dynamic_cast<native::NSImage*>(picture->NSImageRef());
}

// The image's exact point size.
std::pair<float, float> pointSize(const Pixelbrae::PBPicturePtr& picture) {
  // The picture's own width() drops the fraction, so 10.5 reads as 10. The size is therefore taken
  // from the native image.
  const native::NSSize32 s = imageOf(picture)->size();
  return {s.width, s.height};
}

// Records the names "imageNamed:" receives (the class method runs on).
class ImageNamedSpy {
 public:
  ImageNamedSpy() {
    native::ClassRecord* cls = native::classNamed("NSImage");
    // Fetched before the replacement goes in. Fetched afterwards, it would be the spy itself, and
    // the call below would recurse without end.
    original_ = native::classMethodFor(cls, native::selectorNamed("imageNamed:"));
    native::addClassMethodImplementation(
        cls, "imageNamed:", "@#:@", [this](const native::Value& self, native::SEL cmd, const native::Arguments& args) {
          names.push_back(native::stringText(args.empty() ? nullptr : args[0].object()));
          // Passing the call on keeps the real lookup in charge of whether a picture is found.
          return original_(self, cmd, args);
        });
  }
  // The installed closure holds this object's address, so the original has to be back before the
  // spy is gone.
  ~ImageNamedSpy() {
    native::addClassMethodImplementation(native::classNamed("NSImage"), "imageNamed:", "@#:@", original_);
  }
  std::vector<std::string> names;

 private:
  native::Implementation original_;
};

}  // namespace

TEST(PBPictureNames, NamesAreAskedForWithoutTheirExtensionAndTheConstantWord) {
  // The text from the last dot on is dropped, so "a.b.png" asks for "a.b". In names such as
  // "NSImageNameFolder" the word "ImageName" is taken out once, whatever its case; a second one
  // stays, which turns "NSImageNameImageNameFolder" into "NSImageNameFolder".
  const struct {
    const char* given;
    const char* asked;
    bool found;
  } cases[] = {
      {"frontLoader.png", "frontLoader", true},
      {"noSuchPicture.png", "noSuchPicture", false},
      {"a.b.png", "a.b", false},
      {"trailing.", "trailing", false},
      {"NSImageNameFolder", "NSFolder", true},
      {"NSIMAGENAMEFolder", "NSFolder", true},
      {"NSImageNameImageNameFolder", "NSImageNameFolder", false},
      {"NSImageNameApplicationIcon", "NSApplicationIcon", true},
      {"NSImageNameGoLeftTemplate", "NSGoLeftTemplate", true},
      {"white-paper", "white-paper", true},
      {"nothingBearsThisName", "nothingBearsThisName", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    // A fresh spy and log for each row keep the counts apart. Exactly one name may be asked for,
    // so there is no second attempt with the name as given.
    ImageNamedSpy spy;
    framework::SystemLog::Capture log;
    Pixelbrae::PBPicturePtr picture = Pixelbrae::imageNamed(c.given);
    ASSERT_EQ(spy.names.size(), 1u);
    EXPECT_EQ(spy.names[0], c.asked);
    EXPECT_EQ(picture != nullptr, c.found);
    // A name that is not found gives a null picture and leaves no line in the log.
    EXPECT_TRUE(log.lines().empty());
  }
}

TEST(PBPictureNames, NamedPicturesShareOneImageWhileASoftCopyHasItsOwnSize) {
  Pixelbrae::PBPicturePtr first = Pixelbrae::imageNamed("NSImageNameComputer");
  Pixelbrae::PBPicturePtr second = Pixelbrae::imageNamed("NSImageNameComputer");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->NSImageRef(), second->NSImageRef());
  // Remembered so that the last line can undo the resize. The image is shared under its name, and
  // later users in this process would otherwise get it 8 points larger.
  const float original = first->width();
  Pixelbrae::PBPicturePtr copy = Pixelbrae::softCopy(first, -1, -1);
  copy->setSize(16, 16);
  EXPECT_EQ(pointSize(first).first, original) << "the soft copy leaves the shared image alone";
  first->setSize(original + 8, original + 8);
  EXPECT_EQ(pointSize(second).first, original + 8) << "the shared image shows the change everywhere";
  first->setSize(original, original);
}

TEST(PBPictureMakers, SoftCopiesShareTheRepresentations) {
  Pixelbrae::PBPicturePtr source = Pixelbrae::imageNamed("NSImageNameFolder");
  ASSERT_TRUE(source);
  // A negative size keeps the source's extent on that side alone: {-3, 20} gives 32 by 20. Here -3
  // works like -1, unlike in drawInRect.
  const struct {
    float width, height, expectedWidth, expectedHeight;
  } cases[] = {{-1, -1, 32, 32}, {14, 14, 14, 14}, {-3, 20, 32, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Pixelbrae::PBPicturePtr copy = Pixelbrae::softCopy(source, c.width, c.height);
    EXPECT_EQ(pointSize(copy), std::make_pair(c.expectedWidth, c.expectedHeight));
    EXPECT_EQ(imageOf(copy)->representations(), imageOf(source)->representations());
  }
  EXPECT_THROW(Pixelbrae::softCopy(nullptr, 1, 1), framework::NilObjectException);
}

TEST(PBPictureMakers, EmptyImagesSizesAndCoreGraphicsImages) {
  Pixelbrae::PBPicturePtr empty = Pixelbrae::initWithSize(60, 40);
  // Validity depends on having an image, not on having content: this one has no representations
  // and is still valid.
  EXPECT_TRUE(empty->isValid());
  EXPECT_EQ(empty->width(), 60);
  EXPECT_EQ(empty->height(), 40);
  EXPECT_TRUE(imageOf(empty)->representations().empty());

  empty->setSize(10.5f, 20);
  EXPECT_EQ(pointSize(empty), std::make_pair(10.5f, 20.0f));
  EXPECT_EQ(empty->width(), 10);

  QImage pixels(200, 100, QImage::Format_ARGB32);
  pixels.fill(Qt::red);
  coregraphics::CGImageRef image = coregraphics::CGImageCreateWithQImage(pixels);
  Pixelbrae::PBPicturePtr fromImage = Pixelbrae::initWithCGImageRef(image);
  coregraphics::CGImageRelease(image);
  ASSERT_TRUE(fromImage);
  EXPECT_EQ(fromImage->width(), 200);
  EXPECT_EQ(fromImage->height(), 100);
  // The maker answers null for a null image, whereas the constructor leaves an invalid picture
  // behind.
  EXPECT_EQ(Pixelbrae::initWithCGImageRef(nullptr), nullptr);
}

TEST(PBPictureMakers, ANilImageIsLoggedOnceAndLeavesThePictureInvalid) {
  framework::SystemLog::Capture log;
  Pixelbrae::PBPicture picture;
  picture.Constructor(nullptr, true);
  EXPECT_FALSE(picture.isValid());
  EXPECT_EQ(log.count("Pixelbrae.PBPicture.Constructor was given an incorrect pointer of NIL"), 1);
  picture.setTemplate(true);  // a message to nil
  EXPECT_EQ(picture.pictureValue(-1, -1), nullptr);

  // A missing framework picture takes another path than a nil native image and logs its own
  // message.
  Pixelbrae::PBPicture withoutPicture(nullptr, nullptr);
  EXPECT_FALSE(withoutPicture.isValid());
  EXPECT_EQ(log.count("Pixelbrae.PBPicture.constructor no Normal Resolution image."), 1);
}

TEST(PBPictureMakers, AFrameworkPictureBecomesOneRepresentationOfItsPixelSize) {
  auto pixels = std::make_shared<framework::ui::Picture>(32, 32);
  auto picture = std::make_shared<Pixelbrae::PBPicture>(pixels, nullptr);
  ASSERT_TRUE(picture->isValid());
  EXPECT_EQ(pointSize(picture), std::make_pair(32.0f, 32.0f));
  // The absent second picture adds nothing, so there is one representation.
  ASSERT_EQ(imageOf(picture)->representations().size(), 1u);
  EXPECT_EQ(imageOf(picture)->representations()[0]->pixels().size(), QSize(32, 32));
  // Called directly, the conversion raises on null, while the constructor logs the same lack and
  // goes on.
  EXPECT_THROW(Pixelbrae::NSBitmapImageRepWithPicture(nullptr), framework::NilObjectException);
}

TEST(PBPictureLifetime, TheDestructorReleasesTheImageAndThePatternColourOnlyWhenMade) {
  Pixelbrae::PBPicturePtr shared = Pixelbrae::imageNamed("NSImageNameAddTemplate");
  ASSERT_TRUE(shared);
  native::Object* image = shared->NSImageRef();
  // Taken while the first picture is alive, so its reference is part of the baseline. A second
  // picture of the same name adds one and its destructor takes one away.
  const int64_t held = image->retainCount();
  {
    Pixelbrae::PBPicturePtr another = Pixelbrae::imageNamed("NSImageNameAddTemplate");
    EXPECT_EQ(image->retainCount(), held + 1);
  }
  EXPECT_EQ(image->retainCount(), held) << "only the image is released";

  native::Object* colour = nullptr;
  int64_t colourHeld = 0;
  {
    Pixelbrae::PBPicturePtr another = Pixelbrae::imageNamed("NSImageNameAddTemplate");
    colour = another->NSColorRef();
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(another->NSColorRef(), colour) << "made once";
    // This extra reference keeps the colour alive after the picture is gone, so its count can
    // still be read.
    colour->retain();
    colourHeld = colour->retainCount();
  }
  // The destructor gives up one reference, the picture's own. What remains includes the test's,
  // which is released next.
  EXPECT_EQ(colour->retainCount(), colourHeld - 1);
  colour->release();
}
