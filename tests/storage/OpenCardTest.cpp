/*
 * Saves, opens, duplicates and reverts real cards in a temporary data folder and compares the
 * resulting package files, image references and recorded dialogs. The OpenCard fixture points
 * XDG_DATA_HOME at that folder and holds a CardWorld, which registers the kinds and resets the
 * image references, recent menu and attachment loader. Most tests build a card with cardShowing,
 * save it, and read the package back from disk. Failures come about in two ways: WriteRefusal
 * lowers the process's file size limit at a chosen change, and permission failures run in a child
 * process that has given up root. The hook, the limit, the loader and the reference list are
 * process-wide, so a test that sets one must leave it restored for the next.
 */
#include "storage/simpleCardDocument.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QImage>
#include <filesystem>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "images/graphicElement.h"
#include "images/imageCoreElement.h"
#include "images/imageElementKinds.h"
#include "images/imageKinds.h"
#include "images/imageLibrary.h"
#include "images/imageManagement.h"
#include "images/openFile.h"
#include "model/page.h"
#include "platform/corefoundation/CFString.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/native/ServiceClasses.h"
#include "platform/runtime/Registry.h"
#include "storage/TQRecentItems.h"
#include "storage/cardManagement.h"
#include "storage/filePackage.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ImageFixtures.h"

namespace {

namespace fs = std::filesystem;
using namespace storage_testing;
using testing_support::readFile;
using testing_support::writeFile;

// Refuses one write the way a full disk does: at the chosen file-system
// change the per-file size limit drops to nothing (SIGXFSZ ignored, so the
// write fails with "File too large"); the next change lifts it again.
class WriteRefusal {
 public:
  using Choice = bool (*)(const char* change, const std::string& path);
  // The limit in force is read first because lift() puts back exactly that value. The state is
  // static, so two refusals must not be alive at once: the second would take over the first one's
  // choice.
  explicit WriteRefusal(Choice choice) {
    ::getrlimit(RLIMIT_FSIZE, &unlimited_);
    choice_ = choice;
    refused_ = false;
    previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    // Set last, so that a change cannot reach atChange before the choice and the cleared flag are
    // in place.
    framework::fileSystemChangeHook = &WriteRefusal::atChange;
  }
  // The hook goes first so that no later change can lower the limit again. The limit is lifted
  // while SIGXFSZ is still ignored; with the default action restored earlier, a write over the
  // limit would end the test program.
  ~WriteRefusal() {
    framework::fileSystemChangeHook = nullptr;
    lift();
    ::signal(SIGXFSZ, previousSignal_);
    choice_ = nullptr;
  }
  WriteRefusal(const WriteRefusal&) = delete;
  WriteRefusal& operator=(const WriteRefusal&) = delete;
  // The chosen change came (and its write was refused).
  static bool refused() { return refused_; }

 private:
  // Runs ahead of each announced change, so a limit set here hits the write that follows it and
  // lasts until the next change or the destructor.
  static void atChange(const char* change, const std::string& path) {
    lift();
    // After one refusal the flag keeps later changes from being refused even if they match, so the
    // cleanup after the failure can write normally.
    if (!choice_ || refused_ || !choice_(change, path)) return;
    refused_ = true;
    // Copying the saved limit keeps its hard maximum. Only the soft limit drops to 0, since a
    // process without privileges could not raise a lowered hard limit again.
    struct rlimit nothing = unlimited_;
    nothing.rlim_cur = 0;
    ::setrlimit(RLIMIT_FSIZE, &nothing);
  }
  static void lift() { ::setrlimit(RLIMIT_FSIZE, &unlimited_); }

  // Static because atChange is a static function and has no object to read its state from.
  static inline Choice choice_ = nullptr;
  static inline bool refused_ = false;
  static inline struct rlimit unlimited_ {};
  static inline sighandler_t previousSignal_ = SIG_DFL;
};

bool contains(const std::string& path, const char* part) { return path.find(part) != std::string::npos; }

class windowHost : public cardDocumentHost {
 public:
  undoControlPtr engine = std::make_shared<undoControl>();
  undoControlPtr undoEngine() override { return engine; }
};

// The registrations, recorders and menu a card test needs, in a test or in
// a child part (which finds the data folder through the XDG_DATA_HOME it
// inherits).
struct CardWorld {
  framework::ui::MessageDialogRecorder dialogs;
  framework::ui::MenuItem fileMenu{"File"};

