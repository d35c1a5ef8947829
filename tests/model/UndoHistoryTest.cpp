// The saved undo history: written with the card through a binary property
// list, restored on a new engine, the older form, and deleted elements that
// share a live element's identifier.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "model/undoControl.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/SystemLog.h"
#include "tests/model/UndoFixtures.h"
#include "tests/support/TestSupport.h"

using framework::Variant;
using undo_fixtures::card;
using undo_fixtures::namesOn;
using undo_fixtures::propertyElement;
using Names = std::vector<std::string>;

namespace {

// The value handed to both the property-list writer and the reader, so that a file is read in the
// format it was written in.
constexpr int32_t kBinaryFormat = 200;

// The dictionary after a round trip through a binary property-list file.
CFDictionaryPtr throughFile(const CFDictionaryPtr& d) {
  // What comes back is parsed from the file, so it shares no object with the engine that saved it,
  // and a value a binary property list cannot carry shows up here.
  testing_support::TempDir folder;
  const auto file = framework::FolderItem::create(folder.file("history.plist"));
  // A failed write is reported through the returned text. EXPECT is used because gtest's fatal
  // assertions only work in functions that return void; callers that need the result assert on it
  // themselves.
  EXPECT_EQ(CoreFoundation::CFTypeWriteToDisk(d, file, kBinaryFormat).toUTF8(), "");
  return CoreFoundation::CFTypeReadFromDisk(file, kBinaryFormat).objectAs<CFDictionary>();
}

// A missing key or a value that is no array gives an empty list, so callers check the size before
// they index.
std::vector<CFDictionaryPtr> entriesOf(const CFDictionaryPtr& history, const char* key) {
  std::vector<CFDictionaryPtr> entries;
  auto array = CoreFoundation::CFValue(history, key, nullptr).objectAs<CFArray>();
  if (!array) return entries;
  for (int32_t i = 0; i < array->Count(); ++i)
    entries.push_back(CFType::CreateCorrectCFType(array->GetValue(i), true).objectAs<CFDictionary>());
  return entries;
}

// The default of -1 makes a missing identifier differ from the real ones it is compared with.
int32_t idOf(const CFDictionaryPtr& d, const char* key) { return CoreFoundation::Value(d, key, -1).int32Value(); }

CFArrayPtr arrayOf(const std::vector<CFDictionaryPtr>& entries) {
  auto array = std::make_shared<CFArray>();
  for (const auto& entry : entries) array->AddValue(entry);
  return array;
}

// The objectRef is either an identifier, as the engine saves it now, or a whole element
// dictionary, as in the older form. Action and value are fixed because the tests that use these
// entries restore them but never undo them.
CFDictionaryPtr recordEntry(const char* caption, Variant objectRef) {
  auto d = std::make_shared<CFDictionary>();
  CoreFoundation::Value(d, "action") = Variant("objectRemove");
  CoreFoundation::Value(d, "caption") = Variant(caption);
  CoreFoundation::Value(d, "value") = Variant(1);
  CoreFoundation::Value(d, "objectRef") = objectRef;
  return d;
}

// Has the same keys as a saved propertyElement plus its identifier. The type must be kKind, or the
// maker registered by the test would not be asked to create the element.
CFDictionaryPtr elementEntry(int32_t id, const char* name, const framework::String& pageID) {
  auto d = std::make_shared<CFDictionary>();
  CoreFoundation::Value(d, "type") = Variant(undo_fixtures::kKind);
  CoreFoundation::Value(d, "name") = Variant(name);
  CoreFoundation::Value(d, "pageID") = Variant(pageID);
  CoreFoundation::Value(d, "_objectID") = Variant(id);
  return d;
}

// Puts the records into one text so that two engines can be compared although their record objects
// differ. The element appears only by name, so whether it is the live object or a recreated one
// has to be checked separately by pointer.
std::string describe(const std::vector<undoItemPtr>& records) {
  std::string text;
  for (const auto& r : records)
    text += r->action.toUTF8() + "/" + r->caption.toUTF8() + "/" + r->propertyName.toUTF8() + "/" +
            (r->Value.isNull() ? "nil" : r->Value.utf8()) + "/" +
            model_fixtures::nameOf(std::dynamic_pointer_cast<pageLayout::element>(r->objectRef)) + "; ";
  return text;
}

// A card {a, b} on whose front c was added, changed and deleted, and whose a
// was renamed and that renaming undone.
struct editedCard : card {
  // Leaves three undo records, all about c (add, opacity, delete), and one redo record about a.
  // The card itself ends as {a, b}, just as it began, so the history is the only trace of the
  // edits.
  editedCard() : card({"a", "b"}) {
    deleted = std::make_shared<propertyElement>("c");
    front->addElement(deleted);
    engine->createObject(Variant(deleted), "Add c");
    // The old value is recorded before the assignment below; in the other order the record would
    // hold 0.5 and undoing would change nothing. The renaming further down follows the same order.
    engine->storeValue(deleted, "opacity", "Opacity", true);
    deleted->opacity = 0.5;
    // In {a, b, c} the element c is at index 2. The same 2 goes into the deletion record, since
    // undoing inserts at the recorded index.
    front->removeElement(2);
    engine->deleteObject(Variant(deleted), 2, "Delete c");
    engine->storeValue(at(0), "name", "Rename", true);
    at(0)->name = "A";
    // Undoing swaps the values: a gets its old name back and the record, now on the redo stack,
    // holds "A" for a later Redo.
    engine->Undo();
  }
  // Keeps the original c alive after it has left the page, so that a test can tell it from a
  // recreated element with the same identifier.
  std::shared_ptr<propertyElement> deleted;
};

}  // namespace

