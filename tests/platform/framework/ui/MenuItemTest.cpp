/*
 * Checks menu items from building a submenu to choosing an item, including shortcuts, check marks
 * and clones. An enabling pass runs when a submenu is about to open or a shortcut arrives: it
 * first sets the item by its AutoEnable, then lets EnableMenu or an attached handler decide, and
 * only an item left enabled goes on to Action. RecordingItem counts both steps, so the tests can
 * tell an item that was asked and refused from one that was never asked. Most tests drive this by
 * emitting the menu's signal or sending the event directly, and one uses a real window and key
 * presses.
 */
#include "platform/framework/ui/MenuItem.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QMenu>
#include <QShortcutEvent>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace {

using framework::ui::MenuItem;

// An item that records its events and decides its enabling.
class RecordingItem : public MenuItem {
 public:
  using MenuItem::MenuItem;
  // What EnableMenu sets the item to on each pass. Tests change it between passes to play a
  // program whose state has changed.
  bool enableTo = true;
  int enabling = 0;
  int actions = 0;
  // Hands a shortcut event straight to the item's event method, so no window, focus or key press
  // is needed.
  bool sendShortcut() {
    QShortcutEvent pressed(shortcut(), 0);
    return event(&pressed);
  }

 protected:
  void EnableMenu() override {
    ++enabling;
    setEnabled(enableTo);
  }
  void Action() override { ++actions; }
  using MenuItem::event;
};

TEST(MenuItem, SubmenusInsertAppendAndRemoveInPlace) {
  MenuItem file("File");
  file.append(new MenuItem("New"));
  file.append(new MenuItem("-"));
  // Inserting at 1 pushes the separator down, giving New, Open and the separator. Index 99 lies
  // past the end, so Quit is appended.
  file.insert(1, new MenuItem("Open"));
  file.insert(99, new MenuItem("Quit"));
  ASSERT_EQ(file.count(), 4);
  std::vector<std::string> texts;
  for (int32_t i = 0; i < file.count(); ++i) texts.push_back(file.item(i)->text());
  EXPECT_EQ(texts, (std::vector<std::string>{"New", "Open", "-", "Quit"}));
  EXPECT_TRUE(file.item(2)->isSeparator());
  // Four items have indexes 0 to 3. An index outside gives null and does not throw, unlike the
  // list box and the pop-up menu.
  EXPECT_FALSE(file.item(4));
  EXPECT_FALSE(file.item(-1));

  file.remove(0);
  file.remove(7);  // outside: nothing
  EXPECT_EQ(file.count(), 3);
  EXPECT_EQ(file.item(0)->text(), "Open");
  EXPECT_EQ(file.submenu()->title().toStdString(), "File");
}

TEST(MenuItem, EnablingRunsBeforeTheSubmenuOpens) {
  MenuItem file("File");
  auto* automatic = new RecordingItem("Save");
  auto* manual = new RecordingItem("Revert");
  manual->setAutoEnable(false);
  manual->setEnabled(false);
  manual->enableTo = false;
  file.append(automatic);
  file.append(manual);
  // Disabled on purpose, so that finding it enabled afterwards proves the pass changed it.
  automatic->setEnabled(false);

  // Emitting the signal by hand runs the enabling without opening a menu on screen.
  emit file.submenu()->aboutToShow();
  EXPECT_EQ(automatic->enabling, 1);
  EXPECT_TRUE(automatic->Enabled());
  EXPECT_EQ(manual->enabling, 1);
  EXPECT_FALSE(manual->Enabled());
}

TEST(MenuItem, AShortcutFiresOnlyWhenEnablingLeavesTheItemEnabled) {
  RecordingItem item("Print");
  item.setKeyboardShortcut("Ctrl+P");
  EXPECT_EQ(item.KeyboardShortcut(), "Ctrl+P");
  item.sendShortcut();
  EXPECT_EQ(item.enabling, 1);
  EXPECT_EQ(item.actions, 1);

  item.enableTo = false;
  item.sendShortcut();
  // The item was asked again, so enabling rises to 2, but it came out disabled and actions stays
  // at 1.
  EXPECT_EQ(item.enabling, 2);
  EXPECT_EQ(item.actions, 1);
}

TEST(MenuItem, VisibleAndTagAreKept) {
  MenuItem item("Open Recent");
  item.setVisible(false);
  EXPECT_FALSE(item.Visible());
  item.setTag(framework::Variant(std::string("/cards/A.cardsU")));
  EXPECT_EQ(item.tag().utf8(), "/cards/A.cardsU");
}

TEST(MenuItem, ACheckMarkIsTheProgramsAndChoosingLeavesIt) {
  for (bool marked : {true, false}) {
    SCOPED_TRACE(marked ? "marked" : "unmarked");
    RecordingItem item("Show Rulers");
    item.setHasCheckMark(true);
    // The mark is first set to true, so the unmarked round clears a mark that was there and does
    // not just read the initial state.
    item.setHasCheckMark(marked);
    EXPECT_EQ(item.HasCheckMark(), marked);
    EXPECT_EQ(item.isChecked(), marked);
    // Qt flips a checkable action when it is triggered, so the item has to undo or prevent that
    // for the mark to stay as the program set it.
    item.trigger();
    EXPECT_EQ(item.actions, 1);
    EXPECT_EQ(item.HasCheckMark(), marked);
    EXPECT_EQ(item.isChecked(), marked) << "choosing does not flip the mark";
  }
}

