// The card: page size from the card setup, new cards with the default
// signature, the setup saved with the card, style data both ways.
#include "model/cardDocument.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFPreferences.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "graphics/GeometrySavedForm.h"
#include "platform/corefoundation/Preferences.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "tests/model/ModelFixtures.h"
#include "tests/platform/native/PrintPaperFixture.h"
#include "tests/support/TestSupport.h"

using model_fixtures::fixtureElement;
using model_fixtures::makeElement;
using pageLayout::cardDocument;
using pageLayout::cardDocumentPtr;
using Type = cardSetup::cardTypeOption;
using Orientation = cardSetup::orientationOption;

namespace {

// Tests that load pages from dictionaries first register the fixture kind under this name; the
// loaded items are then expected to be fixtureElement objects, which fixtureAt casts to.
constexpr const char* kSquare = "pageLayout.squarePiece";

// The card gets no setup: a test that needs one assigns it, and the others rely on its absence to
// see the nil error. The pages are empty when the size is set, so elements added later start
// without any recorded scale factor.
cardDocumentPtr cardWithPages(float width, float height, int pageCount = 4) {
  auto card = std::make_shared<cardDocument>();
  for (int i = 0; i < pageCount; ++i) card->addPage(std::make_shared<pageLayout::page>());
  card->adjustPageSize(CoreGraphics::makeSize(width, height));
  return card;
}

// ASSERT_NE leaves this helper and not the calling test, so a null size is reported once and the
// caller goes on. The floats are compared exactly, so expected sizes must be representable without
// rounding.
void expectSize(const CoreGraphics::sizePtr& size, float width, float height) {
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(size->width, width);
  EXPECT_EQ(size->height, height);
}

// An index past the end throws from at(), while an item of another class gives a null pointer,
// which callers dereference without a check. Check the item count first.
std::shared_ptr<fixtureElement> fixtureAt(const pageLayout::pagePtr& p, size_t index) {
  return std::dynamic_pointer_cast<fixtureElement>(p->item.at(index));
}

// A page dictionary holding fixture elements of the given identifiers.
CFDictionaryPtr pageHolding(const char* pageID, std::vector<int32_t> identifiers) {
  // The elements go straight into item and not through addElement, so the page is saved with
  // exactly the identifiers asked for. The result is the dictionary form that a signature or a
  // style carries.
  auto p = std::make_shared<pageLayout::page>();
  p->ID = pageID;
  for (int32_t identifier : identifiers) {
    auto e = makeElement("e" + std::to_string(identifier));
    e->objectID = identifier;
    p->item.push_back(e);
  }
  return p->settings();
}

CFArrayPtr sizeArray(float width, float height) {
  return CoreGraphics::asCFArray(CoreGraphics::makeSize(width, height));
}

// Preferences in an empty configuration folder, forgotten afterwards.
class CardPreferences {
 public:
  // The body runs after dir_ and xdg_ are built, so the stores are dropped once the variable
  // points to the empty folder and the next read starts from there. The destructor's body runs
  // before the members go, so nothing read from the folder outlives it.
  CardPreferences() : xdg_("XDG_CONFIG_HOME", dir_.path().c_str()) { corefoundation::discardPreferencesStores(); }
  ~CardPreferences() { corefoundation::discardPreferencesStores(); }
  void signature(const framework::Variant& value) {
    // A variant that already holds a CF object is stored as that object; any other value is
    // converted by wrapperCast. This lets a test store a signature of the wrong kind as easily as
    // a dictionary.
    CFPreferences::SetValue(
        std::make_shared<CFString>("defaultSignature"),
        value.objectAs<CFType>() ? value.objectAs<CFType>() : CoreFoundation::wrapperCast<CFType>(value));
  }

