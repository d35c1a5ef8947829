// The element registry and the preserving stand-in for kinds without a
// class.
#include <gtest/gtest.h>

#include <string>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cf/WrapperCast.h"
#include "model/elementFactory.h"
#include "model/page.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "tests/model/ModelFixtures.h"
#include "tests/support/TestSupport.h"

namespace cf = corefoundation;
using model_fixtures::fixtureElement;
using model_fixtures::registeredFixtureKind;

namespace {

// Builds a dictionary holding at most the "type" key. A null variant leaves the key out
// altogether, so typed(nullptr) stands for a dictionary with no type at all.
CFDictionaryPtr typed(const framework::Variant& type) {
  auto d = std::make_shared<CFDictionary>();
  if (!type.isNull()) CoreFoundation::Value(d, "type") = type;
  return d;
}

// Turns the factory's result into text so that whole tables of cases can be compared as strings:
// "nil" for no element, "fixture " and the typeID for a fixtureElement, and the class name for an
// element of another class.
std::string kindMade(const pageLayout::elementPtr& e) {
  if (!e) return "nil";
  if (auto fixture = std::dynamic_pointer_cast<fixtureElement>(e)) return "fixture " + fixture->typeID;
  return e->className();
}

}  // namespace

// This holds while none of the table's identifiers has a maker, so a registration left behind by
// another test in the same process would break it.
TEST(elementFactory, NoIdentifierOfTheTableMakesAnElementUntilItsKindRegisters) {
  // The count is asserted first because the loop below would pass without checking a thing if the
  // table were empty.
  ASSERT_EQ(pageLayout::elementTypeIDs().size(), 16u);
  for (const framework::String& typeID : pageLayout::elementTypeIDs()) {
    SCOPED_TRACE(typeID.toUTF8());
    EXPECT_EQ(kindMade(pageLayout::createElementWithCFDictionary(typed(typeID))), "nil");
    EXPECT_EQ(pageLayout::createElementWithTypeID(typeID), nullptr);
  }
}

// "pageLayout.starElement" has no registration of its own here, yet it yields the fixture
// registered for "pageLayout.flexibleStar". The identifiers without a maker and the empty one give
// no element rather than an exception.
TEST(elementFactory, IdentifiersMatchIgnoringCaseAndTheStarSharesItsMaker) {
  registeredFixtureKind heart("pageLayout.HeartElement");
  registeredFixtureKind star("pageLayout.flexibleStar");
  const struct {
    const char* type;
    std::string made;
  } cases[] = {
      {"pageLayout.HeartElement", "fixture pageLayout.HeartElement"},
      {"pagelayout.heartelement", "fixture pageLayout.HeartElement"},
      {"PAGELAYOUT.HEARTELEMENT", "fixture pageLayout.HeartElement"},
      {"pageLayout.flexibleStar", "fixture pageLayout.flexibleStar"},
      {"pageLayout.starElement", "fixture pageLayout.flexibleStar"},
      {"pageLayout.ovalPiece", "nil"},
      {"pageLayout.photoElement", "nil"},
      {"", "nil"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(kindMade(pageLayout::createElementWithCFDictionary(typed(c.type))), c.made);
    const std::string byType = c.made.rfind("fixture", 0) == 0 ? c.made : "nil";
    EXPECT_EQ(kindMade(pageLayout::createElementWithTypeID(c.type)), byType);
  }
}

TEST(elementFactory, ARegisteredMakerMakesTheKindAndGetsTheDictionary) {
  int made = 0;
  // The maker holds a reference to the local counter, so the registration must not outlive this
  // test. Registering nullptr at the end takes it away.
  pageLayout::registerElementMaker("pageLayout.textElement", [&made] {
    ++made;
    return std::make_shared<fixtureElement>("", "pageLayout.textElement");
  });
  auto d = typed("pageLayout.textElement");
  // The maker passes an empty name, so "greeting" and 99 can reach the element through the
  // dictionary alone.
  CoreFoundation::Value(d, "name") = framework::Variant("greeting");
  CoreFoundation::Value(d, "_objectID") = framework::Variant(int32_t(99));
  auto e = std::dynamic_pointer_cast<fixtureElement>(pageLayout::createElementWithCFDictionary(d));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->name, "greeting");
  EXPECT_EQ(e->objectID, 99);

  // A missing type and a type that is a number both give null without running the maker, so the
  // count stays at the one element made above. A null dictionary is a different matter and throws.
  EXPECT_EQ(pageLayout::createElementWithCFDictionary(typed(nullptr)), nullptr);
  EXPECT_EQ(pageLayout::createElementWithCFDictionary(typed(int32_t(5))), nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_THROW(pageLayout::createElementWithCFDictionary(nullptr), framework::NilObjectException);
  EXPECT_THROW(pageLayout::registerElementMaker("pageLayout.photoElement", [] { return nullptr; }),
               framework::InvalidArgumentException);

  // A null maker unregisters the kind: the same dictionary that made an element above now gives
  // none.
  pageLayout::registerElementMaker("pageLayout.textElement", nullptr);
  EXPECT_EQ(kindMade(pageLayout::createElementWithCFDictionary(d)), "nil");
}
