// The card editor's context menu on the real window and menu bar: what it
// offers for empty space, a shape and a photo (read while it shows, right
// clicked with QTest, its picture saved), copies that run the bar's
// commands with the bar's enabling, the Select submenu bottom first with
// the selection checked and small icons of loaded previews, and the
// element under the pointer becoming the selection.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "bridge/cocoa/PixelbraeDrawing.h"
#include "elements/textCoreElement.h"
#include "images/graphicElement.h"
#include "images/imageElementKinds.h"
#include "images/imageRef.h"
#include "images/photoElement.h"
#include "inspector/propertyEditor.h"
#include "model/elementFactory.h"
#include "model/selectedPiece.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/framework/ui/MessageDialog.h"
#include "tests/app/MainWindowProbe.h"
#include "tests/support/TestSupport.h"

namespace {

using framework::ui::MenuItem;
using main_window_probe::windowSetup;

// Both handlers are reached by name from outside the class here, which the using declarations in
// the public section allow. The class adds no state; windows must be created as menuWindow for the
// casts in the tests to hold.
class menuWindow : public main_window_probe::probeWindow {
 public:
  using probeWindow::myEditor_ConstructContextualMenu;
  using probeWindow::myEditor_ContextualMenuAction;
};

// An image reference holding a solid picture of the size in memory.
imageManagement::imageRefPtr referenceWithPicture(int width, int height) {
  // The preview is handed over as an in-memory picture, so an element using this reference has
  // something to draw and to make an icon from without naming an image file. A default-made
  // imageRef, by contrast, serves below as the preview that is not loaded.
  auto reference = std::make_shared<imageManagement::imageRef>();
  auto pixels = std::make_shared<framework::ui::Picture>(width, height);
  // image() gives a const view, so the cast is what lets the new picture be painted in place
  // before it is shared.
  const_cast<QImage&>(pixels->image()).fill(Qt::darkYellow);
  reference->setPBPicture(std::make_shared<Pixelbrae::PBPicture>(pixels, nullptr));
  return reference;
}

// One line per entry: its text ("-" for a separator), "(hidden)" and
// "(off)" for hidden and disabled entries, children indented.
void describe(const MenuItem& menu, std::vector<std::string>& lines, const std::string& indent = "") {
  // Walks the tree depth first, so a submenu's entries follow their parent directly: "Arrange" is
  // followed by "  Send backwards" with two more spaces of indent.
  for (int32_t i = 0; i < menu.count(); ++i) {
    const MenuItem* entry = menu.item(i);
    std::string line = indent + entry->text();
    if (!entry->Visible()) line += " (hidden)";
    // A hidden entry is marked as hidden and nothing more, and a separator's enabled state is
    // ignored, so neither can fail a comparison on a state the user cannot see.
    if (entry->text() != "-" && entry->Visible() && !entry->Enabled()) line += " (off)";
    lines.push_back(line);
    // The children of Select depend on the page's elements, so they are left out here and the
    // tests compare them separately.
    if (entry->text() != "Select") describe(*entry, lines, indent + "  ");
  }
}

// Searches by command name through all submenus, testing an entry before its children; the first
// match wins and null means there is none. This finds "EditCopy" at the top level and the
// arranging commands one level down.
MenuItem* entryNamed(const MenuItem& menu, const std::string& name) {
  for (int32_t i = 0; i < menu.count(); ++i) {
    MenuItem* entry = menu.item(i);
    if (framework::String(entry->name()) == framework::String(name)) return entry;
    if (MenuItem* inner = entryNamed(*entry, name)) return inner;
  }
  return nullptr;
}

// Looks at the direct children only and compares the whole visible text, so a mnemonic's "&" would
// have to be part of the argument.
MenuItem* entryTexted(const MenuItem& menu, const std::string& text) {
  for (int32_t i = 0; i < menu.count(); ++i)
    if (menu.item(i)->text() == text) return menu.item(i);
  return nullptr;
}

class MainWindowContextMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The element kinds have to be registered before a test asks the factory for a photo, graphic
    // or text element; the casts of the factory's results are dereferenced without a null check.
    pageLayout::registerImageElementKinds();
    // Snapping is a setting on App, not on the window, so it is put into a known state here; the
    // checked "Snap to Guides" entry depends on it.
    App::setDisableSnapToGuides(false);
    s.window.reset(::mainWindow::mainWindow::create<menuWindow>());
    s.openCard();
    // With the clipboard empty Paste is expected to be off, whatever was copied before the test.
    QApplication::clipboard()->clear();
    s.show();
  }
  menuWindow& window() { return static_cast<menuWindow&>(*s.window); }
  mainWindow::mainCardEditor& editor() { return *s.window->myEditor(); }
  // Null when nothing is selected, so tests can compare it with an element directly.
  pageLayout::elementPtr selected() { return s.card->selItem ? s.card->selItem->piece : nullptr; }
  // The menu the handler builds for a click at the canvas point.
  std::unique_ptr<MenuItem> buildAt(QPoint at) {
    auto base = std::make_unique<MenuItem>();
    // A fatal assertion cannot be used in a function that returns a value, so a refusal is
    // recorded and the menu is still returned. Calling the handler directly shows no popup, which
    // keeps these tests free of event timing.
    EXPECT_TRUE(window().myEditor_ConstructContextualMenu(editor(), base.get(), at.x(), at.y()));
    return base;
  }
  QPoint emptySpace() const { return s.onCanvas(s.rectangle(0)) + QPoint(0, 200); }
  // The photo is appended after the five rectangles, which makes it the topmost element. It gets
  // the undo engine after joining the page, as the text element does in the last test.
  std::shared_ptr<pageLayout::photoElement> addPhoto() {
    auto photo = std::dynamic_pointer_cast<pageLayout::photoElement>(
        pageLayout::createElementWithTypeID("pageLayout.photoFrameElement"));
    photo->setSizeFromRect(CoreGraphics::makeRect(250, 420, 120, 120));
    photo->image = referenceWithPicture(48, 48);
    s.front()->addElement(photo);
    photo->undoEngine(s.engine());
    return photo;
  }

  // Right-clicks the canvas point with QTest; `inspect` reads the menu
  // while it shows (the framework item it was built under, the Qt menu)
  // and answers the entry to choose, nil to close the menu.
  void rightClick(QPoint at, const std::function<QAction*(QMenu&)>& inspect) {
    // These locals are captured by reference in the timer callback, so this function must not
    // return while a poll is still pending; the wait on inspected below ensures that.
    bool inspected = false;
    std::function<void()> poll;
    int tries = 0;
    poll = [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // Tries again every 10 ms, up to 200 looks, so it gives up after about two seconds, well
      // inside the five seconds allowed for the wait below.
      if (!menu && ++tries < 200) return QTimer::singleShot(10, poll);
      inspected = true;
      if (!menu) return;
      QAction* chosen = inspect(*menu);
      // The entry is chosen by a real click at its centre, so the popup closes and triggers it as
      // it would for a user.
      if (chosen)
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
      else
        menu->close();
    };
    // Queued before the click because showing the menu may run its own event loop inside
    // mouseClick; the timer then fires in that loop and can read and close the menu.
    QTimer::singleShot(0, poll);
    QWidget* canvas = editor().widget();
    QCursor::setPos(canvas->mapToGlobal(at));  // the menu pops up at the pointer
    // The click goes to the native window rather than the canvas, so Qt finds the receiving widget
    // itself; the point is therefore mapped from canvas to window coordinates.
    QTest::mouseClick(s.window->windowHandle(), Qt::RightButton, {}, canvas->mapTo(s.window.get(), at));
    ASSERT_TRUE(testing_support::processEventsUntil([&] { return inspected; }, 5000));
    // Lets events left over from closing the menu or running its command be handled before the
    // caller checks the result.
    QApplication::processEvents();
  }
  // Saves the menu's picture and the window's with the menu over it.
  void saveMenuPictures(QMenu& menu, const std::string& name) {
    const std::string folder = std::string(MERROWICK_BUILD_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    // The popup is a window of its own and is missing from a grab of the main window, so it is
    // grabbed separately and painted over at its place.
    const QPixmap shown = menu.grab();
    shown.save(QString::fromStdString(folder + "/" + name + "-menu.png"));
    QPixmap whole = s.window->grab();
    QPainter painter(&whole);
    painter.drawPixmap(s.window->mapFromGlobal(menu.pos()), shown);
    // The painter has to let go of the pixmap before the pixmap is saved.
    painter.end();
    whole.save(QString::fromStdString(folder + "/" + name + "-window.png"));
  }

  windowSetup s;
};

