/*
 * Builds the scan window and carries what the scan finds into its controls. The Run button copies
 * the check boxes into flags and starts the thread, whose Run goes back to the window through an
 * owner pointer. The scan leaves text in a queue and a progress number in a member, and arms a
 * timer for each; the timer actions then fill the list and move the bar. A file-wide pointer names
 * the current window, and every way of closing clears it before the window is deleted. A window
 * closed during a scan has to wait until the thread has ended, which a third timer polls for.
 */
#include "library/styleDiagnostics.h"

#include <chrono>

#include "images/imageManagement.h"
#include "platform/framework/RuntimeStatistics.h"
#include "platform/framework/String.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/Application.h"

namespace styleDiagnostics {

namespace {

// How long a turn of the scan's thread may hold the main thread before a
// yield gives it back.
constexpr int32_t kScanTurnMicroseconds = 100;

// Filled by instance(), and emptied as soon as a window is given up, not when it is finally
// deleted. In between, instance() therefore makes a new window and does not hand out the dying
// one.
styleDiagnostics* theWindow = nullptr;
// Shared by all windows and read afresh on each turn, so a replacement takes effect during a
// running scan.
styleDiagnostics::StretchObserver stretchObserver;

// These kinds are mere markers. updateTimer_Action takes any other kind to be the identifier of an
// image to show beside the row.
bool isPlainKind(const std::string& kind) {
  const framework::String k(kind);
  return k == framework::String("error") || k == framework::String("header") || k == framework::String("none");
}

}  // namespace

// The list, whose cell painting goes to the window's handlers.
class styleDiagnostics::listbox : public framework::ui::Listbox {
 public:
  listbox(styleDiagnostics* owner, QWidget* parent) : Listbox(parent), owner_(owner) {}

 protected:
  bool CellBackgroundPaint(const framework::ui::GraphicsPtr& g, int32_t row, int32_t column) override {
    return owner_->Listbox1_CellBackgroundPaint(g, row, column);
  }
  bool CellTextPaint(const framework::ui::GraphicsPtr& g, int32_t row, int32_t column, int32_t x, int32_t y) override {
    return owner_->Listbox1_CellTextPaint(g, row, column, x, y);
  }

 private:
  styleDiagnostics* owner_;
};

// The scan's thread. The window forgets itself here when it goes first.
class styleDiagnostics::thread : public framework::Thread {
 public:
  explicit thread(styleDiagnostics* owner) : owner_(owner) {}
  styleDiagnostics* owner_;

 protected:
  // The owner is null once the window's destructor has run, so a thread that gets its first turn
  // after that does nothing.
  void Run() override {
    if (owner_) owner_->styleScanner_Run();
  }
};

class styleDiagnostics::button : public framework::ui::PushButton {
 public:
  button(styleDiagnostics* owner, QWidget* parent) : PushButton("Run", parent), owner_(owner) {}

 protected:
  void Action() override { owner_->RunButton_Action(); }

