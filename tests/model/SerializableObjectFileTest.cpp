/*
 * Saves an object's settings to a property list on disk, checks the identifier's XML form, then
 * loads the file into a second object and expects the same identifier.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cf/WrapperCast.h"
#include "model/serializableObject.h"
#include "tests/support/TestSupport.h"

namespace {

// Writes a string "_objectID" of its own, which the base replaces.
class ObjectWithOwnIdentifierKey : public serializableObject {
 protected:
  CFDictionaryPtr getSettings() override {
    auto d = std::make_shared<CFDictionary>();
    CoreFoundation::Value(d, "_objectID") = framework::Variant("x");
    return d;
  }
};

}  // namespace

TEST(serializableObjectFiles, TheIdentifierIsWrittenAsAnXMLInteger) {
  ObjectWithOwnIdentifierKey object;
  object.objectID = 1234567;
  testing_support::TempDir folder;
  const std::string path = folder.file("object.plist");
  const auto file = framework::FolderItem::create(path);
  // settings() collects the subclass's dictionary first and then writes objectID over its string
  // entry, so the file has to show the number and not "x".
  ASSERT_EQ(CoreFoundation::CFTypeWriteToDisk(object.settings(), file, 100).toUTF8(), "");

  std::ifstream in(path);
  const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Whitespace between key and value is left open; the element has to be an integer, neither a
  // real nor a string.
  EXPECT_TRUE(std::regex_search(xml, std::regex("<key>_objectID</key>\\s*<integer>1234567</integer>"))) << xml;

  // A new object starts with an identifier of its own, so the equality below shows that loading
  // replaced it.
  ObjectWithOwnIdentifierKey loaded;
  loaded.settings(CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFTypeReadFromDisk(file, 100)));
  EXPECT_EQ(loaded.objectID, 1234567);
}
