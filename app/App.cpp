#include "app/App.h"

#include "platform/framework/ui/Window.h"

App::App(int& argc, char** argv) : framework::ui::Application(argc, argv) {
  setApplicationName("Merrowick");
  setOrganizationName("Merrowick");
}

App::~App() { delete mainWindow_; }

void App::Open() {
  // The main window is made once the application has opened.
  mainWindow_ = new framework::ui::Window();
  mainWindow_->setTitle("Merrowick");
  mainWindow_->resize(1024, 720);
  mainWindow_->show();
}
