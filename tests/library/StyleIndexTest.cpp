// The style library's index files, loading at start and saving: through the
// real property-list readers and writers.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include "StyleLibraryFixtures.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MsgBox.h"

using namespace style_fixtures;
namespace sm = stylesManagement;

namespace {

std::string headOf(const std::string& path, size_t n) { return testing_support::readFile(path).substr(0, n); }

// A loaded style marked as changed.
sm::stylePtr marked(int32_t id, int32_t database) {
  auto s = std::make_shared<sm::style>();
  s->objectID = id;
  s->name = "Style " + std::to_string(id);
  s->database = database;
  s->needsSaving = true;
  sm::addStyle(s);
  return s;
}

}  // namespace

TEST_F(styleLibraryTest, TheApplicationIndexIsBinaryTheUserIndexXMLWithTheKeysAndTypesOfAStyle) {
  writeAppIndex({entry(11, "Cake", {kBirthday}, 1)});
  auto extra = entry(12, "Rings", {kWedding});
  CoreFoundation::Value(extra, "unknownKey") = framework::Variant("dropped");
  writeUserIndex({extra});
  sm::init();
  ASSERT_TRUE(sm::saveLibrary(3));
  EXPECT_EQ(headOf(appIndex(), 6), "bplist");
  EXPECT_EQ(headOf(userIndex(), 5), "<?xml");

  const CFArrayPtr users = readIndex(userIndex());
  ASSERT_TRUE(users);
  ASSERT_EQ(users->Count(), 1);
  const CFDictionaryPtr stored = entryAt(users, 0);
  std::vector<std::string> keys;
  for (const CFStringPtr& key : stored->AllKeys())
    keys.push_back(CFString::ConvertToString(key->Handle(), true).toUTF8());
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys,
            (std::vector<std::string>{"_objectID", "appVersion", "creatorCaption", "database", "edition", "name",
                                      "singlePagePostCard", "sortRating", "themes"}));  // no styleData, no unknownKey
  for (const char* key : {"_objectID", "appVersion", "database", "edition", "singlePagePostCard", "sortRating"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(CoreFoundation::Value(stored, key, nullptr).isNumeric());
  }
  EXPECT_EQ(CoreFoundation::Value(stored, "name", nullptr).stringValue(), framework::String("Rings"));
  EXPECT_EQ(themesOf(stored), (std::vector<std::string>{kWedding, sm::kMyStylesID, sm::kAllStylesID}));
  EXPECT_EQ(themesOf(entryAt(readIndex(appIndex()), 0)), (std::vector<std::string>{kBirthday, sm::kAllStylesID}));
}

TEST_F(styleLibraryTest, MissingKeysLoadTheirDefaults) {
  auto bare = std::make_shared<CFDictionary>();
  auto edition = std::make_shared<CFDictionary>();
  CoreFoundation::Value(edition, "_objectID") = framework::Variant(int32_t(5));
  CoreFoundation::Value(edition, "edition") = framework::Variant(int32_t(2));
  writeAppIndex({bare, edition});
  sm::init();
  ASSERT_EQ(sm::item.size(), 2u);
  const sm::stylePtr fresh = sm::item[0];
  EXPECT_GE(fresh->objectID, 0);
  EXPECT_LT(fresh->objectID, serializableObject::kIdentifierCount);
  EXPECT_EQ(fresh->name, framework::String(""));
  EXPECT_EQ(fresh->creatorCaption, framework::String(""));
  EXPECT_EQ(fresh->database, 0);
  EXPECT_EQ(fresh->styleData, nullptr);
  EXPECT_TRUE(fresh->themes.size() == 2u);  // "All Styles" and "My Styles" only
  EXPECT_EQ(sm::item[1]->objectID, 5);
  EXPECT_EQ(sm::item[1]->edition, 2);
}

