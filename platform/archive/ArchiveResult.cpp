/*
 * Collects one line for each reported problem and joins them into a text, escaping control
 * characters in item names so that a name cannot break its line.
 */
#include "platform/archive/ArchiveResult.h"

#include <cstdio>

namespace archive {

std::string printableName(const std::string& name) {
  std::string out;
  // Unsigned, because bytes of UTF-8 text from 0x80 up could be negative as char and pass the test
  // for control characters.
  for (unsigned char c : name) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
    } else {
      out += char(c);
    }
  }
  return out;
}

void ArchiveResult::add(const std::string& item, const std::string& reason) {
  problems_.push_back(printableName(item) + ": " + reason);
}

void ArchiveResult::append(const ArchiveResult& other) {
  problems_.insert(problems_.end(), other.problems_.begin(), other.problems_.end());
}

std::string ArchiveResult::text() const {
  std::string out;
  for (const std::string& line : problems_) {
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

}  // namespace archive
