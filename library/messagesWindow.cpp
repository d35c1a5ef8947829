/*
 * Shows a message catalogue that lies on disk, or builds one first, by switching one window
 * between a progress page and a viewer page. Opening with a readable folder goes straight to the
 * viewer; otherwise a thread runs the generator while a timer polls it. The thread and the timer
 * meet in generator_ and failure_: the build leaves its counts, completion flag and error text
 * there, and the ticks carry them into the controls. generator_.messagesFolder also bounds what
 * the viewer may load, so it is set before a page is shown. Closing kills a running build and puts
 * off deletion until its thread has stopped.
 */
#include "library/messagesWindow.h"

#include <cmath>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/tarnwellWindow.h"
#include "platform/framework/InputState.h"
#include "platform/framework/String.h"

namespace messagesWindow {

namespace {

messagesWindow* theWindow = nullptr;

const char* const kThemeListName = "themeList.html";
const char* const kIndexName = "index.html";

// Window, panel and progress geometry, in window points.
constexpr int32_t kWidth = 600, kHeight = 400;
// The panel overhangs the window by 13 points on both sides: it starts at -13 and ends at -13 +
// 626 = 613 in a window 600 wide. Children placed in window coordinates must subtract kPanelLeft.
constexpr int32_t kPanelLeft = -13, kPanelWidth = 626;
constexpr int32_t kCanvasLeft = 140, kCanvasTop = 150, kCanvasWidth = 320, kCanvasHeight = 100;
constexpr int32_t kProgressPeriod = 333;

// The item lies inside the folder once the links on both paths are
// resolved; a missing item lies nowhere.
bool liesInside(const framework::FolderItem& item, const framework::FolderItem& folder) {
  const std::string path = item.resolvedPath();
  std::string base = folder.resolvedPath();
  if (path.empty() || base.empty()) return false;
  // The closing slash keeps a sibling with the same prefix out: for the folder "/a/messages",
  // "/a/messagesOld/x.html" fails the comparison while "/a/messages/x.html" passes. The folder
  // itself does not count as inside.
  if (base.back() != '/') base.push_back('/');
  return path.size() > base.size() && path.compare(0, base.size(), base) == 0;
}

double modifiedAt(const framework::FolderItemPtr& file) { return file->modificationUnixSeconds(); }

}  // namespace

// The viewer, whose navigation requests go to the window.
class messagesWindow::viewer : public framework::web::HTMLViewer {
 public:
  viewer(messagesWindow* owner, QWidget* parent) : HTMLViewer(parent), owner_(owner) {}

 protected:
  bool CancelLoad(const std::string& url) override { return owner_->HTMLViewer1_CancelLoad(url); }

 private:
  messagesWindow* owner_;
};

// The build's thread. The window forgets itself here when it goes first.
class messagesWindow::thread : public framework::Thread {
 public:
  explicit thread(messagesWindow* owner) : owner_(owner) {}
  // Not owned. The window's destructor sets it to null, and Run then does nothing.
  messagesWindow* owner_;

