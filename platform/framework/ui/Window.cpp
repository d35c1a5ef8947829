/*
 * Translates Qt's show, close, state, activation, resize and key events into the window's virtual
 * calls. The flags opened_, shown_ and closed_ tie the handlers together: Open and Close are
 * raised once each, and resizes count only after the first show. The modal calls wait in a local
 * event loop that closeEvent ends through modalLoop_. Menu commands and named controls are looked
 * up in two maps, one filled by addMenuHandler and the other by the lookups themselves.
 */
#include "platform/framework/ui/Window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QWindowStateChangeEvent>
#include <cctype>

#include "platform/framework/UnhandledException.h"
#include "platform/framework/ui/Application.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/MenuBar.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/RectControl.h"
#include "platform/framework/ui/TextArea.h"
#include "platform/native/NSWindow.h"

namespace framework::ui {

// Each framework event runs guarded here, so that an exception leaves the
// window's own handler without unwinding through Qt's event delivery.

Window::Window(QWidget* parent) : QMainWindow(parent) {
  setCentralWidget(new QWidget(this));
  if (isWindow()) setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setProperty("merrowickResizeable", resizeable_);
}

native::Object* Window::handle() const { return native::NSWindow::of(const_cast<Window*>(this)); }

void Window::setResizeable(bool resizeable) {
  resizeable_ = resizeable;
  // The dynamic property mirrors resizeable_, so the two are written together; the Qt window flags
  // are not touched here.
  setProperty("merrowickResizeable", resizeable);
}

void Window::setFrameType(int32_t type) {
  frameType_ = type;
  // Types 3 and 7 both set this property, but only type 3 becomes a tool window in
  // applyFloatingFrame, which reads frameType_ and so runs after it is stored.
  setProperty("merrowickFloating", type == FloatingFrame || type == GlobalFloatingFrame);
  applyFloatingFrame();
}

void Window::applyFloatingFrame() {
  // Only a top-level window switches; a dialog placed within a parent keeps
  // its type.
  const Qt::WindowType now = windowType();
  if (!isWindow() || (now != Qt::Window && now != Qt::Tool)) return;
  const Qt::WindowType wanted = frameType_ == FloatingFrame ? Qt::Tool : Qt::Window;
  // Setting flags hides a visible window, so nothing is done when the type already fits. Only the
  // type bits are replaced; the button hints stay.
  if (now != wanted) setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | wanted);
}

bool Window::closeButton() const { return windowFlags() & Qt::WindowCloseButtonHint; }

