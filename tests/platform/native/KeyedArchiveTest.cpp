// Keyed archives: the settings dictionaries of print settings and the
// clipboard round-trip; archives from others decode only the allow-listed
// classes; malformed archives raise.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFKeyedArchiverUID.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/native/KeyedArchive.h"
#include "platform/native/NSValue.h"
#include "tests/platform/corefoundation/CFTestSupport.h"
#include "tests/platform/native/HandMadeArchive.h"

using namespace corefoundation;
using cftest::own;
using namespace archivetest;

namespace {

// A mismatch is recorded as a failure but does not stop the test: the caller then gets a zero
// size. The type name is checked before reading, and the null check comes first so a value of
// another class is never dereferenced.
native::NSSize32 sizeOf(CFTypeRef value) {
  native::NSSize32 size{};
  auto* v = dynamic_cast<native::NSValue*>(value);
  EXPECT_TRUE(v && v->structure().typeName == native::kNSSizeType && v->structure().read(size));
  return size;
}

// The key is released on return, while the value stays owned by the dictionary and is valid only
// as long as that is. An absent key gives nullptr.
CFTypeRef valueAt(CFTypeRef dictionary, const char* key) {
  auto k = own(str(key));
  return CFDictionaryGetValue(cf_cast<DictionaryObject>(dictionary), k.get());
}

}  // namespace

TEST(KeyedArchive, SettingsDictionaryRoundTripsWithMutability) {
  // The half second makes sure that the fraction of the date survives too.
  double when = 600000000.5;
  // Mutable and immutable containers are mixed on purpose: the outer dictionary, "nested" and the
  // empty data in it are mutable, the inner array, "bytes" and "frozen" are not. "bytes" is given
  // its length of 4 so the zero bytes count, and "big" needs more than 32 bits. The booleans are
  // shared constants, so they are retained before the dictionary takes over a reference.
  auto settings = own(
      dict({{"name", str("Birthday")},
            {"nested", array({array({num(kCFNumberSInt32Type, 1), str("x")}), CFDataCreateMutable(nullptr, 0)}, true)},
            {"bytes", bytesOf(std::string("a\0b\0", 4))},
            {"when", CFDateCreate(nullptr, when)},
            {"minus", num(kCFNumberSInt32Type, -7)},
            {"big", num(kCFNumberSInt64Type, int64_t(1) << 40)},
            {"tenth", num(kCFNumberFloat64Type, 0.1)},
            {"yes", CFRetain(kCFBooleanTrue())},
            {"no", CFRetain(kCFBooleanFalse())},
            {"frozen", dict({{"k", str("v")}})},
            {"paper", sizeValue(612, 792)}},
           true));
  auto data = own(keyedArchiveCreateData(settings.get()));
  ASSERT_TRUE(data);

  // The archive's own layout.
  auto plist = own(CFPropertyListCreateWithData(nullptr, data.get(), 0, nullptr, nullptr));
  // A binary property list starts with these eight characters.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(data.get())), 8), "bplist00");
  EXPECT_EQ(CFStringGetUTF8(cf_cast<StringObject>(valueAt(plist.get(), "$archiver"))), "NSKeyedArchiver");
  EXPECT_EQ(cf_cast<NumberObject>(valueAt(plist.get(), "$version"))->integerValue(), 100000);
  // The root is entry 1 because entry 0 of $objects is taken by "$null", checked next.
  EXPECT_EQ(cf_cast<KeyedArchiverUIDObject>(valueAt(valueAt(plist.get(), "$top"), "root"))->value(), 1u);
  EXPECT_EQ(CFStringGetUTF8(cf_cast<StringObject>(
                CFArrayGetValueAtIndex(cf_cast<ArrayObject>(valueAt(plist.get(), "$objects")), 0))),
            "$null");

  auto back = own(keyedArchiveCreateObject(data.get()));
  auto* decoded = cf_cast<DictionaryObject>(back.get());
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(decoded->isMutable());
  EXPECT_EQ(CFDictionaryGetCount(decoded), CFDictionaryGetCount(settings.get()));
  // "paper" is not in this list; its width and height are compared separately below.
  for (const char* key : {"name", "nested", "bytes", "when", "minus", "big", "tenth", "yes", "no", "frozen"})
    EXPECT_TRUE(CFEqual(valueAt(decoded, key), valueAt(settings.get(), key))) << key;
  // Equality alone would not show a change of mutability, so it is checked at each level.
  auto* nested = cf_cast<ArrayObject>(valueAt(decoded, "nested"));
  EXPECT_TRUE(nested->isMutable());
  EXPECT_FALSE(cf_cast<ArrayObject>(nested->values()[0])->isMutable());
  EXPECT_TRUE(cf_cast<DataObject>(nested->values()[1])->isMutable());
  EXPECT_FALSE(cf_cast<DataObject>(valueAt(decoded, "bytes"))->isMutable());
  EXPECT_FALSE(cf_cast<DictionaryObject>(valueAt(decoded, "frozen"))->isMutable());
  // Checks the type itself, so a boolean that came back as a plain number would fail here.
  EXPECT_EQ(CFGetTypeID(valueAt(decoded, "yes")), CFBooleanGetTypeID());
  native::NSSize32 paper = sizeOf(valueAt(decoded, "paper"));
  EXPECT_EQ(paper.width, 612.0f);
  EXPECT_EQ(paper.height, 792.0f);
}

