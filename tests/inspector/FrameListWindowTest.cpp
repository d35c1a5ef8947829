// The frame palette: its window and controls, the theme menu and its
// stored row, the grid of frames with icons made on demand, selectItem,
// picking, the stretch check box with undo, and the whole as a user opens
// it from a frame button.
#include "inspector/frameListWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "bridge/cocoa/Preferences.h"
#include "elements/squarePiece.h"
#include "images/frameDataObject.h"
#include "images/imageManagement.h"
#include "images/photoElement.h"
#include "platform/framework/Boxed.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/CheckBox.h"
#include "platform/framework/ui/PopupMenu.h"
#include "platform/framework/ui/TextFont.h"
#include "platform/native/NSControls.h"
#include "platform/native/NSPopover.h"
#include "tests/inspector/InspectorHost.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/GridFixtures.h"
#include "ui/TQScrollView2015r21.h"
#include "ui/iconButton.h"
#include "ui/iconList2015r2.h"

namespace {

using frameListWindow::frameListWindow;
using imageManagement::imageRefPtr;
using imageManagement::libraryThemePtr;

// The preference that remembers the menu row. The palette's constructor already reads it and
// writes it back, so a test that wants a certain start value sets it before making the palette.
constexpr const char* kKey = frameListWindow::kLastThemeKey;

// The library the tests build: three themes with frames (one named with a
// doubled ampersand, one of 20 frames, more than the grid shows), one
// without, a plain image among the frames and a frame in no theme.
class testLibrary {
 public:
  testLibrary() {
    // Found once in the staged resources, before the test's own folders
    // replace them, and shared from then on.
    EXPECT_TRUE(imageManagement::imageRef::noFrameIcon());
    imageManagement::resetForTests();
    // The order of the calls fixes the numbers used below. PLAIN has no frames and so no menu row,
    // which makes the rows 0 Birthday, 1 Thinking of You and 2 Wedding, although Wedding is the
    // fourth theme of the library.
    birthday = addTheme("BIRTHDAY", "Birthday");
    birthdayFrames = {frame("b0"), frame("b1")};
    // The plain image sits in the middle on purpose: grid item 0 is "none" and plain images are
    // skipped, so item[2] of this theme is grid item 2, while in a theme of frames only item[n] is
    // grid item n + 1.
    birthday->item = {birthdayFrames[0], image("b-plain"), birthdayFrames[1]};
    auto plainOnly = addTheme("PLAIN", "Clip-art only");
    plainOnly->item = {image("p0")};
    getWell = addTheme("GETWELL", "Thinking of You && Get Well Soon");
    getWell->item = {frame("g0")};
    wedding = addTheme("WEDDING", "Wedding");
    // With the "none" cell this makes 21 cells, or seven rows of three. At 94 a row they far
    // exceed the 320 high view, so the grid can scroll and some cells stay unpainted.
    for (int i = 0; i < 20; ++i) wedding->item.push_back(frame("w" + std::to_string(i)));
    loose = frame("loose");
  }
  // The themes are global state and would leak into the next test. The body runs before folder_ is
  // destroyed, so the image files outlive the references the library holds.
  ~testLibrary() { imageManagement::resetForTests(); }

  libraryThemePtr birthday, getWell, wedding;
  std::vector<imageRefPtr> birthdayFrames;
  imageRefPtr loose;

