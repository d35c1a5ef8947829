// The side bar's panels on the real window, grids and editor: their
// settings at open; double clicks that add a rectangle, a photo (through
// the recorded file dialog) and a clip-art graphic in the middle of the
// page; drags whose payload the editor's own drop turns into the element;
// and the category popup with its themes and the clip-art panel's layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cocoa/tarnwellGeometry.h"
#include "elements/heartElement.h"
#include "imageio/ImagesReadableMac.h"
#include "imageio/ImagesWritableMac.h"
#include "images/frameDataObject.h"
#include "images/graphicElement.h"
#include "images/imageElementKinds.h"
#include "images/imageManagement.h"
#include "images/imageRef.h"
#include "images/libraryTheme.h"
#include "images/photoElement.h"
#include "inspector/propertyEditor.h"
#include "platform/framework/ui/DragItem.h"
#include "platform/framework/ui/FileDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "tests/app/MainWindowProbe.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/GridFixtures.h"

namespace {

using main_window_probe::windowSetup;
using mode = mainWindow::mainWindow::windowDisplayMode;

// The probe window with the real editor modes once `realModes` is set
// (after its open, which would show the card shelf), so the side bar shows
// the panels the tests click.
class panelWindow : public main_window_probe::probeWindow {
 public:
  // Stays false while create() runs, so mode changes made during opening go to the probe's version
  // alone. The fixture sets it straight after create() returns.
  bool realModes = false;
  using probeWindow::AddShapePanel_DoubleClick;
  using probeWindow::clipartList_DoubleClick;
  // A public way in to the protected override below. It is virtual, so a switch from a test takes
  // the same path as one the window makes itself, without animation.
  void switchTo(windowDisplayMode displayMode) { setDisplayMode(displayMode, false); }

 protected:
  void setDisplayMode(windowDisplayMode displayMode, bool animate) override {
    probeWindow::setDisplayMode(displayMode, animate);
    // The probe's version has already run, whatever the flag says. The real one then runs for
    // modes other than shelf. The leading :: matters, because inside this class a bare mainWindow
    // finds the base class's own name and not the namespace.
    if (realModes && displayMode != shelf) ::mainWindow::mainWindow::setDisplayMode(displayMode, animate);
  }
};

// A library image whose list icon is a solid picture of the size, or
// none at all (side 0): its cell then stays without a picture.
class clipartImage : public imageManagement::imageRef {
 public:
  clipartImage(const std::string& id, int width, int height) : width_(width), height_(height) {
    UUID = framework::String(id);
    location = "library";
  }
  Pixelbrae::PBPicturePtr previewIcon(int32_t) override {
    // The requested size is ignored, so scaling is left to the panel: WIDE hands back 120 x 60 and
    // its drag is expected at 86 x 43. Width alone decides whether there is a picture.
    return width_ ? grid_fixtures::solidPicture(width_, height_, Qt::darkMagenta) : nullptr;
  }
  Pixelbrae::PBPicturePtr PBPicture() override { return previewIcon(0); }

