#pragma once
// The program as a person meets it: started the way main starts it, then
// used through its window alone: menu choices, clicks and keys on the real
// widgets, the dialogs' own fields and buttons, clicks on the card shelf's
// page where its items show. What a journey learns it reads from the
// window's pixels, the page shown on the shelf and the files on disk.
#include <QImage>
#include <QPoint>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "tests/support/TestSupport.h"

class QComboBox;
class QTimer;
class QWidget;

namespace mainWindow {
class mainWindow;
}

namespace journey {

// The variable that names a child's home to the journey program.
constexpr const char* kHomeVariable = "MERROWICK_JOURNEY_HOME";

// The home named by kHomeVariable; "" when none is.
std::string namedHome();
// Makes `home` the home of this process, with its XDG folders inside.
void useHome(const std::string& home);
// The program's data folder (its card library, shelf page and settings).
std::string dataFolder();
// The card library: one folder per card.
std::string cardLibrary();

// The application object; the background work that reaches the network
// (news, sign-up, updates) is left out of every journey.
class ProgramUnderTest : public App {
 public:
  using App::App;
  void start() { Open(); }

 protected:
  void offerSubscriptionSilently() override {}
  void startNewsCheck() override {}
  void startUpdateCheck() override {}
};

// Runs the start-up and shows the main window with its shelf loaded;
// false (with the reason added as a failure) when it did not come up.
// Once a process.
bool startProgram();
mainWindow::mainWindow& window();

// Lets the program run for a while (events, timers, the web engine).
void wait(int ms);
// Lets the program run until `done` or the time passed; answers `done`.
bool waitFor(const std::function<bool()>& done, int timeoutMs = 20000);

// Opens the menu of that name (its enabling runs, as a person's opening
// does) and chooses its item of that name; false (a failure added) when
// the item is missing, hidden or disabled.
bool chooseMenu(const std::string& menuName, const std::string& itemName);
// Whether the item shows enabled once its menu is opened.
bool menuItemEnabled(const std::string& menuName, const std::string& itemName);

// Runs `act` on the next modal dialog once it shows (polled on the event
// loop, so that a dialog whose exec blocks the caller is reached).
void onNextDialog(std::function<void(QWidget& dialog)> act);
// The texts a message box showed.
struct MessageSeen {
  std::string text;
  std::string informativeText;
};
// While it lives, every message box that shows is read and answered: the
// first of `captions` among its buttons is pressed, else its default one.
class MessageWatcher {
 public:
  explicit MessageWatcher(std::vector<std::string> captions = {"Cancel", "OK"});
  ~MessageWatcher();
  MessageWatcher(const MessageWatcher&) = delete;
  MessageWatcher& operator=(const MessageWatcher&) = delete;
  const std::vector<MessageSeen>& seen() const { return *seen_; }
  // Every message's text and informative text, one message a line.
  std::string transcript() const;

 private:
  std::shared_ptr<std::vector<MessageSeen>> seen_;
  QTimer* timer_;
};
// On the next file dialog: types the path into its name field and presses
// its accept button ("Open" or "Save").
void answerNextFileDialog(const std::string& path);

// The card shelf's page: a script's result, and a real mouse click on the
// centre of the first element the CSS selector finds (scrolled into view
// first); false when there is none.
QVariant evaluateOnShelf(const std::string& script);
bool clickOnShelf(const std::string& selector);
// Waits until the shelf shows a freshly loaded page.
bool waitForShelf(int timeoutMs = 30000);
// Goes to the shelf through View > Cards when the editor shows, and waits
// for its page; false when the menu item could not be chosen.
bool showShelf();

// The mouse pointer moved over that point of the widget (controls that ask
// where the pointer is find it there).
void moveMouse(QWidget* widget, QPoint at);
// A click and a double click there, the pointer moved there first.
void clickAt(QWidget* widget, QPoint at);
void doubleClickAt(QWidget* widget, QPoint at);
// A click on whatever shows at that point of the widget (its centre by
// default): the deepest child there takes it, as the window system's does.
void clickOn(QWidget* widget, QPoint at = QPoint(-1, -1));
// A press at `from`, the pointer moved to `to` in steps, and a release.
void dragAcross(QWidget* widget, QPoint from, QPoint to, int steps = 10);
// Opens the popup's list with a click and clicks its row; false when the
// row is not there or the list did not open and close. The popup may be
// gone afterwards (a pick can close the window that held it).
bool chooseInPopup(QComboBox* popup, int row);

// Double clicks the Add panel's (or the clip-art panel's) item counted
// from 0 (headers skipped); false when it has no such item.
bool addFromAddPanel(int item);
bool addFromClipartPanel(int item);

// A click on the segment of a toolbar's segmented control.
void clickSegment(QWidget* segments, int index);

// What the window and the editor show.
QImage grabWindow();
QImage grabEditor();

// The fraction of pixels whose channels differ by more than `tolerance`;
// 1 when the sizes differ.
double differingFraction(const QImage& a, const QImage& b, int tolerance = 8);

// Keys typed into the focused widget (or `target`).
void typeText(const QString& text, QWidget* target = nullptr);
void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* target = nullptr);

// While it lives, the folder comes first on PATH: the program runs the
// tools put there in place of the system's.
class FolderFirstOnPath {
 public:
  explicit FolderFirstOnPath(const std::string& folder);

 private:
  std::string path_;
  testing_support::ScopedEnv env_;
};

}  // namespace journey
