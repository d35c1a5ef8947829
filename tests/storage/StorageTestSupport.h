#pragma once
// Helpers of the package tests: package folders in a temporary folder that
// a child without root rights may use, pictures to preview, and the
// package's own file names.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "graphics/image.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/FolderItem.h"
#include "tests/support/TestSupport.h"

namespace storage_testing {

// A temporary folder that every user may enter, for children that give up
// root.
class OpenTempDir : public testing_support::TempDir {
 public:
  OpenTempDir() { ::chmod(path().c_str(), 0777); }
};

// In a child: gives up root, as permission checks mean nothing to root.
inline void dropRootInChild() {
  if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(90);
}

inline CoreGraphics::imagePtr pictureOf(int width, int height, QColor colour = Qt::red) {
  QImage pixels(width, height, QImage::Format_RGB32);
  pixels.fill(colour);
  return std::make_shared<CoreGraphics::image>(coregraphics::CGImageCreateWithQImage(pixels), false);
}

inline framework::FolderItemPtr item(const std::string& path) { return framework::FolderItem::create(path); }

// The names in a folder, sorted.
inline std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& child : framework::FolderItem(folder).children()) names.push_back(child->name());
  return names;
}

inline bool isLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

inline bool isRegularFile(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

constexpr const char* kIdentifierFile = "Greetings Card (uncompressed).txt";

}  // namespace storage_testing
