// The wait panel: its label text and ampersands, its width from the
// measured text, its place over a window or the main screen, what a grab
// shows right after showWithMessage, the shared instance and the guard.
#include "ui/staticProgressWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <string>

#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/Picture.h"
#include "platform/framework/ui/Screens.h"
#include "platform/framework/ui/Window.h"
#include "ui/progressCloser.h"

namespace {

using Panel = staticProgressWindow::staticProgressWindow;

// Deletes what closed panels left for later.
void flushDeletes() { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The panel is shared through instance() and would carry its text and size into the next test.
// TearDown therefore closes the current one, and if the test has already closed its panel,
// instance() makes a fresh one that is closed instead.
class WaitPanel : public ::testing::Test {
 protected:
  void TearDown() override {
    Panel* panel = Panel::instance();
    panel->close();
    // Closing only queues the deletion, and no event loop runs here to carry it out.
    flushDeletes();
  }
};

}  // namespace

TEST_F(WaitPanel, EachAmpersandOfTheMessageShowsOnce) {
  struct Case {
    const char* name;
    const char* message;
    const char* labelText;
    const char* shown;
  };
  // By these cases a run of one ampersand becomes two, a run of two stays as it is and a run of
  // three becomes four. Shown, each pair counts as one, so "A &&& B" turns into "A &&&& B" and
  // appears as "A && B".
  const Case cases[] = {
      {"a lone ampersand", "A & B", "A && B", "A & B"},
      {"a doubled ampersand", "A && B", "A && B", "A & B"},
      {"three in a row", "A &&& B", "A &&&& B", "A && B"},
      {"none", "Preparing Effect Previews...", "Preparing Effect Previews...", "Preparing Effect Previews..."},
      {"at the end", "R&", "R&&", "R&"},
  };
  Panel* panel = Panel::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Panel::labelText(c.message), c.labelText);
    panel->updateMessage(c.message, nullptr);
    EXPECT_EQ(panel->Label1()->text(), c.labelText);
    // The qualified call goes past the label's own text() to the string that QLabel holds, where
    // each pair has already become a single ampersand.
    EXPECT_EQ(panel->Label1()->QLabel::text().toStdString(), c.shown);
  }
}

TEST_F(WaitPanel, IsAsWideAsTheMeasuredLabelTextPlusEighty) {
  EXPECT_EQ(Panel::panelWidth(150), 230);
  // The sum 230.9 is cut to 230, not rounded up to 231.
  EXPECT_EQ(Panel::panelWidth(150.9), 230);

  Panel* panel = Panel::instance();
  EXPECT_EQ(panel->width(), Panel::kInitialWidth);
  EXPECT_EQ(panel->height(), Panel::kHeight);
  EXPECT_EQ(panel->Label1()->textSize(), 24);
  EXPECT_EQ(panel->Label1()->text(), "Untitled");
  panel->updateMessage("Salt & Pepper", nullptr);
  framework::ui::Picture scratch(10, 10);
  // The scratch picture must measure at the label's size of 24, or its widths would not match the
  // panel's.
  scratch.graphics()->setTextSize(24);
  // The measured string is the label text with its doubled ampersand, so the panel comes out a
  // little wider than the visible "Salt & Pepper" needs.
  EXPECT_EQ(panel->width(), int(scratch.graphics()->stringWidth("Salt && Pepper") + 80));
  EXPECT_EQ(panel->height(), 73);
  EXPECT_EQ(panel->Label1()->width(), panel->width() - 80) << "the label spans the panel less its margins";
  EXPECT_FALSE(panel->isVisible()) << "updateMessage does not show the panel";
  // A longer message on a panel that already has a size: the label has to grow along with it.
  panel->showWithMessage("Salt & Pepper, Oil & Vinegar", nullptr);
  EXPECT_EQ(panel->Label1()->width(), panel->width() - 80);
}

TEST_F(WaitPanel, ComesToRestCentredAcrossAndAThirdDown) {
  // Across: 100 + (800 - 230) / 2 = 385. Down: 100 + (600 - 73) / 3 = 275.67, cut to 275.
  const Panel::Origin overWindow = Panel::placement(100, 100, 800, 600, 230, 73);
  EXPECT_EQ(overWindow.left, 385);
  EXPECT_EQ(overWindow.top, 275);

  framework::ui::Window parent;
  parent.setGeometry(100, 100, 800, 600);
  Panel* panel = Panel::instance();
  // The panel becomes a child of this local window, which deletes it at the end of the test body,
  // before TearDown asks for the instance.
  panel->updateMessage("Working", &parent);
  // The width comes from the measured text and varies with the font, so the expected place is
  // worked out from the panel's real width.
  const Panel::Origin expected = Panel::placement(100, 100, 800, 600, panel->width(), 73);
  EXPECT_EQ(panel->left(), expected.left);
  EXPECT_EQ(panel->top(), expected.top);
  EXPECT_EQ(panel->parentWidget(), &parent);
}

