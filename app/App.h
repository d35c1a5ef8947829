#pragma once
// The Merrowick application object.
#include "platform/framework/ui/Application.h"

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
  framework::ui::Window* mainWindow_ = nullptr;
};
