/*
 * Judges a link by walking its text component by component and counting the depth below the
 * destination, without asking the file system. Hostile findings return at once, while the milder
 * ones inside the walk are only noted, so that a later step out of the destination still outweighs
 * them.
 */
#include "platform/archive/LinkTarget.h"

#include <vector>

namespace archive {

namespace {

std::vector<std::string> componentsOf(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t slash = text.find('/', start);
    if (slash == std::string::npos) slash = text.size();
    std::string part = text.substr(start, slash - start);
    if (!part.empty() && part != ".") parts.push_back(part);
    start = slash + 1;
  }
  return parts;
}

LinkVerdict verdict(LinkVerdict v, std::string& why, const char* reason) {
  why = reason;
  return v;
}

}  // namespace

LinkVerdict judgeLinkTarget(const EntryPath& link, const std::string& target, std::string& why) {
  if (target.empty()) return verdict(LinkVerdict::Hostile, why, "the link text is empty");
  if (target.find('\0') != std::string::npos) return verdict(LinkVerdict::Hostile, why, "the link text holds a NUL");
  if (target[0] == '/') return verdict(LinkVerdict::Skipped, why, "the link holds a full path");
  // Folders below the destination, starting at the link's own folder.
  size_t depth = link.components.size() - 1;
  bool descended = false;
  bool leftItem = false;
  bool turnedBack = false;
  // For the link "app/lib/x" the depth starts at 2. "../bin/y" goes 1, 2, 3 and is Inside;
  // "../../z" touches 0 and is Skipped; "../../../z" meets a third ".." at 0 and is Hostile.
  for (const std::string& part : componentsOf(target)) {
    if (part != "..") {
      descended = true;
      ++depth;
      continue;
    }
    if (depth == 0) return verdict(LinkVerdict::Hostile, why, "the link leads out of the destination");
    // In "b/../c" the part "b" may itself be a link, and then ".." would lead somewhere the text
    // does not show.
    if (descended) turnedBack = true;
    if (--depth == 0) leftItem = true;
  }
  if (link.components.size() == 1) return verdict(LinkVerdict::Skipped, why, "a link cannot be a top-level item");
  if (leftItem) return verdict(LinkVerdict::Skipped, why, "the link leads out of its top-level item");
  if (turnedBack) return verdict(LinkVerdict::Skipped, why, "the link text climbs after it descends");
  return LinkVerdict::Inside;
}

}  // namespace archive
