#include "platform/corefoundation/SystemLibrary.h"

#include <set>
#include <utility>

namespace corefoundation {

bool systemLibraryHasFunction(const std::string& library, const std::string& function) {
  // Only the current generation of the property-list stream calls exists.
  static const std::set<std::pair<std::string, std::string>> offered = {
      {"Carbon", "CFPropertyListCreateWithStream"}, {"Carbon", "CFPropertyListWrite"},
      {"Carbon", "CFPropertyListCreateWithData"},   {"Carbon", "CFPropertyListCreateData"},
      {"Carbon", "CFPropertyListIsValid"},
  };
  return offered.count({library, function}) != 0;
}

}  // namespace corefoundation
