/*
 * Checks a dictionary that keeps its keys in insertion order and finds them by value across letter
 * case and number kinds. A large table of removals, replacements and additions is compared with a
 * plain list that models the expected order. Smaller tests then take one rule each: order, removal
 * in bulk, which keys count as equal, errors, and cloning. Replacing a key keeps its place and
 * first spelling, while removing and adding it again moves it to the end with the new spelling.
 */
#include "platform/framework/Dictionary.h"

#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/Exceptions.h"

using framework::Dictionary;
using framework::Variant;

namespace {

std::vector<std::string> keyTexts(const Dictionary& d) {
  std::vector<std::string> texts;
  for (int32_t i = 0; i < d.count(); ++i) texts.push_back(d.key(i).utf8());
  return texts;
}

// The i-th key of a mixed dictionary: texts, integers and fractions in turn.
Variant mixedKey(int i) {
  if (i % 3 == 0) return "Key " + std::to_string(i);
  if (i % 3 == 1) return int32_t(i);
  return i + 0.5;
}

// The same key spelt another way: other letter case, other number kinds.
Variant otherSpelling(int i) {
  if (i % 3 == 0) return Variant::text("kEY " + std::to_string(i));
  if (i % 3 == 1) return double(i);
  // Halves of this size are exact in single precision, so 2.5f equals 2.5 and must find the same
  // key. A fraction such as 0.1 would differ between the two kinds.
  return float(i + 0.5);
}

// The type number in front keeps an integer 3, a double 3 and the text "3" apart, so a comparison
// also shows which spelling was stored.
std::string describe(const Variant& v) { return std::to_string(v.type()) + ":" + v.utf8(); }

}  // namespace

