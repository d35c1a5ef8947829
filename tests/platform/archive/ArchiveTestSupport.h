#pragma once
// Fixtures of the archive tests: trees on disk, their snapshots, and
// archives built entry by entry with libzip (as other tools write them).
#include <zip.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace archive_test {

void writeFile(const std::string& path, const std::string& bytes, int mode = 0644);
std::string readFile(const std::string& path);
void makeFolder(const std::string& path, int mode = 0755);
void makeLink(const std::string& target, const std::string& path);

// Every item below `root` (not `root` itself): relative path to "d<mode>",
// "f<mode>:<bytes>" or "l:<link text>".
std::map<std::string, std::string> snapshot(const std::string& root);

// An archive written entry by entry.
class ZipBuilder {
 public:
  explicit ZipBuilder(const std::string& path);
  ~ZipBuilder();
  ZipBuilder(const ZipBuilder&) = delete;
  ZipBuilder& operator=(const ZipBuilder&) = delete;

  // `unixMode` 0 leaves the external attributes as libzip sets them.
  ZipBuilder& file(const std::string& name, const std::string& bytes, uint32_t unixMode = 0100644, bool stored = false);
  ZipBuilder& folder(const std::string& name, uint32_t unixMode = 040755);
  ZipBuilder& link(const std::string& name, const std::string& target);
  // Writes the archive; false when libzip fails.
  bool close();

 private:
  zip_t* zip_;
};

// The archive's entries: name, Unix mode (0 when there is none) and
// whether the name carries the UTF-8 flag, read from the central directory.
struct RawEntry {
  std::string name;
  uint32_t unixMode = 0;
  bool utf8Flag = false;
};
std::vector<RawEntry> rawEntries(const std::string& archivePath);

// Clears the UTF-8 flag of every entry (local and central headers), as the
// macOS tool writes its archives.
void clearUTF8Flags(const std::string& archivePath);

// Replaces every occurrence of `from` in the file by `to` (same length).
void patchBytes(const std::string& path, const std::string& from, const std::string& to);

}  // namespace archive_test