 private:
  // The theme is shared with the global list, so items given to the returned pointer afterwards
  // are seen by every palette made later.
  libraryThemePtr addTheme(const char* id, const char* name) {
    auto theme = std::make_shared<imageManagement::libraryTheme>(std::make_shared<jollipostTheme::theme>(id, name));
    imageManagement::theme.push_back(theme);
    return theme;
  }
  // Writes a real picture file, so that previews can be loaded from it. The name serves as UUID
  // and as file name and must therefore be unique within the library.
  imageRefPtr image(const std::string& name) {
    QImage pixels(120, 80, QImage::Format_ARGB32);
    // The hue comes from the length and last character of the name: "b0" gives (2 * 40 + 48 * 7) %
    // 360 = 56 and "b1" gives 63. Different names may share a hue, as "w0" also gives 56, so
    // colour doesn't identify a frame.
    pixels.fill(QColor::fromHsv(int(name.size() * 40 + name.back() * 7) % 360, 180, 220));
    const std::string path = folder_.file(name + ".png");
    EXPECT_TRUE(pixels.save(QString::fromStdString(path)));
    auto reference = std::make_shared<imageManagement::imageRef>();
    reference->UUID = name;
    reference->location = "library";
    reference->file = framework::FolderItem::create(path);
    return reference;
  }
  // A frame differs from a plain image only by its frameData, so that is what the palette has to
  // go by when it leaves plain images out.
  imageRefPtr frame(const std::string& name) {
    imageRefPtr reference = image(name);
    auto data = std::make_shared<imageManagement::frameDataObject>();
    data->drawRect = CoreGraphics::makeRect(0.1f, 0.1f, 0.8f, 0.8f);
    reference->frameData = data;
    return reference;
  }

  testing_support::TempDir folder_;
};

// The library, then the inspector host showing a photo element of the
// card (with the host's undo engine).
class FramePalette : public ::testing::Test {
 public:
  // The members are built before this body, library first, so the themes are there before the
  // host. The events are run at the end so that paints left over from opening don't count in a
  // test.
  FramePalette() {
    photo = host.setup.add<pageLayout::photoElement>(40, 40, 200, 150);
    host.setup.bind();
    host.open();
    host.inspector.editElement(photo, &host);
    QApplication::processEvents();
  }
  // A closed palette goes by a deferred delete, which processEvents alone doesn't deliver here.
  // Sending it in the destructor's body lets the palette die while host and library still exist.
  ~FramePalette() override { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  // For tests that never open the popover. A palette that is shown deletes itself after closing,
  // so those tests use a plain new; a unique_ptr would delete it a second time.
  std::unique_ptr<frameListWindow> palette() { return std::make_unique<frameListWindow>(&host.inspector); }

  static std::vector<std::string> rowTexts(framework::ui::PopupMenu* menu) {
    std::vector<std::string> texts;
    for (int32_t row = 0; row < menu->listCount(); ++row) texts.push_back(menu->list(row));
    return texts;
  }
  // Starts at 1 because item 0 is the "none" cell, whose tag is null.
  static std::vector<imageRefPtr> gridFrames(iconList2015r2* grid) {
    std::vector<imageRefPtr> frames;
    for (int32_t i = 1; i < grid->count(); ++i)
      frames.push_back(grid->itemTag(i).objectAs<imageManagement::imageRef>());
    return frames;
  }
  int32_t stored() { return Preferences::integerForKey(kKey); }
  size_t undoCount() { return host.setup.host.engine->undoStack.size(); }
  // Qt posts repaints and merges them, so pending events are run before the count is read. A test
  // takes the count before and after an action and compares the two.
  int editorPaints() {
    QApplication::processEvents();
    return host.setup.editor.paints;
  }

  testLibrary library;
  inspector_fixtures::inspectorHost host;
  std::shared_ptr<pageLayout::photoElement> photo;
};

// The exception a control's event handler raised, as the unhandled-error
// handling receives it.
class caughtErrors {
 public:
  // The counters are declared before previous_ and so are already zero when the handler goes in.
  // The handler holds this object's address, so the object must stay where it is until its
  // destructor puts the former handler back.
  caughtErrors()
      : previous_(framework::UnhandledException::setHandler([this](const framework::RuntimeException& e) {
          nilObjects += dynamic_cast<const framework::NilObjectException*>(&e) != nullptr;
          // Counts every exception, also those of other types; a test that finds both counters at
          // 1 knows that the nil object error was the only one.
          ++all;
          return true;
        })) {}
  ~caughtErrors() { framework::UnhandledException::setHandler(previous_); }
  int all = 0;
  int nilObjects = 0;

