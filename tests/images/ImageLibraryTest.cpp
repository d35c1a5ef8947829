/*
 * Loads image libraries from temporary folders and checks what the registry and the themes hold
 * afterwards. The tests write pictures and frame data below the shipped or the user's folder, then
 * call init() or loadLibrary(), which register a reference for each picture found and list it
 * under the theme whose folder it lies in. Registry and themes are module state which the fixture
 * resets around each test, so the files have to be on disk before the load. Captured log lines and
 * a count of image calls show what a load reports and that it decodes nothing.
 */
#include "images/imageLibrary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "images/imageManagement.h"
#include "model/jollipostTheme.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/imageio/ImageIOCalls.h"
#include "tests/images/ImageLibraryFixtures.h"
#include "tests/support/TestSupport.h"

using library_fixtures::kBirthday;
using library_fixtures::kChristmas;
using library_fixtures::kMisc;
using library_fixtures::kWedding;
using library_fixtures::themeImages;
using library_fixtures::writeFrameData;
using library_fixtures::writePicture;

namespace {

class imageLibrary : public library_fixtures::libraryTest {
 protected:
  // The registered identifiers, without the two system images.
  static std::vector<std::string> registered() {
    // The system images have no file, which is how they are told apart here. The result keeps the
    // order of registration, so the tests compare load order as well as content.
    std::vector<std::string> uuids;
    for (const auto& reference : imageManagement::item)
      if (reference->file) uuids.push_back(reference->UUID.toUTF8());
    return uuids;
  }
};

// In the order in which init() appends them; the theme comparisons depend on it.
const std::vector<std::string> kSystemImages = {"NSImageNameApplicationIcon", "NSImageNameComputer"};

// Taken by value, so the caller's list stays as it is. The names go last because init() adds the
// system images after the pictures loaded from the folders.
std::vector<std::string> withSystemImages(std::vector<std::string> uuids) {
  uuids.insert(uuids.end(), kSystemImages.begin(), kSystemImages.end());
  return uuids;
}

}  // namespace

TEST_F(imageLibrary, ThemesFollowTheThemeListWhateverTheFolderOrder) {
  // Listed by name: Wedding's folder (6633...) before Birthday's (8C3F...)
  // and the miscellaneous one (0814...) first, unlike the theme list.
  writePicture(shipped(kWedding + "/ring.png"));
  writePicture(shipped(kBirthday + "/cake.png"));
  writePicture(shipped(kMisc + "/balloon.png"));
  imageManagement::init();

  // Has to stop the test on failure, since the loop uses the index of one list in the other.
  ASSERT_EQ(imageManagement::theme.size(), jollipostTheme::item.size());
  for (size_t i = 0; i < jollipostTheme::item.size(); ++i) {
    SCOPED_TRACE("theme " + std::to_string(i + 1));
    // Compares the pointers: a library theme must refer to the occasion itself, not to an equal
    // copy.
    EXPECT_EQ(imageManagement::theme[i]->theme, jollipostTheme::item[i]);
  }
  EXPECT_EQ(themeImages(kWedding), std::vector<std::string>{"ring"});
  EXPECT_EQ(themeImages(kBirthday), std::vector<std::string>{"cake"});
  EXPECT_EQ(themeImages(kMisc), withSystemImages({"balloon"}));
}

