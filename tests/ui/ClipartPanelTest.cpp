// The clip-art panel: filling from a theme (frames left out, nothing
// loaded), icons made on first paint at twice the icon size and kept, and
// the contextual click that shows nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <vector>

#include "images/frameDataObject.h"
#include "images/imageRef.h"
#include "images/libraryTheme.h"
#include "platform/framework/ui/Window.h"
#include "tests/ui/GridFixtures.h"
#include "ui/clipartListControl.h"

namespace {

// An image reference that counts the previews asked of it.
class CountingReference : public imageManagement::imageRef {
 public:
  std::vector<int32_t> requests;
  // Counts full loads and gives no picture; previews go through previewIcon, which records each
  // size asked for, so the tests can tell the two apart.
  Pixelbrae::PBPicturePtr PBPicture() override {
    ++loads;
    return nullptr;
  }
  Pixelbrae::PBPicturePtr previewIcon(int32_t size) override {
    requests.push_back(size);
    return grid_fixtures::solidPicture(size, size, Qt::darkCyan);
  }
  int loads = 0;
};

// A reference with frameData set is what the panel treats as a frame and leaves out.
std::shared_ptr<CountingReference> reference(bool frame) {
  auto made = std::make_shared<CountingReference>();
  if (frame) made->frameData = std::make_shared<imageManagement::frameDataObject>();
  return made;
}

imageManagement::libraryThemePtr themeOf(const std::vector<std::shared_ptr<CountingReference>>& references) {
  auto theme =
      std::make_shared<imageManagement::libraryTheme>(std::make_shared<jollipostTheme::theme>("THEME", "Test theme"));
  for (const auto& r : references) theme->item.push_back(r);
  return theme;
}

class ClipartPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 400);
    panel = new clipartListControl(window.centralWidget());
    panel->setGeometry(0, 0, 300, 100);
    panel->iconSize = 86;
    panel->buffer = 4;
  }
  framework::ui::Window window;
  clipartListControl* panel = nullptr;
};

TEST_F(ClipartPanel, AThemeOfFramesOnlyGivesAnEmptyPanelOfItsLeastHeight) {
  // With no items left the height comes from minListHeight, 40, and not from the top buffer of 10
  // or the height of 100 given in SetUp.
  panel->topBuffer = 10;
  panel->minListHeight = 40;
  panel->updateList(themeOf({reference(true), reference(true)}));
  EXPECT_EQ(panel->count(), 0);
  EXPECT_EQ(panel->height(), 40);
}

TEST_F(ClipartPanel, FillingLoadsNothingAndNoneKeepsTheIcons) {
  const std::vector<std::shared_ptr<CountingReference>> refs = {reference(false), reference(true), reference(false)};
  panel->updateList(themeOf(refs));
  ASSERT_EQ(panel->count(), 2);
  EXPECT_EQ(panel->itemTag(0).objectAs<imageManagement::imageRef>(), refs[0]);
  // The tag holds the reference itself. The second item is refs[2], since the frame between the
  // two takes no place in the list.
  EXPECT_EQ(panel->itemTag(1).objectAs<imageManagement::imageRef>(), refs[2]);
  for (const auto& r : refs) {
    EXPECT_TRUE(r->requests.empty());
    EXPECT_EQ(r->loads, 0);
  }
  // No picture exists until a paint asks for one.
  EXPECT_EQ(panel->itemIcon(0), nullptr);
  // A null theme is ignored rather than treated as an empty one, so both items stay.
  panel->updateList(nullptr);
  EXPECT_EQ(panel->count(), 2);
}

TEST_F(ClipartPanel, IconsAreMadeOnFirstPaintAtTwiceTheSizeAndKept) {
  const std::vector<std::shared_ptr<CountingReference>> refs = {reference(false), reference(false)};
  panel->updateList(themeOf(refs));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Two more paints after the window has shown: a picture that was not kept would be asked for
  // again and add a second entry to requests.
  panel->repaint();
  panel->repaint();
  // One request each, for 2 * 86 = 172.
  for (const auto& r : refs) EXPECT_EQ(r->requests, std::vector<int32_t>{172});
  ASSERT_NE(panel->itemIcon(0), nullptr);
  EXPECT_EQ(grid_fixtures::onWhite(panel).pixelColor(50, 47), QColor(Qt::darkCyan)) << "drawn at 86 points";
}

TEST_F(ClipartPanel, AContextualClickShowsNoMenuAndChangesNothing) {
  panel->updateList(themeOf({reference(false), reference(false)}));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The second item is selected and the click lands on the first, so a right click that selected
  // would change the index to 0.
  panel->listIndex(1);
  grid_fixtures::Pointer pointer(panel);
  pointer.click(QPoint(50, 47), Qt::RightButton);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(panel->listIndex(), 1);
}

}  // namespace
