// The menu bar on real widgets: the menus' order after start-up, the keys,
// dispatch by name (control, window, application), the enabling pass,
// quitting, and grabs of the open menus for review.
#include "app/MenuBar1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <map>
#include <string>
#include <vector>

#include "bridge/cocoa/Preferences.h"
#include "library/messagesWindow.h"
#include "platform/framework/ui/Window.h"
#include "services/errorReporter2014r2.h"
#include "storage/TQRecentItems.h"
#include "tests/app/AppUnderTest.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

using framework::ui::MenuItem;

namespace {

// A document window showing the bar that records the commands it takes
// and enables the items named in `enabled` at each pass.
class RecordingWindow : public framework::ui::Window {
 public:
  // The application's single bar is placed in this window, so the window created last is the one
  // showing it.
  RecordingWindow() {
    resize(600, 400);
    AppUnderTest::get().menuBar()->showIn(this);
  }
  // The name is stored as given here, not as the menu item spells it, so `taken` shows which
  // handler ran. An answer of false still records the call but lets the command travel on to the
  // next receiver.
  void take(const std::string& name, bool answer = true) {
    addMenuHandler(name, [this, name, answer] {
      taken.push_back(name);
      return answer;
    });
  }
  // Keys and commands are routed by the active window, so the tests wait for activation before
  // sending any. A failed assertion leaves just this function; the calling test carries on with
  // the failure noted.
  void showActive() {
    show();
    activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(this));
  }
  std::vector<std::string> taken;
  std::map<std::string, bool> enabled;
  // Returned by CancelClose, where true means the window stays open.
  bool refuseClose = false;
  bool quittingWhenAsked = false;

 protected:
  // Items not named in the map are left as the pass set them, and names the bar does not know are
  // skipped.
  void EnableMenuItems() override {
    for (const auto& [name, on] : enabled)
      if (MenuItem* item = AppUnderTest::get().menus()->find(name)) item->setEnabled(on);
  }
  bool CancelClose() override {
    // Sampled at the moment of asking, because a refusal makes the application clear the flag
    // again before the test can look.
    quittingWhenAsked = framework::ui::Application::quitting();
    return refuseClose;
  }
};

// The program's stages that shape the bar, on a fresh bar.
MenuBar1& startedBar() {
  AppUnderTest& app = AppUnderTest::get();
  // A new bar per call keeps texts, check marks and enabled states of one test from reaching the
  // next. Of the start-up stages just two are run, picked by their exact breadcrumb text, so the
  // strings must match the stage list letter for letter; otherwise the stage is silently passed
  // over.
  app.installMenuBar();
  for (const App::startupStage& stage : app.standardStages())
    if (stage.breadcrumb == "Configuing menus" || stage.breadcrumb == "Building Recent Items menu") stage.run();
  return *app.menus();
}

// Hidden items are left out, so an index into the result can be smaller than the item's index in
// the menu. Separators appear as "-".
std::vector<std::string> shownTexts(MenuItem* menu) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < menu->count(); ++i)
    if (menu->item(i)->Visible()) texts.push_back(menu->item(i)->text());
  return texts;
}

// Opens the menu offscreen, saves its picture for review (under
// MERROWICK_GRABS when set, else the working folder) and closes it.
void grabOpenMenu(MenuItem* menu, const std::string& fileName) {
  QMenu* shown = menu->submenu();
  ASSERT_TRUE(shown);
  shown->popup(QPoint(20, 20));
  // The picture is taken once the menu is really visible, with up to three seconds allowed for
  // that.
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return shown->isVisible(); }, 3000));
  const char* folder = std::getenv("MERROWICK_GRABS");
  // The folder has to exist already: save() creates none and answers false, which fails the
  // expectation.
  EXPECT_TRUE(shown->grab().save(QString::fromStdString(std::string(folder ? folder : ".") + "/" + fileName)));
  shown->hide();
}

}  // namespace

