// Frame data: the saved form, the frame data file and its name, the mask
// beside it and the files it refuses.
#include <gtest/gtest.h>

#include <string>

#include "bridge/cf/CoreFoundationFiles.h"
#include "images/frameDataObject.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "tests/images/ImageRefTestSupport.h"

namespace {

using imageManagement::frameDataObject;
using imageManagement::imageRefPtr;
using imagesTesting::RegistryTest;

// Compares without a tolerance, so the saved form has to bring back the very same floats.
void expectSameRect(const CoreGraphics::rect& actual, const CoreGraphics::rect& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.width, expected.width);
  EXPECT_EQ(actual.height, expected.height);
}

// 0.125 and 0.75 are exact in binary, 0.2f and 0.6f are not, so a saved form that loses digits
// shows up in y or height.
const CoreGraphics::rect kOpening{0.125f, 0.2f, 0.75f, 0.6f};

class FrameData : public RegistryTest {
 protected:
  // A frame image in the folder with frame data for it, its parent set.
  std::shared_ptr<frameDataObject> frameFor(const std::string& imageName) {
    frame = imagesTesting::referenceOf(imagesTesting::copyOf("rgba.png", folder, imageName), "library");
    auto data = std::make_shared<frameDataObject>();
    data->drawRect = kOpening;
    data->maskUsage = 2;
    data->objectID = 4242;
    // The data does not keep its parent alive, while the frame does hold its data. The fixture's
    // frame member therefore has to hold the frame for as long as a test saves through the data.
    data->setParent(frame);
    frame->frameData = data;
    return data;
  }

  testing_support::TempDir folder;
  // The frame of the latest frameFor call. A further call replaces it, and data from an earlier
  // call can then lose its parent.
  imageRefPtr frame;
};

TEST_F(FrameData, SettingsRoundTrip) {
  frameDataObject written;
  written.drawRect = kOpening;
  written.maskUsage = 1;
  CFDictionaryPtr d = written.settings();
  frameDataObject read;
  read.settings(d);
  expectSameRect(read.drawRect, kOpening);
  EXPECT_EQ(read.maskUsage, 1);
  // The id was not set above, so this compares with the one the written object got when it was
  // made.
  EXPECT_EQ(read.objectID, written.objectID);
}

TEST_F(FrameData, WrittenFileIsXMLAndReadsBackAlsoAsBinary) {
  auto data = frameFor("Gold.Leaf.jp2");
  ASSERT_TRUE(data->saveSettings());
  const std::string path = folder.file("Gold.Leaf.frameData");
  EXPECT_EQ(testing_support::readFile(path).rfind("<?xml", 0), 0u);

  // The order matters: the second pass rewrites the same file in place, so the XML has to be read
  // first.
  for (bool binary : {false, true}) {
    SCOPED_TRACE(binary ? "binary" : "XML");
    framework::FolderItemPtr file = framework::FolderItem::create(path);
    if (binary) {
      const framework::Variant stored = CoreFoundation::CFTypeReadFromDisk(file, 0);
      // An empty text means that the write succeeded. The next check makes sure the file really
      // became binary; otherwise the pass would read XML twice.
      ASSERT_EQ(CoreFoundation::CFTypeWriteToDisk(stored.objectAs<CFType>(), file, 200).toUTF8(), "");
      ASSERT_EQ(testing_support::readFile(path).rfind("bplist", 0), 0u);
    }
    frameDataObject read;
    ASSERT_TRUE(read.loadSettings(file));
    expectSameRect(read.drawRect, kOpening);
    EXPECT_EQ(read.maskUsage, 2);
    EXPECT_EQ(read.objectID, 4242);
  }
}

