/*
 * Shows a window with the details of an error and offers to mail them, or composes a feedback mail
 * through the same window without showing it. install() routes unhandled exceptions here: the
 * first occurrence opens a window, fills it, logs it and shows it, while a repeat of one still on
 * display only raises that window's count. Construction gathers the system details, so the texts
 * can be assembled as soon as the constructor returns. The open windows, the start moment, the
 * clock and the exit hooks are shared by the whole process. A window deletes itself once closed,
 * so callers drop their pointer after close().
 */
#include "services/errorReporter2014r2.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "bridge/cocoa/Mervane2015HelpMenu.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "platform/framework/InputState.h"
#include "platform/framework/ScopeExit.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/TextOutputStream.h"
#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/HandledControls.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/Screens.h"
#include "platform/framework/ui/StandardArtwork.h"
#include "platform/framework/ui/TextArea.h"
#include "platform/framework/ui/WindowList.h"
#include "platform/native/AddressOpener.h"

namespace {

using framework::ui::GraphicsPtr;

constexpr const char* kEOL = "\n";
constexpr const char* kSupportItemCaption = "\u2709\uFE0F E-mail support...";
constexpr const char* kFeedbackExplanation =
    "Use this form to contact Pellorin, include name && e-mail so we can respond.";

// Function-local statics like this one are built at first use, so other static initialisers may
// call in at any time. The date stays null until init() runs.
framework::DatePtr& appStartedMoment() {
  static framework::DatePtr started;
  return started;
}

std::function<framework::DatePtr()>& clockFunction() {
  static std::function<framework::DatePtr()> clock;
  return clock;
}

std::function<void()>& preExitHook() {
  static std::function<void()> hook;
  return hook;
}

// Empty by default, in which case quitButton_Action falls back to std::exit.
std::function<void(int)>& exitFunction() {
  static std::function<void(int)> exitWith;
  return exitWith;
}

// Non-owning pointers: the constructor adds a window and the destructor removes it. Closed windows
// can still be listed until their deletion, so readers have to test closed().
std::vector<errorReporter2014r2*>& openWindows() {
  static std::vector<errorReporter2014r2*> windows;
  return windows;
}

// The first stack entry, or "" for an exception without a stack; two such exceptions then differ
// only by class and message.
std::string topFrame(const framework::RuntimeException& e) { return e.stack().empty() ? "" : e.stack().front(); }

}  // namespace

std::string errorReporter2014r2::temporaryInfo;
errorReporter2014r2::collectInfoDelegate errorReporter2014r2::gatherInforFunction;

errorReporter2014r2::errorReporter2014r2() {
  setFrameType(DocumentFrame);
  setResizeable(true);
  setFullScreenButton(false);
  setMinimumSize(600, 400);
  setMaximumSize(32000, 32000);
  resize(600, 494);
  // The anchored controls keep their distances to the content area's edges
  // at this size.
  centralWidget()->resize(600, 494);
  // Requires every instance to come from new. Qt postpones the deletion to the event loop, so a
  // handler that calls close() can still return through the object.
  setAttribute(Qt::WA_DeleteOnClose);
  CreateControls();
  AddMenuHandlers();
  placeOnFrontScreen();
  openWindows().push_back(this);
  try {
    Event_Open();
  } catch (const std::exception& e) {
    // A system query that fails ends the gathering; the report still shows.
    framework::SystemLog::log(std::string("errorReporter2014r2.Event_Open ") + e.what());
  }
}