TEST(undoHistory, ADeletedElementIsSavedOnceAndLiveOnesNotAtAll) {
  editedCard c;
  // The list of all objects on the card tells the engine which elements are live; an object in a
  // record but not in this list is written to deadObjects.
  const CFDictionaryPtr history = throughFile(c.engine->stack(c.document->AllObjects()));
  ASSERT_TRUE(history);
  const auto dead = entriesOf(history, "deadObjects");
  // Three undo records hold c, yet it is written once. The redo record holds a, which is live, so
  // it adds no entry.
  ASSERT_EQ(dead.size(), 1u);
  EXPECT_EQ(idOf(dead[0], "_objectID"), c.deleted->objectID);
  EXPECT_EQ(CoreFoundation::Value(dead[0], "name", "").utf8(), "c");

  const auto undone = entriesOf(history, "undoStack");
  ASSERT_EQ(undone.size(), 3u);
  // Records point to their element by identifier alone, whether it is found in deadObjects or on
  // the card.
  for (const auto& entry : undone) EXPECT_EQ(idOf(entry, "objectRef"), c.deleted->objectID);
  const auto redone = entriesOf(history, "redoStack");
  ASSERT_EQ(redone.size(), 1u);
  EXPECT_EQ(idOf(redone[0], "objectRef"), c.at(0)->objectID);
}

