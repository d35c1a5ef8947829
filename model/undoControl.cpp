/*
 * Moves records between an undo and a redo stack, leaves the edit itself to an installed handler,
 * and converts both stacks to and from a dictionary. Recording calls build a record and pass it to
 * add; perform pops a record, checks the element's place, runs the handler and pushes the record
 * onto the other stack. A property edit may wait in temporaryItem: storeValue has to run before
 * the property changes and compareValue after it. Saving also writes the elements that records
 * refer to but the card no longer holds, so that loading can recreate them and bind records by
 * identifier.
 */
#include "model/undoControl.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "graphics/Geometry.h"
#include "model/element.h"
#include "model/elementFactory.h"
#include "model/page.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/Thread.h"

namespace {

const char* const kObjectAdd = undoItem::kObjectAdd;
const char* const kObjectRemove = undoItem::kObjectRemove;
const char* const kObjectMove = undoItem::kObjectMove;
const char* const kObjectChangeProperty = undoItem::kObjectChangeProperty;

const char* const kUndoStackKey = "undoStack";
const char* const kRedoStackKey = "redoStack";
const char* const kDeadObjectsKey = "deadObjects";

// Nil passes through as a record without an object. A value of another type throws before a record
// is built, so the stacks stay as they were.
serializableObjectPtr persistedObject(const framework::Variant& object, const char* operation) {
  if (object.isNull()) return nullptr;
  if (auto persisted = object.objectAs<serializableObject>()) return persisted;
  const framework::ObjectPtr held = object.objectValue();
  throw framework::TypeMismatchException(
      std::string("undoControl.") + operation + " expected a serializableObject, got " +
      (held ? held->className() : std::string("a value of type ") + std::to_string(object.type())));
}

// The text with its first "<caption>" replaced.
framework::String withCaption(const std::string& text, const framework::String& caption) {
  static const std::string placeholder = "<caption>";
  const size_t at = text.find(placeholder);
  // A text without the placeholder is shown as it is. The inserted caption is not searched again,
  // so a caption that itself contains "<caption>" appears literally.
  if (at == std::string::npos) return text;
  return text.substr(0, at) + caption.toUTF8() + text.substr(at + placeholder.size());
}

bool isIndexWithin(const framework::Variant& value, int64_t highest) {
  using Kind = framework::Variant::Kind;
  const Kind kind = value.kind();
  // Only integers count as an index, so a nil Value fails. An empty page gives a highest of -1 for
  // a move and fails here too, which keeps the unsigned cast below from wrapping.
  if ((kind != Kind::Int32 && kind != Kind::Int64 && kind != Kind::UInt64) || highest < 0) return false;
  // Compared unsigned, because a value above the int64_t maximum does not fit the signed type used
  // below.
  if (kind == Kind::UInt64) return value.uint64Value() <= uint64_t(highest);
  const int64_t index = value.int64Value();
  return index >= 0 && index <= highest;
}

bool valueChanged(const framework::Variant& current, const framework::Variant& recorded) {
  // Two point objects with equal coordinates count as unchanged, which a comparison by identity
  // would miss.
  if (auto now = current.objectAs<CoreGraphics::point>()) {
    auto before = recorded.objectAs<CoreGraphics::point>();
    if (!before) return true;
    return now->X != before->X || now->Y != before->Y;
  }
  // An edit from "title" to "Title" has to count as a change, so case is not ignored here.
  if (current.isText() && recorded.isText()) return !current.stringValue().equalsExactly(recorded.stringValue());
  return current != recorded;
}

serializableObjectPtr liveObject(const framework::DictionaryPtr& allObjects, int32_t id) {
  if (!allObjects) return nullptr;
  return allObjects->lookup(framework::Variant(id), nullptr).objectAs<serializableObject>();
}

// Tests identity, not just the identifier: a deleted element whose number a live element now holds
// is still dead. The object must not be nil.
bool isLive(const framework::DictionaryPtr& allObjects, const serializableObjectPtr& object) {
  return liveObject(allObjects, object->objectID) == object;
}

// Calls f with each dictionary of the array under the key, yielding before
// each entry; a missing key or one that holds no array gives none.
template <class F>
void forEachDictionary(const CFDictionaryPtr& d, const char* key, F f) {
  auto array = CoreFoundation::CFValue(d, key, nullptr).objectAs<CFArray>();
  if (!array) return;
  const int32_t count = array->Count();
  for (int32_t i = 0; i < count; ++i) {
    framework::Thread::yieldNow();
    auto entry = CFType::CreateCorrectCFType(array->GetValue(i), true).objectAs<CFDictionary>();
    if (!entry) {
      framework::SystemLog::log(std::string("undoControl.restoreStack skipped an entry of ") + key +
                                " that is no dictionary");
      // One unusable entry costs only itself; the entries after it still load.
      continue;
    }
    f(entry);
  }
}

}  // namespace

