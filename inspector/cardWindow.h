#pragma once
// What the property inspector needs of the card window it works for: the
// card editor, the window's undo engine, the in-place text editor and the
// refresh of the page list. The window that implements it lives as long as
// its lifetime token; the inspector holds the window only through it.
#include <memory>

#include "model/undoControl.h"

namespace pageLayout {
class cardEditor;
class textEditor;
}  // namespace pageLayout

namespace propertyEditor {

class cardWindow {
 public:
  cardWindow() = default;
  virtual ~cardWindow() = default;
  cardWindow(const cardWindow&) = delete;
  cardWindow& operator=(const cardWindow&) = delete;

  // The card editor of the window; nil when it has none.
  virtual pageLayout::cardEditor* myEditor() = 0;
  // The window's undo engine.
  virtual undoControlPtr undoEngine() = 0;
  // The in-place text editor; nil when the window has none.
  virtual pageLayout::textEditor* myTextEditor() = 0;
  // Rebuilds the window's list of pages (after a change of the card type).
  virtual void updateAvailablePages() = 0;

  // Expires when the window is destroyed.
  std::weak_ptr<void> lifetime() const { return alive_; }

 private:
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace propertyEditor
