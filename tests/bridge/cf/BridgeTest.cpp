// The property-list value bridge: framework values in and out of
// dictionaries, and the deep clone.
#include <gtest/gtest.h>

#include <functional>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFData.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFTimeZone.h"
#include "bridge/cf/CFUUID.h"
#include "bridge/cf/CoreFoundation.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Collection.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/MemoryBlock.h"

namespace cf = corefoundation;
using CoreFoundation::Value;
using framework::String;
using framework::Variant;

// Stores framework values by assigning to Value(dict, key) and reads them back with Value(dict,
// key, default), which converts to a framework type, or with CFValue, which returns a wrapper
// around the stored object. Not every conversion is symmetric, so tables pair each written value
// with what reading must give. The other tests cover nil and missing entries, wrappers stored
// without copying, values that cannot be converted, and clones that must not share nested
// containers with their source.
TEST(Bridge, WrittenValuesReadBackWithTheirPropertyListTypes) {
  auto tzName = CFTimeZone::SystemTimeZone()->Name()->StringValue();
  auto file = framework::FolderItem::create("/tmp/card one.cards");
  auto withNumberKey = framework::Dictionary::create();
  withNumberKey->setValue(Variant(int32_t(3)), Variant("three"));
  const struct {
    const char* name;
    Variant written;
    std::function<void(const Variant&)> check;
  } rows[] = {
      {"Boolean stays Boolean", Variant(true),
       [](const Variant& v) {
         EXPECT_EQ(v.kind(), Variant::Kind::Boolean);
         EXPECT_TRUE(v.booleanValue());
       }},
      {"colour reads as its text", Variant(framework::Color::rgb(0xFF, 0x80, 0x00, 0x20)),
       [](const Variant& v) {
         EXPECT_TRUE(v.isText());
         EXPECT_EQ(v.utf8(), "&h20FF8000");
       }},
      {"single reads as double", Variant(1.5f),
       [](const Variant& v) {
         EXPECT_EQ(v.kind(), Variant::Kind::Double);
         EXPECT_EQ(v.doubleValue(), 1.5);
       }},
      {"number key becomes text", Variant(withNumberKey),
       [](const Variant& v) {
         auto d = v.objectAs<framework::Dictionary>();
         ASSERT_TRUE(d);
         EXPECT_EQ(d->count(), 1);
         EXPECT_TRUE(d->key(0).isText());
         EXPECT_EQ(d->key(0).utf8(), "3");
         EXPECT_EQ(d->value(Variant("3")).utf8(), "three");
       }},
      {"file item reads as its URL text", Variant(file),
       [&](const Variant& v) { EXPECT_EQ(v.utf8(), file->urlPath()); }},
      {"time zone reads as a string wrapper", CFType::CreateVariant(CFTimeZone::SystemTimeZone()->Handle(), true),
       [&](const Variant& v) {
         EXPECT_TRUE(v.isText());  // written back as the name string itself
         EXPECT_EQ(v.stringValue(), tzName);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto dict = std::make_shared<CFDictionary>();
    Value(dict, "key") = row.written;
    row.check(Value(dict, "key", Variant("default")));
  }
}

// The variant must hold a string wrapper, and storing it must put that wrapper's own handle in the
// dictionary: the last check compares pointers, so an equal but separate string would fail.
TEST(Bridge, TimeZoneConvertsToAStringWrapperObject) {
  Variant v = CFType::CreateVariant(CFTimeZone::SystemTimeZone()->Handle(), true);
  ASSERT_EQ(v.kind(), Variant::Kind::Object);
  auto name = v.objectAs<CFString>();
  ASSERT_TRUE(name);
  auto dict = std::make_shared<CFDictionary>();
  Value(dict, "zone") = v;
  EXPECT_EQ(dict->GetValue("zone"), name->Handle());
}

TEST(Bridge, NilKeepsTheOldValueAndAStoredWrapperIsShared) {
  auto dict = std::make_shared<CFDictionary>();
  Value(dict, "a") = Variant(int32_t(1));
  Value(dict, "a") = Variant();
  // Assigning nil neither removes the entry nor overwrites it, so the earlier 1 is still there to
  // read.
  EXPECT_EQ(Value(dict, "a", Variant()).int32Value(), 1);
  CFDictionaryPtr nilDict;
  Value(nilDict, "a") = Variant();  // nothing at all is done
  // The value is looked at before the dictionary: a nil value ends the call early, as above, while
  // a real one gets as far as the nil dictionary and raises. The two reading forms raise even with
  // a nil default.
  EXPECT_THROW(Value(nilDict, "a") = Variant(int32_t(1)), framework::NilObjectException);
  EXPECT_THROW(Value(nilDict, "a", Variant()), framework::NilObjectException);
  EXPECT_THROW(CoreFoundation::CFValue(nilDict, "a", Variant()), framework::NilObjectException);

  auto nested = std::make_shared<CFDictionary>();
  Value(dict, "nested") = Variant(nested);
  // Changed only after it was stored. The entry shows the new key because the dictionary holds the
  // same underlying object and not a copy of it.
  Value(nested, "later") = Variant("added after storing");
  auto read = Value(dict, "nested", Variant()).objectAs<framework::Dictionary>();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->value(Variant("later")).utf8(), "added after storing");
}

TEST(Bridge, UnsupportedValuesReadAsNilAndMissingKeysAsTheDefault) {
  auto dict = std::make_shared<CFDictionary>();
  auto uuid = CFUUID::CreateCFUUID();
  Value(dict, "uuid") = Variant(uuid);  // any wrapper is stored itself
  // The key exists but its type has no framework counterpart, so the answer is nil. The default
  // stands in for missing keys only, never for values that cannot be converted.
  EXPECT_TRUE(Value(dict, "uuid", Variant("default")).isNull());
  EXPECT_EQ(Value(dict, "missing", Variant("default")).utf8(), "default");
  EXPECT_EQ(CoreFoundation::CFValue(dict, "missing", Variant(int32_t(9))).int32Value(), 9);
  // CFValue does not need a conversion, so it still returns the entry, in the general wrapper
  // class and not as a CFUUID.
  EXPECT_EQ(CoreFoundation::CFValue(dict, "uuid", Variant()).objectAs<CFType>()->className(), "CFType");
}

TEST(Bridge, CFValueOfANestedDictionaryOutlivesTheOuterOne) {
  CFDictionaryPtr inner;
  {
    auto outer = std::make_shared<CFDictionary>();
    auto settings = framework::Dictionary::create();
    settings->setValue(Variant("width"), Variant(int32_t(120)));
    Value(outer, "settings") = Variant(settings);
    // The wrapper needs a reference of its own on the inner dictionary, because the outer one is
    // destroyed at the end of this block.
    inner = CoreFoundation::CFValue(outer, "settings", Variant()).objectAs<CFDictionary>();
  }
  ASSERT_TRUE(inner);
  EXPECT_EQ(Value(inner, "width", Variant()).int32Value(), 120);
  // A count of 1 shows that the wrapper holds the last reference: the outer dictionary has given
  // its own back and the read left no extra one behind.
  EXPECT_EQ(cf::CFGetRetainCount(inner->Handle()), 1);
}

TEST(Bridge, UnconvertibleValuesRaiseAndLeaveTheEntry) {
  auto pairs = std::make_shared<framework::Collection>();
  pairs->add(Variant(int32_t(1)));
  // The number before the pair converts well, so this row fails partway through the collection,
  // and the part already converted must not reach the dictionary.
  pairs->add(Variant(std::make_shared<framework::Pair>(Variant(1), Variant(2))));
  auto holdsWrapper = framework::Dictionary::create();
  // A wrapper can be stored directly, as other tests do, but not as a value inside a framework
  // dictionary, where the whole conversion fails.
  holdsWrapper->setValue(Variant("inner"), Variant(std::make_shared<CFDictionary>()));
  const struct {
    const char* name;
    Variant value;
  } rows[] = {
      {"a collection holding a pair", Variant(pairs)},
      {"a framework dictionary holding a wrapper", Variant(holdsWrapper)},
      {"a memory block", Variant(std::make_shared<framework::MemoryBlock>(4))},
      {"a pair", Variant(std::make_shared<framework::Pair>(Variant(1), Variant(2)))},
  };
  for (const auto& row : rows) {
    auto dict = std::make_shared<CFDictionary>();
    Value(dict, "entry") = Variant("kept");
    EXPECT_THROW(Value(dict, "entry") = row.value, framework::NilObjectException) << row.name;
    // The conversion has to succeed before the entry is replaced. If the old value were removed
    // first, the exception would leave the key empty and this read would give nil.
    EXPECT_EQ(Value(dict, "entry", Variant()).utf8(), "kept") << row.name;
    EXPECT_EQ(dict->Count(), 1) << row.name;
  }
}

TEST(Bridge, CollectionsRoundTripInOrder) {
  auto list = std::make_shared<framework::Collection>();
  list->add(Variant(int32_t(1)));
  list->add(Variant("two"));
  list->add(Variant(3.5));
  auto dict = std::make_shared<CFDictionary>();
  Value(dict, "list") = Variant(list);
  auto back = Value(dict, "list", Variant()).objectAs<framework::Collection>();
  ASSERT_TRUE(back);
  ASSERT_EQ(back->count(), 3);
  // Positions in a collection start at 1, so this is the item added first.
  EXPECT_EQ(back->item(1).int32Value(), 1);
  EXPECT_EQ(back->item(2).utf8(), "two");
  EXPECT_EQ(back->item(3).doubleValue(), 3.5);
}

TEST(Bridge, DeepCloneKeepsTypesAndIsIndependent) {
  auto settings = framework::Dictionary::create();
  settings->setValue(Variant("flag"), Variant(true));
  auto original = std::make_shared<CFDictionary>();
  // The length 4 is given because the bytes contain zeros: built from the bare literal, the string
  // would end after the first letter. The length check on the clone relies on all four bytes.
  Value(original, "data") = Variant(std::make_shared<CFData>(String::fromBytes(std::string("a\0b\0", 4))));
  // 2 to the power 40 does not fit in 32 bits, so the number has to be stored, cloned and read
  // back in 64.
  Value(original, "big") = Variant(int64_t(1) << 40);
  Value(original, "when") = Variant(std::make_shared<framework::Date>(2020, 7, 15, 12, 0, 0));
  Value(original, "nested") = Variant(settings);
  auto list = std::make_shared<framework::Collection>();
  list->add(Variant(int32_t(1)));
  Value(original, "list") = Variant(list);
  Value(original, "zone") = CFType::CreateVariant(CFTimeZone::SystemTimeZone()->Handle(), true);

  cf::CFTypeRef cloneRef = original->CreateMutableClone();
  // The clone arrives with a single reference. No release follows in this test, as the wrapper
  // made next is what holds it.
  EXPECT_EQ(cf::CFGetRetainCount(cloneRef), 1);
  auto clone = CFDictionary::Create(cloneRef, false);
  // Compares contents, so it has to run before the clone is changed below.
  EXPECT_TRUE(cf::CFEqual(clone->Handle(), original->Handle()));
  for (const char* key : {"data", "big", "when", "nested", "list", "zone"})
    EXPECT_EQ(cf::CFGetTypeID(clone->GetValue(key)), cf::CFGetTypeID(original->GetValue(key))) << key;
  // Numbers of equal value may be stored in different widths, so the width is checked apart from
  // equality.
  EXPECT_EQ(cf::CFNumberGetType(cf::cf_cast<cf::NumberObject>(clone->GetValue("big"))), cf::kCFNumberSInt64Type);
  EXPECT_EQ(cf::CFDataGetLength(cf::cf_cast<cf::DataObject>(clone->GetValue("data"))), 4);

  // CFValue is used here because it wraps the clone's own nested dictionary, so the write lands
  // inside the clone. Value would give a converted framework dictionary instead.
  auto clonedNested = CoreFoundation::CFValue(clone, "nested", Variant()).objectAs<CFDictionary>();
  Value(clonedNested, "flag") = Variant(false);
  Value(clone, "big") = Variant(int32_t(0));
  // A shallow clone would share this nested dictionary with the original, and the flag would read
  // false here.
  EXPECT_TRUE(Value(CoreFoundation::CFValue(original, "nested", Variant()).objectAs<CFDictionary>(), "flag", Variant())
                  .booleanValue());
  EXPECT_EQ(Value(original, "big", Variant()).int64Value(), int64_t(1) << 40);
}

TEST(Bridge, EveryValueKindRoundTripsNestedWithSharedAndUnsharedTexts) {
  // One String object is stored under two row names and again as both key and value, so converting
  // it once must not disturb its later uses.
  const String shared("shared text, long enough to live on the heap");
  const auto file = framework::FolderItem::create("/tmp/card one.cards");
  const struct {
    const char* name;
    Variant written;
    // The kind and text expected after the trip, which need not be those written: a single returns
    // as a double, a colour and a file item as text.
    Variant::Kind kindRead;
    std::string textRead;
  } rows[] = {
      {"true", Variant(true), Variant::Kind::Boolean, "True"},
      {"false", Variant(false), Variant::Kind::Boolean, "False"},
      {"32-bit integer", Variant(int32_t(-7)), Variant::Kind::Int32, "-7"},
      {"64-bit integer", Variant(int64_t(1) << 40), Variant::Kind::Int64, "1099511627776"},
      {"double", Variant(0.1), Variant::Kind::Double, "0.1"},
      {"single", Variant(2.5f), Variant::Kind::Double, "2.5"},
      {"ASCII text", Variant("plain"), Variant::Kind::String, "plain"},
      {"text value", Variant::text("Text Value"), Variant::Kind::String, "Text Value"},
      {"non-ASCII text", Variant("\xC3\xA9t\xC3\xA9 \xF0\x9D\x84\x9E"), Variant::Kind::String,
       "\xC3\xA9t\xC3\xA9 \xF0\x9D\x84\x9E"},  // été and a character beyond 16 bits
      {"empty text", Variant(""), Variant::Kind::String, ""},
      {"shared text", Variant(shared), Variant::Kind::String, shared.toUTF8()},
      {"shared text again", Variant(shared), Variant::Kind::String, shared.toUTF8()},
      {"colour", Variant(framework::Color::rgb(1, 2, 3)), Variant::Kind::String, "&h00010203"},
      {"file item", Variant(file), Variant::Kind::String, file->urlPath()},
  };
  auto nested = framework::Dictionary::create();
  auto list = std::make_shared<framework::Collection>();
  auto outer = framework::Dictionary::create();
  // Each value goes into three places, so it is tested at the top level, inside a nested
  // dictionary and inside a collection.
  for (const auto& row : rows) {
    nested->setValue(Variant(row.name), row.written);
    list->add(row.written);
    outer->setValue(Variant(row.name), row.written);
  }
  nested->setValue(Variant(shared), Variant(shared));  // the same text as key and value
  // The two containers are added after the rows, so that key i of the outer dictionary belongs to
  // row i when the order is checked.
  outer->setValue(Variant("nested"), Variant(nested));
  outer->setValue(Variant("list"), Variant(list));

  auto converted = CFDictionary::CreateWithDictionary(outer);
  // The clone is made from the converted dictionary, so a fault in the conversion shows under both
  // names in the loop below, and one in the cloning under the second only.
  auto clone = CFDictionary::Create(converted->CreateMutableClone(), false);
  for (const auto& [what, back] :
       {std::pair("converted", converted->DictionaryValue()), std::pair("cloned", clone->DictionaryValue())}) {
    SCOPED_TRACE(what);
    ASSERT_EQ(back->count(), outer->count());
    auto backNested = back->value(Variant("nested")).objectAs<framework::Dictionary>();
    auto backList = back->value(Variant("list")).objectAs<framework::Collection>();
    ASSERT_TRUE(backNested && backList);
    // Fatal if the counts differ, because the loop below fetches an item from the list for each
    // row.
    ASSERT_EQ(backList->count(), int32_t(std::size(rows)));
    EXPECT_EQ(backNested->value(Variant(shared)).utf8(), shared.toUTF8());
    for (size_t i = 0; i < std::size(rows); ++i) {
      const auto& row = rows[i];
      SCOPED_TRACE(row.name);
      // Collection positions start at 1 and dictionary key positions at 0, hence i + 1 for the
      // list and plain i for the key check.
      for (const Variant& v :
           {back->value(Variant(row.name)), backNested->value(Variant(row.name)), backList->item(int32_t(i) + 1)}) {
        EXPECT_EQ(v.kind(), row.kindRead);
        EXPECT_EQ(v.utf8(), row.textRead);
      }
      EXPECT_EQ(back->key(int32_t(i)).utf8(), row.name);  // the order kept
    }
  }

  // The clone shares nothing that a change could reach.
  auto clonedNested = CoreFoundation::CFValue(clone, "nested", Variant()).objectAs<CFDictionary>();
  ASSERT_TRUE(clonedNested);
  // Three kinds of change are made to the clone: a nested entry is replaced, a top-level entry is
  // replaced with another type, and a nested key is removed.
  Value(clonedNested, "ASCII text") = Variant("changed");
  Value(clone, "shared text") = Variant(int32_t(1));
  clonedNested->Remove(shared);
  // Converted afresh, because the results read in the loop were taken before these changes and
  // could not show a leak from the clone into its source.
  auto original = converted->DictionaryValue();
  EXPECT_EQ(original->value(Variant("shared text")).utf8(), shared.toUTF8());
  auto originalNested = original->value(Variant("nested")).objectAs<framework::Dictionary>();
  EXPECT_EQ(originalNested->value(Variant("ASCII text")).utf8(), "plain");
  EXPECT_EQ(originalNested->value(Variant(shared)).utf8(), shared.toUTF8());
}
