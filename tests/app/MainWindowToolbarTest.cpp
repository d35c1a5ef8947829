// The main window's toolbar: its items, the set-up of the segmented
// controls it hosts, their clicks, and the share and social popovers
// shown from the print-and-share control. On the real widgets, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/mainWindowToolbar.h"
#include "bridge/cocoa/PixelbraeDrawing.h"
#include "platform/framework/ui/CheckBox.h"
#include "platform/framework/ui/ImageWell.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/native/NSControls.h"
#include "platform/native/NSImage.h"
#include "platform/native/NSPopover.h"
#include "platform/native/NamedImages.h"
#include "share/TQSharingDelegate.h"
#include "share/TQSocialMedia.h"
#include "share/sharePanel.h"
#include "tests/app/MainWindowProbe.h"

namespace {

using main_window_probe::mainSegments;
using main_window_probe::probeWindow;
using main_window_probe::windowSetup;

// Asks the native control behind the wrapper, so the test sees the style that arrived there and
// not one the wrapper may have remembered.
int32_t segmentStyle(mainSegments* control) {
  return native::guardedSend(control->handle(), "segmentStyle").int32Value();
}

// Aims at the centre of the segment's own rectangle, so the click lands whatever the segment
// widths are. Handling events afterwards lets work the click has queued finish before the test
// looks at the result.
void click(mainSegments* control, int32_t segment) {
  QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->segmentRect(segment).center());
  QApplication::processEvents();
}

// The pictures the toolbar and the social popover look up, as squares of
// one colour in the test's resources folder.
void writePictures(const std::string& resources, const std::vector<std::string>& names) {
  const std::string images = resources + "/images/";
  std::filesystem::create_directories(images);
  QImage square(16, 16, QImage::Format_ARGB32);
  square.fill(Qt::darkBlue);
  // A fatal assertion leaves only this helper and not the test that called it, so the test goes on
  // after a failed save.
  for (const std::string& name : names) ASSERT_TRUE(square.save(QString::fromStdString(images + name + ".png")));
  // Names looked up earlier may be remembered, with or without a picture. Forgetting them after
  // the files are written makes the next lookup go to the folder again.
  native::forgetNamedImagesForTesting();
}

// The colour of the middle of a segment, grabbed.
QColor segmentColour(mainSegments* control, int32_t segment) {
  const QImage image = control->grab().toImage();
  const QRect r = control->segmentRect(segment);
  // The sample is 4 pixels in from the segment's left edge at half its height, so it picks up the
  // segment's background near the edge.
  return image.pixelColor(r.left() + 4, r.center().y());
}

TEST(mainWindowToolbar, SevenItemsInOrderWithCaptionsStylesAndEmptyHelpTags) {
  ::mainWindow::mainWindowToolbar bar;
  // caption is the raw text, in which "&&" stands for one literal ampersand. shown is what Qt
  // derives from it for display, so "Print && Share" becomes "Print & Share". Style 0 is an item
  // with a visible action and style 6 a flexible space.
  struct expected {
    const char* name;
    const char* caption;
    const char* shown;
    int32_t style;
  };
  const std::vector<expected> table = {
      {"navButton", "Navigation", "Navigation", 0}, {"newButton", "What's New", "What's New", 0},
      {"ToolItem2", "Untitled", "Untitled", 6},     {"pageSelector", "Page Selector", "Page Selector", 0},
      {"ToolItem4", "Untitled", "Untitled", 6},     {"shareControl", "Print && Share", "Print & Share", 0},
      {"sideBarButtons", "Sidebar", "Sidebar", 0},
  };
  ASSERT_EQ(bar.count(), int32_t(table.size()));
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(table[i].name);
    framework::ui::ToolItem* item = bar.item(int32_t(i));
    EXPECT_EQ(item->name(), table[i].name);
    EXPECT_EQ(item->text().toStdString(), table[i].caption);
    EXPECT_EQ(item->iconText().toStdString(), table[i].shown);
    EXPECT_EQ(item->style(), table[i].style);
    EXPECT_EQ(item->helpTag(), "");
    // A flexible space shows as a stretch in place of its (hidden, so
    // disabled) action.
    EXPECT_EQ(item->isVisible(), table[i].style == 0);
    EXPECT_EQ(item->isEnabled(), table[i].style == 0);
  }
  // The named accessors must lead to the same objects as the positions, so moving an item in the
  // toolbar breaks this check.
  EXPECT_EQ(bar.sideBarButtons(), bar.item(6));
  EXPECT_EQ(bar.ToolItem2(), bar.item(2));
}

