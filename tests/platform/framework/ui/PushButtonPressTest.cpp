// The push button's MouseDown, which may consume a press so that Action
// does not follow, and the flat frame style that shows only the picture.
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "platform/framework/ui/PushButton.h"
#include "platform/native/NSControls.h"
#include "platform/native/NSImage.h"

using framework::ui::PushButton;

namespace {

// Records each press with its position, and lets the test choose through consume what MouseDown
// returns: true keeps the press from becoming an Action.
class PressedButton : public PushButton {
 public:
  bool consume = false;
  int mouseDowns = 0;
  int actions = 0;
  QPoint at;

 protected:
  bool MouseDown(int32_t x, int32_t y) override {
    ++mouseDowns;
    at = QPoint(x, y);
    return consume;
  }
  void Action() override { ++actions; }
};

// An image of one opaque red representation, `width` × `height` points.
void giveRedPicture(PushButton& button, int width, int height) {
  QImage pixels(width, height, QImage::Format_ARGB32);
  pixels.fill(Qt::red);
  auto* representation = new native::NSBitmapImageRep(pixels);
  auto* image = new native::NSImage(QIcon(), "", native::NSSize32{float(width), float(height)});
  image->addRepresentation(representation);
  // Gives up the reference held since new. This comes after addRepresentation, so the image
  // already has the representation when the test lets go of it, and the image itself is released
  // in the same way below.
  representation->release();
  dynamic_cast<native::NSButton*>(button.nativeView())->setImage(image);
  image->release();
}

// What the button itself draws, over transparent pixels.
QImage shown(PushButton& button) {
  QImage image(button.QWidget::width(), button.QWidget::height(), QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  // DrawChildren without DrawWindowBackground keeps Qt from filling the widget's background, so a
  // pixel the button does not paint stays transparent and can be told from one it does.
  button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// The pixels outside the rectangle that are not transparent.
int marksOutside(const QImage& image, const QRect& picture) {
  int marks = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (!picture.contains(x, y) && image.pixelColor(x, y).alpha() != 0) ++marks;
  return marks;
}

}  // namespace

TEST(PushButtonPress, MouseDownSeesThePressAndMayConsumeIt) {
  struct Case {
    const char* name;
    bool consume;
    int actions;
  };
  for (const Case& c :
       {Case{"passed on: the click raises Action", false, 1}, Case{"consumed: no Action follows", true, 0}}) {
    SCOPED_TRACE(c.name);
    PressedButton button;
    button.resize(80, 30);
    button.consume = c.consume;
    // Sends a press and a release at (12, 7), which without consume is a full click and raises
    // Action once.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(12, 7));
    EXPECT_EQ(button.mouseDowns, 1);
    EXPECT_EQ(button.at, QPoint(12, 7));
    EXPECT_EQ(button.actions, c.actions);
    // A consumed press must not leave the button looking pressed, as no click follows to bring it
    // up again.
    EXPECT_FALSE(button.isDown());
  }
}

TEST(PushButtonPress, AnotherMouseButtonDoesNotReachMouseDown) {
  PressedButton button;
  button.resize(80, 30);
  // Set to true although MouseDown should not run: both counts must stay 0 because the right
  // button is ignored.
  button.consume = true;
  QTest::mouseClick(&button, Qt::RightButton, Qt::NoModifier, QPoint(12, 7));
  EXPECT_EQ(button.mouseDowns, 0);
  EXPECT_EQ(button.actions, 0);
}

TEST(PushButtonPress, TheFlatPictureStyleShowsThePictureAloneCentred) {
  QWidget holder;
  PushButton button("Caption", &holder);
  button.resize(80, 80);
  button.setFrameStyle(PushButton::FlatPictureFrame);
  EXPECT_EQ(button.frameStyle(), 7);
  giveRedPicture(button, 60, 30);
  // Centred means half of the space left over on each side: (80 - 60) / 2 = 10 across and (80 -
  // 30) / 2 = 25 down.
  const QRect picture(10, 25, 60, 30);
  const QImage flat = shown(button);
  EXPECT_EQ(flat.pixelColor(picture.topLeft()), QColor(Qt::red));
  // A QRect includes its bottom right corner, here (69, 54), so the two corners together check
  // both the position and the unscaled size.
  EXPECT_EQ(flat.pixelColor(picture.bottomRight()), QColor(Qt::red));
  EXPECT_EQ(flat.pixelColor(40, 40), QColor(Qt::red));
  EXPECT_EQ(marksOutside(flat, picture), 0) << "no bezel, focus ring or caption";

  // The same button and picture are drawn again, so any marks outside the picture now come from
  // the frame style.
  button.setFrameStyle(PushButton::StandardFrame);
  EXPECT_GT(marksOutside(shown(button), picture), 0) << "the standard style draws its bezel";
}