TEST_F(MainWindowContextMenuTest, TheMenuOffersWhatThePointerIsOn) {
  const auto photo = addPhoto();
  QApplication::processEvents();
  const std::string shape = s.rectangle(1)->elementTitle().toUTF8();
  const std::string photoTitle = photo->elementTitle().toUTF8();
  std::vector<std::string> selectEntries;
  // Items are stored bottom first, the same order the Select submenu is expected to list them in.
  for (const auto& e : s.front()->item) selectEntries.push_back(e->elementTitle().toUTF8());
  const std::vector<std::string> commands = {"-",
                                             "Cu&t",
                                             "&Copy",
                                             "&Paste (off)",
                                             "&Delete",
                                             "-",
                                             "Duplicate",
                                             "-",
                                             "Arrange",
                                             "  Send to the back of the page",
                                             "  Send backwards",
                                             "  Bring to the front of the page",
                                             "  Bring forwards"};
  // The topmost element cannot go further up.
  auto withTitle = [&](const std::string& title, bool topmost, std::vector<std::string> tail) {
    // The first line is the element's title as a disabled entry, serving as a heading.
    std::vector<std::string> lines = {title + " (off)"};
    lines.insert(lines.end(), commands.begin(), commands.end());
    if (topmost) {
      // The last two lines are the "Bring" entries, at indexes 12 and 13 of the 14 lines (one
      // title and 13 commands). This must run before the tail is appended, as the positions count
      // from the end.
      lines[lines.size() - 2] += " (off)";
      lines[lines.size() - 1] += " (off)";
    }
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
  };
  struct offer {
    const char* name;
    QPoint at;
    std::vector<std::string> expected;
  };
  const offer table[] = {
      {"empty space", emptySpace(), {"&Paste (off)", "-", "Snap to Guides", "-", "Select"}},
      {"a shape", s.onCanvas(s.rectangle(1)), withTitle(shape, false, {"-", "Snap to Guides", "-", "Select"})},
      {"a photo", s.onCanvas(photo),
       withTitle(
           photoTitle, true,
           {"-", "Add Graphic to Library... (hidden)", "Show in File Manager", "-", "Snap to Guides", "-", "Select"})},
  };
  for (const offer& o : table) {
    SCOPED_TRACE(o.name);
    MenuItem* base = nullptr;
    rightClick(o.at, [&](QMenu& menu) -> QAction* {
      // The Qt menu's own action is the framework item the entries were built under, which gives
      // access to names, visibility and check marks.
      base = dynamic_cast<MenuItem*>(menu.menuAction());
      EXPECT_TRUE(base);
      if (!base) return nullptr;
      std::vector<std::string> lines;
      describe(*base, lines);
      EXPECT_EQ(lines, o.expected);
      MenuItem* select = entryTexted(*base, "Select");
      EXPECT_TRUE(select && select->Enabled());
      if (select) {
        std::vector<std::string> titles;
        for (int32_t i = 0; i < select->count(); ++i) titles.push_back(select->item(i)->text());
        EXPECT_EQ(titles, selectEntries) << "the page's elements, bottom first";
      }
      MenuItem* snap = entryNamed(*base, "EditSnaptoGuides");
      EXPECT_TRUE(snap && snap->HasCheckMark()) << "checked while snapping is on";
      MenuItem* copy = entryNamed(*base, "EditCopy");
      // The menu for empty space has no Copy entry, so the shortcut is checked where one exists.
      if (copy) {
        EXPECT_EQ(copy->KeyboardShortcut(), "Ctrl+C");
      }
      // Skipping two characters drops the article: "a shape" gives "context-shape" as the start of
      // the file names.
      if (std::string(o.name) != "empty space") saveMenuPictures(menu, std::string("context-") + (o.name + 2));
      // Choosing nothing closes the menu, so the next row starts with the page unchanged.
      return nullptr;
    });
  }
}

