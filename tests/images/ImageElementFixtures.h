#pragma once
// Fixtures of the image element tests: image files written into a
// temporary folder, image references over them (registered or not), frames
// with frame data, drawing an element into a recording bitmap and reading
// its pixels back in page orientation.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <memory>
#include <string>

#include "graphics/paintAttributes.h"
#include "images/frameDataObject.h"
#include "images/imageManagement.h"
#include "images/imageRef.h"
#include "model/element.h"
#include "platform/framework/FolderItem.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/RecordingContext.h"
#include "tests/support/TestSupport.h"

namespace image_element_fixtures {

// The registry is emptied before and after each test.
class imageElementTest : public ::testing::Test {
 protected:
  void SetUp() override { imageManagement::resetForTests(); }
  void TearDown() override { imageManagement::resetForTests(); }

  // The pixels written as a PNG in the test's folder.
  framework::FolderItemPtr file(const std::string& name, const QImage& pixels) {
    const std::string path = folder.file(name);
    EXPECT_TRUE(testing_support::saveImage(pixels, path, "pngsave")) << path;
    return framework::FolderItem::create(path);
  }

  // A reference of the file; registered unless told otherwise.
  imageManagement::imageRefPtr reference(const std::string& uuid, const framework::FolderItemPtr& item,
                                         const char* location = "file", bool registered = true) {
    auto ref = std::make_shared<imageManagement::imageRef>();
    ref->UUID = uuid;
    ref->location = location;
    ref->file = item;
    if (registered) imageManagement::item.push_back(ref);
    return ref;
  }

  // A frame picture with frame data: the opening as fractions from the top
  // left, the mask usage, and for usage 2 the mask's pixels.
  imageManagement::imageRefPtr frame(const std::string& uuid, const QImage& picture, CoreGraphics::rect opening,
                                     int32_t maskUsage, const QImage& mask = QImage()) {
    auto ref = reference(uuid, file(uuid + ".png", picture), "library");
    auto data = std::make_shared<imageManagement::frameDataObject>();
    data->drawRect = opening;
    data->maskUsage = maskUsage;
    if (maskUsage == 1) ref->isMask = true;
    if (!mask.isNull()) {
      data->maskImage = reference(uuid + "-mask", file(uuid + "-mask.png", mask), "library", false);
      data->maskImage->isMask = true;
    }
    ref->frameData = data;
    return ref;
  }

  testing_support::TempDir folder;
};

// A solid picture.
inline QImage solid(int width, int height, QColor colour) {
  QImage pixels(width, height, QImage::Format_RGB32);
  pixels.fill(colour);
  return pixels;
}

// A grey picture, black (value 0) in the rows from `from` to `to` of 64,
// white elsewhere: an image mask lets the photo through where it is black.
inline QImage bandMask(int from, int to) {
  QImage pixels(64, 64, QImage::Format_Grayscale8);
  pixels.fill(Qt::white);
  for (int y = from; y < to; ++y)
    for (int x = 0; x < 64; ++x) pixels.setPixelColor(x, y, Qt::black);
  return pixels;
}

// The element placed at (0, 0) with the size, unturned.
template <class Kind>
std::shared_ptr<Kind> placed(float width, float height) {
  auto e = std::make_shared<Kind>();
  e->setSizeFromRect(CoreGraphics::makeRect(0, 0, width, height));
  return e;
}

// Draws the element into a y-down bitmap of its size times the scale, as
// the page drawing does.
struct drawing {
  explicit drawing(int width, int height) : recorder(width, height) { recorder.flip(); }
  void draw(const pageLayout::elementPtr& e, double scale, pageLayout::drawMode mode = pageLayout::drawMode::editing,
            bool editingContent = false) {
    pageLayout::paintAttributes a;
    a.scale = scale;
    a.drawMode = mode;
    a.editingContent = editingContent;
    e->Draw(recorder.context(), a);
  }
  QColor at(int x, int y) const { return recorder.pixel(x, y); }
  testing_support::RecordingContext recorder;
};

// Within a few steps of 255 per channel.
inline bool near(const QColor& actual, const QColor& expected, int tolerance = 12) {
  return std::abs(actual.red() - expected.red()) <= tolerance &&
         std::abs(actual.green() - expected.green()) <= tolerance &&
         std::abs(actual.blue() - expected.blue()) <= tolerance &&
         std::abs(actual.alpha() - expected.alpha()) <= tolerance;
}

inline std::string describe(const QColor& c) {
  return "(" + std::to_string(c.red()) + ", " + std::to_string(c.green()) + ", " + std::to_string(c.blue()) + ", " +
         std::to_string(c.alpha()) + ")";
}

}  // namespace image_element_fixtures