 private:
  // dir_ must stay declared before xdg_: members are built in declaration order, and xdg_ takes
  // its value from the path of dir_. They are destroyed in reverse, so the folder goes last.
  testing_support::TempDir dir_;
  testing_support::ScopedEnv xdg_;
};

// A null argument leaves its key out, which is how the tests make a signature that lacks its page
// or its size.
CFDictionaryPtr signatureOf(const CFDictionaryPtr& pageInfo, const CFArrayPtr& originalSize) {
  auto d = std::make_shared<CFDictionary>();
  if (pageInfo) CoreFoundation::Value(d, "pageInfo") = framework::Variant(pageInfo);
  if (originalSize) CoreFoundation::Value(d, "originalPageSize") = framework::Variant(originalSize);
  return d;
}

// Saves "photo" unless photos are left out, records the flag, and throws
// when asked.
class photoProbe : public fixtureElement {
 public:
  explicit photoProbe(bool throwing = false) : fixtureElement("probe"), throws(throwing) {}
  bool throws;

 protected:
  CFDictionaryPtr getSettings() override {
    // Throwing here breaks off a save while the card is still collecting its pages, so a test can
    // see what state an error leaves behind.
    if (throws) throw framework::RuntimeException("photoProbe.getSettings failed");
    CFDictionaryPtr d = fixtureElement::getSettings();
    // The shared flag is read at the moment of saving, so a missing "photo" key proves that the
    // flag was set while this element was being saved, even if it is clear again afterwards.
    if (!pageLayout::imageSide::ignorePhotos) CoreFoundation::Value(d, "photo") = framework::Variant("PHOTO-UUID");
    return d;
  }
};

// Type and orientation are the raw numbers a saved style holds: type 1 is a half fold and
// orientation 2 is landscape. A null size leaves "originalPageSize" out. The number of page
// dictionaries is free, so a style can hold fewer or more pages than a card.
CFDictionaryPtr styleWith(int32_t cardType, int32_t orientation, std::vector<CFDictionaryPtr> pageDictionaries,
                          const CFArrayPtr& originalSize) {
  auto setup = std::make_shared<CFDictionary>();
  CoreFoundation::Value(setup, "cardType") = framework::Variant(cardType);
  CoreFoundation::Value(setup, "cardOrientation") = framework::Variant(orientation);
  auto pageArray = std::make_shared<CFArray>();
  for (const auto& p : pageDictionaries) pageArray->AddValue(p);
  auto style = std::make_shared<CFDictionary>();
  CoreFoundation::Value(style, "setup") = framework::Variant(setup);
  CoreFoundation::Value(style, "pageArray") = framework::Variant(pageArray);
  if (originalSize) CoreFoundation::Value(style, "originalPageSize") = framework::Variant(originalSize);
  return style;
}

}  // namespace

TEST(CardDocumentSize, ThePageSizeTurnsToTheSetupsOrientation) {
  struct Row {
    const char* name;
    Orientation orientation;
    double width, height;
    float expectedWidth, expectedHeight;
  } rows[] = {
      {"portrait turns a wide size", Orientation::portrait, 500, 400, 400, 500},
      {"portrait keeps a tall size", Orientation::portrait, 400, 500, 400, 500},
      {"landscape turns a tall size", Orientation::landscape, 400, 500, 500, 400},
      {"landscape keeps a wide size", Orientation::landscape, 500, 400, 500, 400},
      {"square keeps the size as stored", Orientation::square, 500, 400, 500, 400},
      {"equal sides stay", Orientation::portrait, 300, 300, 300, 300},
  };
  // The paper fixture comes before any setup, because a new cardSetup takes the shared print info
  // and computes its geometry from it in the constructor.
  printtest::LetterPaper paper;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    auto card = std::make_shared<cardDocument>();
    card->setup = std::make_shared<cardSetup>();
    card->setup->cardOrientation = row.orientation;
    // The size is written straight into the setup, over the one its constructor computed.
    // changeCardSize has to use it as stored: 500 × 400 in portrait gives 400 × 500, whatever the
    // paper would have given.
    card->setup->pageSize = Mervane2015::NSMakeSize(row.width, row.height);
    card->changeCardSize();
    expectSize(card->pageSize(), row.expectedWidth, row.expectedHeight);
  }
  EXPECT_THROW(std::make_shared<cardDocument>()->changeCardSize(), framework::NilObjectException);
}