TEST_F(MainWindowContextMenuTest, ArrangeCopiesRunTheBarsCommandsWithTheBarsEnabling) {
  struct arranging {
    const char* name;
    size_t from;
    std::vector<bool> enabled;  // back, backwards, front, forwards
    size_t to;
  };
  const arranging table[] = {
      {"elementMovetoBack", 2, {true, true, true, true}, 0},
      {"elementMoveBackwards", 2, {true, true, true, true}, 1},
      {"elementMovetoFront", 2, {true, true, true, true}, 4},
      {"elementmoveForwards", 2, {true, true, true, true}, 3},
      {"elementMovetoFront", 0, {false, false, true, true}, 4},
      {"elementMovetoBack", 4, {true, true, false, false}, 0},
  };
  const char* const order[] = {"elementMovetoBack", "elementMoveBackwards", "elementMovetoFront",
                               "elementmoveForwards"};
  // A copy of the list of pointers; each row puts it back because the triggered command reorders
  // the page.
  const std::vector<pageLayout::elementPtr> original = s.front()->item;
  for (const arranging& a : table) {
    SCOPED_TRACE(std::string(a.name) + " from " + std::to_string(a.from));
    s.front()->item = original;
    // Taken after the order is restored. With five rectangles, the one at index 2 goes to 0 for
    // back, 1 for backwards, 3 for forwards and 4 for front.
    const pageLayout::elementPtr moved = s.rectangle(a.from);
    const std::unique_ptr<MenuItem> menu = buildAt(s.onCanvas(moved));
    ASSERT_EQ(selected(), moved) << "the element under the pointer is the selection";
    MenuItem* arrange = entryTexted(*menu, "Arrange");
    ASSERT_TRUE(arrange);
    ASSERT_EQ(arrange->count(), 4);
    for (int32_t i = 0; i < 4; ++i) {
      EXPECT_EQ(arrange->item(i)->name(), order[i]);
      EXPECT_EQ(arrange->item(i)->Enabled(), a.enabled[size_t(i)]) << order[i];
    }
    MenuItem* copy = entryNamed(*arrange, a.name);
    ASSERT_TRUE(copy && copy->Enabled());
    // Triggering the copy must run the real command on the selected element, which buildAt has
    // just made the one under the pointer.
    copy->trigger();
    EXPECT_EQ(s.front()->item[a.to], moved);
  }
}

