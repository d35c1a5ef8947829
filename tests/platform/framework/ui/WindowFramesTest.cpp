// The framework window's floating frame, close button and application-
// modal showing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "platform/framework/ui/Window.h"

namespace {

using framework::ui::Window;

TEST(WindowFrames, AFloatingFrameIsAToolWindowAndOthersArePlainWindows) {
  Window floating;
  floating.setFrameType(Window::FloatingFrame);
  EXPECT_EQ(floating.windowType(), Qt::Tool);
  // The type has to change back too, not just be set once.
  floating.setFrameType(Window::DocumentFrame);
  EXPECT_EQ(floating.windowType(), Qt::Window);
  Window modal;
  modal.setFrameType(Window::MovableModalFrame);
  EXPECT_EQ(modal.windowType(), Qt::Window);
}

TEST(WindowFrames, TheCloseButtonCanBeLeftOut) {
  Window window;
  EXPECT_TRUE(window.closeButton());
  window.setCloseButton(false);
  EXPECT_FALSE(window.closeButton());
  window.setCloseButton(true);
  EXPECT_TRUE(window.closeButton());
}

TEST(WindowFrames, ShowModalBlocksTheApplicationUntilTheWindowCloses) {
  Window dialog;
  bool modalWhileShown = false;
  // Queued before ShowModal, which does not return until the window closes. The timer fires in the
  // event loop running inside that call, so the state is read and the window closed from there.
  QTimer::singleShot(0, &dialog, [&] {
    modalWhileShown = dialog.isVisible() && dialog.windowModality() == Qt::ApplicationModal &&
                      QApplication::activeModalWidget() == &dialog;
    dialog.close();
  });
  dialog.ShowModal();
  EXPECT_TRUE(modalWhileShown);
  EXPECT_TRUE(dialog.closed());
  // No timer is left to close the window, so a call that waited here would not come back.
  dialog.ShowModal();  // closed already: answers at once
  EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
