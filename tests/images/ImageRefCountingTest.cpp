// Counting, the registry and the themes of image references.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "images/frameDataObject.h"
#include "images/libraryTheme.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "tests/images/ImageRefTestSupport.h"

namespace {

using imageManagement::imageRefPtr;
using imagesTesting::RegistryTest;

// Looks for the very object, not for an equal UUID, so another reference with the same identifier
// does not count.
bool isRegistered(const imageRefPtr& reference) {
  return std::find(imageManagement::item.begin(), imageManagement::item.end(), reference) !=
         imageManagement::item.end();
}

bool inAnyTheme(const imageRefPtr& reference) {
  for (const auto& theme : imageManagement::theme)
    if (std::find(theme->item.begin(), theme->item.end(), reference) != theme->item.end()) return true;
  return false;
}

// A theme listing the reference twice, as the library can.
imageManagement::libraryThemePtr themeHolding(const imageRefPtr& reference) {
  auto theme = std::make_shared<imageManagement::libraryTheme>(nullptr);
  // Two entries make sure that a removal takes out each occurrence and not just the first.
  theme->item = {reference, reference};
  imageManagement::theme.push_back(theme);
  return theme;
}

class ImageRefCounting : public RegistryTest {};

TEST_F(ImageRefCounting, FileReferenceLeavesTheRegistryAndEveryThemeAtItsLastRelease) {
  // openFile() returns a reference already counted once and registered: retain() makes 2, the
  // first release 1, the second 0. Only that last step may take it out of the registry and the
  // themes.
  imageRefPtr reference = imageManagement::openFile(imagesTesting::imageFile("photo.jpg"), "file", false);
  ASSERT_TRUE(reference);
  themeHolding(reference);
  themeHolding(reference);
  const framework::String identifier = reference->UUID;

  reference->retain();
  reference->release(false);
  EXPECT_EQ(reference->refCount, 1);
  EXPECT_TRUE(isRegistered(reference));
  EXPECT_EQ(imageManagement::getImageByUUID(identifier), reference);

  // The local pointer keeps the object alive after the registry has dropped it, so its count can
  // still be read.
  reference->release(false);
  EXPECT_EQ(reference->refCount, 0);
  EXPECT_FALSE(isRegistered(reference));
  EXPECT_FALSE(inAnyTheme(reference));
  EXPECT_EQ(imageManagement::getImageByUUID(identifier), nullptr);
}

// Starts at count 0, so one release gives -1. A reference of the library stays registered whatever
// its count, and the capital in "Library" must make no difference.
TEST_F(ImageRefCounting, LibraryReferenceStaysRegisteredBelowZero) {
  imageRefPtr reference = imagesTesting::registered(imagesTesting::imageFile("photo.jpg"), "Library");
  reference->release(false);
  EXPECT_EQ(reference->refCount, -1);
  EXPECT_TRUE(isRegistered(reference));
  EXPECT_EQ(imageManagement::getImageByUUID("photo"), reference);
}

TEST_F(ImageRefCounting, ForcedReleaseDropsTheCachesAndTheRegistration) {
  imageRefPtr reference = imageManagement::openFile(imagesTesting::imageFile("photo.jpg"), "file", false);
  // One from openFile() and four more give 5, far from the last release, so whatever is dropped
  // below is due to the force flag.
  for (int i = 0; i < 4; ++i) reference->retain();
  ASSERT_EQ(reference->refCount, 5);
  // Held to the end of the test: while the old image lives, a newly made one cannot have its
  // address, so the last comparison is sound.
  CoreGraphics::imagePtr preview = reference->getImage(pageLayout::drawMode::editing);
  ASSERT_TRUE(preview);
  ASSERT_TRUE(reference->PBPicture());

  reference->release(true);
  // Forcing lowers the count by one only, yet the registration and the caches go as if it had
  // reached zero.
  EXPECT_EQ(reference->refCount, 4);
  EXPECT_FALSE(isRegistered(reference));
  EXPECT_FALSE(reference->hasPreviewImage());
  EXPECT_NE(reference->getImage(pageLayout::drawMode::editing), preview);
}

TEST_F(ImageRefCounting, ReleaseKeepsThePreviewIcon) {
  imageRefPtr reference = imageManagement::openFile(imagesTesting::imageFile("photo.jpg"), "file", false);
  ASSERT_TRUE(reference->previewIcon(32));
  // Takes the count from 1 to 0 without force, which ends the registration but must leave the icon
  // cached.
  reference->release(false);
  EXPECT_TRUE(reference->hasPreviewImage());
}

// Delete() lowers the count first. The file goes only if the count is then exactly 0, the location
// is "card" and the file can be written. The registration ends at 0 or below even where the file
// is kept: count 0 becomes -1, which unregisters the reference and leaves the attachment.
TEST_F(ImageRefCounting, DeleteRemovesOnlyAnUnlockedCardAttachmentAtCountZero) {
  struct Case {
    const char* name;
    const char* location;
    int32_t count;
    // 0644 can be written by its owner; 0444 has no write bit, which is what makes the file
    // locked.
    mode_t mode;
    bool fileKept;
    bool stillRegistered;
  } cases[] = {
      {"card at count 1", "card", 1, 0644, false, false},
      {"card at count 2", "card", 2, 0644, true, true},
      {"locked card at count 1", "card", 1, 0444, true, false},
      {"user's file at count 1", "file", 1, 0644, true, false},
      {"card below zero", "card", 0, 0644, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir folder;
    framework::FolderItemPtr file = imagesTesting::copyOf("photo.jpg", folder, "attachment.jpg");
    ASSERT_EQ(::chmod(file->nativePath().c_str(), c.mode), 0);
    imageRefPtr reference = imagesTesting::registered(file, c.location);
    // Set directly, so that a case can also start at 0 without retains and releases.
    reference->refCount = c.count;

    reference->Delete();
    EXPECT_EQ(reference->refCount, c.count - 1);
    EXPECT_EQ(file->exists(), c.fileKept);
    EXPECT_EQ(isRegistered(reference), c.stillRegistered);
    // The case with count 2 leaves its reference registered, and the next case must not find it.
    imageManagement::resetForTests();
  }
}

TEST_F(ImageRefCounting, RemovingAnUnregisteredReferenceLogsAndStillLeavesEveryTheme) {
  imageRefPtr reference = imagesTesting::referenceOf(imagesTesting::imageFile("photo.jpg"), "card");
  reference->UUID = "4A1B";
  // In a theme but not in the registry, so removeRef() has to clean the themes even when its
  // search of the registry fails.
  themeHolding(reference);
  framework::SystemLog::Capture log;
  imageManagement::removeRef(reference);
  EXPECT_EQ(log.count("imageManagement.removeRef4A1B wasn't located and wasn't released!"), 1);
  EXPECT_FALSE(inAnyTheme(reference));
  EXPECT_THROW(imageManagement::removeRef(imageRefPtr()), framework::NilObjectException);
}

// A placeholder has no file and was not registered. Its release goes from 0 to -1 and on to
// removeRef(), which finds nothing and must log rather than raise.
TEST_F(ImageRefCounting, MissingPlaceholderReleasedLogsOnly) {
  auto placeholder = std::make_shared<imageManagement::imageRef>();
  placeholder->UUID = "gone";
  placeholder->location = "Missing";
  framework::SystemLog::Capture log;
  placeholder->release(false);
  EXPECT_EQ(placeholder->refCount, -1);
  EXPECT_TRUE(log.contains("imageManagement.removeRefgone wasn't located"));
}

TEST_F(ImageRefCounting, LookupIgnoresCaseAndPrefersTheEarlierRegistration) {
  imageRefPtr first = imagesTesting::registered(imagesTesting::imageFile("photo.jpg"), "library");
  imageRefPtr second = imagesTesting::registered(imagesTesting::imageFile("rgba.png"), "library");
  // Changed after registration, so the lookup must compare the UUIDs as they are now. The two
  // differ in case only, and the earlier entry is found.
  first->UUID = "ABCDEF";
  second->UUID = "abcdef";
  EXPECT_EQ(imageManagement::getImageByUUID("aBcDeF"), first);
  // A leading part of an identifier is no match.
  EXPECT_EQ(imageManagement::getImageByUUID("abcde"), nullptr);
}

TEST_F(ImageRefCounting, ThemeCountsFramesAndClipArtApart) {
  auto theme = std::make_shared<imageManagement::libraryTheme>(nullptr);
  imageRefPtr clipArt = imagesTesting::referenceOf(imagesTesting::imageFile("photo.jpg"), "library");
  imageRefPtr frame = imagesTesting::referenceOf(imagesTesting::imageFile("rgba.png"), "library");
  frame->frameData = std::make_shared<imageManagement::frameDataObject>();
  // Each entry counts, repeated or not: the clip art twice and the frame once make 3. Having frame
  // data is what makes a frame.
  theme->item = {clipArt, frame, clipArt};
  EXPECT_EQ(theme->Count(), 3);
  EXPECT_EQ(theme->frameCount(), 1);
  EXPECT_EQ(theme->imageCount(), 2);
  // One call removes both entries of the clip art.
  theme->removeRef(*clipArt);
  EXPECT_EQ(theme->item, std::vector<imageRefPtr>{frame});
}

}  // namespace