 private:
  int width_;
  int height_;
};

// The name serves as both arguments of the inner theme. The images are taken by value and moved
// in, and their order is kept, which the tests rely on when they address cells by index.
imageManagement::libraryThemePtr theme(const std::string& name, std::vector<imageManagement::imageRefPtr> images) {
  auto made = std::make_shared<imageManagement::libraryTheme>(std::make_shared<jollipostTheme::theme>(name, name));
  made->item = std::move(images);
  return made;
}

imageManagement::imageRefPtr frameImage() {
  auto frame = std::make_shared<clipartImage>("FRAME", 40, 40);
  // Having frameData at all is what marks the image as a frame. The object stays empty, and the
  // popup test expects such images to be left out of both the themes' rows and the list's count.
  frame->frameData = std::make_shared<imageManagement::frameDataObject>();
  return frame;
}

class MainWindowPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pageLayout::registerImageElementKinds();
    // The image list and the themes are global, so they are reset here as well as in TearDown. A
    // test then starts clean even if an earlier one left entries behind.
    imageManagement::resetForTests();
    wide = std::make_shared<clipartImage>("WIDE", 120, 60);
    bare = std::make_shared<clipartImage>("BARE", 0, 0);
    small = std::make_shared<clipartImage>("SMALL", 30, 30);
    for (const auto& image : {wide, bare, small}) imageManagement::item.push_back(image);
    // The positions matter. Theme 0 holds no clip art, so popup row 0 stands for theme[1] and row
    // 1 for theme[2]. Both lists are filled before the window is created, so whatever it reads
    // while opening finds them.
    imageManagement::theme = {theme("Frames only", {frameImage()}), theme("Birthday", {wide, frameImage(), bare}),
                              theme("Wedding", {small})};
    s.window.reset(::mainWindow::mainWindow::create<panelWindow>());
    // Must come after create() and before the tests switch panels. The cast holds because the line
    // above made a panelWindow, and showPanel depends on the same fact.
    static_cast<panelWindow&>(*s.window).realModes = true;
    s.openCard();
    s.window->resize(1100, 800);
    s.show();
  }
  void TearDown() override { imageManagement::resetForTests(); }

  // The index of the Add panel's icon of the element type.
  int32_t addIconOf(const std::string& typeID) {
    // Header rows are skipped before their tag is read. A missing type is reported with
    // ADD_FAILURE, since gtest's fatal assertions cannot be used in a function that returns a
    // value. The caller then goes on with -1.
    AddListControl* panel = s.window->AddShapePanel();
    for (int32_t i = 0; i < panel->count(); ++i)
      if (!panel->isHeader(i) && panel->itemTag(i).stringValue() == framework::String(typeID)) return i;
    ADD_FAILURE() << "no icon of " << typeID;
    return -1;
  }
  static QPoint cellCentre(iconList2015r2& grid, int32_t index) {
    const framework::ui::RectPtr cell = grid.cellOf(index);
    return QPoint(cell->Left + cell->Width / 2, cell->Top + cell->Height / 2);
  }
  // Shows the panel in the side bar and lets it paint.
  void showPanel(mode panel) {
    static_cast<panelWindow&>(*s.window).switchTo(panel);
    // Runs the pending layout and paint events. The drag test needs this, because a clip-art icon
    // is made when its cell is drawn.
    QApplication::processEvents();
  }
  void doubleClick(iconList2015r2& grid, int32_t index) {
    grid_fixtures::Pointer(&grid).doubleClick(cellCentre(grid, index));
    QApplication::processEvents();
  }
  // Presses the grid's item and moves the pointer away until a drag
  // starts; answers where the pointer was then, in window coordinates.
  QPoint dragFrom(iconList2015r2& grid, int32_t index) {
    const grid_fixtures::Pointer pointer(&grid);
    const QPoint at = cellCentre(grid, index);
    pointer.press(at);
    // One step of 8 in each direction is enough to start the drag, and the position is read right
    // after it. Reading it after the next move would give a point 8 further on, which would not
    // match the recorded drag rectangle.
    pointer.drag(at + QPoint(8, 8));  // beyond the 5-point jitter
    const QPoint started = pointerInWindow();
    pointer.drag(at + QPoint(16, 16));
    pointer.release(at + QPoint(16, 16));
    return started;
  }
  // The pointer in the window's coordinates, as the grid reports drags.
  QPoint pointerInWindow() const { return QCursor::pos() - QPoint(s.window->left(), s.window->top()); }
  // The last entry is the newest element. The list must not be empty, so the tests check the
  // count, or know that something was added, before they trust the answer.
  pageLayout::elementPtr top() const { return s.front()->item.back(); }
  size_t elementCount() const { return s.front()->item.size(); }
  // A click on the Add (0), Clipart (1) or Edit (2) segment of the toolbar.
  void clickPanelSegment(int segment) {
    framework::ui::SegmentedControl* control = s.window->tbPanelSwitcher();
    // Sends a real mouse click at the segment's centre, so the control's own hit test picks the
    // segment.
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->segmentRect(segment).center());
  }
  // Needs at least one entry on the undo stack. Comparing its caption also shows that the addition
  // was recorded as a step that can be undone.
  std::string lastCaption() { return s.engine()->undoStack.back()->caption.toUTF8(); }
  // The element's box is 100 × 100, centred on the page (400 × 600).
  static void expectCentredSquare(const pageLayout::elementPtr& e, float cx, float cy) {
    EXPECT_NEAR(e->Width(), 100, 0.01);
    EXPECT_NEAR(e->Height(), 100, 0.01);
    EXPECT_NEAR(e->center()->X, cx, 0.01);
    EXPECT_NEAR(e->center()->Y, cy, 0.01);
  }
  // Drags the payload over the editor and drops it at the canvas point.
  void dropOnEditor(const QMimeData& payload, QPoint at) {
    // The events are sent to the canvas directly, in the order of a real drag. The enter has to
    // come first, as Qt passes moves and drops to the widget that accepted it. The events merely
    // borrow the payload, which must therefore outlive this call.
    QWidget* canvas = s.window->myEditor()->widget();
    QDragEnterEvent enter(at, Qt::CopyAction, &payload, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &enter);
    QDragMoveEvent over(at, Qt::CopyAction, &payload, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &over);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &payload, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &drop);
  }

  // Declared first, so it is destroyed last, after the three image handles. TearDown runs before
  // either, while the window still exists.
  windowSetup s;
  std::shared_ptr<clipartImage> wide;
  std::shared_ptr<clipartImage> bare;
  std::shared_ptr<clipartImage> small;
};

