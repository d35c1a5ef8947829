/*
 * Builds the list of items to unpack from the archive's directory, without reading any entry's
 * data. Each entry passes through readEntry, which checks its name and kind, and then place, which
 * fits it among the earlier ones and plans the parent folders its name implies. A map from joined
 * path to slot in the item list finds collisions, so entry order matters: an entry is judged only
 * against those before it. The two ordering methods then hand out copies of the finished list.
 */
#include "platform/archive/ExtractionPlan.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/archive/ZipHandle.h"
#include "platform/framework/SystemLog.h"

namespace archive {

namespace {

// MS-DOS attribute bit of a folder.
constexpr uint32_t kDOSFolderAttribute = 0x10;

// The mask can only be read by setting it, so it is set to zero and put back at once.
mode_t creationMask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// Kind and permission bits from the entry's name and external attributes.
// False for sockets, pipes and devices.
bool classify(zip_t* zip, PlannedItem& item) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  // Unreadable attributes count as zero, which leaves the final slash of the name to tell a folder
  // from a file.
  if (zip_file_get_external_attributes(zip, item.index, 0, &system, &attributes) != 0) attributes = 0;
  // Unix archivers keep the mode in the upper 16 bits: 0x81A40000 gives 0100644, a regular file
  // with permissions 0644.
  mode_t unixMode = system == ZIP_OPSYS_UNIX ? mode_t(attributes >> 16) : 0;
  mode_t type = unixMode & S_IFMT;
  bool folder =
      item.path.isFolder || type == S_IFDIR || (system != ZIP_OPSYS_UNIX && (attributes & kDOSFolderAttribute));
  if (folder) {
    item.kind = PlannedItem::Kind::Folder;
  } else if (type == S_IFLNK) {
    item.kind = PlannedItem::Kind::Link;
  } else if (type == 0 || type == S_IFREG) {
    item.kind = PlannedItem::Kind::File;
  } else {
    return false;
  }
  mode_t permissions = unixMode & 0777;
  // Without a Unix file type the permissions are those of a newly created item: under a umask of
  // 022 a file gets 0644 and a folder 0755. The owner bits come on top, so a stored 0444 becomes
  // 0644.
  if (type == 0) permissions = (folder ? 0777 : 0666) & ~creationMask();
  // The owner can always read, change and remove what was unpacked.
  item.mode = permissions | (folder ? 0700 : 0600);
  return true;
}

PlannedItem impliedFolder(const std::vector<std::string>& components) {
  PlannedItem item;
  item.path.components = components;
  item.path.isFolder = true;
  item.kind = PlannedItem::Kind::Folder;
  item.mode = (0777 & ~creationMask()) | 0700;
  item.implied = true;
  return item;
}

}  // namespace

bool ExtractionPlan::read(zip_t* zip, const ExtractLimits& limits, ArchiveResult& result) {
  zip_int64_t count = zip_get_num_entries(zip, 0);
  if (count < 0 || uint64_t(count) > limits.maximumEntries) {
    result.add("the archive", "holds more than " + std::to_string(limits.maximumEntries) + " entries");
    return false;
  }
  bool ok = true;
  for (zip_int64_t i = 0; i < count && !exhausted_; ++i) {
    // Looked at before each entry, so a bad archive yields up to twenty problems and then this
    // closing line instead of one line per entry.
    if (result.problems().size() >= kMaximumProblems) {
      result.add("the archive", "has more problems than are listed");
      return false;
    }
    // The call stands before `&& ok`, so later entries are still read and their problems listed
    // after one has failed.
    ok = readEntry(zip, zip_uint64_t(i), limits, result) && ok;
  }
  // Reached when the archive is empty or holds nothing but skipped entries. After an earlier
  // problem this line would add nothing, hence the test of `ok`.
  if (ok && topLevel_.empty()) {
    result.add("the archive", "holds no item");
    ok = false;
  }
  return ok;
}

