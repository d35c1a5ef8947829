#include "platform/framework/ui/Window.h"

#include <QCloseEvent>
#include <QResizeEvent>
#include <QShowEvent>

#include "platform/framework/UnhandledException.h"

namespace framework::ui {

// Each framework event runs guarded here, so that an exception leaves the
// window's own handler without unwinding through Qt's event delivery.

Window::Window(QWidget* parent) : QMainWindow(parent) {}

Window::~Window() = default;

std::string Window::title() const { return windowTitle().toStdString(); }

void Window::setTitle(const std::string& utf8) { setWindowTitle(QString::fromStdString(utf8)); }

void Window::showEvent(QShowEvent* event) {
  if (!opened_) {
    opened_ = true;
    UnhandledException::guard([this] { Open(); });
  }
  QMainWindow::showEvent(event);
}

void Window::closeEvent(QCloseEvent* event) {
  bool cancel = true;  // a CancelClose that fails keeps the window open
  UnhandledException::guard([&] { cancel = CancelClose(); });
  if (cancel) {
    event->ignore();
    return;
  }
  event->accept();
  UnhandledException::guard([this] { Close(); });
}

void Window::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::ActivationChange) return;
  if (isActiveWindow())
    UnhandledException::guard([this] { Activate(); });
  else
    UnhandledException::guard([this] { Deactivate(); });
}

void Window::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (opened_ && event->size() != event->oldSize()) UnhandledException::guard([this] { Resized(); });
}

}  // namespace framework::ui
