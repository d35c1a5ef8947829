// The window's represented file: a file URL's path as the widget's window
// file path, cleared by nil and by any other URL.
#include <gtest/gtest.h>

#include <QUrl>
#include <QWidget>

#include "platform/native/FileURLSupport.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSWindow.h"
#include "platform/runtime/Registry.h"

namespace {

TEST(NSWindow, TheRepresentedURLIsTheWindowFilePathAndNilClearsIt) {
  native::AutoreleasePool pool;
  QWidget widget;
  native::NSWindow* window = native::NSWindow::of(&widget);
  ASSERT_TRUE(window);
  native::guardedSend(window, "setRepresentedURL:", {native::fileURLOfPath("/tmp/My Card.cardsU")});
  EXPECT_EQ(widget.windowFilePath(), "/tmp/My Card.cardsU");
  native::guardedSend(window, "setRepresentedURL:", {native::Value()});
  EXPECT_EQ(widget.windowFilePath(), "");
}

}  // namespace
