/*
 * Checks the dictionary and array containers: insertion order, lookup by key text, reference
 * counts, and how bad arguments are answered. The tests hold each object they create in an `own`
 * holder, which accounts for one reference, so any count above 1 is what a container has retained.
 * Wrong entries, indexes and changes to immutable copies raise NativeException, while unsupported
 * callbacks make creation return null. The helpers build string keys afresh for each call, so
 * lookups must go by text and not by object identity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/NativeException.h"
#include "tests/platform/corefoundation/CFTestSupport.h"

using namespace corefoundation;
using cftest::own;

namespace {

// The caller receives a reference it must release, so wrap the result in `own`. With the standard
// callbacks the dictionary retains its keys and values.
CFMutableDictionaryRef newDictionary() {
  return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
}

// Returns the keys in the dictionary's own order. The array is sized from the count before the
// call fills it, the null argument skips the values, and the keys are borrowed, so nothing is
// released here. All keys must be strings, as each is cast to StringObject.
std::vector<std::string> keyTexts(CFDictionaryRef dict) {
  std::vector<CFTypeRef> keys(size_t(CFDictionaryGetCount(dict)));
  CFDictionaryGetKeysAndValues(dict, keys.data(), nullptr);
  std::vector<std::string> texts;
  for (CFTypeRef key : keys) texts.push_back(CFStringGetUTF8(cf_cast<StringObject>(key)));
  return texts;
}

// The key object is released when this returns, so the entry lives on the reference the dictionary
// took.
void setText(CFMutableDictionaryRef dict, const std::string& key, CFTypeRef value) {
  auto k = own(CFStringCreateWithUTF8(key));
  CFDictionarySetValue(dict, k.get(), value);
}

}  // namespace

// Of the keys k0 to k99, the 34 multiples of three are removed and 66 stay in their first order.
TEST(CFDictionary, KeepsInsertionOrderThroughReplaceAndRemove) {
  auto dict = own(newDictionary());
  auto value = own(CFStringCreateWithUTF8("v"));
  std::vector<std::string> expected;
  for (int i = 0; i < 100; ++i) {
    setText(dict.get(), "k" + std::to_string(i), value.get());
    expected.push_back("k" + std::to_string(i));
  }
  for (int i = 0; i < 100; i += 3) {  // enough removals to compact the entries
    auto k = own(CFStringCreateWithUTF8("k" + std::to_string(i)));
    CFDictionaryRemoveValue(dict.get(), k.get());
  }
  std::vector<std::string> kept;
  for (int i = 0; i < 100; ++i)
    if (i % 3) kept.push_back("k" + std::to_string(i));
  // k1 is the first key left, so replacing it by removing and appending would move it to the end
  // and fail the comparison.
  setText(dict.get(), "k1", value.get());  // replacing keeps the place
  EXPECT_EQ(keyTexts(dict.get()), kept);
  EXPECT_EQ(CFDictionaryGetCount(dict.get()), CFIndex(kept.size()));
}

TEST(CFDictionary, FindsEveryKeyAfterGrowthRemovalAndReAdding) {
  auto dict = own(newDictionary());
  // The holders these helpers return are temporaries that release at the end of the statement
  // using them. The stored entries survive only through the dictionary's own references.
  auto numberFor = [](int i) { return own(CFNumberCreate(nullptr, kCFNumberIntType, &i)); };
  auto keyFor = [](int i) { return own(CFStringCreateWithUTF8("key " + std::to_string(i))); };
  // `read` keeps its -1 when the key is not found.
  auto valueOf = [&](int i) -> int {
    int read = -1;
    CFTypeRef found = CFDictionaryGetValue(dict.get(), keyFor(i).get());
    if (found) CFNumberGetValue(cf_cast<NumberObject>(found), kCFNumberIntType, &read);
    return read;
  };
  // 300 entries make the table grow from an initial capacity of 0. Next 240 of them go and 60
  // stay, and then 30 keys (1, 11, up to 291) return with negated values, so lookups must still
  // work after entries have moved.
  for (int i = 0; i < 300; ++i) CFDictionarySetValue(dict.get(), keyFor(i).get(), numberFor(i).get());
  for (int i = 0; i < 300; ++i)
    if (i % 5) CFDictionaryRemoveValue(dict.get(), keyFor(i).get());  // most removed: the entries compact
  for (int i = 1; i < 300; i += 10) CFDictionarySetValue(dict.get(), keyFor(i).get(), numberFor(-i).get());
  std::vector<std::string> expected;
  for (int i = 0; i < 300; i += 5) expected.push_back("key " + std::to_string(i));
  for (int i = 1; i < 300; i += 10) expected.push_back("key " + std::to_string(i));  // re-added at the end
  EXPECT_EQ(keyTexts(dict.get()), expected);
  for (int i = 0; i < 300; ++i) {
    // Key 10 was never removed and gives 10, key 11 was added again and gives -11, and key 12
    // stays removed and gives -1.
    const int want = i % 5 == 0 ? i : (i % 10 == 1 ? -i : -1);
    EXPECT_EQ(valueOf(i), want) << "key " << i;
  }
}

TEST(CFDictionary, RetainsWhatItHoldsAndReleasesOnReplaceAndRemove) {
  auto dict = own(newDictionary());
  auto first = own(CFStringCreateWithUTF8("first"));
  auto second = own(CFStringCreateWithUTF8("second"));
  setText(dict.get(), "a", first.get());
  // One reference belongs to the holder and one to the dictionary.
  EXPECT_EQ(CFGetRetainCount(first.get()), 2);
  setText(dict.get(), "a", second.get());
  // Replacing gives back the old value's reference at once and retains the new value.
  EXPECT_EQ(CFGetRetainCount(first.get()), 1);
  EXPECT_EQ(CFGetRetainCount(second.get()), 2);
  // A different key object with the same text finds the entry.
  auto key = own(CFStringCreateWithCString(nullptr, "a", kCFStringEncodingMacRoman));
  // The very same value object comes back, and the lookup adds no reference: after the removal
  // below its count is 1.
  EXPECT_EQ(CFDictionaryGetValue(dict.get(), key.get()), second.get());
  CFDictionaryRemoveValue(dict.get(), key.get());
  EXPECT_EQ(CFGetRetainCount(second.get()), 1);
  EXPECT_EQ(CFDictionaryGetValue(dict.get(), key.get()), nullptr);
}

TEST(CFDictionary, NullEntriesAndImmutableChangesRaiseTheNativeException) {
  auto dict = own(newDictionary());
  auto value = own(CFStringCreateWithUTF8("v"));
  auto key = own(CFStringCreateWithUTF8("k"));
  EXPECT_THROW(CFDictionarySetValue(dict.get(), key.get(), nullptr), NativeException);
  EXPECT_THROW(CFDictionarySetValue(dict.get(), nullptr, value.get()), NativeException);
  // A raise must leave the dictionary as it was, with no half-made entry.
  EXPECT_EQ(CFDictionaryGetCount(dict.get()), 0);
  CFDictionarySetValue(dict.get(), key.get(), value.get());
  auto frozen = own(CFDictionaryCreateCopy(nullptr, dict.get()));
  EXPECT_EQ(frozen->className(), "__NSDictionaryI");
  EXPECT_EQ(dict->className(), "__NSDictionaryM");
  EXPECT_THROW(CFDictionarySetValue(frozen.get(), key.get(), value.get()), NativeException);
  // The key exists in the copy, so the raise comes from immutability and not from a missing entry.
  EXPECT_THROW(CFDictionaryRemoveValue(frozen.get(), key.get()), NativeException);
  EXPECT_EQ(CFDictionaryGetCount(frozen.get()), 1);
  // Equality goes by contents: the mutable dictionary and its immutable copy have different
  // classes and still compare equal.
  EXPECT_TRUE(CFEqual(frozen.get(), dict.get()));
}

TEST(CFDictionary, AcceptsOnlyTheStandardCallBacks) {
  // The change is made to a local copy of the struct, so the shared constant stays intact for
  // other tests.
  CFDictionaryKeyCallBacks custom = kCFTypeDictionaryKeyCallBacks;
  custom.retain = nullptr;
  EXPECT_EQ(CFDictionaryCreateMutable(nullptr, 0, &custom, &kCFTypeDictionaryValueCallBacks), nullptr);
  // Null callbacks are turned down too. A refused creation returns null and does not raise, so
  // there is nothing to release.
  EXPECT_EQ(CFDictionaryCreateMutable(nullptr, 0, nullptr, nullptr), nullptr);
  CFArrayCallBacks array = kCFTypeArrayCallBacks;
  array.release = nullptr;
  EXPECT_EQ(CFArrayCreateMutable(nullptr, 0, &array), nullptr);
}

TEST(CFArray, ChecksIndexesNullAndMutability) {
  auto array = own(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
  auto a = own(CFStringCreateWithUTF8("a"));
  auto b = own(CFStringCreateWithUTF8("b"));
  CFArrayAppendValue(array.get(), a.get());
  CFArrayAppendValue(array.get(), b.get());
  EXPECT_EQ(CFArrayGetValueAtIndex(array.get(), 1), b.get());
  // With two items the valid indexes are 0 and 1. An index equal to the count raises just as a
  // negative one does.
  EXPECT_THROW(CFArrayGetValueAtIndex(array.get(), 2), NativeException);
  EXPECT_THROW(CFArrayGetValueAtIndex(array.get(), -1), NativeException);
  EXPECT_THROW(CFArrayAppendValue(array.get(), nullptr), NativeException);
  CFArraySetValueAtIndex(array.get(), 0, b.get());
  EXPECT_EQ(CFGetRetainCount(a.get()), 1);
  // b now fills both places: one reference for the holder and one for each slot. a lost its slot
  // and is back to 1.
  EXPECT_EQ(CFGetRetainCount(b.get()), 3);
  auto frozen = own(CFArrayCreateCopy(nullptr, array.get()));
  EXPECT_EQ(frozen->className(), "__NSArrayI");
  EXPECT_THROW(CFArrayAppendValue(frozen.get(), a.get()), NativeException);
  CFArrayRemoveValueAtIndex(array.get(), 0);
  EXPECT_EQ(CFArrayGetCount(array.get()), 1);
  // The copy keeps its own list, so removing an item from the source leaves both of its items in
  // place.
  EXPECT_EQ(CFArrayGetCount(frozen.get()), 2);
}

// adopt stores like set but takes over the caller's references: it keeps
// what it stores, gives back what it does not keep, and both on a raise.
TEST(CFDictionary, AdoptTakesOverTheReferencesItIsHanded) {
  auto dict = own(newDictionary());
  auto firstKey = own(CFStringCreateWithUTF8("a"));
  auto sameText = own(CFStringCreateWithUTF8("a"));
  auto first = own(CFStringCreateWithUTF8("first"));
  auto second = own(CFStringCreateWithUTF8("second"));

  // CFRetain makes the extra reference that adopt takes over. A count of 2 afterwards means the
  // dictionary kept exactly that one; 3 would mean it had retained once more.
  dict->adopt(CFRetain(firstKey.get()), CFRetain(first.get()));  // a new key
  EXPECT_EQ(CFGetRetainCount(firstKey.get()), 2);
  EXPECT_EQ(CFGetRetainCount(first.get()), 2);

  // The text matches the stored key, so the value is replaced and the first key object stays. The
  // reference to `sameText` is given back, which returns its count to 1.
  dict->adopt(CFRetain(sameText.get()), CFRetain(second.get()));  // the same key, another key object
  EXPECT_EQ(CFDictionaryGetCount(dict.get()), 1);
  EXPECT_EQ(CFDictionaryGetValue(dict.get(), firstKey.get()), second.get());
  // A single pointer is enough room here because the dictionary holds exactly one entry.
  CFTypeRef keptKey = nullptr;
  CFDictionaryGetKeysAndValues(dict.get(), &keptKey, nullptr);
  EXPECT_EQ(keptKey, firstKey.get());
  EXPECT_EQ(CFGetRetainCount(sameText.get()), 1);
  EXPECT_EQ(CFGetRetainCount(first.get()), 1);
  EXPECT_EQ(CFGetRetainCount(second.get()), 2);

  auto other = own(CFStringCreateWithUTF8("b"));
  // The null value raises, yet the key's reference must still be given back. Otherwise its count
  // would stay at 2 and the key would leak.
  EXPECT_THROW(dict->adopt(CFRetain(other.get()), nullptr), NativeException);
  EXPECT_EQ(CFGetRetainCount(other.get()), 1);
  EXPECT_EQ(CFDictionaryGetCount(dict.get()), 1);
}
