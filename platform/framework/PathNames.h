#pragma once
// Splitting a POSIX path text, without touching the disk.
#include <string>

namespace framework {

// The folder part of a path: "." when it has no "/", "/" for an item in
// the root.
inline std::string parentPath(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The text after the last "/" (the whole path when it has none).
inline std::string lastPathComponent(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace framework
