#pragma once
// Fixtures of the style library tests: a resources folder and a data folder
// of the test's own (the application library and the user's library inside
// them), the occasion themes and the library made afresh, and index files
// written and read through the property-list bridge.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "library/stylesManagement.h"
#include "model/jollipostTheme.h"
#include "platform/archive/FolderMaker.h"
#include "platform/framework/FolderItem.h"
#include "tests/support/TestSupport.h"

namespace style_fixtures {

inline const std::string kBirthday = "8C3F1B12-482F-452C-9950-0F5216315078";
inline const std::string kWedding = "6633E634-9CCE-4D77-9955-86627A15F8BF";

inline void makeFolders(const std::string& path) {
  archive::FolderMaker maker;
  ASSERT_TRUE(maker.makeWithParents(path)) << path;
  maker.keep();
}

// A style entry as the index holds it.
inline CFDictionaryPtr entry(int32_t id, const std::string& name, const std::vector<std::string>& themes = {},
                             int32_t database = 0) {
  auto d = std::make_shared<CFDictionary>();
  CoreFoundation::Value(d, "_objectID") = framework::Variant(id);
  CoreFoundation::Value(d, "name") = framework::Variant(name);
  CoreFoundation::Value(d, "database") = framework::Variant(database);
  auto list = std::make_shared<CFArray>();
  for (const std::string& t : themes) list->AddValue(std::make_shared<CFString>(framework::String(t)));
  CoreFoundation::Value(d, "themes") = framework::Variant(list);
  return d;
}

inline CFArrayPtr arrayOf(const std::vector<CFTypePtr>& values) {
  auto a = std::make_shared<CFArray>();
  for (const CFTypePtr& v : values) a->AddValue(v);
  return a;
}

// The entries of an index file; nil when it holds no array.
inline CFArrayPtr readIndex(const std::string& path) {
  return CoreFoundation::CFTypeReadFromDisk(framework::FolderItem::create(path), 200).objectAs<CFArray>();
}

inline CFDictionaryPtr entryAt(const CFArrayPtr& entries, int32_t i) {
  return CFType::CreateCorrectCFType(entries->GetValue(i), true).objectAs<CFDictionary>();
}

// The theme identifiers of a stored entry.
inline std::vector<std::string> themesOf(const CFDictionaryPtr& d) {
  std::vector<std::string> ids;
  const auto list = CoreFoundation::CFValue(d, "themes", nullptr).objectAs<CFArray>();
  for (int32_t i = 0; list && i < list->Count(); ++i)
    ids.push_back(CFString::ConvertToString(list->GetValue(i), true).toUTF8());
  return ids;
}

inline std::vector<std::string> namesOf(const std::vector<stylesManagement::stylePtr>& styles) {
  std::vector<std::string> names;
  for (const auto& s : styles) names.push_back(s->name.toUTF8());
  return names;
}

class styleLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stylesManagement::resetForTests();
    jollipostTheme::item.clear();
    jollipostTheme::makeThemeList();
  }
  void TearDown() override {
    stylesManagement::resetForTests();
    jollipostTheme::item.clear();
    framework::FolderItem::setWriteableCheck(nullptr);
    framework::FolderItem::setStepFault(nullptr);
  }

  std::string appFolder() const { return stylesManagement::appLibraryFolder()->nativePath(); }
  std::string userFolder() const { return stylesManagement::userLibraryFolder()->nativePath(); }
  std::string appIndex() const { return appFolder() + "/Snapfit Styles.plist"; }
  std::string userIndex() const { return userFolder() + "/Snapfit Styles.plist"; }

  // Writes an index of those entries (binary for the application library,
  // XML for the user's).
  void writeIndex(const std::string& folder, const CFArrayPtr& entries, int32_t format) {
    makeFolders(folder);
    ASSERT_EQ(CoreFoundation::CFTypeWriteToDisk(entries,
                                                framework::FolderItem::create(folder + "/Snapfit Styles.plist"), format)
                  .toUTF8(),
              "");
  }
  void writeAppIndex(const std::vector<CFTypePtr>& entries) { writeIndex(appFolder(), arrayOf(entries), 200); }
  void writeUserIndex(const std::vector<CFTypePtr>& entries) { writeIndex(userFolder(), arrayOf(entries), 100); }

  const std::string& resourcesPath() const { return folders_.resources(); }
  std::string scratch(const std::string& relative) const { return scratch_.path() + "/" + relative; }

 private:
  testing_support::ScopedAppFolders folders_;
  testing_support::TempDir scratch_;
};

}  // namespace style_fixtures
