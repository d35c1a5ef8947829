// The main window towards the lower layers: the open card's window, the
// notification listener and the share panel's card.
#include "app/mainWindow.h"
#include "bridge/cocoa/tqNotificationListener.h"
#include "share/sharePanel.h"
#include "storage/cardDocumentHost.h"

namespace mainWindow {

// One small object that the card and the notification centre hold
// (weakly) in place of the window; it forgets the window when the window
// goes, so that a late call finds nothing.
class mainWindow::forwarder : public cardDocumentHost, public tqNotificationListener {
 public:
  explicit forwarder(mainWindow* window) : window_(window) {}
  void forget() { window_ = nullptr; }

  undoControlPtr undoEngine() override { return window_ ? window_->undoEngine() : nullptr; }
  void notificationReceived(const framework::String& name, const framework::Variant& value1,
                            const framework::Variant& value2) override {
    if (window_) window_->notificationReceived(name, value1, value2);
  }

 private:
  mainWindow* window_;
};

void mainWindow::bindLowerLayers() {
  forwarder_ = std::make_shared<forwarder>(this);
  std::weak_ptr<void> alive = lifetime();
  sharePanel::sharePanel::setEditorCard([this, alive]() -> pageLayout::cardDocumentPtr {
    if (alive.expired()) return nullptr;
    mainCardEditor* editor = myEditor();
    return editor ? editor->myCard() : nullptr;
  });
  bindPrinting();
}

void mainWindow::releaseLowerLayers() {
  if (forwarder_) forwarder_->forget();
}

std::shared_ptr<cardDocumentHost> mainWindow::documentHost() const { return forwarder_; }

std::shared_ptr<tqNotificationListener> mainWindow::notificationListener() const { return forwarder_; }

}  // namespace mainWindow
