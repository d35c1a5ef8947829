/*
 * Drives the running application through its own widgets, so that a test can start it once in a
 * process, act on it and read back what shows. Menu choices, clicks and keys act at once, while
 * dialogs are handled by timers armed beforehand, because a dialog that blocks its caller still
 * runs the event loop that fires them. The shelf's page is reached by running scripts in it and by
 * mouse events at the points they report. A home is set through the environment, and most helpers
 * need startProgram to have succeeded, since they go through window().
 */
#include "tests/journeys/Program.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/MenuBar1.h"
#include "app/mainWindow.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "library/cardAndStyleManager.h"
#include "platform/framework/ui/SegmentedControl.h"
#include "storage/cardManagement.h"
#include "ui/AddListControl.h"

namespace journey {

namespace {

// The result of mkdir is ignored, so a folder that already exists is fine. Parents are not made,
// so callers create them from the top down.
void makeFolder(const std::string& path) { ::mkdir(path.c_str(), 0700); }

// Matches on the item's name, not on the text a person reads. Null comes back when the
// application, the menu or the item is missing, and callers test for that.
framework::ui::MenuItem* menuItem(const std::string& menuName, const std::string& itemName) {
  MenuBar1* bar = App::instance() ? App::instance()->menus() : nullptr;
  framework::ui::MenuItem* menu = bar ? bar->named(menuName.c_str()) : nullptr;
  if (!menu) return nullptr;
  // Emitted by hand because the menu is not really opened here; whatever is connected to this
  // signal updates the items before their state is read.
  if (menu->submenu()) emit menu->submenu()->aboutToShow();
  for (int32_t i = 0; i < menu->count(); ++i)
    if (framework::ui::MenuItem* item = menu->item(i); item && item->name() == itemName) return item;
  return nullptr;
}

using dialogMatcher = std::function<bool(QWidget&)>;

// The active modal window is tried first; when there is none, or the matcher refuses it, the other
// visible modal windows are searched.
QWidget* shownModalDialog(const dialogMatcher& matches) {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible() && matches(*modal)) return modal;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->isModal() && matches(*top)) return top;
  return nullptr;
}

// A journey whose dialog never came fails, and closes whatever modal
// window is open instead of leaving it waiting for an answer.
void giveUpOnDialogs() {
  ADD_FAILURE() << "the dialog awaited never showed";
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible() && dialog->isModal())
      dialog->reject();
}

// Raises and activates the dialog, as a click on its frame does; false
// when it did not become the active window.
bool bringToFront(QWidget& dialog) {
  if (dialog.isActiveWindow()) return true;
  dialog.raise();
  dialog.activateWindow();
  return QTest::qWaitForWindowActive(&dialog, 3000);
}

// What a file dialog shows, for a failure's message; "" for other dialogs.
std::string fileDialogState(QWidget* dialog) {
  auto* files = qobject_cast<QFileDialog*>(dialog);
  if (!files) return {};
  auto* name = files->findChild<QLineEdit*>("fileNameEdit");
  const QWidget* focus = QApplication::focusWidget();
  return " (name field \"" + (name ? name->text().toStdString() : std::string()) + "\", selected \"" +
         files->selectedFiles().join("\", \"").toStdString() + "\", folder \"" +
         files->directory().absolutePath().toStdString() + "\", " + (files->isActiveWindow() ? "active" : "inactive") +
         ", focus on " + (focus ? focus->metaObject()->className() : "nothing") + ")";
}

// Acts on the dialog; while it still shows a few seconds later (a busy
// machine can swallow a click or keys typed while its folder loads), acts
// again, and after the last try rejects it as a failure, so that a journey
// never waits on a dialog nobody answers.
void answerUntilClosed(QPointer<QWidget> dialog, const std::shared_ptr<std::function<void(QWidget&)>>& act,
                       int triesLeft) {
  // The QPointer turns null when the dialog is destroyed between tries, so a closed dialog and a
  // deleted one both end the retries here.
  if (!dialog || !dialog->isVisible()) return;
  // Counts down to the failure: started with 3, the act runs at about 0, 4 and 8 seconds, and at
  // about 12 seconds a dialog still open is rejected.
  if (triesLeft == 0) {
    ADD_FAILURE() << "the dialog stayed open after its answer" << fileDialogState(dialog.data());
    if (auto* shown = qobject_cast<QDialog*>(dialog.data())) shown->reject();
    return;
  }
  (*act)(*dialog);
  QTimer::singleShot(4000, [dialog, act, triesLeft] { answerUntilClosed(dialog, act, triesLeft - 1); });
}