  // References left by an earlier test in the same process are dropped here, so that a UUID such
  // as "U" cannot resolve to another test's photo.
  CardWorld() {
    native::registerServiceClasses();
    pageLayout::registerImageKinds();
    pageLayout::registerImageElementKinds();
    imageManagement::resetForTests();
    TQRecentItems::InstallRecentMenu(&fileMenu, 0);
  }
  // The menu pointer is cleared because fileMenu dies with this object, and the loader because
  // tests install lambdas that capture their own locals by reference.
  ~CardWorld() {
    TQRecentItems::myMenu = nullptr;
    simpleCardDocument::setAttachmentLoader(nullptr);
    imageManagement::resetForTests();
  }
  // Not copyable: TQRecentItems holds the address of this object's fileMenu.
  CardWorld(const CardWorld&) = delete;
  CardWorld& operator=(const CardWorld&) = delete;
};

std::string library() { return cardManagement::usersCards()->nativePath(); }

// A JPEG of the user's in the folder, outside the library, referenced with
// the UUID.
imageManagement::imageRefPtr userPhotoIn(const std::string& folder, const std::string& name, const std::string& uuid) {
  const std::string path = folder + "/" + name;
  EXPECT_TRUE(testing_support::saveImage(testing_support::cornerPattern(16, 12, false), path, "jpegsave"));
  auto reference = imageManagement::openFile(framework::FolderItem::create(path), "file", false);
  // The UUID, not the user's file name, names the attachment: IMG_1.JPG with the UUID "U" is
  // attached as U.JPG, the extension keeping its case.
  reference->UUID = framework::String(uuid);
  return reference;
}

pageLayout::elementPtr graphicOf(const imageManagement::imageRefPtr& reference) {
  auto graphic = std::make_shared<pageLayout::graphicElement>();
  graphic->setSizeFromRect(CoreGraphics::makeRect(10, 10, 40, 30));
  graphic->image = reference;
  // Counts the graphic's use of the reference. A test that swaps the image on a graphic must
  // release the old reference and retain the new one to keep the counts right.
  reference->retain();
  return graphic;
}

// A new card with a graphic of each reference on its front page.
simpleCardDocumentPtr cardShowing(const std::vector<imageManagement::imageRefPtr>& references,
                                  const std::string& container = "X") {
  // No window is set, so undo history is saved only in tests that call setWindow themselves.
  auto card = simpleCardDocument::createBlank(nullptr);
  card->containerID = container;
  for (const auto& reference : references) card->myCard->pages[0]->addElement(graphicOf(reference));
  return card;
}

// Counts through the shared document manager, the way the program asks it, rather than by reading
// the list file.
int64_t recentCount() {
  native::Object* urls = native::guardedSend(TQRecentItems::sharedDocumentManager(), "recentDocumentURLs").object();
  return native::guardedSend(urls, "count").int64Value();
}

std::vector<std::string> historyNames(const framework::FolderItemPtr& package) {
  return namesIn(package->nativePath() + "/documentHistory");
}

class OpenCard : public testing::Test {
 protected:
  // The member order matters: the folder must exist before dataHome reads its path, and the
  // variable must be set before CardWorld starts. Destruction runs the other way, so the world is
  // torn down while its folder is still there.
  OpenTempDir data;
  testing_support::ScopedEnv dataHome{"XDG_DATA_HOME", data.path().c_str()};
  CardWorld world;
  // Short names for parts of world, which therefore has to be declared before them.
  framework::ui::MessageDialogRecorder& dialogs = world.dialogs;
  framework::ui::MenuItem& fileMenu = world.fileMenu;

