// Pages: saved form, stacking order, removing and inserting, lookups under a
// point and the image gathers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/WrapperCast.h"
#include "model/layoutDocument.h"
#include "model/page.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "tests/model/ModelFixtures.h"

using model_fixtures::fakeImageSide;
using model_fixtures::makeElement;
using model_fixtures::nameOf;
using model_fixtures::registeredFixtureKind;
using model_fixtures::uuidsOf;
using pageLayout::elementPtr;
using pageLayout::pagePtr;

namespace {

std::vector<std::string> namesOf(const std::vector<elementPtr>& items) {
  std::vector<std::string> names;
  for (const elementPtr& e : items) names.push_back(nameOf(e));
  return names;
}

// Names run from the bottom of the stack to the top. The page is in no document yet, and
// removeElement needs one, so tests that remove elements pass the page to documentOf first.
pagePtr pageWith(const std::vector<std::string>& names) {
  auto p = std::make_shared<pageLayout::page>();
  for (const std::string& name : names) p->addElement(makeElement(name));
  return p;
}

// A document holding the page.
pageLayout::layoutDocumentPtr documentOf(const pagePtr& p) {
  auto document = std::make_shared<pageLayout::layoutDocument>();
  document->addPage(p);
  return document;
}

CFDictionaryPtr elementDictionary(const char* type, const char* name) {
  auto d = std::make_shared<CFDictionary>();
  CoreFoundation::Value(d, "type") = framework::Variant(type);
  CoreFoundation::Value(d, "name") = framework::Variant(name);
  return d;
}

CFArrayPtr itemsOf(const CFDictionaryPtr& pageDictionary) {
  return CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(pageDictionary, "items", nullptr));
}

}  // namespace