// Each case is a tree loaded by itself: the files to write, the identifiers expected in load
// order, and what the two themes should then list.
TEST_F(imageLibrary, TreesGiveImagesToTheThemeOfTheirOwnFolder) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // inside the shipped library
    std::vector<std::string> registered;
    std::vector<std::string> birthday;
    std::vector<std::string> wedding;
  };
  // Folders and files are listed together by name, so Borders is entered before root.png is
  // reached and "edge" registers first. In the nested case zz.png comes after the inner Wedding
  // folder, which proves that Birthday applies again once that folder is left. Gold.Leaf.png loses
  // only its last extension.
  const std::vector<Case> cases = {
      {"root and a folder named like no theme", {"root.png", "Borders/edge.png"}, {"edge", "root"}, {}, {}},
      {"theme folder inside another",
       {kBirthday + "/cake.png", kBirthday + "/" + kWedding + "/ring.png", kBirthday + "/zz.png"},
       {"ring", "cake", "zz"},  // depth first, the inner folder listed before "cake"
       {"cake", "zz"},
       {"ring"}},
      {"frame with its companions", {"A.jp2", "A.frameData", "A-mask.jp2", "A.artwork"}, {"A"}, {}, {}},
      {"mask without a frame", {"Z-mask.jp2"}, {}, {}, {}},
      {"hidden file", {".hidden.png"}, {}, {}, {}},
      {"extension-less picture and a name with two dots", {"plain", "Gold.Leaf.png"}, {"Gold.Leaf", "plain"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    imageManagement::resetForTests();
    testing_support::TempDir tree;
    for (const std::string& file : c.files) {
      const std::string path = tree.file(file);
      if (file == "A.frameData") {
        // The frame data writer works out its own file name from the image's path, so it is given
        // the picture and not the listed name.
        writeFrameData(tree.file("A.jp2"), 0);
      } else if (file == "A.artwork") {
        testing_support::writeFile(path, "caption:Gold\n");
      } else {
        writePicture(path, file.find(".jp2") != std::string::npos ? "jp2ksave" : "pngsave");
      }
    }
    // Capturing begins after the tree is written, so that the lines are those of the load alone.
    framework::SystemLog::Capture log;
    // init() is not called here, as it would add the system images and load the standard folders
    // too. The themes it would have made are therefore built by hand, before the load looks for
    // them.
    for (const jollipostTheme::themePtr& occasion : jollipostTheme::item)
      imageManagement::theme.push_back(std::make_shared<imageManagement::libraryTheme>(occasion));
    imageManagement::loadLibrary(framework::FolderItem::create(tree.path()), "library");

    EXPECT_EQ(registered(), c.registered);
    EXPECT_EQ(themeImages(kBirthday), c.birthday);
    EXPECT_EQ(themeImages(kWedding), c.wedding);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    for (const std::string& uuid : c.registered) {
      const auto reference = imageManagement::getImageByUUID(uuid);
      ASSERT_TRUE(reference) << uuid;
      EXPECT_EQ(reference->location.toUTF8(), "library");
    }
  }
}

// Usage 1 makes the picture its own mask, so the reference itself is flagged. Usage 2 takes the
// mask from the "-mask" file beside it: that second reference is flagged and the frame is not.
TEST_F(imageLibrary, AFrameDataFileMakesAFrameAndItsMaskUsageFlagsTheMask) {
  writePicture(shipped(kBirthday + "/own.jp2"), "jp2ksave");
  writeFrameData(shipped(kBirthday + "/own.jp2"), 1);
  writePicture(shipped(kBirthday + "/separate.jp2"), "jp2ksave");
  writeFrameData(shipped(kBirthday + "/separate.jp2"), 2);
  writePicture(shipped(kBirthday + "/separate-mask.jp2"), "jp2ksave");
  imageManagement::init();

  const auto own = imageManagement::getImageByUUID("own");
  ASSERT_TRUE(own && own->frameData);
  EXPECT_TRUE(own->isMask);
  EXPECT_EQ(own->frameData->parent(), own);
  const auto separate = imageManagement::getImageByUUID("separate");
  ASSERT_TRUE(separate && separate->frameData);
  EXPECT_FALSE(separate->isMask);
  ASSERT_TRUE(separate->frameData->maskImage);
  EXPECT_TRUE(separate->frameData->maskImage->isMask);
  // The companion mask is reached through the frame data only and is not listed as an image of the
  // theme.
  EXPECT_EQ(themeImages(kBirthday), (std::vector<std::string>{"own", "separate"}));
  EXPECT_EQ(imageManagement::findThemeViaID(kBirthday)->frameCount(), 2);
}

TEST_F(imageLibrary, ABadFrameFileLeavesClipArtAndTheLoadGoesOn) {
  writePicture(shipped(kMisc + "/a.png"));
  writePicture(shipped(kMisc + "/b.png"));
  // The opening needs four numbers and this array holds one, so the frame data cannot be read. The
  // picture b.png itself is good and must still be registered.
  testing_support::writeFile(shipped(kMisc + "/b.frameData"),
                             "<plist><dict><key>drawRect</key><array>"
                             "<real>1</real></array></dict></plist>");
  // Sorted after the bad one, so its presence shows that the load did not stop at b.
  writePicture(shipped(kMisc + "/c.png"));
  writeFrameData(shipped(kMisc + "/c.png"), 0);
  imageManagement::init();

  ASSERT_TRUE(imageManagement::getImageByUUID("b"));
  EXPECT_FALSE(imageManagement::getImageByUUID("b")->frameData);
  ASSERT_TRUE(imageManagement::getImageByUUID("c"));
  EXPECT_TRUE(imageManagement::getImageByUUID("c")->frameData);
  EXPECT_EQ(themeImages(kMisc), withSystemImages({"a", "b", "c"}));
  // Four without frame data: a, b and the two system images. Only c counts as a frame.
  EXPECT_EQ(imageManagement::findThemeViaID(kMisc)->imageCount(), 4);
  EXPECT_EQ(imageManagement::findThemeViaID(kMisc)->frameCount(), 1);
}

TEST_F(imageLibrary, ListingIgnoresCaseAndFolderLinksAreNotFollowed) {
  // Written out of order on purpose. Plain byte order would give B, C, a, b; ignoring case gives
  // a, B, b, C. The names b.png and B.png are two files only where the file system tells case
  // apart.
  for (const char* name : {"b.png", "C.png", "a.png", "B.png"}) writePicture(shipped(kMisc + "/" + name));
  // Points from the theme's folder back to the library's root, so a loader that followed it would
  // go round in a circle.
  ASSERT_EQ(::symlink("..", shipped(kMisc + "/loop").c_str()), 0);
  // A link to a file, unlike one to a folder, is loaded, under the link's own name. It lies in the
  // root and so belongs to no theme.
  ASSERT_EQ(::symlink((shipped(kMisc) + "/a.png").c_str(), shipped("linked.png").c_str()), 0);
  framework::SystemLog::Capture log;
  imageManagement::init();

  EXPECT_EQ(themeImages(kMisc), withSystemImages({"a", "B", "b", "C"}));
  EXPECT_EQ(registered(), (std::vector<std::string>{"a", "B", "b", "C", "linked"}));
  EXPECT_EQ(log.count("imageManagement.loadLibrary does not follow the folder link " + shipped(kMisc + "/loop")), 1);
}

TEST_F(imageLibrary, LoadingAFolderAgainMakesNoReferenceAndLogsEachImage) {
  writePicture(shipped(kMisc + "/A.jp2"), "jp2ksave");
  writeFrameData(shipped(kMisc + "/A.jp2"), 0);
  writePicture(shipped(kMisc + "/A-mask.jp2"), "jp2ksave");
  writePicture(shipped("inner/b c.png"));
  testing_support::writeFile(shipped(".hidden"), "x");
  imageManagement::init();
  const size_t before = imageManagement::item.size();

  framework::SystemLog::Capture log;
  // Second pass over the folder init() has just loaded: each picture is found registered already,
  // so the registry must not grow.
  imageManagement::loadLibrary(imageManagement::appLibraryFolder(), "library");
  EXPECT_EQ(imageManagement::item.size(), before);
  // One line for each picture, in load order. The mask, the frame data and the hidden file add
  // none, since they are not images of their own.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "imageManagement.loadLibrary" +
                                 framework::FolderItem(shipped(kMisc + "/A.jp2")).urlPath() + " is already loaded.",
                             "imageManagement.loadLibrary" + framework::FolderItem(shipped("inner/b c.png")).urlPath() +
                                 " is already loaded.",
                         }));
}

