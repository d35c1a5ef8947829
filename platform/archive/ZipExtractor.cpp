/*
 * Unpacks an archive in stages so that its items appear under their final names only after all of
 * them have been written. The plan is read first, then items are written into a private folder
 * inside the destination, folders get their modes and times, and the top-level names are renamed
 * into place. Cleanup rests on scope: the private folder goes when unpack returns, and after a
 * failure the newly made destination folders go after it.
 */
#include "platform/archive/ZipExtractor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/archive/ExtractionPlan.h"
#include "platform/archive/FolderMaker.h"
#include "platform/archive/ItemWriter.h"
#include "platform/archive/UniqueFd.h"
#include "platform/archive/ZipHandle.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/TreeRemoval.h"

namespace archive {

namespace {

constexpr const char* kItemsFolder = "items";
constexpr const char* kReplacedFolder = "replaced";

// The private folder inside the destination, removed when the scope ends.
class PrivateFolder {
 public:
  // Lies inside the destination so that moving an item into place is a rename and not a copy. Any
  // failed step leaves items_ or replaced_ unset, which ready() reports.
  PrivateFolder(const std::string& destination, int destinationFd) : destinationFd_(destinationFd) {
    std::string pattern = destination + "/.unpacking-XXXXXX";
    framework::beforeFileSystemChange("mkdir", pattern);
    if (!::mkdtemp(pattern.data())) return;
    // mkdtemp has filled in the pattern, so "/srv/out/.unpacking-Ab12Cd" gives
    // ".unpacking-Ab12Cd". The name stays empty when mkdtemp fails, and the destructor then
    // removes nothing.
    name_ = pattern.substr(pattern.rfind('/') + 1);
    root_ = UniqueFd(::openat(destinationFd, name_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    framework::beforeFileSystemChange("mkdir", kItemsFolder);
    if (root_ && ::mkdirat(root_.get(), kItemsFolder, 0700) == 0 &&
        ::mkdirat(root_.get(), kReplacedFolder, 0700) == 0) {
      items_ = openFolder(kItemsFolder);
      replaced_ = openFolder(kReplacedFolder);
    }
  }
  ~PrivateFolder() {
    // The descriptors into the tree are given up before the tree is removed.
    items_.reset();
    replaced_.reset();
    root_.reset();
    if (!name_.empty()) framework::removeTreeAt(destinationFd_, name_);
  }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  bool ready() const { return bool(items_) && bool(replaced_); }
  int items() const { return items_.get(); }
  int replaced() const { return replaced_.get(); }

 private:
  UniqueFd openFolder(const char* name) const {
    return UniqueFd(::openat(root_.get(), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  }

  int destinationFd_;
  std::string name_;
  UniqueFd root_;
  UniqueFd items_;
  UniqueFd replaced_;
};

bool exists(int folderFd, const std::string& name) {
  struct stat info {};
  // Does not follow links, so a link whose target is gone still counts as an item in the way.
  return ::fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Moves the top-level items into the destination; on a failure puts back
// everything moved so far.
class PlaceMover {
 public:
  PlaceMover(int destinationFd, const PrivateFolder& folder) : destination_(destinationFd), folder_(folder) {}

  bool moveAll(const std::vector<std::string>& names, ArchiveResult& result) {
    for (const std::string& name : names) {
      if (!move(name)) {
        result.add(name, std::string("cannot be moved into place: ") + std::strerror(errno));
        undo();
        return false;
      }
    }
    return true;
  }

 private:
  struct Move {
    std::string name;
    bool replaced = false;
    bool placed = false;
  };

  bool move(const std::string& name) {
    // Recorded before the first rename, so undo() also sees a move that stopped halfway. The
    // reference holds until the next push_back.
    moves_.push_back({name});
    Move& m = moves_.back();
    framework::beforeFileSystemChange("rename", name);
    // The old item is set aside instead of deleted, because undo() may need it. After a successful
    // run it disappears with the private folder.
    if (exists(destination_, name)) {
      if (::renameat(destination_, name.c_str(), folder_.replaced(), name.c_str()) != 0) return false;
      m.replaced = true;
    }
    if (::renameat(folder_.items(), name.c_str(), destination_, name.c_str()) != 0) return false;
    m.placed = true;
    return true;
  }

  void undo() {
    int saved = errno;
    // Goes backwards, and within a move takes the new item out first, since the old one needs its
    // name back. If "b" fails after "a" was placed, b's old item returns first, then the new "a"
    // leaves and the old "a" returns.
    for (auto m = moves_.rbegin(); m != moves_.rend(); ++m) {
      if (m->placed) ::renameat(destination_, m->name.c_str(), folder_.items(), m->name.c_str());
      if (m->replaced) ::renameat(folder_.replaced(), m->name.c_str(), destination_, m->name.c_str());
    }
    errno = saved;
  }

  int destination_;
  const PrivateFolder& folder_;
  std::vector<Move> moves_;
};

bool unpack(zip_t* zip, const std::string& destination, int destinationFd, const ExtractLimits& limits,
            ArchiveResult& result) {
  ExtractionPlan plan;
  // Comes before the private folder, so a refused archive writes nothing into the destination.
  if (!plan.read(zip, limits, result)) return false;
  PrivateFolder folder(destination, destinationFd);
  if (!folder.ready()) {
    result.add(destination, std::string("cannot hold a private folder: ") + std::strerror(errno));
    return false;
  }
  ItemWriter writer(zip, folder.items(), limits, result);
  for (const PlannedItem& item : plan.writingOrder())
    if (!writer.write(item)) return false;
  // A separate pass after all writing, because creating an item changes the modification time of
  // the folder it is in.
  for (const PlannedItem& item : plan.foldersDeepestFirst())
    if (!writer.finishFolder(item)) return false;
  // The private folder is still in scope here, as both renames of a move work through its
  // descriptors.
  return PlaceMover(destinationFd, folder).moveAll(plan.topLevelNames(), result);
}

}  // namespace

ArchiveResult extractArchive(const std::string& archivePath, const std::string& destination,
                             const ExtractLimits& limits) {
  ArchiveResult result;
  std::string error;
  ZipHandle zip(openZip(archivePath, ZIP_RDONLY, error));
  if (!zip) {
    result.add(archivePath, error);
    return result;
  }
  // Declared before the descriptor and used before unpack. If "/srv" exists and "/srv/out" does
  // not, a failed run removes "/srv/out" again, by then emptied of the private folder.
  FolderMaker made;
  if (!made.makeWithParents(destination)) {
    result.add(destination, std::strerror(errno));
    return result;
  }
  UniqueFd destinationFd(::open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  bool ok = bool(destinationFd);
  if (!ok) result.add(destination, std::strerror(errno));
  if (ok) ok = unpack(zip.get(), destination, destinationFd.get(), limits, result);
  destinationFd.reset();
  // Only full success keeps the new folders; on the early returns and on failure the destructor
  // takes them back.
  if (ok) made.keep();
  return result;
}

}  // namespace archive