TEST(CardDocumentSize, SetCardSetupComputesTheGeometryAndRescalesThePages) {
  printtest::LetterPaper paper;
  auto card = cardWithPages(180, 288);
  auto e = makeElement("e");
  card->pages[0]->addElement(e);
  // The constructor has already computed a half fold, so the new type counts only once
  // setCardSetup calculates again. On letter paper with a margin of 18 the page becomes 612 - 36 =
  // 576 by 792 - 36 = 756.
  auto wholeSheet = std::make_shared<cardSetup>();
  wholeSheet->cardType = Type::fullSheet;
  card->setCardSetup(wholeSheet);
  EXPECT_EQ(card->setup, wholeSheet);
  expectSize(card->pageSize(), 576, 756);
  // One recorded factor means the element was scaled once, from the old page width to the new: 576
  // / 180 = 3.2.
  ASSERT_EQ(e->factors.size(), 1u);
  EXPECT_EQ(e->factors[0].first, 576.0f / 180.0f);

  // The null setup is assigned before the error is raised, so the old setup is gone afterwards and
  // is not restored.
  EXPECT_THROW(card->setCardSetup(nullptr), framework::NilObjectException);
  EXPECT_EQ(card->setup, nullptr);
}

TEST(CardDocumentSize, TheActualPageSizeAddsTheMarginOnEverySide) {
  printtest::LetterPaper paper;
  auto card = cardWithPages(360, 504);
  // The margin comes from the setup, so a card that has pages but no setup cannot give this size.
  EXPECT_THROW(card->actualPageSize(), framework::NilObjectException);
  card->setup = std::make_shared<cardSetup>();
  ASSERT_EQ(card->setup->margin, 18);
  // The margin counts twice in each direction: 360 + 2 × 18 = 396 and 504 + 2 × 18 = 540.
  expectSize(card->actualPageSize(), 396, 540);
}

TEST(CardDocument, TheInsideMessageCountsOnceItHoldsAnElement) {
  auto card = cardWithPages(100, 100);
  EXPECT_FALSE(card->hasInsideMessage());
  // The inside message is the third page, index 2. A card with two pages has no such index, so the
  // question raises an error there and does not answer false.
  card->pages[2]->addElement(makeElement("hello"));
  EXPECT_TRUE(card->hasInsideMessage());
  EXPECT_THROW(cardWithPages(100, 100, 2)->hasInsideMessage(), framework::OutOfBoundsException);
}

TEST(CardDocumentNew, WithoutASignatureANewCardHasFourEmptyPages) {
  printtest::LetterPaper paper;
  CardPreferences preferences;
  auto card = std::make_shared<cardDocument>();
  card->CreateNew();
  ASSERT_EQ(card->pages.size(), 4u);
  for (const auto& p : card->pages) {
    EXPECT_TRUE(p->item.empty());
    EXPECT_EQ(p->parent(), card);
  }
  EXPECT_NE(card->pages[0]->ID, card->pages[3]->ID);
  ASSERT_NE(card->setup, nullptr);
  EXPECT_EQ(card->setup->cardType, Type::halfFold);
  // Half of the sheet's long side less two margins is 792 / 2 - 36 = 360, and the short side less
  // two margins is 612 - 36 = 576.
  expectSize(card->pageSize(), 360, 576);
}

TEST(CardDocumentNew, TheSignaturesBackPageIsRescaledAndKeepsItsIdentifiers) {
  printtest::LetterPaper paper;
  CardPreferences preferences;
  model_fixtures::registeredFixtureKind kind(kSquare);
  // The signature was stored for a page of 180 × 288 and the new card's page is 360 × 576, so its
  // elements must grow by 2 in both directions.
  preferences.signature(signatureOf(pageHolding("SIGNATURE-PAGE", {501, 502}), sizeArray(180, 288)));
  // The second round shows that making a card leaves the stored signature unchanged: the next card
  // gets the same identifiers and again a single factor of 2, not one scaled on top of the other.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto card = std::make_shared<cardDocument>();
    card->CreateNew();
    ASSERT_EQ(card->pages.size(), 4u);
    const auto& back = card->pages[3];
    EXPECT_EQ(back->ID.toUTF8(), "SIGNATURE-PAGE");
    EXPECT_EQ(back->parent(), card);
    ASSERT_EQ(back->item.size(), 2u);
    EXPECT_EQ(back->item[0]->objectID, 501);
    EXPECT_EQ(back->item[1]->objectID, 502);
    ASSERT_EQ(fixtureAt(back, 0)->factors.size(), 1u);
    EXPECT_EQ(fixtureAt(back, 0)->factors[0], std::make_pair(2.0f, 2.0f));
  }
}

