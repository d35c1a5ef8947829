#include "platform/framework/ui/FramelessToolWindow.h"

#include <QCoreApplication>
#include <QPainter>
#include <memory>

#include "platform/framework/UnhandledException.h"

namespace framework::ui {

namespace {

constexpr Qt::WindowFlags kToolWindowFlags = Qt::Tool | Qt::FramelessWindowHint;

}  // namespace

FramelessToolWindow::FramelessToolWindow(QWidget* parent) : Window(parent) {
  setWindowFlags(kToolWindowFlags);
  // Before the native window is made: the window system gives a
  // translucent window its visual only then.
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setMinimizeButton(false);
  setMaximizeButton(false);
  setFullScreenButton(false);
}

void FramelessToolWindow::setParentWindow(Window* parent) {
  if (parentWidget() == parent) return;
  const bool wasShown = isVisible();
  setParent(parent, kToolWindowFlags);  // hides the window
  if (wasShown) show();
}

void FramelessToolWindow::showPainted() {
  show();
  raise();
  repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void FramelessToolWindow::Paint(const GraphicsPtr&) {}

void FramelessToolWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const auto g = std::make_shared<Graphics>(&painter, width(), height());
  UnhandledException::guard([&] { Paint(g); });
  g->endDrawing();  // before the painter ends: the context restores its state
}

}  // namespace framework::ui