TEST(KeyedArchive, SharedObjectIsStoredOnce) {
  auto shared = own(dict({{"k", str("v")}}, true));
  // The array takes over one reference for each element, so the same dictionary is retained twice
  // while shared keeps its own.
  auto root = own(array({CFRetain(shared.get()), CFRetain(shared.get())}));
  auto data = own(keyedArchiveCreateData(root.get()));
  auto plist = own(CFPropertyListCreateWithData(nullptr, data.get(), 0, nullptr, nullptr));
  // Only dictionary records carry NS.keys; the root array's record does not. Two references to one
  // dictionary must therefore count as 1, where storing it per reference would give 2.
  int records = 0;
  for (CFTypeRef object : cf_cast<ArrayObject>(valueAt(plist.get(), "$objects"))->values())
    if (cf_cast<DictionaryObject>(object) && valueAt(object, "NS.keys")) ++records;
  EXPECT_EQ(records, 1);
  auto back = own(keyedArchiveCreateObject(data.get()));
  const auto& values = cf_cast<ArrayObject>(back.get())->values();
  ASSERT_EQ(values.size(), 2u);
  // Compares the pointers: decoding must give one object in both places, not two equal copies.
  EXPECT_EQ(values[0], values[1]);
}

// The numbers in the comments are the entries' positions in $objects, which start at 1 because
// handMadeArchive puts "$null" in front. Keys and objects pair up by position: key 2 "NSPrinter"
// goes with entry 6, key 3 "NSPaperSize" with entry 9, and so on. Inserting an entry shifts every
// later one, so the uid values must be changed with it.
TEST(KeyedArchive, ForeignPrintInfoDecodesWithoutThePrinter) {
  auto archive = own(handMadeArchive(
      {
          /* 1 */ dict({{"NS.keys", array({uid(2), uid(3), uid(4), uid(5)})},
                        {"NS.objects", array({uid(6), uid(9), uid(12), uid(13)})},
                        {"$class", uid(14)}}),
          /* 2 */ str("NSPrinter"),
          /* 3 */ str("NSPaperSize"),
          /* 4 */ str("NSOrientation"),
          /* 5 */ str("NSLeftMargin"),
          /* 6 */ dict({{"NS.name", uid(7)}, {"$class", uid(8)}}),
          /* 7 */ str("Office Printer"),
          /* 8 */ classRecord("NSPrinter", {str("NSPrinter"), str("NSObject")}),
          /* 9 */
          dict({{"NS.special", num(kCFNumberSInt64Type, int64_t(2))}, {"NS.sizeval", uid(10)}, {"$class", uid(11)}}),
          /* 10 */ str("{612, 792}"),
          /* 11 */ classRecord("NSValue", {str("NSValue"), str("NSObject")}),
          /* 12 */ num(kCFNumberSInt64Type, int64_t(1)),
          /* 13 */ num(kCFNumberFloat64Type, 72.0),
          /* 14 */
          classRecord("NSMutableDictionary", {str("NSMutableDictionary"), str("NSDictionary"), str("NSObject")}),
      },
      uid(1)));
  // The capture has to exist before decoding, since the message is logged during it.
  framework::SystemLog::Capture log;
  auto back = own(keyedArchiveCreateObject(archive.get()));
  auto* info = cf_cast<DictionaryObject>(back.get());
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->isMutable());
  // Four pairs go in and the printer's is dropped whole, key included, which leaves three.
  EXPECT_EQ(CFDictionaryGetCount(info), 3);
  EXPECT_EQ(valueAt(info, "NSPrinter"), nullptr);
  EXPECT_EQ(sizeOf(valueAt(info, "NSPaperSize")).height, 792.0f);
  EXPECT_EQ(cf_cast<NumberObject>(valueAt(info, "NSOrientation"))->integerValue(), 1);
  EXPECT_EQ(cf_cast<NumberObject>(valueAt(info, "NSLeftMargin"))->realValue(), 72.0);
  EXPECT_TRUE(log.contains("NSKeyedUnarchiver.unarchiveObjectWithData left out an object of class NSPrinter"));

  // The same printer as the root gives nil.
  auto printerRoot = own(handMadeArchive(
      {dict({{"$class", uid(2)}}), classRecord("NSPrinter", {str("NSPrinter"), str("NSObject")})}, uid(1)));
  // A class that is not allowed gives a null result here, unlike the malformed archives below,
  // which raise.
  EXPECT_EQ(keyedArchiveCreateObject(printerRoot.get()), nullptr);
}

