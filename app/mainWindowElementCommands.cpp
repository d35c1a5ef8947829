// The Edit and Element commands on the shown page: delete, duplicate, the
// stacking moves, undo and redo, importing clip-art, adding a graphic to
// the image library, showing an image's file, and the page setup.
#include "app/mainWindow.h"
#include "bridge/cocoa/Mervane2015Workspace.h"
#include "editor/arrangeCommands.h"
#include "imageio/ImagesReadableMac.h"
#include "imageio/ImagesWritableMac.h"
#include "images/graphicElement.h"
#include "images/imageCoreElement.h"
#include "images/imageRef.h"
#include "images/openFile.h"
#include "inspector/propertyEditor.h"
#include "library/addToLibrary.h"
#include "model/elementFactory.h"
#include "model/page.h"
#include "model/selectedPiece.h"
#include "model/undoControl.h"
#include "platform/framework/ui/FileDialog.h"

namespace mainWindow {

// The common gate of the element commands: null when there is no card, no shown page or nothing
// selected. The card and page are checked before the editor is asked for its selection.
pageLayout::elementPtr mainWindow::selectedElement() const {
  mainCardEditor* editor = myEditor();
  if (!editor->myCard() || !editor->selectedPage()) return nullptr;
  const pageLayout::selectedPiecePtr selection = editor->selItem();
  return selection ? selection->piece : nullptr;
}

// Does not test for a selection itself; _EditClear_Action does that before it calls.
void mainWindow::deleteSelectedItem(const framework::String& caption) {
  if (const pageLayout::pagePtr page = myEditor()->selectedPage()) page->deleteSelectedItem(caption);
  myEditor()->refreshSelectedPage();
}

bool mainWindow::_EditClear_Action() {
  if (selectedElement()) deleteSelectedItem("Delete");
  return true;
}

// Copies by way of the element's settings: they are written to a dictionary and a new element is
// built from it. If none can be built, the page stays untouched.
bool mainWindow::_ElementDuplicate_Action() {
  const pageLayout::elementPtr selected = selectedElement();
  if (!selected) return true;
  const pageLayout::elementPtr copy = pageLayout::createElementWithCFDictionary(selected->settings());
  if (!copy) return true;
  myEditor()->addItemToSelectedPage(copy, false, "Duplicate ");
  const CoreGraphics::pointPtr moved = copy->center();
  // The copy is shifted so that it does not cover the original exactly, then kept within the page.
  // A centre at (100, 150) becomes (120, 170) before the clamping.
  moved->X += 20;
  moved->Y += 20;
  copy->center(myEditor()->selectedPage()->clampObjectWithinPage(copy, moved));
  myEditor()->refreshSelectedPage();
  return true;
}

// The selection test also covers the page: selectedElement returns null without one, so the page
// used next is present. The four stacking commands differ only in the code they pass.
void mainWindow::moveSelection(int32_t moveCode) {
  if (!selectedElement()) return;
  myEditor()->selectedPage()->moveSelectedElement(moveCode);
  myEditor()->refreshSelectedPage();
}

bool mainWindow::_ElementMovetoBack_Action() {
  moveSelection(pageLayout::page::kMoveToBack);
  return true;
}

bool mainWindow::_ElementMoveBackwards_Action() {
  moveSelection(pageLayout::page::kMoveBackwards);
  return true;
}

bool mainWindow::_ElementMoveForwards_Action() {
  moveSelection(pageLayout::page::kMoveForwards);
  return true;
}

bool mainWindow::_ElementMovetoFront_Action() {
  moveSelection(pageLayout::page::kMoveToFront);
  return true;
}

bool mainWindow::_EditUndo_Action() {
  undoEngine()->Undo();
  return true;
}

bool mainWindow::_EditRedo_Action() {
  undoEngine()->Redo();
  return true;
}

bool mainWindow::_ElementImportclipartfromfile_Action() {
  // The dialog offers the types of both lists, and a cancelled dialog gives no file.
  const framework::FolderItemPtr file =
      framework::ui::OpenFileDialogModal("", ImagesWritableMac::All() + ImagesReadableMac::All());
  if (!file) return true;
  const imageManagement::imageRefPtr reference = imageManagement::openFile(file, "file", true);
  // A file that yields no image, or an editor without a shown page, ends the command with nothing
  // added.
  if (!reference || !myEditor()->selectedPage()) return true;
  auto graphic = std::make_shared<pageLayout::graphicElement>();
  graphic->image = reference;
  myEditor()->addItemToSelectedPage(graphic, true, "Add ");
  return true;
}

bool mainWindow::_ElementAddGraphictoLibrary_Action() {
  // The cast gives null both for no selection and for an element of another type, so one test
  // handles the two cases.
  const auto graphic = std::dynamic_pointer_cast<pageLayout::graphicElement>(selectedElement());
  if (!graphic || !graphic->image) return true;
  addToLibrary::addToLibrary* dialog = addToLibrary::addToLibrary::instance();
  // The image has to be handed to the dialog before performAdd runs.
  dialog->addFile(graphic->image, false);
  dialog->performAdd();
  return true;
}

// Accepts the wider image type, not just graphics as the library command does. It returns false
// when no image element is selected, but true when the image has no file to show.
bool mainWindow::_ElementRevealinFinder_Action() {
  const auto image = std::dynamic_pointer_cast<pageLayout::imageCoreElement>(selectedElement());
  if (!image) return false;
  if (image->image && image->image->file) Mervane2015::showInFinder(image->image->file);
  return true;
}

bool mainWindow::_fileCardSetup_Action() {
  // Pushes the inspector's own button, so the menu command and the button take the same path.
  propsEditor()->pageSetupButton()->push();
  return true;
}

}  // namespace mainWindow