// Each test starts from its own windowSetup. The window is not shown, and no card is opened, until
// a test calls s.show() or s.openCard().
class MainWindowToolbarTest : public ::testing::Test {
 protected:
  windowSetup s;
};

TEST_F(MainWindowToolbarTest, ItemsHoldTheirControlsInOrderIconsOnly) {
  s.show();
  probeWindow& w = *s.window;
  // The order from left to right in the toolbar, which is not the order of creation: the
  // print-and-share control comes before the panel switcher here.
  const std::vector<mainSegments*> order = {w.tbNavigationButton(), w.tbPageSelector(), w.tbPrintAndShareButton(),
                                            w.tbPanelSwitcher()};
  // Starts at -1 so that a first control at x = 0 still passes the strict comparison.
  int previousRight = -1;
  for (mainSegments* control : order) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_EQ(control->parentWidget(), w.toolie()) << "moved into its toolbar item";
    EXPECT_TRUE(control->isVisible());
    EXPECT_GT(control->x(), previousRight);
    // The last pixel column the control covers, so the next control must begin after it and cannot
    // overlap. The width is taken from QWidget by name because the control class has a width() of
    // its own.
    previousRight = control->x() + control->QWidget::width() - 1;
  }
  // Checked apart from the loop because the button is hosted in the toolbar but hidden, so it
  // fails the loop's visibility check.
  EXPECT_EQ(w.tbNewButton()->parentWidget(), w.toolie());
  EXPECT_TRUE(w.tbNewButton()->isHidden()) << "the New button keeps its own visibility";
  EXPECT_EQ(w.toolie()->toolButtonStyle(), Qt::ToolButtonIconOnly);

  mainSegments* switcher = w.tbPanelSwitcher();
  // At creation the three segments are 65 wide each, 195 together. The toolbar shares the same
  // total out differently: 70 + 70 + 55 = 195, with more room for the first two.
  EXPECT_EQ(switcher->item(0)->width(), 70);
  EXPECT_EQ(switcher->item(1)->width(), 70);
  EXPECT_EQ(switcher->item(2)->width(), 55);
  EXPECT_EQ(switcher->width(), w.switcherWidthBeforeToolbar) << "the total width is unchanged";

  // Looked at: the controls in order, "Front" shown selected.
  const std::string grab = s.folders.data() + "/toolbar.png";
  ASSERT_TRUE(w.toolie()->grab().save(QString::fromStdString(grab)));
  // With the variable set, the grab is copied to the folder it names and outlives the test's own
  // folders. Overwriting lets the test run again with the same folder.
  if (const char* keep = std::getenv("MERROWICK_KEEP_GRABS"))
    std::filesystem::copy_file(grab, std::string(keep) + "/mainWindowToolbar.png",
                               std::filesystem::copy_options::overwrite_existing);
  // Only a difference is asked for, not a certain colour, so the check does not depend on the
  // style's palette.
  EXPECT_NE(segmentColour(w.tbPageSelector(), 0), segmentColour(w.tbPageSelector(), 1))
      << "the selected segment looks unlike the others";
}

