// The order of a theme's styles: rating, then name in the locale's
// collation ignoring case, then the identifier's grouped text; nothing
// collapsed.
#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>

#include "StyleLibraryFixtures.h"

using namespace style_fixtures;
namespace sm = stylesManagement;

namespace {

// Sets just the three sort keys; every other field keeps its default.
sm::stylePtr rated(int32_t rating, const std::string& name, int32_t id) {
  auto s = std::make_shared<sm::style>();
  s->sortRating = rating;
  s->name = name;
  s->objectID = id;
  return s;
}

// The theme is made with no underlying theme object, which sorting doesn't need. Each style is
// turned into text such as "1 Owl #12", so a failure shows the deciding keys.
std::vector<std::string> sortedNames(const std::vector<sm::stylePtr>& styles) {
  sm::styleTheme t(nullptr);
  for (const auto& s : styles) t.addStyle(s);
  t.sort();
  std::vector<std::string> names;
  for (const auto& s : t.item)
    names.push_back(std::to_string(s->sortRating) + " " + s->name.toUTF8() + " #" + std::to_string(s->objectID));
  return names;
}

// Collation and digit grouping both follow the default locale, so the expected orders hold only
// under a fixed one. The earlier default is put back for the tests that run after.
class fixedLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = QLocale();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  void TearDown() override { QLocale::setDefault(previous_); }

 private:
  QLocale previous_;
};

}  // namespace

