/*
 * Checks writing a JSON item to a file and reading it back, on real files in a temporary folder.
 * The write test runs a table of starting situations and compares the whole folder before and
 * after, so a leftover temporary file or a damaged neighbour fails it as surely as wrong content.
 * The two other tests cover the indented form, read back value by value, and which file contents
 * the reader accepts. Tests share no files, as each makes its own TempDir.
 */
#include "bridge/cocoa/TQ_Sandbox_KitJSON.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;
using framework::FolderItem;
using framework::JSONItem;
using framework::JSONItemPtr;
using testing_support::TempDir;

using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Every entry below a folder with its content ("/" for a folder).
std::map<std::string, std::string> snapshot(const std::string& folder) {
  // Keyed and sorted by path, so two snapshots compare equal whatever order the folder iterator
  // yields.
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder))
    out[e.path().string()] = e.is_directory() ? "/" : readFile(e.path().string());
  return out;
}

// Builds a fresh item on each call, so a test may change its copy without touching the text
// another item was expected to give.
JSONItemPtr settingsItem() {
  auto item = JSONItem::create();
  item->setValue("zoom", 1.5);
  item->setValue("mode", "cards");
  item->setValue("sidebar", true);
  auto panels = JSONItem::createArray();
  panels->add("inspector");
  panels->add(int32_t(3));
  item->setValue("panels", panels);
  return item;
}

}  // namespace

TEST(JSONFile, WriteToFileReplacesTheTargetOrLeavesEverythingAsItWas) {
  // Comes from a separate item whose compact setting is left alone; the checks after the loop
  // confirm that this text is a single line.
  const std::string compactText = settingsItem()->toString();
  const struct {
    const char* what;
    std::function<std::string(const TempDir&)> prepare;  // answers the target's path
    bool nilTarget;
    bool succeeds;
  } cases[] = {
      {"nil target", [](const TempDir&) { return std::string(); }, true, false},
      {"missing target is created", [](const TempDir& d) { return d.file("view.json"); }, false, true},
      {"existing target is replaced whole",
       [](const TempDir& d) {
         // Far longer than the settings text, so a write over the old bytes without truncation
         // would leave a tail of "x" behind.
         writeFile(d.file("view.json"), std::string(4096, 'x'));
         return d.file("view.json");
       },
       false, true},
      {"stale temporary files beside the target",
       [](const TempDir& d) {
         // Both files must survive with "stale" in them: the writer may neither reuse nor tidy
         // away such neighbours.
         writeFile(d.file("view.json.tmp"), "stale");
         writeFile(d.file("view.json.AbC123"), "stale");
         return d.file("view.json");
       },
       false, true},
      {"folder missing", [](const TempDir& d) { return d.file("missing/view.json"); }, false, false},
      {"folder at the target's place",
       [](const TempDir& d) {
         fs::create_directory(d.file("view.json"));
         writeFile(d.file("view.json/inside"), "kept");
         return d.file("view.json");
       },
       false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // The row's files must exist before the snapshot is taken, otherwise they would count as
    // changes made by the write.
    const std::string path = c.prepare(dir);
    auto before = snapshot(dir.path());
    auto item = settingsItem();
    // The opposite of the compact form asked for in the call, so a write that altered the item's
    // own setting would show.
    item->setCompact(false);

    bool written = TQ_Sandbox_Kit::writeToFile(item, c.nilTarget ? nullptr : FolderItem::create(path), true);

    EXPECT_EQ(written, c.succeeds);
    EXPECT_FALSE(item->compact());  // the caller's setting, after success and failure
    auto after = snapshot(dir.path());
    // Leaves before the content check, because a failed row may have no readable file at its path;
    // the nil row's path is even empty.
    if (!c.succeeds) {
      EXPECT_EQ(after, before);
      continue;
    }
    EXPECT_EQ(readFile(path), compactText);  // one line, no indentation, no byte-order mark
    // The target is dropped from both sides: it may be new or replaced, and erasing a path that a
    // map lacks does nothing.
    after.erase(path);
    before.erase(path);
    EXPECT_EQ(after, before);  // nothing else left behind or touched
  }
  EXPECT_EQ(compactText.find('\n'), std::string::npos);
  EXPECT_EQ(compactText.front(), '{');
}

TEST(JSONFile, IndentedWriteReadsBackWithTheSameNamesAndValues) {
  TempDir dir;
  auto target = FolderItem::create(dir.file("view.json"));
  auto item = settingsItem();
  // The literal is split because a hex escape takes every hex digit that follows: "\x9F" joined to
  // "e" would be read as one escape.
  item->setValue("title",
                 "Gr\xC3\xBC\xC3\x9F"
                 "e \"1\"");
  ASSERT_TRUE(TQ_Sandbox_Kit::writeToFile(item, target, false));
  EXPECT_NE(readFile(target->nativePath()).find("\n  \"zoom\": 1.5"), std::string::npos);

  auto back = TQ_Sandbox_Kit::JSONItemFromFile(target);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->names(), item->names());
  // The array "panels" is left out here and checked element by element below.
  for (const auto& name : {"zoom", "mode", "sidebar", "title"}) EXPECT_EQ(back->value(name), item->value(name)) << name;
  auto panels = back->child("panels");
  ASSERT_TRUE(panels && panels->isArray());
  EXPECT_EQ(panels->valueAt(0).utf8(), "inspector");
  EXPECT_EQ(panels->valueAt(1).int32Value(), 3);
}

TEST(JSONFile, JSONItemFromFileReadsOnlyJSONFiles) {
  TempDir dir;
  writeFile(dir.file("empty.json"), "");
  writeFile(dir.file("blank.json"), " \n\t ");
  writeFile(dir.file("broken.json"), "{\"zoom\":");
  // The bytes FC and DF are Latin-1 letters but not valid UTF-8, so the file must be refused
  // although its JSON structure is complete.
  writeFile(dir.file("latin1.json"),
            "{\"name\":\"Gr\xFC\xDF"
            "e\"}");
  writeFile(dir.file("good.json"), "{\"zoom\":2}");
  fs::create_directory(dir.file("folder.json"));
  const struct {
    const char* name;
    bool readable;
  } cases[] = {
      {"missing.json", false}, {"folder.json", false}, {"broken.json", false}, {"latin1.json", false},
      {"empty.json", true},    {"blank.json", true},   {"good.json", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto item = TQ_Sandbox_Kit::JSONItemFromFile(FolderItem::create(dir.file(c.name)));
    ASSERT_EQ(bool(item), c.readable);
    if (item) {
      EXPECT_FALSE(item->isArray());
    }
  }
  // An empty file reads as an object without entries, not as nil, so callers can tell it from a
  // broken one.
  EXPECT_EQ(TQ_Sandbox_Kit::JSONItemFromFile(FolderItem::create(dir.file("empty.json")))->count(), 0);
  EXPECT_EQ(TQ_Sandbox_Kit::JSONItemFromFile(FolderItem::create(dir.file("good.json")))->value("zoom").int32Value(), 2);
  EXPECT_FALSE(TQ_Sandbox_Kit::JSONItemFromFile(nullptr));
}
