// The colour well: calibrated RGB colours in and out, distinct holders,
// refusals that keep the colour, nothing before opening, and the shared
// panel serving only the active well.
#include "bridge/cocoa/NSColorWell.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QPushButton>

#include "platform/framework/Exceptions.h"
#include "platform/native/NSColorPanel.h"
#include "platform/runtime/Registry.h"

namespace {

// Overrides the Action hook to count colour changes that reach this well, which lets the panel
// test tell the active well from the idle one.
class CountingWell : public NSColorWell {
 public:
  int actions = 0;

 protected:
  void Action() override { ++actions; }
};

// Calls the native factory directly, so a test can start from a device colour instead of the
// calibrated ones made by NSColor's own factories.
NSColorPtr deviceColor(const char* selector, const native::Arguments& args) {
  return std::make_shared<NSColor>(native::guardedSendToClass("NSColor", selector, args).object(), true);
}

// An image class whose instances answer CGImageForProposedRect:context:hints:.
native::Object* patternImage() {
  // Class names are shared across the process, so this one differs from the image class in
  // NSColorTest.cpp.
  static native::ClassRecord* cls = [] {
    native::ClassRecord* c = native::allocateClassPair(native::classNamed("NSObject"), "NSColorWellTestImage");
    native::addMethod(c, "CGImageForProposedRect:context:hints:", "^v@:^v@@",
                      [](const native::Value&, native::SEL, const native::Arguments&) -> native::Value {
                        QImage pixels(1, 1, QImage::Format_ARGB32);
                        pixels.fill(Qt::red);
                        return native::autorelease(coregraphics::CGImageCreateWithQImage(pixels));
                      });
    native::registerClassPair(c);
    return c;
  }();
  // Allocated once and kept for the life of the process. Callers borrow it and need no autorelease
  // pool for it.
  static native::Object* image = native::allocateInstance(cls);
  return image;
}

TEST(NSColorWellTest, DeviceColoursReadBackAsCalibratedRGB) {
  struct Case {
    const char* name;
    NSColorPtr color;
    float red, green, blue;
  };
  const Case cases[] = {
      {"device RGB", deviceColor("colorWithDeviceRed:green:blue:alpha:", {0.25, 0.5, 0.75, 1.0}), 0.25f, 0.5f, 0.75f},
      {"device grey", deviceColor("colorWithDeviceWhite:alpha:", {0.5, 1.0}), 0.5f, 0.5f, 0.5f},
  };
  CountingWell well;
  // Opening comes first, since writes to a well that isn't open have no effect.
  well.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    well.setColorValue(c.color);
    NSColorPtr back = well.colorValue();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->colorSpaceName(), "NSCalibratedRGBColorSpace");
    EXPECT_NEAR(back->red(), c.red, 1e-3);
    EXPECT_NEAR(back->green(), c.green, 1e-3);
    EXPECT_NEAR(back->blue(), c.blue, 1e-3);
  }
}

TEST(NSColorWellTest, EachReadIsANewHolderWithItsOwnRetain) {
  CountingWell well;
  well.show();
  well.setVelaColor(framework::Color(0x00336699));
  EXPECT_EQ(well.velaColor(), framework::Color(0x00336699));
  NSColorPtr first = well.colorValue();
  // The well may hold references of its own, so the test compares against this starting count and
  // not against a fixed number.
  const int64_t held = first->Handle->retainCount();
  NSColorPtr second = well.colorValue();
  EXPECT_NE(first.get(), second.get());
  // Two holders, one native colour: each read wraps the same object and adds exactly one retain,
  // which goes away with that holder.
  EXPECT_EQ(first->Handle, second->Handle);
  EXPECT_EQ(first->Handle->retainCount(), held + 1);
  second.reset();
  EXPECT_EQ(first->Handle->retainCount(), held);
  first.reset();
  EXPECT_EQ(well.velaColor(), framework::Color(0x00336699)) << "releasing a holder leaves the well";
}

// A null holder and a pattern, which has no RGB components, end in the same exception. Both are
// refused before the stored colour is touched, as the last read shows.
TEST(NSColorWellTest, RefusedColoursRaiseAndTheWellKeepsItsColour) {
  CountingWell well;
  well.show();
  well.setVelaColor(framework::Color(0x00102030));
  EXPECT_THROW(well.setColorValue(nullptr), framework::NilObjectException);
  EXPECT_THROW(well.setColorValue(NSColor::colorWithPatternImage(patternImage())), framework::NilObjectException);
  EXPECT_EQ(well.velaColor(), framework::Color(0x00102030));
}

// Before opening, reading the holder gives null, while reading the framework colour raises because
// it has nothing to convert. The black written here is not remembered: once opened, the well shows
// its default white.
TEST(NSColorWellTest, BeforeOpeningWritesDoNothingAndVelaColorRaises) {
  CountingWell well;
  well.setVelaColor(framework::Color(0x00000000));
  EXPECT_EQ(well.colorValue(), nullptr);
  EXPECT_FALSE(well.isActive());
  EXPECT_THROW(well.velaColor(), framework::NilObjectException);
  EXPECT_THROW(well.setColorValue(nullptr), framework::NilObjectException) << "the argument is still checked";
  well.show();
  EXPECT_EQ(well.velaColor(), framework::Color(0x00FFFFFF)) << "the well's own default colour";
}

// All wells share a single panel, and its changes go to whichever well was activated last. Making
// one well active takes that state from the other.
TEST(NSColorWellTest, ThePanelServesOnlyTheActiveWell) {
  CountingWell one;
  CountingWell two;
  one.show();
  two.show();
  one.activate();
  EXPECT_TRUE(one.isActive());
  EXPECT_FALSE(two.isActive());
  QColorDialog* panel = native::NSColorPanel::shared()->dialog();
  // Setting the colour in code stands in for the user's choice: it runs the panel's change path
  // and so calls Action on the active well.
  panel->setCurrentColor(QColor(255, 0, 0));
  EXPECT_EQ(one.actions, 1);
  EXPECT_EQ(two.actions, 0);
  EXPECT_EQ(one.velaColor(), framework::Color(0x00FF0000));

  // A click makes the other well the active one and shows the panel.
  auto* button = dynamic_cast<QPushButton*>(two.findChild<QPushButton*>());
  ASSERT_NE(button, nullptr);
  button->click();
  EXPECT_TRUE(two.isActive());
  EXPECT_FALSE(one.isActive());
  EXPECT_TRUE(panel->isVisible());
  panel->setCurrentColor(QColor(0, 0, 255));
  // The first well's count and colour stay as they were, so losing the active state cuts it off
  // from the panel entirely.
  EXPECT_EQ(one.actions, 1);
  EXPECT_EQ(two.actions, 1);
  EXPECT_EQ(two.velaColor(), framework::Color(0x000000FF));
  EXPECT_EQ(one.velaColor(), framework::Color(0x00FF0000));
  // The panel outlives both wells, so it is hidden here to keep it from staying open during later
  // tests.
  panel->hide();
}

}  // namespace
