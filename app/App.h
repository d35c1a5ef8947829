#pragma once
// The Merrowick application object.
//
// Made once, before the event loop. Its constructor installs MenuBar1 as
// the application's menu bar and binds the application's menu handlers by
// item name. Open runs the start-up stages in order, each after its
// breadcrumb is stored in the error reporter's temporaryInfo (cleared at
// the end). No stage is guarded: an exception ends Open, skips the later
// stages and leaves the failed stage's breadcrumb set; the framework hands
// it to the unhandled-exception handler. After Open, failed or not, the
// default window is made and shows the menu bar.
//
// Command-line options: --quit-after-open quits as soon as the event loop
// has shown the default window (exit status 0 when it was shown);
// --reset-preferences asks whether to reset the preferences, as holding
// Ctrl and Alt at launch does.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/Application.h"

class MenuBar1;
class NSPrintInfo;

namespace framework {
class Timer;
}

namespace framework::ui {
class SingleInstance;
class Window;
}  // namespace framework::ui

class App : public framework::ui::Application {
 public:
  // The desktop's name of the program: its desktop file, icon and MIME
  // files carry it.
  static constexpr const char* kDesktopId = "invalid.example.merrowick";

  App(int& argc, char** argv);
  ~App() override;

  // The application object; nil before it is made.
  static App* instance();

  // One stage of the start-up: its breadcrumb ("" leaves the breadcrumb as
  // it is) and its work.
  struct startupStage {
    std::string breadcrumb;
    std::function<void()> run;
  };
  // The stages Open runs, in order; tests replace them.
  std::vector<startupStage>& stages() { return stages_; }
  // The program's own stages.
  std::vector<startupStage> standardStages();

  // The default window, made after Open; nil before.
  framework::ui::Window* mainWindow() const { return mainWindow_; }
  MenuBar1* menus() const;
  // A fresh MenuBar1 as the application's bar (the start-up configures it).
  void installMenuBar();

  // The hooks of the main window: what makes the default window (nil: the
  // card window, mainWindow::mainWindow) and what opens a card file
  // (OpenDocument; nil: the card window opens it, or, with another default
  // window, the file is logged and left alone).
  using windowMaker = std::function<framework::ui::Window*()>;
  static void setDefaultWindowMaker(windowMaker maker);
  using cardFileOpener = std::function<bool(const framework::FolderItemPtr&)>;
  static void setCardFileOpener(cardFileOpener opener);

  // Whether the user's locale is metric; false until the first activation.
  bool isMetric() const { return isMetric_; }
  // Backed by the user default "disableSnapToGuides" (absent: false).
  static bool disableSnapToGuides();
  static void setDisableSnapToGuides(bool disable);
  // Backed by the user default "windowTitleVisibility" (0 shown, 1 hidden).
  static int32_t WindowTitleVisibility();
  static void setWindowTitleVisibility(int32_t visibility);

  // The sign-up window's interactive form (the social popover's sign-up
  // command).
  virtual void showSubscriptionWindow();
  // The support lines of every error report: duplexing and margins, then,
  // with shared print settings, the paper, the printer (when named) and
  // whether the print is borderless; Booleans as "True"/"False", lines
  // joined by "\n" with none after the last.
  std::string gatherExtraSupportInfo() const;
  // Where gatherExtraSupportInfo finds the shared print settings (nil: none);
  // an empty function puts NSPrintInfo::sharedPrintInfo back.
  using printInfoSource = std::function<std::shared_ptr<NSPrintInfo>()>;
  static void setPrintInfoSource(printInfoSource source);

  // The menu handlers (each answers true).
  bool _FileOpen_Action();
  bool _FileCreateNewFrame_Action();
  bool _EditSnaptoGuides_Action();
  bool _FileSnapfitStyleDiagnostics_Action();
  bool _HelpMerrowickwebpage_Action();
  bool _ViewPhotoPicker_Action();
  bool _ViewDebugMasks_Action();
  bool _HelpCheckforupdates_Action();
  bool _viewMessages_Action();

  // Hands the launch's files to a running instance, or makes this one the
  // instance that takes later launches' files. Answers the exit status of
  // a launch that must end now (0: a running instance took the files, 1:
  // it did not answer); -1 to go on.
  int32_t becomeSingleInstance();
  // Opens the files a later launch handed over: absolute paths of an
  // existing "cards" file or "cardsU" folder (any letter case), once the
  // default window exists; others are logged and dropped.
  void openHandedPaths(const std::vector<std::string>& paths);
  // Whether a handed path may be opened (see openHandedPaths).
  static bool acceptableHandedPath(const std::string& path);

 protected:
  void Open() override;
  void OpenDocument(const framework::FolderItemPtr& item) override;
  void NewDocument() override {}
  void EnableMenuItems() override;
  void Activate() override;

  // The work that starts in the background at start-up; tests replace it.
  virtual void offerSubscriptionSilently();
  virtual void startNewsCheck();
  virtual void startUpdateCheck();

 private:
  void bindMenuHandlers();
  void runStages();
  void makeDefaultWindow();
  void configureMenus();
  void configureSocialMedia();
  void quitOnceShown();

  std::vector<startupStage> stages_;
  framework::ui::Window* mainWindow_ = nullptr;
  std::unique_ptr<framework::Timer> quitTimer_;
  std::unique_ptr<framework::ui::SingleInstance> singleInstance_;
  std::vector<std::string> waitingPaths_;
  bool quitAfterOpen_ = false;
  bool resetAsked_ = false;
  bool isMetric_ = false;
};
