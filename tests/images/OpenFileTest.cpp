// Opening image files as references: the checks of files the user chose,
// the refusal box and the references made.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/imageio/ImageIOCalls.h"
#include "tests/images/ImageRefTestSupport.h"

namespace {

using imageManagement::imageRefPtr;
using imagesTesting::RegistryTest;

// The reasons are compared as whole strings with the end of the box's text, so any change of
// wording there, down to a comma, has to be made here too.
const char* const kBroken = "unable to find the original file that this alias points to. It appears to be broken.";
const char* const kUnreadable =
    "unable to read the file, it's either in a folder that cannot be accessed or it's self doesn't have read "
    "permissions.";
const char* const kNoImages = "unable to read any images within this file, it might be corrupted.";
const char* const kNoImageData = "unable to get any image data from the file, it seems like it might be corrupted.";

// The reason at the end of a refusal's text.
std::string reasonOf(const std::string& text) {
  const std::string marker = " was ";
  // The search starts at the blank line, so a " was " in the first paragraph, for instance in a
  // file name, is passed over. "because X was unable to read" gives "unable to read". Without a
  // blank line the inner search gives npos, the outer one then finds nothing, and the result is
  // empty.
  const size_t at = text.find(marker, text.find("\n\n"));
  return at == std::string::npos ? std::string() : text.substr(at + marker.size());
}

// Tells a generated identifier from one taken from a file name: the whole text must be upper-case
// hexadecimal in groups of 8-4-4-4-12, so "a.b" fails.
bool isNewIdentifier(const framework::String& identifier) {
  static const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
  return std::regex_match(identifier.toUTF8(), form);
}

class OpenFile : public RegistryTest {
 protected:
  // Resets the static readable check for tests that leave theirs installed or stop early at a
  // failed assertion.
  void TearDown() override {
    framework::FolderItem::setReadableCheck({});
    RegistryTest::TearDown();
  }
  testing_support::TempDir folder;
};

TEST_F(OpenFile, UnusableFilesAreRefusedWithTheirReason) {
  // The target is never created, which leaves the link dangling.
  ASSERT_EQ(::symlink(folder.file("gone.jpg").c_str(), folder.file("dangling.jpg").c_str()), 0);
  ASSERT_EQ(::mkdir(folder.file("Album").c_str(), 0755), 0);
  const framework::FolderItemPtr album = framework::FolderItem::create(folder.file("Album"));
  struct Case {
    const char* name;
    framework::FolderItemPtr file;
    // Also shows the order of the checks: the dangling link is refused as unreadable first, and
    // only when the probe lets it through is it found to be broken.
    bool readableProbe;  // the injected check answers readable for everything
    std::string reason;
  } cases[] = {
      {"dangling link, unreadable as well", framework::FolderItem::create(folder.file("dangling.jpg")), false,
       kUnreadable},
      {"dangling link the probe calls readable", framework::FolderItem::create(folder.file("dangling.jpg")), true,
       kBroken},
      {"missing file", framework::FolderItem::create(folder.file("gone.jpg")), false, kUnreadable},
      {"a folder", album, false,
       "unable to open the image file (of format \"" + CoreFoundation::Kind(album).toUTF8() +
           "\") to see it's contents, it may not be an image file or may be corrupted."},
      {"text named .jpg", imagesTesting::imageFile("text.jpg"), false, kNoImages},
      {"an image container without images",
       framework::FolderItem::create(testing_support::fixturesPath() + "/images/no-images.tiff"), false, kNoImages},
      {"a picture too large to decode",
       framework::FolderItem::create(testing_support::fixturesPath() + "/imageio/png-100000x100000-header.png"), false,
       kNoImageData},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.readableProbe) framework::FolderItem::setReadableCheck([](const std::string&) { return true; });
    // A new recorder for each case starts the count of boxes at zero.
    framework::ui::MessageDialogRecorder dialogs;
    EXPECT_EQ(imageManagement::openFile(c.file, "file", true), nullptr);
    // Removed before the assertions, so that a failing case cannot leave the probe to the cases
    // after it.
    framework::FolderItem::setReadableCheck({});
    ASSERT_EQ(dialogs.dialogs().size(), 1u);
    EXPECT_EQ(reasonOf(dialogs.dialogs()[0].message), c.reason);
    EXPECT_TRUE(imageManagement::item.empty());
  }
}

TEST_F(OpenFile, UnreadableFileIsRefusedByTheProbe) {
  framework::FolderItem::setReadableCheck(
      [](const std::string& path) { return path.find("photo.jpg") == std::string::npos; });
  framework::ui::MessageDialogRecorder dialogs;
  EXPECT_EQ(imageManagement::openFile(imagesTesting::imageFile("photo.jpg"), "file", true), nullptr);
  ASSERT_EQ(dialogs.dialogs().size(), 1u);
  const std::string app = Mervane2015::localizedAppName().toUTF8();
  // An empty name would make the expected text below agree with a message that names no
  // application.
  ASSERT_FALSE(app.empty());
  EXPECT_EQ(dialogs.dialogs()[0].message,
            "The file \"photo.jpg\" cannot be used by " + app +
                ", please choose another file.\n\nSorry but this image file cannot be used because " + app + " was " +
                kUnreadable);
  EXPECT_EQ(dialogs.dialogs()[0].explanation, "");
}

