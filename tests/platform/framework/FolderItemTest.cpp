#include "platform/framework/FolderItem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "tests/support/TestSupport.h"

using framework::FolderItem;

namespace {

void writeFile(const std::string& path) { std::ofstream(path) << "x"; }

}  // namespace

TEST(FolderItem, URLTextIsPercentEncodedUTF8) {
  struct Case {
    const char* path;
    const char* url;
  };
  const std::vector<Case> cases = {
      {"/tmp/My Cards/a b.cards", "file:///tmp/My%20Cards/a%20b.cards"},
      {"/tmp/#1 card", "file:///tmp/%231%20card"},
      {"/tmp/\xC3\xA9t\xC3\xA9.png", "file:///tmp/%C3%A9t%C3%A9.png"},  // été.png
      {"/tmp/100%?&'x", "file:///tmp/100%25%3F%26%27x"},
      {"/tmp/a-b_c.d~e", "file:///tmp/a-b_c.d~e"},
      {"/", "file:///"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderItem(c.path).urlPath(), c.url) << c.path;
    auto back = FolderItem::fromURL(c.url);
    ASSERT_TRUE(back) << c.url;
    EXPECT_EQ(back->nativePath(), c.path);
  }
}

TEST(FolderItem, FolderURLsEndWithASlash) {
  testing_support::TempDir dir;
  FolderItem folder(dir.file("Card Folder #2"));
  folder.createAsFolder();
  ASSERT_EQ(folder.urlPath().back(), '/');
  auto back = FolderItem::fromURL(folder.urlPath());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->nativePath(), folder.nativePath());
}

TEST(FolderItem, FromURLTakesOnlyLocalFileURLs) {
  struct Case {
    const char* url;
    const char* path;  // nullptr: no item
  };
  const std::vector<Case> cases = {
      {"FILE:///tmp/x", "/tmp/x"},
      {"file://localhost/tmp/x", "/tmp/x"},
      {"file:///tmp/x%20y?query#fragment", "/tmp/x y"},
      {"http://example.com/x", nullptr},
      {"file://otherhost/tmp/x", nullptr},
      {"file:///tmp/%2", nullptr},
      {"file:///tmp/%zz", nullptr},
      {"file:///tmp/a%00b", nullptr},
      {"/tmp/x", nullptr},
  };
  for (const Case& c : cases) {
    auto item = FolderItem::fromURL(c.url);
    if (!c.path) {
      EXPECT_FALSE(item) << c.url;
    } else {
      EXPECT_EQ(item ? item->nativePath() : "(none)", c.path) << c.url;
    }
  }
}

TEST(FolderItem, PathsAndNames) {
  FolderItem item("/tmp//cards/");
  EXPECT_EQ(item.nativePath(), "/tmp/cards");
  EXPECT_EQ(item.name(), "cards");
  EXPECT_EQ(item.parent()->nativePath(), "/tmp");
  EXPECT_EQ(item.child("a.png")->nativePath(), "/tmp/cards/a.png");
  EXPECT_EQ(FolderItem("/tmp").parent()->nativePath(), "/");
  EXPECT_EQ(FolderItem("/").displayName(), "/");
  EXPECT_FALSE(FolderItem("/").parent());
  EXPECT_EQ(FolderItem("/").child("etc")->nativePath(), "/etc");
  EXPECT_EQ(FolderItem("relative/x").nativePath().front(), '/');
  for (const char* bad : {"", ".", "..", "a/b"}) {
    EXPECT_THROW(item.child(bad), framework::InvalidArgumentException) << bad;
  }
}

TEST(FolderItem, LinksReportAsLinks) {
  testing_support::TempDir dir;
  FolderItem folder(dir.file("folder"));
  folder.createAsFolder();
  writeFile(dir.file("folder/inside"));
  ASSERT_EQ(symlink(folder.nativePath().c_str(), dir.file("to folder").c_str()), 0);
  ASSERT_EQ(symlink(dir.file("missing").c_str(), dir.file("dangling").c_str()), 0);

  FolderItem toFolder(dir.file("to folder"));
  EXPECT_TRUE(toFolder.isAlias());
  EXPECT_TRUE(toFolder.isFolder());
  EXPECT_EQ(toFolder.count(), 1);
  FolderItem dangling(dir.file("dangling"));
  EXPECT_TRUE(dangling.isAlias());
  EXPECT_TRUE(dangling.exists());
  EXPECT_FALSE(dangling.isFolder());
  EXPECT_FALSE(folder.isAlias());

  toFolder.remove();  // removes the link, not the folder it points at
  EXPECT_FALSE(toFolder.exists());
  EXPECT_TRUE(FolderItem(dir.file("folder/inside")).exists());
}

TEST(FolderItem, ChildrenInByteOrderOfTheirNames) {
  testing_support::TempDir dir;
  for (const char* name : {"b", "\xC3\xA4", "B", "a", ".hidden"}) writeFile(dir.file(name));
  FolderItem(dir.file("c")).createAsFolder();
  std::vector<std::string> names;
  for (const auto& child : FolderItem(dir.path()).children()) names.push_back(child->name());
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "B", "a", "b", "c", "\xC3\xA4"}));
  EXPECT_TRUE(FolderItem(dir.file("a")).children().empty());
  EXPECT_TRUE(FolderItem(dir.file("none")).children().empty());
}

TEST(FolderItem, CreateAndRemove) {
  testing_support::TempDir dir;
  FolderItem folder(dir.file("new"));
  EXPECT_FALSE(folder.exists());
  folder.createAsFolder();
  EXPECT_TRUE(folder.isFolder());
  EXPECT_NO_THROW(folder.createAsFolder());  // already there
  writeFile(dir.file("new/file"));
  EXPECT_EQ(FolderItem(dir.file("new/file")).length(), 1);
  EXPECT_GT(FolderItem(dir.file("new/file")).modificationUnixSeconds(), 0);
  EXPECT_THROW(folder.remove(), framework::IOException);  // not empty
  EXPECT_THROW(FolderItem(dir.file("new/file")).createAsFolder(), framework::IOException);
  EXPECT_THROW(FolderItem(dir.file("no/parent")).createAsFolder(), framework::IOException);
  FolderItem(dir.file("new/file")).remove();
  folder.remove();
  EXPECT_FALSE(folder.exists());
  EXPECT_THROW(folder.remove(), framework::IOException);
}
