#pragma once
// The Merrowick application object.
//
// Command-line option: --quit-after-open starts the program, opens the main
// window and quits as soon as the event loop has shown it; the exit status
// is 0 when the window was shown (a smoke test of the start-up).
#include <memory>

#include "platform/framework/ui/Application.h"

namespace framework {
class Timer;
}

namespace framework::ui {
class Window;
}

class App : public framework::ui::Application {
 public:
  App(int& argc, char** argv);
  ~App() override;

  framework::ui::Window* mainWindow() const { return mainWindow_; }

 protected:
  void Open() override;

 private:
  void quitOnceShown();

  framework::ui::Window* mainWindow_ = nullptr;
  std::unique_ptr<framework::Timer> quitTimer_;
  bool quitAfterOpen_ = false;
};
