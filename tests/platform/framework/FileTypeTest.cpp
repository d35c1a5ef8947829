/*
 * Checks file types, which pair a name with a list of extensions, and the registry that finds the
 * type of a path by its extension. Two small checks of volume names and extension visibility
 * follow, on paths that need not exist.
 */
#include "platform/framework/FileType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using framework::FileType;
using framework::FolderItem;

TEST(FileType, ExtensionListsAreReadWithoutDotsAndCase) {
  const FileType pictures("Pictures", ".jpg;jpeg;.PNG");
  EXPECT_EQ(pictures.firstExtension(), "jpg");
  // Leading dots are dropped but the letter case is kept, since only the comparison ignores case.
  EXPECT_EQ(pictures.extensionList(), (std::vector<std::string>{"jpg", "jpeg", "PNG"}));
  EXPECT_TRUE(pictures.hasExtension("png"));
  EXPECT_TRUE(pictures.hasExtension(".JPEG"));
  EXPECT_FALSE(pictures.hasExtension("gif"));
  EXPECT_EQ(FileType("Card", "cardsU").firstExtension(), "cardsU");
}

TEST(FileType, AnItemIsTheRegisteredTypeHoldingItsExtension) {
  auto card = std::make_shared<FileType>("Test Card", "testCard");
  auto frame = std::make_shared<FileType>("Test Frame", "testFrame;tfr");
  framework::FileTypes::add(card);
  framework::FileTypes::add(frame);
  // Adding the same type again must not list it twice, which the count at the end confirms.
  framework::FileTypes::add(card);
  const struct {
    const char* path;
    std::shared_ptr<FileType> expected;
  } cases[] = {{"/x/Birthday.testCard", card}, {"/x/Birthday.TESTCARD", card}, {"/x/Oval.tfr", frame},
               {"/x/notes.txt", nullptr},      {"/x/testCard", nullptr},       {"/x/trailing.", nullptr}};
  for (const auto& c : cases) {
    // A name without a dot has no extension even if it equals one, and a trailing dot gives none
    // either.
    SCOPED_TRACE(c.path);
    EXPECT_EQ(framework::FileTypes::typeOf(FolderItem(c.path)), c.expected);
  }
  EXPECT_EQ(std::count(framework::FileTypes::all().begin(), framework::FileTypes::all().end(), card), 1);
}

TEST(FolderItem, TheVolumeNameComesFromTheNearestExistingFolder) {
  const std::string rootVolume = FolderItem("/").volumeName();
  EXPECT_FALSE(rootVolume.empty());
  // None of these folders need exist, as the search can go up as far as the root.
  EXPECT_FALSE(FolderItem("/no/such/folder/file.txt").volumeName().empty());
  EXPECT_TRUE(FolderItem("/no/such").extensionVisible());
}

}  // namespace