TEST(undoHistory, ARestoredHistoryHasTheSameRecordsBoundToTheCard) {
  // The kind has to stay registered until the history is restored, because c is recreated through
  // its maker. The destructor takes the registration away again.
  undo_fixtures::registeredPropertyKind kind;
  editedCard c;
  const std::string undoBefore = describe(c.engine->undoStack);
  const std::string redoBefore = describe(c.engine->redoStack);
  const CFDictionaryPtr history = throughFile(c.engine->stack(c.document->AllObjects()));

  auto restored = std::make_shared<undoControl>();
  // The handlers go in before restoring, since restoreStack already asks for the page of a deleted
  // element. Clearing the events afterwards drops those of the edits, so the exact list can be
  // compared below.
  c.install(*restored);
  c.events.clear();
  restored->restoreStack(history, c.document->AllObjects());
  EXPECT_EQ(describe(restored->undoStack), undoBefore);
  EXPECT_EQ(describe(restored->redoStack), redoBefore);
  // One page lookup for three records shows that c is recreated once and shared. Restoring raises
  // neither "Action" nor "changed".
  EXPECT_EQ(c.events, (std::vector<std::string>{"pageByID " + c.front->ID.toUTF8()}));

  const auto recreated = std::dynamic_pointer_cast<propertyElement>(restored->undoStack[0]->objectRef);
  ASSERT_TRUE(recreated);
  // A new object under the old identifier: all three records must hold this same one, or undoing
  // the deletion would put back a different element from the one the older records change.
  EXPECT_NE(recreated, c.deleted);
  EXPECT_EQ(recreated->objectID, c.deleted->objectID);
  for (const auto& r : restored->undoStack) EXPECT_EQ(r->objectRef, recreated);
  // The recreated element knows its page although the page does not list it. The Action handler
  // takes the page from parent() when it puts an element back, so undoing the deletion depends on
  // this.
  EXPECT_EQ(recreated->parent(), c.front);
  EXPECT_EQ(recreated->undoEngine(), restored);
  EXPECT_EQ(namesOn(c.front), (Names{"a", "b"}));
  EXPECT_EQ(restored->redoStack[0]->objectRef, c.at(0));

  // Undoing the deletion inserts c at 2, and the first Redo takes it out again. The second Redo
  // reaches the saved renaming, which shows that new redo records are stacked on top of the
  // restored ones.
  restored->Undo();
  EXPECT_EQ(namesOn(c.front), (Names{"a", "b", "c"}));
  EXPECT_EQ(c.front->item[2], recreated);
  restored->Redo();
  EXPECT_EQ(namesOn(c.front), (Names{"a", "b"}));
  restored->Redo();
  EXPECT_EQ(namesOn(c.front), (Names{"A", "b"}));
}

TEST(undoHistory, RestoringKeepsWhatItCannotBindAndSkipsWhatItCannotRead) {
  undo_fixtures::registeredPropertyKind kind;
  card c({"a"});
  // A deleted element without a "type" cannot be recreated, so the record that refers to
  // identifier 5 finds nothing to bind to.
  auto typeless = std::make_shared<CFDictionary>();
  CoreFoundation::Value(typeless, "_objectID") = Variant(5);
  auto history = std::make_shared<CFDictionary>();
  // Identifier 999 belongs neither to a live element nor to one in deadObjects.
  const CFArrayPtr undone = arrayOf({recordEntry("unknown", Variant(999)), recordEntry("typeless", Variant(5))});
  undone->AddValue(std::make_shared<CFString>(framework::String("not a record")));
  undone->AddValue(recordEntry("live", Variant(c.at(0)->objectID)));
  CoreFoundation::Value(history, "undoStack") = Variant(undone);
  CoreFoundation::Value(history, "redoStack") = Variant("not an array");
  CoreFoundation::Value(history, "deadObjects") = Variant(arrayOf({typeless}));

  // Recorded before restoring, to show that restored records are added after those already there.
  c.engine->storeValue(c.at(0), "name", "Earlier", true);
  framework::SystemLog::Capture log;
  c.engine->restoreStack(throughFile(history), c.document->AllObjects());
  EXPECT_EQ(log.count("undoControl.restoreStack skipped an entry of undoStack that is no dictionary"), 1);
  // One earlier record plus four entries, less the text entry that is skipped, gives 4. The two
  // that cannot be bound keep their place with a null object, so the order of the stack is
  // unchanged.
  ASSERT_EQ(c.engine->undoStack.size(), 4u);
  EXPECT_TRUE(c.engine->undoStack[0]->caption.equalsExactly("Earlier"));
  EXPECT_FALSE(c.engine->undoStack[1]->objectRef);
  EXPECT_FALSE(c.engine->undoStack[2]->objectRef);
  EXPECT_EQ(c.engine->undoStack[3]->objectRef, c.at(0));
  EXPECT_TRUE(c.engine->redoStack.empty());

  // A null history adds nothing and clears nothing.
  c.engine->restoreStack(nullptr, c.document->AllObjects());
  EXPECT_EQ(c.engine->undoStack.size(), 4u);
}