// Looks once every 25 ms by arming a fresh single-shot timer each time, so 2000 tries last about
// 50 seconds. The act is held by a shared pointer, so each new timer copies the pointer and not
// the function.
void pollForDialog(const dialogMatcher& matches, const std::shared_ptr<std::function<void(QWidget&)>>& act,
                   int triesLeft) {
  QTimer::singleShot(25, [matches, act, triesLeft] {
    QWidget* dialog = shownModalDialog(matches);
    if (!dialog) {
      if (triesLeft > 0)
        pollForDialog(matches, act, triesLeft - 1);
      else
        giveUpOnDialogs();
      return;
    }
    (*act)(*dialog);
  });
}

}  // namespace

std::string namedHome() {
  // getenv gives null for an unset variable, and a std::string must not be built from null.
  const char* home = std::getenv(kHomeVariable);
  return home ? home : "";
}

void useHome(const std::string& home) {
  // The home comes first, because the four folders below can't be made until their parent exists.
  makeFolder(home);
  for (const char* folder : {"config", "data", "cache", "runtime"}) makeFolder(home + "/" + folder);
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
  // The XDG rules want the runtime folder open to its owner alone, which the 0700 mode in
  // makeFolder provides.
  setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
}

std::string dataFolder() { return Mervane2015::applicationSupport()->nativePath(); }

std::string cardLibrary() { return cardManagement::usersCards()->nativePath(); }

bool startProgram() {
  static bool started = false;
  if (started) {
    ADD_FAILURE() << "the program starts once a process";
    return false;
  }
  // Set before the start-up runs, so a start that fails also uses up the one allowed in this
  // process.
  started = true;
  // The cast is unchecked: the application object must have been created as a ProgramUnderTest
  // before this is called.
  static_cast<ProgramUnderTest*>(App::instance())->start();
  // Gives null both when there is no main window and when it is of another type, so one test
  // covers the two.
  auto* shown = dynamic_cast<mainWindow::mainWindow*>(App::instance()->mainWindow());
  if (!shown) {
    ADD_FAILURE() << "start-up made no card window";
    return false;
  }
  if (!QTest::qWaitForWindowExposed(shown, 20000)) {
    ADD_FAILURE() << "the window never showed";
    return false;
  }
  // The shelf, or the editor with the card the program brought back.
  const bool ready =
      waitFor([shown] { return shown->cardShelf()->pageLoaded() || shown->myEditor()->widget()->isVisible(); }, 60000);
  if (!ready) {
    ADD_FAILURE() << "neither the shelf nor the editor came up";
    return false;
  }
  return true;
}

// Dereferences without a check, so call it only once startProgram has returned true.
mainWindow::mainWindow& window() { return *dynamic_cast<mainWindow::mainWindow*>(App::instance()->mainWindow()); }

// qWait keeps handling events while the time passes; a plain sleep would freeze the program under
// test.
void wait(int ms) { QTest::qWait(ms); }

bool waitFor(const std::function<bool()>& done, int timeoutMs) {
  return testing_support::processEventsUntil(done, timeoutMs);
}

bool chooseMenu(const std::string& menuName, const std::string& itemName) {
  framework::ui::MenuItem* item = menuItem(menuName, itemName);
  if (!item) {
    ADD_FAILURE() << "no item " << itemName << " in " << menuName;
    return false;
  }
  if (!item->Visible() || !item->Enabled()) {
    ADD_FAILURE() << menuName << " > " << item->text() << " is " << (item->Visible() ? "disabled" : "hidden");
    return false;
  }
  // If the item opens a dialog that blocks, this call returns only after the dialog closes, so its
  // answer must be armed with onNextDialog or answerNextFileDialog before the menu is chosen.
  item->trigger();
  QApplication::processEvents();
  return true;
}

