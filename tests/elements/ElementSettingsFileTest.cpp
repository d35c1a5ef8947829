// The element settings dictionary as a card file keeps it: written through
// an XML property-list file and read back.
#include <gtest/gtest.h>

#include <regex>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cf/WrapperCast.h"
#include "elements/testElement.h"
#include "model/page.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/FolderItem.h"
#include "tests/model/ElementFixtures.h"
#include "tests/support/TestSupport.h"

using framework::Variant;

namespace {

// Keeps the raw text next to the parsed dictionary, since some checks concern how a value is
// written and not only what is read back.
struct fileRoundTrip {
  CFDictionaryPtr read;
  std::string xml;
};

fileRoundTrip throughXML(const CFDictionaryPtr& settings) {
  testing_support::TempDir folder;
  const auto file = framework::FolderItem::create(folder.file("element.plist"));
  EXPECT_EQ(CoreFoundation::CFTypeWriteToDisk(settings, file, 100).toUTF8(), "");
  fileRoundTrip result;
  // Both the text and the dictionary are read before the function returns, because the folder is
  // temporary and belongs to this call.
  result.xml = testing_support::readFile(folder.file("element.plist"));
  result.read = CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFTypeReadFromDisk(file, 100));
  return result;
}

// The keys come in the dictionary's own order and are not sorted, so comparing the lists checks
// the order of the keys as well as their presence.
std::vector<std::string> keysOf(const CFDictionaryPtr& d) {
  std::vector<std::string> keys;
  for (const auto& key : d->AllKeys()) keys.push_back(key->StringValue().toUTF8());
  return keys;
}

template <class Kind>
std::shared_ptr<Kind> at100x50() {
  auto e = std::make_shared<Kind>();
  e->setSizeFromRect(CoreGraphics::makeRect(0, 0, 100, 50));
  return e;
}

}  // namespace

TEST(elementSettingsFile, ABareElementWritesTheSharedKeysInOrder) {
  auto e = at100x50<element_fixtures::bareElement>();
  // Kept apart from the copy read back, because the number types further down are checked on the
  // dictionary before it is written.
  const CFDictionaryPtr settings = e->settings();
  const auto file = throughXML(settings);
  EXPECT_EQ(keysOf(file.read),
            (std::vector<std::string>{"topLeft", "bottomRight", "rotation", "alpha", "shadowAngle", "shadowBlur",
                                      "shadowColor", "shadowDistance", "type", "blendMode", "_objectID"}));
  EXPECT_EQ(CoreFoundation::Value(file.read, "shadowColor", Variant()).utf8(),
            "NSColor{NSDeviceRGBColorSpace 4 0 0 0 1}");
  EXPECT_EQ(CoreFoundation::Value(file.read, "type", Variant()).utf8(), "test.bareElement");
  // The pattern allows any white space between key and value, so it does not depend on the file's
  // indentation.
  EXPECT_TRUE(std::regex_search(file.xml, std::regex("<key>blendMode</key>\\s*<integer>0</integer>"))) << file.xml;

  // Number types, as the dictionary holds them before the file.
  namespace cf = corefoundation;
  // An XML property list knows only integers and reals and does not keep the width of a number;
  // the types can therefore be checked only here.
  const struct {
    const char* key;
    cf::CFNumberType type;
  } types[] = {{"rotation", cf::kCFNumberFloat32Type},       {"alpha", cf::kCFNumberFloat32Type},
               {"shadowAngle", cf::kCFNumberFloat32Type},    {"shadowBlur", cf::kCFNumberFloat64Type},
               {"shadowDistance", cf::kCFNumberFloat64Type}, {"blendMode", cf::kCFNumberSInt32Type}};
  for (const auto& t : types) {
    SCOPED_TRACE(t.key);
    auto* number = cf::cf_cast<cf::NumberObject>(settings->GetValue(t.key));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(cf::CFNumberGetType(number), t.type);
  }
}

TEST(elementSettingsFile, TheTestElementAddsItsBorderFillAndEmptyElementSettingsAndItsPage) {
  auto e = at100x50<pageLayout::testElement>();
  auto holder = std::make_shared<pageLayout::page>();
  // The element has to be on a page for "pageID" to be written; the bare element above is on none
  // and has no such key.
  holder->addElement(e);
  const auto file = throughXML(e->settings());
  EXPECT_EQ(keysOf(file.read),
            (std::vector<std::string>{"topLeft", "bottomRight", "rotation", "alpha", "border", "fill", "shadowAngle",
                                      "shadowBlur", "shadowColor", "shadowDistance", "elementSettings", "type",
                                      "pageID", "blendMode", "_objectID"}));
  EXPECT_EQ(CoreFoundation::Value(file.read, "pageID", Variant()).utf8(), holder->ID.toUTF8());
  EXPECT_EQ(CoreFoundation::Value(file.read, "type", Variant()).utf8(), "pageLayout.testElement");
  const auto own =
      CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(file.read, "elementSettings", nullptr));
  ASSERT_NE(own, nullptr);
  // An element with nothing of its own still writes the dictionary, empty, so a reader finds the
  // key.
  EXPECT_EQ(own->Count(), 0);
  const auto border = CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(file.read, "border", nullptr));
  EXPECT_TRUE(border->HasKey("_objectID"));

  // A new element starts with ids of its own; loading must replace them with the saved ones, for
  // the border as well as for the element itself.
  auto loaded = std::make_shared<pageLayout::testElement>();
  loaded->settings(file.read);
  EXPECT_EQ(loaded->bottomRight->X, 100);
  EXPECT_EQ(loaded->border->objectID, e->border->objectID);
  EXPECT_EQ(loaded->objectID, e->objectID);
}