TEST(undoHistory, AnObjectThatIsNoElementOfTheCardComesBackWithoutAnObject) {
  undo_fixtures::registeredPropertyKind kind;
  card c({"a"});
  // The record is about a page, which is no element. It is still written to deadObjects, but no
  // element can be made from it, so the restored record has a null object.
  c.engine->storeValue(c.back, "ID", "Page", true);
  const CFDictionaryPtr history = throughFile(c.engine->stack(c.document->AllObjects()));
  EXPECT_EQ(entriesOf(history, "deadObjects").size(), 1u);
  auto restored = std::make_shared<undoControl>();
  restored->restoreStack(history, c.document->AllObjects());
  ASSERT_EQ(restored->undoStack.size(), 1u);
  EXPECT_FALSE(restored->undoStack[0]->objectRef);
}

TEST(undoHistory, TheOlderFormSharesOneRecreatedElementAndBindsLiveOnes) {
  undo_fixtures::registeredPropertyKind kind;
  card c({"a", "b"});
  const auto deletedEntry = elementEntry(321, "gone", c.back->ID);
  auto history = std::make_shared<CFDictionary>();
  // Here each record carries its whole element. The two entries with identifier 321 must end in
  // one shared element, while the third has the identifier of the live b.
  CoreFoundation::Value(history, "undoStack") =
      Variant(arrayOf({recordEntry("first", Variant(deletedEntry)), recordEntry("second", Variant(deletedEntry)),
                       recordEntry("live", Variant(elementEntry(c.at(1)->objectID, "other", c.front->ID)))}));
  c.engine->restoreStack(throughFile(history), c.document->AllObjects());
  ASSERT_EQ(c.engine->undoStack.size(), 3u);
  const auto recreated = std::dynamic_pointer_cast<propertyElement>(c.engine->undoStack[0]->objectRef);
  ASSERT_TRUE(recreated);
  EXPECT_EQ(recreated->name, "gone");
  EXPECT_EQ(recreated->objectID, 321);
  EXPECT_EQ(c.engine->undoStack[1]->objectRef, recreated);
  EXPECT_EQ(recreated->parent(), c.back);
  EXPECT_EQ(recreated->undoEngine(), c.engine);
  EXPECT_TRUE(c.back->item.empty());
  // A live element wins over its saved copy: the record binds to b itself, and the saved name
  // "other" is not applied to it.
  EXPECT_EQ(c.engine->undoStack[2]->objectRef, c.at(1));
  EXPECT_EQ(c.at(1)->name, "b");
}

TEST(undoHistory, ADeletedElementSharingALiveIdentifierIsSavedWithANewOne) {
  undo_fixtures::registeredPropertyKind kind;
  card c({"a", "b"});
  const auto gone = c.at(1);
  c.front->removeElement(1);
  c.engine->deleteObject(Variant(gone), 1, "Delete b");
  auto twin = std::make_shared<propertyElement>("twin");
  c.engine->deleteObject(Variant(twin), 0, "Delete twin");
  // Sets up two clashes: gone has the identifier of the live a, and sameAsTwin has that of twin,
  // another deleted element. Saved unchanged, a restored record for gone would bind to a.
  gone->objectID = c.at(0)->objectID;
  twin->objectID = c.at(0)->objectID + 1;
  auto sameAsTwin = std::make_shared<propertyElement>("same as twin");
  sameAsTwin->objectID = twin->objectID;
  c.engine->deleteObject(Variant(sameAsTwin), 0, "Delete the other");
  const int32_t liveID = c.at(0)->objectID;

  framework::SystemLog::Capture log;
  const CFDictionaryPtr history = throughFile(c.engine->stack(c.document->AllObjects()));
  // stack changes the identifier on the element itself, not just in the saved copy. Of two deleted
  // elements that clash, the first keeps its identifier, so twin stays at liveID + 1 and
  // sameAsTwin gets a new one.
  EXPECT_NE(gone->objectID, liveID);
  EXPECT_EQ(twin->objectID, liveID + 1);
  EXPECT_NE(sameAsTwin->objectID, twin->objectID);
  EXPECT_EQ(log.count("undoControl.stack gave a deleted element the new identifier " + std::to_string(gone->objectID) +
                      " in place of " + std::to_string(liveID)),
            1);
  EXPECT_EQ(log.count("undoControl.stack gave a deleted element the new identifier " +
                      std::to_string(sameAsTwin->objectID) + " in place of " + std::to_string(twin->objectID)),
            1);
  std::set<int32_t> deadIDs;
  for (const auto& entry : entriesOf(history, "deadObjects")) deadIDs.insert(idOf(entry, "_objectID"));
  EXPECT_EQ(deadIDs, (std::set<int32_t>{gone->objectID, twin->objectID, sameAsTwin->objectID}));
  // The record follows the element to its new identifier; otherwise it would still point to a.
  EXPECT_EQ(idOf(entriesOf(history, "undoStack")[0], "objectRef"), gone->objectID);

  auto restored = std::make_shared<undoControl>();
  c.install(*restored);
  restored->restoreStack(history, c.document->AllObjects());
  // The undos run from the newest record back. The two elements that were never on a page add
  // nothing to front; the third undo puts a recreated b at index 1 and leaves a alone.
  restored->Undo();
  restored->Undo();
  restored->Undo();
  EXPECT_EQ(namesOn(c.front), (Names{"a", "b"}));
  EXPECT_NE(c.front->item[1], gone);
  EXPECT_EQ(c.at(0)->name, "a");
  EXPECT_EQ(c.at(0)->objectID, liveID);
}