TEST_F(MainWindowToolbarTest, SegmentImagesTooltipsAndStylesWithAndWithoutThePrintPicture) {
  struct segment {
    const char* control;
    int32_t index;
    bool image;
    const char* tooltip;
    const char* title;
  };
  // Segment 0 of the print-and-share control is not in the table, because its icon and title
  // depend on the round; it is checked separately below.
  const std::vector<segment> table = {
      {"tbNavigationButton", 0, true, "Return to the card selector", ""},
      {"tbNavigationButton", 1, true, "Return to the current card", ""},
      {"tbPanelSwitcher", 0, true, "", "Add"},
      {"tbPanelSwitcher", 1, false, "", "Clipart"},
      {"tbPrintAndShareButton", 1, true, "Share this card online", ""},
      {"tbPrintAndShareButton", 2, true, "Social media goodness", ""},
  };
  // The social-media picture, and the print picture in the second round.
  writePictures(s.folders.resources(), {"facebookTemplate16"});
  // The round without the picture has to come first: files are only added to the folder, so once
  // the print picture is written it is there for good.
  for (bool withPrintPicture : {false, true}) {
    SCOPED_TRACE(withPrintPicture ? "with the print picture" : "without it");
    if (withPrintPicture) writePictures(s.folders.resources(), {"TB_Print_Fullscreen"});
    // A new window for each round, made after the pictures are in place, because the segments get
    // their images while the window is being set up.
    s.window.reset(::mainWindow::mainWindow::create<probeWindow>());
    probeWindow& w = *s.window;
    for (const segment& e : table) {
      SCOPED_TRACE(std::string(e.control) + " " + std::to_string(e.index));
      auto* control = dynamic_cast<mainSegments*>(w.control(e.control));
      EXPECT_EQ(Pixelbrae::segmentIcon(control, e.index) != nullptr, e.image);
      EXPECT_EQ(control->item(e.index)->helpTag(), e.tooltip);
      EXPECT_EQ(control->item(e.index)->title(), e.title);
    }
    mainSegments* print = w.tbPrintAndShareButton();
    EXPECT_EQ(print->item(0)->helpTag(), "Print");
    if (withPrintPicture) {
      Pixelbrae::PBPicturePtr picture = Pixelbrae::segmentIcon(print, 0);
      // Fatal, because the width is read through the pointer on the next line.
      ASSERT_NE(picture, nullptr);
      // The test picture is 16 wide, so the expected width is 16 * 0.88 = 14.08. The tolerance of
      // 1 leaves room for rounding to whole pixels.
      EXPECT_NEAR(picture->width(), 16 * 0.88, 1) << "0.88 of its own size";
      EXPECT_EQ(print->item(0)->title(), "");
    } else {
      EXPECT_EQ(Pixelbrae::segmentIcon(print, 0), nullptr);
      EXPECT_EQ(print->item(0)->title(), "Print") << "the title stands for the missing picture";
    }
    for (const char* name : {"tbPageSelector", "tbPanelSwitcher", "tbPrintAndShareButton"}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(segmentStyle(dynamic_cast<mainSegments*>(w.control(name))), 2);
    }
    EXPECT_EQ(segmentStyle(w.tbNavigationButton()), 2) << "no visual-effect views here";
  }
  // Drops the pictures remembered from this test's folder, so that later tests do not find them
  // under the same names.
  native::forgetNamedImagesForTesting();
}

