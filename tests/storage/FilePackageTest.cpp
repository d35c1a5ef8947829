/*
 * Checks what filePackage leaves on disk and shows to the user when packages are created, opened
 * and saved. Tests work in a temporary folder, mostly through create(), and read the files back or
 * open the package again. A MessageDialogRecorder collects the dialogs, so a refusal is checked by
 * its texts and not only by its nil result. Where access must be denied, the test changes a
 * folder's mode, runs the call in a child process that gives up root, and sets the mode back in
 * the parent. The child's exit number names the check that failed, with 0 for success.
 */
#include "storage/filePackage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

using namespace storage_testing;
using testing_support::readFile;
using testing_support::writeFile;

// Sorted, so the expected lists do not depend on the order in which the dictionary gives its keys.
std::vector<std::string> keysOf(const CFDictionaryPtr& dictionary) {
  std::vector<std::string> keys;
  for (const auto& key : dictionary->AllKeys()) keys.push_back(key->StringValue().toUTF8());
  std::sort(keys.begin(), keys.end());
  return keys;
}

filePackagePtr create(const std::string& path) {
  return filePackage::Create(item(path), jollipostFormats::cardsGreetingsCardUncompressed());
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "a<x>b" with "<x>" changed to "<x>y" gives "a<x>yb" and ends. The searched
// text must not be empty, or the loop would insert forever.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

TEST(filePackageCreate, MakesThePackageFolderUnderTheTypesExtension) {
  OpenTempDir dir;
  framework::ui::MessageDialogRecorder dialogs;
  const struct {
    const char* given;
    const char* made;
  } cases[] = {{"Card.txt", "Card.cardsU"}, {"Kept.CARDSU", "Kept.CARDSU"}, {"Plain", "Plain.cardsU"}};
  // A foreign extension is exchanged, a missing one is added, and the right one is kept as typed,
  // even in capitals.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    filePackagePtr package = create(dir.file(c.given));
    ASSERT_TRUE(package);
    EXPECT_EQ(package->file->name(), c.made);
    EXPECT_TRUE(package->file->isFolder());
    EXPECT_TRUE(item(dir.file(std::string(c.made) + "/attachments"))->isFolder());
    EXPECT_TRUE(item(dir.file(std::string(c.made) + "/documentHistory"))->isFolder());
    EXPECT_EQ(package->attachmentFolder->nativePath(), dir.file(std::string(c.made) + "/attachments"));
  }
  EXPECT_TRUE(dialogs.dialogs().empty());
}

TEST(filePackageCreate, AnExistingPackageKeepsItsFilesAndGetsAFreshDescription) {
  OpenTempDir dir;
  filePackagePtr first = create(dir.file("Card.cardsU"));
  first->setGetInfoString("Made with old");
  ASSERT_TRUE(first->saveData());
  writeFile(dir.file("Card.cardsU/attachments/photo.jpg"), "jpeg");

  filePackagePtr again = create(dir.file("Card.cardsU"));
  ASSERT_TRUE(again);
  EXPECT_EQ(readFile(dir.file("Card.cardsU/attachments/photo.jpg")), "jpeg");
  EXPECT_TRUE(item(dir.file("Card.cardsU/info.plist"))->exists());
  // Only the three basic keys are there, so the info string of the first save is not carried over.
  // The attached photo, in contrast, survives.
  EXPECT_EQ(keysOf(again->plist),
            (std::vector<std::string>{"CFBundleInfoDictionaryVersion", "creatorVersionBuild", "creatorVersionString"}));
  // The format is known after Create because the caller passes it in; a package from Open has
  // none.
  EXPECT_EQ(again->fileFormat, jollipostFormats::cardsGreetingsCardUncompressed());
}

TEST(filePackageCreate, WhatStandsInThePackagesPlaceIsReplacedButNeverALinksTarget) {
  OpenTempDir dir;
  // A plain file with the package's name gives way to a folder.
  writeFile(dir.file("File.cardsU"), "in the way");
  ASSERT_TRUE(create(dir.file("File.cardsU")));
  EXPECT_TRUE(item(dir.file("File.cardsU"))->isFolder());

  ::mkdir(dir.file("elsewhere").c_str(), 0777);
  writeFile(dir.file("elsewhere/keep.txt"), "keep");
  ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), dir.file("Link.cardsU").c_str()), 0);
  filePackagePtr package = create(dir.file("Link.cardsU"));
  ASSERT_TRUE(package);
  EXPECT_FALSE(isLink(dir.file("Link.cardsU")));
  EXPECT_TRUE(item(dir.file("Link.cardsU"))->isFolder());
  // The link itself was replaced and not followed: the folder it led to has neither lost its file
  // nor gained an attachments folder.
  EXPECT_EQ(namesIn(dir.file("elsewhere")), std::vector<std::string>{"keep.txt"});
}

