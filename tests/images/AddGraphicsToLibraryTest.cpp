// libvips comes before Qt, whose "signals" macro breaks the GLib headers.
#include <vips/vips8>

#include "images/addGraphicsToLibrary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bridge/cocoa/Mervane2015Paths.h"
#include "images/imageLibrary.h"
#include "images/imageManagement.h"
#include "images/openFile.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/MessageDialog.h"
#include "tests/images/ImageLibraryFixtures.h"
#include "tests/support/TestSupport.h"

using library_fixtures::fakeDialog;
using library_fixtures::kBirthday;
using library_fixtures::themeImages;
using library_fixtures::writePicture;

namespace {

// Every file of a folder tree with its bytes, by path inside the tree.
std::map<std::string, std::string> treeOf(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& child : framework::FolderItem(root).children()) {
    if (child->isFolder()) {
      // Recurses and puts the folder's name in front, so a file b in folder a appears as "a/b".
      // Empty folders leave no entry and go unnoticed in a comparison.
      for (const auto& [path, bytes] : treeOf(child->nativePath())) files[child->name() + "/" + path] = bytes;
    } else {
      files[child->name()] = testing_support::readFile(child->nativePath());
    }
  }
  return files;
}

bool isJPEG2000(const std::string& path) {
  const std::string bytes = testing_support::readFile(path);
  // The signature starts with zero bytes, so its length of 12 is given explicitly; otherwise the
  // string would end at the first zero and be empty. A file shorter than that simply compares
  // unequal.
  return bytes.compare(0, 12, std::string("\0\0\0\x0CjP  \r\n\x87\n", 12)) == 0;
}

// Gives 0 for a file that libvips cannot open, so a broken result fails the comparison of bands
// and does not end the test with an exception.
int bandsOf(const std::string& path) {
  try {
    return vips::VImage::new_from_file(path.c_str()).bands();
  } catch (const vips::VError&) {
    return 0;
  }
}

class addGraphics : public library_fixtures::libraryTest {
 protected:
  void SetUp() override {
    libraryTest::SetUp();
    // The themes have to be loaded before one can be looked up by its identifier, and the base
    // class has to set up the folders before that.
    imageManagement::init();
    dialog.theme = imageManagement::findThemeViaID(kBirthday);
  }
  void TearDown() override {
    // The fault hook is shared by all folder items. Clearing it first keeps a test that stopped
    // halfway from disturbing the clean-up below or the next test.
    framework::FolderItem::setStepFault(nullptr);
    libraryTest::TearDown();
  }

  // A user's picture opened as the dialog's owner opens it.
  imageManagement::imageRefPtr usersPicture(const std::string& name, const std::string& saver = "jpegsave",
                                            int size = 8) {
    // The location "file" marks a picture from outside the library. It changes to "library" once
    // the row has succeeded, which is how the tests tell the two outcomes apart.
    return imageManagement::openFile(framework::FolderItem::create(writePicture(scratch(name), saver, size)), "file",
                                     false);
  }
  std::string themeFolder() const { return users(kBirthday); }
  // The library names a user's picture by its identifier. The extension is passed with its dot,
  // and an empty one gives the bare identifier.
  std::string inTheme(const imageManagement::imageRefPtr& reference, const std::string& extension) const {
    return themeFolder() + "/" + reference->UUID.toUTF8() + extension;
  }

  // Stands in for the real dialog: a row holds the reference, whether to recompress and whether it
  // is a mask, while theme and quality apply to all rows of a call.
  fakeDialog dialog;
  // Collects message boxes for the whole test, so a test with several cases compares against the
  // number seen before.
  framework::ui::MessageDialogRecorder boxes;
};

}  // namespace