// Through the registry's guarded send these become ObjCException
// (tests/platform/native); here they stay the native exception.
TEST(KeyedArchive, MalformedArchivesRaise) {
  // Makes a new record on each call, because the archive that receives it takes over the
  // reference.
  auto arrayClass = [] { return classRecord("NSArray", {str("NSArray"), str("NSObject")}); };
  auto deepChain = [&] {
    // 300 arrays, each holding the next.
    std::vector<CFTypeRef> objects;
    // Entry i refers to entry i + 1, and entry 300 is empty, so the chain ends without a cycle.
    // The class record is pushed last and becomes entry 301, the one that each array names.
    for (uint32_t i = 1; i <= 300; ++i)
      objects.push_back(
          dict({{"NS.objects", array(i < 300 ? std::vector<CFTypeRef>{uid(i + 1)} : std::vector<CFTypeRef>{})},
                {"$class", uid(301)}}));
    objects.push_back(arrayClass());
    return handMadeArchive(std::move(objects), uid(1));
  };
  auto doublingChain = [&] {
    // 40 arrays, each holding the next twice: a small archive that a walk
    // over the decoded tree would visit 2^40 times.
    std::vector<CFTypeRef> objects;
    // Entry 1 is reached once, entry 2 twice, entry 3 four times, and entry 40 2^39 times. Being
    // only 40 deep, the chain must be refused for its unfolded size and not for its depth. The
    // class record is entry 41.
    for (uint32_t i = 1; i <= 40; ++i)
      objects.push_back(dict(
          {{"NS.objects", array(i < 40 ? std::vector<CFTypeRef>{uid(i + 1), uid(i + 1)} : std::vector<CFTypeRef>{})},
           {"$class", uid(41)}}));
    objects.push_back(arrayClass());
    return handMadeArchive(std::move(objects), uid(1));
  };
  struct Row {
    const char* reason;
    std::function<CFDataRef()> make;
  } rows[] = {
      {"(not a property list)", [] { return bytesOf("not a plist at all"); }},
      {"(no archive dictionary)",
       [] {
         // A well-formed property list whose top is an array, so parsing succeeds and the missing
         // dictionary is what gets refused.
         auto plist = own(array({str("x")}));
         std::vector<uint8_t> b = propertyListToBytes(plist.get(), kCFPropertyListXMLFormat_v1_0, nullptr);
         return CFDataCreate(nullptr, b.data(), CFIndex(b.size()));
       }},
      {"(no root)", [] { return handMadeArchive({str("x")}, nullptr); }},
      {"(object reference 99 out of range)", [] { return handMadeArchive({str("x")}, uid(99)); }},
      {"(an object contains itself)",
       [&] {
         // Entry 1 lists itself as its only element, the shortest possible cycle.
         return handMadeArchive({dict({{"NS.objects", array({uid(1)})}, {"$class", uid(2)}}), arrayClass()}, uid(1));
       }},
      {"(objects nest too deeply)", deepChain},
      {"(shared objects unfold into too many objects)", doublingChain},
      {"(key and object counts differ)",
       [] {
         // Two keys stand against one object. All the references are valid, so only the counts are
         // wrong.
         return handMadeArchive(
             {dict({{"NS.keys", array({uid(3), uid(3)})}, {"NS.objects", array({uid(3)})}, {"$class", uid(2)}}),
              classRecord("NSDictionary", {str("NSDictionary"), str("NSObject")}), str("k")},
             uid(1));
       }},
      {"(object reference 7 out of range)",
       [&] {
         // Entries 0 to 2 exist. The bad reference sits inside the array here, whereas the row
         // with 99 has it at the root.
         return handMadeArchive({dict({{"NS.objects", array({uid(7)})}, {"$class", uid(2)}}), arrayClass()}, uid(1));
       }},
      {"(an object without a class)",
       [] {
         return handMadeArchive({dict({{"NS.objects", array({})}})}, uid(1));
       }},
      {"(NS.sizeval is no geometry)",
       [] {
         // A size needs two numbers and this text has one.
         return handMadeArchive(
             {dict({{"NS.special", num(kCFNumberSInt64Type, int64_t(2))}, {"NS.sizeval", uid(3)}, {"$class", uid(2)}}),
              classRecord("NSValue", {str("NSValue"), str("NSObject")}), str("{612}")},
             uid(1));
       }},
      // Beyond the single-precision range: no paper is infinitely wide.
      {"(NS.sizeval is no geometry)",
       [] {
         // 1e300 fits a double but is far above the largest float, about 3.4e38, and NSSize32
         // holds floats.
         return handMadeArchive(
             {dict({{"NS.special", num(kCFNumberSInt64Type, int64_t(2))}, {"NS.sizeval", uid(3)}, {"$class", uid(2)}}),
              classRecord("NSValue", {str("NSValue"), str("NSObject")}), str("{1e300, 792}")},
             uid(1));
       }},
  };
  for (const Row& row : rows) {
    auto data = own(row.make());
    std::string message;
    try {
      // If decoding returns instead of raising, own releases the result, the message stays empty
      // and the search below fails for that row.
      own(keyedArchiveCreateObject(data.get()));
    } catch (const std::exception& e) {
      message = e.what();
    }
    EXPECT_NE(message.find(row.reason), std::string::npos) << row.reason << " / " << message;
  }
}

