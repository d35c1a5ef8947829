#pragma once
// The order in which lists shown to the user sort their names: the current
// locale's collation (QLocale's default), letter case ignored.
#include <memory>
#include <string>

namespace framework {

// Below 0 when a sorts before b, 0 when the collation holds them equal,
// above 0 otherwise. Both are UTF-8.
int compareTextIgnoringCase(const std::string& a, const std::string& b);

// The locale the order follows now (its BCP 47 name); keys made under one
// name compare meaningfully with each other only.
std::string collationLocaleName();

// The text's place in that order, for sorting many names: made once for
// each name, compared many times. Keys made under different locales do not
// compare meaningfully.
class CollationKey {
 public:
  explicit CollationKey(const std::string& text);
  // As compareTextIgnoringCase of the two texts.
  int compare(const CollationKey& other) const;

 private:
  struct Data;
  std::shared_ptr<const Data> data_;
};

}  // namespace framework
