#pragma once
// The main window's toolbar: seven items in order, each a button or a
// flexible space with its caption and an empty help tag. The window puts
// its segmented controls into the button items by name when the toolbar
// opens; Open raises the holder's handler once.
//
//   navButton       "Navigation"      button
//   newButton       "What's New"      button
//   ToolItem2       "Untitled"        flexible space
//   pageSelector    "Page Selector"   button
//   ToolItem4       "Untitled"        flexible space
//   shareControl    "Print && Share"  button (shown "Print & Share")
//   sideBarButtons  "Sidebar"         button
#include <functional>

#include "platform/framework/ui/Toolbar.h"

namespace mainWindow {

class mainWindowToolbar : public framework::ui::Toolbar {
 public:
  explicit mainWindowToolbar(QWidget* parent = nullptr);

  std::function<void(mainWindowToolbar&)> onOpen;

  // The items, owned by the toolbar.
  framework::ui::ToolItem* navButton() const { return navButton_; }
  framework::ui::ToolItem* newButton() const { return newButton_; }
  framework::ui::ToolItem* ToolItem2() const { return ToolItem2_; }
  framework::ui::ToolItem* pageSelector() const { return pageSelector_; }
  framework::ui::ToolItem* ToolItem4() const { return ToolItem4_; }
  framework::ui::ToolItem* shareControl() const { return shareControl_; }
  framework::ui::ToolItem* sideBarButtons() const { return sideBarButtons_; }

 protected:
  void Open() override {
    if (onOpen) onOpen(*this);
  }

 private:
  framework::ui::ToolItem* append(const char* name, const char* caption, int32_t style);

  framework::ui::ToolItem* navButton_ = nullptr;
  framework::ui::ToolItem* newButton_ = nullptr;
  framework::ui::ToolItem* ToolItem2_ = nullptr;
  framework::ui::ToolItem* pageSelector_ = nullptr;
  framework::ui::ToolItem* ToolItem4_ = nullptr;
  framework::ui::ToolItem* shareControl_ = nullptr;
  framework::ui::ToolItem* sideBarButtons_ = nullptr;
};

}  // namespace mainWindow