TEST(KeyedArchive, OtherClassesRefuseToArchive) {
  auto path = own(str("/tmp/x"));
  auto url =
      own(CFURLCreateWithFileSystemPath(nullptr, cf_cast<StringObject>(path.get()), kCFURLPOSIXPathStyle, false));
  // The URL sits inside an array, so the refusal has to come from archiving an element and not
  // just from a check of the root. The array takes over the extra reference; url keeps its own.
  auto holder = own(array({CFRetain(url.get())}));
  std::string message;
  try {
    own(keyedArchiveCreateData(holder.get()));
  } catch (const std::exception& e) {
    message = e.what();
  }
  // The message names the class NSURL although the object was made through the CFURL call.
  EXPECT_NE(message.find("objects of class NSURL cannot be archived"), std::string::npos) << message;
}

// What was made before a refusal is released (the sanitizer build sees a
// leak otherwise).
TEST(KeyedArchive, RefusalsPartWayThroughAContainerRaise) {
  auto arrayClass = [] { return classRecord("NSArray", {str("NSArray"), str("NSObject")}); };
  auto dictionaryClass = [] { return classRecord("NSDictionary", {str("NSDictionary"), str("NSObject")}); };
  std::function<CFDataRef()> archives[] = {
      [&] {
        // Element 3 decodes to a string before element 99 fails, so there is already an object to
        // release when the exception leaves.
        return handMadeArchive({dict({{"NS.objects", array({uid(3), uid(99)})}, {"$class", uid(2)}}), arrayClass(),
                                str("kept until the bad reference")},
                               uid(1));
      },
      [&] {
        // Both lists have two entries, so the count check passes. Value 4 is good and 99 is not,
        // which makes the failure come among the values.
        return handMadeArchive(
            {dict({{"NS.keys", array({uid(3), uid(3)})}, {"NS.objects", array({uid(4), uid(99)})}, {"$class", uid(2)}}),
             dictionaryClass(), str("k"), str("v")},
            uid(1));
      },
  };
  for (auto& make : archives) {
    auto data = own(make());
    EXPECT_THROW(own(keyedArchiveCreateObject(data.get())), std::exception);
  }

  auto path = own(str("/tmp/x"));
  auto url =
      own(CFURLCreateWithFileSystemPath(nullptr, cf_cast<StringObject>(path.get()), kCFURLPOSIXPathStyle, false));
  // The string and the number come before the URL, so archiving has done part of its work when it
  // is refused.
  auto holder = own(array({str("first"), num(kCFNumberSInt32Type, 2), CFRetain(url.get())}));
  EXPECT_THROW(own(keyedArchiveCreateData(holder.get())), std::exception);
  // The same refusal from a value in a dictionary, next to one that can be archived.
  auto keyed = own(dict({{"a", str("x")}, {"b", CFRetain(url.get())}}));
  EXPECT_THROW(own(keyedArchiveCreateData(keyed.get())), std::exception);
}
