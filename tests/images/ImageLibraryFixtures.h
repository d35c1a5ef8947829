#pragma once
// Fixtures of the image library tests: a resources folder and a data folder
// of their own (the shipped library and the user's library inside them),
// small images written with libvips, frame data written by the frame data
// object itself, and a dialog whose rows the tests set.
#include <gtest/gtest.h>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "images/addGraphicsToLibrary.h"
#include "images/frameDataObject.h"
#include "images/imageLibrary.h"
#include "images/imageManagement.h"
#include "images/openFile.h"
#include "model/jollipostTheme.h"
#include "platform/framework/FolderItem.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"

namespace library_fixtures {

inline const std::string kBirthday = "8C3F1B12-482F-452C-9950-0F5216315078";
inline const std::string kWedding = "6633E634-9CCE-4D77-9955-86627A15F8BF";
inline const std::string kChristmas = "5E60DA85-86B4-49EC-B654-0CE2B5399823";
inline const std::string kMisc = "08149F30-122F-4815-9F5D-AADD8C0F2EF7";

// Makes the folder and its missing parents.
inline void makeFolders(const std::string& path) {
  std::string done;
  size_t from = 1;
  while (from <= path.size()) {
    const size_t slash = path.find('/', from);
    done = path.substr(0, slash);
    if (!framework::FolderItem(done).exists()) framework::FolderItem(done).createAsFolder();
    if (slash == std::string::npos) break;
    from = slash + 1;
  }
}

// An 8 x 8 picture (or larger, with detail that compresses by quality)
// saved by the libvips saver; the folders are made.
inline std::string writePicture(const std::string& path, const std::string& saver = "pngsave", int size = 8) {
  makeFolders(path.substr(0, path.rfind('/')));
  QImage pixels = testing_support::cornerPattern(size, size, false);
  if (size > 8) {
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        pixels.setPixelColor(x, y, QColor((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 4 % 256));
  }
  EXPECT_TRUE(testing_support::saveImage(pixels, path, saver)) << path;
  return path;
}

// Writes the frame data file beside the image, through the frame data
// object's own writer.
inline void writeFrameData(const std::string& imagePath, int32_t maskUsage) {
  auto frame = std::make_shared<imageManagement::imageRef>();
  frame->file = framework::FolderItem::create(imagePath);
  auto data = std::make_shared<imageManagement::frameDataObject>();
  data->drawRect = CoreGraphics::rect{0.1f, 0.1f, 0.8f, 0.8f};
  data->maskUsage = maskUsage;
  data->setParent(frame);
  EXPECT_TRUE(data->saveSettings()) << imagePath;
}

// A resources folder and a data folder of the test's own, the module state
// and the occasion themes made afresh, and everything put back at the end.
class libraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    imageManagement::resetForTests();
    jollipostTheme::item.clear();
    jollipostTheme::makeThemeList();
  }
  void TearDown() override {
    imageManagement::resetForTests();
    jollipostTheme::item.clear();
  }

  // A path inside the shipped library and inside the user's library.
  std::string shipped(const std::string& relative) const { return folders_.resources() + "/imageLibrary/" + relative; }
  std::string users(const std::string& relative) const {
    return imageManagement::userLibraryFolder()->nativePath() + "/" + relative;
  }
  std::string scratch(const std::string& relative) const { return scratch_.path() + "/" + relative; }
  const std::string& resourcesPath() const { return folders_.resources(); }

 private:
  testing_support::ScopedAppFolders folders_;
  testing_support::TempDir scratch_;
};

// The names of a theme's images, in order.
inline std::vector<std::string> uuidsOf(const std::vector<imageManagement::imageRefPtr>& references) {
  std::vector<std::string> uuids;
  for (const auto& reference : references) uuids.push_back(reference ? reference->UUID.toUTF8() : "<nil>");
  return uuids;
}

inline std::vector<std::string> themeImages(const std::string& id) {
  const auto theme = imageManagement::findThemeViaID(id);
  return theme ? uuidsOf(theme->item) : std::vector<std::string>{"<no theme>"};
}

// The add-graphics dialog as a table of rows.
class fakeDialog : public imageManagement::addGraphicsChoices {
 public:
  struct row {
    imageManagement::imageRefPtr reference;
    bool recompress;
    bool mask;
  };
  imageManagement::libraryThemePtr theme;
  float quality = 0.25f;
  std::vector<row> rows;

  imageManagement::libraryThemePtr selectedTheme() override { return theme; }
  float compressionQuality() override { return quality; }
  int32_t fileCount() override { return int32_t(rows.size()); }
  imageManagement::imageRefPtr file(int32_t i) override { return rows.at(size_t(i)).reference; }
  bool recompressFile(int32_t i) override { return rows.at(size_t(i)).recompress; }
  bool fileIsMask(int32_t i) override { return rows.at(size_t(i)).mask; }
};

}  // namespace library_fixtures
