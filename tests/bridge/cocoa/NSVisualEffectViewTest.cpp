// The vibrancy view where the system has no vibrancy class: it opens as an
// ordinary canvas, raises its own Open, keeps what is set and reads 0.
#include "bridge/cocoa/NSVisualEffectView.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

namespace {

TEST(NSVisualEffectViewTest, OpensAsAnOrdinaryCanvasAndRaisesOpenOnce) {
  NSVisualEffectView view;
  view.setMaterial(7);
  view.setBlending(NSVisualEffectView::withinWindow);
  view.setState(NSVisualEffectView::active);
  int opened = 0;
  view.setOpenHandler([&](NSVisualEffectView&) { ++opened; });
  EXPECT_EQ(view.blending(), 0);
  view.resize(40, 30);
  view.show();
  view.hide();
  view.show();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(view.NSVisualEffectViewRef(), nullptr);
  view.setBlending(NSVisualEffectView::withinWindow);
  EXPECT_EQ(view.blending(), 0);
  EXPECT_FALSE(view.testAttribute(Qt::WA_TranslucentBackground));
}

TEST(NSVisualEffectViewTest, NilMaskImageRaises) {
  NSVisualEffectView view;
  EXPECT_THROW(view.setMaskImage(nullptr), framework::NilObjectException);
  view.show();
  EXPECT_THROW(view.setMaskImage(nullptr), framework::NilObjectException);
}

TEST(NSVisualEffectViewTest, AvailabilityIsAnsweredTheSameEveryTime) {
  EXPECT_FALSE(NSVisualEffectView::available());
  EXPECT_FALSE(NSVisualEffectView::available());
}

}  // namespace
