// The main window's event table: each event of the card editor (through
// its host interface) and of the card shelf reaches the window's handler
// of its name with the control and the event's arguments, and results come
// back to the control that raised the event; the editor's context menu is
// the window's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "library/cardAndStyleManager.h"
#include "platform/framework/ui/MenuItem.h"
#include "tests/app/MainWindowProbe.h"
#include "tests/support/PopupMenus.h"

namespace {

using ::mainWindow::mainCardEditor;

// Records the events that reach the window's handlers as lines of text, which the tests compare
// with the events they raised. note() puts the raising control's object name in front, so
// "myEditor.changedPage 3" shows the control, the event and its argument together. The overrides
// do not call the base handlers, so the log shows the dispatch without its effects on fields and
// panels. Two switches decide the answers that tests vary: textVisibleAnswer and offersMenu.
// Editor events are raised through the cardEditorHost interface, shelf events through the shelf's
// handlers.
class eventWindow : public main_window_probe::probeWindow {
 public:
  std::vector<std::string> events;
  bool textVisibleAnswer = false;
  bool offersMenu = false;

 protected:
  void myEditor_showTextEditor(mainCardEditor& c, const std::shared_ptr<pageLayout::textCoreElement>& element,
                               const CoreGraphics::rect& box, double scale) override {
    // Logs the box by its x and width, cut to whole numbers. std::to_string writes a double with
    // six decimals, so scale 2.0 becomes "2.000000".
    note(c, "showTextEditor " + std::string(element ? "element " : "nil ") + std::to_string(int(box.x)) + " " +
                std::to_string(int(box.width)) + " " + std::to_string(scale));
  }
  bool myEditor_textEditorVisible(mainCardEditor& c) override {
    note(c, "textEditorVisible");
    return textVisibleAnswer;
  }
  void myEditor_hideTextEditor(mainCardEditor& c) override { note(c, "hideTextEditor"); }
  void myEditor_showElementEditor(mainCardEditor& c) override { note(c, "showElementEditor"); }
  void myEditor_hideElementEditor(mainCardEditor& c) override { note(c, "hideElementEditor"); }
  void myEditor_changedPage(mainCardEditor& c, int32_t index) override {
    note(c, "changedPage " + std::to_string(index));
  }
  void myEditor_updatedSelObjectLocation(mainCardEditor& c) override { note(c, "updatedSelObjectLocation"); }
  // Offers one item ("EditCopy") when offersMenu is set.
  bool myEditor_ConstructContextualMenu(mainCardEditor& c, framework::ui::MenuItem* base, int32_t x,
                                        int32_t y) override {
    note(c, "ConstructContextualMenu " + std::to_string(x) + "," + std::to_string(y));
    // The request is noted before this answer, so a declined menu leaves its line in the log too.
    if (!offersMenu) return false;
    auto* item = new framework::ui::MenuItem("Copy");
    // The name comes back in ContextualMenuAction, not the caption, so the expected line ends in
    // "EditCopy" and not in "Copy".
    item->setName("EditCopy");
    base->append(item);
    return true;
  }
  bool myEditor_ContextualMenuAction(mainCardEditor& c, framework::ui::MenuItem* item) override {
    note(c, "ContextualMenuAction " + item->name());
    return true;
  }
  void cardShelf_newCardWithStyleID(cardAndStyleManager& c, const std::string& id) override {
    note(c, "newCardWithStyleID " + id);
  }
  void cardShelf_openCard(cardAndStyleManager& c, const std::string& url) override { note(c, "openCard " + url); }
  bool cardShelf_cardRemoved(cardAndStyleManager& c, const std::string& path) override {
    note(c, "cardRemoved " + path);
    return true;
  }
  void cardShelf_cardRenamed(cardAndStyleManager& c, const std::string& oldPath, const std::string& name) override {
    note(c, "cardRenamed " + oldPath + " " + name);
  }
  void cardShelf_handleExternalAction(cardAndStyleManager& c, const std::string& action) override {
    note(c, "handleExternalAction " + action);
  }

