/*
 * Reads the font substitution table, one row per line with five tab-separated fields, skipping
 * blank lines and those starting with "#". Malformed rows are logged and dropped, so one bad row
 * does not cost the others.
 */
#include "platform/coretext/FontSubstitutions.h"

#include <sstream>

#include "platform/framework/SystemLog.h"
#include "platform/framework/WholeFile.h"

namespace coretext {

namespace {

// Empty fields between tabs are kept, but an empty one after the last tab is not, so such a row
// comes out one field short.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

bool readFace(const std::string& text, int& index) {
  // Four digits at most keeps the value within 9999, so std::stoi cannot throw.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  index = std::stoi(text);
  return true;
}

}  // namespace

std::vector<FontSubstitution> parseFontSubstitutions(const std::string& text) {
  std::vector<FontSubstitution> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields = fieldsOf(line);
    FontSubstitution row;
    if (fields.size() == 5) {
      row = {fields[0], fields[1], fields[2], fields[3], fields[4], 0};
      const size_t colon = row.file.rfind(':');
      // "Foo.ttc:2" becomes file "Foo.ttc" with index 2. If the part after the last colon is not a
      // valid index, the whole text stays the file name and the index stays 0.
      if (colon != std::string::npos && readFace(row.file.substr(colon + 1), row.index)) row.file.resize(colon);
    }
    if (fields.size() != 5 || row.postScriptName.empty() || row.family.empty() || row.file.empty() ||
        row.file.find('/') != std::string::npos) {
      framework::SystemLog::log("coretext.parseFontSubstitutions skipped the row \"" + line + "\"");
      continue;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<FontSubstitution> readFontSubstitutions(const std::string& path) {
  // The table is a resource of a few kilobytes.
  constexpr size_t kLargestTable = size_t(1) << 20;
  std::string text;
  if (!framework::readWholeFile(path, kLargestTable, text)) return {};
  return parseFontSubstitutions(text);
}

}  // namespace coretext