TEST(MenuBar, FileAndHelpReadInOrderAfterStartUp) {
  // Declared first, here and in the tests below, so that it is in force before the start-up stages
  // run and is destroyed after the windows.
  testing_support::ScopedPreferences preferences;
  MenuBar1& bar = startedBar();
  const std::vector<std::string> file = shownTexts(bar.named("FileMenu"));
  EXPECT_EQ(file, (std::vector<std::string>{"New", "Open...", TQRecentItems::kOpenRecentTitle(), "-", "Close",
                                            "Save a version", "Duplicate...", "Rename...", "Revert...", "-",
                                            "Export...", "-", "Page Setup...", "Print...", "&Quit"}));
  // This index counts hidden items too. Finding the recent-files title at 2 both here and in the
  // shown list means that no hidden item stands before it.
  EXPECT_EQ(bar.named("FileMenu")->item(2)->text(), TQRecentItems::kOpenRecentTitle());
  const std::vector<std::string> help = shownTexts(bar.named("HelpMenu"));
  // Guards the fixed indexes and iterator ranges that follow, which would run past the end of a
  // shorter list.
  ASSERT_GE(help.size(), 6u);
  EXPECT_EQ(help[0], "About Merrowick");
  // Entries 1 to 4 are checked from the front and the last two from the back, so extra items may
  // stand between them without failing the test.
  EXPECT_EQ(std::vector<std::string>(help.begin() + 1, help.begin() + 5),
            (std::vector<std::string>{"-", "Check for updates...", "Merrowick web page", "-"}));
  EXPECT_EQ(help.back(), "Message Catalogue...");
  EXPECT_EQ(help[help.size() - 2], "Merrowick Help");
  // iconText() gives the label with its mnemonic marks resolved, while text() keeps them, as
  // "&Quit" above shows. The visible ampersand therefore has to be escaped in the item's text.
  EXPECT_EQ(bar.named("ViewCardsTemplares")->iconText().toStdString(), "Cards & Templates");
  for (const char* hidden : {"EditPreferences", "ViewPhotoPicker", "UntitledSeparator11", "FileCreateNewFrame",
                             "FileSnapfitStyleDiagnostics", "ViewDebugMasks", "ElementAddGraphictoLibrary"}) {
    SCOPED_TRACE(hidden);
    EXPECT_FALSE(bar.named(hidden)->Visible());
  }
  EXPECT_EQ(bar.named("ElementRevealinFinder")->text(), "Show in File Manager");

  // The bar needs an active window to sit in while its menus are opened one after another.
  RecordingWindow window;
  window.showActive();
  grabOpenMenu(bar.named("FileMenu"), "menu-file.png");
  grabOpenMenu(bar.named("HelpMenu"), "menu-help.png");
  grabOpenMenu(bar.named("EditMenu"), "menu-edit.png");
  grabOpenMenu(bar.named("EditArrange"), "menu-arrange.png");
  grabOpenMenu(bar.named("ViewMenu"), "menu-view.png");
  EXPECT_TRUE(window.grab().save(QString::fromStdString(
      std::string(std::getenv("MERROWICK_GRABS") ? std::getenv("MERROWICK_GRABS") : ".") + "/main-window.png")));
  // Hidden items take no room in the open menu.
  QMenu* fileMenu = bar.named("FileMenu")->submenu();
  // Opened again because the geometry is read from the menu's laid-out state. The Quit item is the
  // counter-check: without it, a menu with no layout at all would also give an empty rectangle for
  // the hidden item.
  fileMenu->popup(QPoint(20, 20));
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return fileMenu->isVisible(); }, 3000));
  EXPECT_TRUE(fileMenu->actionGeometry(bar.named("FileCreateNewFrame")).isEmpty());
  EXPECT_FALSE(fileMenu->actionGeometry(bar.named("FileQuit")).isEmpty());
  fileMenu->hide();
}

TEST(MenuBar, TheMessageCatalogueItemShowsTheCatalogueWindow) {
  testing_support::ScopedPreferences preferences;
  MenuBar1& bar = startedBar();
  MenuItem* catalogue = bar.find("viewMessages");
  ASSERT_TRUE(catalogue);
  catalogue->trigger();
  // The window must exist before it is asked whether it is visible, hence the fatal check.
  ASSERT_TRUE(messagesWindow::messagesWindow::existing());
  EXPECT_TRUE(messagesWindow::messagesWindow::existing()->isVisible());
  // Closed here so that it does not stay in front during the tests that follow.
  messagesWindow::messagesWindow::existing()->close();
}

