// Card images: their size from the larger page side, the front page and the
// inside message side by side on white, and the shared state (the photo
// flag, the style sample image, the current Cocoa context) restored on
// every exit.
#include <gtest/gtest.h>

#include <limits>

#include "model/cardDocument.h"
#include "platform/framework/Exceptions.h"
#include "platform/native/NSGraphicsContext.h"
#include "tests/model/DrawingFixtures.h"
#include "tests/model/ModelFixtures.h"

using namespace drawing_fixtures;
using pageLayout::cardDocument;
using pageLayout::cardDocumentPtr;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// Four pages are added because the side by side image takes page 0 as the front and page 2 as the
// inside message. A new card has no page size until adjustPageSize gives it one.
cardDocumentPtr cardOfSize(float width, float height) {
  auto card = std::make_shared<cardDocument>();
  for (int i = 0; i < 4; ++i) card->addPage(std::make_shared<pageLayout::page>());
  card->adjustPageSize(CoreGraphics::makeSize(width, height));
  return card;
}

// The page index is not checked and must be below 4 for a card of cardOfSize. The element writes
// to the log whenever it draws, so the log has to outlive the drawing.
std::shared_ptr<recordingElement> filler(const cardDocumentPtr& card, size_t page, const std::string& name,
                                         std::vector<drawRecord>& log, CoreGraphics::rect body,
                                         framework::Color colour) {
  auto e = recorder(name, log);
  e->body = body;
  e->colour = colour;
  card->pages[page]->addElement(e);
  return e;
}

}  // namespace

TEST(CardImage, TheLargerPageSideIsMaxSizePixelsLong) {
  // The scale is maxSize divided by the larger page side: 300 / 600 = 0.5 turns 400 × 600 into 200
  // × 300. Side by side doubles the width afterwards, so the image may be wider than maxSize, as
  // in 400 × 300. For A5, 559.2756 × 1024 / 805.8898 is about 710.6, which is cut to 710 and not
  // rounded up.
  struct Row {
    const char* name;
    float width, height;
    int32_t maxSize;
    bool sideBySide;
    int32_t expectedWidth, expectedHeight;
  } rows[] = {
      {"tall page", 400, 600, 300, false, 200, 300},
      {"tall page side by side", 400, 600, 300, true, 400, 300},
      {"wide page", 600, 400, 300, false, 300, 200},
      {"A5 in points", 559.2756f, 805.8898f, 1024, false, 710, 1024},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto image = cardOfSize(row.width, row.height)->generateCardImage(row.maxSize, row.sideBySide, false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), row.expectedWidth);
    EXPECT_EQ(image->Height(), row.expectedHeight);
  }
}

// A size that gives no usable bitmap, whether zero, negative, too large, infinite or not a number,
// yields a null image that the caller has to check. Only a card that has no page size at all
// raises.
TEST(CardImage, NoBitmapForAnEmptySizeAndAnErrorWithoutAPageSize) {
  EXPECT_EQ(cardOfSize(0, 0)->generateCardImage(300, false, false), nullptr);
  EXPECT_EQ(cardOfSize(400, 600)->generateCardImage(0, true, false), nullptr);
  EXPECT_EQ(cardOfSize(400, 600)->generateCardImage(-5, false, false), nullptr);
  EXPECT_EQ(cardOfSize(400, 600)->generateCardImage(2000000000, false, false), nullptr);  // past 2 GiB
  EXPECT_EQ(cardOfSize(std::numeric_limits<float>::infinity(), 600)->generateCardImage(300, false, false), nullptr);
  EXPECT_EQ(cardOfSize(std::numeric_limits<float>::quiet_NaN(), 600)->generateCardImage(300, false, false), nullptr);
  auto noSize = std::make_shared<cardDocument>();
  EXPECT_THROW(noSize->generateCardImage(300, false, false), framework::NilObjectException);
}

