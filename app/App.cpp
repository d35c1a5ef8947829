#include "app/App.h"

#include "platform/framework/Timer.h"
#include "platform/framework/ui/Window.h"

App::App(int& argc, char** argv) : framework::ui::Application(argc, argv) {
  setApplicationName("Merrowick");
  setOrganizationName("Merrowick");
  quitAfterOpen_ = arguments().contains("--quit-after-open");
}

App::~App() { delete mainWindow_; }

void App::Open() {
  // The main window is made once the application has opened. It stays empty
  // until the main window's own content lands.
  mainWindow_ = new framework::ui::Window();
  mainWindow_->setTitle("Merrowick");
  mainWindow_->resize(1024, 720);
  mainWindow_->show();
  if (quitAfterOpen_) quitOnceShown();
}

void App::quitOnceShown() {
  quitTimer_ = std::make_unique<framework::Timer>();
  quitTimer_->setPeriod(0);
  quitTimer_->setActionHandler([this](framework::Timer&) { exit(mainWindow_ && mainWindow_->isVisible() ? 0 : 1); });
  quitTimer_->setMode(framework::Timer::Mode::Single);
}