// Adds no failure, unlike chooseMenu: a missing or hidden item simply counts as not enabled.
bool menuItemEnabled(const std::string& menuName, const std::string& itemName) {
  framework::ui::MenuItem* item = menuItem(menuName, itemName);
  return item && item->Visible() && item->Enabled();
}

void onNextDialog(std::function<void(QWidget& dialog)> act) {
  // The matcher accepts any modal dialog, and the act runs once with no second try, so it has to
  // close the dialog itself.
  pollForDialog([](QWidget&) { return true; }, std::make_shared<std::function<void(QWidget&)>>(std::move(act)), 2000);
}

MessageWatcher::MessageWatcher(std::vector<std::string> captions)
    : seen_(std::make_shared<std::vector<MessageSeen>>()), timer_(new QTimer) {
  // The timer's function captures this shared pointer and not the watcher, so the list it writes
  // to stays alive as long as the function does.
  std::shared_ptr<std::vector<MessageSeen>> seen = seen_;
  QObject::connect(timer_, &QTimer::timeout, [seen, captions] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (!box || !box->isVisible() || box->property("journeyAnswered").toBool()) continue;
      // Marked before the click, because a box can stay visible for another tick and would
      // otherwise be recorded and pressed twice.
      box->setProperty("journeyAnswered", true);
      seen->push_back({box->text().toStdString(), box->informativeText().toStdString()});
      QAbstractButton* pressed = box->defaultButton();
      // Walks the captions backwards so that the earliest match is the last to be stored and wins:
      // with "Cancel", "OK" and a box holding both, OK is picked first and then replaced by
      // Cancel. The '&' of a shortcut is removed, so "&OK" matches "OK".
      for (auto caption = captions.rbegin(); caption != captions.rend(); ++caption)
        for (QAbstractButton* button : box->buttons())
          if (button->text().remove('&').toStdString() == *caption) pressed = button;
      if (!pressed && !box->buttons().isEmpty()) pressed = box->buttons().front();
      QTest::mouseClick(pressed, Qt::LeftButton);
    }
  });
  timer_->start(25);
}

MessageWatcher::~MessageWatcher() { delete timer_; }

std::string MessageWatcher::transcript() const {
  std::string all;
  for (const MessageSeen& message : *seen_) all += message.text + " | " + message.informativeText + "\n";
  return all;
}

void answerNextFileDialog(const std::string& path) {
  auto act = std::make_shared<std::function<void(QWidget&)>>([path](QWidget& dialog) {
    auto* files = qobject_cast<QFileDialog*>(&dialog);
    // These are the object names inside Qt's own file dialog; a native one has no such children
    // and ends in the failure below.
    auto* name = files->findChild<QLineEdit*>("fileNameEdit");
    auto* buttons = files->findChild<QDialogButtonBox*>("buttonBox");
    if (!name || !buttons) {
      ADD_FAILURE() << "the file dialog has no name field or buttons";
      files->reject();
      return;
    }
    // A person brings the dialog to the front and clicks into its name
    // field before typing: in a dialog behind the window the name field has
    // no focus, and then the dialog selects every folder the typed path
    // passes through and writes their names over the typed text.
    if (!bringToFront(*files)) return;  // tried again a little later
    name->setFocus(Qt::MouseFocusReason);
    if (!name->hasFocus()) return;
    if (auto* list = files->findChild<QListView*>("listView")) list->clearSelection();
    // Typing then replaces what is there, including a partly typed path left by an earlier try.
    name->selectAll();
    QTest::keyClicks(name, QString::fromStdString(path));
    // The name's completions pop up over the dialog and would take the
    // click on the button; a person closes them first.
    if (QCompleter* completions = name->completer(); completions && completions->popup()->isVisible())
      completions->popup()->hide();
    if (name->text() != QString::fromStdString(path)) return;  // typed again a little later
    // Looked up by standard button and not by label, so the text shown on it does not matter.
    QAbstractButton* accept = buttons->button(QDialogButtonBox::Open);
    if (!accept) accept = buttons->button(QDialogButtonBox::Save);
    if (!accept || !accept->isEnabled()) return;
    QTest::mouseClick(accept, Qt::LeftButton);
  });
  // Polling ends at the first file dialog found; from there answerUntilClosed repeats the act.
  // Each early return above therefore means "try again in 4 seconds".
  pollForDialog([](QWidget& dialog) { return qobject_cast<QFileDialog*>(&dialog) != nullptr; },
                std::make_shared<std::function<void(QWidget&)>>(
                    [act](QWidget& dialog) { answerUntilClosed(QPointer<QWidget>(&dialog), act, 3); }),
                2000);
}

