// The element registry and the preserving stand-in for kinds without a
// class.
#include <gtest/gtest.h>

#include <string>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cf/WrapperCast.h"
#include "model/elementFactory.h"
#include "model/page.h"
#include "model/preservedElement.h"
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

CFDictionaryPtr typed(const framework::Variant& type) {
  auto d = std::make_shared<CFDictionary>();
  if (!type.isNull()) CoreFoundation::Value(d, "type") = type;
  return d;
}

std::string kindMade(const pageLayout::elementPtr& e) {
  if (!e) return "nil";
  if (auto fixture = std::dynamic_pointer_cast<fixtureElement>(e)) return "fixture " + fixture->typeID;
  if (auto kept = std::dynamic_pointer_cast<pageLayout::preservedElement>(e)) return "kept " + kept->typeID().toUTF8();
  return e->className();
}

// Stores a raw value under the key; the dictionary takes its own reference.
void put(const CFDictionaryPtr& d, const char* key, cf::CFTypeRef value) {
  d->setValue(std::make_shared<CFString>(framework::String(key)), value);
  cf::CFRelease(value);
}

// Equal trees with the same Core Foundation type at every node and the
// same number type at every number but "_objectID", which the persisted
// object base always writes as a 32-bit integer.
testing::AssertionResult sameTree(cf::CFTypeRef a, cf::CFTypeRef b, const std::string& path) {
  if (!a || !b) return testing::AssertionFailure() << path << ": missing";
  if (cf::CFGetTypeID(a) != cf::CFGetTypeID(b)) return testing::AssertionFailure() << path << ": types differ";
  const cf::CFTypeID type = cf::CFGetTypeID(a);
  const bool identifier = path.size() >= 10 && path.compare(path.size() - 10, 10, "/_objectID") == 0;
  if (type == cf::CFNumberGetTypeID() && !identifier &&
      cf::CFNumberGetType(static_cast<cf::CFNumberRef>(a)) != cf::CFNumberGetType(static_cast<cf::CFNumberRef>(b)))
    return testing::AssertionFailure() << path << ": number types differ";
  if (type == cf::CFDictionaryGetTypeID()) {
    auto* x = static_cast<cf::CFDictionaryRef>(a);
    auto* y = static_cast<cf::CFDictionaryRef>(b);
    const cf::CFIndex count = cf::CFDictionaryGetCount(x);
    if (count != cf::CFDictionaryGetCount(y)) return testing::AssertionFailure() << path << ": key counts differ";
    std::vector<cf::CFTypeRef> keys(static_cast<size_t>(count)), values(static_cast<size_t>(count));
    cf::CFDictionaryGetKeysAndValues(x, keys.data(), values.data());
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string key = CFString::TextOf(keys[i]).toUTF8();
      auto result = sameTree(values[i], cf::CFDictionaryGetValue(y, keys[i]), path + "/" + key);
      if (!result) return result;
    }
    return testing::AssertionSuccess();
  }
  if (type == cf::CFArrayGetTypeID()) {
    auto* x = static_cast<cf::CFArrayRef>(a);
    auto* y = static_cast<cf::CFArrayRef>(b);
    if (cf::CFArrayGetCount(x) != cf::CFArrayGetCount(y))
      return testing::AssertionFailure() << path << ": lengths differ";
    for (cf::CFIndex i = 0; i < cf::CFArrayGetCount(x); ++i) {
      auto result = sameTree(cf::CFArrayGetValueAtIndex(x, i), cf::CFArrayGetValueAtIndex(y, i),
                             path + "[" + std::to_string(i) + "]");
      if (!result) return result;
    }
    return testing::AssertionSuccess();
  }
  if (!cf::CFEqual(a, b)) return testing::AssertionFailure() << path << ": values differ";
  return testing::AssertionSuccess();
}

// An element of a kind without a class, holding values of many types.
CFDictionaryPtr unbuiltElement() {
  auto d = typed("pageLayout.sealPiece");
  CoreFoundation::Value(d, "_objectID") = framework::Variant(int32_t(4321));
  const uint8_t bytes[] = {0x41, 0x00, 0x42, 0x00};
  put(d, "data", cf::CFDataCreate(cf::kCFAllocatorDefault, bytes, 4));
  const float single = 0.1f;
  put(d, "single", cf::CFNumberCreate(cf::kCFAllocatorDefault, cf::kCFNumberFloat32Type, &single));
  const int16_t small = -3;
  put(d, "small", cf::CFNumberCreate(cf::kCFAllocatorDefault, cf::kCFNumberSInt16Type, &small));
  const int64_t big = int64_t(1) << 40;
  put(d, "big", cf::CFNumberCreate(cf::kCFAllocatorDefault, cf::kCFNumberSInt64Type, &big));
  put(d, "when", cf::CFDateCreate(cf::kCFAllocatorDefault, 123456789.5));
  auto nested = std::make_shared<CFDictionary>();
  auto inner = std::make_shared<CFDictionary>();
  CoreFoundation::Value(inner, "depth") = framework::Variant(2.5);
  CoreFoundation::Value(nested, "inner") = framework::Variant(inner);
  auto list = std::make_shared<CFArray>();
  list->AddValue(typed("x"));
  CoreFoundation::Value(nested, "list") = framework::Variant(list);
  CoreFoundation::Value(d, "elementSettings") = framework::Variant(nested);
  CoreFoundation::Value(d, "pageID") = framework::Variant("1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
  return d;
}

}  // namespace

