#include "library/styleTheme.h"

#include <algorithm>
#include <string>
#include <utility>

#include "library/style.h"
#include "platform/framework/TextCollation.h"

namespace stylesManagement {

namespace {

// What a style is ordered by, made once for each style of a sort.
struct sortKey {
  int32_t rating;
  framework::CollationKey name;
  stylePtr entry;
};

bool before(const sortKey& a, const sortKey& b) {
  if (a.rating != b.rating) return a.rating < b.rating;
  return a.name.compare(b.name) < 0;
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
  for (const stylePtr& s : item) keys.push_back(sortKey{s->sortRating, framework::CollationKey(s->name.toUTF8()), s});
  std::stable_sort(keys.begin(), keys.end(), before);
  for (size_t i = 0; i < keys.size(); ++i) item[i] = std::move(keys[i].entry);
}

}  // namespace stylesManagement
