// The side bar's Add and clip-art panels: their grid settings, adding an
// element by a double click, dragging an item to the card editor, and the
// clip-art category popup.
#include <algorithm>

#include "app/mainWindow.h"
#include "bridge/cocoa/tarnwellFonts.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "imageio/ImagesReadableMac.h"
#include "imageio/ImagesWritableMac.h"
#include "images/graphicElement.h"
#include "images/imageManagement.h"
#include "images/imageRef.h"
#include "images/libraryTheme.h"
#include "images/openFile.h"
#include "images/photoElement.h"
#include "model/elementFactory.h"
#include "platform/framework/ScopeExit.h"
#include "platform/framework/ui/DragItem.h"
#include "platform/framework/ui/FileDialog.h"

namespace mainWindow {

namespace {

constexpr const char* kPhotoFrameTypeID = "pageLayout.photoFrameElement";
constexpr const char* kAddCaption = "Add ";
constexpr int32_t kPanelIconSize = 86;
constexpr int32_t kPanelBuffer = 4;
// The clip-art grid's space above its first row once a theme is shown,
// and the strip above the grid that holds the category popup.
constexpr int32_t kClipartTopBuffer = 20;
constexpr int32_t kCategoryStrip = 28;
constexpr int32_t kClipartListLeft = 4;

// True while the photo dialog of the Add panel is open.
bool choosingPhoto = false;

// A new photo element showing a photo file the user picks; nil after a
// cancel or for a file that gives no image (openFile told the user why).
pageLayout::elementPtr photoElementFromUsersFile(QWidget* window) {
  const framework::FolderItemPtr file =
      framework::ui::OpenFileDialog(window, "", ImagesReadableMac::All() + ImagesWritableMac::All());
  if (!file) return nullptr;
  const imageManagement::imageRefPtr reference = imageManagement::openFile(file, "file", true);
  if (!reference) return nullptr;
  const auto photo =
      std::dynamic_pointer_cast<pageLayout::photoElement>(pageLayout::createElementWithTypeID(kPhotoFrameTypeID));
  if (photo) photo->setPhoto(reference);
  return photo;
}

// Starts a drag of the item: the picture centred on (x, y) in the
// window's points, else a side × side square there, carrying the text
// under the raw-data type.
void startDrag(QWidget* window, int32_t x, int32_t y, const framework::ui::PicturePtr& picture, int32_t side,
               const char* type, const std::string& text) {
  const int32_t width = picture ? picture->width() : side;
  const int32_t height = picture ? picture->height() : side;
  framework::ui::DragItem drag(window, x - width / 2, y - height / 2, width, height);
  drag.setDragPicture(picture);
  drag.setRawData(type, text);
  drag.Drag();
}

}  // namespace

void mainWindow::AddShapePanel_Open(AddListControl& control) {
  control.iconSize = kPanelIconSize;
  control.buffer = kPanelBuffer;
  control.listIndex(-1);
}

void mainWindow::clipartList_Open(clipartListControl& control) {
  control.iconSize = kPanelIconSize;
  control.buffer = kPanelBuffer;
  control.useDropShadow = true;
}

void mainWindow::AddShapePanel_DoubleClick(AddListControl& control, int32_t index) {
  // A double click while the photo dialog is open waits for nothing.
  if (choosingPhoto || !myEditor()->selectedPage()) return;
  const framework::String typeID = control.itemTag(index).stringValue();
  pageLayout::elementPtr added;
  if (typeID != framework::String(kPhotoFrameTypeID)) {
    added = pageLayout::createElementWithTypeID(typeID);
  } else {
    choosingPhoto = true;
    const framework::ScopeExit done([] { choosingPhoto = false; });
    added = photoElementFromUsersFile(this);
  }
  if (added && myEditor()->selectedPage()) myEditor()->addItemToSelectedPage(added, true, kAddCaption);
}

void mainWindow::clipartList_DoubleClick(clipartListControl& control, int32_t index) {
  if (!myEditor()->selectedPage()) return;
  const auto graphic = std::dynamic_pointer_cast<pageLayout::graphicElement>(
      pageLayout::createElementWithTypeID("pageLayout.graphicElement"));
  if (!graphic) return;
  graphic->image = control.itemTag(index).objectAs<imageManagement::imageRef>();
  // The element releases its image once when it goes: it holds one count.
  if (graphic->image) graphic->image->retain();
  myEditor()->addItemToSelectedPage(graphic, true, kAddCaption);
}

void mainWindow::AddShapePanel_beginDrag(AddListControl& control, int32_t x, int32_t y) {
  const int32_t pressed = control.listIndex();
  const Pixelbrae::PBPicturePtr icon = control.itemIcon(pressed);
  const framework::ui::PicturePtr picture = icon ? icon->pictureValue(-1, -1) : nullptr;
  startDrag(this, x, y, picture, control.iconSize, pageLayout::cardEditor::kShapeDragType,
            control.itemTag(pressed).stringValue().toUTF8());
}

void mainWindow::clipartList_beginDrag(clipartListControl& control, int32_t x, int32_t y) {
  const int32_t pressed = control.listIndex();
  const auto reference = control.itemTag(pressed).objectAs<imageManagement::imageRef>();
  // The icon is used only when it was made already (by drawing its cell).
  const Pixelbrae::PBPicturePtr icon = control.itemIcon(pressed);
  framework::ui::PicturePtr picture;
  if (icon && std::max(icon->width(), icon->height()) > 0) {
    const double factor = double(control.iconSize) / double(std::max(icon->width(), icon->height()));
    picture = icon->pictureValue(framework::truncateToInt32(factor * icon->width()),
                                 framework::truncateToInt32(factor * icon->height()));
  }
  startDrag(this, x, y, picture, control.iconSize, pageLayout::cardEditor::kGraphicDragType,
            reference ? reference->UUID.toUTF8() : std::string());
}

void mainWindow::clipartCategory_Open(mainPopup& control) {
  for (const imageManagement::libraryThemePtr& theme : imageManagement::theme) {
    if (!theme || theme->imageCount() <= 0) continue;
    control.addRow(theme->theme ? theme->theme->name : std::string());
    control.setRowTag(tarnwell::lastIndex(&control), framework::Variant(theme));
  }
}

void mainWindow::clipartCategory_Change(mainPopup& control) {
  const int32_t row = control.listIndex();
  if (row < 0) return;
  clipartListControl* list = clipartList();
  framework::ui::Canvas* panel = clipartPanel();
  list->topBuffer = kClipartTopBuffer;
  list->updateList(control.rowTag(row).objectAs<imageManagement::libraryTheme>());
  tarnwell::setSize(panel, panel->width(), list->height() + kCategoryStrip);
  // Top-left frames: the grid sits under the popup strip.
  tarnwell::setOrigin(list, kClipartListLeft, panel->height() - list->height());
  tarnwell::setOrigin(panel, 0, 0);
}

}  // namespace mainWindow