void undoControl::Undo() { perform(undoStack, redoStack, true); }

void undoControl::Redo() { perform(redoStack, undoStack, false); }

void undoControl::perform(std::vector<undoItemPtr>& from, std::vector<undoItemPtr>& to, bool isUndo) {
  if (from.empty()) return;
  // The local pointer keeps the record alive while it is on neither stack.
  undoItemPtr item = from.back();
  from.pop_back();
  if (!elementIsWhereExpected(*item, isUndo)) {
    framework::SystemLog::log(std::string("undoControl.") + (isUndo ? "Undo" : "Redo") + " skipped " +
                              item->action.toUTF8() + ": the element is not where the record expects it");
    // From now on the record has no element to check, so elementIsWhereExpected lets it through in
    // both directions and the handler receives it without an object.
    item->objectRef = nullptr;
    to.push_back(item);
    raiseChanged();
    return;
  }
  // The copy stays valid even if the action replaces the installed handler while it runs.
  const ActionHandler handler = actionHandler_;
  // The answer replaces the value just used. For example, a record holds 3 and the property is 5:
  // a handler that returns swapValue's result writes 3 and answers 5, so the opposite step writes
  // 5 back.
  item->Value = handler ? handler(*this, item, isUndo) : framework::Variant();
  to.push_back(item);
  raiseChanged();
}

bool undoControl::elementIsWhereExpected(const undoItem& item, bool isUndo) const {
  const auto e = std::dynamic_pointer_cast<pageLayout::element>(item.objectRef);
  if (!e) return true;
  const bool isMove = item.action == kObjectMove;
  bool takesOut = false;
  if (item.action == kObjectAdd)
    takesOut = isUndo;
  else if (item.action == kObjectRemove)
    takesOut = !isUndo;
  else if (!isMove)
    return true;

  const pageLayout::pagePtr holder = e->parent();
  // The parent has to stay known while an element is off its page, since it names where to put the
  // element back.
  if (!holder) return false;
  const bool onPage = std::find(holder->item.begin(), holder->item.end(), e) != holder->item.end();
  const int64_t count = int64_t(holder->item.size());
  // With 3 elements on the page a move accepts 0 to 2, as the element is one of them; putting one
  // back accepts 0 to 3, where 3 places it on top.
  if (isMove) return onPage && isIndexWithin(item.Value, count - 1);
  // Taking out needs no index, so an addition can start with a nil Value. The handler then has to
  // answer the index the element had, or redoing the addition fails the test below.
  if (takesOut) return onPage;
  return !onPage && isIndexWithin(item.Value, count);
}

framework::String undoControl::getUndoMenuCaption() const {
  if (undoStack.empty()) return kDefaultUndo();
  return withCaption(kUndoWithCaption(), undoStack.back()->caption);
}

framework::String undoControl::getRedoMenuCaption() const {
  if (redoStack.empty()) return kDefaultRedo();
  return withCaption(kRedoWithCaption(), redoStack.back()->caption);
}

