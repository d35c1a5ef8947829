// A save of a card with a new photo, cut off before each of its file-system
// changes, leaves a card that opens with every image reference resolved;
// a first save or a duplicate cut off leaves no card, and what they left
// goes at the next library scan or open. The saves run in fresh starts of
// the test program, which the parent kills or which kill themselves.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "images/graphicElement.h"
#include "images/imageCoreElement.h"
#include "images/imageElementKinds.h"
#include "images/imageKinds.h"
#include "images/imageManagement.h"
#include "images/openFile.h"
#include "model/page.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/native/ServiceClasses.h"
#include "storage/cardManagement.h"
#include "storage/simpleCardDocument.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/ChangeKiller.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ImageFixtures.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;

void registerKinds() {
  native::registerServiceClasses();
  pageLayout::registerImageKinds();
  pageLayout::registerImageElementKinds();
}

// Saves the card, killed before change `killAt` of the save (never for
// -1); the count of changes goes to "<container>.count" in `folder`. 0
// when the save succeeded, 2 when it failed.
int saveCountingChanges(simpleCardDocument& card, const std::string& folder, const std::string& container,
                        bool storeHistory, long killAt) {
  testing_support::startCountingChanges(killAt);
  card.save(nullptr, storeHistory);
  const long changes = testing_support::stopCountingChanges();
  testing_support::writeFile(folder + "/" + container + ".count", std::to_string(changes));
  return card.dirty ? 2 : 0;
}

// Saves the card of the container once, then again with a new photo,
// killed before change args[1] of that second save (never for -1); the
// photo and the count of changes go into the folder args[2].
MERROWICK_CHILD_PART(SaveCardWithNewPhoto) {
  const std::string container = args.at(0);
  const long killAt = std::atol(args.at(1).c_str());
  const std::string folder = args.at(2);
  registerKinds();
  framework::ui::MessageDialogRecorder dialogs;
  auto card = simpleCardDocument::createBlank(nullptr);
  card->containerID = container;
  card->save(nullptr, false);
  const std::string photoPath = folder + "/" + container + ".jpg";
  if (!testing_support::saveImage(testing_support::cornerPattern(32, 24, false), photoPath, "jpegsave")) return 1;
  auto photo = imageManagement::openFile(framework::FolderItem::create(photoPath), "file", false);
  photo->UUID = "P" + container;
  auto graphic = std::make_shared<pageLayout::graphicElement>();
  graphic->setSizeFromRect(CoreGraphics::makeRect(10, 10, 40, 30));
  graphic->image = photo;
  photo->retain();
  card->myCard->pages[0]->addElement(graphic);
  return saveCountingChanges(*card, folder, container, true, killAt);
}

// The first save of a new card in the container args[0], killed before
// change args[1] (never for -1); the count of changes goes into the folder
// args[2].
MERROWICK_CHILD_PART(FirstSaveOfANewCard) {
  registerKinds();
  framework::ui::MessageDialogRecorder dialogs;
  auto card = simpleCardDocument::createBlank(nullptr);
  card->containerID = args.at(0);
  return saveCountingChanges(*card, args.at(2), args.at(0), false, std::atol(args.at(1).c_str()));
}

// Saves a new card in the container "original", then duplicates it, killed
// before the complete copy is renamed into place.
MERROWICK_CHILD_PART(DuplicateKilledBeforeItsRename) {
  registerKinds();
  framework::ui::MessageDialogRecorder dialogs;
  auto card = simpleCardDocument::createBlank(nullptr);
  card->containerID = "original";
  card->save(nullptr, false);
  if (!card->file) return 1;
  framework::FolderItem::setStepFault([](const std::string& step, const std::string&) {
    if (step == "rename") ::raise(SIGKILL);
    return 0;
  });
  simpleCardDocument::duplicate(card->file, "Copy.cardsU");
  return 2;
}

class OpenCardCrash : public testing::Test {
 protected:
  testing_support::TempDir data;
  testing_support::ScopedEnv dataHome{"XDG_DATA_HOME", data.path().c_str()};

  void SetUp() override { registerKinds(); }

  int saveInChild(const std::string& container, long killAt) {
    return testing_support::runChildPart("SaveCardWithNewPhoto", {container, std::to_string(killAt), data.path()});
  }

  int firstSaveInChild(const std::string& container, long killAt) {
    return testing_support::runChildPart("FirstSaveOfANewCard", {container, std::to_string(killAt), data.path()});
  }

