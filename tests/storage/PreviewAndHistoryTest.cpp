/*
 * Drives a card package on disk and reads its folder back to check the scaled preview, the links
 * to it, history snapshots and the removal of leftovers. PackagePreview starts from a created but
 * unsaved package; PackageHistory adds a fixed clock and one save, because a snapshot copies the
 * saved info.plist. Several folder listings are compared whole, so a stray temporary fails them
 * just as a missing file does.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <QImage>

#include "bridge/cocoa/Mervane2015Workspace.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "imageio/imageDestination.h"
#include "platform/framework/DateTexts.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "storage/filePackage.h"
#include "tests/storage/StorageTestSupport.h"

namespace {

using namespace storage_testing;
using testing_support::readFile;
using testing_support::writeFile;

filePackagePtr create(const std::string& path) {
  return filePackage::Create(item(path), jollipostFormats::cardsGreetingsCardUncompressed());
}

// realpath allocates its result when given a null buffer, hence the free. A path that cannot be
// resolved gives an empty string, so two broken paths compare equal; check that the target exists
// before comparing.
std::string resolved(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  std::string out = real ? real : "";
  std::free(real);
  return out;
}

class PackagePreview : public ::testing::Test {
 protected:
  OpenTempDir dir;
  framework::ui::MessageDialogRecorder dialogs;
  filePackagePtr package = create(dir.file("Card.cardsU"));
  std::string path(const std::string& name) const { return dir.file("Card.cardsU/" + name); }
};

TEST_F(PackagePreview, LargePicturesAreScaledToFit) {
  // The longer side is held to 1024 and smaller pictures are not enlarged. For 1000 x 3000 the
  // width is 1000 * 1024 / 3000, cut to 341, and the expected height is 3 * 341 = 1023, which
  // keeps the ratio exact.
  const struct {
    int width, height, expectedWidth, expectedHeight;
  } cases[] = {{768, 512, 768, 512}, {2048, 1024, 1024, 512}, {1000, 3000, 341, 1023}, {1024, 1024, 1024, 1024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    package->setPreviewAndIconWithCGImage(pictureOf(c.width, c.height));
    const QImage written(QString::fromStdString(path("_preview.jpg")));
    EXPECT_EQ(written.width(), c.expectedWidth);
    EXPECT_EQ(written.height(), c.expectedHeight);
  }
}

TEST_F(PackagePreview, TheQuickLookFilesAreRelativeLinksToThePreview) {
  ::mkdir(path("QuickLook").c_str(), 0777);
  // An ordinary file sits where a link belongs: the first call has to replace it, and the second
  // has to cope with links already there.
  writeFile(path("QuickLook/Thumbnail.jpg"), "a regular file");
  package->setPreviewAndIconWithCGImage(pictureOf(300, 200, Qt::blue));
  package->setPreviewAndIconWithCGImage(pictureOf(300, 200, Qt::green));
  EXPECT_TRUE(isRegularFile(path("_preview.jpg")));
  for (const char* name : {"QuickLook/Thumbnail.jpg", "QuickLook/Preview.jpg"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(isLink(path(name)));
    EXPECT_EQ(resolved(path(name)), resolved(path("_preview.jpg")));
  }
  EXPECT_EQ(namesIn(path("QuickLook")), (std::vector<std::string>{"Preview.jpg", "Thumbnail.jpg"}));
  // JPEG is lossy, so the centre pixel is held to a threshold, not to pure green; blue left from
  // the first call would fail it.
  EXPECT_EQ(QImage(QString::fromStdString(path("_preview.jpg"))).pixelColor(150, 100).green() > 200, true);

  // The links still lead to the preview after the package moves.
  ASSERT_EQ(::rename(dir.file("Card.cardsU").c_str(), dir.file("Moved.cardsU").c_str()), 0);
  EXPECT_EQ(resolved(dir.file("Moved.cardsU/QuickLook/Thumbnail.jpg")),
            resolved(dir.file("Moved.cardsU/_preview.jpg")));
  coregraphics::CGImageRef thumbnail = Mervane2015::previewImage(item(dir.file("Moved.cardsU")), 512, 1.0);
  ASSERT_TRUE(thumbnail);
  coregraphics::CGImageRelease(thumbnail);
}

TEST_F(PackagePreview, AFailedJPEGWriteIsLoggedAndTheLinksAreStillMade) {
  framework::SystemLog::Capture log;
  package->setPreviewAndIconWithCGImage(std::make_shared<CoreGraphics::image>(nullptr, false));
  EXPECT_TRUE(log.contains("filePackage.setPreviewAndIconWithCGImageUnable to save the file preview because: "));
  CoreGraphics::imageDestination same;
  // Saving the same unusable picture separately yields the error text to expect. Requiring that
  // text to be non-empty keeps the count below from matching on the prefix alone.
  same.Add(std::make_shared<CoreGraphics::image>(nullptr, false));
  same.Save(item(dir.file("elsewhere.jpg")), "public.jpeg", 0.5f);
  ASSERT_FALSE(same.Error.empty());
  EXPECT_EQ(log.count("filePackage.setPreviewAndIconWithCGImageUnable to save the file preview because: " + same.Error),
            1);
  EXPECT_TRUE(isLink(path("QuickLook/Thumbnail.jpg")));
  EXPECT_TRUE(isLink(path("QuickLook/Preview.jpg")));
  EXPECT_FALSE(item(path("_preview.jpg"))->exists());
  EXPECT_EQ(namesIn(dir.file("Card.cardsU")),
            (std::vector<std::string>{"QuickLook", "attachments", "documentHistory"}));
}

class PackageHistory : public PackagePreview {
 protected:
  void SetUp() override {
    // The clock stands still, so two snapshots in one test ask for the same second. TearDown
    // resets it because the setting outlives the fixture.
    framework::DateTexts::setClock([] { return std::make_shared<framework::Date>(2016, 3, 5, 14, 7, 9.0); });
    package->setGetInfoString("version A");
    ASSERT_TRUE(package->saveData());
  }
  void TearDown() override { framework::DateTexts::setClock({}); }
  std::vector<std::string> history() const { return namesIn(path("documentHistory")); }
};

TEST_F(PackageHistory, ASnapshotCopiesTheDescriptionAndPreviewUnderTheStamp) {
  package->storeSettingsAndPreviewInDocumentHistory();
  EXPECT_EQ(history(), std::vector<std::string>{"2016-03-05%2014%3A07%3A09.plist"});
  EXPECT_EQ(readFile(path("documentHistory/2016-03-05%2014%3A07%3A09.plist")), readFile(path("info.plist")));

  package->setPreviewAndIconWithCGImage(pictureOf(64, 48));
  package->storeSettingsAndPreviewInDocumentHistory();
  // 14:07:09 is taken and the clock has not moved, so the second snapshot goes to 14:07:10. The
  // first has no picture because no preview existed yet.
  EXPECT_EQ(history(), (std::vector<std::string>{"2016-03-05%2014%3A07%3A09.plist", "2016-03-05%2014%3A07%3A10.jpg",
                                                 "2016-03-05%2014%3A07%3A10.plist"}));
  EXPECT_EQ(readFile(path("documentHistory/2016-03-05%2014%3A07%3A10.jpg")), readFile(path("_preview.jpg")));
  EXPECT_EQ(package->documentHistoryList().size(), 2u);
  EXPECT_TRUE(package->hasHistory());
}

TEST_F(PackageHistory, OnlyPlistItemsAreListed) {
  EXPECT_FALSE(package->hasHistory());
  // The extension is matched ignoring case; .c.plist.Ab12Cd is left out because its name does not
  // end in .plist.
  for (const char* name : {"a.plist", "a.jpg", "notes.txt", "B.PLIST", ".c.plist.Ab12Cd"})
    writeFile(path(std::string("documentHistory/") + name), "x");
  std::vector<std::string> listed;
  for (const auto& entry : package->documentHistoryList()) listed.push_back(entry->name());
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"B.PLIST", "a.plist"}));

  ::rmdir(path("attachments").c_str());
  // rmdir removes only an empty folder, so the files go first; the last check then covers a
  // package without a history folder.
  for (const auto& name : history()) ::unlink(path("documentHistory/" + name).c_str());
  ::rmdir(path("documentHistory").c_str());
  EXPECT_FALSE(package->hasHistory());
}

TEST_F(PackageHistory, LeftoverTemporariesAreRemovedByTheNextSave) {
  // Each name is a dot, the final file name, a dot and six characters. The attachment written
  // below has the same shape but must stay, since the sweep may not touch the attachments folder.
  const std::vector<std::string> stale = {".info.plist.Qx81Zp", "._preview.jpg.aB3dE9",
                                          "documentHistory/.2016-01-01%2010%3A00%3A00.plist.Zz12Yy",
                                          "QuickLook/.Thumbnail.jpg.k2k2k2"};
  ::mkdir(path("QuickLook").c_str(), 0777);
  for (const auto& name : stale) writeFile(path(name), "partial");
  writeFile(path("attachments/.photo.jpg.keepme"), "an attachment's own");
  EXPECT_FALSE(package->hasHistory());

  filePackagePtr next = create(dir.file("Card.cardsU"));
  ASSERT_TRUE(next->saveData());
  for (const auto& name : stale) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(item(path(name))->exists());
  }
  EXPECT_TRUE(item(path("attachments/.photo.jpg.keepme"))->exists());
}

}  // namespace