CFDictionaryPtr undoControl::stack(const framework::DictionaryPtr& allObjects) {
  std::vector<serializableObjectPtr> dead;
  std::set<const serializableObject*> deadObjects;
  std::set<int32_t> deadIDs;
  const auto isTaken = [&](int32_t id) {
    return deadIDs.count(id) > 0 || (allObjects && allObjects->hasKey(framework::Variant(id)));
  };
  const auto noteDeadObject = [&](const serializableObjectPtr& object) {
    if (!object || deadObjects.count(object.get()) || isLive(allObjects, object)) return;
    // A shared number would bind records to the wrong element on loading, where live elements are
    // looked up first. If a live and a deleted element both hold 7, the deleted one gets a number
    // that isTaken rejects for neither group.
    if (isTaken(object->objectID)) {
      const int32_t old = object->objectID;
      object->recreateID(isTaken);
      framework::SystemLog::log("undoControl.stack gave a deleted element the new identifier " +
                                std::to_string(object->objectID) + " in place of " + std::to_string(old));
    }
    dead.push_back(object);
    deadObjects.insert(object.get());
    deadIDs.insert(object->objectID);
  };
  const auto savedRecords = [&](const std::vector<undoItemPtr>& records) {
    auto array = std::make_shared<CFArray>();
    for (const undoItemPtr& item : records) {
      framework::Thread::yieldNow();
      // Must come before settings(), which writes the identifier. An object is renumbered at most
      // once, at its first record, so its later records save the same number.
      noteDeadObject(item->objectRef);
      array->AddValue(item->settings());
    }
    return array;
  };

  const CFArrayPtr undoArray = savedRecords(undoStack);
  const CFArrayPtr redoArray = savedRecords(redoStack);
  auto deadArray = std::make_shared<CFArray>();
  // Runs after both stacks are walked, when the list is complete and the identifiers are final.
  for (const serializableObjectPtr& object : dead) {
    framework::Thread::yieldNow();
    if (CFDictionaryPtr settings = object->settings()) deadArray->AddValue(settings);
  }

  auto history = std::make_shared<CFDictionary>();
  CoreFoundation::Value(history, kUndoStackKey) = framework::Variant(undoArray);
  CoreFoundation::Value(history, kRedoStackKey) = framework::Variant(redoArray);
  // Written even when empty, because restoreStack recognises the current form by this key.
  CoreFoundation::Value(history, kDeadObjectsKey) = framework::Variant(deadArray);
  return history;
}

void undoControl::restoreStack(const CFDictionaryPtr& history, const framework::DictionaryPtr& allObjects) {
  if (!history) return;
  const auto self = std::static_pointer_cast<undoControl>(shared_from_this());
  // Shared by both stacks, so an element named in each becomes one object. The map lasts for this
  // call only; afterwards the records' objectRef holds the element.
  std::map<int32_t, pageLayout::elementPtr> recreated;

  const auto adopt = [&](const pageLayout::elementPtr& e, const CFDictionaryPtr& saved) {
    recreated[e->objectID] = e;
    // Without a page the parent is nil, and undoing the element's removal is then skipped by
    // elementIsWhereExpected.
    e->parent(pageByID(CoreFoundation::Value(saved, "pageID", framework::String()).stringValue()));
    e->undoEngine(self);
  };
  const auto boundObject = [&](int32_t id) -> serializableObjectPtr {
    if (serializableObjectPtr live = liveObject(allObjects, id)) return live;
    const auto found = recreated.find(id);
    return found != recreated.end() ? found->second : nullptr;
  };

  const bool currentForm = history->HasKey(kDeadObjectsKey);
  if (currentForm) {
    // Dead elements have to exist before the records are read, since a record carries only a
    // number to find them by.
    forEachDictionary(history, kDeadObjectsKey, [&](const CFDictionaryPtr& entry) {
      if (pageLayout::elementPtr e = pageLayout::createElementWithCFDictionary(entry)) adopt(e, entry);
    });
  }

  const auto restoreRecords = [&](const char* key, std::vector<undoItemPtr>& records) {
    forEachDictionary(history, key, [&](const CFDictionaryPtr& entry) {
      auto item = std::make_shared<undoItem>();
      item->settings(entry);
      // Without this test a record that has no object would be looked up under the default 0 and
      // could bind to an element of that number.
      if (entry->HasKey("objectRef")) {
        if (currentForm) {
          item->objectRef = boundObject(CoreFoundation::Value(entry, "objectRef", 0).int32Value());
        } else if (auto saved = CoreFoundation::CFValue(entry, "objectRef", nullptr).objectAs<CFDictionary>()) {
          item->objectRef = boundObject(CoreFoundation::Value(saved, "_objectID", 0).int32Value());
          // The first record naming a dead element recreates it and adopt notes it, so later
          // records find it through boundObject.
          if (!item->objectRef) {
            if (pageLayout::elementPtr e = pageLayout::createElementWithCFDictionary(saved)) {
              adopt(e, saved);
              item->objectRef = e;
            }
          }
        }
      }
      records.push_back(item);
    });
  };
  // Records are appended directly, not through add, which would empty the redo stack and report
  // the card as changed.
  restoreRecords(kUndoStackKey, undoStack);
  restoreRecords(kRedoStackKey, redoStack);
}

