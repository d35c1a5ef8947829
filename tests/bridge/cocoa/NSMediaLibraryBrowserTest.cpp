// The media library browser module on a system without the browser class:
// nothing is shared, nothing is visible, and the messages reach nothing.
#include "bridge/cocoa/NSMediaLibraryBrowser.h"

#include <gtest/gtest.h>

namespace {

TEST(NSMediaLibraryBrowserTest, WithoutTheClassNothingIsSharedOrShown) {
  EXPECT_FALSE(NSMediaLibraryBrowser::available());
  EXPECT_EQ(NSMediaLibraryBrowser::sharedBrowser(), nullptr);
  EXPECT_FALSE(NSMediaLibraryBrowser::visible());
}

TEST(NSMediaLibraryBrowserTest, MessagesToTheMissingBrowserChangeNothing) {
  NSMediaLibraryBrowser::setMediaLibraries(2);
  NSMediaLibraryBrowser::togglePanel();
  NSMediaLibraryBrowser::togglePanel();
  EXPECT_FALSE(NSMediaLibraryBrowser::visible());
  NSMediaLibraryBrowser::setVisible(true);
  EXPECT_FALSE(NSMediaLibraryBrowser::visible());
  EXPECT_FALSE(NSMediaLibraryBrowser::available());
}

}  // namespace