bool ExtractionPlan::readEntry(zip_t* zip, zip_uint64_t index, const ExtractLimits& limits, ArchiveResult& result) {
  const char* raw = zip_get_name(zip, index, ZIP_FL_ENC_GUESS);
  if (!raw) {
    result.add("entry " + std::to_string(index + 1), zipErrorText(zip_get_error(zip)));
    return false;
  }
  PlannedItem item;
  item.index = index;
  item.name = raw;
  // Comes before the name checks, so a metadata entry with an odd name is passed over and does not
  // refuse the archive.
  if (isMacMetadataEntry(item.name)) return true;
  std::string why;
  if (!parseEntryPath(item.name, item.path, why)) {
    result.add(item.name, why);
    return false;
  }
  if (item.path.components.size() > limits.maximumDepth) {
    result.add(item.name, "the name nests deeper than " + std::to_string(limits.maximumDepth) + " folders");
    return false;
  }
  if (!classify(zip, item)) {
    framework::SystemLog::log("archive::extractArchive skipped " + printableName(item.name) +
                              ": not a file, folder or link");
    return true;
  }
  zip_stat_t st;
  if (zip_stat_index(zip, index, 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME)) {
    item.mtime = st.mtime;
    item.hasMtime = true;
  }
  return place(item, limits, result);
}

// Items and name bytes are counted over the whole plan. Once either limit is passed the plan is
// exhausted, which ends the loop in read(), so the limit is reported once and not again for every
// remaining entry.
bool ExtractionPlan::addItem(const PlannedItem& item, const ExtractLimits& limits, ArchiveResult& result) {
  nameBytes_ += item.path.joined().size();
  if (items_.size() >= limits.maximumEntries) {
    result.add("the archive", "unpacks to more than " + std::to_string(limits.maximumEntries) + " files and folders");
    exhausted_ = true;
  } else if (nameBytes_ > limits.maximumNameBytes) {
    result.add("the archive", "holds names of more than " + std::to_string(limits.maximumNameBytes) + " bytes in all");
    exhausted_ = true;
  } else {
    items_.push_back(item);
  }
  return !exhausted_;
}

bool ExtractionPlan::place(const PlannedItem& item, const ExtractLimits& limits, ArchiveResult& result) {
  const std::vector<std::string>& c = item.path.components;
  std::string prefix;
  // Visits the parents only: for "a/b/c.txt" it looks up "a" and then "a/b", planning each one
  // that is still unknown. A parent therefore gets its slot before anything inside it.
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    prefix += (i ? "/" : "") + c[i];
    auto found = nodes_.find(prefix);
    if (found == nodes_.end()) {
      if (!addItem(impliedFolder(std::vector<std::string>(c.begin(), c.begin() + long(i) + 1)), limits, result))
        return false;
      nodes_[prefix] = {Node::ImpliedFolder, items_.size() - 1};
    } else if (found->second.node == Node::File) {
      result.add(item.name, "would be written inside the file \"" + printableName(prefix) + "\"");
      return false;
    } else if (found->second.node == Node::Link) {
      result.add(item.name, "would be written through the symbolic link \"" + printableName(prefix) + "\"");
      return false;
    }
  }
  std::string full = item.path.joined();
  auto found = nodes_.find(full);
  bool folder = item.kind == PlannedItem::Kind::Folder;
  if (found == nodes_.end()) {
    Node node = folder ? Node::Folder : (item.kind == PlannedItem::Kind::Link ? Node::Link : Node::File);
    if (!addItem(item, limits, result)) return false;
    nodes_[full] = {node, items_.size() - 1};
  } else if (found->second.node == Node::ImpliedFolder && folder) {
    found->second.node = Node::Folder;
    items_[found->second.item] = item;
  } else {
    result.add(item.name, "would replace an item unpacked before");
    return false;
  }
  // Each top-level name is kept once, because the move into place renames it once.
  if (std::find(topLevel_.begin(), topLevel_.end(), c[0]) == topLevel_.end()) topLevel_.push_back(c[0]);
  return true;
}

std::vector<PlannedItem> ExtractionPlan::writingOrder() const {
  std::vector<PlannedItem> order;
  for (const PlannedItem& item : items_)
    if (item.kind != PlannedItem::Kind::Link) order.push_back(item);
  for (const PlannedItem& item : items_)
    if (item.kind == PlannedItem::Kind::Link) order.push_back(item);
  return order;
}

std::vector<PlannedItem> ExtractionPlan::foldersDeepestFirst() const {
  std::vector<PlannedItem> folders;
  for (const PlannedItem& item : items_)
    if (item.kind == PlannedItem::Kind::Folder) folders.push_back(item);
  // The number of components is the depth, so "a/b/c" comes before "a/b" and "a"; equal depths
  // keep archive order.
  std::stable_sort(folders.begin(), folders.end(), [](const PlannedItem& a, const PlannedItem& b) {
    return a.path.components.size() > b.path.components.size();
  });
  return folders;
}

}  // namespace archive
