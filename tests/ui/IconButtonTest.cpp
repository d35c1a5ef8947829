// The icon button: its picture fitted to the button, Update with and
// without notice, the press that shows the wait panel while the owner makes
// the picker and the picker in its popover; the inspector panel's
// separator.
#include "ui/iconButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/Picture.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/NSControls.h"
#include "platform/native/NSPopover.h"
#include "ui/ControlHolder.h"
#include "ui/iconWindow.h"
#include "ui/staticProgressWindow.h"

namespace {

using Panel = staticProgressWindow::staticProgressWindow;

// Wraps a blank picture of the given size; the second argument stays null, as these tests use only
// its dimensions.
Pixelbrae::PBPicturePtr pictureOf(int32_t width, int32_t height) {
  return std::make_shared<Pixelbrae::PBPicture>(std::make_shared<framework::ui::Picture>(width, height), nullptr);
}

// Reads the size of the image that the native button really shows. Without a native button or an
// image it answers 0 by 0, so a check fails on a number instead of a null pointer.
native::NSSize32 iconSizeOf(iconButton& button) {
  auto* view = dynamic_cast<native::NSButton*>(button.nativeView());
  return view && view->image() ? view->image()->size() : native::NSSize32{0, 0};
}

// What the owner sees while it makes the picker.
struct PanelSeen {
  bool up = false;
  std::string message;
  // A QPointer turns null if the panel is deleted, so the tests can check it before looking at
  // closed().
  QPointer<Panel> panel;
};

// Stands in for the owner: it counts the notices, makes the picker on request, and can be told to
// answer none or to throw.
class OwnedButton : public iconButton {
 public:
  using iconButton::iconButton;
  int changes = 0;
  bool makesPicker = true;
  bool fails = false;
  PanelSeen seen;
  QPointer<iconWindow> picker;

 protected:
  void Changed() override { ++changes; }
  // Runs in the middle of the press. The state of the panel is noted here because the panel is
  // closed again by the time click() returns.
  iconWindow* gimmieWindowType() override {
    seen.panel = Panel::instance();
    seen.up = seen.panel->isVisible();
    // Names QLabel's text() explicitly, so the text comes from Qt's label whatever the derived
    // label declares.
    seen.message = seen.panel->Label1()->QLabel::text().toStdString();
    // Tested before makesPicker, so a failing owner throws even when makesPicker is true.
    if (fails) throw std::runtime_error("the owner failed");
    if (!makesPicker) return nullptr;
    auto* made = new iconWindow();
    made->resize(120, 90);
    // Kept as a QPointer, so it reads null after the picker has been deleted.
    picker = made;
    return made;
  }
};

class IconButton : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setGeometry(100, 300, 400, 300);  // room above the button for the popover
    button = new OwnedButton(window.centralWidget());
    button->setLeft(20);
    button->setTop(20);
    button->setWidth(80);
    button->setHeight(80);
    window.show();
  }
  void TearDown() override {
    // Takes down what a click may have left open, the picker before the panel. The deferred
    // deletions are then sent by hand, since no event loop runs between tests to carry them out.
    if (button->picker) button->picker->closePopover(false);
    Panel::instance()->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The middle of the 80 by 80 button, in its own coordinates.
  void click() { QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40)); }

  framework::ui::Window window;
  OwnedButton* button = nullptr;
};

}  // namespace

TEST_F(IconButton, IsAFlatPictureButtonWithoutCaption) {
  EXPECT_EQ(button->frameStyle(), 7);
  EXPECT_EQ(button->caption(), "");
  EXPECT_TRUE(button->progressMessage.empty());
}