 protected:
  void Run() override {
    if (owner_) owner_->HTMLGenerator_Run();
  }
};

messagesWindow* messagesWindow::instance() {
  if (!theWindow) {
    // Assigned before show, so a call to existing() or instance() made while the window is being
    // shown finds this window and makes no second one.
    theWindow = new messagesWindow();
    theWindow->show();
  }
  return theWindow;
}

messagesWindow* messagesWindow::existing() { return theWindow; }

void messagesWindow::viewMessages() {
  messagesWindow* window = instance();
  window->show();
  window->raise();
  window->activateWindow();
}

framework::FolderItemPtr messagesWindow::shippedFolder() { return Mervane2015::resourcesChild(kFolderName); }

framework::FolderItemPtr messagesWindow::builtFolder() { return Mervane2015::applicationSupportChild(kFolderName); }

framework::FolderItemPtr messagesWindow::readableFolder() {
  const framework::FolderItemPtr shipped = shippedFolder();
  const framework::FolderItemPtr built = builtFolder();
  const bool shippedThere = shipped && shipped->isFolder();
  if (built && built->isFolder()) {
    const framework::FolderItemPtr builtList = built->child(kThemeListName);
    const framework::FolderItemPtr shippedList = shippedThere ? shipped->child(kThemeListName) : nullptr;
    // The built list wins a tie: with both modified at second 1000 the built folder is answered,
    // with the shipped one at 1001 the shipped folder. A built folder without the list file is
    // passed over, because the list is the last page a build writes.
    if (builtList->exists() && !builtList->isFolder() &&
        (!shippedList || !shippedList->exists() || modifiedAt(builtList) >= modifiedAt(shippedList)))
      return built;
  }
  return shippedThere ? shipped : nullptr;
}

void messagesWindow::buildCatalogue(const framework::FolderItemPtr& folder,
                                    const framework::FolderItemPtr& staticSource) {
  // A generator of its own, so a window that is open keeps its counts and folder.
  messagesGenerator build;
  build.messagesFolder = folder;
  build.staticSource = staticSource;
  build.HTMLGenerator_Run();
}

messagesWindow::messagesWindow() {
  Layout();
  CreateControls();
}

messagesWindow::~messagesWindow() {
  if (theWindow == this) theWindow = nullptr;
  auto* build = static_cast<thread*>(generatorThread_.get());
  // The owner is cleared before the kill, so a thread that has yet to enter Run finds no window to
  // call.
  build->owner_ = nullptr;
  if (build->isRunning()) build->kill();
}

void messagesWindow::Layout() {
  setTitle("Messages");
  resize(kWidth, kHeight);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  setFrameType(FloatingFrame);
  setCloseButton(true);
  setMinimizeButton(true);
  setMaximizeButton(false);
  setFullScreenButton(false);
  setResizeable(true);
}

void messagesWindow::CreateControls() {
  QWidget* content = centralWidget();
  pagePanel_ = new framework::ui::PagePanel(2, content);
  pagePanel_->setLeft(kPanelLeft);
  pagePanel_->setTop(0);
  pagePanel_->setWidth(kPanelWidth);
  pagePanel_->setHeight(kHeight);
  pagePanel_->setLockRight(true);
  pagePanel_->setLockBottom(true);
  pagePanel_->setValue(0);

  canvas_ = new framework::ui::Canvas(pagePanel_->page(0));
  canvas_->setTransparent(true);
  canvas_->setEraseBackground(true);
  // Window coordinates turned into panel coordinates: 140 - (-13) = 153. Resized repeats this sum
  // for other window sizes.
  canvas_->setLeft(kCanvasLeft - kPanelLeft);
  canvas_->setTop(kCanvasTop);
  canvas_->setWidth(kCanvasWidth);
  canvas_->setHeight(kCanvasHeight);

  label_ = new framework::ui::Label("Building Messages List...", canvas_);
  label_->setLeft(20);
  label_->setTop(20);
  label_->setWidth(280);
  label_->setHeight(20);
  label_->setTextAlign(framework::ui::Label::AlignLeft);

  progressBar_ = new framework::ui::ProgressBar(canvas_);
  progressBar_->setLeft(20);
  progressBar_->setTop(52);
  progressBar_->setWidth(280);
  progressBar_->setHeight(20);
  progressBar_->setMaximumValue(0);
  progressBar_->setValue(0);

  // Covers 44 to 96 of the canvas and so overlaps the bar at 52 to 72; the two are not meant to be
  // visible together, and showFailure swaps them.
  reason_ = new framework::ui::Label("", canvas_);
  reason_->setLeft(20);
  reason_->setTop(44);
  reason_->setWidth(280);
  reason_->setHeight(52);
  reason_->setMultiline(true);
  reason_->setTextSize(11);
  reason_->setVisible(false);

  viewer_ = new viewer(this, pagePanel_->page(1));
  // Cancels the panel's overhang, so the viewer begins at the window's left edge.
  viewer_->setLeft(-kPanelLeft);
  viewer_->setTop(0);
  viewer_->setWidth(kWidth);
  viewer_->setHeight(kHeight);
  viewer_->setLockRight(true);
  viewer_->setLockBottom(true);
  // The comma runs the viewer's command first and then answers true, whatever the command itself
  // returns.
  addMenuHandler("EditClear", [this] { return viewer_->clear(), true; });
  addMenuHandler("EditCopy", [this] { return viewer_->copy(), true; });
  addMenuHandler("EditCut", [this] { return viewer_->cut(), true; });
  addMenuHandler("EditPaste", [this] { return viewer_->paste(), true; });
  addMenuHandler("EditSelectAll", [this] { return viewer_->selectAll(), true; });

  // Only made here; startBuild starts it, so a window that finds a readable catalogue never runs
  // it.
  generatorThread_ = std::make_shared<thread>(this);
  generatorThread_->setPriority(5);

  progressTimer_ = std::make_unique<framework::Timer>();
  progressTimer_->setMode(framework::Timer::Mode::Off);
  progressTimer_->setPeriod(kProgressPeriod);
  progressTimer_->setActionHandler([this](framework::Timer&) { progressTimer_Action(); });

  closeTimer_ = std::make_unique<framework::Timer>();
  closeTimer_->setPeriod(1);
  closeTimer_->setActionHandler([this](framework::Timer&) { closeTimer_Action(); });
}

void messagesWindow::Open() {
  tarnwell::setFrameAutoSave(this, "messagesWindow");
  Resized();
  const framework::FolderItemPtr readable = readableFolder();
  // The key forces a new build even when a catalogue could be shown.
  if (readable && !framework::optionKeyDown()) {
    generator_.messagesFolder = readable;
    displayFolder();
    return;
  }
  startBuild();
}

void messagesWindow::startBuild() {
  // Both folders are set before the thread starts, since the generator reads them as soon as it
  // runs.
  generator_.messagesFolder = builtFolder();
  generator_.staticSource = shippedFolder();
  progressTimer_->setMode(framework::Timer::Mode::Multiple);
  generatorThread_->start();
}

void messagesWindow::HTMLGenerator_Run() {
  try {
    generator_.HTMLGenerator_Run();
  } catch (const std::exception& e) {
    // Shown by the next tick; the error goes on to the unhandled-error hook.
    failure_ = e.what();
    // An empty text would read as "no failure" in progressTimer_Action, and the progress page
    // would then wait without end; hence the stand-by wording.
    if (failure_.empty()) failure_ = "the build failed.";
    throw;
  }
}

void messagesWindow::progressTimer_Action() {
  // Each control is set only when its number has changed, so a tick without progress leaves the
  // bar alone.
  if (progressBar_->maximumValue() != generator_.scanCount) progressBar_->setMaximumValue(generator_.scanCount);
  if (progressBar_->value() != generator_.scanPosition) progressBar_->setValue(generator_.scanPosition);
  if (generator_.completedBuild) {
    displayFolder();
    progressTimer_->setMode(framework::Timer::Mode::Off);
  } else if (!failure_.empty()) {
    showFailure();
  }
}

void messagesWindow::showFailure() {
  progressTimer_->setMode(framework::Timer::Mode::Off);
  label_->setText(kFailureText);
  reason_->setText(failure_);
  reason_->setVisible(true);
  progressBar_->setVisible(false);
}

void messagesWindow::displayFolder() {
  pagePanel_->setValue(1);
  if (generator_.messagesFolder) viewer_->LoadPage(generator_.messagesFolder->child(kIndexName));
  progressTimer_->setMode(framework::Timer::Mode::Off);
}

void messagesWindow::Resized() {
  const int32_t x = int32_t(std::trunc((double(QMainWindow::width()) - kCanvasWidth) / 2));
  const int32_t y = int32_t(std::trunc((double(QMainWindow::height()) - kCanvasHeight) / 2));
  // The canvas is centred in the window, then shifted into the panel's coordinates. At 600 by 400,
  // x is (600 - 320) / 2 = 140 and becomes 153, and y is (400 - 100) / 2 = 150, the places
  // CreateControls gave it.
  canvas_->setLeft(x - pagePanel_->left());
  canvas_->setTop(y - pagePanel_->top());
}

bool messagesWindow::HTMLViewer1_CancelLoad(const std::string& url) {
  if (!framework::startsWithIgnoringASCIICase(url, "file:") || !generator_.messagesFolder) return true;
  const framework::FolderItemPtr item = framework::FolderItem::fromURL(url.substr(0, url.find_first_of("?#")));
  return !item || !liesInside(*item, *generator_.messagesFolder);
}

bool messagesWindow::CancelClose() {
  // Only asks the build to end; Close then finds out whether the thread is still unwinding.
  if (generatorThread_->isRunning()) generatorThread_->kill();
  return false;
}

void messagesWindow::Close() {
  progressTimer_->setMode(framework::Timer::Mode::Off);
  // Cleared at once rather than on deletion, so a request made while this window waits for its
  // thread gets a new window and not the one going away.
  if (theWindow == this) theWindow = nullptr;
  if (generatorThread_->isRunning()) {
    closeTimer_->setMode(framework::Timer::Mode::Multiple);  // a killed build unwinds first
    return;
  }
  deleteLater();
}

void messagesWindow::closeTimer_Action() {
  // The thread still uses generator_ and failure_ while it unwinds, so deletion waits for a tick
  // that finds it stopped.
  if (generatorThread_->isRunning()) return;
  closeTimer_->setMode(framework::Timer::Mode::Off);
  deleteLater();
}

}  // namespace messagesWindow