  std::string library() const { return cardManagement::usersCards()->nativePath(); }

  // The leftover temporaries under the folder.
  static std::vector<std::string> leftoversIn(const std::string& folder) {
    std::vector<std::string> found;
    if (!fs::is_directory(folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      if (framework::isLeftoverTemporary(entry.path().string())) found.push_back(entry.path().string());
    return found;
  }

  // "" when the card opens and each of its images resolves to a file, and
  // the scan and the open left no temporary behind.
  std::string problemsOf(const std::string& container) {
    framework::ui::MessageDialogRecorder dialogs;
    imageManagement::resetForTests();
    cardManagement::cardFiles();
    const auto package = cardManagement::findCardByID(container);
    if (!package) return "no package";
    const auto card = simpleCardDocument::createWithFile(package);
    if (!card) return "the card does not open";
    if (!leftoversIn(package->nativePath() + "/attachments").empty())
      return "an attachment temporary " + leftoversIn(package->nativePath() + "/attachments")[0];
    if (!leftoversIn(library() + "/" + container).empty())
      return "a temporary " + leftoversIn(library() + "/" + container)[0];
    for (const auto& page : card->myCard->pages)
      for (const auto& element : page->item)
        if (auto image = std::dynamic_pointer_cast<pageLayout::imageCoreElement>(element)) {
          if (!image->image || image->image->location == framework::String("Missing")) return "a missing image";
          if (!image->image->file || !image->image->file->exists()) return "an image without its file";
        }
    return "";
  }
};

TEST_F(OpenCardCrash, AKillBeforeAnyChangeOfASaveWithANewPhotoLeavesACardThatOpensWhole) {
  ASSERT_EQ(saveInChild("whole", -1), 0);
  EXPECT_EQ(problemsOf("whole"), "");
  const long changes = std::atol(readFile(data.file("whole.count")).c_str());
  ASSERT_GT(changes, 5);
  for (long k = 1; k <= changes; ++k) {
    SCOPED_TRACE("killed before change " + std::to_string(k));
    const std::string container = "K" + std::to_string(k);
    EXPECT_EQ(saveInChild(container, k), -1);
    EXPECT_EQ(problemsOf(container), "");
  }
}

TEST_F(OpenCardCrash, AFirstSaveKilledBeforeItIsWholeLeavesNoCardAndTheScanRemovesIt) {
  // The library is there before the dry run, so that every run makes the
  // same changes.
  ASSERT_TRUE(cardManagement::usersCards());
  ASSERT_EQ(firstSaveInChild("whole", -1), 0);
  const long changes = std::atol(readFile(data.file("whole.count")).c_str());
  ASSERT_GT(changes, 5);
  for (long k = 1; k <= changes; ++k) {
    SCOPED_TRACE("killed before change " + std::to_string(k));
    const std::string container = "F" + std::to_string(k);
    EXPECT_EQ(firstSaveInChild(container, k), testing_support::kCrashed);
    const auto listed = cardManagement::cardFiles();
    const bool isListed = std::any_of(listed.begin(), listed.end(), [&](const framework::FolderItemPtr& package) {
      return package->parent()->name() == container;
    });
    if (isListed) {
      EXPECT_EQ(problemsOf(container), "");
    } else {
      EXPECT_FALSE(cardManagement::findCardByID(container));
      EXPECT_TRUE(!fs::exists(library() + "/" + container) || fs::is_empty(library() + "/" + container));
    }
  }
}

TEST_F(OpenCardCrash, ADuplicateKilledBeforeItsCopyIsInPlaceLeavesNothingAfterTheNextScan) {
  EXPECT_EQ(testing_support::runChildPart("DuplicateKilledBeforeItsRename", {}), testing_support::kCrashed);
  std::vector<std::string> halfCopies;
  for (const auto& folder : fs::directory_iterator(library()))
    for (const auto& entry : leftoversIn(folder.path().string())) halfCopies.push_back(entry);
  ASSERT_FALSE(halfCopies.empty());  // the kill left a hidden half-copy

  EXPECT_EQ(cardManagement::cardFiles().size(), 1u);
  EXPECT_EQ(storage_testing::namesIn(library()), (std::vector<std::string>{"original"}));
  EXPECT_TRUE(leftoversIn(library()).empty());
  EXPECT_EQ(problemsOf("original"), "");
}

}  // namespace