 private:
  framework::UnhandledException::Handler previous_;
};

QRect geometryOf(QWidget* control) { return control->geometry(); }

TEST_F(FramePalette, TheWindowAndItsControlsAreAsDesigned) {
  auto* window = new frameListWindow(&host.inspector);
  EXPECT_EQ(window->size(), QSize(328, 400));
  EXPECT_EQ(window->contentSize()->Width, 328);
  EXPECT_EQ(window->contentSize()->Height, 400);

  EXPECT_EQ(geometryOf(window->themeMenu()), QRect(10, 10, 308, 20));
  EXPECT_EQ(window->themeMenu()->font(), framework::ui::fontFor("SmallSystem", 0));

  framework::ui::CheckBox* box = window->stretchFrame();
  EXPECT_EQ(geometryOf(box), QRect(9, 374, 309, 20));
  EXPECT_FALSE(box->value());
  EXPECT_EQ(box->caption(), "Stretch the Frame to fill the Photo Holder");
  EXPECT_EQ(box->font(), framework::ui::fontFor("SmallSystem", 0));

  TQScrollView2015r21* view = window->scrollView();
  // From -1 with a width of 330 the view reaches to 329, one pixel beyond the 328 wide window on
  // either side.
  EXPECT_EQ(geometryOf(view), QRect(-1, 42, 330, 320));
  window->showPopover(&host.inspector, NSPopover::maxYEdge);  // the native settings hold once it opens
  QApplication::processEvents();
  EXPECT_EQ(view->viewAlignment, 8);
  EXPECT_TRUE(view->hasBorder());
  EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_TRUE(view->drawsbackground());
  EXPECT_DOUBLE_EQ(view->magnification(), 1.0);
  EXPECT_FALSE(view->allowsMagnification());
  EXPECT_DOUBLE_EQ(view->minMagnification(), 0.25);
  EXPECT_DOUBLE_EQ(view->maxMagnification(), 16);

  iconList2015r2* grid = window->iconGrid();
  EXPECT_TRUE(grid->allowsSelection);
  EXPECT_TRUE(grid->eraseBackground());
  EXPECT_TRUE(grid->transparent());
  EXPECT_EQ(grid->iconSize, 86);
  EXPECT_EQ(grid->buffer, 4);
  EXPECT_TRUE(grid->useDropShadow);
  EXPECT_EQ(grid->minListHeight, 320);
  EXPECT_EQ(grid->height(), 320) << "one row of the first theme lays out at the least height";
  // The first theme fills just one row of three cells, so a longer theme is needed to see where
  // the fourth cell goes. Its top at 94 agrees with the icon size of 86 plus the buffer of 4 on
  // both sides.
  window->themeMenu()->setListIndex(2);
  std::vector<int> tops;
  for (int32_t i = 0; i < 4; ++i) tops.push_back(grid->cellOf(i)->Top);
  EXPECT_EQ(tops, (std::vector<int>{0, 0, 0, 94})) << "three columns";
  window->closePopover(false);
}

TEST_F(FramePalette, TheMenuListsTheThemesWithFramesInLibraryOrder) {
  auto window = palette();
  framework::ui::PopupMenu* menu = window->themeMenu();
  // The theme's name holds "&&", but the row's text has a single ampersand. The clip-art theme is
  // missing because it has no frames.
  EXPECT_EQ(rowTexts(menu), (std::vector<std::string>{"Birthday", "Thinking of You & Get Well Soon", "Wedding"}));
  const std::vector<libraryThemePtr> themes = {library.birthday, library.getWell, library.wedding};
  // Each row carries its theme as a boxed tag, so a row leads to its theme without counting
  // through the library, where the numbers differ: row 1 is the library's third theme.
  for (int32_t row = 0; row < menu->listCount(); ++row)
    EXPECT_EQ(framework::unboxed<imageManagement::libraryTheme>(menu->rowTag(row)), themes[size_t(row)]) << row;
}

// Three rows allow 0 to 2, so a stored 5 becomes 2 and -3 becomes 0. The limited value is written
// back during construction, before anyone picks a theme.
TEST_F(FramePalette, TheStoredRowIsLimitedToTheRowsAndStoredBack) {
  struct Case {
    const char* name;
    bool present;
    int32_t value;
    int32_t selected;
  };
  const Case cases[] = {
      {"absent", false, 0, 0},
      {"in range", true, 1, 1},
      {"beyond the last row", true, 5, 2},
      {"negative", true, -3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case needs preferences of its own, because making a palette stores a row and the next
    // case would start from that.
    testing_support::ScopedPreferences fresh;
    if (c.present) Preferences::setIntegerforKey(c.value, kKey);
    auto window = palette();
    EXPECT_EQ(window->themeMenu()->listIndex(), c.selected);
    EXPECT_EQ(stored(), c.selected);
    // The extra one is the "none" cell. Birthday has three items but two frames, which gives 3
    // cells; Wedding gives 21.
    EXPECT_EQ(
        window->iconGrid()->count(),
        1 + framework::unboxed<imageManagement::libraryTheme>(window->themeMenu()->rowTag(c.selected))->frameCount());
  }
}

TEST_F(FramePalette, ALibraryWithoutFramesGivesNoRowsAndAnEmptyGrid) {
  imageManagement::theme = {library.birthday};
  library.birthday->item = {};
  // A value no row could have, so that a limited row or -1 written for the empty menu would show
  // up as a change.
  Preferences::setIntegerforKey(7, kKey);
  auto window = palette();
  EXPECT_EQ(window->themeMenu()->listCount(), 0);
  EXPECT_EQ(window->themeMenu()->listIndex(), -1);
  // Even the "none" cell is missing: the grid is filled for a selected row, and here there is
  // none. Selecting no frame must then leave the grid at -1 instead of going to item 0.
  EXPECT_EQ(window->iconGrid()->count(), 0);
  EXPECT_EQ(stored(), 7) << "nothing was stored";
  window->selectItem(nullptr);
  EXPECT_EQ(window->iconGrid()->listIndex(), -1);
}

TEST_F(FramePalette, ItIsFilledBeforeItShowsAndShowingAddsNothing) {
  auto* window = new frameListWindow(&host.inspector);
  QPointer<frameListWindow> guard = window;
  window->selectItem(library.wedding->item[3]);
  EXPECT_EQ(window->themeMenu()->listCount(), 3);
  EXPECT_EQ(window->iconGrid()->count(), 21);
  EXPECT_EQ(window->iconGrid()->listIndex(), 4);
  // The grid is filled on its own first and becomes the scroll view's document only when the
  // popover opens.
  EXPECT_EQ(window->scrollView()->document(), nullptr);

  window->showPopover(&host.inspector, NSPopover::maxYEdge);
  QApplication::processEvents();
  EXPECT_EQ(window->themeMenu()->listCount(), 3) << "no second set of rows";
  EXPECT_EQ(window->iconGrid()->count(), 21);
  EXPECT_EQ(window->iconGrid()->listIndex(), 4);
  EXPECT_EQ(window->scrollView()->document(), window->iconGrid());
  EXPECT_FALSE(window->isVisible()) << "the window itself never shows";
  window->closePopover(false);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull()) << "a closed palette deletes itself";
}

TEST_F(FramePalette, ChangingTheThemeRebuildsTheGridFromTheTop) {
  auto* window = new frameListWindow(&host.inspector);
  window->selectItem(nullptr);
  window->showPopover(&host.inspector, NSPopover::maxYEdge);
  QApplication::processEvents();
  iconList2015r2* grid = window->iconGrid();
  window->themeMenu()->setListIndex(2);
  // A selection and a scrolled view are set up here so that the change of theme has something to
  // clear.
  grid->listIndex(5);
  QScrollBar* bar = window->scrollView()->verticalScrollBar();
  bar->setValue(bar->maximum());
  // Without this check the later test for a bar at 0 would also pass for a grid that never
  // scrolled.
  ASSERT_GT(bar->value(), 0);

  window->themeMenu()->setListIndex(0);
  EXPECT_EQ(grid->count(), 3);
  EXPECT_EQ(grid->itemCaption(0), "none");
  EXPECT_EQ(grid->itemIcon(0), imageManagement::imageRef::noFrameIcon());
  // The null tag is how picking "none" hands on the absence of a frame.
  EXPECT_TRUE(grid->itemTag(0).isNull());
  EXPECT_EQ(gridFrames(grid), library.birthdayFrames) << "the plain image left out";
  EXPECT_EQ(grid->itemCaption(1), "");
  EXPECT_EQ(grid->listIndex(), -1);
  QApplication::processEvents();
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(grid->mapTo(window->scrollView()->viewport(), QPoint(0, 0)), QPoint(0, 0));
  EXPECT_EQ(stored(), 0);

  // The row is stored at each change of the menu, not when the palette closes.
  window->themeMenu()->setListIndex(1);
  EXPECT_EQ(stored(), 1);
  window->closePopover(false);
}

TEST_F(FramePalette, OnlyPaintedCellsAskForTheirFramePreview) {
  auto* window = new frameListWindow(&host.inspector);
  // The first frame is in the top row, so the view opens unscrolled. The comparison below needs
  // this, as it takes cell positions in the grid for positions in the view.
  window->selectItem(library.wedding->item[0]);
  iconList2015r2* grid = window->iconGrid();
  EXPECT_FALSE(library.wedding->item[0]->hasPreviewImage()) << "nothing made before a paint";
  window->showPopover(&host.inspector, NSPopover::maxYEdge);
  auto* popover = dynamic_cast<native::NSPopover*>(window->popoverRef());
  ASSERT_TRUE(popover && popover->popup());
  // Previews are made by painting, so the popup must really be on screen and be repainted before
  // the icons are looked at.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popover->popup()));
  popover->popup()->repaint();
  QApplication::processEvents();

  const int viewBottom = window->scrollView()->viewport()->height();
  int made = 0;
  for (int32_t i = 1; i < grid->count(); ++i) {
    SCOPED_TRACE(i);
    const imageRefPtr frame = grid->itemTag(i).objectAs<imageManagement::imageRef>();
    // A cell counts as shown when its top lies within the view, even if its lower part is cut off.
    // In a view about 320 high these are the rows at 0, 94, 188 and 282, so items 1 to 11 have a
    // preview and 12 to 20 have none.
    const bool shown = grid->cellOf(i)->Top < viewBottom;
    EXPECT_EQ(frame->hasPreviewImage(), shown);
    if (!shown) continue;
    ++made;
    EXPECT_EQ(grid->itemIcon(i), frame->previewIcon(86)) << "the frame's own preview";
    EXPECT_LE(std::max(grid->itemIcon(i)->width(), grid->itemIcon(i)->height()), 86);
  }
  // The two limits make sure that both outcomes occurred in the loop: some frames with a preview
  // and some without.
  EXPECT_GT(made, 0);
  EXPECT_LT(made, 20);
  window->closePopover(false);
}

TEST_F(FramePalette, SelectItemShowsTheFrameAndTheElementsStretching) {
  struct Case {
    const char* name;
    std::function<imageRefPtr(testLibrary&)> frame;
    int32_t row;
    int32_t item;
    int32_t stored;
  };
  // A frame found in a theme moves the menu there and the new row is stored: item[6] of Wedding
  // gives row 2, item 7. With no frame, or one in no theme, the menu keeps its remembered row, but
  // the first selects "none" and the second selects nothing.
  const std::vector<Case> cases = {
      {"a frame of another theme", [](testLibrary& l) { return l.wedding->item[6]; }, 2, 7, 2},
      {"a frame of the && theme", [](testLibrary& l) { return l.getWell->item[0]; }, 1, 1, 1},
      {"no frame", [](testLibrary&) { return nullptr; }, 0, 0, 0},
      {"a frame of the remembered theme", [](testLibrary& l) { return l.birthday->item[2]; }, 0, 2, 0},
      {"a frame in no theme", [](testLibrary& l) { return l.loose; }, 0, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ScopedPreferences fresh;
    // Set on the element directly, past the undo engine. The box starts out unchecked, so a
    // checked box afterwards shows that selectItem took the value over from the element.
    photo->stretchFrameToFit = true;
    const size_t undos = undoCount();
    const int paints = editorPaints();
    auto window = palette();
    window->selectItem(c.frame(library));
    EXPECT_EQ(window->themeMenu()->listIndex(), c.row);
    EXPECT_EQ(window->iconGrid()->listIndex(), c.item);
    EXPECT_EQ(stored(), c.stored);
    EXPECT_TRUE(window->stretchFrame()->value());
    // Setting the box by code runs its change handling too, but the box then equals the element's
    // own value, so no change is recorded.
    EXPECT_EQ(undoCount(), undos) << "recording nothing";
    EXPECT_EQ(editorPaints(), paints) << "refreshing nothing";
  }
}

TEST_F(FramePalette, TwoThemesOfOneNameSelectTheFirst) {
  auto twin =
      std::make_shared<imageManagement::libraryTheme>(std::make_shared<jollipostTheme::theme>("TWIN", "WEDDING"));
  twin->item = {library.loose};
  // Added last, the twin gets row 3. The search goes by the theme's name and stops at row 2, and
  // as that theme doesn't hold the loose frame, no grid item is selected.
  imageManagement::theme.push_back(twin);
  auto window = palette();
  window->selectItem(library.loose);
  EXPECT_EQ(window->themeMenu()->listIndex(), 2) << "the name matched without regard to case, first row";
  EXPECT_EQ(window->iconGrid()->listIndex(), -1);
}

// The opening button of a pick, counting its Changed events.
class countingButton : public iconButton {
 public:
  using iconButton::iconButton;
  int changes = 0;

 protected:
  // Only counts and doesn't call the base class, so a pick ends at the button: its tag and icon
  // change, but the photo element's frame doesn't.
  void Changed() override { ++changes; }
};

// Gives a zero size when there is no native button or no image, so a missing icon fails the
// comparison instead of crashing the test.
native::NSSize32 iconSizeOf(iconButton& button) {
  auto* view = dynamic_cast<native::NSButton*>(button.nativeView());
  return view && view->image() ? view->image()->size() : native::NSSize32{0, 0};
}

// Compares sizes, not pixels: the button's image must have the size that iconButton itself works
// out for this picture within the button's bounds.
void expectShows(iconButton& button, const Pixelbrae::PBPicturePtr& picture) {
  const iconButton::IconSize size =
      iconButton::fittedIconSize(button.width(), button.height(), picture->width(), picture->height());
  EXPECT_FLOAT_EQ(iconSizeOf(button).width, float(size.width));
  EXPECT_FLOAT_EQ(iconSizeOf(button).height, float(size.height));
}

TEST_F(FramePalette, APickGoesToTheOpeningButtonOnce) {
  auto window = palette();
  window->selectItem(nullptr);
  auto* button = new countingButton(&host.window);
  button->setGeometry(400, 600, 80, 80);
  window->setMyButton(button);
  iconList2015r2* grid = window->iconGrid();

  struct Case {
    const char* name;
    int32_t item;
    framework::Variant tag;
  };
  const Case cases[] = {
      {"a frame, before its cell was drawn", 2, framework::Variant(library.birthdayFrames[1])},
      {"none", 0, framework::Variant()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = button->changes;
    // Setting the index by code doesn't reach the button. The test calls the change handler
    // itself, and a rise of exactly one shows that nothing was handed on twice.
    grid->listIndex(c.item);
    window->iconGrid_changed();
    EXPECT_EQ(button->changes, before + 1);
    EXPECT_TRUE(button->tag == c.tag);
    // In the first case no cell has been painted yet, so the pick itself must have seen to the
    // icon.
    ASSERT_TRUE(grid->itemIcon(c.item));
    expectShows(*button, grid->itemIcon(c.item));
  }

  grid->listIndex(-1);
  window->iconGrid_changed();
  EXPECT_EQ(button->changes, 2) << "nothing selected, nothing handed on";
  // A valid item is selected first, so that the call after the delete would have something to hand
  // on. The palette must notice that its button has gone, or it would write to freed memory.
  grid->listIndex(1);
  delete button;
  window->iconGrid_changed();  // the button has gone: nothing happens
}

TEST_F(FramePalette, ToggleingTheBoxRecordsOneChangeAndRedrawsOnce) {
  auto window = palette();
  window->selectItem(nullptr);
  const size_t undos = undoCount();
  const int paints = editorPaints();
  window->stretchFrame()->click();
  EXPECT_TRUE(photo->stretchFrameToFit);
  ASSERT_EQ(undoCount(), undos + 1);
  // A reference into the undo stack, used only until the next change, since another entry may move
  // or replace what it refers to.
  const undoItemPtr& item = host.setup.host.engine->undoStack.back();
  EXPECT_EQ(item->caption.toUTF8(), "Change Frame Stretching");
  EXPECT_EQ(item->propertyName.toUTF8(), "stretchFrameToFit");
  EXPECT_FALSE(item->Value.booleanValue()) << "the value before the change";
  EXPECT_EQ(editorPaints(), paints + 1);

  window->stretchFrame()->setValue(false);
  EXPECT_FALSE(photo->stretchFrameToFit) << "a change by code counts as well";
  EXPECT_EQ(undoCount(), undos + 2);

  // The element is changed behind the box's back. The box still goes from false to true and its
  // handler runs, but it finds the element already at true.
  photo->stretchFrameToFit = true;
  window->stretchFrame()->setValue(true);
  EXPECT_EQ(undoCount(), undos + 2) << "the element's own value records nothing";
}

TEST_F(FramePalette, WithoutAPhotoElementOrUndoEngineNothingChanges) {
  struct Case {
    const char* name;
    std::function<void(FramePalette&)> arrange;
  };
  const std::vector<Case> cases = {
      {"another kind of element",
       [](FramePalette& t) {
         t.host.inspector.editElement(t.host.setup.add<pageLayout::squarePiece>(10, 10, 50, 50), &t.host);
       }},
      {"no element", [](FramePalette& t) { t.host.inspector.editElement(nullptr, &t.host); }},
      {"a photo element without undo engine",
       [](FramePalette& t) { t.photo->undoEngine(std::shared_ptr<undoControl>()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto window = palette();
    // Puts back what the case before may have taken away. selectItem needs a photo element as
    // well, so the case is arranged only after it.
    photo->undoEngine(host.setup.host.engine);
    host.inspector.editElement(photo, &host);
    window->selectItem(nullptr);
    c.arrange(*this);
    const size_t undos = undoCount();
    // The click goes through the control's event handling, where an exception ends up in the
    // unhandled-error handler and not in the test, so EXPECT_THROW would not see it. Direct calls
    // such as selectItem below do throw to their caller.
    caughtErrors errors;
    window->stretchFrame()->click();
    EXPECT_EQ(errors.nilObjects, 1);
    EXPECT_EQ(errors.all, 1);
    // The third case has a photo element, so this also shows that the missing undo engine is
    // noticed before the element is changed.
    EXPECT_FALSE(photo->stretchFrameToFit);
    EXPECT_EQ(undoCount(), undos);
  }
  host.inspector.editElement(nullptr, &host);
  EXPECT_THROW(palette()->selectItem(nullptr), framework::NilObjectException);
  // A palette can be made without an inspector; the error comes only when selectItem needs the
  // inspected element.
  frameListWindow orphan(nullptr);
  EXPECT_THROW(orphan.selectItem(nullptr), framework::NilObjectException) << "the inspector has gone";
}

// The inspector's frame button as its owner makes it: a new palette for
// the inspector, given the element's frame.
class frameButton : public countingButton {
 public:
  frameButton(QWidget* parent, inspector_fixtures::inspectorHost& host) : countingButton(parent), host_(host) {}
  // Becomes null once the closed palette has deleted itself, so the test never holds a dangling
  // pointer.
  QPointer<frameListWindow> palette;

 protected:
  // The palette is filled and its frame selected before it is returned to be shown. This needs a
  // photo element as the inspector's current element.
  iconWindow* gimmieWindowType() override {
    auto* made = new frameListWindow(&host_.inspector);
    made->selectItem(std::dynamic_pointer_cast<pageLayout::photoElement>(host_.inspector.myElement())->frame);
    palette = made;
    return made;
  }

 private:
  inspector_fixtures::inspectorHost& host_;
};

TEST_F(FramePalette, AsAUserPickingAFrameAndStretchingIt) {
  photo->frame = library.birthdayFrames[0];
  auto* button = new frameButton(&host.window, host);
  button->setGeometry(300, 600, 80, 80);
  button->show();
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
  ASSERT_FALSE(button->palette.isNull());
  frameListWindow* window = button->palette;
  EXPECT_TRUE(window->shown());
  EXPECT_EQ(window->iconGrid()->listIndex(), 1) << "the element's frame";
  auto* popover = dynamic_cast<native::NSPopover*>(window->popoverRef());
  ASSERT_TRUE(popover && popover->popup());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(popover->popup()));
  popover->popup()->repaint();

  iconList2015r2* grid = window->iconGrid();
  // The cell's position is in the grid's own coordinates, as is the pointer's, so the click at its
  // centre hits item 2, the second Birthday frame.
  const framework::ui::RectPtr cell = grid->cellOf(2);
  grid_fixtures::Pointer(grid).click(QPoint(cell->Left + cell->Width / 2, cell->Top + cell->Height / 2));
  EXPECT_EQ(grid->listIndex(), 2);
  EXPECT_EQ(button->changes, 1);
  EXPECT_EQ(button->tag.objectAs<imageManagement::imageRef>(), library.birthdayFrames[1]);
  expectShows(*button, library.birthdayFrames[1]->previewIcon(86));

  const int paints = editorPaints();
  // Near the left end and at half the height of the 20 high control, on the box and not on its
  // long caption.
  QTest::mouseClick(window->stretchFrame(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 10));
  EXPECT_TRUE(photo->stretchFrameToFit);
  EXPECT_GT(editorPaints(), paints);
  // The value is saved two levels down: settings holds elementSettings, that holds imageSettings,
  // and there stretchFrameToFit is found.
  const CFDictionaryPtr saved = photo->settings();
  const auto element =
      CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(saved, "elementSettings", nullptr));
  ASSERT_TRUE(element);
  const auto image =
      CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(element, "imageSettings", nullptr));
  ASSERT_TRUE(image);
  EXPECT_TRUE(CoreFoundation::Value(image, "stretchFrameToFit", {}).booleanValue());

  // The stretching is the latest recorded change, so a single undo takes it back.
  host.setup.host.engine->Undo();
  EXPECT_FALSE(photo->stretchFrameToFit);
  window->closePopover(false);
}

}  // namespace
