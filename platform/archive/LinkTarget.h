#pragma once
// Which link entries an unpacked archive may hold.
#include <string>

#include "platform/archive/EntryPath.h"

namespace archive {

enum class LinkVerdict {
  Inside,   // relative, resolving inside the link's top-level item: made
  Skipped,  // a full path, or a path that stays in the destination but
            // leaves the item or turns back on itself: left out, logged
  Hostile,  // leads out of the destination, or is no link text: the whole
            // archive is refused
};

// Judges the link at `link` with the link text `target`; `why` names the
// reason for anything but Inside. A relative text is resolved by its
// components from the link's folder: only leading ".." may climb (never
// above the top-level item), names then only descend.
LinkVerdict judgeLinkTarget(const EntryPath& link, const std::string& target, std::string& why);

}  // namespace archive
