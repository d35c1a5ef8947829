#pragma once
// The undo engine of the card window: the undo and redo histories of the
// open card as two stacks of records, the recording of element changes
// (added, removed, moved in the stacking order, a property changed), the
// Edit menu's enabling and captions, and the saved form of the history.
//
// The engine does not perform records. Its owner, the main window, installs
// three handlers:
//   Action    performs a record (isUndo true to undo it, false to redo it)
//             and answers the value the opposite step needs;
//   pageByID  answers the shown card's page of an identifier, or nil;
//   changed   the history changed (the open card becomes modified).
// Without a handler, Action and pageByID answer nil and changed does
// nothing.
//
// Before Action is raised for an element record ("objectAdd",
// "objectRemove", "objectMoveThroughStack"), the engine checks that the
// element is where the record expects it: taken out (undoing an addition,
// redoing a removal, a move either way) only from the page it names as its
// parent and that holds it; put back (redoing an addition, undoing a
// removal) only into a parent page that does not hold it yet, at an index
// from 0 to the page's count (a move's from 0 to the count - 1). A record
// that fails the check loses its object, goes to the other stack without
// Action, raises changed and logs "undoControl.Undo skipped <action>: the
// element is not where the record expects it" ("Redo" when redoing).
//
// The engine is held by a shared pointer (elements and the coalescing
// manager hold it weakly). Main thread only; nothing is caught.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bridge/cf/CFDictionary.h"
#include "model/serializableObject.h"
#include "model/undoItem.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Localized.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"

namespace pageLayout {
class page;
}

class undoControl;
using undoControlPtr = std::shared_ptr<undoControl>;

class undoControl : public framework::Object {
 public:
  using ActionHandler = std::function<framework::Variant(undoControl&, const undoItemPtr& item, bool isUndo)>;
  using PageByIDHandler = std::function<std::shared_ptr<pageLayout::page>(undoControl&, const framework::String& id)>;
  using ChangedHandler = std::function<void(undoControl&)>;

  // The Edit menu's texts; "<caption>" stands for the record's caption.
  static FRAMEWORK_K(kDefaultUndo, "undoControl.kDefaultUndo", "Undo");
  static FRAMEWORK_K(kDefaultRedo, "undoControl.kDefaultRedo", "Redo");
  static FRAMEWORK_K(kUndoWithCaption, "undoControl.kUndoWithCaption", "Undo \"<caption>\"");
  static FRAMEWORK_K(kRedoWithCaption, "undoControl.kRedoWithCaption", "Redo \"<caption>\"");

  undoControl() = default;
  ~undoControl() override = default;

  // Records that can be undone, oldest first; the last is undone next.
  std::vector<undoItemPtr> undoStack;
  // Records that can be redone, in the order they were undone; the last is
  // redone next.
  std::vector<undoItemPtr> redoStack;
  // A property change recorded but not yet committed, or nil.
  undoItemPtr temporaryItem;

  void setActionHandler(ActionHandler handler) { actionHandler_ = std::move(handler); }
  void setPageByIDHandler(PageByIDHandler handler) { pageByIDHandler_ = std::move(handler); }
  void setChangedHandler(ChangedHandler handler) { changedHandler_ = std::move(handler); }

  bool undoAvailable() const { return !undoStack.empty(); }
  bool redoAvailable() const { return !redoStack.empty(); }
  // Performs the last record of undoStack through Action, stores the answer
  // in its Value, moves it to redoStack and raises changed. Nothing happens
  // on an empty stack. When Action raises, the record is on neither stack
  // and changed is not raised.
  void Undo();
  // The same over redoStack, back onto undoStack (the rest of the redo list
  // stays).
  void Redo();
  // "Undo" on an empty stack, else `Undo "<caption of the last record>"`.
  framework::String getUndoMenuCaption() const;
  framework::String getRedoMenuCaption() const;

  // The saved form of the history: {"undoStack": the records' settings
  // oldest first, "redoStack": likewise, "deadObjects": the settings of
  // every object a record refers to that is not allObjects' entry under its
  // identifier (each object once)}. allObjects is the card's dictionary from
  // object identifier to element. A dead object whose identifier a live
  // element or another dead object holds is given a new one first (logged
  // "undoControl.stack gave a deleted element the new identifier <new> in
  // place of <old>"). The pending record is not saved.
  CFDictionaryPtr stack(const framework::DictionaryPtr& allObjects);
  // Appends a saved history to the stacks (nil changes nothing). Records
  // refer to allObjects' element of their "objectRef" identifier, else to
  // the dead element recreated from "deadObjects" (outside every page, its
  // parent the page pageByID gives for its "pageID", its undoEngine this
  // engine), else to nothing. The older form, without "deadObjects", holds
  // each record's object dictionary under "objectRef"; records naming one
  // identifier share one recreated element.
  void restoreStack(const CFDictionaryPtr& history, const framework::DictionaryPtr& allObjects);

  // Record that the element was added, removed from the index of its page,
  // or moved from that index in the stacking order. The object is a
  // serializableObject (anything else raises TypeMismatchException) or nil
  // (a record without an object).
  void createObject(const framework::Variant& object, const framework::String& caption);
  void deleteObject(const framework::Variant& object, int32_t index, const framework::String& caption);
  void moveThroughStack(const framework::Variant& object, int32_t index, const framework::String& caption);
  // Records the property's current value before it changes: at once with
  // addNow, else as the pending record (replacing one that was pending).
  void storeValue(const serializableObjectPtr& object, const framework::String& propertyName,
                  const framework::String& caption, bool addNow);
  // Adds the pending record when its property's value differs from the
  // recorded one and drops it either way. Points compare by X then Y as
  // 32-bit floats, texts byte for byte, numbers by value, objects by
  // identity. A pending record without an object raises NilObjectException.
  void compareValue();
  // Writes the record's Value into its property and answers the value it
  // replaced; the record is unchanged. A record without an object raises
  // NilObjectException.
  framework::Variant swapValue(const undoItemPtr& item);
  // Appends the record to undoStack, empties redoStack and raises changed.
  virtual void add(const undoItemPtr& item);
  // Empties both stacks; no event, and a pending record stays.
  void reset();

  std::string className() const override { return "undoControl"; }

 private:
  void perform(std::vector<undoItemPtr>& from, std::vector<undoItemPtr>& to, bool isUndo);
  bool elementIsWhereExpected(const undoItem& item, bool isUndo) const;
  void recordElementChange(const serializableObjectPtr& object, const char* action, const framework::Variant& index,
                           const framework::String& caption);
  std::shared_ptr<pageLayout::page> pageByID(const framework::String& id);
  void raiseChanged();

  ActionHandler actionHandler_;
  PageByIDHandler pageByIDHandler_;
  ChangedHandler changedHandler_;
};
