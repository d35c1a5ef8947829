#pragma once
// Image files and a clean image registry for the image-reference tests.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <memory>
#include <string>

#include "graphics/image.h"
#include "images/imageManagement.h"
#include "images/imageRef.h"
#include "images/openFile.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/FolderItem.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"

namespace imagesTesting {

// The image fixtures (written once per test program): "photo.jpg" (64 × 48
// stored, orientation 6, so 48 × 64 upright with blue at its top left),
// "rgba.png", "grey.jp2", "text.jpg" (text), "empty.jpg" (no bytes).
inline const std::string& imageFolder() {
  static testing_support::TempDir folder;
  static const bool written = !testing_support::writeImageFixtures(folder.path()).empty();
  (void)written;
  return folder.path();
}

inline framework::FolderItemPtr imageFile(const std::string& name) {
  return framework::FolderItem::create(imageFolder() + "/" + name);
}

// A copy of a fixture in `folder` under another name.
inline framework::FolderItemPtr copyOf(const std::string& fixture, const testing_support::TempDir& folder,
                                       const std::string& name) {
  testing_support::writeFile(folder.file(name), testing_support::readFile(imageFolder() + "/" + fixture));
  return framework::FolderItem::create(folder.file(name));
}

inline QImage pixelsOf(const CoreGraphics::imagePtr& image) {
  return coregraphics::CGImageGetQImage(image->imageRef()).convertToFormat(QImage::Format_RGBA8888);
}

// Each test starts and ends with empty module lists.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { imageManagement::resetForTests(); }
  void TearDown() override { imageManagement::resetForTests(); }
};

// A reference of the file as a loader makes it: location, no count, not
// registered.
inline imageManagement::imageRefPtr referenceOf(const framework::FolderItemPtr& file, const std::string& location) {
  return imageManagement::openFile(file, location, false);
}

// The same, registered as the library loaders register ("file" references
// register themselves).
inline imageManagement::imageRefPtr registered(const framework::FolderItemPtr& file, const std::string& location) {
  imageManagement::imageRefPtr reference = referenceOf(file, location);
  if (reference->location != "file") imageManagement::item.push_back(reference);
  return reference;
}

}  // namespace imagesTesting