void undoControl::createObject(const framework::Variant& object, const framework::String& caption) {
  recordElementChange(persistedObject(object, "createObject"), kObjectAdd, framework::Variant(), caption);
}

void undoControl::deleteObject(const framework::Variant& object, int32_t index, const framework::String& caption) {
  recordElementChange(persistedObject(object, "deleteObject"), kObjectRemove, framework::Variant(index), caption);
}

void undoControl::moveThroughStack(const framework::Variant& object, int32_t index, const framework::String& caption) {
  recordElementChange(persistedObject(object, "moveThroughStack"), kObjectMove, framework::Variant(index), caption);
}

void undoControl::recordElementChange(const serializableObjectPtr& object, const char* action,
                                      const framework::Variant& index, const framework::String& caption) {
  auto item = std::make_shared<undoItem>();
  item->objectRef = object;
  item->action = action;
  item->caption = caption;
  item->Value = index;
  add(item);
}

void undoControl::storeValue(const serializableObjectPtr& object, const framework::String& propertyName,
                             const framework::String& caption, bool addNow) {
  if (!object) throw framework::NilObjectException("undoControl.storeValue has no object to record");
  auto item = std::make_shared<undoItem>();
  item->action = kObjectChangeProperty;
  item->objectRef = object;
  item->propertyName = propertyName;
  item->caption = caption;
  item->Value = object->valueGet(propertyName);
  if (addNow)
    add(item);
  else
    temporaryItem = item;
}

void undoControl::compareValue() {
  if (!temporaryItem) return;
  // The pending slot is emptied before the comparison, so an exception leaves no stale record, and
  // a record made pending by the changed handler is not wiped.
  const undoItemPtr item = std::move(temporaryItem);
  temporaryItem = nullptr;
  if (!item->objectRef)
    throw framework::NilObjectException("undoControl.compareValue the pending record has no object");
  if (valueChanged(item->objectRef->valueGet(item->propertyName), item->Value)) add(item);
}

framework::Variant undoControl::swapValue(const undoItemPtr& item) {
  if (!item) throw framework::NilObjectException("undoControl.swapValue has no record");
  if (!item->objectRef) throw framework::NilObjectException("undoControl.swapValue the record has no object");
  // Read before the write, which would otherwise lose it. The caller has to store the answer in
  // Value; a second call without that writes the same value again.
  framework::Variant old = item->objectRef->valueGet(item->propertyName);
  item->objectRef->valueSet(item->propertyName, item->Value);
  return old;
}

void undoControl::add(const undoItemPtr& item) {
  undoStack.push_back(item);
  // A new edit ends the redo branch: with A and B recorded and B undone, adding C leaves A and C
  // to undo and nothing to redo.
  redoStack.clear();
  raiseChanged();
}

void undoControl::reset() {
  redoStack.clear();
  undoStack.clear();
}

std::shared_ptr<pageLayout::page> undoControl::pageByID(const framework::String& id) {
  const PageByIDHandler handler = pageByIDHandler_;
  return handler ? handler(*this, id) : nullptr;
}

void undoControl::raiseChanged() {
  if (const ChangedHandler handler = changedHandler_) handler(*this);
}
