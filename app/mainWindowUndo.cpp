// The main window's undo dispatch: it performs the undo engine's records
// on the card in the editor and answers the values of the opposite steps.
#include <algorithm>

#include "app/mainWindow.h"
#include "inspector/propertyEditor.h"
#include "model/cardDocument.h"
#include "model/element.h"
#include "model/undoControl.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"

namespace mainWindow {

namespace {

// The page's position of the shown page in the card; 0 when none is shown.
int32_t shownPageIndex(const pageLayout::cardDocumentPtr& card, const pageLayout::pagePtr& shown) {
  auto at = std::find(card->pages.begin(), card->pages.end(), shown);
  // Zero-based: the third page gives 2. A result of 0 can mean the first page or no match.
  return at == card->pages.end() ? 0 : int32_t(at - card->pages.begin());
}

}  // namespace

// Performs one record and returns the value its opposite step will need. A step that fails may
// already have filled the result, so it is emptied before it is returned.
framework::Variant mainWindow::undoEngine_Action(undoControl& engine, const undoItemPtr& item, bool isUndo) {
  framework::Variant result;
  if (!performUndoItem(engine, item, isUndo, result)) {
    framework::SystemLog::log("mainWindow.undoEngine_Action skipped " + item->action.toUTF8());
    result = framework::Variant();
  }
  myEditor()->invalidate(false);
  return result;
}

// A record that refers to an element goes to performElementStep whatever its action. The others
// are chosen by action and need a dictionary as their value; without one the step fails. An
// unknown action counts as done, with an empty result.
bool mainWindow::performUndoItem(undoControl& engine, const undoItemPtr& item, bool isUndo,
                                 framework::Variant& result) {
  if (!myEditor()->myCard()) return false;
  if (auto element = std::dynamic_pointer_cast<pageLayout::element>(item->objectRef))
    return performElementStep(engine, item, element, isUndo, result);
  const CFDictionaryPtr value = item->Value.objectAs<CFDictionary>();
  if (item->action == undoItem::kEditCardSetup) return value && performCardStep(value, true, result);
  if (item->action == undoItem::kStyleChange) return value && performCardStep(value, false, result);
  return true;
}

bool mainWindow::performElementStep(undoControl& engine, const undoItemPtr& item, const pageLayout::elementPtr& element,
                                    bool isUndo, framework::Variant& result) {
  element->undoEngine(std::static_pointer_cast<undoControl>(engine.shared_from_this()));
  // The page is found through the element even when the element has been taken out, so putting it
  // back relies on parent() still naming that page.
  const pageLayout::pagePtr page = element->parent();
  const auto takeOut = [&] {
    // The position is read before the removal, since it is the result that lets the opposite step
    // insert the element at the same place. The inspector lets go of an element that leaves the
    // page.
    const int32_t position = page->ItemIndex(element);
    page->removeElement(position);
    result = framework::Variant(position);
    if (propsEditor()->myElement() == element) propsEditor()->editElement(nullptr, this);
  };
  const auto putBack = [&] { page->insertElement(element, item->Value.int32Value()); };

  const bool adds = item->action == undoItem::kObjectAdd;
  const bool removes = item->action == undoItem::kObjectRemove;
  if (adds || removes) {
    // Undoing an add and redoing a remove both take the element out; redoing an add and undoing a
    // remove both put it back.
    if (page && adds == isUndo) takeOut();
    if (page && adds != isUndo) putBack();
    return page != nullptr;
  }
  if (item->action == undoItem::kObjectMove) {
    if (!page) return false;
    // The target position counts the page without the element. With the element at 4 and a value
    // of 1, it is removed from 4 and inserted at 1, and the result 4 moves it back next time.
    const int32_t position = page->ItemIndex(element);
    page->removeElement(position);
    putBack();
    result = framework::Variant(position);
    if (page == myEditor()->selectedPage()) page->selectItem(element);
    return true;
  }
  if (item->action == undoItem::kObjectChangeProperty) {
    // The engine swaps the property's value; if the inspector shows this element, it is loaded
    // again to show the new value.
    result = engine.swapValue(item);
    const pageLayout::elementPtr inspected = propsEditor()->myElement();
    if (inspected == element) propsEditor()->editElement(inspected, this);
  }
  return true;
}

bool mainWindow::performCardStep(const CFDictionaryPtr& value, bool isSetup, framework::Variant& result) {
  mainCardEditor* editor = myEditor();
  const pageLayout::cardDocumentPtr card = editor->myCard();
  if (isSetup && !card->setup) return false;
  // Taken before the settings are applied, because they can replace the page objects and the old
  // selected page would no longer be found.
  const int32_t index = shownPageIndex(card, editor->selectedPage());
  bool performed = true;
  if (isSetup) {
    // The current settings are read before they are overwritten; they are the value of the
    // opposite step.
    result = framework::Variant(card->setup->settings());
    card->setup->settings(value);
    card->setCardSetup(card->setup);
  } else {
    try {
      result = framework::Variant(card->settings());
      card->settings(value);
    } catch (const framework::RuntimeException&) {
      // The editor and the inspector are still refreshed after refused settings, and the caller
      // then empties the result.
      performed = false;
    }
  }
  // New pages need the engine, and one of them may now be the shown one.
  if (!isSetup) {
    editor->myCard(card);
    editor->SelectPage(index);
  }
  updateAvailablePages();
  if (!propsEditor()->myElement()) propsEditor()->editElement(nullptr, this);
  return performed;
}

std::shared_ptr<pageLayout::page> mainWindow::undoEngine_pageByID(undoControl&, const framework::String& id) {
  const pageLayout::cardDocumentPtr card = myEditor()->myCard();
  return card ? card->pageFromID(id) : nullptr;
}

void mainWindow::undoEngine_changed(undoControl&) {
  if (mdocument) mdocument->dirty = true;
}

}  // namespace mainWindow
