#pragma once
// The stable identifiers of what the generator ships: the same slug gives
// the same identifier on every run and every machine.
#include <cstdint>
#include <map>
#include <string>

namespace resourcegen {

// The upper-case version-5 UUID of "<theme slug>/<asset slug>" under the
// project's fixed namespace.
std::string libraryImageUUID(const std::string& themeSlug, const std::string& assetSlug);
// A positive 31-bit number (never 0) made from the style's slug.
int32_t styleObjectID(const std::string& slug);

// Hands out identifiers and raises std::runtime_error when two slugs meet
// on one identifier or one slug is used twice.
class identifierRegistry {
 public:
  int32_t styleID(const std::string& slug);
  std::string imageUUID(const std::string& themeSlug, const std::string& assetSlug);

 private:
  std::map<int32_t, std::string> styles_;
  std::map<std::string, std::string> images_;
};

}  // namespace resourcegen