namespace {

// A card {a, b} whose b was deleted, the removal's index replaced by an
// unsigned one, saved through a binary file and restored on a new engine.
// The binary format keeps an integer unsigned only from 2^63 up; a smaller
// one comes back signed and is set unsigned again on the restored record.
struct savedRemovalWithUnsignedIndex : card {
  explicit savedRemovalWithUnsignedIndex(uint64_t index) : card({"a", "b"}) {
    const auto gone = at(1);
    front->removeElement(1);
    engine->deleteObject(Variant(gone), 1, "Delete b");
    engine->undoStack.back()->Value = Variant(index);
    const CFDictionaryPtr history = throughFile(engine->stack(document->AllObjects()));
    restored = std::make_shared<undoControl>();
    // The handlers capture this card, so the restored engine works on the same front page as the
    // one that was saved.
    install(*restored);
    restored->restoreStack(history, document->AllObjects());
    // The check for an empty stack keeps back() valid if restoring failed; the test's size
    // assertion then reports it.
    if (!restored->undoStack.empty() && index < (uint64_t(1) << 63)) restored->undoStack.back()->Value = Variant(index);
  }
  std::shared_ptr<undoControl> restored;
};

}  // namespace

// With b gone the page holds one element, so index 1 is the last valid place and 2 is already too
// far. Cut to 32 bits, 2^63 would become 0, a valid index, and the largest value -1, so the range
// must be checked on the full unsigned value.
TEST(undoHistory, ASavedRemovalWhoseUnsignedIndexIsPastThePageIsRefused) {
  struct Case {
    const char* name;
    uint64_t index;
    Names pageAfter;
  } cases[] = {
      {"at the count: put back last", 1, Names{"a", "b"}},
      {"one past the count", 2, Names{"a"}},
      {"past every signed index", uint64_t(1) << 63, Names{"a"}},
      {"the largest", UINT64_MAX, Names{"a"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    undo_fixtures::registeredPropertyKind kind;
    savedRemovalWithUnsignedIndex c(k.index);
    ASSERT_EQ(c.restored->undoStack.size(), 1u);
    // Makes sure the case really tests an unsigned index; a signed one would take the ordinary
    // way.
    EXPECT_EQ(c.restored->undoStack.back()->Value.kind(), Variant::Kind::UInt64);
    framework::SystemLog::Capture log;
    c.restored->Undo();
    EXPECT_EQ(namesOn(c.front), k.pageAfter);
    // A page left with only a means that the undo was refused, which must also be logged exactly
    // once.
    const bool refused = k.pageAfter.size() == 1;
    EXPECT_EQ(log.count("undoControl.Undo skipped objectRemove: the element is not where the record expects it"),
              refused ? 1 : 0);
  }
}