TEST(elementFactory, EveryIdentifierOfTheTableIsKeptUntilItsKindRegisters) {
  ASSERT_EQ(pageLayout::elementTypeIDs().size(), 16u);
  for (const framework::String& typeID : pageLayout::elementTypeIDs()) {
    SCOPED_TRACE(typeID.toUTF8());
    EXPECT_EQ(kindMade(pageLayout::createElementWithCFDictionary(typed(typeID))), "kept " + typeID.toUTF8());
    EXPECT_EQ(pageLayout::createElementWithTypeID(typeID), nullptr);
  }
}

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
      {"pageLayout.ovalPiece", "kept pageLayout.ovalPiece"},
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

TEST(elementFactory, ARegisteredMakerReplacesThePlaceholderAndGetsTheDictionary) {
  int made = 0;
  pageLayout::registerElementMaker("pageLayout.textElement", [&made] {
    ++made;
    return std::make_shared<fixtureElement>("", "pageLayout.textElement");
  });
  auto d = typed("pageLayout.textElement");
  CoreFoundation::Value(d, "name") = framework::Variant("greeting");
  CoreFoundation::Value(d, "_objectID") = framework::Variant(int32_t(99));
  auto e = std::dynamic_pointer_cast<fixtureElement>(pageLayout::createElementWithCFDictionary(d));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->name, "greeting");
  EXPECT_EQ(e->objectID, 99);

  EXPECT_EQ(pageLayout::createElementWithCFDictionary(typed(nullptr)), nullptr);
  EXPECT_EQ(pageLayout::createElementWithCFDictionary(typed(int32_t(5))), nullptr);
  EXPECT_EQ(made, 1);
  EXPECT_THROW(pageLayout::createElementWithCFDictionary(nullptr), framework::NilObjectException);
  EXPECT_THROW(pageLayout::registerElementMaker("pageLayout.photoElement", [] { return nullptr; }),
               framework::InvalidArgumentException);

  pageLayout::registerElementMaker("pageLayout.textElement", nullptr);
  EXPECT_EQ(kindMade(pageLayout::createElementWithCFDictionary(d)), "kept pageLayout.textElement");
}

TEST(preservedElement, AnUnbuiltKindSavesBackEqualThroughABinaryFile) {
  auto items = std::make_shared<CFArray>();
  items->AddValue(unbuiltElement());
  auto original = std::make_shared<CFDictionary>();
  CoreFoundation::Value(original, "ID") = framework::Variant("1B4E28BA-2FA1-11D2-883F-0016D3CCA427");
  CoreFoundation::Value(original, "items") = framework::Variant(items);
  CoreFoundation::Value(original, "_objectID") = framework::Variant(int32_t(12));

  testing_support::TempDir folder;
  const auto file = framework::FolderItem::create(folder.file("page.plist"));
  ASSERT_EQ(CoreFoundation::CFTypeWriteToDisk(original, file, 200).toUTF8(), "");
  const auto read = CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFTypeReadFromDisk(file, 200));
  ASSERT_TRUE(read);

  const pageLayout::pagePtr loaded = pageLayout::createPageFromCFDictionary(read);
  ASSERT_EQ(loaded->item.size(), 1u);
  const CFDictionaryPtr saved = loaded->settings();
  EXPECT_TRUE(sameTree(read->Handle(), saved->Handle(), "saved"));
  const auto savedElement = CoreFoundation::wrapperCast<CFDictionary>(CFType::CreateCorrectCFType(
      CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(saved, "items", nullptr))->GetValue(0), true));
  EXPECT_EQ(cf::CFNumberGetType(static_cast<cf::CFNumberRef>(savedElement->GetValue("single"))),
            cf::kCFNumberFloat32Type);
  EXPECT_EQ(cf::CFDataGetLength(static_cast<cf::CFDataRef>(savedElement->GetValue("data"))), 4);

  const auto again = framework::FolderItem::create(folder.file("again.plist"));
  ASSERT_EQ(CoreFoundation::CFTypeWriteToDisk(saved, again, 200).toUTF8(), "");
  EXPECT_EQ(testing_support::readFile(file->nativePath()), testing_support::readFile(again->nativePath()));

  // A read gives a copy of its own: changing it leaves the element's.
  CoreFoundation::Value(loaded->item[0]->settings(), "type") = framework::Variant("changed");
  EXPECT_TRUE(sameTree(read->Handle(), loaded->settings()->Handle(), "saved again"));
}

TEST(preservedElement, IsNeverHitNeverRescaledAndNotMadeByTypeAlone) {
  auto holder = std::make_shared<pageLayout::page>();
  pageLayout::elementPtr kept = pageLayout::createElementWithCFDictionary(unbuiltElement());
  holder->addElement(kept);
  const CFDictionaryPtr before = kept->settings();

  EXPECT_EQ(kept->hitPoint(CoreGraphics::makePoint(0, 0), true), 0);
  EXPECT_EQ(holder->findItemAtLoc(CoreGraphics::makePoint(0, 0)), nullptr);
  framework::SystemLog::Capture log;
  holder->adjustPageSize(CoreGraphics::makeSize(2, 0.5f));
  EXPECT_EQ(log.lines(), std::vector<std::string>{
                             "pageLayout.preservedElement.adjustElementSize kept pageLayout.sealPiece unscaled"});
  EXPECT_TRUE(sameTree(before->Handle(), kept->settings()->Handle(), "rescaled"));
  EXPECT_EQ(pageLayout::createElementWithTypeID("pageLayout.sealPiece"), nullptr);
}