TEST_F(MainWindowPanelsTest, TheGridsTakeTheirSettingsWhenTheyOpen) {
  AddListControl* add = s.window->AddShapePanel();
  clipartListControl* clipart = s.window->clipartList();
  EXPECT_EQ(add->iconSize, 86);
  EXPECT_EQ(add->buffer, 4);
  EXPECT_EQ(add->listIndex(), -1);
  EXPECT_EQ(clipart->iconSize, 86);
  EXPECT_EQ(clipart->buffer, 4);
  EXPECT_TRUE(clipart->useDropShadow);
}

TEST_F(MainWindowPanelsTest, ADoubleClickedShapeComesInTheMiddleOfThePageSelected) {
  showPanel(mode::editorWithAdd);
  // Counted just before the action, so the test does not depend on how many elements the opened
  // card already has.
  const size_t before = elementCount();
  doubleClick(*s.window->AddShapePanel(), addIconOf("pageLayout.squarePiece"));
  ASSERT_EQ(elementCount(), before + 1);
  expectCentredSquare(top(), 200, 300);
  EXPECT_EQ(s.card->selItem->piece, top());
  EXPECT_EQ(lastCaption(), "Add " + top()->elementTitle().toUTF8());
  EXPECT_EQ(s.window->displayMode(), mode::editorWithAdd) << "the Add panel stays";
  clickPanelSegment(2);
  EXPECT_EQ(s.window->propsEditor()->myElement(), top()) << "the Edit panel shows the added element";
  // Clearing the selection comes while the Edit panel is showing. Going to Add and back makes the
  // panel choose its subject afresh, now with nothing selected.
  s.card->selItem = nullptr;
  clickPanelSegment(0);
  clickPanelSegment(2);
  EXPECT_EQ(s.window->propsEditor()->myElement(), nullptr) << "nothing selected: the card options";
}