TEST(filePackageCreate, AFileThatCannotBeDeletedIsReportedWithItsShortPath) {
  OpenTempDir dir;
  // With HOME at the temporary folder, the path in the message is shortened to
  // "~/locked/Card.cardsU".
  testing_support::ScopedEnv home("HOME", dir.path().c_str());
  ::mkdir(dir.file("locked").c_str(), 0777);
  // Has to be written before the folder is locked. Deleting a file needs write permission on its
  // folder, not on the file, so mode 0555 on "locked" is what makes the replacement fail.
  writeFile(dir.file("locked/Card.cardsU"), "stays");
  ::chmod(dir.file("locked").c_str(), 0555);
  // Root is not bound by file modes, so the call has to run without it. Giving it up in a child
  // leaves the test process as it was.
  const int result = testing_support::runInChild([&] {
    dropRootInChild();
    framework::ui::MessageDialogRecorder dialogs;
    if (create(dir.file("locked/Card.cardsU"))) return 1;
    if (dialogs.dialogs().size() != 1) return 2;
    const auto& shown = dialogs.dialogs()[0];
    if (shown.message != "There was an error while trying to save the document \"Card.cardsU\" to disk.") return 3;
    if (shown.explanation !=
        replaced(filePackage::kUnableToReplaceFileWithPackage(), "<filePath>", "~/locked/Card.cardsU"))
      return 4;
    if (shown.icon != 1) return 5;
    return 0;
  });
  ::chmod(dir.file("locked").c_str(), 0755);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(readFile(dir.file("locked/Card.cardsU")), "stays");
}