TEST_F(styleLibraryTest, IndexesThatGiveNothingLoadNothingAndReportNothing) {
  struct row {
    const char* name;
    std::function<void()> make;
  };
  const std::vector<row> rows = {
      {"folder missing", [] {}},
      {"no index", [this] { makeFolders(appFolder()); }},
      {"not a property list",
       [this] {
         makeFolders(appFolder());
         testing_support::writeFile(appIndex(), "not a property list");
       }},
      {"root not an array",
       [this] {
         makeFolders(appFolder());
         ASSERT_EQ(
             CoreFoundation::CFTypeWriteToDisk(entry(1, "x"), framework::FolderItem::create(appIndex()), 200).toUTF8(),
             "");
       }},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    sm::resetForTests();
    r.make();
    framework::ui::MsgBoxRecorder shown;
    sm::init();
    EXPECT_TRUE(sm::item.empty());
    for (const auto& t : sm::theme) EXPECT_EQ(t->Count(), 0);
    EXPECT_TRUE(shown.texts().empty());
  }
}

TEST_F(styleLibraryTest, EntriesLoadByTheirRules) {
  auto stringData = entry(4, "String data", {kBirthday});
  CoreFoundation::Value(stringData, "styleData") = framework::Variant("not a dictionary");
  auto odd = entry(5, "Odd themes");
  auto oddThemes = std::make_shared<CFArray>();
  oddThemes->AddValue(std::make_shared<CFString>(framework::String("00000000-0000-0000-0000-000000000000")));
  oddThemes->AddValue(std::make_shared<CFDictionary>());
  CoreFoundation::Value(odd, "themes") = framework::Variant(oddThemes);
  auto textThemes = entry(6, "Text themes");
  CoreFoundation::Value(textThemes, "themes") = framework::Variant(kBirthday);
  writeAppIndex({entry(1, "Known", {"11111111-2222-3333-4444-555555555555", kBirthday}),
                 std::make_shared<CFString>(framework::String("no dictionary")),
                 entry(2, "Twice", {kWedding, kWedding}), entry(3, "Virtual", {sm::kMyStylesID, sm::kAllStylesID}),
                 stringData, odd, textThemes});
  sm::init();
  ASSERT_EQ(namesOf(sm::item),
            (std::vector<std::string>{"Known", "Twice", "Virtual", "String data", "Odd themes", "Text themes"}));
  {
    SCOPED_TRACE("unknown and known identifier");
    EXPECT_EQ(sm::item[0]->themes.front(), sm::getThemeByID(kBirthday));
    EXPECT_EQ(namesOf(sm::getThemeByID(kBirthday)->item), (std::vector<std::string>{"Known", "String data"}));
  }
  {
    SCOPED_TRACE("the same identifier twice");
    EXPECT_EQ(namesOf(sm::getThemeByID(kWedding)->item), (std::vector<std::string>{"Twice"}));
    EXPECT_EQ(sm::item[1]->themes[0], sm::item[1]->themes[1]);
    ASSERT_TRUE(sm::saveLibrary(1));
    const std::vector<std::string> written = themesOf(entryAt(readIndex(userIndex()), 1));
    EXPECT_EQ(std::count(written.begin(), written.end(), kWedding), 2);
  }
  {
    SCOPED_TRACE("the virtual identifiers, an unknown one and a non-string element");
    EXPECT_EQ(sm::item[4]->themes.size(), 2u);
    EXPECT_EQ(sm::item[2]->themes.size(), 2u);  // only the ones the sort filed it under
    for (const auto& t : sm::theme) EXPECT_EQ(std::count(t->item.begin(), t->item.end(), sm::item[2]), 0);
  }
  {
    SCOPED_TRACE("styleData a string");
    EXPECT_EQ(sm::item[3]->styleData, nullptr);
  }
  {
    SCOPED_TRACE("themes a string: filed under the virtual themes only");
    EXPECT_EQ(sm::item[5]->themes.size(), 2u);
  }
}

TEST_F(styleLibraryTest, SortingAgainFilesEachStyleUnderTheVirtualThemesOnce) {
  writeAppIndex({entry(1, "Mine", {kWedding, kWedding}, 0), entry(2, "Shipped", {kBirthday}, 1)});
  sm::init();
  const std::vector<sm::styleThemePtr> mineBefore = sm::styleViaID(1)->themes;
  sm::sort();
  sm::sort();
  EXPECT_EQ(sm::styleViaID(1)->themes, mineBefore);
  EXPECT_EQ(namesOf(sm::allStyles->item), (std::vector<std::string>{"Mine", "Shipped"}));
  sm::styleViaID(1)->needsSaving = true;
  ASSERT_TRUE(sm::saveLibrary(1));
  EXPECT_EQ(themesOf(entryAt(readIndex(userIndex()), 0)),
            (std::vector<std::string>{kWedding, kWedding, sm::kMyStylesID, sm::kAllStylesID}));
}

