#include "library/styleTheme.h"

#include <algorithm>
#include <string>
#include <utility>

#include "library/style.h"
#include "platform/framework/NumberFormat.h"
#include "platform/framework/TextCollation.h"

namespace stylesManagement {

namespace {

// What a style is ordered by, taken from the style's kept keys.
struct sortKey {
  int32_t rating;
  const framework::CollationKey* name;
  const std::string* identifier;  // grouped with the system's separator
  stylePtr entry;
};

bool before(const sortKey& a, const sortKey& b) {
  if (a.rating != b.rating) return a.rating < b.rating;
  const int byName = a.name->compare(*b.name);
  if (byName != 0) return byName < 0;
  return *a.identifier < *b.identifier;
}

// The style's keys, made again when its name, identifier or the locale
// changed since they were made.
const style::orderKeys& freshKeys(style& s, const std::string& localeName) {
  style::orderKeys& k = s.sortKeys;
  const std::string nameText = s.name.toUTF8();
  if (k.name && k.localeName == localeName && k.nameText == nameText && k.identifier == s.objectID) return k;
  static const framework::NumberFormat grouped("###,###,###,###,###");
  k = style::orderKeys{nameText, s.objectID, localeName, std::make_shared<const framework::CollationKey>(nameText),
                       grouped.format(s.objectID)};
  return k;
}

sortKey keyOf(const stylePtr& s, const std::string& localeName) {
  const style::orderKeys& k = freshKeys(*s, localeName);
  return sortKey{s->sortRating, k.name.get(), &k.identifierText, s};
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
  const std::string localeName = framework::collationLocaleName();
  for (const stylePtr& s : item) keys.push_back(keyOf(s, localeName));
  std::stable_sort(keys.begin(), keys.end(), before);
  for (size_t i = 0; i < keys.size(); ++i) item[i] = std::move(keys[i].entry);
}

}  // namespace stylesManagement
