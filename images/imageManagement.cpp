/*
 * Keeps the shared lists of the image side, which other code also reads and appends to directly,
 * and offers the lookup and removal that work on them. Both search the registry from the front, so
 * registration order decides between equal UUIDs. Removal clears the themes before the registry,
 * so even an unregistered reference leaves its themes.
 */
#include "images/imageManagement.h"

#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"

namespace imageManagement {

std::vector<imageRefPtr> item;
std::vector<libraryThemePtr> theme;
std::vector<imageRefPtr> hasHighRezVersion;

imageRefPtr getImageByUUID(const framework::String& identifier) {
  for (const imageRefPtr& reference : item)
    if (reference && reference->UUID == identifier) return reference;
  return nullptr;
}

void removeRef(const imageRefPtr& reference) {
  if (!reference) throw framework::NilObjectException("imageManagement.removeRef: nil reference");
  removeRef(*reference);
}

void removeRef(const imageRef& reference) {
  // A theme or the registry may hold the last strong reference; the caller
  // keeps the object alive through its own.
  for (const libraryThemePtr& entry : theme)
    if (entry) entry->removeRef(reference);
  for (auto it = item.begin(); it != item.end(); ++it) {
    if (it->get() == &reference) {
      // Erasing invalidates the iterator, so the loop must end here; this return also skips the
      // log message below.
      item.erase(it);
      return;
    }
  }
  framework::SystemLog::log("imageManagement.removeRef" + reference.UUID.toUTF8() +
                            " wasn't located and wasn't released!");
}

void imageRefHasLoadedHighRez(const imageRefPtr& reference) { hasHighRezVersion.push_back(reference); }

void resetForTests() {
  item.clear();
  theme.clear();
  hasHighRezVersion.clear();
}

}  // namespace imageManagement
