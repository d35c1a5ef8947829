#pragma once
// Forwarding subclasses of the controls whose events are virtual: each
// raises the holder's handler after the control's own reaction, so that
// the window that owns the control receives the event with the control.
#include <functional>
#include <string>

#include "app/mainWindowToolbar.h"
#include "editor/cardEditor.h"
#include "editor/textEditor.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/PopupMenu.h"
#include "platform/framework/ui/SegmentedControl.h"
#include "ui/AddListControl.h"
#include "ui/clipartListControl.h"

namespace mainWindow {

class mainSegments : public framework::ui::SegmentedControl {
 public:
  using SegmentedControl::SegmentedControl;
  std::function<void(mainSegments&, int32_t index)> onAction;
  std::function<void(mainSegments&)> onOpen;
  // Raises Action as a click on the segment does (tests and the menu
  // commands that stand for a segment).
  void press(int32_t index) { Action(index); }

 protected:
  void Action(int32_t index) override {
    if (onAction) onAction(*this, index);
  }
  void Open() override {
    if (onOpen) onOpen(*this);
  }
};

// An icon grid with the holder's DoubleClick, Open and beginDrag.
template <class Grid>
class forwardingGrid : public Grid {
 public:
  using Grid::Grid;
  std::function<void(Grid&, int32_t index)> onDoubleClick;
  std::function<void(Grid&)> onOpen;
  std::function<void(Grid&, int32_t x, int32_t y)> onBeginDrag;

 protected:
  void DoubleClick(int32_t index) override {
    if (onDoubleClick) onDoubleClick(*this, index);
  }
  void Open() override {
    Grid::Open();
    if (onOpen) onOpen(*this);
  }
  void beginDrag(int32_t x, int32_t y) override {
    if (onBeginDrag) onBeginDrag(*this, x, y);
  }
};

class mainPopup : public framework::ui::PopupMenu {
 public:
  using PopupMenu::PopupMenu;
  std::function<void(mainPopup&)> onOpen;
  std::function<void(mainPopup&)> onChange;

 protected:
  void Open() override {
    if (onOpen) onOpen(*this);
  }
  void Change() override {
    if (onChange) onChange(*this);
  }
};

class mainTextEditor : public pageLayout::textEditor {
 public:
  using textEditor::textEditor;
  std::function<void(mainTextEditor&)> onOpen;

 protected:
  void Open() override {
    textEditor::Open();
    if (onOpen) onOpen(*this);
  }
};

// The card editor with the holder's context-menu events (its other events
// reach the host through pageLayout::cardEditorHost).
class mainCardEditor : public pageLayout::cardEditor {
 public:
  using cardEditor::cardEditor;
  std::function<bool(mainCardEditor&, framework::ui::MenuItem* base, int32_t x, int32_t y)> onConstructContextualMenu;
  std::function<bool(mainCardEditor&, framework::ui::MenuItem* item)> onContextualMenuAction;

 protected:
  bool ConstructContextualMenu(framework::ui::MenuItem* base, int32_t x, int32_t y) override {
    return onConstructContextualMenu ? onConstructContextualMenu(*this, base, x, y) : false;
  }
  bool ContextualMenuAction(framework::ui::MenuItem* item) override {
    return onContextualMenuAction ? onContextualMenuAction(*this, item) : false;
  }
};

}  // namespace mainWindow
