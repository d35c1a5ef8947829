#include "library/styleTheme.h"

#include <algorithm>
#include <string>
#include <utility>

#include "library/style.h"
#include "platform/framework/NumberFormat.h"
#include "platform/framework/TextCollation.h"

namespace stylesManagement {

namespace {

// What a style is ordered by, made once for each style of a sort.
struct sortKey {
  int32_t rating;
  framework::CollationKey name;
  std::string identifier;  // grouped with the system's separator
  stylePtr entry;
};

bool before(const sortKey& a, const sortKey& b) {
  if (a.rating != b.rating) return a.rating < b.rating;
  const int byName = a.name.compare(b.name);
  if (byName != 0) return byName < 0;
  return a.identifier < b.identifier;
}

sortKey keyOf(const stylePtr& s, const framework::NumberFormat& grouped) {
  return sortKey{s->sortRating, framework::CollationKey(s->name.toUTF8()), grouped.format(s->objectID), s};
}

}  // namespace

styleTheme::styleTheme(jollipostTheme::themePtr record) : theme(std::move(record)) {}

void styleTheme::addStyle(const stylePtr& s) {
  if (!s) return;
  if (theme) s->themes.push_back(shared_from_this());
  if (std::find(item.begin(), item.end(), s) == item.end()) item.push_back(s);
}

void styleTheme::removeItem(const stylePtr& s) { item.erase(std::remove(item.begin(), item.end(), s), item.end()); }

void styleTheme::removeStyle(const stylePtr& s) { removeItem(s); }

void styleTheme::sort() {
  std::vector<sortKey> keys;
  keys.reserve(item.size());
  const framework::NumberFormat grouped("###,###,###,###,###");
  for (const stylePtr& s : item) keys.push_back(keyOf(s, grouped));
  std::stable_sort(keys.begin(), keys.end(), before);
  for (size_t i = 0; i < keys.size(); ++i) item[i] = std::move(keys[i].entry);
}

}  // namespace stylesManagement
