#pragma once
// What the icon grid tests share: solid pictures, a grid that records the
// events it raises, pointer input that moves the pointer with the event
// (the grid hit-tests where the pointer is), and rendering a control onto
// white.
#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <vector>

#include "bridge/cocoa/PixelbraePicture.h"
#include "platform/framework/ui/Picture.h"
#include "ui/iconList2015r2.h"

namespace grid_fixtures {

inline Pixelbrae::PBPicturePtr solidPicture(int width, int height, QColor colour) {
  auto picture = std::make_shared<framework::ui::Picture>(width, height);
  QImage& pixels = const_cast<QImage&>(picture->image());
  pixels.fill(colour);
  return std::make_shared<Pixelbrae::PBPicture>(picture, nullptr);
}

class RecordingGrid : public iconList2015r2 {
 public:
  using iconList2015r2::iconList2015r2;
  int changes = 0;
  std::vector<int32_t> doubleClicks;
  std::vector<QPoint> drags;
  std::vector<int32_t> iconRequests;
  std::vector<int32_t> iconChanges;
  // createIcon's answer; none by default.
  Pixelbrae::PBPicturePtr madeIcon;

 protected:
  void changed() override { ++changes; }
  Pixelbrae::PBPicturePtr createIcon(int32_t index) override {
    iconRequests.push_back(index);
    return madeIcon;
  }
  using iconList2015r2::DoubleClick;
  void DoubleClick(int32_t index) override { doubleClicks.push_back(index); }
  void beginDrag(int32_t x, int32_t y) override { drags.emplace_back(x, y); }
  void iconChanged(int32_t index) override { iconChanges.push_back(index); }
};

// Pointer input through the control's window: each event first puts the
// pointer where the event happens.
class Pointer {
 public:
  explicit Pointer(QWidget* control) : control_(control) {}

  QPoint inWindow(QPoint local) const { return control_->mapTo(control_->window(), local); }
  void moveTo(QPoint local) const { QCursor::setPos(control_->mapToGlobal(local)); }
  void press(QPoint local, Qt::MouseButton button = Qt::LeftButton) const {
    moveTo(local);
    QTest::mousePress(window(), button, {}, inWindow(local));
  }
  void release(QPoint local, Qt::MouseButton button = Qt::LeftButton) const {
    moveTo(local);
    QTest::mouseRelease(window(), button, {}, inWindow(local));
  }
  void drag(QPoint local) const {
    moveTo(local);
    QTest::mouseMove(window(), inWindow(local));
  }
  void click(QPoint local, Qt::MouseButton button = Qt::LeftButton) const {
    press(local, button);
    release(local, button);
  }
  void doubleClick(QPoint local) const {
    moveTo(local);
    QTest::mouseDClick(window(), Qt::LeftButton, {}, inWindow(local));
  }

 private:
  QWindow* window() const { return control_->window()->windowHandle(); }
  QWidget* control_;
};

// The control drawn alone (no children, no background) onto white.
inline QImage onWhite(QWidget* control) {
  QImage image(control->size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  control->render(&painter, QPoint(), QRegion(), QWidget::RenderFlags());
  painter.end();
  return image;
}

}  // namespace grid_fixtures
