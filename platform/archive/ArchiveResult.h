#pragma once
// What an archive operation reports: nothing on success, else one line per
// problem, each naming the file or entry and the reason.
#include <string>
#include <vector>

namespace archive {

class ArchiveResult {
 public:
  bool ok() const { return problems_.empty(); }
  const std::vector<std::string>& problems() const { return problems_; }
  // "<item>: <reason>"; control characters of the item are escaped, so a
  // name with a line end stays on its line.
  void add(const std::string& item, const std::string& reason);
  void append(const ArchiveResult& other);
  // The problems, one per line, without a final line end ("" when there
  // are none).
  std::string text() const;

 private:
  std::vector<std::string> problems_;
};

// The item as it is shown in a problem line: "\n", "\t" and other control
// characters written as escapes, everything else unchanged.
std::string printableName(const std::string& name);

}  // namespace archive