TEST_F(MainWindowPanelsTest, ThePhotoIconAsksForAPictureFirst) {
  testing_support::TempDir files;
  QImage pixels(24, 16, QImage::Format_RGB32);
  pixels.fill(Qt::darkGreen);
  ASSERT_TRUE(pixels.save(QString::fromStdString(files.file("green.png")), "PNG"));
  // The file exists and has an accepted ending, but its content cannot be decoded. This separates
  // a bad picture, which must give a message, from a cancelled dialog, which must stay silent.
  testing_support::writeFile(files.file("notes.png"), "these are no pixels");
  showPanel(mode::editorWithAdd);
  const int32_t photoIcon = addIconOf("pageLayout.photoFrameElement");
  struct choice {
    const char* name;
    std::string path;  // "" cancels
    bool adds;
    bool told;
  };
  const choice table[] = {
      {"cancel", "", false, false},
      {"a picture", files.file("green.png"), true, false},
      {"a text file named .png", files.file("notes.png"), false, true},
  };
  for (const choice& c : table) {
    SCOPED_TRACE(c.name);
    // Both recorders are made anew for each case, so their counts start at zero, and they are in
    // place before the double click opens anything. The answer is queued in advance because the
    // dialog is modal.
    framework::ui::FileDialogRecorder dialogs;
    dialogs.answerWith({framework::ui::FileDialogChoice{c.path, ""}});
    framework::ui::MsgBoxRecorder messages;
    const size_t before = elementCount();
    doubleClick(*s.window->AddShapePanel(), photoIcon);
    // Fatal, because the following lines index the first dialog.
    ASSERT_EQ(dialogs.dialogs().size(), 1u);
    EXPECT_EQ(dialogs.dialogs()[0].form, framework::ui::FileDialogOpenForm);
    EXPECT_EQ(dialogs.dialogs()[0].window, s.window.get()) << "modal to the window";
    EXPECT_EQ(dialogs.dialogs()[0].typeNames, ImagesReadableMac::All() + ImagesWritableMac::All());
    EXPECT_EQ(elementCount(), before + (c.adds ? 1 : 0));
    EXPECT_EQ(messages.texts().size(), c.told ? 1u : 0u) << "the reason the file cannot be used";
    // Without an addition, top() would be an older element, for instance the photo from the case
    // before.
    if (!c.adds) continue;
    const auto photo = std::dynamic_pointer_cast<pageLayout::photoElement>(top());
    // Each link is tested before the next is followed, so a half-built photo fails here instead of
    // crashing on the path below.
    ASSERT_TRUE(photo && photo->image && photo->image->file);
    EXPECT_EQ(photo->image->file->nativePath(), c.path);
    expectCentredSquare(photo, 200, 300);
  }
}

TEST_F(MainWindowPanelsTest, TheCategoryPopupListsThemesWithClipartAndLaysThePanelOut) {
  mainWindow::mainPopup* popup = s.window->clipartCategory();
  ASSERT_EQ(popup->listCount(), 2) << "no row for a theme of frames only";
  EXPECT_EQ(popup->list(0), "Birthday");
  EXPECT_EQ(popup->list(1), "Wedding");
  // The tag holds the theme object itself, so a row finds its theme although row numbers and theme
  // indexes differ by one here.
  EXPECT_EQ(popup->rowTag(0).objectAs<imageManagement::libraryTheme>(), imageManagement::theme[1]);
  EXPECT_EQ(popup->rowTag(1).objectAs<imageManagement::libraryTheme>(), imageManagement::theme[2]);
  EXPECT_EQ(popup->listIndex(), -1) << "rows added in code choose nothing";

  // The first visit to the panel is what chooses a row: the index goes from -1 to 0 without a
  // click on the popup.
  s.window->tbPanelSwitcher()->press(1);  // the Clipart segment
  QApplication::processEvents();
  clipartListControl* list = s.window->clipartList();
  EXPECT_EQ(popup->listIndex(), 0);
  struct shown {
    const char* name;
    int32_t row;
    int32_t images;
  };
  // Birthday holds WIDE, a frame and BARE. The frame is dropped and BARE counts although it has no
  // icon, which gives 2. Wedding holds SMALL alone, which gives 1.
  for (const shown& c : {shown{"first switch", 0, 2}, shown{"a change", 1, 1}}) {
    SCOPED_TRACE(c.name);
    // Skipped in the first case, where row 0 is already chosen. That case therefore checks the
    // layout left by the switch itself, and the second checks the one after a change of theme.
    if (popup->listIndex() != c.row) popup->setListIndex(c.row);
    EXPECT_EQ(list->count(), c.images);
    EXPECT_EQ(list->topBuffer, 20);
    // The list starts at 28 and the panel is 28 taller than the list, so the list reaches exactly
    // to the panel's bottom edge.
    EXPECT_EQ(s.window->clipartPanel()->height(), list->height() + 28);
    EXPECT_EQ(list->top(), 28) << "under the popup strip";
    EXPECT_EQ(list->left(), 4);
  }
}