TEST(CardDocumentNew, ADamagedSignatureGivesABlankBackPage) {
  printtest::LetterPaper paper;
  model_fixtures::registeredFixtureKind kind(kSquare);
  // This page has an identifier but no item list, so both signature keys are present and of the
  // right kind, and the failure comes from loading the page itself.
  auto noItems = std::make_shared<CFDictionary>();
  CoreFoundation::Value(noItems, "ID") = framework::Variant("X");
  struct Row {
    const char* name;
    framework::Variant signature;
  } rows[] = {
      {"not a dictionary", framework::Variant(std::make_shared<CFString>("signature"))},
      {"no pageInfo", framework::Variant(signatureOf(nullptr, sizeArray(180, 288)))},
      {"no originalPageSize", framework::Variant(signatureOf(pageHolding("P", {1}), nullptr))},
      {"a pageInfo of the wrong kind", framework::Variant([] {
         auto d = signatureOf(nullptr, sizeArray(180, 288));
         CoreFoundation::Value(d, "pageInfo") = framework::Variant("page");
         return d;
       }())},
      {"an originalPageSize of the wrong kind", framework::Variant([] {
         auto d = signatureOf(pageHolding("P", {1}), nullptr);
         CoreFoundation::Value(d, "originalPageSize") = framework::Variant("180 x 288");
         return d;
       }())},
      {"a page that does not load", framework::Variant(signatureOf(noItems, sizeArray(180, 288)))},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Preferences are made anew for every row, so a signature from the row before cannot take
    // part. The log capture starts after the signature is stored and therefore counts what
    // CreateNew writes.
    CardPreferences preferences;
    preferences.signature(row.signature);
    framework::SystemLog::Capture log;
    auto card = std::make_shared<cardDocument>();
    card->CreateNew();
    ASSERT_EQ(card->pages.size(), 4u);
    // Damage costs the card its signature and nothing more: CreateNew does not throw, the card
    // still has four pages, and the log gets one line.
    EXPECT_TRUE(card->pages[3]->item.empty());
    EXPECT_EQ(log.count("pageLayout.cardDocument.CreateNew ignored a damaged defaultSignature"), 1);
  }
}

TEST(CardDocumentSettings, TheSetupTravelsUnderDocSettings) {
  printtest::LetterPaper paper;
  auto card = cardWithPages(576, 756);
  card->setup = std::make_shared<cardSetup>();
  card->setup->cardType = Type::fullSheet;
  // The identifier differs from the default 0, so finding it on the loaded setup proves that the
  // setup came from the dictionary.
  card->setup->objectID = 321;
  CFDictionaryPtr saved = card->settings();
  auto docSettings = CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(saved, "docSettings", {}));
  ASSERT_NE(docSettings, nullptr);
  EXPECT_TRUE(docSettings->HasKey("cardSetup"));

  auto loaded = std::make_shared<cardDocument>();
  loaded->settings(saved);
  ASSERT_NE(loaded->setup, nullptr);
  EXPECT_EQ(loaded->setup->objectID, 321);
  EXPECT_EQ(loaded->setup->cardType, Type::fullSheet);
  EXPECT_EQ(loaded->setup->pageSize.width, 576);  // computed on loading
  expectSize(loaded->pageSize(), 576, 756);
}

