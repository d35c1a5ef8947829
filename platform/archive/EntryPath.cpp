/*
 * Splits entry names at slashes and judges them as plain text, without touching the file system.
 * parseEntryPath tests the whole name for a NUL and a leading slash before it looks at single
 * parts, and on a refusal `path` may be left half filled.
 */
#include "platform/archive/EntryPath.h"

namespace archive {

namespace {

std::vector<std::string> split(const std::string& name) {
  std::vector<std::string> parts;
  size_t start = 0;
  // The bound includes the end of the name, so "a/b/" gives "a", "b" and an empty last part, and
  // an empty name gives one empty part.
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    if (slash == std::string::npos) slash = name.size();
    parts.push_back(name.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

}  // namespace

bool isMacMetadataEntry(const std::string& name) {
  if (name == "__MACOSX" || name.compare(0, 9, "__MACOSX/") == 0) return true;
  std::string last = name;
  while (!last.empty() && last.back() == '/') last.pop_back();
  size_t slash = last.rfind('/');
  if (slash != std::string::npos) last = last.substr(slash + 1);
  return last.compare(0, 2, "._") == 0;
}

std::string EntryPath::joined() const {
  std::string out;
  for (const std::string& c : components) {
    if (!out.empty()) out += '/';
    out += c;
  }
  return out;
}

bool parseEntryPath(const std::string& name, EntryPath& path, std::string& why) {
  path = EntryPath();
  if (name.find('\0') != std::string::npos) {
    why = "the name holds a NUL character";
    return false;
  }
  if (!name.empty() && name[0] == '/') {
    why = "the name is an absolute path";
    return false;
  }
  for (const std::string& part : split(name)) {
    // Refused even where it would stay inside, as in "a/../b".
    if (part == "..") {
      why = "the name leads out of the destination";
      return false;
    }
    if (!part.empty() && part != ".") path.components.push_back(part);
  }
  if (path.components.empty()) {
    why = "the name is empty";
    return false;
  }
  // Taken from the raw name, since the components no longer show the final slash.
  path.isFolder = !name.empty() && name.back() == '/';
  return true;
}

}  // namespace archive
