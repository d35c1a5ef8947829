/*
 * Builds the card window, wires its controls and tells which mode it shows. Construction sets the
 * window's properties first, then makes the controls group by group, entering each in created_
 * under an object name. Many controls start at coordinates outside the content area, so they exist
 * and can be looked up before they are placed. Their events reach lambdas that capture the window
 * and call a member handler. The accessors at the end find the controls again by name, so a name
 * given at creation and the one looked up must agree.
 */
#include "app/mainWindow.h"

#include <algorithm>

#include "app/App.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/NSVisualEffectView.h"
#include "inspector/propertyEditor.h"
#include "library/cardAndStyleManager.h"
#include "model/undoControl.h"
#include "platform/framework/ui/MenuBar.h"
#include "platform/framework/ui/Screens.h"
#include "print/cardprinter.h"
#include "print/printOptions.h"
#include "share/TQSharingDelegate.h"
#include "ui/TQScrollView2015r21.h"

namespace mainWindow {

namespace {

// Appends the segments (title, width, selected) and sizes the control to
// fit them.
struct segment {
  const char* title;
  int32_t width;
  bool selected;
};

// The control is sized once, after the last segment, because its fitted width depends on all of
// them.
void addSegments(mainSegments& control, int32_t selectionStyle, std::initializer_list<segment> segments) {
  control.setSelectionStyle(selectionStyle);
  for (const segment& s : segments) control.addSegment(s.title, s.width)->setSelected(s.selected);
  control.sizeToFit();
}

// Takes the grids' common base type, so that the Add list and the clip-art list start with the
// same values.
void setGridValues(iconList2015r2& grid) {
  grid.iconSize = 64;
  grid.buffer = 8;
  grid.topBuffer = 0;
  grid.minListHeight = 0;
  grid.useDropShadow = false;
  grid.allowsSelection = true;
  grid.listIndex(0);
  grid.setAcceptFocus(false);
  grid.setTransparent(true);
  grid.setEraseBackground(true);
}

}  // namespace

// The order matters: the controls need the central widget that Layout has sized, and
// fitContentArea needs the toolbar that _CreateControls0 adds. Virtual calls made here run this
// class's versions even when a subclass is being built, so a subclass's Layout or _CreateControls0
// is not reached from here.
mainWindow::mainWindow() {
  Layout();
  _CreateControls0();
  fitContentArea(1024, 650);
  bindLowerLayers();
  AddMenuHandlers();
}

// Adds the preferred heights of the menu bar and toolbar to the wanted height. With hints of 22
// and 38, a content area of 1024 by 650 gives a window of 1024 by 710. A bar that does not exist
// adds nothing.
void mainWindow::fitContentArea(int32_t width, int32_t height) {
  // The menu bar and the toolbar take their share above the content area.
  int32_t above = 0;
  if (QWidget* menus = menuWidget()) above += menus->sizeHint().height();
  if (mainWindowToolbar* bar = toolie()) above += bar->sizeHint().height();
  resize(width, height + above);
}

mainWindow::~mainWindow() {
  // The editor outlives no host: it raises nothing once the window goes.
  if (mainCardEditor* editor = myEditor()) editor->setHost(nullptr);
  // Runs in the destructor's body, while mdocument, the undo engine and the other members still
  // exist; they are destroyed after it.
  releaseLowerLayers();
}

// Answers null both when the lookup finds nothing and when the control found is of another class,
// so a wrong type shows up as null and not as a bad cast.
template <class Control>
Control* mainWindow::find(const char* name) const {
  return dynamic_cast<Control*>(control(name));
}

// A null parent stands for the central widget, and left and top count from the parent's corner.
// The place in created_ decides when the control's Open is raised, so moving a make call also
// moves that event.
template <class Control>
Control* mainWindow::make(const char* name, QWidget* parent, int32_t left, int32_t top, int32_t width, int32_t height) {
  auto* made = new Control(parent ? parent : centralWidget());
  made->setObjectName(QString::fromLatin1(name));
  made->setLeft(left);
  made->setTop(top);
  made->setWidth(width);
  made->setHeight(height);
  made->setEnabled(true);
  // Each control starts visible; one that should start hidden is hidden by its caller after make
  // returns.
  made->setVisible(true);
  created_.push_back(made);
  return made;
}

void mainWindow::Layout() {
  // Without an App object or a menu bar the window is still made, just without installing one.
  if (App* app = App::instance())
    if (app->menuBar()) app->menuBar()->showIn(this);
  setTitle("Cards");
  setFrameType(DocumentFrame);
  setResizeable(true);
  setCloseButton(true);
  setMinimizeButton(true);
  setMaximizeButton(true);
  setFullScreenButton(true);
  centralWidget()->setMinimumSize(600, 400);
  centralWidget()->setMaximumSize(32000, 32000);
  // The controls anchored to the content area's edges measure from this.
  centralWidget()->resize(1024, 650);
  // Centres the 1024 by 650 area in the first screen's available area: 1440 wide from 0 gives a
  // left of (1440 - 1024) / 2 = 208. A smaller screen gives a negative offset, so 1000 wide puts
  // the left at -12. With no screen the position is left alone.
  if (framework::ui::screenCount() > 0) {
    const framework::ui::Screen main = framework::ui::screen(0);
    setLeft(main.availableLeft + (main.availableWidth - 1024) / 2);
    setTop(main.availableTop + (main.availableHeight - 650) / 2);
  }
}

// The order of the calls here is the creation order, and so the order of the Open events.
void mainWindow::_CreateControls0() {
  // At top -146 with a height of 100 the view ends at -46, above the content area.
  auto* effect = make<NSVisualEffectView>("NSVisualEffectView1", nullptr, -15, -146, 100, 100);
  effect->setState(NSVisualEffectView::followsWindowActiveState);
  effect->setBlending(NSVisualEffectView::behindWindow);
  effect->setMaterial(1);
  effect->setAcceptFocus(false);
  effect->setTransparent(false);
  effect->setOpenHandler([this](NSVisualEffectView& view) { NSVisualEffectView1_Open(view); });

  undoEngine_ = std::make_shared<undoControl>();
  undoEngine_->setActionHandler([this](undoControl& engine, const undoItemPtr& item, bool isUndo) {
    return undoEngine_Action(engine, item, isUndo);
  });
  undoEngine_->setPageByIDHandler(
      [this](undoControl& engine, const framework::String& id) { return undoEngine_pageByID(engine, id); });
  undoEngine_->setChangedHandler([this](undoControl& engine) { undoEngine_changed(engine); });

  // Made by hand because addToolBar docks it in the window, whereas make would place it by
  // coordinates. It still needs its object name for toolie() and its entry in created_ for its
  // Open event.
  auto* toolbar = new mainWindowToolbar(this);
  toolbar->setObjectName("toolie");
  toolbar->setMovable(false);
  toolbar->setEnabled(true);
  addToolBar(Qt::TopToolBarArea, toolbar);
  toolbar->onOpen = [this](mainWindowToolbar& t) { toolie_Open(t); };
  created_.push_back(toolbar);

  createToolbarSegments();
  createShelfAndEditor();
  createSidebarPanels();
  createPrintControls();
  // Comes after the create calls, since it looks the controls up by name.
  setTabOrderOfContent();
}

// Links neighbours pair by pair. The pairs must run in list order, because each setTabOrder call
// puts the second widget right after the first in the focus chain.
void mainWindow::setTabOrderOfContent() {
  // The content area's controls that Tab reaches, by their tab index.
  const char* const order[] = {"propsEditor",  "cardShelf",      "myEditor",        "AddShapePanel",      "sideBar",
                               "clipartPanel", "myPrintOptions", "printableEditor", "NSVisualEffectView1"};
  QWidget* previous = nullptr;
  for (const char* name : order) {
    auto* next = dynamic_cast<QWidget*>(control(name));
    if (previous && next) setTabOrder(previous, next);
    // Also taken over when null: a name that is not found breaks the chain there, and its two
    // neighbours are not linked to each other.
    previous = next;
  }
}

void mainWindow::createToolbarSegments() {
  auto* nav = make<mainSegments>("tbNavigationButton", nullptr, 277, -146, 55, 24);
  // Momentary segments act as push buttons and keep no selection, unlike the SelectOne controls
  // below.
  addSegments(*nav, framework::ui::SegmentedControl::Momentary, {{"", 27, false}, {"", 27, false}});
  nav->onAction = [this](mainSegments& c, int32_t i) { tbNavigationButton_Action(c, i); };
  nav->onOpen = [this](mainSegments& c) { tbNavigationButton_Open(c); };

  auto* pages = make<mainSegments>("tbPageSelector", nullptr, 429, -146, 240, 24);
  // The position is the page index: Front 0, Left 1, Right 2, Back 3. Reordering the segments
  // would change which page a click selects.
  addSegments(*pages, framework::ui::SegmentedControl::SelectOne,
              {{"Front", 60, true}, {"Left", 60, false}, {"Right", 60, false}, {"Back", 60, false}});
  pages->onAction = [this](mainSegments& c, int32_t i) { tbPageSelector_Action(c, i); };
  pages->onOpen = [this](mainSegments& c) { tbPageSelector_Open(c); };

  auto* panels = make<mainSegments>("tbPanelSwitcher", nullptr, 696, -146, 195, 24);
  // displayMode reads these segments by position, so their order must match its tests. Since Add
  // starts selected and the shelf starts parked, a newly built window answers editorWithAdd until
  // the shelf is given another width.
  addSegments(*panels, framework::ui::SegmentedControl::SelectOne,
              {{"Add", 65, true}, {"Clipart", 65, false}, {"Edit", 65, false}});
  panels->onOpen = [this](mainSegments& c) { tbPanelSwitcher_Open(c); };
  panels->onAction = [this](mainSegments& c, int32_t i) { tbPanelSwitcher_Action(c, i); };

  auto* inspector = make<propertyEditor::propertyEditor>("propsEditor", nullptr, -327, 0, 284, 600);
  inspector->setFocusPolicy(Qt::NoFocus);
}

void mainWindow::createShelfAndEditor() {
  // The width is more than a size: displayMode takes any width other than kParkedShelfSide as a
  // shown shelf, so code that parks the shelf has to restore exactly this value.
  auto* shelfView = make<cardAndStyleManager>("cardShelf", nullptr, -279, -146, kParkedShelfSide, kParkedShelfSide);
  // The page on disk may predate cards that an earlier run imported or
  // saved and that run ended before showing the shelf again (or was
  // killed): each run's first showing builds it anew.
  shelfView->rebuild = true;
  // The shelf's handlers do not pass the shelf itself, so each lambda captures it and hands it on
  // as the first argument.
  shelfView->handlers.newCardWithStyleID = [this, shelfView](const std::string& id) {
    cardShelf_newCardWithStyleID(*shelfView, id);
  };
  shelfView->handlers.openCard = [this, shelfView](const std::string& url) { cardShelf_openCard(*shelfView, url); };
  shelfView->handlers.cardRemoved = [this, shelfView](const std::string& path) {
    // The answer goes back to the shelf, which is how a refused removal reaches it.
    return cardShelf_cardRemoved(*shelfView, path);
  };
  shelfView->handlers.cardRenamed = [this, shelfView](const std::string& oldPath, const std::string& name) {
    cardShelf_cardRenamed(*shelfView, oldPath, name);
  };
  shelfView->handlers.ExportCard = [this, shelfView](const framework::FolderItemPtr& card) {
    cardShelf_ExportCard(*shelfView, card);
  };
  shelfView->handlers.handleExternalAction = [this, shelfView](const std::string& action) {
    cardShelf_handleExternalAction(*shelfView, action);
  };
  shelfView->handlers.duplicateCard = [this, shelfView](const framework::FolderItemPtr& card) {
    cardShelf_duplicateCard(*shelfView, card);
  };

  // Fills the content area from 0 to 723; the side bar starts at 724 and ends at 1024. The locks
  // on the right and bottom tie the editor to the window's size.
  auto* editor = make<mainCardEditor>("myEditor", nullptr, 0, 0, 723, 650);
  editor->setLockRight(true);
  editor->setLockBottom(true);
  editor->setFocusPolicy(Qt::StrongFocus);
  editor->setTransparent(true);
  editor->setEraseBackground(true);
  editor->reduceQuality(false);
  // From here the editor calls back into the window through a plain pointer, which the destructor
  // clears.
  editor->setHost(this);
  editor->onConstructContextualMenu = [this](mainCardEditor& c, framework::ui::MenuItem* base, int32_t x, int32_t y) {
    return myEditor_ConstructContextualMenu(c, base, x, y);
  };
  editor->onContextualMenuAction = [this](mainCardEditor& c, framework::ui::MenuItem* item) {
    return myEditor_ContextualMenuAction(c, item);
  };

  // A child of the editor, so its position is relative to the editor's corner and it moves along
  // with it.
  auto* text = make<mainTextEditor>("myTextEditor", editor, 20, 20, 100, 100);
  text->setVisible(false);
  text->setStyled(true);
  text->setHasBorder(true);
  text->setScrollBarsVisible(false);
  text->setReadOnly(false);
  text->setText("");
  // Tab leaves the field instead of putting a tab character into the text.
  text->setTabChangesFocus(true);
  text->setSpellChecking(true);
  text->onOpen = [this](mainTextEditor& c) { myTextEditor_Open(c); };
}

void mainWindow::createSidebarPanels() {
  // Like the clip-art panel and the inspector, it is a child of the central widget at creation,
  // not of the side bar; from -327 with a width of 284 it ends at -43, out of sight.
  auto* add = make<forwardingGrid<AddListControl>>("AddShapePanel", nullptr, -327, 620, 284, 100);
  setGridValues(*add);
  add->onDoubleClick = [this](AddListControl& c, int32_t i) { AddShapePanel_DoubleClick(c, i); };
  add->onOpen = [this](AddListControl& c) { AddShapePanel_Open(c); };
  add->onBeginDrag = [this](AddListControl& c, int32_t x, int32_t y) { AddShapePanel_beginDrag(c, x, y); };

  // Reaches from -1 to 651 in a content area 650 high, so the top and bottom border lines fall
  // just outside it.
  auto* side = make<TQScrollView2015r21>("sideBar", nullptr, 724, -1, 300, 652);
  // Held on the right but not on the left, the bar keeps its width and moves with the window's
  // right edge.
  side->setLockLeft(false);
  side->setLockRight(true);
  side->setLockBottom(true);
  side->setHasBorder(true);
  side->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  side->viewAlignment = 1;
  side->drawsbackground(false);
  side->allowsMagnification(false);
  side->magnification(1.0);
  side->minMagnification(0.25);
  side->maxMagnification(16.0);

  auto* clipart = make<framework::ui::Canvas>("clipartPanel", nullptr, -327, 749, 284, 150);
  clipart->setTransparent(true);
  clipart->setEraseBackground(true);
  clipart->setAcceptFocus(false);

  // Both clip-art controls are children of the panel. The popup takes 7 to 27, and the list takes
  // 28 to 150, exactly the rest of the panel's height.
  auto* category = make<mainPopup>("clipartCategory", clipart, 20, 7, 260, 20);
  category->onOpen = [this](mainPopup& c) { clipartCategory_Open(c); };
  category->onChange = [this](mainPopup& c) { clipartCategory_Change(c); };

  auto* list = make<forwardingGrid<clipartListControl>>("clipartList", clipart, 0, 28, 284, 122);
  setGridValues(*list);
  list->onDoubleClick = [this](clipartListControl& c, int32_t i) { clipartList_DoubleClick(c, i); };
  list->onOpen = [this](clipartListControl& c) { clipartList_Open(c); };
  list->onBeginDrag = [this](clipartListControl& c, int32_t x, int32_t y) { clipartList_beginDrag(c, x, y); };
}

void mainWindow::createPrintControls() {
  auto* share = make<mainSegments>("tbPrintAndShareButton", nullptr, 410, -208, 100, 24);
  addSegments(*share, framework::ui::SegmentedControl::Momentary, {{"", 33, false}, {"", 33, false}, {"", 33, false}});
  share->onAction = [this](mainSegments& c, int32_t i) { tbPrintAndShareButton_Action(c, i); };
  share->onOpen = [this](mainSegments& c) { tbPrintAndShareButton_Open(c); };

  sharingService_ = std::make_shared<TQSharingDelegate>();
  sharingService_->setPeriod(1000);
  // Captures the window and not the shared pointer, so the delegate does not keep itself alive
  // through its own handler. file and text are references that the handler fills in for the
  // delegate.
  sharingService_->setCollectItemHandler(
      [this](const framework::String& service, framework::FolderItemPtr& file, framework::String& text) {
        sharingService_collectItem(*sharingService_, service, file, text);
      });
  sharingService_->setCompletedHandler([this](NSTask&) { sharingService_completed(*sharingService_); });

  auto* options = make<printOptions::printOptions>("myPrintOptions", nullptr, -96, -337, 422, 189);
  options->setWhichSide(0);
  options->setDiagnostics(false);
  options->setDoubleSidedPrinting(false);
  options->setMarginOption(0);
  // Bound after the starting values are set, so setting them does not reach
  // myPrintOptions_valueChanged.
  options->setValueChangedHandler([this, options] { myPrintOptions_valueChanged(*options); });

  // Starts at 677, below the 650 of the content area; held at the bottom and not at the top, it
  // stays below the edge when the window grows.
  auto* printView = make<cardprinter>("printableEditor", nullptr, 0, 677, 100, 100);
  printView->diagnosticMode = false;
  printView->setTransparent(false);
  printView->setEraseBackground(true);
  printView->setLockTop(false);
  printView->setLockBottom(true);

  auto* newButton = make<mainSegments>("tbNewButton", nullptr, 313, -85, 70, 24);
  addSegments(*newButton, framework::ui::SegmentedControl::Momentary, {{"\xF0\x9F\x8C\x9F New", 70, false}});
  // Hidden but still in created_, so its Open event is raised like the others.
  newButton->setVisible(false);
  newButton->onAction = [this](mainSegments& c, int32_t i) { tbNewButton_Action(c, i); };
  newButton->onOpen = [this](mainSegments& c) { tbNewButton_Open(c); };
}

mainWindow::windowDisplayMode mainWindow::displayMode() const {
  // Tested first because the panel switcher can have a selected segment while the shelf is shown,
  // and that segment would then give the wrong mode.
  if (cardShelf()->width() != kParkedShelfSide) return shelf;
  mainSegments* switcher = tbPanelSwitcher();
  for (int32_t i = 0; i < switcher->segmentCount(); ++i) {
    // The first selected segment decides; later ones are not looked at.
    if (!switcher->item(i)->selected()) continue;
    if (i == 0) return editorWithAdd;
    if (i == 1) return editorWithClipart;
    if (i == 2) return editorWithInspector;
  }
  // Reached when no segment is selected, or only one beyond the third.
  return shelf;
}

void mainWindow::NSVisualEffectView1_Open(NSVisualEffectView& control) {
  // On systems before 10.11 the view keeps material 1 from its creation.
  if (Mervane2015::operatingSystemIsAtLeastVersion(10, 11, 0)) control.setMaterial(8);
}

// Each call looks the control up anew. The name is plain text, so a misspelling still compiles and
// gives null when run.
NSVisualEffectView* mainWindow::NSVisualEffectView1() const { return find<NSVisualEffectView>("NSVisualEffectView1"); }
// The undo engine has no view and no name, so it comes from its member, and the caller shares
// ownership of it.
std::shared_ptr<undoControl> mainWindow::undoEngine() { return undoEngine_; }
mainWindowToolbar* mainWindow::toolie() const { return find<mainWindowToolbar>("toolie"); }
mainSegments* mainWindow::tbNavigationButton() const { return find<mainSegments>("tbNavigationButton"); }
mainSegments* mainWindow::tbPageSelector() const { return find<mainSegments>("tbPageSelector"); }
mainSegments* mainWindow::tbPanelSwitcher() const { return find<mainSegments>("tbPanelSwitcher"); }
propertyEditor::propertyEditor* mainWindow::propsEditor() const {
  return find<propertyEditor::propertyEditor>("propsEditor");
}
cardAndStyleManager* mainWindow::cardShelf() const { return find<cardAndStyleManager>("cardShelf"); }
mainCardEditor* mainWindow::myEditor() const { return find<mainCardEditor>("myEditor"); }
mainTextEditor* mainWindow::myTextEditor() const { return find<mainTextEditor>("myTextEditor"); }
forwardingGrid<AddListControl>* mainWindow::AddShapePanel() const {
  return find<forwardingGrid<AddListControl>>("AddShapePanel");
}
TQScrollView2015r21* mainWindow::sideBar() const { return find<TQScrollView2015r21>("sideBar"); }
framework::ui::Canvas* mainWindow::clipartPanel() const { return find<framework::ui::Canvas>("clipartPanel"); }
mainPopup* mainWindow::clipartCategory() const { return find<mainPopup>("clipartCategory"); }
// The type must be one the control really has: it was made as a forwardingGrid of
// clipartListControl, and asking for a grid of another control type would give null.
forwardingGrid<clipartListControl>* mainWindow::clipartList() const {
  return find<forwardingGrid<clipartListControl>>("clipartList");
}
mainSegments* mainWindow::tbPrintAndShareButton() const { return find<mainSegments>("tbPrintAndShareButton"); }
printOptions::printOptions* mainWindow::myPrintOptions() const {
  return find<printOptions::printOptions>("myPrintOptions");
}
cardprinter* mainWindow::printableEditor() const { return find<cardprinter>("printableEditor"); }
mainSegments* mainWindow::tbNewButton() const { return find<mainSegments>("tbNewButton"); }

}  // namespace mainWindow
