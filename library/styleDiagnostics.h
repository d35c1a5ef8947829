#pragma once
// The style diagnostics window: a style-library maintainer runs a scan of
// every style (styleScanner_Run, on the window's cooperative thread) and
// reads its findings as they arrive, one row each under a bold header row
// per style, with a progress bar. The scan never touches the controls: it
// hands messages and progress to the window, whose two 1 ms single-shot
// timers move them into the list and the bar on the main thread.
//
// At most one window exists (instance()). Closing it while a scan runs
// hides it until the scan ends, when it goes; while the application quits,
// closing ends the scan at its next yield instead.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "images/imageRef.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Thread.h"
#include "platform/framework/Timer.h"
#include "platform/framework/ui/CheckBox.h"
#include "platform/framework/ui/Listbox.h"
#include "platform/framework/ui/ProgressBar.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/Window.h"

namespace styleDiagnostics {

class styleDiagnostics : public framework::ui::Window {
 public:
  // The identifier of the blank-message theme.
  static constexpr const char* kBlankMessageThemeID = "2239E7F1-BF96-4AA5-AE67-AFB691D08C1F";

  // The window that exists, else a new one, hidden.
  static styleDiagnostics* instance();
  // The window that exists; nil when there is none.
  static styleDiagnostics* existing();

  ~styleDiagnostics() override;

  framework::ui::Listbox* Listbox1() const { return listbox_; }
  framework::Timer* updateTimer() const { return updateTimer_.get(); }
  framework::Thread* styleScanner() const { return styleScanner_.get(); }
  framework::ui::ProgressBar* ProgressBar1() const { return progressBar_; }
  framework::Timer* progressBarUpdator() const { return progressBarUpdator_.get(); }
  framework::ui::CheckBox* addBlankMessages() const { return addBlankMessages_; }
  framework::ui::CheckBox* updatePreviews() const { return updatePreviews_; }
  framework::ui::PushButton* RunButton() const { return runButton_; }
  framework::ui::CheckBox* userLibrary() const { return userLibrary_; }

  // Event handlers (main thread).
  bool Listbox1_CellBackgroundPaint(const framework::ui::GraphicsPtr& g, int32_t row, int32_t column);
  bool Listbox1_CellTextPaint(const framework::ui::GraphicsPtr& g, int32_t row, int32_t column, int32_t x, int32_t y);
  void updateTimer_Action();
  void progressBarUpdator_Action();
  // Copies the check boxes into the flags, then starts the scan unless one
  // runs (which then reads the new flags from its next style on).
  void RunButton_Action();
  // The scan (the thread's run handler).
  void styleScanner_Run();

  // "[appLibrary]/<parent folder>/<name>" for a file inside the built-in
  // image library (its path begins with the library's, ignoring case), else
  // the full path. NilObjectException for no file, no library folder or a
  // library file without a parent.
  std::string getImagePath(const framework::FolderItemPtr& file) const;
  // The first problem of the image for a style of the built-in library, or
  // "". NilObjectException for a reference that reaches the file tests
  // without a file, or a frame whose mask file cannot be formed.
  std::string validateImage(const imageManagement::imageRefPtr& image) const;

  // The hand-over; the scan calls them on its thread.
  void AddMessage(const std::string& text, const std::string& kind);
  void addHeader(const std::string& header);
  void UpdateProgressBar(int32_t value);

  // The copies of the check boxes taken at the last press of "Run".
  bool scanBlankMessages = false;
  bool scanUpdatePreviews = false;
  bool scanUserLibrary = false;

  // Queued and not yet shown, oldest first: (text, kind).
  const std::deque<std::pair<std::string, std::string>>& updateMessage() const { return updateMessage_; }
  int32_t newProgressBarValue() const { return newProgressBarValue_; }

  // Called with the microseconds the scan held the main thread in each of
  // its thread's turns (benchmarks); an empty function stops the calls.
  using StretchObserver = std::function<void(double microseconds)>;
  static void setStretchObserver(StretchObserver observer);

 protected:
  // Hides the window instead while a scan runs, unless the application
  // quits: then the scan is ended and the window closes.
  bool CancelClose() override;
  void Close() override;
  void Resized() override;

 private:
  styleDiagnostics();
  void Layout();
  void CreateControls();
  void _CreateControls0();
  // Removes the hidden window once the scan has ended and unwound (polled
  // from the main thread).
  void removeAfterScan();
  void closeTimer_Action();
  // The scan's yield: gives the main thread a turn once the scan's turn has
  // lasted its slice.
  void yieldScan();
  // The bytes the program holds now, read by the per-style log line.
  static double memoryInUse();
  // The steady clock in microseconds.
  static double microsecondClock();

  class listbox;
  class timer;
  class thread;
  class button;

  std::deque<std::pair<std::string, std::string>> updateMessage_;
  std::string currentStyleHeader_;
  int32_t newProgressBarValue_ = 0;

  framework::ui::Listbox* listbox_ = nullptr;
  std::unique_ptr<framework::Timer> updateTimer_;
  std::shared_ptr<framework::Thread> styleScanner_;
  std::unique_ptr<framework::Timer> closeTimer_;
  framework::ui::ProgressBar* progressBar_ = nullptr;
  std::unique_ptr<framework::Timer> progressBarUpdator_;
  framework::ui::CheckBox* addBlankMessages_ = nullptr;
  framework::ui::CheckBox* updatePreviews_ = nullptr;
  framework::ui::PushButton* runButton_ = nullptr;
  framework::ui::CheckBox* userLibrary_ = nullptr;
};

}  // namespace styleDiagnostics
