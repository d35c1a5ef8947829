#include "library/styleTheme.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "library/style.h"
#include "platform/framework/NumberFormat.h"
#include "platform/framework/TextCollation.h"

namespace stylesManagement {

namespace {

// What a style is ordered by, taken from the style's kept keys.
struct sortKey {
  int32_t rating;
  const framework::CollationKey* name;
  style::orderKeys* kept;
  size_t place;  // in item before the sort
};

// The identifier grouped with the system's separator, made when two styles
// first tie on rating and name.
const std::string& identifierText(style::orderKeys& k) {
  static const framework::NumberFormat grouped("###,###,###,###,###");
  if (k.identifierText.empty()) k.identifierText = grouped.format(k.identifier);
  return k.identifierText;
}

bool before(const sortKey& a, const sortKey& b) {
  if (a.rating != b.rating) return a.rating < b.rating;
  const int byName = a.name->compare(*b.name);
  if (byName != 0) return byName < 0;
  return identifierText(*a.kept) < identifierText(*b.kept);
}

// The style's keys, made again when its name, identifier or the locale
// changed since they were made.
style::orderKeys& freshKeys(style& s, const std::string& localeName) {
  style::orderKeys& k = s.sortKeys;
  if (k.name && k.identifier == s.objectID && k.localeName == localeName && k.nameText.equalsExactly(s.name)) return k;
  k = style::orderKeys{s.name, s.objectID, localeName, std::make_shared<const framework::CollationKey>(s.name.toUTF8()),
                       std::string()};
  return k;
}

sortKey keyOf(style& s, size_t place, const std::string& localeName) {
  style::orderKeys& k = freshKeys(s, localeName);
  return sortKey{s.sortRating, k.name.get(), &k, place};
}

}  // namespace

styleTheme::styleTheme(jollipostTheme::themePtr record) : theme(std::move(record)) {}

void styleTheme::addStyle(const stylePtr& s) {
  if (!s) return;
  if (theme) s->themes.push_back(shared_from_this());
  if (std::find(item.begin(), item.end(), s) == item.end()) item.push_back(s);
}

namespace {

// For each of the styles, whether it is in item already or earlier among
// the styles; found by sorting addresses, so no entry is allocated alone.
std::vector<bool> repeatsOf(const std::vector<stylePtr>& item, const std::vector<stylePtr>& styles) {
  std::vector<std::pair<const style*, size_t>> places;
  places.reserve(item.size() + styles.size());
  for (const stylePtr& s : item) places.emplace_back(s.get(), places.size());
  for (const stylePtr& s : styles) places.emplace_back(s.get(), places.size());
  std::sort(places.begin(), places.end());
  std::vector<bool> repeated(styles.size(), false);
  for (size_t i = 1; i < places.size(); ++i)
    if (places[i].second >= item.size() && places[i].first == places[i - 1].first)
      repeated[places[i].second - item.size()] = true;
  return repeated;
}

}  // namespace

void styleTheme::fileStyles(const std::vector<stylePtr>& styles) {
  const std::vector<bool> repeated = repeatsOf(item, styles);
  const styleThemePtr self = theme ? shared_from_this() : nullptr;
  for (size_t i = 0; i < styles.size(); ++i) {
    const stylePtr& s = styles[i];
    if (!s) continue;
    if (self && std::find(s->themes.begin(), s->themes.end(), self) == s->themes.end()) s->themes.push_back(self);
    if (!repeated[i]) item.push_back(s);
  }
}

void styleTheme::removeItem(const stylePtr& s) { item.erase(std::remove(item.begin(), item.end(), s), item.end()); }

void styleTheme::removeStyle(const stylePtr& s) { removeItem(s); }

namespace {

// The number of the last sort that gave its styles their ranks.
uint64_t lastRanking = 0;

// Item in the order of the sorted keys.
void reorder(std::vector<stylePtr>& item, const std::vector<sortKey>& keys) {
  std::vector<stylePtr> sorted;
  sorted.reserve(item.size());
  for (const sortKey& k : keys) sorted.push_back(std::move(item[k.place]));
  item.swap(sorted);
}

// Each style's place in the sorted keys, styles that tie sharing one, under
// a new ranking number; answers the number.
uint64_t rank(const std::vector<sortKey>& sorted) {
  const uint64_t ranking = ++lastRanking;
  size_t place = 0;
  for (size_t i = 0; i < sorted.size(); ++i) {
    if (i > 0 && before(sorted[i - 1], sorted[i])) place = i;
    sorted[i].kept->rank = place;
    sorted[i].kept->rankedIn = ranking;
  }
  return ranking;
}

// Orders item by the ranks of `ranking`; false (item unchanged) when a
// style has none.
bool sortByRanks(std::vector<stylePtr>& item, uint64_t ranking) {
  for (const stylePtr& s : item)
    if (s->sortKeys.rankedIn != ranking) return false;
  std::stable_sort(item.begin(), item.end(),
                   [](const stylePtr& a, const stylePtr& b) { return a->sortKeys.rank < b->sortKeys.rank; });
  return true;
}

std::vector<sortKey> sortedKeys(const std::vector<stylePtr>& item) {
  std::vector<sortKey> keys;
  keys.reserve(item.size());
  const std::string localeName = framework::collationLocaleName();
  for (size_t i = 0; i < item.size(); ++i) keys.push_back(keyOf(*item[i], i, localeName));
  std::stable_sort(keys.begin(), keys.end(), before);
  return keys;
}

}  // namespace

void styleTheme::sort() { reorder(item, sortedKeys(item)); }

void styleTheme::sortWithSubsets(const std::vector<styleTheme*>& others) {
  const std::vector<sortKey> keys = sortedKeys(item);
  const uint64_t ranking = rank(keys);
  reorder(item, keys);
  for (styleTheme* other : others)
    if (other && !sortByRanks(other->item, ranking)) other->sort();
}

}  // namespace stylesManagement
