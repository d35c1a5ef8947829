// A save of a card with a new photo, cut off before each of its file-system
// changes, leaves a card that opens with every image reference resolved.
// The saves run in fresh starts of the test program, which the parent kills
// or which kill themselves.
#include <gtest/gtest.h>
#include <signal.h>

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
#include "tests/support/ChildProcess.h"
#include "tests/support/ImageFixtures.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;

long changesSeen = 0;
long killBefore = 0;

void countOrDie(const char* /*change*/, const std::string& /*path*/) {
  if (++changesSeen == killBefore) ::raise(SIGKILL);
}

void registerKinds() {
  native::registerServiceClasses();
  pageLayout::registerImageKinds();
  pageLayout::registerImageElementKinds();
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
  changesSeen = 0;
  killBefore = killAt;
  framework::fileSystemChangeHook = countOrDie;
  card->save(nullptr, true);
  framework::fileSystemChangeHook = nullptr;
  testing_support::writeFile(folder + "/" + container + ".count", std::to_string(changesSeen));
  return card->dirty ? 2 : 0;
}

class OpenCardCrash : public testing::Test {
 protected:
  testing_support::TempDir data;
  testing_support::ScopedEnv dataHome{"XDG_DATA_HOME", data.path().c_str()};

  void SetUp() override { registerKinds(); }

  int saveInChild(const std::string& container, long killAt) {
    return testing_support::runChildPart("SaveCardWithNewPhoto", {container, std::to_string(killAt), data.path()});
  }

  // "" when the card opens and each of its images resolves to a file.
  std::string problemsOf(const std::string& container) {
    framework::ui::MessageDialogRecorder dialogs;
    imageManagement::resetForTests();
    const auto package = cardManagement::findCardByID(container);
    if (!package) return "no package";
    const auto card = simpleCardDocument::createWithFile(package);
    if (!card) return "the card does not open";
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

}  // namespace
