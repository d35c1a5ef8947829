// The window's faces: the card shelf over the content area or the editor
// with its side-bar panel, the page the editor shows, the page selector,
// and the View and File > New commands that drive them.
#include "app/App.h"
#include "app/mainWindow.h"
#include "bridge/cocoa/NSMediaLibraryBrowser.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "inspector/propertyEditor.h"
#include "library/cardAndStyleManager.h"
#include "model/cardSetup.h"
#include "share/whatsNewLite.h"
#include "ui/TQScrollView2015r21.h"

namespace mainWindow {

namespace {

// The shelf's left edge while it is parked outside the content.
constexpr int32_t kParkedShelfLeft = -200;

// The segment of the face on show is disabled in setDisplayMode. The editor segment also stays
// disabled on the shelf while no card is open.
constexpr int32_t kShelfSegment = 0;
constexpr int32_t kEditorSegment = 1;

}  // namespace

// Puts the window into one face and brings the navigation segments, the side bar, the shelf's
// geometry and the toolbar controls in line with it. The shelf is not hidden for the editor: it is
// parked as a small square outside the content, and its width serves as the mark for that, so a
// repeated call for the same face leaves its geometry alone.
void mainWindow::setDisplayMode(windowDisplayMode mode, bool animate) {
  (void)animate;  // the switch is immediate either way
  const simpleCardDocumentPtr card = document();
  mainSegments* navigation = tbNavigationButton();
  cardAndStyleManager* shelfView = cardShelf();
  if (mode != shelf) {
    tarnwell::setSegmentEnabled(navigation, kShelfSegment, true);
    // A card without a file keeps the title the window already has, such as the "Untitled Card"
    // that cardShelf_newCardWithStyleID sets just before it calls this method.
    if (card && card->file) representPackage(card->file);
    switch (mode) {
      case editorWithAdd:
        // The icons are made only while the panel is empty, so later visits reuse them.
        if (AddShapePanel()->count() == 0) AddShapePanel()->generateIcons();
        sideBar()->document(static_cast<framework::ui::RectControl*>(AddShapePanel()));
        tarnwell::setListindex(tbPanelSwitcher(), 0);
        sideBar()->drawsbackground(true);
        break;
      case editorWithClipart:
        // An empty category menu (no clip-art) has no row to select.
        if (clipartCategory()->listIndex() == -1 && clipartCategory()->listCount() > 0)
          clipartCategory()->setListIndex(0);
        sideBar()->document(static_cast<framework::ui::RectControl*>(clipartPanel()));
        tarnwell::setListindex(tbPanelSwitcher(), 1);
        sideBar()->drawsbackground(true);
        break;
      case editorWithInspector:
        sideBar()->document(propsEditor());
        tarnwell::setListindex(tbPanelSwitcher(), 2);
        sideBar()->drawsbackground(false);
        break;
      default: break;  // the side bar and the switcher stay as they are
    }
    tarnwell::setSegmentEnabled(navigation, kEditorSegment, false);
    // The card may have changed since the editor was last shown, and with it the pages that can be
    // chosen.
    updateAvailablePages();
    if (shelfView->width() != kParkedShelfSide) {
      // The locks go first, since a parked shelf must not stretch with the window: a changed width
      // would no longer equal kParkedShelfSide and the shelf would not count as parked.
      shelfView->setLockRight(false);
      shelfView->setLockBottom(false);
      shelfView->setLeft(kParkedShelfLeft);
      shelfView->setWidth(kParkedShelfSide);
      shelfView->setHeight(kParkedShelfSide);
    }
  } else {
    // The text field is closed before the save, and the rebuild mark is set before displayShelf
    // runs, so that the shelf takes account of a card saved on the way.
    commitTextEdit();
    if (card && card->autoSave()) shelfView->rebuild = true;
    shelfView->displayShelf(false);
    tarnwell::setSegmentEnabled(navigation, kShelfSegment, false);
    tarnwell::setSegmentEnabled(navigation, kEditorSegment, card != nullptr);
    // A shelf that already fills the content is left alone. A parked one gets its full size first
    // and its locks last, so that they hold it to edges it already touches.
    if (shelfView->width() == kParkedShelfSide) {
      QWidget* content = centralWidget();
      shelfView->setLeft(0);
      shelfView->setTop(0);
      shelfView->setWidth(content->width());
      shelfView->setHeight(content->height());
      shelfView->setLockRight(true);
      shelfView->setLockBottom(true);
    }
  }
  const bool editing = mode != shelf;
  myEditor()->setVisible(editing);
  sideBar()->setVisible(editing);
  tbPageSelector()->setVisible(editing);
  tbPanelSwitcher()->setVisible(editing);
  tbPrintAndShareButton()->setVisible(editing);
  // The media browser may stay open only beside the inspector; the shelf and the other panels
  // close it.
  if (mode != editorWithInspector && NSMediaLibraryBrowser::visible()) NSMediaLibraryBrowser::setVisible(false);
  // Open clears this mark again after its own call, as restoring a mode is no change to save.
  viewSettingsNeedSaving = true;
}

// Takes a page index from 0 to 3, the same number as the selector's segment. The text field is
// closed while its own page is still shown, and the inspector is emptied because the element it
// edits belongs to the page being left.
void mainWindow::selectPage(int32_t index) {
  if (!editorShowsDocument()) return;  // no card: no page to show
  commitTextEdit();
  myEditor()->SelectPage(index);
  myEditor()->setFocus();
  propsEditor()->editElement(nullptr, this);
  tarnwell::setListindex(tbPageSelector(), index);
}

// Only segments 1 and 3 depend on the card type. A full sheet loses both, a tri-fold loses 1 and
// keeps 3, and other types have all four. Without a card or its setup the selector stays as it is.
void mainWindow::updateAvailablePages() {
  const pageLayout::cardDocumentPtr& card = myEditor()->myCard();
  if (!card || !card->setup) return;
  using type = cardSetup::cardTypeOption;
  const type cardType = card->setup->cardType;
  mainSegments* pages = tbPageSelector();
  tarnwell::setSegmentEnabled(pages, 1, cardType != type::fullSheet && cardType != type::triFold);
  tarnwell::setSegmentEnabled(pages, 3, cardType != type::fullSheet);
  const bool landscape = card->setup->landscape();
  tarnwell::setSegmentLabel(pages, 1, landscape ? "Top" : "Left");
  tarnwell::setSegmentLabel(pages, 2, landscape ? "Bottom" : "Right");
}

// Compares the card objects themselves, not their contents: the editor must hold the very card of
// the open document. A document without a card gives false.
bool mainWindow::editorShowsDocument() const {
  const simpleCardDocumentPtr card = document();
  return card && card->myCard && myEditor()->myCard() == card->myCard;
}

bool mainWindow::_FileNew_Action() {
  setDisplayMode(shelf, true);
  return true;
}

// An editor face that is already up keeps its side-bar panel; only coming from the shelf selects
// the inspector.
bool mainWindow::_viewcardEditor_Action() {
  if (displayMode() == shelf) setDisplayMode(editorWithInspector, true);
  return true;
}

bool mainWindow::_viewCardsTemplares_Action() {
  if (displayMode() != shelf) setDisplayMode(shelf, true);
  return true;
}

bool mainWindow::_ViewFrontPage_Action() {
  selectPage(0);
  return true;
}

bool mainWindow::_ViewInsideLeft_Action() {
  selectPage(1);
  return true;
}

bool mainWindow::_ViewInsideRight_Action() {
  selectPage(2);
  return true;
}

bool mainWindow::_ViewBackPage_Action() {
  selectPage(3);
  return true;
}

bool mainWindow::_ViewWindowTitle_Action() {
  // The title stays shown on this desktop; the setting still toggles.
  App::setWindowTitleVisibility(App::WindowTitleVisibility() == 0 ? 1 : 0);
  return true;
}

bool mainWindow::_ViewReload_Action() {
  cardShelf()->rebuild = true;
  cardShelf()->displayShelf(false);
  return true;
}

void mainWindow::tbNewButton_Action(mainSegments&, int32_t) { whatsNewLite::showPage(); }

}  // namespace mainWindow
