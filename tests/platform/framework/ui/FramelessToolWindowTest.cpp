// The frameless tool window: its window flags and translucency, what Paint
// leaves clear staying transparent, and showPainted painting the window
// before it returns, without the caller running the event loop.
#include "platform/framework/ui/FramelessToolWindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "platform/coregraphics/CGContext.h"

using framework::ui::FramelessToolWindow;

namespace {

// Fills its left half opaque blue and counts its paints.
class HalfFilledWindow : public FramelessToolWindow {
 public:
  int paints = 0;

 protected:
  void Paint(const framework::ui::GraphicsPtr& g) override {
    ++paints;
    coregraphics::CGContextSetRGBFillColor(g->context(), 0, 0, 1, 1);
    coregraphics::CGContextFillRect(g->context(), coregraphics::CGRectMake(0, 0, g->width() / 2.0, g->height()));
  }
};

}  // namespace

TEST(FramelessToolWindow, IsAFramelessTranslucentToolWindowThatTakesNoFocus) {
  HalfFilledWindow window;
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window.windowType(), Qt::Tool);
  EXPECT_TRUE(window.testAttribute(Qt::WA_TranslucentBackground));
  EXPECT_TRUE(window.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_FALSE(window.minimizeButton());
  EXPECT_FALSE(window.maximizeButton());
  EXPECT_FALSE(window.fullScreenButton());
}

TEST(FramelessToolWindow, WhatPaintLeavesClearStaysTransparent) {
  HalfFilledWindow window;
  window.resize(40, 20);
  const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(shown.pixelColor(5, 10), QColor(Qt::blue));
  EXPECT_EQ(shown.pixelColor(35, 10).alpha(), 0);
}

TEST(FramelessToolWindow, ShowPaintedPaintsBeforeItReturns) {
  HalfFilledWindow window;
  window.resize(40, 20);
  window.showPainted();
  EXPECT_TRUE(window.isVisible());
  EXPECT_GE(window.paints, 1);
  window.close();
}

TEST(FramelessToolWindow, ANewParentKeepsAShownWindowShown) {
  framework::ui::Window parent;
  HalfFilledWindow window;
  window.resize(40, 20);
  window.show();
  window.setParentWindow(&parent);
  EXPECT_EQ(window.parentWidget(), &parent);
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.isWindow());
  window.setParentWindow(nullptr);
  EXPECT_EQ(window.parentWidget(), nullptr);
  EXPECT_TRUE(window.isVisible());
  window.close();
}
