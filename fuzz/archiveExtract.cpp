// Unpacking any bytes as an archive into a fresh folder.
//
// Each input is written as a file beside two folders: the destination,
// which holds an older item, and a neighbour. Invariants: unpacking never
// throws; the neighbour, the archive file and the folder holding all three
// are untouched; a refused archive leaves the destination as it was; every
// link unpacked is relative and stays inside the destination. The listing
// of the same archive gives an item or a reason, never both or neither.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

#include "fuzz/FuzzTarget.h"
#include "platform/archive/ZipExtractor.h"
#include "platform/archive/ZipListing.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kTarget = "archiveExtract";

void writeFile(const fs::path& path, const char* bytes, size_t size) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes, std::streamsize(size));
  if (!out) fuzzing::invariantBroken(kTarget, "cannot write " + path.string());
}

// Every item below `root`: relative path to its kind, mode, and contents or
// link text.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> items;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    struct stat st;
    if (lstat(it->path().c_str(), &st) != 0) continue;
    std::string item = std::to_string(st.st_mode);
    if (S_ISLNK(st.st_mode)) {
      item += ":" + fs::read_symlink(it->path(), ec).string();
    } else if (S_ISREG(st.st_mode)) {
      std::ifstream in(it->path(), std::ios::binary);
      item += ":" + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    items[fs::relative(it->path(), root, ec).string()] = item;
  }
  return items;
}

// A link's text, resolved from its folder without touching the disk, stays
// inside `root`.
bool staysInside(const fs::path& root, const fs::path& link) {
  std::error_code ec;
  fs::path text = fs::read_symlink(link, ec);
  if (ec || text.is_absolute()) return false;
  fs::path resolved = (link.parent_path() / text).lexically_normal();
  fs::path inside = resolved.lexically_relative(root);
  return !inside.empty() && *inside.begin() != "..";
}

void checkLinks(const fs::path& destination) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(destination, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_symlink(ec) && !staysInside(destination, it->path()))
      fuzzing::invariantBroken(kTarget, "a link leads out of the destination: " + it->path().string());
  }
}

// Folders unpacked without search permission cannot be removed by others.
void removeTree(const fs::path& root) {
  std::error_code ec;
  fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root, ec);
}

void checkListing(const std::string& archivePath) {
  archive::ArchiveResult result;
  std::string item = archive::topLevelItem(archivePath, result);
  if (item.empty() == result.ok())
    fuzzing::invariantBroken(kTarget, "the listing gives both an item and a reason, or neither");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::silenceSystemLog();
  std::string pattern = (fs::temp_directory_path() / "merrowick-fuzz-XXXXXX").string();
  if (!mkdtemp(pattern.data())) fuzzing::invariantBroken(kTarget, "cannot make a fresh folder");
  const fs::path root = pattern;
  const fs::path archivePath = root / "input.zip", destination = root / "dest", neighbour = root / "beside";
  writeFile(archivePath, reinterpret_cast<const char*>(data), size);
  fs::create_directories(destination / "pkg");
  fs::create_directories(neighbour / "pkg");
  writeFile(destination / "pkg" / "old", "old", 3);
  writeFile(neighbour / "pkg" / "keep", "keep", 4);
  const auto before = snapshot(root);

  archive::ArchiveResult result;
  try {
    result = archive::extractArchive(archivePath.string(), destination.string());
  } catch (const std::exception& e) {
    fuzzing::invariantBroken(kTarget, std::string("unpacking threw: ") + e.what());
  }
  checkListing(archivePath.string());

  auto after = snapshot(root);
  for (const auto& [path, item] : before) {
    bool inDestination = path.compare(0, 5, "dest/") == 0;
    if ((!inDestination || !result.ok()) && after[path] != item)
      fuzzing::invariantBroken(kTarget, path + " changed (" + (result.ok() ? "unpacked" : "refused") + ")");
  }
  for (const auto& [path, item] : after) {
    bool inDestination = path.compare(0, 5, "dest/") == 0;
    if (!before.count(path) && (!inDestination || !result.ok()))
      fuzzing::invariantBroken(kTarget, path + " appeared (" + (result.ok() ? "unpacked" : "refused") + ")");
  }
  if (result.ok()) checkLinks(destination);
  removeTree(root);
  return 0;
}
