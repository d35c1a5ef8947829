#pragma once
// The frame palette: the popover the inspector's frame button opens to give
// the photo element the inspector shows a frame. A popup menu of the
// library themes that hold frames (the last one chosen is kept in the user
// defaults under "frameList.lastTheme"), a grid of that theme's frames
// preceded by a "none" entry, and the check box that switches the photo
// element's frame stretching with undo.
//
// The owner makes the palette with new for its inspector, calls selectItem
// with the element's frame and hands it to the frame button, which shows
// it; the palette window itself is never shown, and it deletes itself once
// its popover has closed. The constructor builds the controls and runs the
// grid's and the menu's open handlers and the window's, so the palette is
// filled before it shows; the scroll view takes the grid as its document
// when it first shows.
//
// A pick hands the item's picture and tag (the frame's image reference;
// no value for "none") to the opening button through Update, with the
// button's event; the inspector then sets the frame. The palette holds
// the inspector weakly and reads its element anew at every use.
#include <cstdint>
#include <memory>

#include "bridge/cocoa/PixelbraePicture.h"
#include "images/imageRef.h"
#include "platform/framework/Localized.h"
#include "platform/framework/ui/RectControl.h"
#include "ui/iconWindow.h"

class TQScrollView2015r21;
class iconList2015r2;

namespace framework::ui {
class CheckBox;
class PopupMenu;
}  // namespace framework::ui

namespace pageLayout {
class photoElement;
}

namespace propertyEditor {
class propertyEditor;
}

namespace frameListWindow {

FRAMEWORK_K(kStretchFrame, "frameListWindow.kStretchFrame", "Stretch the Frame to fill the Photo Holder")
FRAMEWORK_K(kChangeFrameStretching, "frameListWindow.kChangeFrameStretching", "Change Frame Stretching")
FRAMEWORK_K(kNoFrame, "frameListWindow.kNoFrame", "none")

class frameListWindow : public iconWindow {
 public:
  // The user-defaults integer: the row index of the theme chosen last.
  static constexpr const char* kLastThemeKey = "frameList.lastTheme";
  // The side of an icon in the grid, in points.
  static constexpr int32_t kIconSize = 86;

  // Builds the palette (not shown) for the inspector, which it holds
  // weakly; nil works too, as an inspector that has gone.
  explicit frameListWindow(propertyEditor::propertyEditor* inspector);
  ~frameListWindow() override;

  framework::ui::PopupMenu* themeMenu() const { return themeMenu_; }
  framework::ui::CheckBox* stretchFrame() const { return stretchFrame_; }
  TQScrollView2015r21* scrollView() const { return scrollView_; }
  iconList2015r2* iconGrid() const { return iconGrid_; }

  // Shows the frame (nil: no frame) as the current one: switches the menu
  // to the first theme whose shown name is that of the frame's theme (a
  // frame in no theme leaves the menu as it is), selects the frame's item
  // ("none" for nil; nothing when no item matches) and sets the check box
  // to the element's stretching. Without a photo element in the inspector
  // (or without the inspector) the last step raises NilObjectException.
  void selectItem(const imageManagement::imageRefPtr& frame);

  // The handlers, each run as its control's event.
  //
  // Fills the menu with the themes that hold frames, in library order, and
  // selects the stored row, limited to the rows (none without rows).
  void themeMenu_Open();
  // Rebuilds the grid for the selected theme and stores the row's index.
  void themeMenu_Change();
  // Where the element's stretching differs from the check box: records
  // "Change Frame Stretching" for "stretchFrameToFit" at once, sets it and
  // redraws the page. NilObjectException, before any change, without a
  // photo element in the inspector or, for a change, without its undo
  // engine.
  void stretchFrame_Action();
  // The grid becomes the scroll view's document.
  void scrollView_Open();
  void iconGrid_Open();
  // The item's frame preview at the icon size; nil for an item whose tag
  // is no image reference.
  Pixelbrae::PBPicturePtr iconGrid_createIcon(int32_t index);
  // Hands the selected item to the opening button; nothing without a
  // selection or once the button has gone.
  void iconGrid_changed();
  void Event_Open();

 private:
  void CreateControls();
  // Empties the grid and fills it with "none" and the selected theme's
  // frames, laid out from the top; nothing without a selected row.
  void updateFrameList();
  // The inspector's element as a photo element; NilObjectException naming
  // the operation when there is none.
  std::shared_ptr<pageLayout::photoElement> shownPhotoElement(const char* operation) const;

  // The inspector, or nil once it has gone.
  propertyEditor::propertyEditor* inspector() const;

  framework::ui::WeakControlRef inspector_;
  framework::ui::PopupMenu* themeMenu_ = nullptr;
  framework::ui::CheckBox* stretchFrame_ = nullptr;
  TQScrollView2015r21* scrollView_ = nullptr;
  iconList2015r2* iconGrid_ = nullptr;
};

}  // namespace frameListWindow
