#pragma once
// One occasion theme of the style library with its styles in display order:
// the card shelf shows a theme's styles in the order of item.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/jollipostTheme.h"

namespace stylesManagement {

class style;
using stylePtr = std::shared_ptr<style>;

class styleTheme : public std::enable_shared_from_this<styleTheme> {
 public:
  // The occasion theme it stands for; nil makes a theme without a record,
  // which files styles without recording itself in their themes.
  explicit styleTheme(jollipostTheme::themePtr record);

  // The styles, each at most once (the same object).
  std::vector<stylePtr> item;
  const jollipostTheme::themePtr theme;

  int32_t Count() const { return int32_t(item.size()); }
  // Records this theme in the style's themes (repeats kept) when it has a
  // record, then appends the style unless it is in item already.
  void addStyle(const stylePtr& s);
  // Appends each style not in item yet, in time linear in their count, and
  // records this theme (when it has a record) in the themes of each style
  // that does not record it yet, so filing the same styles again, as every
  // sort does for the virtual themes, adds nothing.
  void fileStyles(const std::vector<stylePtr>& styles);
  // Both remove every entry that is the style; its themes stay as they are.
  void removeItem(const stylePtr& s);
  void removeStyle(const stylePtr& s);
  // Orders item by rating (0 first), then by name in the locale's collation
  // ignoring case; styles equal in both keep their order.
  void sort();
  // Sorts this theme as sort does, then each of `others` in the same order
  // as its own sort would give, from this theme's order where this theme
  // holds every style of the other (sorted on its own otherwise).
  void sortWithSubsets(const std::vector<styleTheme*>& others);
  // Empties item.
  void purge() { item.clear(); }
};

using styleThemePtr = std::shared_ptr<styleTheme>;

}  // namespace stylesManagement
