/*
 * Builds the toolbar's items in the order of the append calls; the window later finds the button
 * items by these names to put its controls in, so a name changed here must change in toolie_Open
 * too.
 */
#include "app/mainWindowToolbar.h"

namespace mainWindow {

using framework::ui::ToolItem;

mainWindowToolbar::mainWindowToolbar(QWidget* parent) : Toolbar(parent) {
  navButton_ = append("navButton", "Navigation", ToolItem::ButtonStyle);
  newButton_ = append("newButton", "What's New", ToolItem::ButtonStyle);
  ToolItem2_ = append("ToolItem2", "Untitled", ToolItem::FlexibleSpaceStyle);
  pageSelector_ = append("pageSelector", "Page Selector", ToolItem::ButtonStyle);
  ToolItem4_ = append("ToolItem4", "Untitled", ToolItem::FlexibleSpaceStyle);
  shareControl_ = append("shareControl", "Print && Share", ToolItem::ButtonStyle);
  sideBarButtons_ = append("sideBarButtons", "Sidebar", ToolItem::ButtonStyle);
}

// Adds one item at the end, enabled; the returned pointer is kept for the accessors.
ToolItem* mainWindowToolbar::append(const char* name, const char* caption, int32_t style) {
  ToolItem* made = addItem(name, caption);
  made->setStyle(style);
  made->setEnabled(true);
  made->setHelpTag("");
  return made;
}

}  // namespace mainWindow
