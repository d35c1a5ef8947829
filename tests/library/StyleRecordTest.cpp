// The style record: its data folder, its preview file and caches, moves of
// the data folder between the libraries, the blank card and the problems
// shown at start.
#include <gtest/gtest.h>
#include <QLocale>

#include <cerrno>
#include <clocale>

#include "StyleLibraryFixtures.h"
#include "graphics/printErrorMessages.h"
#include "imageio/imageSource.h"
#include "imageio/imageSourceFactories.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MsgBox.h"
#include "tests/support/ImageFixtures.h"

using namespace style_fixtures;
namespace sm = stylesManagement;

namespace {

// A picture of that size, decoded from a PNG written beside the test.
CoreGraphics::imagePtr picture(const std::string& path, int width, int height) {
  // The picture makes a round trip through a file, so later sizes come from a decoded image. Both
  // EXPECT and the null answer let the test run on when saving or decoding fails; the caller then
  // hands a null preview to the style.
  EXPECT_TRUE(testing_support::saveImage(testing_support::cornerPattern(width, height, false), path, "pngsave"));
  const auto source = CoreGraphics::createImageSourceWithFile(framework::FolderItem::create(path));
  return source ? source->Image(0) : nullptr;
}

// The size of the picture a file decodes to; "none" when it gives none.
std::string decodedSize(const std::string& path) {
  // A missing or undecodable file gives "none" instead of a crash, so a failed save shows up as a
  // plain text mismatch such as "none" against "20x10".
  const auto source = CoreGraphics::createImageSourceWithFile(framework::FolderItem::create(path));
  const auto image = source ? source->Image(0) : nullptr;
  return image ? std::to_string(image->Width()) + "x" + std::to_string(image->Height()) : "none";
}

// The database number picks the library that holds the data folder: 0 is the user's, 1 the
// application's. The style is put in no list, so these tests need no index file.
sm::stylePtr styleWithID(int32_t id, int32_t database = 0) {
  auto s = std::make_shared<sm::style>();
  s->objectID = id;
  s->database = database;
  return s;
}

// Sets the C and Qt locales for the scope.
class scopedLocale {
 public:
  // The Qt default is saved before it is replaced. QLocale takes the name without its encoding, so
  // "de_DE.UTF-8" is cut at the first dot to "de_DE", while setlocale gets the full name.
  explicit scopedLocale(const char* name) : qt_(QLocale()) {
    std::setlocale(LC_ALL, name);
    QLocale::setDefault(QLocale(QString::fromUtf8(name).section('.', 0, 0)));
  }
  ~scopedLocale() {
    // The C locale goes back to the fixed "C", whatever it was before; only the Qt default is
    // restored from a saved value.
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(qt_);
  }

 private:
  QLocale qt_;
};

}  // namespace

TEST_F(styleLibraryTest, TheDataFolderIsThePlainDecimalIdentifierUnderEveryLocale) {
  // Both locales group digits, as 1.234.567 in German and 1,234,567 in English. Either form in the
  // path would give a style another folder when the user's locale changes.
  for (const char* locale : {"de_DE.UTF-8", "en_US.UTF-8"}) {
    SCOPED_TRACE(locale);
    scopedLocale in(locale);
    EXPECT_EQ(styleWithID(1234567)->dataFolder()->nativePath(), userFolder() + "/1234567");
    EXPECT_EQ(styleWithID(1234567, 1)->dataFolder()->nativePath(), appFolder() + "/1234567");
  }
  // Nothing in the test makes this folder itself, so asking for dataFolder is what creates it.
  EXPECT_TRUE(framework::FolderItem(userFolder() + "/1234567").isFolder());
}

TEST_F(styleLibraryTest, APreviewFileIsReplacedOnlyWhenForced) {
  const sm::stylePtr s = styleWithID(42);
  const std::string file = s->dataFolder()->nativePath() + "/preview.jpg";
  s->preview(picture(scratch("first.png"), 20, 10));
  s->saveIconAndPreview(false);
  EXPECT_EQ(decodedSize(file), "20x10");
  // Setting a preview changes the picture in memory only. The unforced save then finds preview.jpg
  // there and leaves the 20x10 picture; the forced one writes 12x30 over it.
  s->preview(picture(scratch("second.png"), 12, 30));
  s->saveIconAndPreview(false);
  EXPECT_EQ(decodedSize(file), "20x10");
  s->saveIconAndPreview(true);
  EXPECT_EQ(decodedSize(file), "12x30");
}

TEST_F(styleLibraryTest, AFlushedPreviewIsReadFromItsFileAgainAndTheIconKeepsItsCache) {
  // With no preview set and no file saved, both getters answer null, so callers have to check.
  const sm::stylePtr none = styleWithID(7);
  EXPECT_EQ(none->preview(), nullptr);
  EXPECT_EQ(none->icon(), nullptr);

  const sm::stylePtr s = styleWithID(8);
  s->preview(picture(scratch("stored.png"), 16, 16));
  s->saveIconAndPreview(true);
  s->flushPreview();
  // The icon is fetched before the preview changes, so the pointer comparison at the end proves
  // that neither a new preview nor a flush replaces the cached icon.
  const CoreGraphics::imagePtr icon = s->icon();
  ASSERT_TRUE(icon);
  // This 40x8 picture is never saved. After the flush the width must be 16, that of the stored
  // file; 40 would mean that the picture in memory had survived.
  s->preview(picture(scratch("unsaved.png"), 40, 8));
  s->flushPreview();
  ASSERT_TRUE(s->preview());
  EXPECT_EQ(s->preview()->Width(), 16);
  EXPECT_EQ(s->icon(), icon);
}