TEST(Dictionary, OrderAndKeyRulesAfterGrowthRemovalAndReInsertion) {
  // The functions choose keys by number. With five keys and number 2 removed and added again, the
  // order becomes 0, 1, 3, 4, 2, and the last key is now a single instead of a double.
  struct Case {
    const char* what;
    int count;
    std::function<bool(int)> removed;
    std::function<bool(int)> reAdded;   // of the removed keys, in their other spelling
    std::function<bool(int)> replaced;  // of the kept keys, through their other spelling
  };
  const auto none = [](int) { return false; };
  const std::vector<Case> cases = {
      {"small, one removed and re-added", 5, [](int i) { return i == 2; }, [](int) { return true; }, none},
      {"just past the small size", 9, [](int i) { return i == 0; }, none, [](int i) { return i == 8; }},
      {"grown many times, every third removed", 500, [](int i) { return i % 3 == 0; }, [](int i) { return i % 6 == 0; },
       [](int i) { return i % 7 == 1; }},
      {"most removed, some re-added", 200, [](int i) { return i % 10 != 0; }, [](int i) { return i % 4 == 1; }, none},
      {"the last half removed", 64, [](int i) { return i >= 32; }, [](int i) { return i == 63; }, none},
      {"all removed, all re-added", 40, [](int) { return true; }, [](int) { return true; }, none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dictionary d;
    std::vector<std::pair<Variant, Variant>> expected;  // in order, first spelling
    for (int i = 0; i < c.count; ++i) d.setValue(mixedKey(i), i);
    for (int i = 0; i < c.count; ++i) {
      if (c.removed(i)) {
        // Removing through the other spelling tests that both spellings lead to the same entry.
        d.remove(otherSpelling(i));
      } else if (c.replaced(i)) {
        d.setValue(otherSpelling(i), -i);
      }
    }
    for (int i = 0; i < c.count; ++i) {
      // Kept keys stand in their original order and first spelling, even where the value was
      // replaced.
      if (!c.removed(i)) expected.emplace_back(mixedKey(i), c.replaced(i) ? -i : i);
    }
    for (int i = 0; i < c.count; ++i) {
      if (c.removed(i) && c.reAdded(i)) {
        // Adding 1000 sets these values apart from i and -i, so a value left over from before the
        // removal would show.
        d.setValue(otherSpelling(i), 1000 + i);
        expected.emplace_back(otherSpelling(i), 1000 + i);
      }
    }
    ASSERT_EQ(d.count(), int32_t(expected.size()));
    for (int32_t i = 0; i < d.count(); ++i) {
      EXPECT_EQ(describe(d.key(i)), describe(expected[size_t(i)].first)) << "at " << i;
      EXPECT_EQ(d.values()[size_t(i)].int32Value(), expected[size_t(i)].second.int32Value()) << "at " << i;
    }
    for (int i = 0; i < c.count; ++i) {
      // Both spellings must agree on whether the key is there, including for keys that were
      // removed and stayed away.
      const bool present = !c.removed(i) || c.reAdded(i);
      EXPECT_EQ(d.hasKey(mixedKey(i)), present) << describe(mixedKey(i));
      EXPECT_EQ(d.hasKey(otherSpelling(i)), present) << describe(otherSpelling(i));
      if (present) {
        EXPECT_EQ(d.value(otherSpelling(i)).int32Value(), d.value(mixedKey(i)).int32Value());
      }
    }
    d.setValue("after all", 1);
    EXPECT_EQ(d.key(d.count() - 1).utf8(), "after all");
  }
}

TEST(Dictionary, KeepsInsertionOrderAfterRemovalsAndReAdds) {
  Dictionary d;
  for (const char* k : {"a", "b", "c", "d"}) d.setValue(k, k);
  d.remove("b");
  d.setValue("b", "again");
  d.setValue("c", "replaced");  // an existing key keeps its place
  d.remove("d");                // the last entry
  d.setValue("e", 5);
  // Key b lost its place when it was removed and came back behind d, while c was only replaced and
  // stays second.
  EXPECT_EQ(keyTexts(d), (std::vector<std::string>{"a", "c", "b", "e"}));
  EXPECT_EQ(d.value("c").utf8(), "replaced");
  EXPECT_EQ(d.value("b").utf8(), "again");
  ASSERT_EQ(d.keys().size(), 4u);
  EXPECT_EQ(d.values()[2].utf8(), "again");
}

TEST(Dictionary, ManyRemovalsCompactAndKeepEveryLookup) {
  Dictionary d;
  for (int32_t i = 0; i < 100; ++i) d.setValue(i, i * 10);
  for (int32_t i = 0; i < 100; i += 3) d.remove(i);  // tombstones in the middle
  // The first pass removes 34 keys and this one 33, which leaves 33 live entries against 67
  // removed.
  for (int32_t i = 1; i < 100; i += 3) d.remove(i);  // now they outnumber the live entries
  d.setValue(1, "back");
  std::vector<int32_t> expected;
  for (int32_t i = 2; i < 100; i += 3) expected.push_back(i);
  // Key 1 was among the removed ones, so it returns at the end and not at its old place.
  expected.push_back(1);
  ASSERT_EQ(d.count(), int32_t(expected.size()));
  for (int32_t i = 0; i < d.count(); ++i) {
    EXPECT_EQ(d.key(i).int32Value(), expected[size_t(i)]) << "at " << i;
    EXPECT_TRUE(d.hasKey(expected[size_t(i)]));
  }
  EXPECT_EQ(d.value(98).int32Value(), 980);
  EXPECT_EQ(d.value(1).utf8(), "back");
  EXPECT_FALSE(d.hasKey(0));
  EXPECT_FALSE(d.hasKey(4));
}

TEST(Dictionary, KeyIdentity) {
  auto object = Dictionary::create();
  struct Case {
    const char* what;
    Variant first;
    Variant second;
    bool sameKey;
  };
  // 9007199254740992 and the next integer become the same double, so comparing integers as doubles
  // would wrongly join them. Keys that count as equal across kinds, such as 3 and 3.0, must also
  // lead to the same entry.
  const std::vector<Case> cases = {
      {"text ignoring case", "Key", "KEY", true},
      {"text of non-ASCII letters", "\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", true},  // été / ÉTÉ
      {"string and text value", "abc", Variant::text("ABC"), true},
      {"32- and 64-bit integer", int32_t(3), int64_t(3), true},
      {"integer and double", int32_t(3), 3.0, true},
      {"integer and single", int64_t(-7), -7.0f, true},
      {"integer and text", int32_t(3), "3", false},
      {"double and text", 3.5, "3.5", false},
      {"integer and fraction", int32_t(3), 3.5, false},
      {"64-bit beyond a double's precision", int64_t(9007199254740992LL), int64_t(9007199254740993LL), false},
      {"zero and minus zero", int32_t(0), -0.0, true},
      {"the same object", Variant(object), Variant(object), true},
      {"two empty dictionaries", Variant(Dictionary::create()), Variant(Dictionary::create()), false},
      {"nil and empty text", Variant(), "", false},
      {"two NaNs", std::nan(""), -std::nan(""), true},
      {"infinities", HUGE_VAL, -HUGE_VAL, false},
      {"a double beyond 64 bits", 1e30, 1e30f, false},
      {"a non-ASCII letter folding to an ASCII one", "\xE2\x84\xAA", "k", true},  // Kelvin sign
      {"texts of other encodings", framework::String::fromBytes("Key", framework::TextEncoding::None),
       framework::String::fromBytes(std::string("k\0E\0Y\0", 6), framework::TextEncoding::UTF16LE), true},
      {"Booleans", true, false, false},
      {"Boolean and integer", true, int32_t(1), false},
  };
  for (const Case& c : cases) {
    Dictionary d;
    d.setValue(c.first, 1);
    d.setValue(c.second, 2);
    EXPECT_EQ(d.count(), c.sameKey ? 1 : 2) << c.what;
    // With equal keys the second write replaces the first and 2 is read. With different keys the
    // first entry still holds 1.
    EXPECT_EQ(d.value(c.first).int32Value(), c.sameKey ? 2 : 1) << c.what;
    EXPECT_TRUE(d.hasKey(c.second)) << c.what;
  }
}

TEST(Dictionary, ReplacingKeepsTheFirstSpelling) {
  Dictionary d;
  d.setValue("Key", 1);
  d.setValue("KEY", 2);
  EXPECT_EQ(d.key(0).utf8(), "Key");
  EXPECT_EQ(d.value("key").int32Value(), 2);
}

TEST(Dictionary, MissingKeysAndIndicesRaise) {
  Dictionary d;
  d.setValue("a", 1);
  EXPECT_THROW(d.value("b"), framework::KeyNotFoundException);
  EXPECT_THROW(d.remove("b"), framework::KeyNotFoundException);
  // The number here is a key and not a position, so the one entry at index 0 does not help.
  EXPECT_THROW(d.value(1), framework::KeyNotFoundException);
  // lookup() returns the given default where value() would raise, and it follows the same key
  // rules, so "A" finds "a" below.
  EXPECT_EQ(d.lookup("b", "fallback").utf8(), "fallback");
  EXPECT_EQ(d.lookup("A", "fallback").int32Value(), 1);
  EXPECT_THROW(d.key(-1), framework::OutOfBoundsException);
  EXPECT_THROW(d.key(1), framework::OutOfBoundsException);
  d.removeAll();
  EXPECT_EQ(d.count(), 0);
  EXPECT_THROW(d.key(0), framework::OutOfBoundsException);
}

TEST(Dictionary, CloneIsShallowAndIndependent) {
  auto inner = Dictionary::create();
  Dictionary d;
  d.setValue("x", 1);
  d.setValue("y", 2);
  // Removing before cloning makes the copy start from a dictionary that has already lost an entry.
  d.remove("x");
  d.setValue("inner", inner);
  auto copy = d.clone();
  copy->setValue("z", 3);
  EXPECT_EQ(d.count(), 2);
  EXPECT_EQ(keyTexts(*copy), (std::vector<std::string>{"y", "inner", "z"}));
  // The copy refers to the same inner object, so a change made inside it is seen through both
  // dictionaries.
  EXPECT_EQ(copy->value("inner").objectValue(), inner);
}
