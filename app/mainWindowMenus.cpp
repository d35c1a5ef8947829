// The window's share of the menus: its command bindings by item name and
// its enabling pass, run before a menu opens or a shortcut fires.
#include <utility>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/mainWindow.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "images/graphicElement.h"
#include "images/imageCoreElement.h"
#include "images/imageRef.h"
#include "model/selectedPiece.h"
#include "model/undoControl.h"
#include "platform/framework/ui/Clipboard.h"

namespace mainWindow {

namespace {

// Gives null when the application, its menu bar or the named item is absent. The three helpers
// below pass over a null item, so a name that is not found changes nothing and raises no message.
framework::ui::MenuItem* menuItem(const char* name) {
  App* app = App::instance();
  MenuBar1* bar = app ? app->menus() : nullptr;
  return bar ? bar->find(name) : nullptr;
}

void enable(const char* name, bool enabled = true) {
  if (framework::ui::MenuItem* item = menuItem(name)) item->setEnabled(enabled);
}

void check(const char* name, bool checked) {
  if (framework::ui::MenuItem* item = menuItem(name)) item->setHasCheckMark(checked);
}

void caption(const char* name, const framework::String& text) {
  if (framework::ui::MenuItem* item = menuItem(name)) item->setText(text.toUTF8());
}

}  // namespace

// Ties each item name to a member function of this window. A new command needs its row here and,
// where it is not always available, its condition in EnableMenuItems.
void mainWindow::AddMenuHandlers() {
  // In registration order.
  const std::pair<const char*, bool (mainWindow::*)()> bindings[] = {
      {"ElementMovetoBack", &mainWindow::_ElementMovetoBack_Action},
      {"ElementMoveBackwards", &mainWindow::_ElementMoveBackwards_Action},
      {"ElementMovetoFront", &mainWindow::_ElementMovetoFront_Action},
      {"ElementMoveForwards", &mainWindow::_ElementMoveForwards_Action},
      {"FileSave", &mainWindow::_FileSave_Action},
      {"FileClose", &mainWindow::_FileClose_Action},
      {"ElementAddGraphictoLibrary", &mainWindow::_ElementAddGraphictoLibrary_Action},
      {"EditUndo", &mainWindow::_EditUndo_Action},
      {"EditRedo", &mainWindow::_EditRedo_Action},
      {"fileCardSetup", &mainWindow::_fileCardSetup_Action},
      {"EditCopy", &mainWindow::_EditCopy_Action},
      {"EditPaste", &mainWindow::_EditPaste_Action},
      {"EditCut", &mainWindow::_EditCut_Action},
      {"ElementDuplicate", &mainWindow::_ElementDuplicate_Action},
      {"EditClear", &mainWindow::_EditClear_Action},
      {"ElementRevealinFinder", &mainWindow::_ElementRevealinFinder_Action},
      {"FilePrint", &mainWindow::_FilePrint_Action},
      {"FileReverttoSaved", &mainWindow::_FileReverttoSaved_Action},
      {"FileUsetheBackPageasmydefaultsignature", &mainWindow::_FileUsetheBackPageasmydefaultsignature_Action},
      {"FileSaveCardasSnapfitStyle", &mainWindow::_FileSaveCardasSnapfitStyle_Action},
      {"FileNew", &mainWindow::_FileNew_Action},
      {"viewcardEditor", &mainWindow::_viewcardEditor_Action},
      {"viewCardsTemplares", &mainWindow::_viewCardsTemplares_Action},
      {"ViewFrontPage", &mainWindow::_ViewFrontPage_Action},
      {"ViewInsideLeft", &mainWindow::_ViewInsideLeft_Action},
      {"ViewInsideRight", &mainWindow::_ViewInsideRight_Action},
      {"ViewBackPage", &mainWindow::_ViewBackPage_Action},
      {"ElementImportclipartfromfile", &mainWindow::_ElementImportclipartfromfile_Action},
      {"FileExport", &mainWindow::_FileExport_Action},
      {"ViewWindowTitle", &mainWindow::_ViewWindowTitle_Action},
      {"ViewReload", &mainWindow::_ViewReload_Action},
      {"FileRename", &mainWindow::_FileRename_Action},
      {"FileDuplicate", &mainWindow::_FileDuplicate_Action},
  };
  // The handler is copied into the lambda because the table is local and gone by the time a
  // command fires. The lambda also keeps a plain pointer to the window, so it must not be called
  // after the window has gone.
  for (const auto& [name, handler] : bindings)
    addMenuHandler(name, [this, handler = handler] { return (this->*handler)(); });
}

// Most calls here only switch items on, so the pass relies on the items being disabled before it
// starts: a command whose condition fails is often just not mentioned. The checks and the undo
// items are set both ways.
void mainWindow::EnableMenuItems() {
  const int32_t mode = displayMode();
  const bool cardOpen = document() != nullptr;
  enable("FileNew", mode != shelf);
  enable("viewCardEditor", cardOpen);
  check("viewCardEditor", mode != shelf);
  check("ViewCardsTemplares", mode == shelf);
  // The shelf ends the pass early, so undo, paste and the element, page and file commands get no
  // enabling from here while it is shown.
  if (mode == shelf) {
    enable("ViewReload");
    return;
  }
  // An editor face without the open card (a restored editor mode) offers
  // no command that needs the card.
  const bool showsCard = editorShowsDocument();
  if (showsCard) {
    enableElementCommands();
    enablePageCommands();
  }
  // Stands outside the card test because the undo engine itself answers whether a step is
  // available.
  enableUndoCommands();
  if (showsCard) {
    enable("FileSave");
    // Opened just for the two questions that decide on Paste, and closed again before the pass
    // goes on.
    framework::ui::Clipboard clipboard;
    // A picture alone cannot be pasted.
    if (clipboard.RawDataAvailable(kElementClipboardType) || clipboard.TextAvailable()) enable("EditPaste");
    clipboard.Close();
    // These need the shown card but neither a selection nor a saved file, so a new card has them
    // at once.
    for (const char* name : {"FileUsetheBackPageasmydefaultsignature", "FileSaveCardasSnapfitStyle",
                             "ElementImportclipartfromfile", "fileCardSetup", "FilePrint"})
      enable(name);
  }
  // Makes its own checks on the card and its file, so it needs no test here.
  enableDocumentCommands();
}

// Enables what the selected element allows and leaves everything alone when no page is shown or
// nothing is selected. Copy, cut, clear and duplicate suit any element, while the two image
// commands depend on its type.
void mainWindow::enableElementCommands() {
  if (!myEditor()->selectedPage()) return;
  const pageLayout::selectedPiecePtr selection = myEditor()->selItem();
  if (!selection || !selection->piece) return;
  for (const char* name : {"EditCopy", "EditCut", "EditClear"}) enable(name);
  if (const auto image = std::dynamic_pointer_cast<pageLayout::imageCoreElement>(selection->piece))
    if (image->image) {
      // A graphic whose image already comes from the library is not offered for adding again.
      // Other image elements skip this item but still get the reveal command, which tests for the
      // file itself when it runs.
      if (std::dynamic_pointer_cast<pageLayout::graphicElement>(image) &&
          image->image->location != framework::String("library"))
        enable("ElementAddGraphictoLibrary");
      enable("ElementRevealinFinder");
    }
  enable("ElementDuplicate");
  // The place in the stack decides the directions. An element at the top can only go down, one at
  // the bottom only up, and one in the middle both ways; any other status turns all four moves
  // off.
  const int32_t z = selection->zStatus();
  const bool canGoDown = z == pageLayout::selectedPiece::kInTheMiddle || z == pageLayout::selectedPiece::kAtTheTop;
  const bool canGoUp = z == pageLayout::selectedPiece::kInTheMiddle || z == pageLayout::selectedPiece::kAtTheBottom;
  enable("elementMovetoBack", canGoDown);
  enable("elementMoveBackwards", canGoDown);
  enable("elementmoveForwards", canGoUp);
  enable("elementMovetoFront", canGoUp);
}

void mainWindow::enablePageCommands() {
  // The names stand in the order of the selector's segments, so one index serves for both. With
  // segment 2 shown, only "ViewInsideRight" gets the check mark and the other three lose theirs.
  const char* const pages[] = {"ViewFrontPage", "ViewInsideLeft", "ViewInsideRight", "ViewBackPage"};
  const int32_t shown = tarnwell::listindex(tbPageSelector());
  for (int32_t i = 0; i < 4; ++i) {
    enable(pages[i]);
    check(pages[i], shown == i);
  }
}

// The captions are set even when a command is disabled, so that an item does not keep the text of
// a step that is gone.
void mainWindow::enableUndoCommands() {
  const undoControlPtr engine = undoEngine();
  enable("EditUndo", engine->undoAvailable());
  caption("EditUndo", engine->getUndoMenuCaption());
  enable("EditRedo", engine->redoAvailable());
  caption("EditRedo", engine->getRedoMenuCaption());
}

void mainWindow::enableDocumentCommands() {
  const simpleCardDocumentPtr card = document();
  // These commands work on the card's file, so a card not yet saved leaves them alone, and so does
  // a file that has vanished from the disk since it was opened.
  if (!card || !card->file || !card->file->exists()) return;
  enable("FileExport");
  enable("FileRename");
  // Needs more than the file: the card must also report that it has something to revert to.
  enable("FileReverttoSaved", card->revertAvailable());
  enable("FileDuplicate");
}

}  // namespace mainWindow
