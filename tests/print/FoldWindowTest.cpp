// The fold instructions window: its design (title, size, buttons, the
// exact texts and places of its controls), its pictures with the bundle's
// images present and missing, and the keys of its buttons.
#include "print/howToFoldWindow.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "platform/runtime/Registry.h"
#include "tests/support/TestSupport.h"

using FoldWindow = howToFoldWindow::howToFoldWindow;

namespace {

// Checks the single fold window against a table of expected places and texts, then its pictures
// and its keys. Both tests get the window from implicitInstance(), which hands back the same one
// until it is closed or deleted, so each test ends with the window gone and the next starts from a
// new one. Places are read through designRect, which maps a control's top left corner into the
// central widget, so controls compare in one frame whatever their parent is. Pictures are read
// from the image well's native handle, where null means an empty well.
QRect designRect(QWidget* control, FoldWindow* window) {
  return QRect(control->mapTo(window->centralWidget(), QPoint(0, 0)), control->size());
}

native::Object* wellImage(framework::ui::ImageWell* well) {
  return native::sendMessage(well->handle(), "image").object();
}

}  // namespace

TEST(FoldWindowTest, TheDesignHasItsTitleSizeTextsAndPlaces) {
  FoldWindow* window = FoldWindow::implicitInstance();
  EXPECT_EQ(FoldWindow::implicitInstance(), window);  // one instance
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->title(), "Print");
  EXPECT_EQ(window->width(), 670);
  EXPECT_EQ(window->height(), 600);
  EXPECT_EQ(window->frameType(), framework::ui::Window::SheetFrame);
  EXPECT_FALSE(window->resizeable());
  EXPECT_FALSE(window->minimizeButton());
  EXPECT_FALSE(window->maximizeButton());
  EXPECT_FALSE(window->fullScreenButton());
  framework::ui::Window parent;
  parent.resize(900, 700);
  parent.show();
  // The close hint and the modality are read only after this call, because they belong to the
  // window as shown over its parent.
  window->showWithin(&parent);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(window->windowModality(), Qt::WindowModal);

  // Places are x, y, width and height in the central widget. For example flipBox 0 runs from y 96
  // to 313, and flipText 0 at 286 to 306 lies inside it.
  const struct {
    const char* name;
    QWidget* control;
    QRect place;
    std::string text;
  } rows[] = {
      {"appIcon", window->appIcon, {28, 20, 64, 64}, ""},
      {"flipText 6", window->flipTexts[6], {104, 20, 546, 20}, "Flip or rotate the card so the Inside can be printed."},
      {"flipText 7",
       window->flipTexts[7],
       {104, 45, 546, 39},
       "When the printer has finished printing, either flip or rotate the card and stick it back into the printer "
       "so that the inside pages can be printed."},
      {"flipBox 0", window->flipBoxes[0], {28, 96, 604, 217}, "Top Loading Printer"},
      {"topLoaderImage", window->topLoaderImage, {50, 122, 560, 163}, ""},
      {"flipText 0", window->flipTexts[0], {50, 286, 159, 20}, "Remove page from printer."},
      {"flipText 1", window->flipTexts[1], {251, 286, 159, 20}, "Flip the page horizontal."},
      {"flipText 2", window->flipTexts[2], {451, 286, 159, 20}, "Insert back into printer."},
      {"flipBox 1", window->flipBoxes[1], {28, 325, 604, 210}, "Front Loading Printer"},
      {"frontLoaderImage", window->frontLoaderImage, {50, 349, 560, 156}, ""},
      {"flipText 3", window->flipTexts[3], {50, 508, 159, 20}, "Remove page from printer."},
      {"flipText 4", window->flipTexts[4], {251, 508, 159, 20}, "Rotate the card 180\u02D9"},
      {"flipText 5", window->flipTexts[5], {451, 508, 159, 20}, "Insert back into printer."},
      {"cancelButton 1", window->cancel, {413, 566, 80, 20}, "Cancel"},
      {"printInside", window->printInside, {505, 566, 145, 20}, "Print inside pages"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.control, nullptr);
    EXPECT_EQ(designRect(row.control, window), row.place);
    // Stays empty for a control that is none of the three types below, so the image rows compare
    // "" with "".
    std::string text;
    if (auto* label = dynamic_cast<framework::ui::Label*>(row.control)) text = label->text();
    if (auto* box = dynamic_cast<framework::ui::GroupBox*>(row.control)) text = box->caption();
    if (auto* button = dynamic_cast<framework::ui::PushButton*>(row.control)) text = button->caption();
    EXPECT_EQ(text, row.text);
  }
  EXPECT_TRUE(window->flipTexts[6]->bold());
  EXPECT_TRUE(window->flipTexts[7]->multiline());
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("flipText " + std::to_string(i));
    EXPECT_EQ(window->flipTexts[i]->textFont(), "SmallSystem");
    EXPECT_EQ(window->flipTexts[i]->textAlign(), framework::ui::Label::AlignCenter);
    EXPECT_LT(window->flipTexts[i]->font().pointSizeF(), window->flipTexts[6]->font().pointSizeF());
  }
  EXPECT_FALSE(window->cancel->isDefaultButton());
  EXPECT_FALSE(window->printInside->isDefaultButton());
  EXPECT_TRUE(window->cancel->isCancelButton());
  EXPECT_NE(wellImage(window->appIcon), nullptr);  // the application's icon

  // Return presses no button; Escape closes the window
  bool printed = false;
  // The handler is set on the class and holds a reference to a local, so it must be cleared before
  // the test returns.
  FoldWindow::setPrintBackPage([&printed] { printed = true; });
  QTest::keyClick(window, Qt::Key_Return);
  EXPECT_TRUE(window->isVisible());
  QTest::keyClick(window, Qt::Key_Escape);
  // Closing also gives up the shared instance, so the next implicitInstance() builds a new window.
  EXPECT_EQ(FoldWindow::existingInstance(), nullptr);
  EXPECT_FALSE(printed);
  FoldWindow::setPrintBackPage(nullptr);
}

TEST(FoldWindowTest, ThePrinterPicturesComeFromTheBundleAndAreEmptyWhenItLacksThem) {
  testing_support::ScopedAppFolders folders;
  {
    FoldWindow* window = FoldWindow::implicitInstance();
    EXPECT_EQ(wellImage(window->topLoaderImage), nullptr);
    EXPECT_EQ(wellImage(window->frontLoaderImage), nullptr);
    EXPECT_NE(wellImage(window->appIcon), nullptr);
    // Without this the call further down would return the same window, and its wells would still
    // be the ones filled while the images were missing.
    delete window;
  }
  const std::string images = folders.resources() + "/images";
  std::filesystem::create_directories(images);
  // copy_file throws when its source is missing, so an absent fixture stops the test here and not
  // at the null checks below.
  for (const char* name : {"topLoader.png", "frontLoader.png"})
    std::filesystem::copy_file(testing_support::fixturesPath() + "/print/" + name, images + "/" + name);
  FoldWindow* window = FoldWindow::implicitInstance();
  EXPECT_NE(wellImage(window->topLoaderImage), nullptr);
  EXPECT_NE(wellImage(window->frontLoaderImage), nullptr);
  delete window;
}
