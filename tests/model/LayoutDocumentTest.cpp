// The layout document: its saved form, loading without half-emptying,
// rescaling, lookups, image gathers and unique identifiers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/WrapperCast.h"
#include "graphics/GeometrySavedForm.h"
#include "model/layoutDocument.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/Random.h"
#include "platform/framework/SystemLog.h"
#include "tests/model/ModelFixtures.h"

using model_fixtures::fakeImageSide;
using model_fixtures::fixtureElement;
using model_fixtures::makeElement;
using model_fixtures::nameOf;
using model_fixtures::registeredFixtureKind;
using model_fixtures::uuidsOf;
using pageLayout::elementPtr;
using pageLayout::layoutDocument;
using pageLayout::pagePtr;

namespace {

// A document of pages holding the named elements, 100 × 200.
std::shared_ptr<layoutDocument> documentWith(const std::vector<std::vector<std::string>>& pages) {
  // Each page joins the document before it receives elements, so an identifier already taken
  // elsewhere in the document can be noticed when an element is added. The size is assigned
  // directly, without adjustPageSize, so the elements have recorded no scale factors when a test
  // begins.
  auto document = std::make_shared<layoutDocument>();
  for (const auto& names : pages) {
    auto p = std::make_shared<pageLayout::page>();
    document->addPage(p);
    for (const std::string& name : names) p->addElement(makeElement(name));
  }
  document->mpageSize = CoreGraphics::makeSize(100, 200);
  return document;
}

// Gives one string per page with a space after each name: elements a and b become "a b ", and an
// empty page becomes an empty string.
std::vector<std::string> layoutOf(const layoutDocument& document) {
  std::vector<std::string> names;
  for (const pagePtr& p : document.pages) {
    std::string page;
    for (const elementPtr& e : p->item) page += nameOf(e) + " ";
    names.push_back(page);
  }
  return names;
}

// Records the card's own settings as a subclass would.
class cardLike : public layoutDocument {
 public:
  std::vector<std::string> loaded;
  bool refuse = false;

 protected:
  void setDocSettings(const CFDictionaryPtr& d) override {
    // Noting the number of pages at the time of the call shows whether the pages were already in
    // place. The entry is written before the refusal, so it remains even when the call throws.
    loaded.push_back(CoreFoundation::Value(d, "setup", nullptr).utf8() + " after " + std::to_string(pages.size()) +
                     " pages");
    if (refuse) throw framework::UnsupportedFormatException("cardLike.setDocSettings refused");
  }
  CFDictionaryPtr getDocSettings() override {
    auto d = std::make_shared<CFDictionary>();
    CoreFoundation::Value(d, "setup") = framework::Variant("folded");
    return d;
  }
};

}  // namespace

TEST(layoutDocument, ARoundTripKeepsPagesSizeAndTheSubclassSettings) {
  // Loading creates the elements anew from their saved type, so the kind has to stay registered
  // until the document has been loaded.
  registeredFixtureKind squares("pageLayout.squarePiece");
  auto original = documentWith({{"a", "b"}, {}, {"c"}});
  original->objectID = 27;
  const CFDictionaryPtr saved = original->settings();
  // A plain document has no settings of its own and leaves the key out altogether.
  EXPECT_FALSE(saved->HasKey("docSettings"));

  auto loaded = std::make_shared<layoutDocument>();
  loaded->settings(saved);
  EXPECT_EQ(layoutOf(*loaded), (std::vector<std::string>{"a b ", "", "c "}));
  EXPECT_EQ(loaded->objectID, 27);
  EXPECT_EQ(loaded->pageSize()->width, 100);
  EXPECT_EQ(loaded->pageSize()->height, 200);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(loaded->pages[i]->ID, original->pages[i]->ID);
    EXPECT_EQ(loaded->pages[i]->parent(), loaded);
    EXPECT_EQ(loaded->pages[i]->drawOffSet->X, 0);
  }

  auto card = std::make_shared<cardLike>();
  // A size is needed even for a card without pages, because saving raises without one.
  card->mpageSize = CoreGraphics::makeSize(1, 1);
  const CFDictionaryPtr cardSaved = card->settings();
  card->settings(cardSaved);
  EXPECT_EQ(card->loaded, (std::vector<std::string>{"folded after 0 pages"}));
  // The three pages loaded before are replaced by the card's empty list, not added to.
  loaded->settings(cardSaved);  // a plain document ignores "docSettings"
  EXPECT_TRUE(loaded->pages.empty());
}