TEST_F(IconButton, ThePictureIsFittedInsideTheButtonLessTwentyPoints) {
  struct Case {
    const char* name;
    int32_t width;
    int32_t height;
    float iconWidth;
    float iconHeight;
  };
  // The button is 80 wide and high, so the picture has 80 - 20 = 60 each way and keeps its
  // proportions. 120 by 60 is halved to 60 by 30, 30 by 90 is scaled by 60 / 90 to 20 by 60, and
  // 15 by 15 is enlarged four times.
  const Case cases[] = {
      {"wide: the width decides", 120, 60, 60, 30},
      {"tall: the height decides", 30, 90, 20, 60},
      {"small: enlarged", 15, 15, 60, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Pixelbrae::PBPicturePtr picture = pictureOf(c.width, c.height);
    // Without notice, so only the fitting is at work here.
    button->Update(picture, framework::Variant(int32_t(1)), false);
    const native::NSSize32 icon = iconSizeOf(*button);
    EXPECT_FLOAT_EQ(icon.width, c.iconWidth);
    EXPECT_FLOAT_EQ(icon.height, c.iconHeight);
    EXPECT_EQ(picture->width(), c.width) << "the caller's picture keeps its size";
    EXPECT_EQ(picture->height(), c.height);
  }
}

TEST_F(IconButton, UpdateStoresTheValueAndNotifiesOnlyWhenAsked) {
  button->Update(pictureOf(120, 60), framework::Variant(std::string("Sepia")), false);
  EXPECT_EQ(button->tag.utf8(), "Sepia");
  EXPECT_EQ(button->changes, 0);
  // The tag is replaced in both calls; the last argument alone decides whether Changed() runs.
  button->Update(pictureOf(120, 60), framework::Variant(std::string("Noir")), true);
  EXPECT_EQ(button->tag.utf8(), "Noir");
  EXPECT_EQ(button->changes, 1);
}

TEST_F(IconButton, UpdateWithoutAPictureChangesNothing) {
  button->Update(pictureOf(120, 60), framework::Variant(std::string("Sepia")), false);
  // Two ways to have no picture: a null pointer, and a PBPicture object that holds nothing.
  for (const Pixelbrae::PBPicturePtr& none : {Pixelbrae::PBPicturePtr(), std::make_shared<Pixelbrae::PBPicture>()}) {
    SCOPED_TRACE(none ? "an invalid picture" : "no picture");
    // Asks for notice, so the unchanged count shows that Update gives up before it stores or
    // notifies.
    button->Update(none, framework::Variant(std::string("Noir")), true);
    EXPECT_EQ(button->tag.utf8(), "Sepia");
    EXPECT_EQ(button->changes, 0);
    // Still the width of the 120 by 60 picture set first, fitted to 60.
    EXPECT_FLOAT_EQ(iconSizeOf(*button).width, 60);
  }
}

TEST_F(IconButton, AClickWithAMessageShowsThePanelUntilThePickerIsShown) {
  // The message is what brings up the panel; the next test leaves it empty and sees none.
  button->progressMessage = "Preparing Effect Previews...";
  click();
  EXPECT_TRUE(button->seen.up);
  EXPECT_EQ(button->seen.message, "Preparing Effect Previews...");
  ASSERT_FALSE(button->seen.panel.isNull());
  EXPECT_EQ(button->seen.panel->parentWidget(), &window) << "over the button's window";
  // The panel object outlives its closing, so it can still be asked here.
  EXPECT_TRUE(button->seen.panel->closed()) << "closed once the picker is shown";
  ASSERT_FALSE(button->picker.isNull());
  EXPECT_TRUE(button->picker->shown());
  EXPECT_EQ(button->picker->behavior(), NSPopover::transient);
  EXPECT_TRUE(button->picker->animates());
  EXPECT_EQ(button->picker->myButton(), button);
  auto* popover = dynamic_cast<native::NSPopover*>(button->picker->popoverRef());
  ASSERT_NE(popover, nullptr);
  EXPECT_EQ(popover->shownEdge(), NSPopover::maxYEdge);
}

TEST_F(IconButton, AClickWithoutAMessageShowsNoPanel) {
  click();
  // The owner did run, as the picker exists; it found the panel not visible.
  EXPECT_FALSE(button->seen.up);
  ASSERT_FALSE(button->picker.isNull());
  EXPECT_TRUE(button->picker->shown());
}

TEST_F(IconButton, APressByKeyboardOrCodeShowsThePickerWithoutThePanel) {
  button->progressMessage = "Preparing Effect Previews...";
  // push() involves no mouse event. The message is set, yet the panel stays away, so the panel
  // belongs to the mouse press only.
  button->push();
  EXPECT_FALSE(button->seen.up);
  ASSERT_FALSE(button->picker.isNull());
  EXPECT_TRUE(button->picker->shown());
}

TEST_F(IconButton, AnOwnerWithoutAPickerOpensNothingAndThePanelStillCloses) {
  struct Case {
    const char* name;
    bool makesPicker;
    bool fails;
  };
  int reported = 0;
  // Counts the errors that reach the hook; the answer true marks them as handled.
  const auto previous = framework::UnhandledException::setHandler([&](const framework::RuntimeException&) {
    ++reported;
    return true;
  });
  // A null picker is an ordinary answer and is not reported, while the exception is. Hence one
  // report for the two cases, with the panel closed after both.
  for (const Case& c : {Case{"no picker", false, false}, Case{"the owner fails", true, true}}) {
    SCOPED_TRACE(c.name);
    button->progressMessage = "Preparing Effect Previews...";
    button->makesPicker = c.makesPicker;
    button->fails = c.fails;
    click();
    EXPECT_TRUE(button->seen.up);
    EXPECT_TRUE(button->picker.isNull());
    ASSERT_FALSE(button->seen.panel.isNull());
    EXPECT_TRUE(button->seen.panel->closed());
  }
  framework::UnhandledException::setHandler(previous);
  EXPECT_EQ(reported, 1) << "the owner's failure reaches the unhandled-error handling";
}

TEST_F(IconButton, ThePickerLosesItsButtonWhenTheButtonGoes) {
  auto* picker = new iconWindow();
  QPointer<iconWindow> guard = picker;
  picker->setMyButton(button);
  EXPECT_EQ(picker->myButton(), button);
  delete button;
  // TearDown reads button->picker, so a live button must take the place of the deleted one.
  button = new OwnedButton(window.centralWidget());
  // The picker must not keep a pointer to the deleted button.
  EXPECT_EQ(picker->myButton(), nullptr);
  // This picker was made without a parent and never shown, so the test deletes it itself.
  delete picker;
}

TEST(ControlHolder, TheSeparatorRunsAlongTheBottomTwentyPointsIn) {
  ControlHolder holder;
  holder.resize(300, 100);
  QImage shown(300, 100, QImage::Format_ARGB32);  // what the holder draws, over transparent pixels
  shown.fill(Qt::transparent);
  // DrawChildren alone leaves out the window's background, so what the holder does not draw keeps
  // alpha 0.
  holder.render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
  const QColor rule(0xD6, 0xD6, 0xD6);
  // In a holder of 300 by 100 the rule covers x 20 to 280, both included, in the bottom row, y 99.
  EXPECT_EQ(shown.pixelColor(20, 99), rule);
  EXPECT_EQ(shown.pixelColor(150, 99), rule);
  EXPECT_EQ(shown.pixelColor(280, 99), rule);
  EXPECT_EQ(shown.pixelColor(19, 99).alpha(), 0);
  EXPECT_EQ(shown.pixelColor(281, 99).alpha(), 0);
  // Nothing in the row above, so the rule is one pixel high.
  EXPECT_EQ(shown.pixelColor(150, 98).alpha(), 0);
  EXPECT_EQ(shown.pixelColor(150, 50).alpha(), 0);
}