TEST(MenuBar, ShortcutsReachTheirItemsAndHiddenOnesNeverFire) {
  testing_support::ScopedPreferences preferences;
  startedBar();
  RecordingWindow window;
  struct key {
    const char* item;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  const key keys[] = {
      {"FileDuplicate", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier},
      {"fileCardSetup", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier},
      {"ElementDuplicate", Qt::Key_D, Qt::ControlModifier},
      {"ViewFrontPage", Qt::Key_1, Qt::ControlModifier},
      {"ViewInsideLeft", Qt::Key_2, Qt::ControlModifier},
      {"ViewInsideRight", Qt::Key_3, Qt::ControlModifier},
      {"ViewBackPage", Qt::Key_4, Qt::ControlModifier},
      {"ViewReload", Qt::Key_R, Qt::ControlModifier},
  };
  // A shortcut needs both parts: a handler to receive the command and an item left enabled by the
  // pass that runs before the key is handled.
  for (const key& k : keys) {
    window.take(k.item);
    window.enabled[k.item] = true;
  }
  // Given a handler and enabled like the others, so that being hidden is the one thing left to
  // stop its shortcut.
  window.take("EditPreferences");  // hidden at start-up
  window.enabled["EditPreferences"] = true;
  window.showActive();
  for (const key& k : keys) {
    SCOPED_TRACE(k.item);
    window.taken.clear();
    QTest::keyClick(&window, k.key, k.modifiers);
    // Comparing the whole list also catches a key that fires twice or reaches a second item.
    EXPECT_EQ(window.taken, std::vector<std::string>{k.item});
  }
  window.taken.clear();
  QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
  EXPECT_TRUE(window.taken.empty());
}

TEST(MenuBar, CtrlWClosesTheFrontReportWindowOnce) {
  testing_support::ScopedPreferences preferences;
  startedBar();
  RecordingWindow window;
  window.showActive();
  auto* report = new errorReporter2014r2;
  report->show();
  report->activateWindow();
  // Ctrl+W applies to the front window, so the report has to be active before the key is sent.
  ASSERT_TRUE(QTest::qWaitForWindowActive(report));
  QTest::keyClick(report, Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(report->closed());
  // The window behind must survive: one key press closes one window, even though both could take
  // the command.
  EXPECT_FALSE(window.closed());
}

TEST(MenuBar, CommandsGoToTheFocusedControlThenTheFrontWindowThenTheApplication) {
  testing_support::ScopedPreferences preferences;
  MenuBar1& bar = startedBar();
  // Names that differ from the items' in letter case still match.
  RecordingWindow window;
  // The handlers' spelling differs from the item names triggered below, for example
  // "ElementMovetoBack" against "elementMovetoBack". A case-sensitive lookup would find no handler
  // and leave `taken` empty.
  window.take("ElementMovetoBack");
  window.take("ElementMoveForwards");
  window.take("viewcardEditor");
  window.take("viewCardsTemplares");
  window.take("EditCopy", false);  // passes the command on
  window.showActive();
  for (const char* item : {"elementMovetoBack", "elementmoveForwards", "viewCardEditor", "ViewCardsTemplares"}) {
    SCOPED_TRACE(item);
    window.taken.clear();
    bar.named(item)->trigger();
    ASSERT_EQ(window.taken.size(), 1u);
  }

  // A focusable control that notes each command offered to it and accepts just EditCut. Recording
  // before answering makes a command that was passed on visible as well.
  struct Target : QWidget, framework::ui::MenuCommandTarget {
    using QWidget::QWidget;
    bool handleMenuCommand(const std::string& name) override {
      taken.push_back(name);
      return name == "EditCut";
    }
    // Read by the enabling pass, not by dispatch: it tells which items the control wants enabled
    // while it has the focus.
    std::vector<std::string> menuCommandsTaken() const override { return {"EditCut"}; }
    std::vector<std::string> taken;
  };
  auto* control = new Target(window.centralWidget());
  control->setFocusPolicy(Qt::StrongFocus);
  control->show();
  control->setFocus();
  // Focus may arrive through the event loop, and without it the control would be left out of the
  // chain.
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return control->hasFocus(); }, 2000));
  int applicationTook = 0;
  AppUnderTest::get().addMenuHandler("EditCopy", [&] { return ++applicationTook, true; });
  // The window could take EditCut too, so its absence from the window's list proves that the
  // control was asked first and ended the search.
  window.take("EditCut");
  window.taken.clear();
  bar.named("EditCut")->trigger();   // the control takes it
  bar.named("EditCopy")->trigger();  // control and window pass it on
  // EditCut stops at the control, which answers true. EditCopy is refused by the control, then by
  // the window, whose handler answers false, and ends at the application. Hence two entries, one
  // entry and a count of 1.
  EXPECT_EQ(control->taken, (std::vector<std::string>{"EditCut", "EditCopy"}));
  EXPECT_EQ(window.taken, std::vector<std::string>{"EditCopy"});
  EXPECT_EQ(applicationTook, 1);

  bar.runEnablingPass();
  EXPECT_TRUE(bar.named("EditCut")->Enabled()) << "the focused control's own item";
  EXPECT_FALSE(bar.named("EditPaste")->Enabled());
  control->clearFocus();
  bar.runEnablingPass();
  // The window still has its EditCut handler at this point, but a handler alone does not enable an
  // item; the window's `enabled` map is empty.
  EXPECT_FALSE(bar.named("EditCut")->Enabled()) << "not once the control has lost the focus";
}