errorReporter2014r2::~errorReporter2014r2() {
  auto& windows = openWindows();
  windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

// The content widget is the parent of every control and deletes them with the window, so the raw
// pointers and the captured this stay valid as long as the controls live. Coordinates assume the
// 600 by 494 content size set in the constructor.
void errorReporter2014r2::CreateControls() {
  QWidget* content = centralWidget();
  cautionIcon_ = new framework::ui::PaintedCanvas(content, [this](const GraphicsPtr& g) { CautionIcon_Paint(g); });
  framework::ui::place(cautionIcon_, 22, 17, 48, 48);
  cautionIcon_->setTransparent(true);
  cautionIcon_->setEraseBackground(true);

  message_ = new framework::ui::Label("", content);
  framework::ui::place(message_, 82, 14, 498, 20);
  message_->setLockRight(true);
  message_->setTextFont("System");

  explaination_ = new framework::ui::Label(defaultErrorExplaination(), content);
  framework::ui::place(explaination_, 82, 35, 498, 29);
  explaination_->setLockRight(true);
  explaination_->setTextFont("SmallSystem");
  explaination_->setMultiline(true);

  information_ = new framework::ui::TextArea(content);
  framework::ui::place(information_, 20, 86, 560, 355);
  information_->setLockRight(true);
  information_->setLockBottom(true);
  information_->setReadOnly(true);
  information_->setStyled(true);
  information_->setTextFont("SystemFixed", 10);

  // Buttons anchored to the right or bottom edge only move with it.
  sendButton_ = new framework::ui::ActionButton("Send Report", content, [this] { sendButton_Action(); });
  framework::ui::place(sendButton_, 470, 454, 110, 20);
  sendButton_->setDefaultButton(true);
  quitButton_ = new framework::ui::ActionButton("Quit", content, [this] { quitButton_Action(); });
  framework::ui::place(quitButton_, 20, 454, 60, 20);
  cancelButton_ = new framework::ui::ActionButton("Cancel", content, [this] { cancelButton_Action(); });
  framework::ui::place(cancelButton_, 378, 454, 80, 20);
  cancelButton_->setCancelButton(true);

  setTabOrder(information_, sendButton_);
  setTabOrder(sendButton_, quitButton_);
  setTabOrder(quitButton_, cancelButton_);
}

void errorReporter2014r2::Open() { layoutButtons(); }

void errorReporter2014r2::Resized() { layoutButtons(); }

// The offsets reproduce the starting positions: at 600 by 494, Send Report lands at 600 - 130 =
// 470 and Cancel at 600 - 222 = 378, both at top 494 - 40 = 454. Changing a position in
// CreateControls means changing the offset here too. Quit keeps its left edge and only follows the
// bottom.
void errorReporter2014r2::layoutButtons() {
  const int32_t width = centralWidget()->width();
  const int32_t height = centralWidget()->height();
  sendButton_->setLeft(width - 130);
  sendButton_->setTop(height - 40);
  cancelButton_->setLeft(width - 222);
  cancelButton_->setTop(height - 40);
  quitButton_->setTop(height - 40);
}

void errorReporter2014r2::AddMenuHandlers() {
  addMenuHandler(
      "FileClose", [this] { return _FileClose_Action(); }, "Ctrl+W");
}

// Centres the window on the screen that holds the centre of the frontmost window. The first screen
// serves when there is no such window or its centre lies on no screen; without any screen the
// position is left alone.
void errorReporter2014r2::placeOnFrontScreen() {
  const std::vector<framework::ui::Screen> all = framework::ui::screens();
  if (all.empty()) return;
  framework::ui::Screen chosen = all.front();
  if (framework::ui::Window* front = framework::ui::WindowList::window(0)) {
    const int32_t x = front->left() + front->QMainWindow::width() / 2;
    const int32_t y = front->top() + front->QMainWindow::height() / 2;
    // Right and bottom edges are exclusive, so a centre at x = 1440 belongs to the screen starting
    // at 1440, not to the one spanning 0 to 1439.
    for (const framework::ui::Screen& s : all)
      if (x >= s.left && x < s.left + s.width && y >= s.top && y < s.top + s.height) chosen = s;
  }
  // Uses the available area rather than the full one: with 1440 available from 0, a window 600
  // wide goes to (1440 - 600) / 2 = 420.
  move(chosen.availableLeft + (chosen.availableWidth - QMainWindow::width()) / 2,
       chosen.availableTop + (chosen.availableHeight - QMainWindow::height()) / 2);
}

// ------------------------------------------------------------------ shared

void errorReporter2014r2::init() { appStartedMoment() = currentDate(); }

framework::DatePtr errorReporter2014r2::appStarted() { return appStartedMoment(); }

// The replaceable clock behind both the start moment and the log entry times.
framework::DatePtr errorReporter2014r2::currentDate() {
  const auto& clock = clockFunction();
  return clock ? clock() : framework::Date::now();
}

void errorReporter2014r2::addToMenu(framework::ui::MenuItem* menu) {
  if (!menu) throw framework::NilObjectException("errorReporter2014r2.addToMenu no menu");
  auto* item = new framework::ui::MenuItem(kSupportItemCaption);
  item->setName("errorReporter2014r2.menuHandler");
  item->setActionHandler(menuHandler);
  menu->append(new framework::ui::MenuItem("-"));
  menu->append(item);
}

// The window never appears: sendFeedback() hands its text to the mail program and closes it, which
// also frees it.
bool errorReporter2014r2::menuHandler(framework::ui::MenuItem&) {
  auto* window = new errorReporter2014r2;
  window->sendFeedback();
  return true;
}

framework::RuntimeException errorReporter2014r2::generateError(int32_t errorNumber, const std::string& message) {
  return framework::RuntimeException(message, errorNumber);
}

void errorReporter2014r2::install() {
  framework::UnhandledException::setHandler([](const framework::RuntimeException& e) {
    // A failure that keeps recurring, for instance in a timer, would otherwise open a new window
    // each time.
    if (errorReporter2014r2* open = openReportShowing(e)) {
      open->reportRepeat();
      return true;
    }
    auto* window = new errorReporter2014r2;
    // If reportError throws, the half-filled window is closed and thereby deleted instead of
    // lingering hidden. The guard must be dismissed after success, or the report would vanish at
    // once.
    framework::ScopeExit closeUnshown([window] { window->close(); });
    window->reportError(e);
    closeUnshown.dismiss();
    return true;
  });
}

void errorReporter2014r2::setPreExitHook(std::function<void()> hook) { preExitHook() = std::move(hook); }

void errorReporter2014r2::setExitFunction(std::function<void(int)> exitWith) { exitFunction() = std::move(exitWith); }

void errorReporter2014r2::setClock(std::function<framework::DatePtr()> clock) { clockFunction() = std::move(clock); }

const std::vector<errorReporter2014r2*>& errorReporter2014r2::openReports() { return openWindows(); }

// A closed window awaiting deletion is passed over, so the same error after closing gets a fresh
// report.
errorReporter2014r2* errorReporter2014r2::openReportShowing(const framework::RuntimeException& e) {
  for (errorReporter2014r2* window : openWindows())
    if (!window->closed() && window->showsException(e)) return window;
  return nullptr;
}

// ------------------------------------------------------------------- flows

void errorReporter2014r2::setTitle(const std::string& text) {
  // The qualified call reaches the base class; an unqualified one would recurse. The finished
  // title, tag included, is read back for the log entry and the mail, so both carry the same tag
  // as the window.
  Window::setTitle(applicationName_ + " " + text + " [" + titleTag(framework::Ticks()) + "]");
}

// A delegate replaces the built-in gathering, it does not add to it.
std::string errorReporter2014r2::extraSupportText() {
  if (gatherInforFunction) return gatherInforFunction();
  return gatherOtherInformation();
}

// The title has to come first because writeReport() reads it. The report is written to the log
// before the window is shown.
void errorReporter2014r2::reportError(const framework::RuntimeException& e) {
  setTitle("Error Report");
  headline_ = Mervane2015::withAppName(defaultErrorMessage(), applicationName_);
  message_->setText(headline_);
  explaination_->setText(defaultErrorExplaination());
  const std::string report = reportText(applicationInformation_, temporaryInfo, e.errorNumber(), e.message(), e.stack(),
                                        extraSupportText(), systemInformation_);
  information_->setText(report);
  writeReport(report);
  // The identity that showsException() compares. It is recorded only once the report is filled in
  // and logged, so a window that failed earlier never absorbs repeats.
  shownClass_ = e.className();
  shownMessage_ = e.message();
  shownTopFrame_ = topFrame(e);
  reporting_ = true;
  timesReported_ = 1;
  cautionIcon_->invalidate();
  show();
  framework::ui::alertSound();
}

// The mail takes its title and body from the window, so both are set before sendViaMail(), and
// close() comes last.
void errorReporter2014r2::sendFeedback() {
  hide();
  setTitle("Feedback");
  message_->setText(Mervane2015::withAppName("Send \"<appName>\" Feedback", applicationName_));
  explaination_->setText(kFeedbackExplanation);
  information_->setText(feedbackText(applicationInformation_, temporaryInfo, extraSupportText(), systemInformation_));
  sendViaMail();
  close();
}

// The reporting_ test keeps feedback windows, whose identity fields were never filled, from
// matching an exception.
bool errorReporter2014r2::showsException(const framework::RuntimeException& e) const {
  return reporting_ && shownClass_ == e.className() && shownMessage_ == e.message() && shownTopFrame_ == topFrame(e);
}

// Builds on the stored headline, not the current label, so counts don't pile up: the second
// occurrence shows "(2 times)", the third "(3 times)". Repeats are not logged again.
void errorReporter2014r2::reportRepeat() {
  ++timesReported_;
  message_->setText(headline_ + " (" + std::to_string(timesReported_) + " times)");
  show();
  raise();
  activateWindow();
}

// ----------------------------------------------------------- log and mail

framework::FolderItemPtr errorReporter2014r2::reportFile() const {
  const framework::FolderItemPtr folder = Mervane2015::applicationSupport();
  // Thrown as an IOException so that writeReport() catches it and falls back to the system log.
  if (!folder) throw framework::IOException("errorReporter2014r2.reportFile there is no application data folder");
  std::vector<framework::FolderItemPtr> missing;
  // Climbs to the nearest existing ancestor, collecting deepest first; the reverse loop then
  // creates parents before children. If A exists but A/B/C does not, the list is C, B and the
  // creation order B, C.
  for (framework::FolderItemPtr at = folder; at && !at->exists(); at = at->parent()) missing.push_back(at);
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) (*it)->createAsFolder();
  return folder->child(applicationName_ + " error report.log");
}