TEST_F(imageLibrary, TheSystemImagesEndTheMiscellaneousTheme) {
  writePicture(shipped(kMisc + "/zebra.png"));
  imageManagement::init();
  const auto miscellaneous = imageManagement::findThemeViaID(kMisc);
  ASSERT_TRUE(miscellaneous);
  EXPECT_EQ(library_fixtures::uuidsOf(miscellaneous->item), withSystemImages({"zebra"}));
  EXPECT_EQ(miscellaneous->imageCount(), 3);
  for (const std::string& name : kSystemImages) {
    const auto reference = imageManagement::getImageByUUID(name);
    ASSERT_TRUE(reference) << name;
    EXPECT_FALSE(reference->file);
    EXPECT_EQ(reference->location.toUTF8(), "library");
  }
  EXPECT_EQ(imageManagement::item.back()->UUID.toUTF8(), "NSImageNameComputer");

  std::string lower = kMisc;
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  EXPECT_EQ(imageManagement::findThemeViaID(lower), miscellaneous);
  EXPECT_FALSE(imageManagement::findThemeViaID("no such theme"));
}

// findImagesTheme() searches the themes in list order and returns the first that holds the
// reference. Christmas comes before Wedding there, so it wins although the picture was loaded from
// Wedding's folder.
TEST_F(imageLibrary, AnImageInTwoThemesBelongsToTheEarlierOne) {
  writePicture(shipped(kWedding + "/ring.png"));
  imageManagement::init();
  const auto ring = imageManagement::getImageByUUID("ring");
  // Added by hand, as loading puts a picture only into the theme of its own folder.
  imageManagement::findThemeViaID(kChristmas)->item.push_back(ring);
  EXPECT_EQ(imageManagement::findImagesTheme(ring), imageManagement::findThemeViaID(kChristmas));
  auto stranger = std::make_shared<imageManagement::imageRef>();
  EXPECT_FALSE(imageManagement::findImagesTheme(stranger));
}