TEST(CardDocumentSettings, DocSettingsWithoutASetupGiveADefaultOneAndNoneLeaveItAlone) {
  printtest::LetterPaper paper;
  auto source = cardWithPages(100, 100);
  source->setup = std::make_shared<cardSetup>();
  source->setup->cardType = Type::triFold;
  CFDictionaryPtr withSetup = source->settings();

  // "docSettings" without "cardSetup": a default setup replaces the one there
  CFDictionaryPtr withoutSetup = source->settings();
  // The empty dictionary keeps the key but drops its content. That case gives a new default setup,
  // whereas a missing key further down leaves the setup untouched.
  CoreFoundation::Value(withoutSetup, "docSettings") = framework::Variant(std::make_shared<CFDictionary>());
  auto card = std::make_shared<cardDocument>();
  card->settings(withSetup);
  // Holding the old setup keeps it alive, so the new one cannot be created at the same address and
  // the pointer comparison is reliable.
  const cardSetupPtr before = card->setup;
  card->settings(withoutSetup);
  ASSERT_NE(card->setup, nullptr);
  EXPECT_NE(card->setup, before);
  EXPECT_EQ(card->setup->cardType, Type::halfFold);

  // no "docSettings": the setup stays as it was
  withoutSetup->Remove("docSettings");
  const cardSetupPtr kept = card->setup;
  card->settings(withoutSetup);
  EXPECT_EQ(card->setup, kept);
  auto fresh = std::make_shared<cardDocument>();
  fresh->settings(withoutSetup);
  EXPECT_EQ(fresh->setup, nullptr);

  // a card without a setup saves empty document settings; nil settings give defaults
  CFDictionaryPtr empty = fresh->settings();
  // The key is written even without a setup, so loading this dictionary again would give a default
  // setup and not a null one.
  EXPECT_EQ(CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(empty, "docSettings", {}))->Count(), 0);
  fresh->settings(nullptr);
  EXPECT_NE(fresh->setup, nullptr);
}

TEST(CardDocumentStyle, StyleDataHoldsThreePagesWithoutPhotos) {
  printtest::LetterPaper paper;
  auto card = cardWithPages(360, 576);
  card->setup = std::make_shared<cardSetup>();
  for (const auto& p : card->pages) p->addElement(std::make_shared<photoProbe>());
  pageLayout::imageSide::ignorePhotos = false;
  CFDictionaryPtr style = card->styleData();
  EXPECT_FALSE(pageLayout::imageSide::ignorePhotos);
  EXPECT_EQ(style->Count(), 3);
  auto setup = CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(style, "setup", {}));
  // Just the card type and the orientation travel with a style; margin, print settings and
  // identifier stay with the card.
  EXPECT_EQ(setup->Count(), 2);
  auto size = CoreGraphics::sizeFromCFArray(
      CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(style, "originalPageSize", {})));
  expectSize(size, 360, 576);
  auto pageArray = CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(style, "pageArray", {}));
  // The card has four pages but the style takes the first three. The back page, which carries the
  // signature, is left out.
  ASSERT_EQ(pageArray->Count(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The array returns a raw reference, which must be wrapped in the matching CF class before it
    // can be cast to a dictionary.
    auto p = CoreFoundation::wrapperCast<CFDictionary>(CFType::CreateCorrectCFType(pageArray->GetValue(i), true));
    EXPECT_EQ(CoreFoundation::Value(p, "ID", {}).stringValue(), card->pages[size_t(i)]->ID);
    auto items = CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(p, "items", {}));
    auto item = CoreFoundation::wrapperCast<CFDictionary>(CFType::CreateCorrectCFType(items->GetValue(0), true));
    EXPECT_FALSE(item->HasKey("photo"));
  }
  // the flag is clear after an error too, and the style needs three pages
  card->pages[1]->addElement(std::make_shared<photoProbe>(true));
  // The throwing element is on the second page, so the error comes after the first page was saved
  // and while the flag is set. Clearing the flag must therefore also happen on the way out of an
  // exception.
  EXPECT_THROW(card->styleData(), framework::RuntimeException);
  EXPECT_FALSE(pageLayout::imageSide::ignorePhotos);
  auto short_ = cardWithPages(360, 576, 2);
  short_->setup = std::make_shared<cardSetup>();
  EXPECT_THROW(short_->styleData(), framework::OutOfBoundsException);
  EXPECT_FALSE(pageLayout::imageSide::ignorePhotos);
}

