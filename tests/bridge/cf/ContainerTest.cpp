// The container wrappers' own operations.
#include <gtest/gtest.h>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CoreFoundation.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;
using framework::String;
using framework::Variant;

namespace {

// Core Foundation object wrapped in a shared pointer. Where a call passes the result as a
// temporary, the wrapper is gone after the statement, so the container must hold its own reference
// to the string.
CFStringPtr str(const char* text) { return std::make_shared<CFString>(String(text)); }

// The byte 0xFF cannot occur in UTF-8, so no Core Foundation string can be made from this text.
// The result is a wrapper that exists but has nothing inside, and the containers must refuse it
// just as they refuse a null pointer.
CFStringPtr nilString() { return std::make_shared<CFString>(String::fromBytes("\xFF", framework::TextEncoding::UTF8)); }

}  // namespace

TEST(CFDictionaryWrapper, NewAndWrappedDictionaries) {
  auto dict = std::make_shared<CFDictionary>();
  EXPECT_EQ(dict->Count(), 0);
  EXPECT_TRUE(dict->Mutable());
  EXPECT_TRUE(dict->AllKeys().empty());
  EXPECT_FALSE(dict->HasKey("missing"));
  EXPECT_EQ(dict->GetValue("missing"), nullptr);
  // Mutable describes the wrapper, not the object: a second wrapper around the same handle reports
  // false, although the first one can still change the dictionary.
  EXPECT_FALSE(CFDictionary::Create(dict->Handle(), true)->Mutable());
  EXPECT_TRUE(dict->OLD_ReadableValue(0).isNull());
}

TEST(CFDictionaryWrapper, SettingAKeyTwiceKeepsOneEntryAndReleasesTheFirstValue) {
  auto dict = std::make_shared<CFDictionary>();
  auto first = str("first");
  auto second = str("second");
  dict->SetValue(str("k"), first);
  // One reference belongs to the wrapper and one to the dictionary. Replacing the entry below
  // drops the dictionary's, which brings the count from 2 back to 1.
  EXPECT_EQ(cf::CFGetRetainCount(first->Handle()), 2);
  dict->SetValue(str("k"), second);
  EXPECT_EQ(dict->Count(), 1);
  EXPECT_EQ(cf::CFGetRetainCount(first->Handle()), 1);
  EXPECT_EQ(dict->GetValue("k"), second->Handle());
  EXPECT_EQ(dict->Key(0)->StringValue(), String("k"));
  // Key indexes start at 0, so with one entry index 1 is already out of range.
  EXPECT_THROW(dict->Key(1), framework::OutOfBoundsException);
}

TEST(CFDictionaryWrapper, KeysOutliveTheirEntriesAndRemoveChecksTheKey) {
  auto dict = std::make_shared<CFDictionary>();
  CoreFoundation::Value(dict, "a") = Variant(int32_t(1));
  CoreFoundation::Value(dict, "b") = Variant(int32_t(2));
  // The key wrappers are collected before the entries go. Their text is read after both removals,
  // so each wrapper needs a reference of its own.
  std::vector<CFStringPtr> keys = dict->AllKeys();
  dict->Remove("a");
  dict->Remove("b");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0]->StringValue(), String("a"));
  EXPECT_EQ(keys[1]->StringValue(), String("b"));
  // A different entry keeps the dictionary from being empty, so the exception below comes from
  // looking up the key and not from an empty container.
  CoreFoundation::Value(dict, "c") = Variant(int32_t(3));
  EXPECT_THROW(dict->Remove("a"), framework::KeyNotFoundException);
  EXPECT_EQ(dict->Count(), 1);
}

// SetValue takes wrappers and setValue takes a bare handle for the value. Both must check key and
// value before they touch the dictionary, which the final count of 0 confirms.
TEST(CFDictionaryWrapper, NilWrappersRaiseBeforeAnyChange) {
  auto dict = std::make_shared<CFDictionary>();
  auto value = str("v");
  EXPECT_THROW(dict->SetValue(nullptr, value), framework::NilObjectException);
  EXPECT_THROW(dict->SetValue(str("k"), nullptr), framework::NilObjectException);
  EXPECT_THROW(dict->SetValue(str("k"), nilString()), framework::NilObjectException);
  EXPECT_THROW(dict->SetValue(nilString(), value), framework::NilObjectException);
  EXPECT_THROW(dict->setValue(nullptr, value->Handle()), framework::NilObjectException);
  EXPECT_THROW(dict->setValue(str("k"), nullptr), framework::NilObjectException);
  EXPECT_EQ(dict->Count(), 0);
}

TEST(CFDictionaryWrapper, CopiesAreShallowAndImmutableCopiesRefuseChanges) {
  auto dict = std::make_shared<CFDictionary>();
  CoreFoundation::Value(dict, "a") = Variant("x");
  // The copy functions return a reference the caller owns, so retain is false and the wrapper
  // takes it over. Passing true would leave the copy with a count of 2 and leak it.
  auto mutableCopy = CFDictionary::Create(dict->CreateMutableCopy(), false);
  auto frozen = CFDictionary::Create(dict->CreateCopy(), false);
  // Equal handles mean that the copy shares the value object instead of duplicating it.
  EXPECT_EQ(mutableCopy->GetValue("a"), dict->GetValue("a"));
  EXPECT_EQ(cf::CFGetRetainCount(frozen->Handle()), 1);
  mutableCopy->SetValue(str("b"), str("y"));
  EXPECT_EQ(dict->Count(), 1);
  EXPECT_ANY_THROW(frozen->SetValue(str("b"), str("y")));
  EXPECT_EQ(frozen->Count(), 1);
}

TEST(CFArrayWrapper, IndexesAreChecked) {
  // A null handle here starts an empty array that can grow.
  auto array = std::make_shared<CFArray>(nullptr);
  array->AddValue(str("a"));
  array->AddValue(str("b"));
  EXPECT_EQ(array->Count(), 2);
  EXPECT_EQ(CFString::TextOf(array->GetValue(1)), String("b"));
  EXPECT_THROW(array->GetValue(2), framework::OutOfBoundsException);
  EXPECT_THROW(array->GetValue(-1), framework::OutOfBoundsException);
  EXPECT_THROW(array->Remove(2), framework::OutOfBoundsException);
  // The index equals the count, and setValue refuses it: it replaces an existing element and does
  // not append.
  EXPECT_THROW(array->setValue(2, str("c")), framework::OutOfBoundsException);
  EXPECT_THROW(array->AddValue(nullptr), framework::NilObjectException);
  EXPECT_THROW(array->setValue(0, nilString()), framework::NilObjectException);
  // The array goes from a, b to z, b, and removing index 1 leaves z alone.
  array->setValue(0, str("z"));
  array->Remove(1);
  EXPECT_EQ(array->Count(), 1);
  EXPECT_EQ(CFString::TextOf(array->GetValue(0)), String("z"));
}