TEST_F(MainWindowToolbarTest, ClicksReachTheOperations) {
  s.show();
  probeWindow& w = *s.window;
  // Without a card in the editor printing and sharing do nothing.
  w.calls.clear();
  // These clicks must come before openCard below, since the test needs an editor that has no card
  // yet.
  click(w.tbPrintAndShareButton(), 0);
  click(w.tbPrintAndShareButton(), 1);
  EXPECT_TRUE(w.calls.empty());
  // Goes through every popover on the list, so a panel opened by mistake is caught whichever kind
  // it is. An empty list passes as well.
  for (NSPopover* open : NSPopover::dispatchList()) EXPECT_FALSE(open->shown());

  s.openCard();
  struct step {
    const char* name;
    mainSegments* control;
    int32_t segment;
    bool clicked;  // false: the event raised with the index
    std::vector<std::string> calls;
  };
  // The order of the steps matters for the check after the loop: page 1 is the last page clicked
  // and 2 the last switcher segment. The raised indexes lie outside each control's segments;
  // navigation, switcher and print ignore them, while the page selector hands its 7 on unchecked.
  const std::vector<step> table = {
      {"navigation 0", w.tbNavigationButton(), 0, true, {"setDisplayMode 0 animated"}},
      {"navigation 1", w.tbNavigationButton(), 1, true, {"setDisplayMode 4 animated"}},
      {"page 3", w.tbPageSelector(), 3, true, {"selectPage 3"}},
      {"page 1", w.tbPageSelector(), 1, true, {"selectPage 1"}},
      {"switcher 0", w.tbPanelSwitcher(), 0, true, {"setDisplayMode 1 animated"}},
      {"switcher 1", w.tbPanelSwitcher(), 1, true, {"setDisplayMode 2 animated"}},
      {"switcher 2", w.tbPanelSwitcher(), 2, true, {"setDisplayMode 4 animated"}},
      {"print 0", w.tbPrintAndShareButton(), 0, true, {"printCard panel"}},
      {"navigation -1", w.tbNavigationButton(), -1, false, {}},
      {"navigation 2", w.tbNavigationButton(), 2, false, {}},
      {"switcher -1", w.tbPanelSwitcher(), -1, false, {}},
      {"switcher 3", w.tbPanelSwitcher(), 3, false, {}},
      {"print -1", w.tbPrintAndShareButton(), -1, false, {}},
      {"print 3", w.tbPrintAndShareButton(), 3, false, {}},
      {"page 7 passes on", w.tbPageSelector(), 7, false, {"selectPage 7"}},
  };
  for (const step& e : table) {
    SCOPED_TRACE(e.name);
    // Cleared for each step, so the comparison is exact: an extra call fails just as a missing one
    // does.
    w.calls.clear();
    if (e.clicked) {
      click(e.control, e.segment);
    } else {
      // No mouse click can hit segment -1 or one past the end, so these indexes are given straight
      // to the control.
      e.control->press(e.segment);
    }
    EXPECT_EQ(w.calls, e.calls);
  }
  struct selection {
    mainSegments* control;
    int32_t selected;  // -1: none
  };
  // The two select-one controls keep the last segment clicked, and the out-of-range presses after
  // it did not disturb them. The momentary controls let go of their segment after each click.
  for (const selection& e : std::vector<selection>{{w.tbPageSelector(), 1},
                                                   {w.tbPanelSwitcher(), 2},
                                                   {w.tbNavigationButton(), -1},
                                                   {w.tbPrintAndShareButton(), -1},
                                                   {w.tbNewButton(), -1}}) {
    SCOPED_TRACE(e.control->objectName().toStdString());
    for (int32_t i = 0; i < e.control->segmentCount(); ++i) EXPECT_EQ(e.control->item(i)->selected(), i == e.selected);
  }
}

// The popover's popup and the edge it opened at.
native::NSPopover* nativePopover(NSPopover* window) { return static_cast<native::NSPopover*>(window->popoverRef()); }