TEST(MenuItem, AnAttachedEnableHandlerRunsInPlaceOfEnableMenuAfterAutoEnable) {
  MenuItem window("Window");
  auto* item = new RecordingItem("Zoom");
  item->setAutoEnable(false);
  int handled = 0;
  item->setEnableHandler([&](MenuItem& own) {
    ++handled;
    EXPECT_FALSE(own.Enabled()) << "without AutoEnable the pass disables the item first";
    own.setEnabled(true);
  });
  window.append(item);
  emit window.submenu()->aboutToShow();
  EXPECT_EQ(handled, 1);
  // The handler replaces EnableMenu: had both run, this count would be 1.
  EXPECT_EQ(item->enabling, 0);
  EXPECT_TRUE(item->Enabled());
}

TEST(MenuItem, AnAlternateShortcutIsKeptBesideTheShortcut) {
  MenuItem item("Enter Full Screen");
  // The alternate is set before the main shortcut, so this also checks that setting the main one
  // later does not drop it, although QAction's own setShortcut replaces the whole list.
  item.setAlternateKeyboardShortcut("F11");
  item.setKeyboardShortcut("Ctrl+Meta+F");
  EXPECT_EQ(item.shortcut(), QKeySequence("Ctrl+Meta+F"));
  EXPECT_EQ(item.alternateKeyboardShortcut(), "F11");
  EXPECT_EQ(item.shortcuts().size(), 2);
  // An empty text removes the main shortcut alone, which leaves F11 as the one still bound.
  item.setKeyboardShortcut("");
  EXPECT_EQ(item.shortcuts().size(), 1);
}

TEST(MenuItem, TheShortcutOfADisabledItemRunsItsEnablingAndFiresWhenThatEnablesIt) {
  QMainWindow window;
  auto* item = new RecordingItem("Minimize", &window);
  item->setKeyboardShortcut("Ctrl+M");
  window.addAction(item);
  item->enableTo = false;
  // Starts the item disabled through its own enabling, which makes enabling 1 before a key is
  // pressed.
  item->runEnabling();
  ASSERT_FALSE(item->Enabled());
  window.show();
  window.activateWindow();
  // Qt matches shortcuts against the active window, so the key presses below would do nothing
  // before this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  item->enableTo = true;
  // Qt does not trigger a disabled action by its shortcut. The key must therefore run the enabling
  // first, and the item fires in the same press once that enables it.
  QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(item->actions, 1);
  // One pass was the direct call and at least one came from the key. More are allowed, as the
  // number of passes per press is not fixed.
  EXPECT_GE(item->enabling, 2);

  item->enableTo = false;
  QTest::keyClick(&window, Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(item->actions, 1) << "still disabled after its enabling";
}

// A clone stands for its item: the same text, name, tag, states and
// handler, the shortcut only shown, and no enabling of its own.
TEST(MenuItem, ACloneCopiesTheItemAsItIsAndShowsTheShortcutAsAHint) {
  QMainWindow window;
  auto* original = new RecordingItem("Cu&t", &window);
  original->setName("EditCut");
  original->setKeyboardShortcut("Ctrl+X");
  original->setTag(framework::Variant(int32_t(7)));
  original->setAutoEnable(false);
  original->setHasCheckMark(true);
  std::vector<std::string> handled;
  // Returning true ends the handling: Action is not called afterwards, which the zero count at the
  // end confirms.
  original->setActionHandler([&handled](MenuItem& chosen) {
    handled.push_back(chosen.name());
    return true;
  });
  window.addAction(original);
  struct state {
    const char* name;
    bool enabled;
    bool visible;
  };
  for (const state& s : {state{"enabled", true, true}, state{"disabled", false, true}, state{"hidden", true, false}}) {
    SCOPED_TRACE(s.name);
    original->setEnabled(s.enabled);
    original->setVisible(s.visible);
    // The test owns the clone that Clone returns and deletes it at the end of each round.
    std::unique_ptr<MenuItem> copy(original->Clone());
    EXPECT_EQ(copy->text(), "Cu&t");
    // Qt menus draw what follows a tab in the shortcut column, so the clone shows the key without
    // binding it. A second binding would make the shortcut ambiguous in Qt.
    EXPECT_EQ(copy->QAction::text(), QString("Cu&t\t") + QKeySequence("Ctrl+X").toString(QKeySequence::NativeText));
    EXPECT_EQ(copy->name(), "EditCut");
    EXPECT_EQ(copy->tag().int32Value(), 7);
    EXPECT_EQ(copy->Enabled(), original->Enabled()) << "a hidden item reads as disabled";
    EXPECT_EQ(copy->Visible(), s.visible);
    EXPECT_TRUE(copy->HasCheckMark());
    EXPECT_FALSE(copy->AutoEnable());
    EXPECT_EQ(copy->KeyboardShortcut(), "Ctrl+X");
    EXPECT_TRUE(copy->shortcuts().isEmpty()) << "the shortcut is bound once, on the original";
    copy->runEnabling();
    EXPECT_EQ(copy->Enabled(), original->Enabled()) << "a clone keeps the state it was taken with";
  }
  // The last round left the original hidden, and a clone taken then would be disabled and would
  // not trigger.
  original->setVisible(true);
  original->setEnabled(true);
  std::unique_ptr<MenuItem> copy(original->Clone());
  copy->trigger();
  EXPECT_EQ(handled, std::vector<std::string>{"EditCut"}) << "the original's handler, by the clone's name";
  EXPECT_EQ(original->actions, 0);
}

}  // namespace