TEST_F(styleLibraryTest, ASavedUserStyleIsThereAfterARestartAndTheResourcesStayUntouched) {
  writeAppIndex({entry(1, "Shipped", {kBirthday}, 1)});
  const auto listing = [this] {
    std::string text;
    for (const auto& f : framework::FolderItem(appFolder()).children())
      text += f->name() + " " + std::to_string(f->length()) + " " + std::to_string(f->modificationUnixSeconds()) + "\n";
    return text;
  };
  const std::string before = listing();
  sm::init();
  auto mine = std::make_shared<sm::style>();
  mine->objectID = 777;
  mine->name = "Mine";
  sm::getThemeByID(kWedding)->addStyle(mine);
  mine->needsSaving = true;
  sm::addStyle(mine);
  sm::sort();
  ASSERT_TRUE(sm::saveLibrary(0));

  sm::resetForTests();
  sm::init();
  const sm::stylePtr found = sm::styleViaID(777);
  ASSERT_TRUE(found);
  EXPECT_EQ(namesOf(sm::getThemeByID(kWedding)->item), (std::vector<std::string>{"Mine"}));
  EXPECT_EQ(namesOf(sm::myStyles->item), (std::vector<std::string>{"Mine"}));
  EXPECT_EQ(namesOf(sm::allStyles->item), (std::vector<std::string>{"Mine", "Shipped"}));
  EXPECT_EQ(listing(), before);
}

TEST_F(styleLibraryTest, SaveWritesTheIndexesItMustAndKeepsTheMarksOfAFailedWrite) {
  writeAppIndex({entry(1, "Shipped", {}, 1)});
  writeUserIndex({entry(2, "Mine")});
  sm::init();
  auto stamp = [](const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::string("missing");
    return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + "/" +
           std::to_string(st.st_ino);
  };
  struct row {
    const char* name;
    int32_t which;
    int32_t markedDatabase;  // -1: nothing marked
    bool user;
    bool app;
  };
  const std::vector<row> rows = {
      {"0 without marks", 0, -1, false, false},
      {"1 without marks", 1, -1, true, false},
      {"2 with a marked user style", 2, 0, true, true},
      {"0 with a style of database 2", 0, 2, false, false},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    sm::stylePtr s;
    if (r.markedDatabase >= 0) s = marked(100 + int32_t(&r - rows.data()), r.markedDatabase);
    const std::string user = stamp(userIndex());
    const std::string app = stamp(appIndex());
    EXPECT_TRUE(sm::saveLibrary(r.which));
    EXPECT_EQ(stamp(userIndex()) != user, r.user);
    EXPECT_EQ(stamp(appIndex()) != app, r.app);
    if (s && r.markedDatabase != 2) {
      EXPECT_FALSE(s->needsSaving);
    }
  }
  for (int32_t i = 0; i < readIndex(userIndex())->Count(); ++i)
    EXPECT_NE(CoreFoundation::Value(entryAt(readIndex(userIndex()), i), "database", nullptr).int32Value(), 2);
}

TEST_F(styleLibraryTest, AFolderAtTheIndexPlaceFailsTheSaveAndAGoodSaveClearsTheMarks) {
  sm::init();
  makeFolders(userIndex());
  const sm::stylePtr s = marked(300, 0);
  framework::SystemLog::Capture log;
  EXPECT_FALSE(sm::saveLibrary(0));
  EXPECT_TRUE(s->needsSaving);
  EXPECT_TRUE(log.contains("stylesManagement.saveLibrary failed to write " + userIndex()));
  framework::FolderItem(userIndex()).remove();
  EXPECT_TRUE(sm::saveLibrary(0));
  EXPECT_FALSE(s->needsSaving);
}

