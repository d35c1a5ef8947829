// File names split into base name and extension, and the display form of
// paths.
#include <gtest/gtest.h>

#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/Mervane2015Paths.h"
#include "platform/framework/Exceptions.h"
#include "tests/support/TestSupport.h"

using framework::FolderItem;
using testing_support::ScopedEnv;

TEST(Names, BaseNamesAndExtensionsInBothForms) {
  struct {
    const char* name;
    const char* base;
    const char* extension;
  } cases[] = {
      {"photo.jpeg", "photo", "jpeg"}, {"card.tar.gz", "card.tar", "gz"}, {"README", "README", ""},
      {".hidden", "", "hidden"},       {"notes.", "notes", ""},           {"café.jpg", "café", "jpg"},
      {"été.ñandú", "été", "ñandú"},
  };
  for (const auto& c : cases) {
    auto item = FolderItem::create("/tmp/" + std::string(c.name));
    EXPECT_EQ(Mervane2015::nameWithoutExtension(item).toUTF8(), c.base) << c.name;
    EXPECT_EQ(Mervane2015::nameExtension(item).toUTF8(), c.extension) << c.name;
    EXPECT_EQ(Mervane2015::nameWithoutExtension(framework::String(c.name)).toUTF8(), c.base) << c.name;
  }
  // A text in another encoding is read as its characters.
  auto latin1 = framework::String::fromBytes("caf\xE9.jpg", framework::TextEncoding::Latin1);
  EXPECT_EQ(Mervane2015::nameWithoutExtension(latin1).toUTF8(), "café");
  EXPECT_THROW(Mervane2015::nameExtension(nullptr), framework::NilObjectException);
  EXPECT_THROW(Mervane2015::nameWithoutExtension(framework::FolderItemPtr()), framework::NilObjectException);
}

TEST(Paths, DisplayFormsForAnna) {
  ScopedEnv home("HOME", "/Users/anna");
  struct {
    const char* path;
    const char* shortpath;
    const char* pretty;
  } cases[] = {
      {"/Users/anna/Documents/Cards", "~/Documents/Cards", "~ \u2023 Documents \u2023 Cards"},
      {"/Volumes/Backup/cards/", "/Volumes/Backup/cards/", "Volumes \u2023 Backup \u2023 cards \u2023 "},
      {"Disk:Folder:", "Disk:Folder:", "Disk \u2023 Folder"},
      {"/users/ANNA/x", "~/x", "~ \u2023 x"},
      {"/Users/anna", "~", "~"},
      {"/Users/annabel/x", "/Users/annabel/x", "Users \u2023 annabel \u2023 x"},
      {"/Volumes/Backup/Users/anna/x", "/Volumes/Backup/Users/anna/x",
       "Volumes \u2023 Backup \u2023 Users \u2023 anna \u2023 x"},
      {"/Users/anna/Party 12:30/card.cards", "~/Party 12:30/card.cards", "~ \u2023 Party 12:30 \u2023 card.cards"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mervane2015::shortpath(c.path).toUTF8(), c.shortpath) << c.path;
    EXPECT_EQ(Mervane2015::prettyPath(c.path).toUTF8(), c.pretty) << c.path;
  }
}

TEST(Paths, LinuxHomeFolder) {
  ScopedEnv home("HOME", "/home/anna");
  EXPECT_EQ(Mervane2015::prettyPath("/home/anna/Cards").toUTF8(), "~ \u2023 Cards");
  EXPECT_EQ(Mervane2015::shortpath("/home/annabel").toUTF8(), "/home/annabel");
  ScopedEnv root("HOME", "/");
  EXPECT_EQ(Mervane2015::shortpath("/etc/x").toUTF8(), "/etc/x");
}
