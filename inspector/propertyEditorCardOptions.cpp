// The card options panel, shown with nothing selected: the paper through
// the page layout panel, the orientation (Option-click or the button's
// contextual menu), the folds, the margin option and the margin preview.
// Every change of the card's setup is one whole-setup record on the
// window's undo engine; the margin preview belongs to the application and
// is not recorded.
#include <memory>

#include "bridge/cocoa/NSPageLayout.h"
#include "bridge/cocoa/NSPrintInfo.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "editor/cardEditor.h"
#include "inspector/propertyEditor.h"
#include "model/cardSetup.h"
#include "model/undoItem.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/InputState.h"
#include "platform/framework/ui/MenuItem.h"

namespace propertyEditor {

namespace {

// Fills the card options controls from the shown card's setup and turns clicks on them into
// changes of that setup. A change takes settings() while the old values still stand, passes them
// to recordCardSetup, and ends in applyCardSetup, which recalculates the card and redraws the
// editor. The fill methods go the other way, from setup to controls. displayingProperties
// separates the two directions: while it is true the handlers change no setup, so filling a
// control does not count as a user's edit.
constexpr const char* kEditCardSetup = undoItem::kEditCardSetup;

// The three orientations, their tags the setup's numbers.
void addOrientationItems(framework::ui::MenuItem* base) {
  const char* titles[] = {"Portrait", "Square", "Landscape"};
  // The tag becomes the orientationOption by a plain cast in changeOrientation, so the order of
  // the titles has to follow that enum: tag 1, for example, must stay Square.
  for (int32_t tag = 0; tag < 3; ++tag) {
    auto* item = new framework::ui::MenuItem(titles[tag]);
    item->setTag(tag);
    base->append(item);
  }
}

}  // namespace

// Null when the window, its editor or the editor's card is absent, so callers test one pointer
// instead of three.
pageLayout::cardDocumentPtr propertyEditor::shownCard() const {
  cardWindow* window = myCardDoc();
  pageLayout::cardEditor* editor = window ? window->myEditor() : nullptr;
  return editor ? editor->myCard() : nullptr;
}

// Call it after the setup has its new values, since the pages and the card size are worked out
// from them. It throws without a card, so the handlers test for one first. With erase the editor
// gets a full refresh(true), otherwise invalidate(false).
void propertyEditor::applyCardSetup(bool erase) {
  const pageLayout::cardDocumentPtr card = shownCard();
  if (!card || !card->setup) throw framework::NilObjectException("propertyEditor: no card in the window's editor");
  card->setup->calcPages();
  card->changeCardSize();
  pageLayout::cardEditor* editor = myCardDoc()->myEditor();
  if (erase)
    editor->refresh(true);
  else
    editor->invalidate(false);
}

// Stores the given settings as the undo value and changes nothing itself. The dictionary must
// therefore have been taken before the setup was altered; one taken later would make undo restore
// the new state.
void propertyEditor::recordCardSetup(const CFDictionaryPtr& before, const framework::String& caption) {
  cardWindow* window = myCardDoc();
  if (!window) throw framework::NilObjectException("propertyEditor: no card window");
  auto item = std::make_shared<undoItem>();
  item->action = kEditCardSetup;
  item->caption = caption;
  item->Value = framework::Variant(before);
  window->undoEngine()->add(item);
}

void propertyEditor::changeOrientation(int32_t orientation) {
  const pageLayout::cardDocumentPtr card = shownCard();
  if (!card || !card->setup) return;
  // Recorded ahead of the assignment below, while settings() still returns the old orientation.
  recordCardSetup(card->setup->settings(), "Change Card Orientation");
  card->setup->cardOrientation = cardSetup::orientationOption(orientation);
  applyCardSetup(false);
  // A square card offers no second fold.
  const bool wasFilling = displayingProperties;
  // Refilling the segments must not look like a click on them. The earlier value is put back
  // afterwards, not plain false, so a call made during a larger fill leaves that fill's guard
  // standing.
  displayingProperties = true;
  fillFolds(*card->setup);
  displayingProperties = wasFilling;
}

// ------------------------------------------------------------ filling

void propertyEditor::fillFolds(const cardSetup& setup) {
  segments* folds = cardFolds();
  const int32_t type = int32_t(setup.cardType);
  // The type doubles as a segment index, so it is checked against the real segment count. With
  // three segments, types 0 to 2 pass, while type 3 greys out the whole control and leaves its
  // selection as it was.
  if (type < 0 || type >= folds->segmentCount()) {
    // The money holder (three panels side by side) has no segment.
    folds->setEnabled(false);
    return;
  }
  tarnwell::setSegmentEnabled(folds, 2, setup.cardOrientation != cardSetup::orientationOption::square);
  tarnwell::setListindex(folds, type);
  folds->setEnabled(true);
}

// Without a card or a setup the controls keep what they showed before. displayingProperties is not
// raised here, so it is the caller's part to set it if the handlers are to stay quiet.
void propertyEditor::fillCardOptions() {
  const pageLayout::cardDocumentPtr card = shownCard();
  if (!card || !card->setup) return;
  const cardSetup& setup = *card->setup;
  fillFolds(setup);
  const NSPrintInfoPtr& info = setup.NSPageSetup;
  papername()->setText(info ? info->localizedPaperName() : std::string());
  // Borderless paper hides the margin choice. With no print info yet the choice stays visible.
  marginOptions()->setVisible(!(info && info->borderless()));
  const bool thinnest = setup.marginOption == cardSetup::thinnestPrinterMargin;
  const bool thickest = setup.marginOption == cardSetup::thickestPrinterMargin;
  // Another option selects neither.
  marginSettingsAt(0)->setValue(thinnest);
  marginSettingsAt(1)->setValue(thickest);
  MarginWarning1()->setVisible(thinnest);
  // Read from the editor class, not from the setup, so the box shows the same state whichever card
  // is open.
  marginPreview()->setValue(pageLayout::cardEditor::showMargins());
}

// ------------------------------------------------------------ handlers

void propertyEditor::bindCardOptionHandlers() {
  bind("pageSetupButton_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    const pageLayout::cardDocumentPtr card = p.shownCard();
    if (p.displayingProperties || !card || !card->setup) return;
    if (framework::optionKeyDown()) {
      framework::ui::MenuItem base;
      addOrientationItems(&base);
      // A menu closed without a choice gives null, and the orientation stays.
      if (framework::ui::MenuItem* chosen = base.PopUp()) p.changeOrientation(chosen->tag().int32Value());
      return;
    }
    cardSetup& setup = *card->setup;
    // Taken before the dialog opens, because the dialog works on the setup's own print info
    // object. By the time it returns, settings() would already describe the new paper.
    const CFDictionaryPtr before = setup.settings();
    const NSPrintInfoPtr info = setup.NSPageSetup;
    // A cancelled dialog ends here, with no undo record and no recalculation.
    if (!NSPageLayout::pageLayout()->runModalWithPrintInfo(info)) return;
    p.recordCardSetup(before, "Change Page Setup");
    p.applyCardSetup(false);
    p.papername()->setText(info->localizedPaperName());
    // Makes the chosen paper the application's shared print info as well.
    NSPrintInfo::sharedPrintInfo(info);
    p.marginOptions()->setVisible(!info->borderless());
  });
  // Window managers often take Alt+click: the button's contextual menu
  // offers the orientations too.
  pushButton* button = pageSetupButton();
  // Both menu callbacks hold a bare this, so they may run only as long as this inspector exists.
  // Returning false adds no items while the panel is being filled or when there is no card.
  button->contextualMenu = [this](framework::ui::MenuItem* base) {
    if (displayingProperties || !shownCard()) return false;
    addOrientationItems(base);
    return true;
  };
  button->contextualMenuAction = [this](framework::ui::MenuItem* item) {
    if (item) changeOrientation(item->tag().int32Value());
  };
  bind("cardFolds_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t index) {
    const pageLayout::cardDocumentPtr card = p.shownCard();
    // A negative index means no segment is chosen. Other indexes are cast straight to
    // cardTypeOption, the reverse of what fillFolds does, so segment order and enum order must
    // stay equal.
    if (p.displayingProperties || !card || !card->setup || index < 0) return;
    p.recordCardSetup(card->setup->settings(), "Change Card Folds");
    card->setup->cardType = cardSetup::cardTypeOption(index);
    p.applyCardSetup(true);
    // Follows applyCardSetup, so the window updates its pages from the recalculated setup.
    p.myCardDoc()->updateAvailablePages();
  });
  bind("marginSettings_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    const bool thinnest = p.marginSettingsAt(0)->value();
    const bool thickest = p.marginSettingsAt(1)->value();
    const pageLayout::cardDocumentPtr card = p.shownCard();
    if (!p.displayingProperties && card && card->setup) {
      // Thickest needs its button on and the other off. Both on, or both off, counts as thinnest.
      const int32_t option =
          thickest && !thinnest ? cardSetup::thickestPrinterMargin : cardSetup::thinnestPrinterMargin;
      // Clicking the option already in force adds no empty step to the undo list.
      if (option != card->setup->marginOption) {
        p.recordCardSetup(card->setup->settings(), "Change Margins");
        card->setup->marginOption = option;
        p.applyCardSetup(true);
        p.myCardDoc()->updateAvailablePages();
      }
    }
    // Outside the test above, so the warning follows the button even while the panel is being
    // filled or no card is shown.
    p.MarginWarning1()->setVisible(thinnest);
  });
  bind("marginPreview_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    cardWindow* window = p.myCardDoc();
    pageLayout::cardEditor* editor = window ? window->myEditor() : nullptr;
    if (p.displayingProperties || !editor) return;
    // Sets the shared state before the refresh, so that the redraw already uses it.
    pageLayout::cardEditor::showMargins(p.marginPreview()->value());
    editor->refresh(true);
  });
}

}  // namespace propertyEditor
