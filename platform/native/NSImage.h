#pragma once
// The least of AppKit's image: a Qt icon with a size in points (what the
// workspace's file icons are).
#include <QIcon>
#include <QImage>
#include <string>

#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Object.h"

namespace native {

class NSImage : public Object {
 public:
  // `iconName` is the theme name the icon was looked up by ("" for none).
  NSImage(QIcon icon, std::string iconName, NSSize32 size);
  static ClassRecord& classRecord();

  const QIcon& icon() const { return icon_; }
  const std::string& iconName() const { return iconName_; }
  NSSize32 size() const { return size_; }
  void setSize(NSSize32 size) { size_ = size; }
  // The icon drawn at its size times `scale` pixels; a null image when the
  // icon has no pixels (no icon theme) or the size is empty.
  QImage image(double scale = 1.0) const;

 private:
  QIcon icon_;
  std::string iconName_;
  NSSize32 size_;
};

// Registers "NSImage" with size and setSize: (an "NSSize" structure), once.
void registerImageClass();

}  // namespace native