TEST_F(addGraphics, AUsersPictureIsConvertedOrCopiedIntoTheUsersLibrary) {
  struct Case {
    const char* name;
    bool recompress;
    bool mask;
    const char* extension;
    bool jpeg2000;
    int bands;
  };
  // The mask flag counts only together with recompression, where it leaves one band. The last row
  // sets it alone, and the file keeps its three bands.
  const std::vector<Case> cases = {
      {"recompressed", true, false, ".jp2", true, 3},
      {"recompressed mask", true, true, ".jp2", true, 1},
      {"copied", false, false, ".jpg", false, 3},
      {"copied, mask ignored", false, true, ".jpg", false, 3},
  };
  // Taken before the first row and compared after the last one: additions must land in the user's
  // library and leave the shipped resources untouched.
  const auto shippedBefore = treeOf(resourcesPath());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto reference = usersPicture(std::string(c.name) + ".jpg");
    // Must be read before the call, which points the reference at the new file in the library.
    const std::string original = testing_support::readFile(reference->file->nativePath());
    dialog.rows = {{reference, c.recompress, c.mask}};
    imageManagement::addGraphicsToLibrary(dialog);
    ASSERT_TRUE(boxes.dialogs().empty()) << boxes.dialogs().front().message;

    const std::string target = inTheme(reference, c.extension);
    EXPECT_EQ(reference->file->nativePath(), target);
    EXPECT_EQ(reference->location.toUTF8(), "library");
    EXPECT_TRUE(reference->isUserLibrary());
    EXPECT_EQ(isJPEG2000(target), c.jpeg2000);
    EXPECT_EQ(bandsOf(target), c.bands);
    // Without recompression the file is copied byte for byte; a converted one cannot be compared
    // this way.
    if (!c.recompress) {
      EXPECT_EQ(testing_support::readFile(target), original);
    }
    ASSERT_FALSE(dialog.theme->item.empty());
    EXPECT_EQ(dialog.theme->item.back(), reference);
    // The reference is registered under its identifier and is still the same object, so holders of
    // the old pointer see the new location.
    EXPECT_EQ(imageManagement::getImageByUUID(reference->UUID), reference);
  }
  EXPECT_EQ(treeOf(resourcesPath()), shippedBefore);
}

TEST_F(addGraphics, TheQualityDecidesTheSizeOfTheConvertedFile) {
  const auto low = usersPicture("low.png", "pngsave", 64);
  const auto high = usersPicture("high.png", "pngsave", 64);
  // The quality belongs to the dialog and not to a row, so two calls are needed to convert with
  // different values.
  dialog.quality = 0.1f;
  dialog.rows = {{low, true, false}};
  imageManagement::addGraphicsToLibrary(dialog);
  dialog.quality = 0.9f;
  dialog.rows = {{high, true, false}};
  imageManagement::addGraphicsToLibrary(dialog);
  // Only the order of the sizes is checked, since the exact lengths depend on the encoder. The
  // pictures are 64 pixels wide, not the usual 8, which gives the quality something to act on.
  EXPECT_LT(framework::FolderItem(inTheme(low, ".jp2")).length(),
            framework::FolderItem(inTheme(high, ".jp2")).length());
}

TEST_F(addGraphics, ACardsAttachmentMovesUnconvertedAndALibraryImageOnlyJoinsTheTheme) {
  const std::string attachment = writePicture(scratch("Card.cardsU/attachments/ATTACHED.png"));
  // Read now because the attachment is moved, not copied, and is gone from this path afterwards.
  const std::string bytes = testing_support::readFile(attachment);
  const auto card = imageManagement::openFile(framework::FolderItem::create(attachment), "card", false);
  writePicture(shipped("08149F30-122F-4815-9F5D-AADD8C0F2EF7/shipped.png"));
  const auto shipped = imageManagement::openFile(
      framework::FolderItem::create(this->shipped("08149F30-122F-4815-9F5D-AADD8C0F2EF7/shipped.png")), "library",
      false);
  const std::string shippedPath = shipped->file->nativePath();

  // The location decides before the flags do: the card's picture asks for recompression and a
  // mask, yet is moved as it is. The library image comes twice, with and without recompression,
  // and neither row may touch its file.
  dialog.rows = {{card, true, true}, {shipped, true, false}, {shipped, false, false}};
  imageManagement::addGraphicsToLibrary(dialog);

  EXPECT_FALSE(framework::FolderItem(attachment).exists());
  // A moved attachment keeps its own name and extension.
  EXPECT_EQ(card->file->nativePath(), themeFolder() + "/ATTACHED.png");
  EXPECT_EQ(testing_support::readFile(card->file->nativePath()), bytes);
  EXPECT_EQ(card->location.toUTF8(), "library");
  EXPECT_EQ(shipped->file->nativePath(), shippedPath);
  // Duplicates are not filtered: two rows with the same image give two entries in the theme, in
  // row order.
  EXPECT_EQ(themeImages(kBirthday), (std::vector<std::string>{"ATTACHED", "shipped", "shipped"}));
  EXPECT_TRUE(boxes.dialogs().empty());
}

TEST_F(addGraphics, AnExtensionlessPictureIsNamedByItsIdentifierAndComesBackAtTheNextStart) {
  const std::string source = writePicture(scratch("noext.png"), "pngsave");
  // Renamed after writing, so that a real picture ends up under a name without an extension.
  ASSERT_EQ(::rename(source.c_str(), scratch("noext").c_str()), 0);
  const auto reference = imageManagement::openFile(framework::FolderItem::create(scratch("noext")), "file", false);
  dialog.rows = {{reference, false, false}};
  imageManagement::addGraphicsToLibrary(dialog);
  // No dot is left behind when there is no extension to add.
  EXPECT_EQ(reference->file->nativePath(), inTheme(reference, ""));

  const framework::String uuid = reference->UUID;
  // Drops what is held in memory, so the image can only come back by being found in the library
  // folder again.
  imageManagement::resetForTests();
  imageManagement::init();
  const auto again = imageManagement::getImageByUUID(uuid);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->file->nativePath(), inTheme(reference, ""));
  // The theme is recovered as well, as the file lies in that theme's folder.
  EXPECT_EQ(imageManagement::findImagesTheme(again), imageManagement::findThemeViaID(kBirthday));
}