void errorReporter2014r2::writeReport(const std::string& report) {
  // Without a bundle identifier no file is touched and the whole report goes to the system log.
  if (bundleIdentifier_.empty()) {
    framework::SystemLog::log("errorReporter2014r2.reportError " + report);
    return;
  }
  try {
    const framework::DatePtr written = currentDate();
    framework::TextOutputStream log = framework::TextOutputStream::append(reportFile());
    log.write(logEntry(*written, title(), report));
    log.close();
  } catch (const framework::IOException& failure) {
    framework::SystemLog::log(
        "errorReporter2014r2.reportError Unable to write the error report to disk, because of a IOException " +
        std::to_string(failure.errorNumber()) + " " + failure.message());
    // The full report follows the failure notice, so its text survives when the file can't be
    // written.
    framework::SystemLog::log("errorReporter2014r2.reportError " + report);
  }
}

void errorReporter2014r2::sendViaMail() {
  native::openAddress(mailURL(Mervane2015::linkAddress("supportEmail").toUTF8(), title(), information_->text()));
}

// ---------------------------------------------------------------- handlers

void errorReporter2014r2::sendButton_Action() {
  sendViaMail();
  close();
}

void errorReporter2014r2::cancelButton_Action() { close(); }

bool errorReporter2014r2::_FileClose_Action() {
  close();
  return true;
}

void errorReporter2014r2::quitButton_Action() {
  // Works on a copy, so the hook may replace or clear itself through setPreExitHook() while it
  // runs.
  if (const std::function<void()> hook = preExitHook()) {
    try {
      hook();
    } catch (...) {
      // Quitting goes on whatever the autosave met.
    }
  }
  // std::exit does not return, but a replacement may; the window then simply stays open.
  if (const std::function<void(int)> exitWith = exitFunction())
    exitWith(0);
  else
    std::exit(0);
}