TEST(CardImage, TheInsideMessageStandsBesideTheFrontOnWhite) {
  std::vector<drawRecord> log;
  auto card = cardOfSize(400, 600);
  // the front's top strip, the whole inside message page
  filler(card, 0, "front", log, CoreGraphics::makeRect(0, 0, 400, 60), framework::Color(0x00FF0000));
  filler(card, 2, "message", log, CoreGraphics::makeRect(0, 0, 400, 600), framework::Color(0x000000FF));
  // Page 1 gets a green element that must not appear. The log shows that it was not even asked to
  // draw, and that the front is drawn before the message.
  filler(card, 1, "inside left", log, CoreGraphics::makeRect(0, 0, 400, 600), framework::Color(0x0000FF00));
  auto image = card->generateCardImage(300, true, false);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(namesOf(log), (std::vector<std::string>{"front", "message"}));
  for (const drawRecord& r : log) {
    // The elements are told scale 1 although the image is half the page's size, so the reduction
    // must come from the context and not from the elements.
    EXPECT_EQ(r.scale, 1.0);
    EXPECT_EQ(r.mode, pageLayout::drawMode::preview);
  }
  EXPECT_EQ(pixelDown(image, 0, 0), kRed);       // the page's top is the image's first row
  // The strip covers rows 0 to 29, as 60 × 0.5 = 30. Rows 29 and 31 are sampled, one inside and
  // one clear of the edge.
  EXPECT_EQ(pixelDown(image, 199, 29), kRed);    // 60 units at scale 0.5
  EXPECT_EQ(pixelDown(image, 100, 31), kWhite);  // the background
  EXPECT_EQ(pixelDown(image, 199, 299), kWhite);
  // The front page takes 400 × 0.5 = 200 columns, so 199 is its last and 200 the first of the
  // message.
  EXPECT_EQ(pixelDown(image, 200, 0), kBlue);  // the inside message from x = 200
  EXPECT_EQ(pixelDown(image, 399, 299), kBlue);
}

// Photos are left out if either the argument or the flag asks for it. Afterwards the flag is false
// in each row, even in the one where it was true before the call.
TEST(CardImage, PhotosAreLeftOutOnlyWhileDrawingAndTheSampleImageIsLetGoOnce) {
  struct Row {
    const char* name;
    bool withoutPhotos;
    bool flagBefore;
    bool flagWhileDrawing;
  } rows[] = {
      {"with photos", false, false, false},
      {"without photos", true, false, true},
      {"flag set before", false, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The fake must be in place before the image is made, since the release of the sample image
    // goes through its table. A new one for each row starts with an empty call list, so the exact
    // comparison below also proves that there was a single release.
    model_fixtures::fakeImageSide images;
    std::vector<drawRecord> log;
    auto card = cardOfSize(100, 100);
    card->pages[0]->addElement(recorder("front", log));
    pageLayout::imageSide::ignorePhotos = row.flagBefore;
    ASSERT_NE(card->generateCardImage(50, false, row.withoutPhotos), nullptr);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].ignorePhotos, row.flagWhileDrawing);
    EXPECT_FALSE(pageLayout::imageSide::ignorePhotos);
    EXPECT_EQ(images.calls, (std::vector<std::string>{"releaseStyleSampleImage"}));
  }
}

TEST(CardImage, AFailingElementPassesItsErrorWithTheSharedStateRestored) {
  model_fixtures::fakeImageSide images;
  std::vector<drawRecord> log;
  auto card = cardOfSize(100, 100);
  auto failing = recorder("failing", log);
  // The element still leaves its record in the log before it throws, which lets the test see the
  // flag as it was during drawing.
  failing->throws = true;
  card->pages[0]->addElement(failing);
  native::NSGraphicsContext* before = native::NSGraphicsContext::current();
  // Comparing the count as well as the current context shows that each graphics state saved on the
  // way in was popped again, also when the error passes through.
  const size_t savedBefore = native::NSGraphicsContext::savedStateCount();
  EXPECT_THROW(card->generateCardImage(50, true, true), framework::RuntimeException);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].ignorePhotos);
  EXPECT_FALSE(pageLayout::imageSide::ignorePhotos);
  EXPECT_EQ(native::NSGraphicsContext::current(), before);
  EXPECT_EQ(native::NSGraphicsContext::savedStateCount(), savedBefore);
  // The sample image is released once on the failing path too, just as after a normal return.
  EXPECT_EQ(images.calls, (std::vector<std::string>{"releaseStyleSampleImage"}));
}

TEST(CardImage, TheCardImagesCocoaContextIsCurrentWhileItsPagesDraw) {
  std::vector<drawRecord> log;
  auto card = cardOfSize(100, 100);
  card->pages[0]->addElement(recorder("front", log));
  native::NSGraphicsContext* before = native::NSGraphicsContext::current();
  // Notes the context that is current during its own Draw, then lets the base class record the
  // call as usual.
  struct probe : recordingElement {
    using recordingElement::recordingElement;
    // Used only for comparing addresses. The context may be gone once the image is finished, so
    // the pointer must not be followed.
    native::NSGraphicsContext* seen = nullptr;
    void Draw(const CoreGraphics::contextPtr& c, pageLayout::paintAttributes& a) override {
      seen = native::NSGraphicsContext::current();
      recordingElement::Draw(c, a);
    }
  };
  auto p = std::make_shared<probe>("probe", &log);
  card->pages[0]->addElement(p);
  ASSERT_NE(card->generateCardImage(50, false, false), nullptr);
  ASSERT_NE(p->seen, nullptr);
  // Differing from the earlier context shows that the image installs one of its own, and the next
  // check that it is taken away again afterwards.
  EXPECT_NE(p->seen, before);
  EXPECT_EQ(native::NSGraphicsContext::current(), before);
}