TEST(CardDocumentStyle, ApplyingAStyleReplacesTheFirstPagesAndKeepsTheBackPage) {
  printtest::LetterPaper paper;
  model_fixtures::registeredFixtureKind kind(kSquare);
  auto card = std::make_shared<cardDocument>();
  card->CreateNew();  // 360 × 576
  auto backElement = makeElement("signature");
  card->pages[3]->addElement(backElement);
  const auto back = card->pages[3];
  // The selection may refer to an element on a page that is about to be replaced, so applying a
  // style has to drop it.
  card->selItem = std::make_shared<pageLayout::selectedPiece>();
  // landscape: the page becomes 576 × 360
  card->styleData(styleWith(1, 2,
                            {pageHolding("FRONT", {11}), pageHolding("INSIDE", {12}), pageHolding("MESSAGE", {13})},
                            sizeArray(288, 180)));
  EXPECT_EQ(card->setup->cardOrientation, Orientation::landscape);
  expectSize(card->pageSize(), 576, 360);
  ASSERT_EQ(card->pages.size(), 4u);
  EXPECT_EQ(card->pages[0]->ID.toUTF8(), "FRONT");
  EXPECT_EQ(card->pages[2]->ID.toUTF8(), "MESSAGE");
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(card->pages[i]->parent(), card);
    ASSERT_EQ(fixtureAt(card->pages[i], 0)->factors.size(), 1u);
    // The new pages are scaled from the style's own size and not from the card's old one: 576 /
    // 288 = 2 and 360 / 180 = 2.
    EXPECT_EQ(fixtureAt(card->pages[i], 0)->factors[0], std::make_pair(2.0f, 2.0f));
  }
  EXPECT_EQ(card->pages[3], back);
  ASSERT_EQ(backElement->factors.size(), 1u);
  // The back page stays the same object and is scaled from the card's old size: 576 / 360 = 1.6 in
  // width and 360 / 576 = 0.625 in height.
  EXPECT_EQ(backElement->factors[0], std::make_pair(576.0f / 360.0f, 360.0f / 576.0f));
  EXPECT_EQ(card->selItem, nullptr);
}

TEST(CardDocumentStyle, ApplyingAStyleKeepsEveryElementIdentifierUnique) {
  printtest::LetterPaper paper;
  model_fixtures::registeredFixtureKind kind(kSquare);
  auto card = std::make_shared<cardDocument>();
  card->CreateNew();
  auto backElement = makeElement("signature");
  card->pages[3]->addElement(backElement);
  const int32_t taken = backElement->objectID;
  // The style's element carries an identifier already used on the back page, which is kept. The
  // two must differ afterwards; the test leaves open which of them changes.
  card->styleData(styleWith(1, 0, {pageHolding("FRONT", {taken})}, sizeArray(360, 576)));
  EXPECT_NE(card->pages[0]->item[0]->objectID, card->pages[3]->item[0]->objectID);
}

TEST(CardDocumentStyle, BadStylesRaiseAndLeaveWhatWasReplaced) {
  printtest::LetterPaper paper;
  model_fixtures::registeredFixtureKind kind(kSquare);
  auto card = std::make_shared<cardDocument>();
  card->CreateNew();
  EXPECT_THROW(card->styleData(nullptr), framework::NilObjectException);
  // The missing size is noticed before any page is replaced, which the check on the first page's
  // identifier shows.
  EXPECT_THROW(card->styleData(styleWith(1, 0, {pageHolding("FRONT", {1})}, nullptr)), framework::NilObjectException);
  EXPECT_NE(card->pages[0]->ID.toUTF8(), "FRONT");

  std::vector<CFDictionaryPtr> five;
  for (const char* id : {"P0", "P1", "P2", "P3", "P4"}) five.push_back(pageHolding(id, {}));
  // Pages are replaced one by one, so the first four are already in place when the fifth finds no
  // slot. There is no way back to the old pages: even the back page is now P3.
  EXPECT_THROW(card->styleData(styleWith(1, 0, five, sizeArray(360, 576))), framework::OutOfBoundsException);
  ASSERT_EQ(card->pages.size(), 4u);
  EXPECT_EQ(card->pages[3]->ID.toUTF8(), "P3");
}