TEST_F(styleLibraryTest, AMovedDataFolderArrivesWholeAcrossFileSystems) {
  const sm::stylePtr s = styleWithID(55);
  s->preview(picture(scratch("p.png"), 9, 9));
  s->saveIconAndPreview(true);
  // The bytes are read before the move because the source folder is gone afterwards.
  const std::string bytes = testing_support::readFile(userFolder() + "/55/preview.jpg");
  // The fault hook is asked before a file step and answers an errno, 0 letting the step go on.
  // EXDEV is what the system reports for a rename between file systems, so the move has to copy
  // the folder and then remove the source.
  framework::FolderItem::setStepFault(
      [](const std::string& step, const std::string&) { return step == "move" ? EXDEV : 0; });
  EXPECT_TRUE(s->moveResources(1));
  EXPECT_FALSE(framework::FolderItem(userFolder() + "/55").exists());
  EXPECT_EQ(testing_support::readFile(appFolder() + "/55/preview.jpg"), bytes);
  EXPECT_EQ(s->database, 0);  // the caller changes it
}

TEST_F(styleLibraryTest, AFailedCopyAnswersFalseAndLeavesTheSourceAndNoCopy) {
  const sm::stylePtr s = styleWithID(56);
  s->preview(picture(scratch("p.png"), 9, 9));
  s->saveIconAndPreview(true);
  // The target library is made beforehand, so its empty list of children at the end speaks of a
  // cleaned-up copy and not of a folder that was never there.
  makeFolders(appFolder());
  // The direct move is refused, which forces a copy, and the copy then fails at its rename step as
  // on a full disk. The source must stay usable and nothing half-written may remain in the target,
  // under any name.
  framework::FolderItem::setStepFault([](const std::string& step, const std::string&) {
    if (step == "move") return EXDEV;
    return step == "rename" ? ENOSPC : 0;
  });
  framework::SystemLog::Capture log;
  EXPECT_FALSE(s->moveResources(1));
  EXPECT_TRUE(framework::FolderItem(userFolder() + "/56/preview.jpg").exists());
  EXPECT_TRUE(framework::FolderItem(appFolder()).children().empty());
}

TEST_F(styleLibraryTest, AFailedRemoveAfterACompleteCopyAnswersTrueWithTheCopyWhole) {
  const sm::stylePtr s = styleWithID(57);
  s->preview(picture(scratch("p.png"), 9, 9));
  s->saveIconAndPreview(true);
  const std::string bytes = testing_support::readFile(userFolder() + "/57/preview.jpg");
  // Here the copy succeeds and only removing the source fails. The answer is still true because
  // the target is complete; a false would make the caller keep pointing at the old library. The
  // folder left behind is named in the log.
  framework::FolderItem::setStepFault([](const std::string& step, const std::string&) {
    if (step == "move") return EXDEV;
    return step == "remove" ? EACCES : 0;
  });
  framework::SystemLog::Capture log;
  EXPECT_TRUE(s->moveResources(1));
  EXPECT_TRUE(log.contains(userFolder() + "/57"));
  EXPECT_EQ(testing_support::readFile(appFolder() + "/57/preview.jpg"), bytes);
}

TEST_F(styleLibraryTest, TheBlankCardIsAFramelessPhotoAndATextBoxInNoList) {
  sm::init();
  ASSERT_TRUE(sm::blankCard);
  EXPECT_EQ(sm::blankCard->name, framework::String("Blank Card"));
  EXPECT_EQ(sm::blankCard->database, 0);
  EXPECT_TRUE(sm::blankCard->styleData);
  const CoreGraphics::imagePtr preview = sm::blankCard->preview();
  ASSERT_TRUE(preview);
  // The longer side is checked, so the card may be upright or wide.
  EXPECT_EQ(std::max(preview->Width(), preview->Height()), 256);
  // The same pointer must come back: a second call may not draw the card anew.
  EXPECT_EQ(sm::blankCard->preview(), preview) << "the drawn preview is kept";
  sm::blankCard->flushPreview();
  const CoreGraphics::imagePtr again = sm::blankCard->preview();
  ASSERT_TRUE(again) << "a flushed preview is drawn again";
  EXPECT_EQ(again->Width(), preview->Width());
  // The card has an identifier, yet a lookup by it finds nothing, since init keeps the card out of
  // the lists.
  EXPECT_EQ(sm::styleViaID(sm::blankCard->objectID), nullptr);
  EXPECT_TRUE(sm::item.empty());
  EXPECT_TRUE(sm::allStyles->item.empty());
}

TEST_F(styleLibraryTest, ProblemsPostedDuringTheBuildAreShownInOneDialog) {
  writeAppIndex({entry(1, "Plain")});
  {
    SCOPED_TRACE("none posted");
    framework::ui::MsgBoxRecorder shown;
    // A message left over from before init must not appear in the start dialog, so init has to
    // clear the collected messages before it builds.
    printErrorMessages::postMessage("earlier", "cleared before the build");
    sm::init();
    EXPECT_TRUE(shown.texts().empty());
  }
  // The reset makes the second init build again; the index file written above stays on disk and is
  // read once more.
  sm::resetForTests();
  {
    SCOPED_TRACE("one posted while a style loads");
    framework::ui::MsgBoxRecorder shown;
    framework::SystemLog::Capture log;
    // The observer runs for a style as init loads it, which puts the message inside the build. The
    // dialog text is a heading followed by one "key:message" line, here for the single style
    // Plain.
    sm::setStyleLoadedObserverForTests(
        [](const sm::stylePtr& s) { printErrorMessages::postMessage("test.load", s->name + " failed"); });
    sm::init();
    sm::setStyleLoadedObserverForTests(nullptr);
    EXPECT_EQ(shown.texts(),
              (std::vector<std::string>{"Some errors occured while Printing.\ntest.load:Plain failed\n"}));
  }
}