TEST_F(styleLibraryTest, AWriteCutOffByAFileSizeLimitKeepsTheOldIndexAndTheMarks) {
  writeAppIndex({entry(1, "Shipped", {}, 1)});
  const std::string old = testing_support::readFile(appIndex());
  sm::init();
  const sm::stylePtr s = marked(301, 1);
  s->creatorCaption = std::string(64 * 1024, 'x');
  // The child only writes: what init started (drawing threads) stays in
  // the parent.
  const int code = testing_support::runInChild([this, &old, &s] {
    struct rlimit limit {
      4096, 4096
    };
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool saved = sm::saveLibrary(0);
    if (saved) return 1;
    if (!s->needsSaving) return 2;
    if (testing_support::readFile(appIndex()) != old) return 3;
    return 0;
  });
  EXPECT_EQ(code, 0);
}

TEST_F(styleLibraryTest, AUserIndexThatDidNotLoadIsNeverReplaced) {
  const std::vector<std::pair<const char*, std::string>> rows = {{"not a property list", "garbage"},
                                                                 {"root not an array", ""}};
  for (const auto& [name, bytes] : rows) {
    SCOPED_TRACE(name);
    sm::resetForTests();
    makeFolders(userFolder());
    if (bytes.empty())
      ASSERT_EQ(
          CoreFoundation::CFTypeWriteToDisk(entry(1, "x"), framework::FolderItem::create(userIndex()), 100).toUTF8(),
          "");
    else
      testing_support::writeFile(userIndex(), bytes);
    const std::string old = testing_support::readFile(userIndex());
    sm::init();
    const sm::stylePtr s = marked(400, 0);
    framework::SystemLog::Capture log;
    EXPECT_FALSE(sm::saveLibrary(0));
    EXPECT_TRUE(s->needsSaving);
    EXPECT_TRUE(log.contains("stylesManagement.saveLibrary kept the unreadable index " + userIndex()));
    EXPECT_EQ(testing_support::readFile(userIndex()), old);
  }
}

TEST_F(styleLibraryTest, TheApplicationStylesCanBeEditedOnlyWithAWritableIndex) {
  EXPECT_FALSE(sm::canEditAppStyles()) << "missing folder";
  makeFolders(appFolder());
  EXPECT_FALSE(sm::canEditAppStyles()) << "missing index";
  writeAppIndex({});
  EXPECT_TRUE(sm::canEditAppStyles());
  framework::FolderItem::setWriteableCheck([](const std::string&) { return false; });
  EXPECT_FALSE(sm::canEditAppStyles()) << "read-only index";
}

TEST_F(styleLibraryTest, ThemeIdentifiersFileTheStyleUnderTheFirstThemeWithTheirText) {
  const auto themed = [](const std::string& id) {
    auto t = std::make_shared<sm::styleTheme>(std::make_shared<jollipostTheme::theme>(id, "Theme " + id));
    sm::theme.push_back(t);
    return t;
  };
  const sm::styleThemePtr empty = themed("");
  const sm::styleThemePtr plain = themed("Plain");
  const sm::styleThemePtr accented = themed("F\xC3\xAAte");
  const sm::styleThemePtr accentedAgain = themed("F\xC3\xAAte");
  const char16_t loneSurrogate[] = {0xD800};
  auto identifiers = std::make_shared<CFArray>();
  for (const char* id : {"F\xC3\xAAte", "", "plain", "Plain"})
    identifiers->AddValue(std::make_shared<CFString>(framework::String(id)));
  identifiers->AddValue(
      CFString::Create(corefoundation::CFStringCreateWithCharacters(nullptr, loneSurrogate, 1), false));
  auto d = entry(7, "Filed");
  CoreFoundation::Value(d, "themes") = framework::Variant(identifiers);
  auto s = std::make_shared<sm::style>();
  s->settings(d);
  // The empty text and one without a UTF-8 form name no theme, not even
  // one whose identifier is empty; case counts.
  EXPECT_EQ(s->themes, (std::vector<sm::styleThemePtr>{accented, plain}));
  EXPECT_EQ(accented->item, (std::vector<sm::stylePtr>{s}));
  EXPECT_TRUE(accentedAgain->item.empty());
  EXPECT_TRUE(empty->item.empty());
  s->themes.clear();  // styles and themes hold each other
}