TEST_F(MainWindowPanelsTest, ADoubleClickedClipartImageComesInTheMiddleAsAGraphic) {
  showPanel(mode::editorWithClipart);
  clipartListControl* list = s.window->clipartList();
  ASSERT_EQ(list->count(), 2);
  // Read after the panel is showing, so that the double click is all that lies between the two
  // readings.
  const int32_t countBefore = wide->refCount;
  doubleClick(*list, 0);
  const auto graphic = std::dynamic_pointer_cast<pageLayout::graphicElement>(top());
  ASSERT_TRUE(graphic);
  EXPECT_EQ(graphic->image, wide);
  EXPECT_EQ(wide->refCount, countBefore + 1) << "the element holds one count";
  expectCentredSquare(graphic, 200, 300);
  EXPECT_EQ(lastCaption(), "Add " + graphic->elementTitle().toUTF8());
}

// Drags: the payload under the panel's flavour, the picture centred on
// the pointer, and the editor's own drop making the element from it.
TEST_F(MainWindowPanelsTest, DragsCarryTheirFlavourAndTheEditorsDropMakesTheElement) {
  // Must exist before the first drag. It collects the drags in order, and the table below is
  // matched to them by index: heart, WIDE, BARE.
  framework::ui::DragRecorder drags;
  showPanel(mode::editorWithAdd);
  dragFrom(*s.window->AddShapePanel(), addIconOf("pageLayout.HeartElement"));
  showPanel(mode::editorWithClipart);
  clipartListControl* list = s.window->clipartList();
  ASSERT_TRUE(list->itemIcon(0)) << "drawn, so the icon is made";
  ASSERT_FALSE(list->itemIcon(1)) << "an image without an icon";
  // Kept for the second drag alone, the one whose position is checked later.
  const QPoint lastPointer = dragFrom(*list, 0);
  dragFrom(*list, 1);
  ASSERT_EQ(drags.drags().size(), 3u);

  struct dragged {
    const char* name;
    const char* flavour;
    std::string data;
    QSize picture;  // empty: none
    QSize rect;
  };
  // The heart's size is read from the panel's own icon rather than written down. The table then
  // expects picture and rectangle to be squares of that side.
  const int32_t heartSide =
      s.window->AddShapePanel()->itemIcon(addIconOf("pageLayout.HeartElement"))->pictureValue(-1, -1)->width();
  // WIDE is fitted to the icon size of 86: the width goes from 120 to 86 and the height from 60 to
  // 60 * 86 / 120 = 43. BARE has nothing to draw, so its drag has no picture and its rectangle
  // falls back to the full 86 x 86.
  const dragged table[] = {
      {"heart", "pageLayout.shapeElement.DragAction", "pageLayout.HeartElement", QSize(heartSide, heartSide),
       QSize(heartSide, heartSide)},
      {"a 120 x 60 icon", "pageLayout.graphicElement.DragAction", "WIDE", QSize(86, 43), QSize(86, 43)},
      {"no icon", "pageLayout.graphicElement.DragAction", "BARE", QSize(), QSize(86, 86)},
  };
  for (size_t i = 0; i < std::size(table); ++i) {
    const dragged& d = table[i];
    SCOPED_TRACE(d.name);
    const framework::ui::DragItem& drag = drags.drags()[i];
    // Owned by this pass of the loop, so it is still alive when the drop below reads it.
    const std::unique_ptr<QMimeData> payload = drag.mimeData();
    EXPECT_EQ(payload->formats(), QStringList{d.flavour});
    EXPECT_EQ(payload->data(d.flavour).toStdString(), d.data);
    EXPECT_EQ(drag.window(), s.window.get());
    EXPECT_EQ(drag.rect().size(), d.rect);
    // Integer halves: 86 x 43 gives the hot spot (43, 21).
    EXPECT_EQ(drag.hotSpot(), QPoint(d.rect.width() / 2, d.rect.height() / 2));
    if (d.picture.isEmpty()) {
      EXPECT_FALSE(drag.DragPicture());
    } else {
      ASSERT_TRUE(drag.DragPicture());
      EXPECT_EQ(QSize(drag.DragPicture()->width(), drag.DragPicture()->height()), d.picture);
    }
    if (i == 1) {
      EXPECT_EQ(drag.rect().topLeft() + drag.hotSpot(), lastPointer) << "centred on the pointer";
    }

    // The payload on the real editor: a new element centred where it drops.
    const size_t before = elementCount();
    const QPoint at = s.onCanvas(s.rectangle(0)) + QPoint(100, 250);
    dropOnEditor(*payload, at);
    ASSERT_EQ(elementCount(), before + 1);
    EXPECT_NEAR(top()->Width(), 100, 0.01);
    if (i == 0) {
      EXPECT_TRUE(std::dynamic_pointer_cast<pageLayout::heartElement>(top()));
    } else {
      const auto graphic = std::dynamic_pointer_cast<pageLayout::graphicElement>(top());
      ASSERT_TRUE(graphic);
      // The payload carries just the image's id as text. Getting back the very same object shows
      // that the drop looked it up in the library and did not build a new image.
      EXPECT_EQ(graphic->image.get(), i == 1 ? static_cast<imageManagement::imageRef*>(wide.get()) : bare.get());
    }
  }
}

