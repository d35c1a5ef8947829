/*
 * Files are written to a temporary folder or taken from the fixtures, opened through NSImage's
 * initWithContentsOfFile:, and the resulting image or nil is checked. Two records made on the way
 * show how an answer came about: the list of loaders that ran, which is taken and thereby emptied,
 * and the observer of image calls, which counts decodes. Because both outlive a single load, tests
 * clear the loader list before the load they judge and remove the observer afterwards.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include "platform/imageio/ImageIOCalls.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSImage.h"
#include "tests/support/TestSupport.h"

namespace {

// initWithContentsOfFile: on a fresh image; nil or the image.
native::NSImage* imageFromFile(const std::string& path) {
  native::Object* allocated = native::sendMessage(native::classNamed("NSImage"), "alloc").object();
  // Only init's answer is used from here on, since it may be nil although alloc gave an object.
  return native::sendMessage(allocated, "initWithContentsOfFile:", {native::makeString(path)})
      .objectAs<native::NSImage>();
}

void writeText(const std::string& path, const char* text) {
  QFile file(QString::fromStdString(path));
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

}  // namespace

TEST(NSImageFiles, OnlyTheAllowedLoadersReadFilesJudgedByTheirContent) {
  testing_support::TempDir folder;
  QImage pixels(20, 10, QImage::Format_ARGB32);
  pixels.fill(Qt::red);
  // The format is named explicitly, so PNG content ends up under a .jpg name and the suffix cannot
  // decide the loader.
  ASSERT_TRUE(pixels.save(QString::fromStdString(folder.file("png-named.jpg")), "PNG"));
  ASSERT_TRUE(pixels.save(QString::fromStdString(folder.file("picture.bmp")), "BMP"));
  writeText(folder.file("drawing.svg"),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><rect width=\"10\" "
            "height=\"10\"/></svg>");
  writeText(folder.file("notes.png"), "just some text, no image");
  // Drops whatever ran earlier, so that the first case sees only its own loaders.
  native::takeImageLoadersRun();

  const struct {
    const char* file;
    bool opens;
    std::vector<std::string> loaders;
  } cases[] = {
      {"png-named.jpg", true, {"pngload"}}, {"picture.bmp", false, {}},
      {"drawing.svg", false, {}},           {"notes.png", false, {}},
      {"missing.png", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    native::NSImage* image = imageFromFile(folder.file(c.file));
    EXPECT_EQ(image != nullptr, c.opens);
    // An empty list for the refused files shows that they were turned away before a loader ran,
    // not after one failed.
    EXPECT_EQ(native::takeImageLoadersRun(), c.loaders) << "no other loader ran";
    if (!image) continue;
    EXPECT_EQ(image->size().width, 20);
    ASSERT_EQ(image->representations().size(), 1u);
    // PNG keeps colours exactly, so the pixel can be compared without tolerance.
    EXPECT_EQ(image->representations()[0]->pixels().pixel(3, 3), qRgb(255, 0, 0));
    image->release();
  }
}

TEST(NSImageFiles, AnOversizedHeaderGivesNilWithoutDecoding) {
  int decodes = 0;
  // The observer holds a reference to the local counter, so it must be removed before the test
  // returns.
  imageio::setCallObserver([&](const imageio::ImageIOCall& call) { decodes += call.function == "decode"; });
  native::NSImage* image = imageFromFile(testing_support::fixturesPath() + "/imageio/png-100000x100000-header.png");
  imageio::setCallObserver({});
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(decodes, 0);
}

TEST(NSImageFiles, APDFGivesItsFirstPageAtItsPointSizeWithADoubleResolutionBitmap) {
  testing_support::TempDir folder;
  {
    // The inner block ends the painter and then the writer, which completes the file before it is
    // read.
    QPdfWriter writer(QString::fromStdString(folder.file("card.pdf")));
    writer.setPageSize(QPageSize(QSizeF(100, 50), QPageSize::Point));
    // Without margins the page's drawing area is the full 100 by 50 points.
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, writer.width(), writer.height()), Qt::blue);
  }
  native::takeImageLoadersRun();
  native::NSImage* image = imageFromFile(folder.file("card.pdf"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(native::takeImageLoadersRun(), std::vector<std::string>{"pdfload"});
  EXPECT_NEAR(image->size().width, 100, 1);
  EXPECT_NEAR(image->size().height, 50, 1);
  ASSERT_EQ(image->representations().size(), 1u);
  // 100 points at two pixels each give 200; the tolerance allows for rounding of the page size.
  EXPECT_NEAR(image->representations()[0]->pixels().width(), 200, 2);
  image->release();
}
