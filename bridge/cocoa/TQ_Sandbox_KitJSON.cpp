/*
 * Converts between JSON items and files, turning JSON exceptions into plain results. Writing
 * builds the complete text in memory before the target is touched, so a failed conversion cannot
 * damage an existing file.
 */
#include "bridge/cocoa/TQ_Sandbox_KitJSON.h"

#include "platform/framework/AtomicFile.h"

namespace TQ_Sandbox_Kit {

namespace {

// Sets an item's compact flag for a scope and restores it on every exit.
class CompactSetting {
 public:
  // The old flag is saved in the initialiser list, before the body overwrites it.
  CompactSetting(framework::JSONItem& item, bool compact) : item_(item), saved_(item.compact()) {
    item_.setCompact(compact);
  }
  ~CompactSetting() { item_.setCompact(saved_); }
  CompactSetting(const CompactSetting&) = delete;
  CompactSetting& operator=(const CompactSetting&) = delete;

 private:
  framework::JSONItem& item_;
  bool saved_;
};

}  // namespace

bool writeToFile(const framework::JSONItemPtr& item, const framework::FolderItemPtr& target, bool compact) {
  if (!item || !target || target->isFolder()) return false;
  std::string text;
  try {
    // Lives only inside the try block, so the caller's flag is restored even when toString throws.
    CompactSetting setting(*item, compact);
    text = item->toString();
  } catch (const framework::JSONException&) {
    return false;  // a number that JSON cannot hold
  }
  return framework::writeFileAtomically(target->nativePath(), text);
}

framework::JSONItemPtr JSONItemFromFile(const framework::FolderItemPtr& file) {
  std::string bytes;
  // 64 × 1,048,576 = 67,108,864 bytes, the size limit handed to readContents.
  constexpr size_t kLargestJSONFile = size_t(64) << 20;
  if (!file || !file->readContents(bytes, kLargestJSONFile)) return nullptr;
  try {
    return framework::JSONItem::parse(bytes);
  } catch (const framework::JSONException&) {
    return nullptr;
  }
}

}  // namespace TQ_Sandbox_Kit