// The three keys are ID, items and _objectID. An empty page still writes items as an empty array,
// which loading depends on, since settings throws when items is absent.
TEST(page, ANewPageHasAnUpperCaseUUIDAndSavesOnlyItsIdentifiers) {
  pageLayout::page p;
  EXPECT_TRUE(
      std::regex_match(p.ID.toUTF8(), std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")))
      << p.ID.toUTF8();
  EXPECT_EQ(p.objectID, 0);
  EXPECT_FALSE(p.hasElements());
  EXPECT_NE(pageLayout::page().ID, p.ID);

  const CFDictionaryPtr saved = p.settings();
  EXPECT_EQ(saved->Count(), 3);
  EXPECT_EQ(CoreFoundation::Value(saved, "ID", nullptr).utf8(), p.ID.toUTF8());
  EXPECT_EQ(itemsOf(saved)->Count(), 0);
  EXPECT_EQ(CoreFoundation::Value(saved, "_objectID", nullptr), framework::Variant(int32_t(0)));
}

// Only items is required: without an ID the page keeps its own. Loading an empty items array does
// not clear the elements already on the page.
TEST(page, LoadingKeepsTheIdentifierWithoutIDAndTheElementsOnABadItemsValue) {
  auto p = pageWith({"a", "b"});
  const framework::String made = p->ID;
  auto empty = std::make_shared<CFDictionary>();
  CoreFoundation::Value(empty, "items") = framework::Variant(std::make_shared<CFArray>());
  p->settings(empty);
  EXPECT_EQ(p->ID, made);
  EXPECT_EQ(namesOf(p->item), (std::vector<std::string>{"a", "b"}));

  auto noItems = std::make_shared<CFDictionary>();
  CoreFoundation::Value(noItems, "ID") = framework::Variant("OTHER");
  // A missing items entry and one of the wrong type raise different exceptions. The check after
  // them covers the elements only and does not tell whether the ID from the failed dictionary was
  // taken.
  EXPECT_THROW(p->settings(noItems), framework::NilObjectException);
  auto textItems = std::make_shared<CFDictionary>();
  CoreFoundation::Value(textItems, "items") = framework::Variant("none");
  EXPECT_THROW(p->settings(textItems), framework::TypeMismatchException);
  EXPECT_EQ(namesOf(p->item), (std::vector<std::string>{"a", "b"}));
}

// An entry is dropped, without stopping the load, when its type is not registered or when it is
// not a dictionary at all. The others keep their order, which is their stacking order, and get the
// new page as their parent.
TEST(page, EntriesOfNoKnownKindAreSkippedInOrder) {
  registeredFixtureKind squares("pageLayout.squarePiece");
  auto items = std::make_shared<CFArray>();
  items->AddValue(elementDictionary("pageLayout.squarePiece", "bottom"));
  items->AddValue(elementDictionary("pageLayout.noSuchElement", "unknown"));
  items->AddValue(std::make_shared<CFString>(framework::String("not a dictionary")));
  items->AddValue(elementDictionary("pageLayout.squarePiece", "top"));
  auto d = std::make_shared<CFDictionary>();
  CoreFoundation::Value(d, "items") = framework::Variant(items);
  const pagePtr p = pageLayout::createPageFromCFDictionary(d);
  EXPECT_EQ(namesOf(p->item), (std::vector<std::string>{"bottom", "top"}));
  for (const elementPtr& e : p->item) EXPECT_EQ(e->parent(), p);
}

// The page's ID and objectID and the elements' objectIDs come back unchanged, so loading does not
// leave the fresh identifiers of a new page in place. A null dictionary gives an empty page and no
// exception.
TEST(page, ARoundTripKeepsTheIdentifiersAndTheOrder) {
  registeredFixtureKind squares("pageLayout.squarePiece");
  auto original = pageWith({"one", "two", "three"});
  original->objectID = 314;
  const pagePtr loaded = pageLayout::createPageFromCFDictionary(original->settings());
  EXPECT_EQ(loaded->ID, original->ID);
  EXPECT_EQ(loaded->objectID, 314);
  EXPECT_EQ(namesOf(loaded->item), (std::vector<std::string>{"one", "two", "three"}));
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(loaded->item[i]->objectID, original->item[i]->objectID);
  EXPECT_FALSE(pageLayout::createPageFromCFDictionary(nullptr)->hasElements());
}

// Zero is ambiguous: it is the index of the bottom element and also the answer for null or for an
// element of another page. A caller that acts on the index has to know already that the element is
// on this page.
TEST(page, ItemIndexCountsFromTheBottomAndGivesZeroForStrangers) {
  auto p = pageWith({"bottom", "middle", "top"});
  auto other = pageWith({"elsewhere"});
  EXPECT_EQ(p->ItemIndex(p->item[0]), 0);
  EXPECT_EQ(p->ItemIndex(p->item[1]), 1);
  EXPECT_EQ(p->ItemIndex(p->item[2]), 2);
  EXPECT_EQ(p->ItemIndex(other->item[0]), 0);
  EXPECT_EQ(p->ItemIndex(nullptr), 0);
}

// After the first removal, b has moved down from index 1 to 0, so the second call takes the
// selected element. Removing some other element leaves the selection alone.
TEST(page, RemovingTheSelectedElementClearsTheSelection) {
  auto p = pageWith({"a", "b", "c"});
  auto document = documentOf(p);
  document->selItem = std::make_shared<pageLayout::selectedPiece>();
  document->selItem->piece = p->item[1];
  p->removeElement(0);
  EXPECT_TRUE(document->selItem);
  p->removeElement(0);
  EXPECT_FALSE(document->selItem);
  EXPECT_EQ(namesOf(p->item), (std::vector<std::string>{"c"}));
}

// The two numbers in the log line are the index asked for and the last valid one, the count less
// one: 3 2 for three elements, 0 -1 for an empty page. Without a document even the valid index 0
// removes nothing, and the failure reaches the log, not the caller.
TEST(page, RemovalFailuresAreLoggedAndRemoveNothing) {
  const struct {
    const char* name;
    std::vector<std::string> elements;
    bool inDocument;
    int32_t index;
    std::string line;
  } cases[] = {
      {"index equal to the count",
       {"a", "b", "c"},
       true,
       3,
       "pageLayout.page.removeElement failed because we think the index is out of range 3 2"},
      {"negative index",
       {"a"},
       true,
       -1,
       "pageLayout.page.removeElement failed because we think the index is out of range -1 0"},
      {"empty page",
       {},
       true,
       0,
       "pageLayout.page.removeElement failed because we think the index is out of range 0 -1"},
      {"no document", {"a", "b"}, false, 0, "pageLayout.page.removeElement failed because we hit a NilObjectException"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = pageWith(c.elements);
    auto document = c.inDocument ? documentOf(p) : nullptr;
    // The capture starts after the page is built, so the compared lines come from removeElement
    // alone.
    framework::SystemLog::Capture log;
    p->removeElement(c.index);
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    EXPECT_EQ(namesOf(p->item), c.elements);
  }
}

// Removal makes no call on the image side, so the references stay counted for as long as
// something, such as an undo record, keeps the element. The upper element goes first, so that
// index 0 still names the other one.
TEST(page, RemovingAnImageElementReleasesNothingAndTheElementKeepsItsPage) {
  fakeImageSide images;
  auto p = std::make_shared<pageLayout::page>();
  auto document = documentOf(p);
  p->addElement(images.clipArt("art", fakeImageSide::ref("ART", "file")));
  p->addElement(images.photo("photo", fakeImageSide::ref("PHOTO", "card"), fakeImageSide::ref("FRAME", "library")));
  const elementPtr photo = p->item[1];
  p->removeElement(1);
  p->removeElement(0);
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(images.calls.empty()) << images.calls.front();
  EXPECT_FALSE(p->hasElements());
  EXPECT_EQ(photo->parent(), p);
}

// Indexes from 0 up to the count are accepted, and the count itself, here 2, puts the element on
// top. Unlike addElement, insertElement does not set the parent, so a caller that needs it has to
// set it.
TEST(page, InsertingChecksTheIndexAndLeavesTheParent) {
  auto p = pageWith({"a", "b"});
  for (int32_t index : {-1, 3}) {
    SCOPED_TRACE(index);
    EXPECT_THROW(p->insertElement(makeElement("x"), index), framework::OutOfBoundsException);
  }
  EXPECT_THROW(p->insertElement(nullptr, 0), framework::NilObjectException);
  EXPECT_THROW(p->addElement(nullptr), framework::NilObjectException);
  EXPECT_EQ(namesOf(p->item), (std::vector<std::string>{"a", "b"}));

  p->insertElement(makeElement("top"), 2);
  p->insertElement(makeElement("bottom"), 0);
  EXPECT_EQ(namesOf(p->item), (std::vector<std::string>{"bottom", "a", "b", "top"}));
  EXPECT_EQ(p->item[0]->parent(), nullptr);
  EXPECT_EQ(p->item[1]->parent(), p);
}

// Only bodies count here: a point in an element's corner zone falls through to what lies below,
// whereas a press takes the corner. findPhotoHolderAtLoc also looks past other elements, so at
// (220, 20) one lookup gives the shape and the other the holder beneath it. A holder is found even
// with no photo in it.
TEST(page, LookupsFindTheTopmostBody) {
  fakeImageSide images;
  auto p = std::make_shared<pageLayout::page>();
  p->addElement(makeElement("lower", {0, 0, 100, 100}));
  p->addElement(makeElement("upper", {50, 50, 100, 100}));
  p->addElement(images.photo("holder", nullptr, nullptr, {200, 0, 100, 100}));
  p->addElement(makeElement("shape", {200, 0, 50, 50}));

  const struct {
    float x, y;
    std::string item, holder;
  } cases[] = {
      {75, 75, "upper", "<nil>"},                                   // both bodies: the upper wins
      {52, 52, "lower", "<nil>"},                                   // the upper's corner zone over the lower's body
      {10, 10, "lower", "<nil>"},    {220, 20, "shape", "holder"},  // a shape over a photo holder
      {280, 80, "holder", "holder"}, {500, 500, "<nil>", "<nil>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
    const CoreGraphics::pointPtr at = CoreGraphics::makePoint(c.x, c.y);
    EXPECT_EQ(nameOf(p->findItemAtLoc(at)), c.item);
    EXPECT_EQ(nameOf(p->findPhotoHolderAtLoc(at)), c.holder);
  }
}

// Holders are filled from the bottom up, whether or not they already show a photo, and other
// elements do not use up a photo. With two photos for three holders, the third keeps OLD3.
TEST(page, PhotosGoToTheHoldersInStackingOrder) {
  fakeImageSide images;
  auto p = std::make_shared<pageLayout::page>();
  p->addElement(images.photo("first", fakeImageSide::ref("OLD1")));
  p->addElement(makeElement("shape"));
  p->addElement(images.photo("second", nullptr));
  p->addElement(images.photo("third", fakeImageSide::ref("OLD3")));
  p->setPhotosFromArray({fakeImageSide::ref("A"), fakeImageSide::ref("B")});
  EXPECT_EQ(images.calls, (std::vector<std::string>{"setPhoto first A", "setPhoto second B"}));
  EXPECT_EQ(uuidsOf(p->gatherAllPhotos()), (std::vector<std::string>{"A", "B", "OLD3"}));

  // gatherAllPhotos has added its retain calls by now, so the list is emptied before checking that
  // an empty array sets nothing.
  images.calls.clear();
  p->setPhotosFromArray({});
  EXPECT_TRUE(images.calls.empty());
}

TEST(page, GatheringImagesRetainingPhotosAndResettingPreviews) {
  fakeImageSide images;
  auto p = std::make_shared<pageLayout::page>();
  p->addElement(images.clipArt("bare art", nullptr));
  p->addElement(images.photo("frameless", fakeImageSide::ref("P1")));
  p->addElement(images.clipArt("art", fakeImageSide::ref("ART")));
  p->addElement(images.photo("framed", fakeImageSide::ref("P2"), fakeImageSide::ref("FRAME")));
  p->addElement(images.photo("empty", nullptr, fakeImageSide::ref("FRAME2")));
  p->addElement(makeElement("shape"));

  std::vector<pageLayout::imageRef> gathered{fakeImageSide::ref("EARLIER")};
  // The gather appends, leaving EARLIER in place. Clip art gives its image even when that is null,
  // so callers have to expect null entries; a photo element gives its frame, not its photo, and
  // nothing when it has no frame.
  p->gatherAllImages(gathered);
  EXPECT_EQ(uuidsOf(gathered), (std::vector<std::string>{"EARLIER", "<nil>", "ART", "FRAME", "FRAME2"}));

  std::vector<elementPtr> clipArt;
  p->gatherAllGraphics(clipArt);
  EXPECT_EQ(namesOf(clipArt), (std::vector<std::string>{"bare art", "art"}));

  // Each photo returned has been retained once, and empty holders are left out. The exact call
  // list also shows that the two gathers before this one retained nothing.
  EXPECT_EQ(uuidsOf(p->gatherAllPhotos()), (std::vector<std::string>{"P1", "P2"}));
  EXPECT_EQ(images.calls, (std::vector<std::string>{"retain P1", "retain P2"}));

  images.calls.clear();
  p->resetPhotoPreviews();
  // The photo's preview is flushed before the element's is updated, holder by holder; a holder
  // without a photo gets neither call.
  EXPECT_EQ(images.calls, (std::vector<std::string>{"flushPreview P1", "updatePreview frameless", "flushPreview P2",
                                                    "updatePreview framed"}));
}

// No fakeImageSide is made here, so the lookups run with nothing registered and must give empty
// results or null. A registration left behind by another test would defeat the check.
TEST(page, NothingIsAnImageElementBeforeTheImageSideRegisters) {
  auto p = pageWith({"a"});
  std::vector<pageLayout::imageRef> gathered;
  p->gatherAllImages(gathered);
  EXPECT_TRUE(gathered.empty());
  EXPECT_TRUE(p->gatherAllPhotos().empty());
  EXPECT_EQ(p->findPhotoHolderAtLoc(CoreGraphics::makePoint(0, 0)), nullptr);
  EXPECT_EQ(pageLayout::imageSide::getImageByUUID("ANY"), nullptr);
}

TEST(page, RescalingPassesAUsableFactorToEveryElement) {
  auto p = pageWith({"a", "b"});
  // The size carries factors, not lengths: 2 across and 0.5 down.
  p->adjustPageSize(CoreGraphics::makeSize(2, 0.5f));
  for (const elementPtr& e : p->item)
    EXPECT_EQ(std::dynamic_pointer_cast<model_fixtures::fixtureElement>(e)->factors,
              (std::vector<std::pair<float, float>>{{2, 0.5f}}));
  EXPECT_THROW(p->adjustPageSize(nullptr), framework::NilObjectException);
}

// One bad axis is enough to drop the whole call: in 1 -2 the width is usable, yet the element gets
// no factor at all. A bad factor is logged, whereas a null size throws.
TEST(page, RescalingIgnoresAFactorThatIsNotFiniteAndAboveZero) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float width, height;
    const char* line;
  } cases[] = {
      {0, 1, "pageLayout.page.adjustPageSize ignored the factor 0 1"},
      {1, -2, "pageLayout.page.adjustPageSize ignored the factor 1 -2"},
      {inf, 1, "pageLayout.page.adjustPageSize ignored the factor INF 1"},
      {1, nan, "pageLayout.page.adjustPageSize ignored the factor 1 NaN"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    auto p = pageWith({"a"});
    framework::SystemLog::Capture log;
    p->adjustPageSize(CoreGraphics::makeSize(c.width, c.height));
    EXPECT_EQ(log.lines(), std::vector<std::string>{c.line});
    EXPECT_TRUE(std::dynamic_pointer_cast<model_fixtures::fixtureElement>(p->item[0])->factors.empty());
  }
}