TEST_F(MainWindowContextMenuTest, SelectChecksTheSelectionAndShowsSmallIconsOfLoadedPreviewsOnly) {
  auto loaded = std::dynamic_pointer_cast<pageLayout::graphicElement>(
      pageLayout::createElementWithTypeID("pageLayout.graphicElement"));
  loaded->image = referenceWithPicture(32, 16);
  loaded->setSizeFromRect(CoreGraphics::makeRect(20, 400, 60, 30));
  auto notLoaded = std::dynamic_pointer_cast<pageLayout::graphicElement>(
      pageLayout::createElementWithTypeID("pageLayout.graphicElement"));
  // A reference without a picture stands for a preview that is not loaded, so its entry must have
  // no icon.
  notLoaded->image = std::make_shared<imageManagement::imageRef>();
  notLoaded->setSizeFromRect(CoreGraphics::makeRect(120, 400, 60, 30));
  s.front()->addElement(loaded);
  s.front()->addElement(notLoaded);
  s.front()->selectItem(s.rectangle(3));
  const std::unique_ptr<MenuItem> menu = buildAt(emptySpace());
  EXPECT_EQ(selected(), s.rectangle(3)) << "empty space keeps the selection";
  MenuItem* select = entryTexted(*menu, "Select");
  ASSERT_TRUE(select);
  // Five rectangles plus the two graphics, which take indexes 5 and 6.
  ASSERT_EQ(select->count(), 7);
  for (int32_t i = 0; i < select->count(); ++i) {
    SCOPED_TRACE(i);
    MenuItem* entry = select->item(i);
    // The tag carries the element itself, so entries are tied to elements by identity and not by
    // title.
    EXPECT_EQ(entry->tag().objectAs<pageLayout::element>(), s.front()->item[size_t(i)]);
    EXPECT_EQ(entry->HasCheckMark(), i == 3);
    const Pixelbrae::PBPicturePtr icon = Pixelbrae::PBPictureOf(entry);
    if (i == 5) {
      ASSERT_TRUE(icon) << "a loaded 32 x 16 preview";
      // The 32 x 16 preview is halved on both sides to 16 x 8, keeping its proportions.
      EXPECT_FLOAT_EQ(icon->width(), 16);
      EXPECT_FLOAT_EQ(icon->height(), 8);
    } else {
      EXPECT_FALSE(icon);
    }
  }
  // This page has no elements, so Select must still be there but without children.
  window().myEditor()->SelectPage(2);
  const std::unique_ptr<MenuItem> onEmptyPage = buildAt(emptySpace());
  select = entryTexted(*onEmptyPage, "Select");
  ASSERT_TRUE(select);
  EXPECT_EQ(select->count(), 0) << "an empty page";
}