 private:
  styleDiagnostics* owner_;
};

styleDiagnostics* styleDiagnostics::instance() {
  if (!theWindow) theWindow = new styleDiagnostics();
  return theWindow;
}

styleDiagnostics* styleDiagnostics::existing() { return theWindow; }

double styleDiagnostics::memoryInUse() { return double(framework::RuntimeStatistics::allocatedBytes()); }

void styleDiagnostics::setStretchObserver(StretchObserver observer) { stretchObserver = std::move(observer); }

styleDiagnostics::styleDiagnostics() {
  Layout();
  CreateControls();
}

// The pointer is cleared only if it still names this window, because Close() may already have
// released it and instance() may have stored a newer one. The cast relies on _CreateControls0
// having put a thread of this class into styleScanner_. Its owner is cleared before the kill, so
// the thread object, which is shared and can outlive the window, keeps no pointer to it.
styleDiagnostics::~styleDiagnostics() {
  if (theWindow == this) theWindow = nullptr;
  auto* scanner = static_cast<thread*>(styleScanner_.get());
  scanner->owner_ = nullptr;
  if (scanner->isRunning()) scanner->kill();
}

void styleDiagnostics::Layout() {
  setTitle("Snapfit Style Diagnostics");
  resize(600, 400);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  setFrameType(DocumentFrame);
  setMinimizeButton(true);
  setMaximizeButton(false);
  setFullScreenButton(false);
  setResizeable(true);
}

void styleDiagnostics::CreateControls() { _CreateControls0(); }

void styleDiagnostics::_CreateControls0() {
  QWidget* content = centralWidget();

  listbox_ = new listbox(this, content);
  listbox_->setLeft(0);
  listbox_->setTop(49);
  listbox_->setWidth(600);
  listbox_->setHeight(322);
  listbox_->setLockRight(true);
  listbox_->setLockBottom(true);
  listbox_->setColumnCount(2);
  // Column 1 has no width: it holds each row's kind, out of sight, for Listbox1_CellTextPaint to
  // read.
  listbox_->setColumnWidths("100%, 0");
  listbox_->setHasHeading(false);
  listbox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  listbox_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  listbox_->setDefaultRowHeight(32);
  QFont small = listbox_->font();
  small.setPointSizeF(11);
  listbox_->setFont(small);
  listbox_->setRequiresSelection(false);

  updateTimer_ = std::make_unique<framework::Timer>();
  // Off means that nothing is waiting. AddMessage switches the timer to Single, and
  // updateTimer_Action switches it back once the queue is empty.
  updateTimer_->setMode(framework::Timer::Mode::Off);
  updateTimer_->setPeriod(1);
  updateTimer_->setActionHandler([this](framework::Timer&) { updateTimer_Action(); });

  closeTimer_ = std::make_unique<framework::Timer>();
  closeTimer_->setPeriod(1);
  closeTimer_->setActionHandler([this](framework::Timer&) { closeTimer_Action(); });

  styleScanner_ = std::make_shared<thread>(this);
  styleScanner_->setPriority(5);
  // The scan yields between elements, pages and styles: a turn of this
  // length keeps the main thread answering without a round per element.
  styleScanner_->setTurnSlice(kScanTurnMicroseconds);
  // The function captures nothing of the window, so the thread can go on calling it after the
  // window is gone.
  styleScanner_->setTurnObserver([](double microseconds) {
    if (stretchObserver) stretchObserver(microseconds);
  });

  progressBar_ = new framework::ui::ProgressBar(content);
  progressBar_->setLeft(4);
  progressBar_->setTop(374);
  progressBar_->setWidth(576);
  progressBar_->setHeight(20);
  progressBar_->setLockRight(true);
  progressBar_->setMaximumValue(100);
  progressBar_->setValue(0);

  progressBarUpdator_ = std::make_unique<framework::Timer>();
  progressBarUpdator_->setMode(framework::Timer::Mode::Off);
  progressBarUpdator_->setPeriod(1);
  progressBarUpdator_->setActionHandler([this](framework::Timer&) { progressBarUpdator_Action(); });

  const auto checkBox = [content](const std::string& caption, int32_t left, int32_t width) {
    auto* box = new framework::ui::CheckBox(caption, content);
    box->setLeft(left);
    box->setTop(14);
    box->setWidth(width);
    box->setHeight(20);
    box->setValue(false);
    return box;
  };
  addBlankMessages_ = checkBox("Add Blank Messages", 20, 176);
  updatePreviews_ = checkBox("Update Previews", 188, 130);

  runButton_ = new button(this, content);
  runButton_->setLeft(500);
  runButton_->setTop(14);
  runButton_->setWidth(80);
  runButton_->setHeight(20);
  runButton_->setDefaultButton(false);
  runButton_->setCancelButton(false);

  userLibrary_ = checkBox("User Library", 330, 130);

  setTabOrder(listbox_, addBlankMessages_);
  setTabOrder(addBlankMessages_, updatePreviews_);
  setTabOrder(updatePreviews_, runButton_);
  setTabOrder(runButton_, userLibrary_);
}

// Neither position is covered by the controls' locks, so both are worked out anew from the window
// size. At the initial 600 by 400 this gives 600 - 100 = 500 and 400 - 26 = 374, the same places
// _CreateControls0 uses; a change there needs the same change here.
void styleDiagnostics::Resized() {
  // The button keeps its distance to the right edge, the bar to the bottom.
  runButton_->setLeft(width() - 100);
  progressBar_->setTop(height() - 26);
}

// True keeps the window open. With a scan running and no quit under way, the window is only hidden
// and the close timer takes over its removal.
bool styleDiagnostics::CancelClose() {
  if (!styleScanner_->isRunning()) return false;
  if (framework::ui::Application::quitting()) {
    styleScanner_->kill();
    return false;
  }
  hide();
  removeAfterScan();
  return true;
}

void styleDiagnostics::Close() {
  if (styleScanner_->isRunning()) {
    removeAfterScan();  // a killed scan unwinds first
    return;
  }
  // deleteLater() deletes only when control is back in the event loop, so the pointer has to be
  // cleared first.
  if (theWindow == this) theWindow = nullptr;
  deleteLater();
}

// Multiple makes the timer fire again and again, since one shot could come while the scan still
// runs; closeTimer_Action ends the polling.
void styleDiagnostics::removeAfterScan() { closeTimer_->setMode(framework::Timer::Mode::Multiple); }

// While the scan runs, the timer simply stays on and asks again. After that the polling stops in
// either case, and a window that is visible again needs another close to be removed.
void styleDiagnostics::closeTimer_Action() {
  if (styleScanner_->isRunning()) return;
  closeTimer_->setMode(framework::Timer::Mode::Off);
  // Shown again meanwhile (the menu command), the window stays.
  if (!isHidden()) return;
  if (theWindow == this) theWindow = nullptr;
  deleteLater();
}

void styleDiagnostics::RunButton_Action() {
  // The copying comes before the test for a running scan, so that a press during a scan also
  // changes the flags. A new scan finds them filled in on its first turn.
  scanBlankMessages = addBlankMessages_->value();
  scanUpdatePreviews = updatePreviews_->value();
  scanUserLibrary = userLibrary_->value();
  if (styleScanner_->isRunning()) {
    framework::SystemLog::log("styleDiagnostics.RunButton_Action a scan is running; it takes the new options");
    return;
  }
  styleScanner_->start();
}

void styleDiagnostics::AddMessage(const std::string& text, const std::string& kind) {
  updateMessage_.emplace_back(text, kind);
  // An armed timer is left alone: however many messages arrive before it fires, one action shows
  // them all.
  if (updateTimer_->mode() == framework::Timer::Mode::Off) updateTimer_->setMode(framework::Timer::Mode::Single);
}

// Only the last header is remembered, so a run of findings under one style shares a single header
// row. The headers A, A, B, A give the rows A, B, A. An empty header before any other is dropped,
// as the remembered text starts out empty.
void styleDiagnostics::addHeader(const std::string& header) {
  if (framework::String(header) == framework::String(currentStyleHeader_)) return;
  AddMessage(header, "header");
  currentStyleHeader_ = header;
}

// Only the newest value is kept: if 10, 11 and 12 arrive before the timer fires, the bar goes
// straight to 12. The value -2 is a signal to hide the bar.
void styleDiagnostics::UpdateProgressBar(int32_t value) {
  newProgressBarValue_ = value;
  if (progressBarUpdator_->mode() == framework::Timer::Mode::Off)
    progressBarUpdator_->setMode(framework::Timer::Mode::Single);
}

void styleDiagnostics::progressBarUpdator_Action() {
  if (newProgressBarValue_ == -2)
    progressBar_->setVisible(false);
  else
    progressBar_->setValue(newProgressBarValue_);
  progressBarUpdator_->setMode(framework::Timer::Mode::Off);
}

// Empties the queue from the front, one row per message. Each yield lets the scan run and queue
// more, and the loop picks those up in the same action. The message is moved out and popped before
// the yield, so it is off the queue whenever other code runs.
void styleDiagnostics::updateTimer_Action() {
  while (!updateMessage_.empty()) {
    const std::pair<std::string, std::string> message = std::move(updateMessage_.front());
    updateMessage_.pop_front();
    listbox_->addRow(message.first);
    const int32_t row = listbox_->lastIndex();
    listbox_->setCell(row, 1, message.second);
    // The picture is optional: each step runs only if the one before gave a result, and the text
    // row stands without it. The size of 32 matches the default row height.
    if (!isPlainKind(message.second)) {
      // A kind naming no image, or an image that cannot be had, gives no picture.
      if (const auto reference = imageManagement::getImageByUUID(framework::String(message.second)))
        if (const auto image = reference->getImage(pageLayout::drawMode(0)))
          if (const auto scaled = image->setSize(32, 32, 16))
            if (const auto picture = scaled->pictureValue()) listbox_->setRowPicture(row, picture);
    }
    listbox_->setScrollPosition(row);
    framework::Thread::yieldNow();
  }
  // There is no yield between the last test of the queue and this line, so the scan cannot slip a
  // message in between and find the timer still armed with nobody left to show it.
  updateTimer_->setMode(framework::Timer::Mode::Off);
}

// Gives rows 0, 2, 4 and so on a white ground over the whole cell; odd rows get nothing painted
// here.
bool styleDiagnostics::Listbox1_CellBackgroundPaint(const framework::ui::GraphicsPtr& g, int32_t row, int32_t) {
  if (row % 2 == 0) {
    g->setForeColor(framework::Color::rgb(255, 255, 255));
    g->fillRect(0, 0, g->width(), g->height());
  }
  return false;
}

bool styleDiagnostics::Listbox1_CellTextPaint(const framework::ui::GraphicsPtr& g, int32_t row, int32_t column, int32_t,
                                              int32_t) {
  // Bold is set or cleared for every cell, so a header's bold does not carry over into the cell
  // painted next. The kind comes from column 1 whichever column is being painted.
  g->setBold(framework::String(listbox_->cell(row, 1)) == framework::String("header"));
  g->drawString(listbox_->cell(row, column), 0, g->textHeight(), g->width());
  return true;
}

// The steady clock does not jump when the system time is changed. Its starting point is arbitrary,
// so only the difference between two readings means anything.
double styleDiagnostics::microsecondClock() {
  return double(
      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void styleDiagnostics::yieldScan() { framework::Thread::yieldNow(); }

}  // namespace styleDiagnostics
