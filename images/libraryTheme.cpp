/*
 * Keeps one theme's images in a plain vector and works the counts out by a scan at each call, so
 * callers may append without bookkeeping.
 */
#include "images/libraryTheme.h"

#include <algorithm>
#include <utility>

namespace imageManagement {

libraryTheme::libraryTheme(jollipostTheme::themePtr occasion) : theme(std::move(occasion)) {}

int32_t libraryTheme::Count() const { return int32_t(item.size()); }

// Identity is the address, so another reference with the same UUID stays.
void libraryTheme::removeRef(const imageRef& reference) {
  item.erase(std::remove_if(item.begin(), item.end(),
                            [&reference](const imageRefPtr& entry) { return entry.get() == &reference; }),
             item.end());
}

// Nil entries count in neither this nor imageCount, though Count includes them.
int32_t libraryTheme::frameCount() const {
  return int32_t(
      std::count_if(item.begin(), item.end(), [](const imageRefPtr& entry) { return entry && entry->isFrame(); }));
}

int32_t libraryTheme::imageCount() const {
  return int32_t(
      std::count_if(item.begin(), item.end(), [](const imageRefPtr& entry) { return entry && !entry->isFrame(); }));
}

}  // namespace imageManagement