TEST_F(FrameData, CompanionFilesAreNamedByTheImageWithoutItsLastExtension) {
  struct Case {
    const char* image;
    const char* frameData;
    const char* mask;
  } cases[] = {
      {"Gold.Leaf.jp2", "Gold.Leaf.frameData", "Gold.Leaf-mask.jp2"},
      {"Leaf", "Leaf.frameData", "Leaf-mask.jp2"},
      // Writer and loader agree on the base name "Leaf.".
      {"Leaf.", "Leaf..frameData", "Leaf.-mask.jp2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    auto data = frameFor(c.image);
    ASSERT_TRUE(data->saveSettings());
    EXPECT_TRUE(framework::FolderItem::create(folder.file(c.frameData))->exists());
    // The name is worked out by saveSettings, frameDataFileOf and getMaskImageFile, and all three
    // have to cut the image name at the same place. The mask ends in .jp2 whatever the extension
    // of the image.
    EXPECT_EQ(imageManagement::frameDataFileOf(frame->file)->nativePath(), folder.file(c.frameData));
    EXPECT_EQ(data->getMaskImageFile()->nativePath(), folder.file(c.mask));
  }
}

TEST_F(FrameData, MaskBesideTheFileIsSetWhateverItsUsage) {
  imagesTesting::copyOf("grey.jp2", folder, "Frame-mask.jp2");
  struct Case {
    const char* name;
    const char* content;  // nullptr: a file written by saveSettings with that usage
    int32_t usage;
    bool read;
  } cases[] = {
      {"usage 0", nullptr, 0, true},
      {"usage 1", nullptr, 1, true},
      {"usage 2", nullptr, 2, true},
      {"no property list", "just words", 0, false},
  };
  // The cases share one file name, so each overwrites the file of the case before, and the last
  // one replaces a valid file with plain words.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.content) {
      testing_support::writeFile(folder.file("Frame.frameData"), c.content);
    } else {
      auto written = frameFor("Frame.png");
      written->maskUsage = c.usage;
      ASSERT_TRUE(written->saveSettings());
    }
    frameDataObject read;
    EXPECT_EQ(read.loadSettings(framework::FolderItem::create(folder.file("Frame.frameData"))), c.read);
    // Holds for the refused file too: the mask is found by its name beside the file, not through
    // the file's content.
    ASSERT_TRUE(read.maskImage);
    EXPECT_TRUE(read.maskImage->isMask);
    EXPECT_TRUE(read.maskImage->location.equalsExactly("library"));
    EXPECT_EQ(read.maskImage->file->nativePath(), folder.file("Frame-mask.jp2"));
    EXPECT_EQ(read.maskImage->refCount, 0);
  }
  // Neither the masks nor the frames made here have entered the registry.
  EXPECT_TRUE(imageManagement::item.empty());
}

TEST_F(FrameData, NothingIsWrittenOnceTheFrameIsGone) {
  auto data = frameFor("Gone.png");
  // The local pointer keeps the data alive while the frame goes, which leaves data without a
  // parent.
  frame->frameData = nullptr;
  frame.reset();
  EXPECT_EQ(data->parent(), nullptr);
  EXPECT_FALSE(data->saveSettings());
  EXPECT_FALSE(framework::FolderItem::create(folder.file("Gone.frameData"))->exists());
  // Without a parent saveSettings answers false, but asking for the mask file raises.
  EXPECT_THROW(data->getMaskImageFile(), framework::NilObjectException);
}

TEST_F(FrameData, FailedWriteIsReported) {
  auto data = frameFor("Blocked.png");
  // A directory under the name of the frame data file makes the write fail, whoever runs the test.
  ASSERT_EQ(::mkdir(folder.file("Blocked.frameData").c_str(), 0755), 0);
  EXPECT_FALSE(data->saveSettings());
  auto noFile = std::make_shared<frameDataObject>();
  // A parent without a file is a different case from no parent at all: saving raises instead of
  // answering false. The local variable has to hold this parent, because the data does not.
  auto placeholder = std::make_shared<imageManagement::imageRef>();
  noFile->setParent(placeholder);
  EXPECT_THROW(noFile->saveSettings(), framework::NilObjectException);
}

TEST_F(FrameData, MalformedFilesAreRefusedAndKeepTheFields) {
  struct Case {
    const char* fixture;
    const char* reason;
  } cases[] = {
      {"root-array.frameData", "its root is no dictionary"},
      {"no-drawRect.frameData", "\"drawRect\" is missing"},
      {"drawRect-text.frameData", "\"drawRect\" is no array"},
      {"drawRect-short.frameData", "\"drawRect\" holds fewer than four entries"},
      {"drawRect-strings.frameData", "\"drawRect\" entry 0 is no number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::string path = testing_support::fixturesPath() + "/images/" + c.fixture;
    frameDataObject read;
    read.drawRect = kOpening;
    read.maskUsage = 1;
    // Taken before loading, as the object has its own id from the start and a refused file must
    // not replace it.
    const int32_t identifier = read.objectID;
    framework::SystemLog::Capture log;
    EXPECT_FALSE(read.loadSettings(framework::FolderItem::create(path)));
    expectSameRect(read.drawRect, kOpening);
    EXPECT_EQ(read.maskUsage, 1);
    EXPECT_EQ(read.objectID, identifier);
    // Exactly one log line for each refused file, with its path and the first thing found wrong.
    EXPECT_EQ(log.count("imageManagement.frameDataObject.loadSettings ignored \"" + path + "\": " + c.reason), 1);
  }
}

TEST_F(FrameData, SettingsWithAShortRectangleRaise) {
  const std::string path = testing_support::fixturesPath() + "/images/drawRect-short.frameData";
  const framework::Variant stored = CoreFoundation::CFTypeReadFromDisk(framework::FolderItem::create(path), 0);
  frameDataObject read;
  // The same file that loadSettings refuses with a log line raises here, because settings reads
  // the dictionary without those checks. Callers with a dictionary of unknown content have to
  // expect the exception.
  EXPECT_THROW(read.settings(stored.objectAs<CFDictionary>()), framework::OutOfBoundsException);
}

}  // namespace
