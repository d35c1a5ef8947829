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

// One name that stays inside its folder: not empty, not "." or "..", and
// holding no "/" and no NUL (which no file name can hold). Backslashes and
// other control characters are names' own characters here.
inline bool isSingleName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Where the extension's "." of the path's last component stands: its last
// ".", a leading one included (".hidden" has the extension "hidden", as
// the names already stored expect); npos when the last component has none.
// In UTF-8 "." is one byte no other character holds, so the byte position
// is a character boundary.
inline size_t extensionDot(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.rfind('/');
  return dot == std::string::npos || (slash != std::string::npos && slash > dot) ? std::string::npos : dot;
}

// The text after the extension's "." ("" when there is none, or nothing
// follows it): "c" for "a.b.c", "" for "folder.d/file".
inline std::string pathExtension(const std::string& path) {
  const size_t dot = extensionDot(path);
  return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

// The path without its extension's "." and what follows it; the path as it
// is when its last component has no ".". "a.b" for "a.b.c", "a" for "a.".
inline std::string pathWithoutExtension(const std::string& path) {
  const size_t dot = extensionDot(path);
  return dot == std::string::npos ? path : path.substr(0, dot);
}

}  // namespace framework