// The link is followed before the reference is made, so the reference keeps working on the photo's
// own path and not on the link's.
TEST_F(OpenFile, LinkToAPhotoGivesTheReferenceOfThePhoto) {
  const std::string target = imagesTesting::imageFile("photo.jpg")->nativePath();
  ASSERT_EQ(::symlink(target.c_str(), folder.file("link.jpg").c_str()), 0);
  framework::ui::MessageDialogRecorder dialogs;
  imageRefPtr reference =
      imageManagement::openFile(framework::FolderItem::create(folder.file("link.jpg")), "file", true);
  ASSERT_TRUE(reference);
  EXPECT_TRUE(dialogs.dialogs().empty());
  EXPECT_EQ(reference->file->nativePath(), target);
  EXPECT_FALSE(reference->file->isAlias());
}

// The location is matched without regard to case, so "File" registers as "file" does, but it is
// stored as given. Opening the same photo twice makes two references, each with its own identifier
// and a count of 1, listed in the order of opening.
TEST_F(OpenFile, ReadablePhotoIsRegisteredOnceCountedUnderANewIdentifier) {
  framework::ui::MessageDialogRecorder dialogs;
  imageRefPtr first = imageManagement::openFile(imagesTesting::imageFile("photo.jpg"), "File", true);
  imageRefPtr second = imageManagement::openFile(imagesTesting::imageFile("photo.jpg"), "file", true);
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_TRUE(dialogs.dialogs().empty());
  for (const imageRefPtr& reference : {first, second}) {
    EXPECT_EQ(reference->refCount, 1);
    EXPECT_TRUE(isNewIdentifier(reference->UUID)) << reference->UUID.toUTF8();
  }
  EXPECT_FALSE(first->UUID == second->UUID);
  EXPECT_EQ(imageManagement::item, (std::vector<imageRefPtr>{first, second}));
  EXPECT_TRUE(first->location.equalsExactly("File"));
}

// The identifier is the file name up to its last dot: "a.b.jpg" gives "a.b", "Leaf." gives "Leaf",
// and a name without a dot is taken whole.
TEST_F(OpenFile, OtherLocationsNameTheReferenceByTheFileAndLeaveItUnregistered) {
  struct Case {
    const char* fileName;
    const char* location;
    const char* identifier;
  } cases[] = {
      {"a.b.jpg", "library", "a.b"},
      {"Holly", "card", "Holly"},
      {"Leaf.", "library", "Leaf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fileName);
    // The copies hold real photo data, so they pass the check even where the name has no image
    // extension.
    framework::FolderItemPtr file = imagesTesting::copyOf("photo.jpg", folder, c.fileName);
    imageRefPtr reference = imageManagement::openFile(file, c.location, true);
    ASSERT_TRUE(reference);
    EXPECT_TRUE(reference->UUID.equalsExactly(c.identifier));
    EXPECT_EQ(reference->refCount, 0);
    // A file that is not a link is kept as the same object.
    EXPECT_EQ(reference->file, file);
  }
  EXPECT_TRUE(imageManagement::item.empty());
}

// Without the report nothing about the file is checked, so text, a folder and even an absent path
// give a reference; problems show up only when an image is asked for. A nil file still raises.
TEST_F(OpenFile, WithoutReportAnythingBecomesAReference) {
  framework::ui::MessageDialogRecorder dialogs;
  for (const framework::FolderItemPtr& file :
       {imagesTesting::imageFile("text.jpg"), framework::FolderItem::create(folder.path()),
        framework::FolderItem::create(folder.file("gone.png"))}) {
    SCOPED_TRACE(file->nativePath());
    imageRefPtr reference = imageManagement::openFile(file, "card", false);
    ASSERT_TRUE(reference);
    EXPECT_TRUE(reference->location.equalsExactly("card"));
  }
  EXPECT_TRUE(dialogs.dialogs().empty());
  EXPECT_THROW(imageManagement::openFile(nullptr, "file", false), framework::NilObjectException);
}

// The check's thumbnail is the screen preview: showing a checked photo
// decodes it once, unless the preview was flushed in between.
TEST_F(OpenFile, ACheckedPhotoIsDecodedOnceToBeShown) {
  const framework::FolderItemPtr photo = imagesTesting::imageFile("photo.jpg");
  // Loaded before the observer is installed, so its decode is not counted. It serves as the
  // picture to compare with.
  const CoreGraphics::imagePtr unchecked =
      imageManagement::openFile(photo, "card", false)->getImage(pageLayout::drawMode::editing);
  ASSERT_TRUE(unchecked);
  struct Case {
    const char* name;
    bool flushFirst;
    // The check decodes once and leaves its preview behind. Flushing it forces getImage to decode
    // again, which makes 1 + 1 = 2.
    size_t decodes;
  } cases[] = {
      {"shown after the check", false, 1},
      {"preview flushed before it is shown", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t decodes = 0;
    // The comparison adds 1 for a decode and 0 for the other calls.
    imageio::setCallObserver([&](const imageio::ImageIOCall& call) { decodes += call.function == "decode"; });
    const imageRefPtr reference = imageManagement::openFile(photo, "file", true);
    if (reference && c.flushFirst) reference->flushPreview();
    // A failed open gives nil here instead of ending the test, so that the observer, which refers
    // to the local counter, is removed below before any assertion can leave the loop.
    const CoreGraphics::imagePtr shown = reference ? reference->getImage(pageLayout::drawMode::editing) : nullptr;
    imageio::setCallObserver({});
    ASSERT_TRUE(shown);
    EXPECT_EQ(decodes, c.decodes);
    EXPECT_EQ(shown->imageRef()->pixels(), unchecked->imageRef()->pixels());
  }
}

}  // namespace