void Window::setCloseButton(bool shown) {
  const Qt::WindowFlags flags = windowFlags();
  // A hint takes effect only with the title bar customised.
  setWindowFlags((shown ? flags | Qt::WindowCloseButtonHint : flags & ~Qt::WindowCloseButtonHint) |
                 Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void Window::Minimize() {
  if (isFullScreen()) return;
  showMinimized();
}

void Window::Maximize() {
  if (isFullScreen()) return;
  showMaximized();
}

bool Window::minimizeButton() const { return windowFlags() & Qt::WindowMinimizeButtonHint; }

void Window::setMinimizeButton(bool shown) { setWindowFlag(Qt::WindowMinimizeButtonHint, shown); }

bool Window::maximizeButton() const { return windowFlags() & Qt::WindowMaximizeButtonHint; }

void Window::setMaximizeButton(bool shown) { setWindowFlag(Qt::WindowMaximizeButtonHint, shown); }

Window::~Window() = default;

std::string Window::title() const { return windowTitle().toStdString(); }

void Window::setTitle(const std::string& utf8) { setWindowTitle(QString::fromStdString(utf8)); }

int32_t Window::left() const { return geometry().x(); }

// Moves the content area, not the frame, which move() would place. Top and size are passed back as
// they are: setLeft(50) on a 300 by 200 window at (10, 20) gives (50, 20) with the same size.
void Window::setLeft(int32_t left) { setGeometry(left, top(), QMainWindow::width(), QMainWindow::height()); }

int32_t Window::top() const { return geometry().y(); }

void Window::setTop(int32_t top) { setGeometry(left(), top, QMainWindow::width(), QMainWindow::height()); }

void Window::placeWithin(Window* parent) {
  if (!parent) return;
  // A second call with the same parent, as showWithin makes after placeWithin, skips the
  // reparenting and only centres a sheet again. The flags are chosen here alone, so the frame type
  // has to be set before the first placement.
  if (parentWidget() != parent) {
    Qt::WindowFlags flags = Qt::Dialog;
    if (frameType_ == SheetFrame) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    setParent(parent, flags);
    setWindowModality(Qt::WindowModal);
  }
  if (frameType_ != SheetFrame) return;
  const QRect parentArea = parent->geometry();
  // With a parent at x 100 and 800 wide, a sheet 300 wide lands at x = 100 + (800 - 300) / 2 =
  // 350.
  setGeometry(parentArea.x() + (parentArea.width() - QMainWindow::width()) / 2, parentArea.y(), QMainWindow::width(),
              QMainWindow::height());
}

void Window::showWithin(Window* parent) {
  placeWithin(parent);
  // Fixing the size sets both the minimum and the maximum to the current size, replacing any
  // content limits set earlier.
  if (parent && frameType_ == SheetFrame) setFixedSize(size());
  show();
}

void Window::addMenuHandler(const std::string& itemName, MenuHandler handler, const std::string& keyboardShortcut) {
  // Stored before the early returns, so the command is handled even when no key is made. A second
  // handler for the same name replaces the first.
  menuHandlers_[menuNameKey(itemName)] = std::move(handler);
  if (keyboardShortcut.empty()) return;
  const Application* application = Application::instance();
  if (application && application->menuBar() && application->menuBar()->find(itemName)) return;
  auto* key = new MenuItem(itemName, this);
  key->setName(itemName);
  key->setKeyboardShortcut(keyboardShortcut);
  key->setShortcutContext(Qt::WindowShortcut);
  // The handler is looked up at each key press rather than captured, so a later replacement takes
  // effect. The item is a child of the window and does not outlive the captured pointer.
  key->setActionHandler([this, itemName](MenuItem&) { return handleMenuCommand(itemName); });
  addAction(key);
}

bool Window::handleMenuCommand(const std::string& itemName) {
  const auto found = menuHandlers_.find(menuNameKey(itemName));
  // An empty std::function would throw when called, so it counts as no handler.
  return found != menuHandlers_.end() && found->second && found->second();
}

void Window::showModalWithin(Window* parent) {
  showWithin(parent);
  // Showing can raise Open, and Open may close the window. closeEvent would then have found no
  // loop to quit, and a loop started now would wait for a close that has already happened.
  if (closed_) return;
  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec();
  modalLoop_ = nullptr;
}

void Window::ShowModal() {
  if (closed_) return;
  // Qt applies a change of modality only when a window is shown, so this comes before show().
  setWindowModality(Qt::ApplicationModal);
  show();
  if (closed_) return;
  QEventLoop loop;
  modalLoop_ = &loop;
  loop.exec();
  modalLoop_ = nullptr;
}

void Window::keyPressEvent(QKeyEvent* event) {
  const bool confirm = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const bool cancel = event->key() == Qt::Key_Escape;
  // Enter on the numeric keypad carries KeypadModifier, which is masked out; Shift+Return and the
  // like go on to QMainWindow.
  if ((confirm || cancel) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    for (PushButton* button : findChildren<PushButton*>()) {
      const bool chosen = confirm ? button->isDefaultButton() : button->isCancelButton();
      // findChildren also reaches buttons in sheets and dialogs parented to this window; the
      // window() test leaves those to their own window.
      if (chosen && button->window() == this && button->isEnabled() && button->isVisible()) {
        button->push();
        return;
      }
    }
  }
  QMainWindow::keyPressEvent(event);
}

namespace {

// Whether `object` is a child of `ancestor` at any depth (as findChildren
// sees it: other top-level windows owned by it included).
bool descendsFrom(const QObject* object, const QObject* ancestor) {
  for (const QObject* parent = object->parent(); parent; parent = parent->parent())
    if (parent == ancestor) return true;
  return false;
}

}  // namespace

// Answers from the cache if the entry still holds, otherwise searches the children and remembers
// the first match that is a RectControl. Entries are keyed by the spelling asked for, so "OK" and
// "ok" can each hold the same control. A miss is not remembered, so a control added later is
// found.
RectControl* Window::control(const std::string& name) const {
  const QString wanted = QString::fromStdString(name);
  const auto found = foundControls_.find(wanted);
  if (found != foundControls_.end()) {
    QWidget* child = found->second.data();
    // The cached widget may have been deleted, renamed or moved to another window since; an entry
    // failing any of these tests is dropped and the search runs afresh.
    if (child && child->objectName().compare(wanted, Qt::CaseInsensitive) == 0 && descendsFrom(child, this))
      if (auto* control = dynamic_cast<RectControl*>(child)) return control;
    foundControls_.erase(found);
  }
  for (QWidget* child : findChildren<QWidget*>()) {
    if (child->objectName().compare(wanted, Qt::CaseInsensitive) != 0) continue;
    if (auto* control = dynamic_cast<RectControl*>(child)) {
      foundControls_[wanted] = child;
      return control;
    }
  }
  return nullptr;
}

void Window::raiseOpenPhase(const std::vector<QWidget*>& controlsInOrder) {
  for (QWidget* control : controlsInOrder) {
    QShowEvent show;
    // sendEvent delivers at once, so the controls have handled their show event before the
    // window's Open runs.
    QCoreApplication::sendEvent(control, &show);
  }
  if (!opened_) {
    opened_ = true;
    UnhandledException::guard([this] { Open(); });
  }
}

void Window::showEvent(QShowEvent* event) {
  if (!opened_) {
    opened_ = true;
    UnhandledException::guard([this] { Open(); });
  }
  QMainWindow::showEvent(event);
  // Set last, so size changes made during Open or the first show raise no Resized.
  shown_ = true;
}

void Window::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  bool cancel = true;  // a CancelClose that fails keeps the window open
  UnhandledException::guard([&] { cancel = CancelClose(); });
  if (cancel) {
    Application::setQuitting(false);
    event->ignore();
    return;
  }
  event->accept();
  // Set before Close is raised, so a close() called from within Close is accepted at the top and
  // does not raise it again.
  closed_ = true;
  UnhandledException::guard([this] { Close(); });
  for (QWidget* child : findChildren<QWidget*>())  // Canvas has no meta-object of its own
    if (auto* canvas = dynamic_cast<Canvas*>(child))
      canvas->raiseClose();
    else if (auto* area = dynamic_cast<TextArea*>(child))
      area->raiseClose();
  // Quitting comes last, so the modal call returns only after Close and the children's closing
  // calls have run.
  if (modalLoop_) modalLoop_->quit();
}

void Window::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    // windowState() is already the new state here. Going from minimised straight to maximised
    // therefore counts as a restore too.
    if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
      UnhandledException::guard([this] { Restore(); });
    return;
  }
  if (event->type() != QEvent::ActivationChange) return;
  // Qt sends the same event for gaining and losing activation; the current state tells them apart.
  if (isActiveWindow())
    UnhandledException::guard([this] { Activate(); });
  else
    UnhandledException::guard([this] { Deactivate(); });
}

void Window::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The size a window is first shown at (no old size: its pending resize)
  // is no change, even after an open phase raised Open before the show.
  if (shown_ && opened_ && event->oldSize().isValid() && event->size() != event->oldSize()) {
    UnhandledException::guard([this] { Resizing(); });
    UnhandledException::guard([this] { Resized(); });
  }
}

}  // namespace framework::ui