  imageManagement::imageRefPtr userPhoto(const std::string& name, const std::string& uuid) {
    return userPhotoIn(data.path(), name, uuid);
  }
};

TEST_F(OpenCard, TheFirstSaveMakesTheWholePackageInItsCardFolder) {
  auto card = cardShowing({});
  EXPECT_EQ(card->cardName, "Untitled card");
  // Set by hand so that the later check proves the save cleared it, not that it was never set.
  card->dirty = true;
  card->save(nullptr, false);
  ASSERT_TRUE(card->file);
  EXPECT_EQ(card->file->nativePath(), library() + "/X/Untitled card.cardsU");
  EXPECT_EQ(namesIn(card->file->nativePath()),
            (std::vector<std::string>{kIdentifierFile, "QuickLook", "_preview.jpg", "attachments", "documentHistory",
                                      "info.plist"}));
  EXPECT_TRUE(historyNames(card->file).empty());
  EXPECT_FALSE(card->dirty);
  EXPECT_EQ(recentCount(), 1);
  EXPECT_TRUE(dialogs.dialogs().empty());

  auto package = filePackage::Open(card->file);
  ASSERT_TRUE(package);
  EXPECT_EQ(corefoundation::CFStringGetUTF8(
                corefoundation::cf_cast<corefoundation::StringObject>(package->documentData()->GetValue("cardName"))),
            "Untitled card");
  // rfind with position 0 matches only at the start, so this is a "begins with" test.
  EXPECT_EQ(package->GetInfoString().rfind("Made with ", 0), 0u);
  // This card has no window and so no undo engine to take a history from.
  EXPECT_FALSE(package->documentData()->HasKey("undoStack"));

  EXPECT_FALSE(card->revertAvailable());
  card->save(nullptr, true);
  const auto history = historyNames(card->file);
  // One saved version is two files, a property list and a JPEG.
  ASSERT_EQ(history.size(), 2u);
  // Picks whichever of the two is not the JPEG, so the test does not depend on how their names
  // sort. The length check keeps substr from being given a wrapped-around start for a very short
  // name.
  const std::string plist =
      history[0].size() > 4 && history[0].substr(history[0].size() - 4) == ".jpg" ? history[1] : history[0];
  EXPECT_EQ(readFile(card->file->nativePath() + "/documentHistory/" + plist),
            readFile(card->file->nativePath() + "/info.plist"));
  EXPECT_TRUE(card->revertAvailable());
}

TEST_F(OpenCard, AUserPhotoIsAttachedOnceAndTheReferencePointsAtTheCopy) {
  auto photo = userPhoto("IMG_1.JPG", "U");
  const std::string original = readFile(photo->file->nativePath());
  windowHost host;
  // The deleter does nothing because host lives on the stack. It is declared before the card so
  // that it outlives it.
  auto shared = std::shared_ptr<cardDocumentHost>(&host, [](cardDocumentHost*) {});
  auto card = cardShowing({photo});
  card->setWindow(shared);
  card->save(nullptr, false);
  const std::string attached = card->file->nativePath() + "/attachments/U.JPG";
  EXPECT_EQ(readFile(attached), original);
  EXPECT_EQ(photo->file->nativePath(), attached);
  EXPECT_TRUE(fs::exists(data.file("IMG_1.JPG")));
  EXPECT_TRUE(filePackage::Open(card->file)->documentData()->HasKey("undoStack"));

  // Static so that the hook below can use it without a capture; cleared because it would keep its
  // contents if the test ran again in the same process.
  static std::vector<std::string> changed;
  changed.clear();
  framework::fileSystemChangeHook = [](const char*, const std::string& path) {
    if (path.find("/attachments/") != std::string::npos) changed.push_back(path);
  };
  // The photo now lies in the package, so a second save must not touch the attachments at all, not
  // even to rewrite the same bytes.
  card->save(nullptr, false);
  framework::fileSystemChangeHook = nullptr;
  // changed.front() is evaluated only when the check fails, and then the vector is not empty.
  EXPECT_TRUE(changed.empty()) << changed.front();
  EXPECT_EQ(readFile(attached), original);
}

TEST_F(OpenCard, PruningKeepsWhatTheCardItsHistoryOrASavedVersionNames) {
  auto photo = userPhoto("IMG_1.JPG", "U");
  auto card = cardShowing({photo});
  // A saved version already in the package's place names SNAP.
  const std::string package = library() + "/X/Untitled card.cardsU";
  // Made before the first save, which has to put its package around the existing history without
  // dropping it.
  fs::create_directories(package + "/documentHistory");
  auto snapshot = std::make_shared<CFDictionary>();
  auto snapshotData = std::make_shared<CFDictionary>();
  // A bare string in place of real pages is enough: the saved version counts as naming SNAP
  // wherever the text stands in it.
  CoreFoundation::Value(snapshotData, "pages") = framework::Variant(framework::String("SNAP"));
  CoreFoundation::Value(snapshot, "documentData") = framework::Variant(snapshotData);
  CoreFoundation::CFTypeWriteToDisk(
      snapshot, framework::FolderItem::create(package + "/documentHistory/2020-01-01%2000%3A00%3A00.plist"), 100);
  card->save(nullptr, false);
  const std::string attachments = card->file->nativePath() + "/attachments/";
  // Added after the first save, so that it is the second one that decides what to prune.
  writeFile(attachments + "ORPHAN.png", "x");
  writeFile(attachments + "DEAD.jpg", "x");
  writeFile(attachments + "SNAP.jpg", "x");
  fs::create_directory(attachments + "folder");

  // A graphic of DEAD was deleted: only the saved undo history names it.
  auto deadRef = std::make_shared<imageManagement::imageRef>();
  deadRef->UUID = "DEAD";
  deadRef->location = "card";
  deadRef->file = framework::FolderItem::create(attachments + "DEAD.jpg");
  imageManagement::item.push_back(deadRef);
  windowHost host;
  auto shared = std::shared_ptr<cardDocumentHost>(&host, [](cardDocumentHost*) {});
  card->setWindow(shared);
  auto dead = graphicOf(deadRef);
  card->myCard->pages[0]->addElement(dead);
  // Records the deletion in the undo engine, with index 1 because the photo's graphic is at 0. The
  // element itself is taken off the page by the next line, leaving the undo history as the only
  // holder of DEAD.
  host.engine->deleteObject(framework::Variant(framework::ObjectPtr(dead)), 1, "Delete");
  card->myCard->pages[0]->removeElement(1);

  framework::SystemLog::Capture log;
  card->save(nullptr, false);
  // U is on the card, DEAD in the undo history and SNAP in the saved version; the folder stays
  // because it is not a file. ORPHAN is named by none of them and goes.
  EXPECT_EQ(namesIn(attachments), (std::vector<std::string>{"DEAD.jpg", "SNAP.jpg", "U.JPG", "folder"}));
  EXPECT_TRUE(log.contains("simpleCardDocument.save unattachedFile: ORPHAN.png was removed"));
}

TEST_F(OpenCard, AFailedCopyKeepsTheReferenceAndTheCardDirty) {
  auto photo = userPhoto("IMG_2.jpg", "V");
  // Deleted after the reference was opened, so the reference is valid but its copy must fail.
  fs::remove(photo->file->nativePath());
  const std::string source = photo->file->nativePath();
  auto card = cardShowing({photo});
  card->dirty = true;
  framework::SystemLog::Capture log;
  card->save(nullptr, false);
  // The second save fails in the same way and shows that the dialog is not repeated.
  card->save(nullptr, false);
  EXPECT_EQ(photo->file->nativePath(), source);
  EXPECT_TRUE(card->dirty);
  EXPECT_TRUE(log.contains("simpleCardDocument.save unable to attach V.jpg"));
  ASSERT_EQ(dialogs.dialogs().size(), 1u);  // once per card
  // The user is told the name of their own file, while the log names the attachment it would have
  // become.
  EXPECT_NE(dialogs.dialogs()[0].message.find("IMG_2.jpg"), std::string::npos);
  // The card is still dirty, so autoSave does try, and reports false because the photo still
  // cannot be attached.
  EXPECT_FALSE(card->autoSave());
}

TEST_F(OpenCard, ALibraryPictureIsCopiedButKeepsItsPlace) {
  const std::string libraryPath = imageManagement::userLibraryFolder()->nativePath() + "/Balloons.png";
  fs::create_directories(imageManagement::userLibraryFolder()->nativePath());
  ASSERT_TRUE(testing_support::saveImage(testing_support::cornerPattern(8, 8, false), libraryPath, "pngsave"));
  auto picture = imageManagement::openFile(framework::FolderItem::create(libraryPath), "library", false);
  picture->UUID = "B";
  imageManagement::item.push_back(picture);
  auto card = cardShowing({picture});
  card->save(nullptr, false);
  EXPECT_EQ(readFile(card->file->nativePath() + "/attachments/B.png"), readFile(libraryPath));
  // Unlike a user's photo, whose reference moves to the attached copy, a library picture gets a
  // copy in the package while the reference stays on the library file.
  EXPECT_EQ(picture->file->nativePath(), libraryPath);
  EXPECT_EQ(picture->location, framework::String("library"));
}

// The whole case runs in a child without root rights (the image encoder's
// threads must not be started before the fork).
// A save whose description cannot be written, in the data folder args[0],
// as a user whom the package's permissions stop.
MERROWICK_CHILD_PART(FailedDescriptionWrite) {
  // Must come first: root is not stopped by permission bits, so the chmod below would have no
  // effect.
  dropRootInChild();
  CardWorld world;
  auto card = cardShowing({});
  card->save(nullptr, false);
  if (!card->file) return 10;
  const std::string package = card->file->nativePath();
  // Kept to show that a failed save does not touch the recent items list either.
  const std::string listBefore = readFile(args.at(0) + "/recently-used.xbel");
  auto photo = userPhotoIn(args.at(0), "IMG_3.jpg", "W");
  const std::string source = photo->file->nativePath();
  card->myCard->pages[0]->addElement(graphicOf(photo));
  ::chmod(package.c_str(), 0555);
  // The package folder is now read-only but its attachments folder is not, so the photo can be
  // copied before the description fails. That is the case where a half-done save would leave
  // something behind.
  card->dirty = true;
  card->save(nullptr, true);
  ::chmod(package.c_str(), 0755);
  // Each check returns its own number, so the parent's comparison with 0 shows which one failed.
  if (!card->dirty) return 1;
  if (!historyNames(card->file).empty()) return 2;
  if (photo->file->nativePath() != source) return 3;
  if (readFile(args.at(0) + "/recently-used.xbel") != listBefore) return 4;
  if (fs::exists(package + "/attachments/W.jpg")) return 5;  // the failed save's copy goes with it
  // With the permissions back, the same card saves without any repair: the reference still pointed
  // at the user's file and could be copied again.
  card->save(nullptr, false);
  if (card->dirty || photo->file->nativePath() != package + "/attachments/W.jpg") return 6;
  return 0;
}

TEST_F(OpenCard, AFailedDescriptionWriteChangesNoReferenceAndNoHistory) {
  EXPECT_EQ(testing_support::runChildPart("FailedDescriptionWrite", {data.path()}), 0);
}

TEST_F(OpenCard, NamesThatLeaveTheLibraryAreRefused) {
  auto card = cardShowing({});
  card->cardName = "../../Escaped";
  card->save(nullptr, false);
  EXPECT_FALSE(card->file);
  card->cardName = "Fine";
  // A container named ".." would put the card beside the library instead of inside it. The card
  // name is valid again by now, so this refusal is due to the container alone.
  card->containerID = "..";
  card->save(nullptr, false);
  EXPECT_FALSE(card->file);
  EXPECT_EQ(dialogs.dialogs().size(), 2u);
  const std::string disk = framework::FolderItem(library()).volumeName();
  for (const auto& shown : dialogs.dialogs()) {
    SCOPED_TRACE(shown.explanation);
    EXPECT_NE(shown.explanation.find("on the disk \"" + disk + "\""), std::string::npos) << "the disk is named";
    EXPECT_EQ(shown.explanation.find('<'), std::string::npos) << "no placeholder is left";
  }
  EXPECT_FALSE(fs::exists(data.path() + "/Escaped.cardsU"));

  card->containerID = "Y";
  card->save(nullptr, false);
  ASSERT_TRUE(card->file);
  const auto copy = simpleCardDocument::duplicate(card->file, "../Outside.cardsU");
  // duplicate returns an item even when it refuses, so callers have to ask whether it exists.
  EXPECT_FALSE(copy->exists());
  EXPECT_EQ(namesIn(library()), (std::vector<std::string>{"Y"}));
}

TEST_F(OpenCard, AutoSaveOfACleanCardWritesNothing) {
  auto card = cardShowing({});
  EXPECT_FALSE(card->autoSave());
  EXPECT_FALSE(card->file);
  // Not even the card's folder is made when there is nothing to save.
  EXPECT_FALSE(fs::exists(library() + "/X"));
  card->dirty = true;
  EXPECT_TRUE(card->autoSave());
  EXPECT_TRUE(card->file->exists());
}

TEST_F(OpenCard, OpeningLoadsTheAttachmentsBeforeTheCard) {
  auto photo = userPhoto("IMG_1.JPG", "U");
  auto saved = cardShowing({photo});
  saved->save(nullptr, false);
  // Forgets the references of the saving card, so the opened one can resolve its image only
  // through what the loader brings in.
  imageManagement::resetForTests();

  std::vector<std::string> calls;
  simpleCardDocument::setAttachmentLoader(
      [&](const framework::FolderItemPtr& folder, const framework::String& location) {
        // Records the call and then does the real loading, as the image checks below need the
        // references.
        calls.push_back("load " + folder->name() + " " + location.toUTF8());
        imageManagement::loadLibrary(folder, location);
      });
  auto opened = simpleCardDocument::createWithFile(saved->file);
  ASSERT_TRUE(opened);
  EXPECT_EQ(calls, (std::vector<std::string>{"load attachments card"}));
  // The container is not passed in; it comes from the folder the package lies in.
  EXPECT_EQ(opened->containerID, "X");
  EXPECT_EQ(opened->cardName, "Untitled");
  EXPECT_FALSE(opened->undoStack);
  ASSERT_TRUE(opened->myCard->setup);
  auto graphic = std::dynamic_pointer_cast<pageLayout::imageCoreElement>(opened->myCard->pages[0]->item.at(0));
  ASSERT_TRUE(graphic && graphic->image);
  EXPECT_EQ(graphic->image->location, framework::String("card"));
  EXPECT_TRUE(graphic->image->file->exists());
}

TEST_F(OpenCard, OpeningReadsTheUndoHistoryOnlyAsADictionaryAndRefusesMissingCardData) {
  auto card = cardShowing({});
  card->save(nullptr, false);
  auto package = filePackage::Open(card->file);
  auto description = package->documentData();
  struct Case {
    const char* name;
    framework::Variant history;
    bool kept;
  };
  // Both cards must open. A history of the wrong type is dropped rather than treated as a broken
  // card.
  const Case cases[] = {
      {"dictionary", framework::Variant(std::make_shared<CFDictionary>()), true},
      {"text", framework::Variant(framework::String("undo")), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CoreFoundation::Value(description, "undoStack") = c.history;
    package->setDocumentData(description);
    ASSERT_TRUE(package->saveData());
    auto opened = simpleCardDocument::createWithFile(card->file);
    ASSERT_TRUE(opened);
    EXPECT_EQ(bool(opened->undoStack), c.kept);
  }

  package->plist->Remove("documentData");
  ASSERT_TRUE(package->saveData());
  // Stays 0 because the card data is checked before the attachments are loaded, so a refused card
  // adds no references.
  int loads = 0;
  simpleCardDocument::setAttachmentLoader([&](const framework::FolderItemPtr&, const framework::String&) { ++loads; });
  const size_t before = dialogs.dialogs().size();
  EXPECT_FALSE(simpleCardDocument::createWithFile(card->file));
  EXPECT_EQ(loads, 0);
  ASSERT_EQ(dialogs.dialogs().size(), before + 1);
  EXPECT_EQ(dialogs.dialogs().back().explanation, filePackage::kOpenMissingData());
}

TEST_F(OpenCard, RevertAvailableIsCachedAndAsksABrokenPackageNothing) {
  auto card = cardShowing({});
  card->save(nullptr, false);
  EXPECT_FALSE(card->revertAvailable());
  // Written behind the card's back, so the cached answer is out of date until a save with history
  // renews it.
  writeFile(card->file->nativePath() + "/documentHistory/2020-01-01%2000%3A00%3A00.plist", "<plist/>");
  EXPECT_FALSE(card->revertAvailable());  // cached
  card->save(nullptr, true);
  EXPECT_TRUE(card->revertAvailable());

  auto broken = simpleCardDocument::createBlank(nullptr);
  broken->file = framework::FolderItem::create(data.file("Broken.cardsU"));
  fs::create_directories(broken->file->nativePath());
  writeFile(broken->file->nativePath() + "/info.plist", "not a property list");
  const size_t before = dialogs.dialogs().size();
  EXPECT_FALSE(broken->revertAvailable());
  // The value 1 is what the cache holds after a "no", so the broken package is not read again on
  // the next call.
  EXPECT_EQ(broken->mrevertAvailable, 1);
  EXPECT_EQ(dialogs.dialogs().size(), before);
}

TEST_F(OpenCard, DuplicateCopiesLinksAsLinksAndLeavesNothingWhenACopyFails) {
  auto card = cardShowing({});
  card->save(nullptr, false);
  auto copy = simpleCardDocument::duplicate(card->file, "Copy.cardsU");
  ASSERT_TRUE(copy->exists());
  EXPECT_EQ(copy->name(), "Copy.cardsU");
  // The preview must stay a link in the copy; following it would store the picture a second time.
  EXPECT_TRUE(isLink(copy->nativePath() + "/QuickLook/Preview.jpg"));
  EXPECT_EQ(readFile(copy->nativePath() + "/info.plist"), readFile(card->file->nativePath() + "/info.plist"));

  const std::string unreadable = card->file->nativePath() + "/attachments/secret.jpg";
  writeFile(unreadable, "x");
  ::chmod(unreadable.c_str(), 0);
  // The library is opened to everyone next, so that the child's other user can start the copy
  // there. The failure then comes from the unreadable attachment, not from creating the folder.
  const auto foldersBefore = namesIn(library());
  ::chmod(library().c_str(), 0777);
  const int result = testing_support::runInChild([&] {
    // Root could read a file of mode 0, and the copy would succeed.
    dropRootInChild();
    framework::ui::MessageDialogRecorder childDialogs;
    auto failed = simpleCardDocument::duplicate(card->file, "Failed.cardsU");
    if (failed->exists()) return 1;
    // The listing must match exactly, so a half-made copy under a temporary name would be found
    // too.
    if (namesIn(library()) != foldersBefore) return 2;
    if (childDialogs.dialogs().size() != 1 ||
        childDialogs.dialogs()[0].explanation !=
            filePackage::unableToCreateTheDocumentOn(framework::FolderItem::create(library())))
      return 3;
    return 0;
  });
  ::chmod(unreadable.c_str(), 0644);
  EXPECT_EQ(result, 0);
}

// Each write of a save refused in turn, for a save and for a saved
// version: the save ends there, the card reopens as it was with every
// photo (the old one, which only its description names, included), the
// history is unchanged, and the next save succeeds.
TEST_F(OpenCard, ASaveWithARefusedWriteLeavesTheCardAsItWas) {
  struct Case {
    const char* name;
    WriteRefusal::Choice refuse;
    // Without a saved version nothing is written to documentHistory, so the refusal would never
    // come. The first pass therefore runs four cases and the second five, in the containers R1 to
    // R9.
    bool onlyWithSavedVersion;
  };
  const Case cases[] = {
      {"a new photo",
       [](const char* change, const std::string& path) {
         return std::string(change) == "write" && contains(path, "/attachments/.NEW");
       },
       false},
      {"a replaced photo",
       [](const char* change, const std::string& path) {
         return std::string(change) == "write" && contains(path, "/attachments/.REPLACING");
       },
       false},
      {"the description",
       [](const char* change, const std::string& path) {
         return std::string(change) == "write" && contains(path, "/.info.plist.");
       },
       false},
      {"the preview",
       [](const char* change, const std::string& path) {
         // The encoder writes through its own temporary beside the preview's.
         return std::string(change) == "create" && contains(path, "/.._preview.jpg.");
       },
       false},
      {"the saved version",
       [](const char* change, const std::string& path) {
         return std::string(change) == "write" && contains(path, "/documentHistory/.");
       },
       true},
  };
  int round = 0;
  for (const bool savedVersion : {false, true}) {
    for (const Case& c : cases) {
      if (c.onlyWithSavedVersion && !savedVersion) continue;
      SCOPED_TRACE(std::string(c.name) + (savedVersion ? ", saving a version" : ", saving"));
      const std::string container = "R" + std::to_string(++round);
      // The same UUIDs come back each round and must not resolve to the photos of the round
      // before.
      imageManagement::resetForTests();
      auto old = userPhoto(container + "-old.jpg", "OLD");
      const std::string oldBytes = readFile(old->file->nativePath());
      auto card = cardShowing({old}, container);
      card->save(nullptr, false);
      ASSERT_TRUE(card->file && !card->dirty);
      const std::string package = card->file->nativePath();
      const auto historyBefore = historyNames(card->file);
      const std::string descriptionBefore = readFile(package + "/info.plist");

      // The old photo is replaced on its graphic and a new photo added.
      auto graphic = std::dynamic_pointer_cast<pageLayout::imageCoreElement>(card->myCard->pages[0]->item.at(0));
      auto replacing = userPhoto(container + "-replacing.jpg", "REPLACING");
      // Pairs with the retain in graphicOf. From here on only the description on disk still names
      // OLD.
      graphic->image->release(false);
      graphic->image = replacing;
      replacing->retain();
      auto added = userPhoto(container + "-new.jpg", "NEW");
      card->myCard->pages[0]->addElement(graphicOf(added));
      card->dirty = true;

      const size_t dialogsBefore = dialogs.dialogs().size();
      {
        // The block limits the refusal to this one save; the checks and the retry after it run
        // with normal writes.
        WriteRefusal refusal(c.refuse);
        card->save(nullptr, savedVersion);
        // Without this a change of temporary file names could leave nothing refused, and the round
        // would prove nothing about failures.
        EXPECT_TRUE(WriteRefusal::refused());
      }
      EXPECT_TRUE(card->dirty);
      EXPECT_GT(dialogs.dialogs().size(), dialogsBefore);
      EXPECT_EQ(readFile(package + "/info.plist"), descriptionBefore);
      EXPECT_EQ(historyNames(card->file), historyBefore);
      // The copies of NEW and REPLACING must be gone, and OLD must not be pruned, although the
      // card in memory no longer shows it.
      EXPECT_EQ(namesIn(package + "/attachments"), (std::vector<std::string>{"OLD.jpg"}));
      EXPECT_EQ(replacing->file->nativePath(), data.file(container + "-replacing.jpg"));
      // The reopened card has to find its photo from the disk alone. The first card keeps its own
      // shared references, so it can still be saved below.
      imageManagement::resetForTests();
      auto reopened = simpleCardDocument::createWithFile(card->file);
      ASSERT_TRUE(reopened);
      // One graphic, not two: the added photo never reached the description.
      ASSERT_EQ(reopened->myCard->pages[0]->item.size(), 1u);
      auto shown = std::dynamic_pointer_cast<pageLayout::imageCoreElement>(reopened->myCard->pages[0]->item.at(0));
      ASSERT_TRUE(shown && shown->image && shown->image->file);
      EXPECT_EQ(shown->image->UUID, framework::String("OLD"));
      EXPECT_EQ(readFile(shown->image->file->nativePath()), oldBytes);

      card->save(nullptr, savedVersion);
      EXPECT_FALSE(card->dirty);
      // OLD goes even when a version is saved, since pruning keeps what a version names: the
      // version holds the new description, not the old one.
      EXPECT_EQ(namesIn(package + "/attachments"), (std::vector<std::string>{"NEW.jpg", "REPLACING.jpg"}));
      // The property list and JPEG of one version make 2; a plain save adds nothing.
      EXPECT_EQ(historyNames(card->file).size(), historyBefore.size() + (savedVersion ? 2 : 0));
    }
  }
}

// A first save refused part-way leaves nothing in the library.
TEST_F(OpenCard, AFirstSaveWithARefusedWriteLeavesNoCard) {
  auto card = cardShowing({userPhoto("IMG_1.JPG", "U")}, "FIRST");
  card->dirty = true;
  {
    WriteRefusal refusal([](const char* change, const std::string& path) {
      return std::string(change) == "write" && contains(path, "/.info.plist.");
    });
    card->save(nullptr, false);
    EXPECT_TRUE(WriteRefusal::refused());
  }
  EXPECT_TRUE(card->dirty);
  EXPECT_FALSE(card->file);
  // The container folder must go too, not just the package, or an empty folder would stay in the
  // library.
  EXPECT_FALSE(fs::exists(library() + "/FIRST"));
  EXPECT_TRUE(cardManagement::cardFiles().empty());
  card->save(nullptr, false);
  ASSERT_TRUE(card->file);
  EXPECT_EQ(card->file->nativePath(), library() + "/FIRST/Untitled card.cardsU");
  // The retry uses the same place, with no temporary or numbered second package beside it.
  EXPECT_EQ(namesIn(library() + "/FIRST"), (std::vector<std::string>{"Untitled card.cardsU"}));
}

}  // namespace