TEST_F(MainWindowContextMenuTest, ChoosingASelectEntrySelectsShowsAndSwitchesToTheInspector) {
  const std::unique_ptr<MenuItem> menu = buildAt(emptySpace());
  MenuItem* select = entryTexted(*menu, "Select");
  ASSERT_TRUE(select && select->count() == 5);
  // Forgets calls recorded during setup, so the count below belongs to this action.
  window().calls.clear();
  // The handler answers false even when it has acted, so the effects are checked through the
  // selection, the inspector and the recorded calls.
  EXPECT_FALSE(window().myEditor_ContextualMenuAction(editor(), select->item(4)));
  EXPECT_EQ(selected(), s.rectangle(4));
  EXPECT_EQ(s.window->propsEditor()->myElement(), s.rectangle(4));
  EXPECT_EQ(window().count("setDisplayMode 4 animated"), 1u);

  struct nothing {
    const char* name;
    MenuItem* entry;
  };
  MenuItem untagged("Loose");
  MenuItem otherTag("Tagged");
  otherTag.setTag(framework::Variant(int32_t(3)));
  // None of these entries leads to an element: a copied command, an entry without a tag, a tag
  // holding a number, and null. The selection made above must survive them all, with no window
  // call recorded.
  for (const nothing& n : {nothing{"a copy", entryNamed(*menu, "EditPaste")}, nothing{"no tag", &untagged},
                           nothing{"no element", &otherTag}, nothing{"nil", nullptr}}) {
    SCOPED_TRACE(n.name);
    window().calls.clear();
    EXPECT_FALSE(window().myEditor_ContextualMenuAction(editor(), n.entry));
    EXPECT_EQ(selected(), s.rectangle(4));
    EXPECT_TRUE(window().calls.empty());
  }
}

TEST_F(MainWindowContextMenuTest, WithNoPageShownTheMenuIsPasteSnapAndAnEmptySelect) {
  // A second window on which no card is opened, next to the fixture's own; buildAt works on the
  // fixture's window, so the handler is called directly here.
  windowSetup bare;
  bare.window.reset(::mainWindow::mainWindow::create<menuWindow>());
  auto& w = static_cast<menuWindow&>(*bare.window);
  MenuItem base;
  EXPECT_TRUE(w.myEditor_ConstructContextualMenu(*w.myEditor(), &base, 50, 50));
  std::vector<std::string> lines;
  describe(base, lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"&Paste (off)", "-", "Snap to Guides", "-", "Select"}));
  EXPECT_EQ(entryTexted(base, "Select")->count(), 0);
}

// Right-clicking B while A is selected: the menu names B and checks B in
// Select, and its Delete removes B; an open text edit is committed first.
TEST_F(MainWindowContextMenuTest, TheElementUnderThePointerIsTheOneTheMenuActsOn) {
  auto text = std::dynamic_pointer_cast<pageLayout::textCoreElement>(
      pageLayout::createElementWithTypeID("pageLayout.textElement"));
  text->setSizeFromRect(CoreGraphics::makeRect(100, 300, 200, 80));
  text->Text("Hello");
  s.front()->addElement(text);
  text->undoEngine(s.engine());
  QApplication::processEvents();
  const pageLayout::elementPtr a = s.rectangle(0);
  const pageLayout::elementPtr b = s.rectangle(3);
  s.front()->selectItem(a);
  pageLayout::cardEditorHost& host = *s.window;
  host.showTextEditor(text, CoreGraphics::rect{100, 50, 200, 80}, 1.0);
  // Counted once the text editor is open, so the step made by committing the edit is expected at
  // exactly this index.
  const size_t stepsBefore = s.engine()->undoStack.size();
  // The offscreen popup deactivates the window, which autosaves the edited
  // card: its messages are not this test's.
  framework::ui::MessageDialogRecorder messages;
  rightClick(s.onCanvas(b), [&](QMenu& menu) -> QAction* {
    auto* base = dynamic_cast<MenuItem*>(menu.menuAction());
    EXPECT_TRUE(base);
    if (!base) return nullptr;
    EXPECT_EQ(base->item(0)->text(), b->elementTitle().toUTF8());
    EXPECT_FALSE(host.textEditorVisible()) << "the edit was committed before the menu";
    EXPECT_EQ(selected(), b);
    EXPECT_EQ(s.window->propsEditor()->myElement(), b);
    MenuItem* select = entryTexted(*base, "Select");
    // Entry 3 is B and entry 0 is A, so the check mark has moved along with the selection.
    EXPECT_TRUE(select && select->item(3)->HasCheckMark() && !select->item(0)->HasCheckMark());
    // Returning the Delete entry makes rightClick click it, so the removal runs through the
    // visible menu.
    return entryNamed(*base, "EditClear");
  });
  // Five rectangles and the text make six; deleting B leaves five.
  ASSERT_EQ(s.front()->item.size(), 5u);
  EXPECT_EQ(std::find(s.front()->item.begin(), s.front()->item.end(), b), s.front()->item.end()) << "B is gone";
  EXPECT_NE(std::find(s.front()->item.begin(), s.front()->item.end(), a), s.front()->item.end());
  // At least two new steps are needed, one for the committed text and one for the deletion, and
  // the text step must come first.
  ASSERT_GE(s.engine()->undoStack.size(), stepsBefore + 2);
  EXPECT_EQ(s.engine()->undoStack[stepsBefore]->caption.toUTF8(), "Change the text");
}

}  // namespace