TEST(MenuBar, TheEnablingPassDecidesWhetherAShortcutFires) {
  testing_support::ScopedPreferences preferences;
  MenuBar1& bar = startedBar();
  RecordingWindow window;
  window.take("FileSave");
  window.showActive();
  window.enabled["FileSave"] = false;
  // The key triggers its own enabling pass, which calls the window's EnableMenuItems and disables
  // the item before the shortcut is matched. The handler is present, so the empty list is due to
  // the disabled state.
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(window.taken.empty());
  EXPECT_FALSE(bar.named("FileSave")->Enabled());
  // Disabled by the last pass only: the key's own pass enables it.
  window.enabled["FileSave"] = true;
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(window.taken, std::vector<std::string>{"FileSave"});
}

TEST(MenuBar, AFocusedTextFieldKeepsItsEditingKeys) {
  testing_support::ScopedPreferences preferences;
  startedBar();
  RecordingWindow window;
  // The window is ready and enabled to take the command, so an empty list at the end means the
  // field got the key first.
  window.take("EditCopy");
  window.enabled["EditCopy"] = true;
  // Created before the window is shown, so that it becomes visible together with it and can take
  // the focus.
  auto* field = new QLineEdit("Happy Birthday", window.centralWidget());
  window.showActive();
  field->setFocus();
  field->selectAll();
  // Emptied first, so the text found afterwards must have been copied by this key press.
  QApplication::clipboard()->clear();
  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Happy Birthday");
  EXPECT_TRUE(window.taken.empty());
}

TEST(MenuBar, TheSnapCheckMarkFollowsThePreference) {
  testing_support::ScopedPreferences preferences;
  MenuBar1& bar = startedBar();
  MenuItem* snap = bar.named("EditSnaptoGuides");
  // The mark is refreshed by the pass, not by the trigger, so a pass has to run before each look
  // at it.
  bar.runEnablingPass();
  EXPECT_TRUE(snap->HasCheckMark());
  snap->trigger();
  // The preference is the reverse of the mark: false shows the check, true removes it. Starting
  // from false, the first trigger stores true and the second returns it to false.
  EXPECT_TRUE(Preferences::boolForKey("disableSnapToGuides"));
  bar.runEnablingPass();
  EXPECT_FALSE(snap->HasCheckMark());
  snap->trigger();
  EXPECT_FALSE(Preferences::boolForKey("disableSnapToGuides"));
}

TEST(MenuBar, QuitSetsQuittingAndAWindowThatRefusesClearsIt) {
  testing_support::ScopedPreferences preferences;
  MenuBar1& bar = startedBar();
  RecordingWindow window;
  window.refuseClose = true;
  window.showActive();
  // Put into a known state first, so that the true seen by the window can only come from the Quit
  // command.
  framework::ui::Application::setQuitting(false);
  bar.named("FileQuit")->trigger();
  EXPECT_TRUE(window.quittingWhenAsked);
  // The refusal cancels the whole quit. If the flag stayed set, closing a window later would look
  // like part of quitting.
  EXPECT_FALSE(framework::ui::Application::quitting());
  EXPECT_TRUE(window.isVisible());
}
