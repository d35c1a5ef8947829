// The card editor's context menu: copies of the menu bar's editing
// commands for the element under the pointer, Snap to Guides, and a
// "Select" submenu of the shown page's elements, bottom first.
//
// The element under the pointer becomes the selection before the menu is
// built (an open in-place edit is committed first, as a click commits
// it), so that the title, Cut, Delete and Arrange all concern one element;
// the menu enabling then runs and the copies take the items' states.
// Empty space keeps the selection.
#include <algorithm>
#include <initializer_list>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/mainWindow.h"
#include "bridge/cocoa/PixelbraeDrawing.h"
#include "images/imageCoreElement.h"
#include "images/imageRef.h"
#include "inspector/propertyEditor.h"
#include "model/selectedPiece.h"

namespace mainWindow {

namespace {

using framework::ui::MenuItem;

// The side of a Select entry's icon, and the size of the preview it is
// made from, in points.
constexpr float kSelectIconSide = 16;
constexpr int32_t kPreviewIconSize = 32;

MenuBar1* applicationMenus() {
  App* app = App::instance();
  return app ? app->menus() : nullptr;
}

// Appends copies of the menu bar's items of those names, in order; a
// name the bar lacks is left out.
void appendCopies(MenuItem* parent, std::initializer_list<const char*> names) {
  MenuBar1* bar = applicationMenus();
  for (const char* name : names)
    if (MenuItem* original = bar ? bar->find(name) : nullptr) parent->append(original->Clone());
}

void appendSeparator(MenuItem* parent) { parent->append(new MenuItem("-")); }

// The element entry of "Select": its title, the element as its tag,
// checked when selected, and a 16-point icon when its image's preview is
// in memory already.
MenuItem* selectEntry(const pageLayout::elementPtr& e, const pageLayout::elementPtr& selected) {
  auto* entry = new MenuItem(e->elementTitle().toUTF8());
  entry->setTag(framework::Variant(e));
  entry->setHasCheckMark(e == selected);
  const auto image = std::dynamic_pointer_cast<pageLayout::imageCoreElement>(e);
  if (!image || !image->image || !image->image->hasPreviewImage()) return entry;
  const Pixelbrae::PBPicturePtr preview = image->image->previewIcon(kPreviewIconSize);
  if (!preview) return entry;
  const Pixelbrae::PBPicturePtr icon = Pixelbrae::softCopy(preview, -1, -1);
  const float longer = std::max(icon->width(), icon->height());
  if (longer <= 0) return entry;
  const float factor = kSelectIconSide / longer;
  icon->setSize(icon->width() * factor, icon->height() * factor);
  Pixelbrae::setIcon(entry, icon);
  return entry;
}

pageLayout::elementPtr selectedPieceOf(const mainCardEditor& editor) {
  if (!editor.myCard()) return nullptr;
  const pageLayout::selectedPiecePtr selection = editor.selItem();
  return selection ? selection->piece : nullptr;
}

}  // namespace

bool mainWindow::myEditor_ConstructContextualMenu(mainCardEditor& control, framework::ui::MenuItem* base, int32_t x,
                                                  int32_t y) {
  const auto point = std::make_shared<CoreGraphics::point>(float(x), float(y));
  const pageLayout::elementPtr under = control.getElementAtMouseLoc(point, false);
  if (under && under != selectedPieceOf(control)) {
    if (myEditor_textEditorVisible(control)) myEditor_hideTextEditor(control);
    control.selectedPage()->selectItem(under);
    propsEditor()->editElement(under, this);
    control.invalidate();
  }
  if (MenuBar1* bar = applicationMenus()) bar->runEnablingPass();

  if (under) {
    auto* title = new MenuItem(under->elementTitle().toUTF8());
    title->setAutoEnable(false);
    title->setEnabled(false);
    base->append(title);
    appendSeparator(base);
    appendCopies(base, {"EditCut", "EditCopy", "EditPaste", "EditClear"});
    appendSeparator(base);
    appendCopies(base, {"ElementDuplicate"});
    appendSeparator(base);
    auto* arrange = new MenuItem("Arrange");
    appendCopies(arrange, {"elementMovetoBack", "elementMoveBackwards", "elementMovetoFront", "elementmoveForwards"});
    base->append(arrange);
    if (std::dynamic_pointer_cast<pageLayout::imageCoreElement>(under)) {
      appendSeparator(base);
      appendCopies(base, {"ElementAddGraphictoLibrary", "ElementRevealinFinder"});
    }
  } else {
    appendCopies(base, {"EditPaste"});
  }
  appendSeparator(base);
  appendCopies(base, {"EditSnaptoGuides"});
  appendSeparator(base);

  auto* select = new MenuItem("Select");
  select->submenuMenu();  // shown as a submenu even when the page is empty
  if (const pageLayout::pagePtr& page = control.selectedPage()) {
    const pageLayout::elementPtr selected = selectedPieceOf(control);
    for (const pageLayout::elementPtr& e : page->item) select->append(selectEntry(e, selected));
  }
  base->append(select);
  return true;
}

bool mainWindow::myEditor_ContextualMenuAction(mainCardEditor& control, framework::ui::MenuItem* item) {
  if (!item) return false;
  const auto chosen = item->tag().objectAs<pageLayout::element>();
  const pageLayout::pagePtr& page = control.selectedPage();
  if (!chosen || !page) return false;
  page->selectItem(chosen);
  control.invalidate(true);
  propsEditor()->editElement(selectedPieceOf(control), this);
  if (displayMode() != editorWithInspector) setDisplayMode(editorWithInspector, true);
  return false;
}

}  // namespace mainWindow