TEST_F(WaitPanel, WithoutAParentItRestsOnTheMainScreensAvailableArea) {
  framework::ui::Screen main;
  main.width = 1440;
  main.height = 900;
  main.availableLeft = 0;
  // The available area differs from the full screen, so a mix-up shows: the full height of 900
  // would give (900 - 73) / 3, cut to 275, as the top.
  main.availableTop = 25;
  main.availableWidth = 1440;
  main.availableHeight = 800;
  framework::ui::Screen second = main;
  // The second screen stands to the right of the first, so a panel centred on it would have a left
  // edge beyond 1440.
  second.left = second.availableLeft = 1440;
  const framework::ui::PosedScreens posed({main, second});
  Panel* panel = Panel::instance();
  panel->updateMessage("Working", nullptr);
  EXPECT_EQ(panel->left(), int((1440 - panel->width()) / 2.0));
  EXPECT_EQ(panel->top(), 25 + (800 - 73) / 3);  // 267.33 → 267
  EXPECT_EQ(panel->top(), 267);
}

TEST_F(WaitPanel, IsPaintedRoundedAndTranslucentWhenShowWithMessageReturns) {
  Panel* panel = Panel::instance();
  // An empty message leaves no letters at the centre, so the pixel read there is the bare
  // background.
  panel->showWithMessage("", nullptr);
  ASSERT_TRUE(panel->isVisible());
  // Grabbed at once, with no events processed in between, so the panel must be ready to paint when
  // showWithMessage returns.
  const QImage shown = panel->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(shown.isNull());
  // The corners outside the rounded shape: clear, but for the faint
  // antialiased edge of the curve that passes near the centre of (1, 1).
  for (const QPoint corner : {QPoint(0, 0), QPoint(shown.width() - 1, 0), QPoint(0, shown.height() - 1),
                              QPoint(shown.width() - 1, shown.height() - 1)}) {
    EXPECT_EQ(shown.pixelColor(corner).alpha(), 0) << corner.x() << ", " << corner.y();
  }
  EXPECT_LT(shown.pixelColor(1, 1).alpha(), 26) << "(1, 1) lies outside the rounded shape";
  EXPECT_LT(shown.pixelColor(shown.width() - 2, shown.height() - 2).alpha(), 26);
  const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
  // Three quarters of 255 is 191.25; the tolerance of 1 allows for rounding.
  EXPECT_NEAR(centre.alpha(), 191, 1);
  EXPECT_EQ(centre.red(), 255);
  EXPECT_EQ(centre.green(), 255);
  EXPECT_EQ(centre.blue(), 255);
}

TEST_F(WaitPanel, TheMessageIsDrawnOnThePanel) {
  Panel* panel = Panel::instance();
  panel->showWithMessage("MMMM", nullptr);
  const QImage shown = panel->grab().toImage().convertToFormat(QImage::Format_ARGB32);
  // The panel's own ground is white with an alpha of about 191, so it fails both the lightness and
  // the alpha test below. What gets counted is the dark, nearly opaque core of the letters.
  int dark = 0;
  for (int x = 40; x < shown.width() - 40; ++x)
    for (int y = 21; y < 53; ++y)
      if (shown.pixelColor(x, y).lightness() < 128 && shown.pixelColor(x, y).alpha() > 200) ++dark;
  // A low bar, since the exact number of pixels depends on the font and its smoothing.
  EXPECT_GT(dark, 20);
}

TEST_F(WaitPanel, OnePanelIsSharedUntilItCloses) {
  Panel* first = Panel::instance();
  EXPECT_EQ(Panel::instance(), first);
  first->showWithMessage("Working", nullptr);
  EXPECT_EQ(Panel::instance(), first);
  first->close();
  // The first panel still exists here, because its queued deletion has not been sent. The second
  // therefore cannot reuse its address, and comparing the pointers is meaningful.
  Panel* second = Panel::instance();
  EXPECT_NE(second, first) << "a closed panel is not handed out again";
  EXPECT_FALSE(second->isVisible());
}

TEST_F(WaitPanel, TheGuardClosesThePanelAndLeavesAClosedOneAlone) {
  // A QPointer turns null when its object is deleted, which lets the test tell a closed panel from
  // a deleted one.
  QPointer<Panel> panel = Panel::instance();
  panel->showWithMessage("Working", nullptr);
  {
    progressCloser closer(panel);
    EXPECT_TRUE(panel->isVisible());
  }
  // The guard has closed the panel, but the deletion waits for flushDeletes. The assertion ends
  // the test here before a null pointer could be used.
  ASSERT_FALSE(panel.isNull());
  EXPECT_TRUE(panel->closed());
  EXPECT_FALSE(panel->isVisible());
  flushDeletes();
  EXPECT_TRUE(panel.isNull()) << "a closed panel deletes itself";

  QPointer<Panel> again = Panel::instance();
  again->showWithMessage("Working", nullptr);
  {
    progressCloser closer(again);
    // Closed and deleted while the guard is still alive, so the guard's destructor meets a panel
    // that is gone.
    again->close();
    flushDeletes();
    ASSERT_TRUE(again.isNull());
  }  // the guard of a deleted panel does nothing
  {
    // A plain pointer will do, because the closed panel is not deleted until TearDown sends the
    // queued deletions.
    Panel* open = Panel::instance();
    open->showWithMessage("Working", nullptr);
    progressCloser closer(open);
    open->close();
  }  // nor does the guard of a closed one that still exists
  // Getting this far is the check: neither guard crashed at the end of its scope.
  SUCCEED();
}
