#pragma once
// The images of one occasion theme of the image library, in the order the
// loader found them. A theme's images are frames (frameData set) and
// clip-art (frameData nil); the clip-art panel lists the one kind and the
// frame palette the other.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "images/imageRef.h"
#include "model/jollipostTheme.h"
#include "platform/framework/Object.h"

namespace imageManagement {

class libraryTheme : public framework::Object {
 public:
  explicit libraryTheme(jollipostTheme::themePtr occasion);
  std::string className() const override { return "imageManagement.libraryTheme"; }

  // The theme's images; callers read and append to it directly.
  std::vector<imageRefPtr> item;
  // The occasion theme (its ID and display name).
  jollipostTheme::themePtr theme;

  // The number of entries.
  int32_t Count() const;
  // Removes every entry that is this very reference; the others keep their
  // order.
  void removeRef(const imageRef& reference);
  // The entries whose frameData is set.
  int32_t frameCount() const;
  // The entries whose frameData is nil.
  int32_t imageCount() const;
};

using libraryThemePtr = std::shared_ptr<libraryTheme>;

}  // namespace imageManagement