QVariant evaluateOnShelf(const std::string& script) {
  // The script's answer arrives later through a callback, perhaps after the wait below has given
  // up. Shared ownership keeps both values alive for it; on a timeout the caller gets an invalid
  // QVariant.
  auto result = std::make_shared<QVariant>();
  auto done = std::make_shared<bool>(false);
  window().cardShelf()->page()->runJavaScript(QString::fromStdString(script), [result, done](const QVariant& value) {
    *result = value;
    *done = true;
  });
  waitFor([&] { return *done; }, 15000);
  return *result;
}

bool clickOnShelf(const std::string& selector) {
  std::string quoted;
  // The selector is placed inside a single-quoted script string, so a[title='x'] has to go in as
  // a[title=\'x\'].
  for (char c : selector) quoted += c == '\'' ? std::string("\\'") : std::string(1, c);
  const QVariant centre =
      evaluateOnShelf("(function(){ var e = document.querySelector('" + quoted +
                      "'); if (!e) return null; e.scrollIntoView({block: 'center'}); var r = e.getBoundingClientRect();"
                      " return [r.left + r.width / 2, r.top + r.height / 2]; })()");
  const QVariantList point = centre.toList();
  // No matching element makes the script return null, which converts to an empty list.
  if (point.size() != 2) return false;
  wait(100);  // the scroll reaches the screen
  cardAndStyleManager* shelf = window().cardShelf();
  // The web view draws and takes input through a child widget, its focus proxy; mouse events sent
  // to the view itself would not reach the page.
  QWidget* surface = shelf->focusProxy() ? shelf->focusProxy() : shelf;
  // The page reports CSS pixels while the widget counts its own: at zoom 1.5 the point (200, 100)
  // is clicked at (300, 150).
  const double zoom = shelf->zoomFactor();
  const QPoint at(int(point[0].toDouble() * zoom), int(point[1].toDouble() * zoom));
  QTest::mouseMove(surface, at);
  QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
  return true;
}

bool waitForShelf(int timeoutMs) {
  cardAndStyleManager* shelf = window().cardShelf();
  return waitFor([shelf] { return shelf->pageLoaded(); }, timeoutMs);
}

bool showShelf() {
  if (window().myEditor()->widget()->isVisible()) {
    if (!chooseMenu("ViewMenu", "ViewCardsTemplares")) return false;
    waitFor([] { return window().cardShelf()->isVisible(); });
  }
  waitForShelf();
  return true;
}

void moveMouse(QWidget* widget, QPoint at) {
  // Moves the real pointer, in screen coordinates, for code that asks QCursor; the next line sends
  // the move event itself in the widget's coordinates.
  QCursor::setPos(widget->mapToGlobal(at));
  QTest::mouseMove(widget, at);
  QApplication::processEvents();
}

void clickAt(QWidget* widget, QPoint at) {
  moveMouse(widget, at);
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
}

void doubleClickAt(QWidget* widget, QPoint at) {
  moveMouse(widget, at);
  QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, at);
  QApplication::processEvents();
}

namespace {

// Double clicks a grid's item counted from 0 (headers skipped); false
// when it has no such item.
bool doubleClickGridItem(iconList2015r2* grid, int item) {
  if (!grid) return false;
  int seen = 0;
  for (int32_t index = 0; index < grid->count(); ++index) {
    if (grid->isHeader(index)) continue;
    const framework::ui::RectPtr cell = grid->cellOf(index);
    if (!cell) return false;
    // Counts non-header cells passed so far. With a header at index 0 and item 1 wanted, index 1
    // is skipped as 0 < 1 and index 2 is clicked.
    if (seen++ < item) continue;
    const QPoint centre(cell->Left + cell->Width / 2, cell->Top + cell->Height / 2);
    doubleClickAt(grid, centre);
    wait(300);
    return true;
  }
  return false;
}

}  // namespace

bool addFromAddPanel(int item) { return doubleClickGridItem(window().AddShapePanel(), item); }