TEST_F(addGraphics, AFailedRowKeepsItsReferenceAndIsNamedInOneMessage) {
  struct Case {
    const char* name;
    bool recompress;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"converted, name taken", true, imageManagement::kLibraryFileExists()},
      {"copied, name taken", false, imageManagement::kLibraryFileExists()},
      {"converted, folder not writable", true, std::string(std::strerror(EACCES)) + "."},
      {"copied, folder not writable", false, std::string(std::strerror(EACCES)) + "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The expected reason also selects how the failure is brought about: a file already at the
    // target, or a refused step in the file system.
    const bool taken = c.reason == imageManagement::kLibraryFileExists();
    const auto failing = usersPicture(std::string(c.name) + ".jpg");
    const auto next = usersPicture(std::string(c.name) + " next.jpg");
    // Keeps the old file item, so that the check below can require the very same object and not
    // just an equal path.
    const framework::FolderItemPtr original = failing->file;
    if (taken) {
      library_fixtures::makeFolders(themeFolder());
      // Occupies exactly the name the row will want, .jp2 when converting and .jpg when copying.
      // Its content is checked later to show it was not overwritten.
      testing_support::writeFile(inTheme(failing, c.recompress ? ".jp2" : ".jpg"), "someone else's");
    } else {
      // Fails only steps whose path contains the identifier of the failing picture, so the second
      // row still goes through. The hook captures by reference and must be cleared before failing
      // goes out of scope.
      framework::FolderItem::setStepFault([&](const std::string&, const std::string& path) {
        return path.find(failing->UUID.toUTF8()) != std::string::npos ? EACCES : 0;
      });
    }
    // The theme is shared by the four cases and grows by one each time, so only the entries added
    // after this point are compared.
    const size_t before = dialog.theme->item.size();
    const size_t boxesBefore = boxes.dialogs().size();
    // The failing row comes first, which shows that a failure does not stop the rows after it.
    dialog.rows = {{failing, c.recompress, false}, {next, c.recompress, false}};
    imageManagement::addGraphicsToLibrary(dialog);
    framework::FolderItem::setStepFault(nullptr);

    EXPECT_EQ(failing->file, original);
    EXPECT_EQ(failing->location.toUTF8(), "file");
    EXPECT_EQ(next->location.toUTF8(), "library");
    EXPECT_EQ(
        std::vector<imageManagement::imageRefPtr>(dialog.theme->item.begin() + long(before), dialog.theme->item.end()),
        std::vector<imageManagement::imageRefPtr>{next});
    if (taken) {
      EXPECT_EQ(testing_support::readFile(inTheme(failing, c.recompress ? ".jp2" : ".jpg")), "someone else's");
    }
    ASSERT_EQ(boxes.dialogs().size(), boxesBefore + 1);
    // The message is the heading, an empty line, then the path in its displayed form, a colon and
    // the reason. The path is that of the original file, not of the target.
    EXPECT_EQ(boxes.dialogs().back().message, imageManagement::kAddToLibraryFailed() + "\n\n" +
                                                  Mervane2015::prettyPath(original->nativePath()).toUTF8() + ": " +
                                                  c.reason);
  }
  // Nothing half-written is left behind.
  for (const auto& [path, bytes] : treeOf(themeFolder())) EXPECT_NE(path[0], '.') << path;
}

