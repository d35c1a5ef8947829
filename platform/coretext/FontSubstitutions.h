#pragma once
// The substitution table (resources/fonts/substitutions): one row per face
// that cards name but that Linux does not have, drawn from a substitute
// file in the same folder. A row is five tab-separated fields:
//
//   PostScript name, family, style, full name, substitute file[:face]
//
// Blank lines and lines starting with "#" are ignored; a row with fewer
// fields is skipped with a log line.
#include <string>
#include <vector>

namespace coretext {

struct FontSubstitution {
  std::string postScriptName;
  std::string family;
  std::string style;
  std::string fullName;
  std::string file;  // a file name inside the table's folder
  int index = 0;
};

// The rows of a table text, in order.
std::vector<FontSubstitution> parseFontSubstitutions(const std::string& text);
// The rows of the table file; none when it cannot be read.
std::vector<FontSubstitution> readFontSubstitutions(const std::string& path);

}  // namespace coretext