// The popup is centred over the anchor's third and opens above it, or
// below without room.
void expectOverThird(NSPopover* window, mainSegments* control, double fraction) {
  native::NSPopover* popover = nativePopover(window);
  // Both assertions are fatal because the popup's geometry is read through these pointers below.
  ASSERT_TRUE(popover->isShown());
  ASSERT_NE(popover->popup(), nullptr);
  // The width is cut to a whole number before it is halved. For a control 99 wide a third is 32,
  // so fraction 0.33 gives 32 + 16 = 48, close to the centre of the middle segment, and 0.66 gives
  // 65 + 16 = 81, in the last one.
  const int32_t third = int32_t(0.33 * control->width());
  const int anchorCentre = control->mapToGlobal(QPoint(int32_t(fraction * control->width()) + third / 2, 0)).x();
  // Centred over the third, or pushed back onto the screen.
  const QRect popup = popover->popup()->geometry();
  const QRect screen = control->screen()->availableGeometry();
  // QRect::right() is the last column inside the screen, hence the + 1. The upper limit is then
  // the furthest left position at which the whole popup still fits. std::clamp needs the lower
  // limit not to exceed the upper, so the popup must be no wider than the screen.
  const int left = std::clamp(anchorCentre - popup.width() / 2, screen.left(), screen.right() + 1 - popup.width());
  EXPECT_NEAR(popup.left(), left, 2);
  // Which of the two edges is used depends on the room around the control, so either is accepted,
  // but never a side edge.
  EXPECT_TRUE(popover->shownEdge() == NSPopover::maxYEdge || popover->shownEdge() == NSPopover::minYEdge);
}

TEST_F(MainWindowToolbarTest, ShareAndSocialPopoversFromTheirThirds) {
  writePictures(s.folders.resources(), {"FacebookLikeButton", "twitterTemplate16", "PellorinLogo"});
  s.openCard();
  s.show();
  probeWindow& w = *s.window;
  mainSegments* share = w.tbPrintAndShareButton();

  click(share, 1);
  // A QPointer turns null when its object is destroyed, so the test can later ask whether the
  // panel is gone without touching freed memory.
  QPointer<sharePanel::sharePanel> first = sharePanel::sharePanel::instance();
  ASSERT_TRUE(first->shown());
  expectOverThird(first, share, 0.33);
  // "Right" is the title of the page selector's segment 2, as the retitling below shows.
  EXPECT_EQ(first->frontAndInside()->caption(), "Include the inside Right page");
  EXPECT_EQ(first->service().get(), w.sharingService());
  EXPECT_TRUE(first->animates());
  EXPECT_EQ(first->behavior(), NSPopover::transient);
  auto* preview = dynamic_cast<native::NSImageView*>(first->cardPreview()->nativeView());
  ASSERT_NE(preview, nullptr);
  EXPECT_NE(preview->image(), nullptr) << "the editor card's front";

  w.tbPageSelector()->item(2)->setTitle("Bottom");
  // Raised directly and not clicked, because the open panel is transient and a mouse click outside
  // it would be a reason for it to close.
  share->press(1);
  EXPECT_EQ(sharePanel::sharePanel::instance(), first.data()) << "reused while open";
  // The caption is made again on every showing, so even a reused panel picks up the new title.
  EXPECT_EQ(first->frontAndInside()->caption(), "Include the inside Bottom page");

  // The key goes to the native popup, which is a separate widget from the main window.
  QTest::keyClick(nativePopover(first)->popup(), Qt::Key_Escape);
  QApplication::processEvents();
  // Qt holds back deletions requested with deleteLater until control returns to the event loop,
  // and processEvents alone does not carry them out here. They are sent explicitly so that the
  // next line can see the panel gone.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(first.isNull()) << "a closed panel goes";
  click(share, 1);
  // The first panel has been destroyed, so this is a new one. It too reads the changed title from
  // the page selector.
  sharePanel::sharePanel* second = sharePanel::sharePanel::instance();
  ASSERT_TRUE(second->shown());
  EXPECT_EQ(second->frontAndInside()->caption(), "Include the inside Bottom page");
  // Closed before the social popover is opened, so that the two do not overlap in the steps that
  // follow.
  second->closePopover(false);

  click(share, 2);
  TQSocialMedia::TQSocialMedia* social = TQSocialMedia::TQSocialMedia::instance();
  ASSERT_TRUE(social->shown());
  // The same control but its last third, so the anchor moves from 0.33 to 0.66 of the width.
  expectOverThird(social, share, 0.66);
  EXPECT_EQ(social->parentWindow(), &w);
  social->closePopover(false);
  // Carries out the deletions still waiting, so the popovers closed above are gone before the
  // fixture takes down the window they were shown from.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