TEST_F(addGraphics, ACopyTakesThePictureALinkLeadsToAndRefusesWhatIsNoPicture) {
  const std::string picture = writePicture(scratch("photo.jpg"), "jpegsave");
  ASSERT_EQ(::symlink(picture.c_str(), scratch("link.jpg").c_str()), 0);
  ASSERT_EQ(::symlink(scratch("gone.jpg").c_str(), scratch("dangling.jpg").c_str()), 0);
  // A folder with a picture's extension: the name alone must not get it accepted.
  library_fixtures::makeFolders(scratch("folder.jpg"));
  auto open = [&](const char* name) {
    return imageManagement::openFile(framework::FolderItem::create(scratch(name)), "file", false);
  };
  const auto linked = open("link.jpg");
  const auto dangling = open("dangling.jpg");
  const auto folder = open("folder.jpg");
  dialog.rows = {{linked, false, false}, {dangling, false, false}, {folder, false, false}};
  imageManagement::addGraphicsToLibrary(dialog);

  // The library must own the bytes. Copying the link itself would leave the library depending on a
  // file the user may move or delete.
  EXPECT_FALSE(framework::FolderItem(inTheme(linked, ".jpg")).isAlias());
  EXPECT_EQ(testing_support::readFile(inTheme(linked, ".jpg")), testing_support::readFile(picture));
  EXPECT_EQ(themeImages(kBirthday), std::vector<std::string>{linked->UUID.toUTF8()});
  EXPECT_EQ(dangling->location.toUTF8(), "file");
  EXPECT_EQ(folder->location.toUTF8(), "file");
  // Two rows failed, but they share one box, and the two checks below look for both lines in it.
  ASSERT_EQ(boxes.dialogs().size(), 1u);
  const std::string& text = boxes.dialogs().back().message;
  // A dangling link is reported with the system's own error text, while the folder gets the
  // program's text for a file without a picture.
  EXPECT_NE(text.find("dangling.jpg: " + std::string(std::strerror(ENOENT))), std::string::npos) << text;
  EXPECT_NE(text.find("folder.jpg: " + imageManagement::kNoPictureInFile()), std::string::npos) << text;
}

TEST_F(addGraphics, ARowWithoutAPictureFailsOrRaisesAfterTheRowsBefore) {
  struct Case {
    const char* name;
    bool mask;
    bool raises;
  };
  // The same unreadable file ends differently depending on the mask flag: with it the call raises,
  // without it the row is listed in the message like other failures.
  for (const Case& c : std::vector<Case>{{"mask on raises", true, true}, {"mask off fails the row", false, false}}) {
    SCOPED_TRACE(c.name);
    const auto first = usersPicture(std::string(c.name) + ".jpg");
    // The file exists and has the right extension, so the failure comes from reading its content
    // and not from opening its path.
    testing_support::writeFile(scratch(std::string(c.name) + " text.jpg"), "no picture here");
    const auto text = imageManagement::openFile(
        framework::FolderItem::create(scratch(std::string(c.name) + " text.jpg")), "file", false);
    const size_t boxesBefore = boxes.dialogs().size();
    dialog.rows = {{first, true, c.mask}, {text, true, c.mask}};
    if (c.raises) {
      EXPECT_THROW(imageManagement::addGraphicsToLibrary(dialog), framework::NilObjectException);
      // The exception leaves the call before a box is shown, so the caller gets no summary of the
      // rows in that case.
      EXPECT_EQ(boxes.dialogs().size(), boxesBefore);
    } else {
      imageManagement::addGraphicsToLibrary(dialog);
      ASSERT_EQ(boxes.dialogs().size(), boxesBefore + 1);
      EXPECT_NE(boxes.dialogs().back().message.find(imageManagement::kNoPictureInFile()), std::string::npos);
    }
    // Rows are carried out one after another and not undone: the first picture stays in the
    // library even when the second one raises.
    EXPECT_EQ(first->location.toUTF8(), "library");
    EXPECT_EQ(text->location.toUTF8(), "file");
    EXPECT_FALSE(framework::FolderItem(inTheme(text, ".jp2")).exists());
  }
}

TEST_F(addGraphics, MissingThemeReferenceOrFileRaisesAndNoRowsDoNothing) {
  dialog.theme = nullptr;
  dialog.rows = {};
  // With no rows the missing theme is never needed, so nothing is raised, and the user's library
  // folder is not even created.
  EXPECT_NO_THROW(imageManagement::addGraphicsToLibrary(dialog));
  EXPECT_FALSE(imageManagement::userLibraryFolder()->exists());

  const auto picture = usersPicture("picture.jpg");
  dialog.rows = {{picture, true, false}};
  // The same missing theme raises as soon as there is a row, and the picture keeps its place
  // outside the library.
  EXPECT_THROW(imageManagement::addGraphicsToLibrary(dialog), framework::NilObjectException);
  EXPECT_EQ(picture->location.toUTF8(), "file");

  dialog.theme = imageManagement::findThemeViaID(kBirthday);
  dialog.rows = {{imageManagement::getImageByUUID("NSImageNameComputer"), true, false}};
  EXPECT_THROW(imageManagement::addGraphicsToLibrary(dialog), framework::NilObjectException);
  dialog.rows = {{nullptr, true, false}};
  EXPECT_THROW(imageManagement::addGraphicsToLibrary(dialog), framework::NilObjectException);
  // None of the rows that raised may have left an entry in the theme.
  EXPECT_TRUE(dialog.theme->item.empty());
}