TEST_F(imageLibrary, WithoutTheMiscellaneousThemeInitRaises) {
  // The miscellaneous occasion is the last of the list, so this removes the theme init() needs for
  // the system images.
  jollipostTheme::item.pop_back();
  EXPECT_THROW(imageManagement::init(), framework::NilObjectException);
}

TEST_F(imageLibrary, TheUsersLibraryLoadsAfterTheShippedOne) {
  writePicture(shipped(kBirthday + "/shipped.png"));
  writePicture(users(kBirthday + "/added.png"));
  imageManagement::init();
  // By name "added" would precede "shipped", so this order comes from loading the shipped library
  // first.
  EXPECT_EQ(themeImages(kBirthday), (std::vector<std::string>{"shipped", "added"}));
  EXPECT_TRUE(imageManagement::getImageByUUID("added")->isUserLibrary());
  EXPECT_FALSE(imageManagement::getImageByUUID("shipped")->isUserLibrary());
  // A system image has no file, and the question must still be answered, with no.
  EXPECT_FALSE(imageManagement::getImageByUUID("NSImageNameComputer")->isUserLibrary());
}

TEST_F(imageLibrary, CardAttachmentsRegisterUnderNoTheme) {
  // The themes must exist before the card is loaded; otherwise finding no theme would prove
  // nothing.
  imageManagement::init();
  const std::string attachments = scratch("Card.cardsU/attachments");
  writePicture(attachments + "/photo.png");
  // The folder bears Birthday's identifier, which would choose that theme in a library. The
  // location "card" must keep the picture out of it.
  writePicture(attachments + "/" + kBirthday + "/crafted.png");
  imageManagement::loadLibrary(framework::FolderItem::create(attachments), "card");

  for (const char* uuid : {"photo", "crafted"}) {
    const auto reference = imageManagement::getImageByUUID(uuid);
    ASSERT_TRUE(reference) << uuid;
    EXPECT_EQ(reference->location.toUTF8(), "card");
    EXPECT_FALSE(imageManagement::findImagesTheme(reference)) << uuid;
  }

  // A card whose attachments folder is a link is not loaded.
  ASSERT_EQ(::symlink(attachments.c_str(), scratch("linked").c_str()), 0);
  imageManagement::resetForTests();
  imageManagement::loadLibrary(framework::FolderItem::create(scratch("linked")), "card");
  EXPECT_TRUE(imageManagement::item.empty());
  // A null folder and one that does not exist are both passed over without an exception and
  // register nothing.
  imageManagement::loadLibrary(nullptr, "card");
  imageManagement::loadLibrary(framework::FolderItem::create(scratch("missing")), "library");
  EXPECT_TRUE(imageManagement::item.empty());
}

TEST_F(imageLibrary, LoadingDecodesNoPicture) {
  for (int i = 0; i < 500; ++i) {
    const std::string name = kMisc + "/" + std::to_string(i);
    if (i == 0) {
      writePicture(shipped(name + ".png"));
    } else {
      // Copies the bytes of the first picture, so only one has to be encoded.
      testing_support::writeFile(shipped(name + ".png"), testing_support::readFile(shipped(kMisc + "/0.png")));
    }
    if (i % 50 == 0) writeFrameData(shipped(name + ".png"), 0);
  }
  int calls = 0;
  // Set after the pictures are written, so that the image calls made by the saver are not counted.
  imageio::setCallObserver([&](const imageio::ImageIOCall&) { ++calls; });
  imageManagement::init();
  // The observer refers to the local counter and must be gone before the test returns.
  imageio::setCallObserver(nullptr);
  EXPECT_EQ(calls, 0);
  // 500 pictures and the two system images. Every fiftieth picture from 0 to 450 has frame data,
  // which makes the 10 frames.
  EXPECT_EQ(imageManagement::findThemeViaID(kMisc)->Count(), 502);
  EXPECT_EQ(imageManagement::findThemeViaID(kMisc)->frameCount(), 10);
}