bool addFromClipartPanel(int item) { return doubleClickGridItem(window().clipartList(), item); }

void clickSegment(QWidget* segments, int index) {
  auto* control = dynamic_cast<framework::ui::SegmentedControl*>(segments);
  if (!control) {
    ADD_FAILURE() << "not a segmented control";
    return;
  }
  // The control supplies the rectangle, so the click lands right whatever the segment's width.
  QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->segmentRect(index).center());
  QApplication::processEvents();
}

QImage grabWindow() {
  // Handles pending events first, so that changes already queued are in the picture.
  QApplication::processEvents();
  return window().grab().toImage();
}

QImage grabEditor() {
  QApplication::processEvents();
  return window().myEditor()->widget()->grab().toImage();
}

double differingFraction(const QImage& a, const QImage& b, int tolerance) {
  // Equal sizes mean that testing one image for null covers both, and it keeps the division at the
  // end from having a zero divisor.
  if (a.size() != b.size() || a.isNull()) return 1;
  // One 32-bit format for both lets each row be read as QRgb values, whatever format the images
  // came in.
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = b.convertToFormat(QImage::Format_RGB32);
  size_t differing = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
    for (int column = 0; column < x.width(); ++column) {
      // A pixel is judged by its worst channel: at tolerance 8, red 100 against 108 does not count
      // as different, 100 against 109 does.
      const int worst =
          std::max({std::abs(qRed(p[column]) - qRed(q[column])), std::abs(qGreen(p[column]) - qGreen(q[column])),
                    std::abs(qBlue(p[column]) - qBlue(q[column]))});
      differing += worst > tolerance;
    }
  }
  return double(differing) / double(size_t(x.width()) * size_t(x.height()));
}

void typeText(const QString& text, QWidget* target) {
  // Falls back from the target to the focused widget, then to the main window, so the keys have a
  // receiver even when nothing has focus.
  QWidget* into = target ? target : QApplication::focusWidget();
  if (!into) into = &window();
  QTest::keyClicks(into, text);
}

void pressKey(int key, Qt::KeyboardModifiers modifiers, QWidget* target) {
  QWidget* into = target ? target : QApplication::focusWidget();
  if (!into) into = &window();
  QTest::keyClick(into, Qt::Key(key), modifiers);
}

void clickOn(QWidget* widget, QPoint at) {
  // The point (-1, -1) stands for "not given" and becomes the centre.
  if (at == QPoint(-1, -1)) at = widget->rect().center();
  QWidget* under = widget->childAt(at);
  if (!under) under = widget;
  // The point is translated for the child that takes the click: for a child placed at (40, 10),
  // the point (50, 30) becomes (10, 20).
  clickAt(under, under->mapFrom(widget, at));
}

void dragAcross(QWidget* widget, QPoint from, QPoint to, int steps) {
  moveMouse(widget, from);
  QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
  // Multiplying before dividing makes the last step land exactly on the end point: from x 0 to 100
  // in 10 steps the pointer visits 10, 20 and so on up to 100.
  for (int step = 1; step <= steps; ++step) moveMouse(widget, from + (to - from) * step / steps);
  QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
  QApplication::processEvents();
}

bool chooseInPopup(QComboBox* popup, int row) {
  if (!popup || row < 0 || row >= popup->count()) return false;
  clickOn(popup);
  // The pick may close the window that holds the popup, and the popup and
  // its list with it.
  QPointer<QAbstractItemView> rows = popup->view();
  if (!waitFor([rows] { return rows && rows->isVisible(); }, 5000) || !rows) return false;
  const QModelIndex index = rows->model()->index(row, popup->modelColumn(), rows->rootIndex());
  // A row outside the visible part has its rectangle outside the viewport, where a click would
  // miss it, so it is scrolled in first.
  rows->scrollTo(index);
  clickAt(rows->viewport(), rows->visualRect(index).center());
  // A list that was destroyed counts as closed too, which is why the pointer is tested before it
  // is used.
  return waitFor([rows] { return !rows || !rows->isVisible(); }, 5000);
}

FolderFirstOnPath::FolderFirstOnPath(const std::string& folder)
    : path_(folder + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")),
      env_("PATH", path_.c_str()) {}

}  // namespace journey