TEST_F(fixedLocale, ThemesSortByRatingThenNameThenIdentifierText) {
  struct row {
    const char* name;
    std::vector<sm::stylePtr> styles;
    std::vector<std::string> order;
  };
  // The last row compares identifiers as text, not as numbers: 1000 becomes "1,000", which comes
  // before "12", and "12" comes before "5" because the first characters decide. Numeric order
  // would be 5, 12, 1000.
  const std::vector<row> rows = {
      {"rating 0 before rating 1 whatever the names",
       {rated(1, "Apple", 1), rated(0, "Zebra", 2)},
       {"0 Zebra #2", "1 Apple #1"}},
      {"names differing in their first letter",
       {rated(1, "cake", 1), rated(1, "Balloons", 2), rated(1, "apple", 3)},
       {"1 apple #3", "1 Balloons #2", "1 cake #1"}},
      {"a name before the same name with digits after it",
       {rated(1, "Kitten2", 1), rated(1, "Kitten", 5)},
       {"1 Kitten #5", "1 Kitten2 #1"}},
      {"equal names by the identifier's grouped text",
       {rated(1, "Owl", 5), rated(1, "Owl", 1000), rated(1, "Owl", 12)},
       {"1 Owl #1000", "1 Owl #12", "1 Owl #5"}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(sortedNames(r.styles), r.order);
  }
}

TEST_F(fixedLocale, StylesEqualInEveryKeyAreBothKept) {
  const sm::stylePtr first = rated(1, "Twin", 9);
  const sm::stylePtr second = rated(1, "Twin", 9);
  sm::styleTheme t(nullptr);
  // The style called second is added first, so the expected order shows that full ties keep the
  // order of adding. Both must remain although no key tells them apart.
  t.addStyle(second);
  t.addStyle(first);
  t.sort();
  EXPECT_EQ(t.item, (std::vector<sm::stylePtr>{second, first}));
}

TEST_F(fixedLocale, ASecondSortFollowsANewNameOrIdentifier) {
  const sm::stylePtr a = rated(1, "Apple", 7);
  const sm::stylePtr b = rated(1, "Berry", 8);
  const sm::stylePtr c = rated(1, "Cherry", 9);
  sm::styleTheme t(nullptr);
  // Adding in reverse makes sure that the first sort has work to do.
  for (const auto& s : {c, b, a}) t.addStyle(s);
  t.sort();
  ASSERT_EQ(t.item, (std::vector<sm::stylePtr>{a, b, c}));
  // The sort keys must follow the style's present fields. A key kept from the first sort would
  // leave this style in front as "Apple".
  a->name = "Zest";
  t.sort();
  EXPECT_EQ(t.item, (std::vector<sm::stylePtr>{b, c, a}));
  // Now b and c share a name and the identifier decides between them, while a stays last as
  // "Zest".
  b->name = "Cherry";
  c->objectID = 10000;  // "10,000" before "8"
  t.sort();
  EXPECT_EQ(t.item, (std::vector<sm::stylePtr>{c, b, a}));
}

TEST(styleThemeFiling, FilingAddsEachStyleOnceAndRecordsTheThemeOnce) {
  const auto theme = std::make_shared<sm::styleTheme>(std::make_shared<jollipostTheme::theme>("virtual", "Virtual"));
  const sm::stylePtr held = rated(1, "Held", 1);
  const sm::stylePtr added = rated(1, "Added", 2);
  theme->addStyle(held);
  // The list holds a null, a repeated style and one the theme already has. The null is skipped,
  // Added goes in once behind Held, and Held keeps its place.
  theme->fileStyles({added, held, nullptr, added});
  EXPECT_EQ(theme->item, (std::vector<sm::stylePtr>{held, added}));
  // Filing the same styles again must change neither the theme's list nor the themes recorded in
  // each style. Held came in through addStyle, and it too ends with exactly one record.
  theme->fileStyles({added, held});
  EXPECT_EQ(theme->item, (std::vector<sm::stylePtr>{held, added}));
  EXPECT_EQ(held->themes, (std::vector<sm::styleThemePtr>{theme}));
  EXPECT_EQ(added->themes, (std::vector<sm::styleThemePtr>{theme}));
  theme->purge();  // styles and themes hold each other
}

TEST_F(fixedLocale, SubsetsSortedFromTheWholeLibraryGetTheOrderOfTheirOwnSort) {
  // Ratings, names and identifiers with many ties, among them styles equal
  // in every key (i and i + 63), which each theme keeps in its own order.
  const char* const names[] = {"owl", "Owl", "Apple", "apple2", "Zebra", "Éclair", "eclair"};
  std::vector<sm::stylePtr> all;
  // The keys repeat with periods 3, 7 and 9, so all three agree again after 63. Styles 4 and 67
  // both have rating 1, the name "eclair" and identifier 4.
  for (int32_t i = 0; i < 120; ++i) all.push_back(rated(i % 3, names[(i * 5) % 7], i % 9));
  const sm::stylePtr outsider = rated(0, "Outsider", 1);
  // Each style by its place in all (the outsider as -1), for readable failures.
  const auto places = [&all](const std::vector<sm::stylePtr>& styles) {
    // Places tell apart styles whose keys are all equal, which a comparison of names would not.
    std::vector<int> found;
    for (const auto& s : styles) {
      const auto at = std::find(all.begin(), all.end(), s);
      found.push_back(at == all.end() ? -1 : int(at - all.begin()));
    }
    return found;
  };
  struct row {
    const char* name;
    std::vector<sm::stylePtr> styles;
  };
  std::vector<row> rows = {{"every style, reversed", {all.rbegin(), all.rend()}},
                           {"every third style", {}},
                           {"some styles and one the whole library lacks", {all[5], outsider, all[2], all[40]}},
                           {"none", {}}};
  // Since 11 and 120 share no factor, no style is picked twice. The places run 0, 33, 66, 99, 12
  // and so on: every third style, but out of order, so ties arrive in another order than in the
  // whole library.
  for (size_t i = 0; i < all.size(); i += 3) rows[1].styles.push_back(all[(i * 11) % all.size()]);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "first sort" : "after renaming styles");
    // The second pass changes names between sorts, so an order or key remembered from the first
    // pass would show as a difference.
    if (pass == 1)
      for (size_t i = 0; i < all.size(); i += 4) all[i]->name = names[i % 7];
    sm::styleTheme whole(nullptr);
    for (const auto& s : all) whole.addStyle(s);
    // The unique_ptrs own the themes and keep their addresses fixed while the vector grows, so the
    // raw pointers in given stay valid.
    std::vector<std::unique_ptr<sm::styleTheme>> subsets;
    std::vector<sm::styleTheme*> given;
    for (const row& r : rows) {
      subsets.push_back(std::make_unique<sm::styleTheme>(nullptr));
      for (const auto& s : r.styles) subsets.back()->addStyle(s);
      given.push_back(subsets.back().get());
    }
    // One call sorts the whole library and the given subsets. Each result is then held against a
    // theme filled in the same order and sorted alone, which also covers the empty subset and the
    // outsider that the whole library can't place.
    whole.sortWithSubsets(given);
    sm::styleTheme wholeAlone(nullptr);
    for (const auto& s : all) wholeAlone.addStyle(s);
    wholeAlone.sort();
    EXPECT_EQ(places(whole.item), places(wholeAlone.item));
    for (size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(rows[k].name);
      sm::styleTheme alone(nullptr);
      for (const auto& s : rows[k].styles) alone.addStyle(s);
      alone.sort();
      EXPECT_EQ(places(subsets[k]->item), places(alone.item));
    }
  }
}
