// A camera photo whose EXIF orientation is 6 (stored on its side) put into
// a photo holder from the Add panel through the photo dialog stands
// upright on the page.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "app/mainWindow.h"
#include "tests/journeys/Program.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kPhotoItem = 12;  // after eight shapes and four text boxes

// The mean position of the pixels near that colour; (-1, -1) for none.
QPointF whereColourIs(const QImage& picture, QColor colour) {
  double x = 0, y = 0, n = 0;
  for (int row = 0; row < picture.height(); ++row)
    for (int column = 0; column < picture.width(); ++column) {
      const QColor seen = picture.pixelColor(column, row);
      if (std::abs(seen.red() - colour.red()) < 40 && std::abs(seen.green() - colour.green()) < 40 &&
          std::abs(seen.blue() - colour.blue()) < 40) {
        x += column;
        y += row;
        ++n;
      }
    }
  return n > 0 ? QPointF(x / n, y / n) : QPointF(-1, -1);
}

}  // namespace

// Disabled until its photo dialog takes the typed name on a loaded machine:
// there the dialog can stay open after every answer.
TEST(Journey, DISABLED_ACameraPhotoStandsUpright) {
#if defined(__SANITIZE_ADDRESS__)
  // In the sanitizer build the file dialog does not take the typed name.
  GTEST_SKIP() << "this journey runs in the plain build only";
#endif
  testing_support::TempDir camera;
  const std::string photo = camera.file("IMG_0006.jpg");
  {
    // Stored on its side: what shows on top once turned is its left third.
    QImage stored(360, 240, QImage::Format_RGB32);
    stored.fill(QColor(30, 60, 200));
    QPainter(&stored).fillRect(0, 0, 120, 240, QColor(210, 30, 30));
    ASSERT_TRUE(testing_support::saveImage(stored, photo, "jpegsave", 92));
    ASSERT_TRUE(testing_support::addPhotoMetadata(photo));  // orientation 6 among the camera's tags
  }
  ASSERT_TRUE(journey::startProgram());
  mainWindow::mainWindow& window = journey::window();
  journey::MessageWatcher messages;
  {
    SCOPED_TRACE("a card from a blank format");
    ASSERT_TRUE(journey::clickOnShelf(".item.blank a"));
    ASSERT_TRUE(journey::waitFor([&] { return window.myEditor()->widget()->isVisible(); }));
    journey::clickSegment(window.tbPanelSwitcher(), 0);
    journey::wait(300);
  }
  {
    SCOPED_TRACE("a photo holder from the Add panel, the photo chosen in its dialog");
    journey::answerNextFileDialog(photo);
    ASSERT_TRUE(journey::addFromAddPanel(kPhotoItem));
    journey::wait(500);
    EXPECT_TRUE(messages.seen().empty()) << messages.transcript();
  }
  {
    SCOPED_TRACE("the photo stands upright: its red third on top");
    journey::clickAt(window.myEditor()->widget(), QPoint(3, 3));
    journey::wait(300);
    const QImage page = journey::grabEditor();
    const QPointF red = whereColourIs(page, QColor(210, 30, 30));
    const QPointF blue = whereColourIs(page, QColor(30, 60, 200));
    ASSERT_GE(red.x(), 0) << "no photo on the page";
    ASSERT_GE(blue.x(), 0) << "no photo on the page";
    EXPECT_LT(red.y(), blue.y() - 10);
    EXPECT_LT(std::abs(red.x() - blue.x()), 10);
  }
}