 private:
  // A template because the editor and the shelf arrive as their own types. All it needs of them is
  // objectName().
  template <class Control>
  void note(Control& control, const std::string& event) {
    events.push_back(control.objectName().toStdString() + "." + event);
  }
};

TEST(mainWindowEvents, EachEventReachesItsHandlerWithItsArgumentsAndResults) {
  main_window_probe::windowSetup s;
  // Replaces the window the setup made. The static_cast below is valid only because create was
  // given this type.
  s.window.reset(::mainWindow::mainWindow::create<eventWindow>());
  auto& w = static_cast<eventWindow&>(*s.window);
  pageLayout::cardEditorHost& host = w;
  cardAndStyleManager& shelf = *w.cardShelf();
  struct step {
    const char* expected;
    std::function<void()> raise;
  };
  // The lambdas run later, in the loop, once the log has been emptied. The first row passes a null
  // element, logged as "nil", and of the box {12, 5, 40, 30} just 12 and 40 show up.
  const std::vector<step> table = {
      {"myEditor.showTextEditor nil 12 40 2.000000",
       [&] {
         host.showTextEditor(nullptr, CoreGraphics::rect{12, 5, 40, 30}, 2.0);
       }},
      {"myEditor.textEditorVisible", [&] { EXPECT_FALSE(host.textEditorVisible()); }},
      {"myEditor.hideTextEditor", [&] { host.hideTextEditor(); }},
      {"myEditor.showElementEditor", [&] { host.showElementEditor(); }},
      {"myEditor.hideElementEditor", [&] { host.hideElementEditor(); }},
      {"myEditor.changedPage 3", [&] { host.changedPage(3); }},
      {"myEditor.updatedSelObjectLocation", [&] { host.updatedSelObjectLocation(); }},
      {"cardShelf.newCardWithStyleID style-7", [&] { shelf.handlers.newCardWithStyleID("style-7"); }},
      {"cardShelf.openCard file:///a.card", [&] { shelf.handlers.openCard("file:///a.card"); }},
      {"cardShelf.cardRemoved /a.card", [&] { shelf.handlers.cardRemoved("/a.card"); }},
      {"cardShelf.cardRenamed /a.card B", [&] { shelf.handlers.cardRenamed("/a.card", "B"); }},
      {"cardShelf.handleExternalAction news", [&] { shelf.handlers.handleExternalAction("news"); }},
  };
  for (const step& e : table) {
    SCOPED_TRACE(e.expected);
    w.events.clear();
    e.raise();
    // Compares the whole log, so an event that arrives twice or sets off another one fails as
    // well.
    EXPECT_EQ(w.events, std::vector<std::string>{e.expected});
  }
  // Changed after the loop because the table's textEditorVisible row relies on the initial false.
  w.textVisibleAnswer = true;
  EXPECT_TRUE(host.textEditorVisible()) << "the handler's answer comes back";
  EXPECT_EQ(host.undoEngine(), w.undoEngine()) << "the editor's elements record in the window's engine";
}

// A right click on the editor asks the window for its menu; a menu the
// window offers shows, and the item chosen comes back to the window.
TEST(mainWindowEvents, TheEditorsContextMenuIsTheWindows) {
  main_window_probe::windowSetup s;
  s.window.reset(::mainWindow::mainWindow::create<eventWindow>());
  auto& w = static_cast<eventWindow&>(*s.window);
  s.show();
  QWidget* canvas = w.myEditor()->widget();
  // In the canvas's own coordinates. The handler is expected to get the same 40,50, not a window
  // or screen position.
  const QPoint at(40, 50);
  bool shown = false;
  struct row {
    const char* name;
    bool offers;
    std::vector<std::string> expected;
  };
  for (const row& r : std::vector<row>{
           {"declined", false, {"myEditor.ConstructContextualMenu 40,50"}},
           {"offered", true, {"myEditor.ConstructContextualMenu 40,50", "myEditor.ContextualMenuAction EditCopy"}}}) {
    SCOPED_TRACE(r.name);
    w.offersMenu = r.offers;
    w.events.clear();
    // Has to be set up before the event is sent: a menu that runs its own event loop would hold up
    // sendEvent, and nothing after that call could choose an item.
    testing_support::chooseFirstItemOfNextMenu(shown);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, canvas->mapToGlobal(at));
    QApplication::sendEvent(canvas, &event);
    // Gives anything the menu or the choice has queued a chance to run before the log is read.
    QApplication::processEvents();
    EXPECT_EQ(shown, r.offers);
    // Keeps the two context menu events. Others that the editor may raise around the click would
    // upset the exact comparison.
    std::vector<std::string> menuEvents;
    for (const std::string& e : w.events)
      if (e.find("Contextual") != std::string::npos) menuEvents.push_back(e);
    EXPECT_EQ(menuEvents, r.expected);
  }
}

}  // namespace