TEST(filePackageOpen, RefusalsShowTheirTexts) {
  OpenTempDir dir;
  writeFile(dir.file("plain.cardsU"), "not a folder");
  ::mkdir(dir.file("empty.cardsU").c_str(), 0777);
  ::mkdir(dir.file("garbage.cardsU").c_str(), 0777);
  writeFile(dir.file("garbage.cardsU/info.plist"), "\x01\x02 not a property list");
  ::mkdir(dir.file("array.cardsU").c_str(), 0777);
  // A valid property list whose top level is an array and not a dictionary. It parses, yet gets
  // the same text as unreadable bytes.
  writeFile(dir.file("array.cardsU/info.plist"),
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>");
  const std::string app = Mervane2015::localizedAppName().toUTF8();
  // One entry for each reason to refuse, from a nil item to content of the wrong shape. A nil item
  // has no name, so its header says "unknown".
  const struct {
    const char* label;
    framework::FolderItemPtr given;
    std::string header;
    std::string explanation;
  } cases[] = {
      {"nil", nullptr, "unknown", "file is NIL"},
      {"missing", item(dir.file("X.cardsU")), "X.cardsU", "file \"X.cardsU\" doesn't exist."},
      {"plain file", item(dir.file("plain.cardsU")), "plain.cardsU",
       replaced(filePackage::kIncorrectFileType(), "<appName>", app)},
      {"no info.plist", item(dir.file("empty.cardsU")), "empty.cardsU", filePackage::kOpenMissingData()},
      {"garbage", item(dir.file("garbage.cardsU")), "garbage.cardsU", filePackage::kUnableToGetAnythingUsefull()},
      {"array root", item(dir.file("array.cardsU")), "array.cardsU", filePackage::kUnableToGetAnythingUsefull()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new recorder for each case, so the single dialog expected below belongs to this Open.
    framework::ui::MessageDialogRecorder dialogs;
    EXPECT_FALSE(filePackage::Open(c.given));
    ASSERT_EQ(dialogs.dialogs().size(), 1u);
    EXPECT_EQ(dialogs.dialogs()[0].message, "An Error occured while trying to open the file \"" + c.header + "\".");
    EXPECT_EQ(dialogs.dialogs()[0].explanation, c.explanation);
    // The user must never see the placeholder itself, whichever text was chosen.
    EXPECT_EQ(dialogs.dialogs()[0].explanation.find("<appName>"), std::string::npos);
  }
  // Refused folders are left as they were.
  EXPECT_EQ(namesIn(dir.file("empty.cardsU")), std::vector<std::string>{});
  EXPECT_FALSE(item(dir.file("X.cardsU"))->exists());
}

// Mode 0 also hides whether info.plist is there. Open has to name the permissions as the cause and
// not report missing data.
TEST(filePackageOpen, AnUnreadableFolderIsRefused) {
  OpenTempDir dir;
  ASSERT_TRUE(create(dir.file("Card.cardsU"))->saveData());
  ::chmod(dir.file("Card.cardsU").c_str(), 0);
  const int result = testing_support::runInChild([&] {
    dropRootInChild();
    framework::ui::MessageDialogRecorder dialogs;
    if (filePackage::Open(item(dir.file("Card.cardsU")))) return 1;
    if (dialogs.dialogs().size() != 1) return 2;
    return dialogs.dialogs()[0].explanation == filePackage::kPermissionsDenyReadingOfThisFile() ? 0 : 3;
  });
  ::chmod(dir.file("Card.cardsU").c_str(), 0755);
  EXPECT_EQ(result, 0);
}

TEST(filePackageOpen, ReadsTheDescriptionAndMakesMissingFolders) {
  OpenTempDir dir;
  framework::ui::MessageDialogRecorder dialogs;
  filePackagePtr saved = create(dir.file("Card.cardsU"));
  auto data = std::make_shared<CFDictionary>();
  CoreFoundation::Value(data, "name") = framework::Variant("Birthday");
  saved->setDocumentData(data);
  saved->setGetInfoString("Made with Merrowick 1.0");
  ASSERT_TRUE(saved->saveData());
  ::rmdir(dir.file("Card.cardsU/attachments").c_str());
  ::rmdir(dir.file("Card.cardsU/documentHistory").c_str());

  // Both subfolders were just removed, which rmdir can do because they are empty. Open has to make
  // them again.
  filePackagePtr opened = filePackage::Open(item(dir.file("Card.cardsU")));
  ASSERT_TRUE(opened);
  EXPECT_EQ(opened->GetInfoString(), "Made with Merrowick 1.0");
  ASSERT_TRUE(opened->documentData());
  EXPECT_EQ(CoreFoundation::Value(opened->documentData(), "name", framework::Variant()).utf8(), "Birthday");
  // The description on disk does not bring the format back; only Create sets it here.
  EXPECT_FALSE(opened->fileFormat);
  EXPECT_TRUE(item(dir.file("Card.cardsU/attachments"))->isFolder());
  EXPECT_TRUE(item(dir.file("Card.cardsU/documentHistory"))->isFolder());
  EXPECT_TRUE(dialogs.dialogs().empty());
}

TEST(filePackageOpen, ABinaryDescriptionAndAReadOnlyPackageOpen) {
  OpenTempDir dir;
  filePackagePtr saved = create(dir.file("Card.cardsU"));
  saved->setGetInfoString("binary");
  ASSERT_TRUE(saved->saveData());
  // The value 200 selects the binary form, as the next check confirms by the "bplist" at the start
  // of the file. An empty result means that the write succeeded.
  ASSERT_EQ(CoreFoundation::CFTypeWriteToDisk(saved->plist, item(dir.file("Card.cardsU/info.plist")), 200), "");
  ASSERT_EQ(readFile(dir.file("Card.cardsU/info.plist")).rfind("bplist", 0), 0u);
  ::rmdir(dir.file("Card.cardsU/attachments").c_str());
  ::chmod(dir.file("Card.cardsU").c_str(), 0555);
  // The attachments folder is missing and cannot be made in a folder with mode 0555. Open must
  // still succeed, without a dialog, because reading needs no more than the description.
  const int result = testing_support::runInChild([&] {
    dropRootInChild();
    framework::ui::MessageDialogRecorder dialogs;
    filePackagePtr opened = filePackage::Open(item(dir.file("Card.cardsU")));
    if (!opened || !dialogs.dialogs().empty()) return 1;
    return opened->GetInfoString() == "binary" ? 0 : 2;
  });
  ::chmod(dir.file("Card.cardsU").c_str(), 0755);
  EXPECT_EQ(result, 0);
}

TEST(filePackageSaveData, WritesTheFiveKeysAndTheIdentifierLine) {
  OpenTempDir dir;
  filePackagePtr package = create(dir.file("Card.cardsU"));
  package->setDocumentData(std::make_shared<CFDictionary>());
  package->setGetInfoString("Made with Merrowick 1.0 (1)");
  ASSERT_TRUE(package->saveData());
  // Opened again so that the keys come from the file and not from the object that was saved.
  filePackagePtr opened = filePackage::Open(item(dir.file("Card.cardsU")));
  ASSERT_TRUE(opened);
  // The document data was an empty dictionary, and its key is written all the same. Compared with
  // a newly created package, documentData and CFBundleShortVersionString are the two additions.
  EXPECT_EQ(keysOf(opened->plist),
            (std::vector<std::string>{"CFBundleInfoDictionaryVersion", "CFBundleShortVersionString",
                                      "creatorVersionBuild", "creatorVersionString", "documentData"}));
  EXPECT_EQ(CoreFoundation::Value(opened->plist, "CFBundleInfoDictionaryVersion", framework::Variant()).utf8(), "6.0");
  EXPECT_EQ(CoreFoundation::Value(opened->plist, "creatorVersionString", framework::Variant()).utf8(),
            Mervane2015::versionString().toUTF8());
  // The identifier file holds the info string and a line feed, nothing else.
  EXPECT_EQ(readFile(dir.file(std::string("Card.cardsU/") + kIdentifierFile)), "Made with Merrowick 1.0 (1)\n");
  // This tag is found in the XML form only, so a save writes text even though Open also accepts
  // binary.
  EXPECT_NE(readFile(dir.file("Card.cardsU/info.plist")).find("<plist"), std::string::npos);
}

TEST(filePackageSaveData, AnUnwritableIdentifierFileIsOnlyLogged) {
  OpenTempDir dir;
  filePackagePtr package = create(dir.file("Card.cardsU"));
  ::mkdir(dir.file(std::string("Card.cardsU/") + kIdentifierFile).c_str(), 0777);  // a folder in its place
  framework::SystemLog::Capture log;
  framework::ui::MessageDialogRecorder dialogs;
  // The save counts as successful because info.plist, from which Open reads, was written. The
  // folder standing in the identifier file's place costs only a line in the log.
  EXPECT_TRUE(package->saveData());
  EXPECT_TRUE(dialogs.dialogs().empty());
  EXPECT_NE(
      std::find(log.lines().begin(), log.lines().end(), "filePackage.saveDataUnable to update the identifier file."),
      log.lines().end());
}

TEST(filePackageSaveData, AFailedWriteKeepsThePreviousDescription) {
  OpenTempDir dir;
  filePackagePtr package = create(dir.file("Card.cardsU"));
  package->setGetInfoString("first");
  ASSERT_TRUE(package->saveData());
  // Read before the second save, to compare the file byte by byte afterwards.
  const std::string before = readFile(dir.file("Card.cardsU/info.plist"));
  ::chmod(dir.file("Card.cardsU").c_str(), 0555);
  // The child works on its own copy of the package object, so "second" never reaches the object in
  // the parent. What both share is the disk, which is why the file is compared after the child has
  // ended.
  const int result = testing_support::runInChild([&] {
    dropRootInChild();
    framework::ui::MessageDialogRecorder dialogs;
    package->setGetInfoString("second");
    if (package->saveData()) return 1;
    if (dialogs.dialogs().size() != 1) return 2;
    if (dialogs.dialogs()[0].message != "There was an error while trying to save the document \"Card.cardsU\" to disk.")
      return 3;
    return dialogs.dialogs()[0].explanation == "Unable to create the plist data." ? 0 : 4;
  });
  ::chmod(dir.file("Card.cardsU").c_str(), 0755);
  EXPECT_EQ(result, 0);
  // The failed save must not have emptied, shortened or changed the earlier description.
  EXPECT_EQ(readFile(dir.file("Card.cardsU/info.plist")), before);
}

TEST(filePackage, DisplayErrorReplacesTheFileNameIgnoringCase) {
  // The placeholder is in capitals here, unlike the "<filePath>" and "<appName>" of the other
  // texts, to show that case does not matter when it is replaced.
  framework::Localized::define("en", "filePackage.kOpenErrorHeader", "Open <FILENAME> failed");
  framework::ui::MessageDialogRecorder dialogs;
  filePackage::displayError(1, "a.cardsU", "why", 1);
  // Done before the assertions, so a failed one cannot leave the changed text in place for later
  // tests. The recorder already holds the finished message.
  framework::Localized::reset();
  ASSERT_EQ(dialogs.dialogs().size(), 1u);
  EXPECT_EQ(dialogs.dialogs()[0].message, "Open a.cardsU failed");
  EXPECT_EQ(dialogs.dialogs()[0].explanation, "why");
}

}  // namespace