TEST(layoutDocument, PagesWithoutASizeKeepTheSize) {
  auto document = documentWith({{"a"}});
  const CoreGraphics::sizePtr size = document->pageSize();
  auto d = std::make_shared<CFDictionary>();
  auto pages = std::make_shared<CFArray>();
  pages->AddValue(pageLayout::page().settings());
  CoreFoundation::Value(d, "pages") = framework::Variant(pages);
  document->settings(d);
  // Compares pointers: the size object itself must be left in place, not replaced by an equal one.
  EXPECT_EQ(document->pageSize(), size);
  EXPECT_EQ(layoutOf(*document), (std::vector<std::string>{""}));
}

TEST(layoutDocument, AFailedLoadKeepsThePagesAndTheSize) {
  // Each dictionary starts with a 5 × 5 page size, so a load that stored the size before failing
  // on the pages would be noticed. A null argument leaves out the "pages" key.
  const auto withPages = [](const framework::Variant& pages) {
    auto d = std::make_shared<CFDictionary>();
    CoreFoundation::Value(d, "pageSize") = framework::Variant(CoreGraphics::asCFArray(CoreGraphics::makeSize(5, 5)));
    if (!pages.isNull()) CoreFoundation::Value(d, "pages") = pages;
    return d;
  };
  auto pageWithoutItems = std::make_shared<CFArray>();
  pageWithoutItems->AddValue(pageLayout::page().settings());
  // The faulty page comes second, so the load fails after one page has already been read. A
  // document that replaced its pages one by one would be caught here.
  pageWithoutItems->AddValue(std::make_shared<CFDictionary>());
  auto goodPages = std::make_shared<CFArray>();
  goodPages->AddValue(pageLayout::page().settings());
  auto badSize = withPages(framework::Variant(goodPages));
  // Replaces the valid size while the pages stay good. An error in the size must therefore also
  // leave the old pages untouched.
  CoreFoundation::Value(badSize, "pageSize") = framework::Variant("wide");

  const struct {
    const char* name;
    CFDictionaryPtr d;
    std::string error;
  } cases[] = {
      {"no pages", withPages(nullptr), "NilObjectException"},
      {"pages a string", withPages(framework::Variant("none")), "TypeMismatchException"},
      {"a page without items", withPages(framework::Variant(pageWithoutItems)), "NilObjectException"},
      {"pageSize a string", badSize, "TypeMismatchException"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = documentWith({{"a"}, {"b", "c"}});
    const CoreGraphics::sizePtr size = document->pageSize();
    // A copy of the list, holding the same page objects. The check below then requires those very
    // pages in the same order, and the layout check that their elements are unchanged.
    const std::vector<pagePtr> pages = document->pages;
    try {
      document->settings(c.d);
      // Reached only if the load does not throw. It marks the test as failed without leaving it,
      // so the state checks still run.
      ADD_FAILURE() << "no error";
    } catch (const framework::RuntimeException& e) {
      EXPECT_EQ(e.className(), c.error);
    }
    EXPECT_EQ(document->pages, pages);
    EXPECT_EQ(layoutOf(*document), (std::vector<std::string>{"a ", "b c "}));
    EXPECT_EQ(document->pageSize(), size);
    EXPECT_EQ(size->width, 100);
  }
}

TEST(layoutDocument, TheSubclassSettingsComeAfterThePagesAndTheirErrorsKeepThem) {
  auto source = documentWith({{}, {}});
  auto d = source->settings();
  auto docSettings = std::make_shared<CFDictionary>();
  CoreFoundation::Value(docSettings, "setup") = framework::Variant("flat");
  // Added by hand, as the plain source document writes no such key.
  CoreFoundation::Value(d, "docSettings") = framework::Variant(docSettings);

  auto card = std::make_shared<cardLike>();
  card->refuse = true;
  EXPECT_THROW(card->settings(d), framework::UnsupportedFormatException);
  EXPECT_EQ(card->loaded, (std::vector<std::string>{"flat after 2 pages"}));
  // Nothing is rolled back at this stage: the new pages and size are already stored when the
  // subclass refuses, and they stay. Only errors in the pages or the size leave the old content.
  EXPECT_EQ(card->pages.size(), 2u);
  EXPECT_EQ(card->pageSize()->height, 200);
}

TEST(layoutDocument, SavingWithoutAPageSizeRaises) {
  auto document = documentWith({{"a"}});
  document->mpageSize = nullptr;
  EXPECT_THROW(document->settings(), framework::NilObjectException);
}

TEST(layoutDocument, RescalingStoresACopyAndPassesTheRatioToEveryPage) {
  auto document = documentWith({{"a"}, {"b"}});
  const CoreGraphics::sizePtr wanted = CoreGraphics::makeSize(200, 100);
  // From 100 × 200 to 200 × 100 the factors are 200 / 100 = 2 across and 100 / 200 = 0.5 down, and
  // each page passes them on to its elements.
  document->adjustPageSize(wanted);
  for (const pagePtr& p : document->pages)
    EXPECT_EQ(std::dynamic_pointer_cast<fixtureElement>(p->item[0])->factors,
              (std::vector<std::pair<float, float>>{{2, 0.5f}}));
  // The document keeps a copy, so changing the caller's size object later does not alter the page
  // size.
  EXPECT_NE(document->pageSize(), wanted);
  EXPECT_EQ(document->pageSize()->width, 200);
  EXPECT_EQ(document->pageSize()->height, 100);

  document->mpageSize = nullptr;
  // Without an earlier size there is no ratio, so the size is stored and the elements are not
  // scaled. Their list still holds the one factor from before.
  document->adjustPageSize(CoreGraphics::makeSize(50, 60));
  EXPECT_EQ(std::dynamic_pointer_cast<fixtureElement>(document->pages[0]->item[0])->factors.size(), 1u);
  EXPECT_EQ(document->pageSize()->width, 50);

  // From a zero size the ratio is not finite: no element moves, the size is stored.
  document->mpageSize = CoreGraphics::makeSize(0, 60);
  framework::SystemLog::Capture log;
  document->adjustPageSize(CoreGraphics::makeSize(50, 60));
  // 50 / 0 gives INF and 60 / 60 gives 1. Each of the two pages refuses the pair and logs it,
  // hence two lines.
  EXPECT_EQ(log.count("pageLayout.page.adjustPageSize ignored the factor INF 1"), 2);
  EXPECT_EQ(std::dynamic_pointer_cast<fixtureElement>(document->pages[0]->item[0])->factors.size(), 1u);
  EXPECT_EQ(document->pageSize()->width, 50);
  EXPECT_THROW(document->adjustPageSize(nullptr), framework::NilObjectException);
}

TEST(layoutDocument, PagesAndObjectsAreFoundAcrossTheDocument) {
  auto document = documentWith({{"a", "b"}, {"c"}});
  // The identifier is rebuilt from its text, so the page must be found by value and not by a
  // shared string object.
  EXPECT_EQ(document->pageFromID(framework::String(document->pages[1]->ID.toUTF8())), document->pages[1]);
  std::string lower = document->pages[1]->ID.toUTF8();
  for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  // Letter case does not matter in the lookup, and an unknown identifier gives null instead of an
  // error.
  EXPECT_EQ(document->pageFromID(lower), document->pages[1]);
  EXPECT_EQ(document->pageFromID("nothing"), nullptr);

  document->pages[0]->item[0]->objectID = 5;
  document->pages[0]->item[1]->objectID = 6;
  // Assigned directly to the field, which bypasses the check made when an element is added and so
  // produces a duplicate.
  document->pages[1]->item[0]->objectID = 5;
  const framework::DictionaryPtr all = document->AllObjects();
  EXPECT_EQ(all->count(), 2);
  // Under a shared identifier the later element wins: "c" on the second page replaces "a", which
  // leaves two entries for three elements.
  EXPECT_EQ(nameOf(all->value(framework::Variant(int32_t(5))).objectAs<pageLayout::element>()), "c");
  EXPECT_EQ(nameOf(all->value(framework::Variant(int32_t(6))).objectAs<pageLayout::element>()), "b");
}

TEST(layoutDocument, ParentLinksReadNilOnceTheOwnerIsGone) {
  auto document = documentWith({{"a"}});
  const pagePtr p = document->pages[0];
  const elementPtr e = p->item[0];
  // This was the only owner of the document. The page lives on through p, and its parent link must
  // read null, so a child does not keep its owner alive.
  document.reset();
  EXPECT_EQ(p->parent(), nullptr);
  EXPECT_EQ(e->parent(), p);
  std::weak_ptr<pageLayout::page> gone = p;
  const_cast<pagePtr&>(p).reset();
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(e->parent(), nullptr);
}

TEST(layoutDocument, ImageGathersSkipWhatIsNotTheirs) {
  fakeImageSide images;
  auto document = documentWith({{}, {}});
  const pagePtr front = document->pages[0];
  const pagePtr back = document->pages[1];
  // Used by two elements to show that the gathers list an image once per element and do not remove
  // repeats.
  const auto shared = fakeImageSide::ref("SHARED", "card");
  // Upper case here and lower case on the added picture: both count as library images, so the
  // location is compared without regard to case.
  front->addElement(images.clipArt("library art", fakeImageSide::ref("LIB", "LIBRARY")));
  front->addElement(images.clipArt("bare art", nullptr));
  front->addElement(images.clipArt("card art", shared));
  front->addElement(makeElement("shape"));
  back->addElement(images.photo("photo", fakeImageSide::ref("PHOTO", "file"), fakeImageSide::ref("FRAME", "library")));
  // This photo has no file and no frame. It is missing from the gather of images outside the
  // library, and its absent frame adds no entry to the full gather, unlike the clip art without an
  // image, which shows as "<nil>".
  back->addElement(images.photo("fileless", fakeImageSide::ref("NOFILE", "card", false)));
  back->addElement(images.clipArt("again", shared));
  const auto added = fakeImageSide::ref("ADDED", "library");
  fakeImageSide::fake(added)->userLibrary = true;
  back->addElement(images.clipArt("user's own", added));

  // Only clip art counts as graphics, so photos, their frames and the plain shape are passed over.
  EXPECT_EQ(uuidsOf(document->gatherAllGraphics()),
            (std::vector<std::string>{"LIB", "<nil>", "SHARED", "SHARED", "ADDED"}));
  EXPECT_EQ(uuidsOf(document->gatherAllNonLibraryGraphics()), (std::vector<std::string>{"SHARED", "SHARED"}));
  // Pictures of the user's own library travel with the card.
  EXPECT_EQ(uuidsOf(document->gatherAllNonLibraryImages()),
            (std::vector<std::string>{"SHARED", "PHOTO", "SHARED", "ADDED"}));
  // For a photo element this gather takes the frame and not the photo itself: FRAME is listed,
  // PHOTO is not.
  EXPECT_EQ(uuidsOf(document->gatherAllImages()),
            (std::vector<std::string>{"LIB", "<nil>", "SHARED", "FRAME", "SHARED", "ADDED"}));

  // For each photo element the reference drops its preview first and the element then updates its
  // own. The order matters, as the update could otherwise pick up the old preview. Clip art is not
  // touched.
  document->flushPhotoPreviews();
  EXPECT_EQ(images.calls, (std::vector<std::string>{"flushPreview PHOTO", "updatePreview photo", "flushPreview NOFILE",
                                                    "updatePreview fileless"}));
}

TEST(layoutDocument, LoadingRenumbersTheEarlierOfTwoElementsSharingAnIdentifier) {
  registeredFixtureKind squares("pageLayout.squarePiece");
  auto source = documentWith({{"first"}, {"middle"}, {"last"}});
  source->pages[0]->item[0]->objectID = 77;
  source->pages[1]->item[0]->objectID = 78;
  source->pages[2]->item[0]->objectID = 77;
  const CFDictionaryPtr saved = source->settings();

  auto loaded = std::make_shared<layoutDocument>();
  framework::SystemLog::Capture log;
  {
    // Fixes the random number so that the replacement identifier is known. The block ends right
    // after the load, which puts the usual source back.
    framework::ScopedRandomSource draws([] { return 0.25; });  // 4145343
    loaded->settings(saved);
  }
  // The last holder of 77 keeps it and the earlier one is renumbered. That agrees with AllObjects,
  // where the later element wins, so a lookup of 77 finds the same element as it would without
  // renumbering.
  EXPECT_EQ(loaded->pages[2]->item[0]->objectID, 77);
  EXPECT_EQ(loaded->pages[1]->item[0]->objectID, 78);
  EXPECT_EQ(loaded->pages[0]->item[0]->objectID, 4145343);
  // The whole log is compared, so the unique identifier 78 must not have caused a message.
  EXPECT_EQ(log.lines(),
            std::vector<std::string>{
                "pageLayout.layoutDocument.setSettings duplicate object identifier 77 replaced by 4145343"});
  EXPECT_EQ(nameOf(loaded->AllObjects()->value(framework::Variant(int32_t(77))).objectAs<pageLayout::element>()),
            "last");
}

TEST(layoutDocument, AnElementAddedWithATakenIdentifierDrawsAgain) {
  auto document = documentWith({{"a"}, {}});
  document->pages[0]->item[0]->objectID = 4145343;
  auto colliding = makeElement("b");
  colliding->objectID = 4145343;
  auto kept = makeElement("c");
  kept->objectID = 4145343;
  auto pageOfNoDocument = std::make_shared<pageLayout::page>();

  std::vector<double> numbers{0.25, 0.5};
  framework::ScopedRandomSource draws([&numbers] {
    // Hands out 0.25, then 0.5, then 0.75 for any further draw, so that the list is not read once
    // it is empty.
    const double next = numbers.empty() ? 0.75 : numbers.front();
    if (!numbers.empty()) numbers.erase(numbers.begin());
    return next;
  });
  document->pages[1]->addElement(colliding);
  EXPECT_EQ(colliding->objectID, 8290687);  // 0.25 gives the taken 4145343, 0.5 a free one
  EXPECT_EQ(document->pages[0]->item[0]->objectID, 4145343);

  // A page outside a document has no other pages to compare with, so the identifier stays although
  // an element elsewhere uses it.
  pageOfNoDocument->addElement(kept);
  EXPECT_EQ(kept->objectID, 4145343);
}