// With no page shown a double click adds nothing and asks for no photo.
TEST_F(MainWindowPanelsTest, WithNoPageShownADoubleClickAddsNothing) {
  // A second window beside the fixture's own, for which openCard is not called. The themes and
  // images are global, so it shares those set up by the fixture.
  windowSetup noCard;
  noCard.window.reset(::mainWindow::mainWindow::create<panelWindow>());
  auto& w = static_cast<panelWindow&>(*noCard.window);
  AddListControl& panel = *w.AddShapePanel();
  // This window is not shown, so the icons are generated by hand to give the loop items to find.
  panel.generateIcons();
  framework::ui::FileDialogRecorder dialogs;
  for (const char* typeID : {"pageLayout.squarePiece", "pageLayout.photoFrameElement"}) {
    SCOPED_TRACE(typeID);
    // Repeats the search of addIconOf, which looks in the fixture's window and not in this one.
    // The handler is then called directly, without a mouse event.
    for (int32_t i = 0; i < panel.count(); ++i)
      if (!panel.isHeader(i) && panel.itemTag(i).stringValue() == framework::String(typeID))
        w.AddShapePanel_DoubleClick(panel, i);
  }
  // Fills the list with Birthday, so index 0 is WIDE, a real image. The double click then adds
  // nothing for want of a page, not for want of a picture.
  w.clipartList()->updateList(imageManagement::theme[1]);
  w.clipartList_DoubleClick(*w.clipartList(), 0);
  EXPECT_TRUE(dialogs.dialogs().empty());
  EXPECT_FALSE(w.myEditor()->selectedPage());
}

}  // namespace
