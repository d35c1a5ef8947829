// Property-list coding: round trips in both formats, hand-written input in
// the desktop system's style, malformed input, refused values, and a check
// against libplist as an independent reader and writer.
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFKeyedArchiverUID.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/corefoundation/PropertyListXML.h"
#include "tests/platform/corefoundation/CFTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace corefoundation;
using cftest::own;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The type callbacks make the dictionary retain what it holds, which is why put and the tests can
// release their own references after storing. The caller owns the result.
CFMutableDictionaryRef newDictionary() {
  return CFDictionaryCreateMutable(nullptr, 0, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
}

// Stores a new value under a key, taking over the value's reference.
void put(CFMutableDictionaryRef dict, const char* key, CFTypeRef value) {
  auto k = own(CFStringCreateWithUTF8(key));
  CFDictionarySetValue(dict, k.get(), value);
  CFRelease(value);
}

// The result is borrowed and lasts only as long as the dictionary holds it. The cast is unchecked,
// so the argument has to be a dictionary.
CFTypeRef get(CFTypeRef dict, const char* key) {
  auto k = own(CFStringCreateWithUTF8(key));
  return CFDictionaryGetValue(static_cast<CFDictionaryRef>(dict), k.get());
}

// CFNumberCreate reads as many bytes as the type names, so T has to match it. That is why callers
// write int32_t(-7) with the 32-bit type and 1.5f with the single-precision one.
template <class T>
CFNumberRef number(CFNumberType type, T value) {
  return CFNumberCreate(nullptr, type, &value);
}

// Gives a borrowed number, or null if the value under the key is of another type.
CFNumberRef numberAt(CFTypeRef dict, const char* key) {
  return cf_cast<NumberObject>(const_cast<native::Object*>(get(dict, key)));
}

// The dictionary of the round trip: non-ASCII text, -7, 0.1, single 1.5,
// true, a date with a fraction, data holding NULs, nested containers.
CFMutableDictionaryRef sampleDictionary() {
  CFMutableDictionaryRef dict = newDictionary();
  put(dict, "text", CFStringCreateWithUTF8("Grüße, 日本 ✓"));
  put(dict, "negative", number(kCFNumberSInt32Type, int32_t(-7)));
  put(dict, "real", number(kCFNumberFloat64Type, 0.1));
  put(dict, "single", number(kCFNumberFloat32Type, 1.5f));
  // put releases what it is given, so the shared constant needs a reference of its own to give up.
  put(dict, "flag", CFRetain(kCFBooleanTrue()));
  put(dict, "date", CFDateCreate(nullptr, 725857445.75));
  const uint8_t raw[] = {0, 1, 0, 0xFF, 0};
  put(dict, "data", CFDataCreate(nullptr, raw, sizeof raw));
  CFMutableDictionaryRef inner = newDictionary();
  put(inner, "inner", CFStringCreateWithUTF8("x"));
  CFMutableArrayRef array = CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks);
  // 2^40 does not fit in 32 bits, so a coder that narrows integers would show up here.
  CFArrayAppendValue(array, own(number(kCFNumberSInt64Type, int64_t(1) << 40)).get());
  CFArrayAppendValue(array, inner);
  // The array retained the inner dictionary when it was appended, so this gives up the creator's
  // reference. The array itself goes to put, which releases it in the same way.
  CFRelease(inner);
  put(dict, "nested", array);
  return dict;
}

// A coding error is recorded as a test failure and the bytes are still returned, so a caller goes
// on with whatever came back.
Bytes encode(CFTypeRef value, CFPropertyListFormat format) {
  CFErrorRef error = nullptr;
  Bytes bytes = propertyListToBytes(value, format, &error);
  EXPECT_EQ(error, nullptr) << (error ? error->text() : "");
  if (error) CFRelease(error);
  return bytes;
}

// Every read passes through here, so each one also checks that a value and an error never come
// together and are never both absent. The caller owns the result; why is written only on failure.
CFTypeRef decode(const Bytes& bytes, std::string* why = nullptr) {
  CFErrorRef error = nullptr;
  CFTypeRef value = propertyListFromBytes(bytes, kCFPropertyListMutableContainersAndLeaves, nullptr, &error);
  EXPECT_EQ(value == nullptr, error != nullptr);
  if (why && error) *why = error->text();
  if (error) CFRelease(error);
  return value;
}

// A binary list of `depth` arrays, each holding the next, around true
// (two-byte references and offsets).
Bytes nestedBinaryArrays(int depth) {
  Bytes out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  std::vector<size_t> offsets;
  for (int i = 0; i < depth; ++i) {
    offsets.push_back(out.size());
    // 0xA1 is an array of one element, followed by the number of the next object. Each level takes
    // three bytes: for depth 2 the arrays lie at 8 and 11, true at 14 and the offset table at 15.
    out.insert(out.end(), {0xA1, uint8_t((i + 1) >> 8), uint8_t(i + 1)});
  }
  offsets.push_back(out.size());
  out.push_back(0x09);
  size_t table = out.size();
  for (size_t offset : offsets) out.insert(out.end(), {uint8_t(offset >> 8), uint8_t(offset)});
  // The trailer: six zero bytes, the widths of an offset and of a reference, then the object
  // count, which is the arrays plus the one leaf. The next line adds the top object, 0, and the
  // place of the table. Two-byte offsets carry this up to a depth of 21842, where the table would
  // start at 65535.
  out.insert(out.end(),
             {0, 0, 0, 0, 0, 0, 2, 2, 0, 0, 0, 0, 0, 0, uint8_t(offsets.size() >> 8), uint8_t(offsets.size())});
  out.insert(out.end(), {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(table >> 8), uint8_t(table)});
  return out;
}

// A binary list whose top array refers `references` times to one leaf:
// data, or an ASCII string, of `size` bytes (one-byte references, four-byte
// offsets).
Bytes arrayOfOneSharedLeaf(uint8_t marker, uint32_t size, uint16_t references) {
  // A low half of 0xF in an array marker says that the count follows as an integer object; 0x11
  // introduces a two-byte one. The references therefore start at byte 12.
  Bytes out = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xAF, 0x11, uint8_t(references >> 8), uint8_t(references)};
  // Each reference is the single byte 1, the number of the leaf.
  out.insert(out.end(), references, 1);
  const size_t leaf = out.size();
  // The low half of the marker is filled in the same way: 0x40 becomes 0x4F for data, 0x50 becomes
  // 0x5F for an ASCII string, and 0x12 introduces a four-byte length. With 1000 references and 100
  // bytes the leaf lies at 1012, its content at 1018 and the table at 1118.
  out.insert(out.end(), {uint8_t(marker | 0x0F), 0x12, uint8_t(size >> 24), uint8_t(size >> 16), uint8_t(size >> 8),
                         uint8_t(size)});
  out.insert(out.end(), size, 'x');
  const size_t table = out.size();
  for (size_t offset : {size_t(8), leaf})
    out.insert(out.end(), {uint8_t(offset >> 24), uint8_t(offset >> 16), uint8_t(offset >> 8), uint8_t(offset)});
  // Four-byte offsets, one-byte references, two objects, top object 0.
  out.insert(out.end(), {0, 0, 0, 0, 0, 0, 4, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0});
  out.insert(out.end(), {0, 0, 0, 0, uint8_t(table >> 24), uint8_t(table >> 16), uint8_t(table >> 8), uint8_t(table)});
  return out;
}

// A binary list whose top array refers `outer` times to one array that
// refers `inner` times to true: a few bytes per reference, and outer x inner
// references once unfolded.
Bytes arrayOfOneSharedArray(uint16_t outer, uint32_t inner) {
  // Object 0 is the outer array, object 1 the shared one and object 2 is true, so the references
  // are filled with 1 in the outer array and with 2 in the inner. For 4000 and 20000 the whole
  // list is 24063 bytes and stands for 80 million references.
  Bytes out = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xAF, 0x11, uint8_t(outer >> 8), uint8_t(outer)};
  out.insert(out.end(), outer, 1);
  const size_t shared = out.size();
  out.insert(out.end(), {0xAF, 0x12, uint8_t(inner >> 24), uint8_t(inner >> 16), uint8_t(inner >> 8), uint8_t(inner)});
  out.insert(out.end(), inner, 2);
  const size_t leaf = out.size();
  out.push_back(0x09);
  const size_t table = out.size();
  for (size_t offset : {size_t(8), shared, leaf})
    out.insert(out.end(), {uint8_t(offset >> 24), uint8_t(offset >> 16), uint8_t(offset >> 8), uint8_t(offset)});
  out.insert(out.end(), {0, 0, 0, 0, 0, 0, 4, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0});
  out.insert(out.end(), {0, 0, 0, 0, uint8_t(table >> 24), uint8_t(table >> 16), uint8_t(table >> 8), uint8_t(table)});
  return out;
}

// A committed seed of the property-list fuzz target.
Bytes corpusFile(const std::string& name) {
  return bytesOf(testing_support::readFile(std::string(PROPERTY_LIST_CORPUS) + "/" + name));
}

bool startsWith(const Bytes& bytes, const std::string& prefix) {
  // The size is compared first, as memcmp would otherwise read past the end of a shorter input.
  return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

}  // namespace

TEST(PropertyListFile, RoundTripKeepsValuesAndTypesInBothFormats) {
  auto original = own(sampleDictionary());
  for (CFPropertyListFormat format : {kCFPropertyListXMLFormat_v1_0, kCFPropertyListBinaryFormat_v1_0}) {
    SCOPED_TRACE(format);
    Bytes bytes = encode(original.get(), format);
    EXPECT_TRUE(startsWith(bytes, format == kCFPropertyListXMLFormat_v1_0 ? "<?xml version=\"1.0\"" : "bplist00"));
    auto read = own(decode(bytes));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(CFGetTypeID(read.get()), CFDictionaryGetTypeID());
    // The date is left out because XML drops its fraction; it is compared by format further down.
    for (const char* key : {"text", "negative", "real", "single", "flag", "data", "nested"})
      EXPECT_TRUE(CFEqual(get(read.get(), key), get(original.get(), key))) << key;
    // The original was a 32-bit number. Neither format records that width, so integers that fit
    // come back as signed 64-bit.
    EXPECT_EQ(CFNumberGetType(numberAt(read.get(), "negative")), kCFNumberSInt64Type);
    EXPECT_EQ(CFNumberGetType(numberAt(read.get(), "real")), kCFNumberFloat64Type);
    // XML has one kind of real, so the single comes back as a double. Binary keeps its four bytes.
    // 1.5 is exact in both, so the comparison above still holds.
    EXPECT_EQ(CFNumberGetType(numberAt(read.get(), "single")),
              format == kCFPropertyListXMLFormat_v1_0 ? kCFNumberFloat64Type : kCFNumberFloat32Type);
    double date = CFDateGetAbsoluteTime(cf_cast<DateObject>(const_cast<native::Object*>(get(read.get(), "date"))));
    EXPECT_DOUBLE_EQ(date, format == kCFPropertyListXMLFormat_v1_0 ? 725857445.0 : 725857445.75);
    // Mutable containers and leaves, so that read settings take changes.
    auto* dict = static_cast<DictionaryObject*>(read.get());
    EXPECT_TRUE(dict->isMutable());
    auto* nested = cf_cast<ArrayObject>(const_cast<native::Object*>(get(read.get(), "nested")));
    EXPECT_TRUE(nested->isMutable());
    // Element 0 is the number 2^40 and element 1 the inner dictionary, as sampleDictionary appends
    // them.
    EXPECT_TRUE(cf_cast<DictionaryObject>(nested->values()[1])->isMutable());
    EXPECT_TRUE(cf_cast<DataObject>(const_cast<native::Object*>(get(read.get(), "data")))->isMutable());
  }
}

TEST(PropertyListFile, XMLIsWrittenInTheStandardLayout) {
  auto dict = own(newDictionary());
  put(dict.get(), "a & b", CFStringCreateWithUTF8("<x>"));
  put(dict.get(), "n", number(kCFNumberSInt32Type, int32_t(-7)));
  put(dict.get(), "r", number(kCFNumberFloat64Type, 0.1));
  put(dict.get(), "d", CFDateCreate(nullptr, 0.9));
  put(dict.get(), "e", CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
  Bytes bytes = encode(dict.get(), kCFPropertyListXMLFormat_v1_0);
  // Compared as a whole, so key order, tabs and the final newline are all fixed here. Keys come
  // out in the order in which they were put in, an empty array closes itself, and the date 0.9
  // loses its fraction instead of rounding up to one second.
  EXPECT_EQ(
      std::string(bytes.begin(), bytes.end()),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n"
      "<dict>\n"
      "\t<key>a &amp; b</key>\n"
      "\t<string>&lt;x&gt;</string>\n"
      "\t<key>n</key>\n"
      "\t<integer>-7</integer>\n"
      "\t<key>r</key>\n"
      "\t<real>0.1</real>\n"
      "\t<key>d</key>\n"
      "\t<date>2001-01-01T00:00:00Z</date>\n"
      "\t<key>e</key>\n"
      "\t<array/>\n"
      "</dict>\n"
      "</plist>\n");
}

TEST(PropertyListFile, RealsAndDatesReadBackExactly) {
  // The values are ones that a short decimal form would damage, such as 1/3, as well as very large
  // and very small exponents.
  for (double d : {0.1, 1.0 / 3, -2.5e-300, 1e300, 100.0, -0.0}) {
    auto n = own(number(kCFNumberFloat64Type, d));
    auto read = own(decode(encode(n.get(), kCFPropertyListXMLFormat_v1_0)));
    ASSERT_NE(read, nullptr);
    double back = static_cast<NumberObject*>(read.get())->realValue();
    // Compares the bits, because == would accept 0.0 in place of -0.0.
    EXPECT_EQ(std::memcmp(&back, &d, sizeof d), 0) << d;
  }
  // Times are seconds from the start of 2001 in UTC, so 0 is that moment and -978307200 is the
  // start of 1970. The last two rows are the ends of what a four-digit year can express.
  struct {
    double at;
    const char* text;
  } dates[] = {{0, "2001-01-01T00:00:00Z"},
               {-1, "2000-12-31T23:59:59Z"},
               {-978307200, "1970-01-01T00:00:00Z"},
               {3124137599.0, "2099-12-31T23:59:59Z"},
               {67121041.0, "2003-02-16T20:44:01Z"},
               {-63145526400.0, "0000-01-01T00:00:00Z"},
               {252423993599.0, "9999-12-31T23:59:59Z"}};
  for (const auto& c : dates) {
    EXPECT_EQ(plist::formatXMLDate(c.at), c.text);
    // Starts at a value that no row expects, so a parser that returned true without writing a
    // result would fail on the first row, where the time is 0.
    double back = 1;
    EXPECT_TRUE(plist::parseXMLDate(c.text, back));
    EXPECT_EQ(back, c.at) << c.text;
    // Every date XML reads, XML writes again.
    auto date = own(CFDateCreate(nullptr, c.at));
    auto again = own(decode(encode(date.get(), kCFPropertyListXMLFormat_v1_0)));
    ASSERT_NE(again, nullptr) << c.text;
    EXPECT_EQ(CFDateGetAbsoluteTime(static_cast<DateObject*>(again.get())), c.at) << c.text;
  }
  // One second before year 0000 and one second after year 9999. XML has no four-digit year for
  // either, while the binary format stores the plain number and accepts both.
  for (double outside : {-63145526401.0, 252423993600.0}) {
    auto date = own(CFDateCreate(nullptr, outside));
    EXPECT_FALSE(CFPropertyListIsValid(date.get(), kCFPropertyListXMLFormat_v1_0)) << outside;
    EXPECT_TRUE(CFPropertyListIsValid(date.get(), kCFPropertyListBinaryFormat_v1_0)) << outside;
  }
}

TEST(PropertyListFile, ReadsXMLInTheDesktopSystemsStyle) {
  const std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n"
      "<dict>\n"
      "\t<key>created</key>\n\t<date>2024-07-02T03:04:05Z</date>\n"
      "\t<key>preview</key>\n\t<data>\n\tAAEC\n\tAw==\n\t</data>\n"
      "\t<key>opacity</key>\n\t<real>0.1</real>\n"
      "\t<key>offset</key>\n\t<integer>-7</integer>\n"
      "\t<key>name</key>\n\t<string>caf&#xE9; &amp; <![CDATA[<tea>]]></string>\n"
      "\t<!-- a comment -->\n"
      "\t<key>empty</key>\n\t<string/>\n"
      "\t<key>on</key>\n\t<true/>\n"
      "\t<key>pages</key>\n\t<array>\n\t\t<dict/>\n\t</array>\n"
      "\t<key>root</key>\n\t<dict>\n\t\t<key>CF$UID</key>\n\t\t<integer>3</integer>\n\t</dict>\n"
      "</dict>\n"
      "</plist>\n";
  auto read = own(decode(bytesOf(xml)));
  ASSERT_NE(read, nullptr);
  // 2 July 2024 is 8583 days after the start of 2001, which makes 741571200 seconds; 03:04:05 adds
  // 11045.
  EXPECT_DOUBLE_EQ(CFDateGetAbsoluteTime(cf_cast<DateObject>(const_cast<native::Object*>(get(read.get(), "created")))),
                   741582245.0);
  auto* data = cf_cast<DataObject>(const_cast<native::Object*>(get(read.get(), "preview")));
  ASSERT_NE(data, nullptr);
  // The base64 text is broken over two lines and indented, so the reader has to skip white space
  // inside it: AAEC gives 0, 1, 2 and Aw== gives 3.
  EXPECT_EQ(data->bytes(), (Bytes{0, 1, 2, 3}));
  EXPECT_EQ(CFNumberGetType(numberAt(read.get(), "opacity")), kCFNumberFloat64Type);
  EXPECT_EQ(numberAt(read.get(), "opacity")->realValue(), 0.1);
  EXPECT_EQ(CFNumberGetType(numberAt(read.get(), "offset")), kCFNumberSInt64Type);
  EXPECT_EQ(numberAt(read.get(), "offset")->integerValue(), -7);
  // A character reference, an entity and a CDATA section have to join into one string, and the
  // markup inside the CDATA section has to stay text.
  EXPECT_EQ(CFStringGetUTF8(cf_cast<StringObject>(const_cast<native::Object*>(get(read.get(), "name")))),
            "café & <tea>");
  EXPECT_EQ(CFStringGetUTF8(cf_cast<StringObject>(const_cast<native::Object*>(get(read.get(), "empty")))), "");
  // Compares the pointers: a boolean reads as the shared constant, not as a new object.
  EXPECT_EQ(get(read.get(), "on"), kCFBooleanTrue());
  // A dictionary whose one key is CF$UID with an integer is the XML form of a UID, so it reads as
  // a UID object and not as a dictionary.
  auto* uid = cf_cast<KeyedArchiverUIDObject>(const_cast<native::Object*>(get(read.get(), "root")));
  ASSERT_NE(uid, nullptr);
  EXPECT_EQ(uid->value(), 3u);
  // New keys are accepted at every level.
  put(static_cast<DictionaryObject*>(read.get()), "added", CFStringCreateWithUTF8("yes"));
  auto* page = cf_cast<ArrayObject>(const_cast<native::Object*>(get(read.get(), "pages")))->values()[0];
  put(cf_cast<DictionaryObject>(page), "added", CFStringCreateWithUTF8("yes"));
  // The dictionary was written as an empty element, so a count of one shows that it took the new
  // key.
  EXPECT_EQ(CFDictionaryGetCount(cf_cast<DictionaryObject>(page)), 1);
}

TEST(PropertyListFile, ReadsHandMadeBinaryWithSingleRealAndUID) {
  // {"r": 4-byte real 1.5, "u": UID 7, "a": [ -1 (8 bytes) ]}
  const Bytes binary = {
      'b',  'p',  'l',  'i',  's',  't',  '0',  '0',  0xD3, 1, 2, 3, 4, 5, 6,  // 8: dict, keys 1 2 3, values 4 5 6
      0x51, 'r',                                                               // 15
      0x51, 'u',                                                               // 17
      0x51, 'a',                                                               // 19
      0x22, 0x3F, 0xC0, 0x00, 0x00,                                            // 21: real32 1.5
      0x80, 0x07,                                                              // 26: UID 7
      0xA1, 7,                                                                 // 28: array [object 7]
      0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,                    // 30: -1
      8,    15,   17,   19,   21,   26,   28,   30,                            // 39: offset table
      0,    0,    0,    0,    0,    0,    1,    1,                             // trailer: sizes
      0,    0,    0,    0,    0,    0,    0,    8,                             // 8 objects
      0,    0,    0,    0,    0,    0,    0,    0,                             // top object 0
      0,    0,    0,    0,    0,    0,    0,    39,                            // offset table at 39
  };
  std::string why;
  // One lookup traced: the dictionary at 8 pairs key object 1 with value object 4. The offset
  // table puts object 1 at 15, the string "r", and object 4 at 21, the real 1.5.
  auto read = own(decode(binary, &why));
  ASSERT_NE(read, nullptr) << why;
  EXPECT_EQ(CFNumberGetType(numberAt(read.get(), "r")), kCFNumberFloat32Type);
  EXPECT_EQ(numberAt(read.get(), "r")->realValue(), 1.5);
  auto* uid = cf_cast<KeyedArchiverUIDObject>(const_cast<native::Object*>(get(read.get(), "u")));
  ASSERT_NE(uid, nullptr);
  EXPECT_EQ(uid->value(), 7u);
  auto* array = cf_cast<ArrayObject>(const_cast<native::Object*>(get(read.get(), "a")));
  ASSERT_NE(array, nullptr);
  // An eight-byte integer is read as signed, so eight 0xFF bytes are -1 and not 2^64 - 1.
  EXPECT_EQ(cf_cast<NumberObject>(array->values()[0])->integerValue(), -1);
  // Written back: the single stays 4 bytes, the UID a UID.
  auto again = own(decode(encode(read.get(), kCFPropertyListBinaryFormat_v1_0)));
  EXPECT_EQ(CFNumberGetType(numberAt(again.get(), "r")), kCFNumberFloat32Type);
  EXPECT_NE(cf_cast<KeyedArchiverUIDObject>(const_cast<native::Object*>(get(again.get(), "u"))), nullptr);
}

TEST(PropertyListFile, NestingUpToTheLimitReads) {
  // Exactly the limit has to pass; one level more is among the malformed inputs below, so the two
  // tests together fix the boundary.
  auto nested = own(decode(nestedBinaryArrays(kPropertyListMaximumDepth)));
  ASSERT_NE(nested, nullptr);
  // Written again as XML, to show that the writer and the XML reader accept the same depth.
  auto again = own(decode(encode(nested.get(), kCFPropertyListXMLFormat_v1_0)));
  EXPECT_NE(again, nullptr);
}

TEST(PropertyListFile, ArrayTopValueAndOtherTopValues) {
  auto array = own(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
  CFArrayAppendValue(array.get(), own(CFStringCreateWithUTF8("style")).get());
  for (CFPropertyListFormat format : {kCFPropertyListXMLFormat_v1_0, kCFPropertyListBinaryFormat_v1_0}) {
    auto read = own(decode(encode(array.get(), format)));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(CFGetTypeID(read.get()), CFArrayGetTypeID());
    EXPECT_TRUE(CFEqual(read.get(), array.get()));
  }
  // Neither the XML declaration nor the document type is required, and the top value need not be a
  // container.
  auto text = own(decode(bytesOf("<plist version=\"1.0\"><string>alone</string></plist>")));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(CFGetTypeID(text.get()), CFStringGetTypeID());
}

TEST(PropertyListFile, MalformedInputGivesNothing) {
  auto sample = own(sampleDictionary());
  Bytes binary = encode(sample.get(), kCFPropertyListBinaryFormat_v1_0);
  // Half of the file lacks the trailer at its end, from which a binary list is read.
  Bytes truncated(binary.begin(), binary.begin() + long(binary.size() / 2));
  // An array whose only element is itself, and one that reaches itself
  // through a second array.
  const Bytes selfArray = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xA1, 0, 8, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0,
                           0,   0,   0,   0,   1,   0,   0,   0,   0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10};
  // Object 0 at byte 8 refers to object 1, and object 1 at byte 10 refers back to object 0. The
  // offset table is at 12.
  const Bytes loop = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xA1, 1, 0xA1, 0, 8, 10, 0, 0, 0, 0, 0, 0, 1, 1, 0,
                      0,   0,   0,   0,   0,   0,   2,   0,   0,    0, 0,    0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 12};
  Bytes badOffset = binary;
  badOffset[binary.size() - 1] = 0xF0;  // the offset table beyond the data
  // Thirty levels of arrays that each hold the next one twice: a few bytes
  // that would unfold into 2^30 objects.
  Bytes doubling = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
  std::vector<uint8_t> offsets;
  for (int i = 0; i < 30; ++i) {
    offsets.push_back(uint8_t(doubling.size()));
    // Both references name the same next object. The arrays lie three bytes apart from 8 on, so
    // the leaf is at 98 and the table at 99, which lets every offset fit in one byte. The whole
    // list is 162 bytes.
    doubling.insert(doubling.end(), {0xA2, uint8_t(i + 1), uint8_t(i + 1)});
  }
  offsets.push_back(uint8_t(doubling.size()));
  doubling.push_back(0x09);
  size_t table = doubling.size();
  doubling.insert(doubling.end(), offsets.begin(), offsets.end());
  doubling.insert(doubling.end(), {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 31, 0, 0, 0, 0, 0, 0, 0, 0});
  doubling.insert(doubling.end(), {0, 0, 0, 0, 0, 0, 0, uint8_t(table)});
  // A reader that called itself once per level without a limit could run out of stack on this; it
  // has to end in an ordinary error instead.
  std::string deep = "<plist>";
  for (int i = 0; i < 100000; ++i) deep += "<array>";
  for (int i = 0; i < 100000; ++i) deep += "</array>";
  deep += "</plist>";

  struct Case {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"plain text", bytesOf("Dear Anna,\nhappy birthday!\n")},
      {"truncated binary", truncated},
      {"array holding itself", selfArray},
      {"array loop", loop},
      {"bad offset table", badOffset},
      {"doubling references", doubling},
      {"deep nesting", bytesOf(deep)},
      {"deep binary nesting", nestedBinaryArrays(kPropertyListMaximumDepth + 1)},
      {"reference equal to the object count", corpusFile("reference-equals-object-count.binary")},
      {"unclosed XML", bytesOf("<plist><dict><key>a</key><string>x</str")},
      {"unknown element", bytesOf("<plist><color>red</color></plist>")},
      {"bad date", bytesOf("<plist><date>2024-07-02</date></plist>")},
      {"bad base64", bytesOf("<plist><data>!!!</data></plist>")},
      {"integer beyond 64 bits", bytesOf("<plist><integer>99999999999999999999</integer></plist>")},
      {"entity declarations", bytesOf("<!DOCTYPE plist [<!ENTITY a \"b\">]><plist><string>&a;</string></plist>")},
      {"invalid UTF-8", bytesOf("<plist><string>a\xFF</string></plist>")},
      {"key without value", bytesOf("<plist><dict><key>a</key></dict></plist>")},
      {"two values", bytesOf("<plist><true/><false/></plist>")},
  };
  for (const Case& c : cases) {
    std::string why;
    // The result goes through own so that a value read by mistake is still released when the check
    // fails. decode has already compared value and error; the next line also asks for a text that
    // explains the refusal.
    EXPECT_EQ(own(decode(c.bytes, &why)), nullptr) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
}

// Each reference to a data object reads as a copy of its own, and each
// reference to a string is converted on its own: references to one large
// leaf or array must not make a small file take any amount of memory.
TEST(PropertyListFile, ReferencesToOneLargeObjectAreBounded) {
  const struct {
    const char* name;
    // The high half of the object's first byte: 0x40 for data, 0x50 for an ASCII string. The
    // helper fills in the low half.
    uint8_t marker;
    uint32_t size;
    bool read;
  } cases[] = {
      {"small data", 0x40, 100, true},
      {"small string", 0x50, 100, true},
      {"large data", 0x40, 256 * 1024, false},
      {"large string", 0x50, 256 * 1024, false},
  };
  for (const auto& c : cases) {
    std::string why;
    // With 1000 references, a leaf of 100 bytes unfolds to 100,000 bytes and reads. One of 256 KiB
    // would unfold to 262,144,000 bytes from a file of roughly 263 KB and is refused.
    auto read = own(decode(arrayOfOneSharedLeaf(c.marker, c.size, 1000), &why));
    EXPECT_EQ(read != nullptr, c.read) << c.name;
    if (!c.read) {
      // The whole message is compared: the general sentence for the user, then the particular
      // cause in brackets.
      EXPECT_EQ(why,
                "The data couldn\u2019t be read because it isn\u2019t in the correct format. (too much text and data)")
          << c.name;
    } else if (read) {
      auto* array = cf_cast<ArrayObject>(read.get());
      ASSERT_NE(array, nullptr) << c.name;
      ASSERT_EQ(array->values().size(), 1000u) << c.name;
      EXPECT_EQ(CFGetTypeID(array->values()[999]), c.marker == 0x40 ? CFDataGetTypeID() : CFStringGetTypeID());
    }
  }
  // The same for references to one array: each reference reads as a copy of
  // the array, holding references of its own.
  std::string why;
  // The leaf here is a boolean with no content, so it is the number of objects that has to stop
  // the read: 4000 times 20000 is 80 million. The small case below unfolds to 10,000 references
  // and reads.
  EXPECT_EQ(own(decode(arrayOfOneSharedArray(4000, 20000), &why)), nullptr);
  EXPECT_NE(why.find("(too many objects)"), std::string::npos) << why;
  auto small = own(decode(arrayOfOneSharedArray(100, 100)));
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(cf_cast<ArrayObject>(small.get())->values().size(), 100u);
}

TEST(PropertyListFile, InvalidValuesAreRefusedBeforeAnythingIsWritten) {
  auto withURL = own(newDictionary());
  put(withURL.get(), "link",
      CFURLCreateWithString(nullptr, own(CFStringCreateWithUTF8("file:///tmp/x")).get(), nullptr));
  auto numberKey = own(newDictionary());
  // Stored directly, because put makes string keys only.
  CFDictionarySetValue(numberKey.get(), own(number(kCFNumberSInt32Type, int32_t(3))).get(), kCFBooleanTrue());
  auto selfHolding = own(CFArrayCreateMutable(nullptr, 0, &kCFTypeArrayCallBacks));
  // The array now retains itself. Besides being the test case, this means that releasing the
  // holder alone would not free it; the last line of the test empties the array to break the
  // circle.
  CFArrayAppendValue(selfHolding.get(), selfHolding.get());
  auto valid = own(sampleDictionary());

  // Each expected text is matched in full. The numbers 100 and 200 in it are those of the XML and
  // the binary format.
  struct Case {
    const char* name;
    CFTypeRef value;
    CFPropertyListFormat format;
    const char* expected;
  } cases[] = {
      {"URL in XML", withURL.get(), kCFPropertyListXMLFormat_v1_0,
       "Property list invalid for format: 100 (property lists cannot contain objects of type 'CFURL')"},
      {"URL in binary", withURL.get(), kCFPropertyListBinaryFormat_v1_0,
       "Property list invalid for format: 200 (property lists cannot contain objects of type 'CFURL')"},
      {"number key", numberKey.get(), kCFPropertyListXMLFormat_v1_0,
       "Property list invalid for format: 100 (property list dictionaries may only have keys which are CFStrings, not "
       "'CFNumber')"},
      {"array holding itself", selfHolding.get(), kCFPropertyListBinaryFormat_v1_0,
       "Property list invalid for format: 200 (a container holds itself)"},
      {"unknown format", valid.get(), CFPropertyListFormat(300), "Unknown property list format: 300"},
      {"OpenStep format", valid.get(), kCFPropertyListOpenStepFormat,
       "Property list format kCFPropertyListOpenStepFormat not supported for writing"},
  };
  for (const Case& c : cases) {
    CFErrorRef error = nullptr;
    // A refusal gives no bytes at all, not the part that came before the bad value.
    EXPECT_TRUE(propertyListToBytes(c.value, c.format, &error).empty()) << c.name;
    ASSERT_NE(error, nullptr) << c.name;
    EXPECT_EQ(error->text(), c.expected);
    // The check without writing has to agree with the writer, for unknown formats too.
    EXPECT_FALSE(CFPropertyListIsValid(c.value, c.format));
    CFRelease(error);
  }
  CFArrayRemoveAllValues(selfHolding.get());
}

TEST(PropertyListFile, AgreesWithLibplist) {
  auto sample = own(sampleDictionary());
  for (CFPropertyListFormat format : {kCFPropertyListXMLFormat_v1_0, kCFPropertyListBinaryFormat_v1_0}) {
    Bytes ours = encode(sample.get(), format);
    plist_t theirs = nullptr;
    plist_from_memory(reinterpret_cast<const char*>(ours.data()), uint32_t(ours.size()), &theirs);
    ASSERT_NE(theirs, nullptr) << format;
    uint64_t integer = 0;
    // The library hands the integer over as unsigned, so -7 arrives as the same 64 bits; the cast
    // on the next line turns them back.
    plist_get_uint_val(plist_dict_get_item(theirs, "negative"), &integer);
    EXPECT_EQ(int64_t(integer), -7);
    double real = 0;
    plist_get_real_val(plist_dict_get_item(theirs, "real"), &real);
    EXPECT_EQ(real, 0.1);
    char* text = nullptr;
    plist_get_string_val(plist_dict_get_item(theirs, "text"), &text);
    EXPECT_STREQ(text, "Grüße, 日本 ✓");
    // The library allocates this string for the caller, as it does the output buffer below.
    free(text);
    EXPECT_EQ(plist_array_get_size(plist_dict_get_item(theirs, "nested")), 2u);

    // And what libplist writes reads back here.
    char* out = nullptr;
    uint32_t length = 0;
    if (format == kCFPropertyListXMLFormat_v1_0)
      plist_to_xml(theirs, &out, &length);
    else
      plist_to_bin(theirs, &out, &length);
    // The bytes are copied into a vector here, so the library's buffer can be freed straight
    // afterwards.
    auto back = own(decode(Bytes(out, out + length)));
    free(out);
    plist_free(theirs);
    ASSERT_NE(back, nullptr);
    // The date is not compared, since its fraction does not survive the XML format.
    for (const char* key : {"text", "negative", "real", "flag", "data", "nested"})
      EXPECT_TRUE(CFEqual(get(back.get(), key), get(sample.get(), key))) << key;
  }
}

namespace {

// A binary list of one 16-byte integer: the high and the low 64 bits.
Bytes binaryOf128BitInteger(uint64_t high, uint64_t low) {
  // 0x14 marks an integer of 16 bytes. It starts at byte 8, so marker and content end at 25, where
  // the one-byte offset table lies.
  Bytes out = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0x14};
  for (uint64_t word : {high, low})
    for (int shift = 56; shift >= 0; shift -= 8) out.push_back(uint8_t(word >> shift));
  out.push_back(8);  // offset table at 25
  out.insert(out.end(), {0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0});
  out.insert(out.end(), {0, 0, 0, 0, 0, 0, 0, 25});
  return out;
}

// The type asks for eight bytes and the target is unsigned, so values from 2^63 up keep their bits
// and read as positive. A failed read is recorded and gives 0.
uint64_t unsignedOf(CFTypeRef value) {
  uint64_t out = 0;
  EXPECT_TRUE(CFNumberGetValue(cf_cast<NumberObject>(const_cast<native::Object*>(value)), kCFNumberLongLongType, &out));
  return out;
}

}  // namespace

// Other writers store integers up to 2^64 - 1: they read as unsigned 64-bit
// numbers and are written back in the same form.
TEST(PropertyListFile, UnsignedIntegersReadAndWriteInBothFormats) {
  // The rows lie on both sides of the signed limit: up to 2^63 - 1 a number keeps the signed type,
  // and from 2^63 on it takes the type that these wrappers use for unsigned values.
  const struct {
    const char* name;
    uint64_t value;
    CFNumberType type;
  } cases[] = {
      {"2^63 - 1", uint64_t(INT64_MAX), kCFNumberSInt64Type},
      {"2^63", uint64_t(1) << 63, kCFNumberLongLongType},
      {"2^63 + 1", (uint64_t(1) << 63) + 1, kCFNumberLongLongType},
      {"2^64 - 1", UINT64_MAX, kCFNumberLongLongType},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string xml = "<plist><array><integer>" + std::to_string(c.value) + "</integer></array></plist>";
    auto read = own(decode(bytesOf(xml)));
    ASSERT_NE(read, nullptr);
    CFTypeRef value = static_cast<CFArrayRef>(read.get())->values()[0];
    EXPECT_EQ(CFNumberGetType(cf_cast<NumberObject>(const_cast<native::Object*>(value))), c.type);
    EXPECT_EQ(unsignedOf(value), c.value);
    if (c.type == kCFNumberLongLongType) {
      // Not equal to the signed number of the same bits.
      auto sameBits = own(number(kCFNumberSInt64Type, int64_t(c.value)));
      EXPECT_FALSE(CFEqual(value, sameBits.get()));
      EXPECT_EQ(CFNumberCompare(sameBits.get(), cf_cast<NumberObject>(const_cast<native::Object*>(value)), nullptr),
                kCFCompareLessThan);
    }

    Bytes binary = encode(read.get(), kCFPropertyListBinaryFormat_v1_0);
    auto fromBinary = own(decode(binary));
    ASSERT_NE(fromBinary, nullptr);
    // Writing what was just read gives the same bytes, so repeated saving does not change the
    // file.
    EXPECT_EQ(encode(fromBinary.get(), kCFPropertyListBinaryFormat_v1_0), binary);
    EXPECT_TRUE(CFEqual(fromBinary.get(), read.get()));
    CFTypeRef back = static_cast<CFArrayRef>(fromBinary.get())->values()[0];
    EXPECT_EQ(CFNumberGetType(cf_cast<NumberObject>(const_cast<native::Object*>(back))), c.type);
    EXPECT_EQ(unsignedOf(back), c.value);

    auto fromXML = own(decode(encode(read.get(), kCFPropertyListXMLFormat_v1_0)));
    ASSERT_NE(fromXML, nullptr);
    EXPECT_TRUE(CFEqual(fromXML.get(), read.get()));
    EXPECT_EQ(unsignedOf(static_cast<CFArrayRef>(fromXML.get())->values()[0]), c.value);
  }
  // The 16-byte form of 2^64 - 1, as other writers store it.
  auto max = own(decode(binaryOf128BitInteger(0, UINT64_MAX)));
  ASSERT_NE(max, nullptr);
  EXPECT_EQ(unsignedOf(max.get()), UINT64_MAX);
  // The unsigned value is written in 16 bytes because an eight-byte integer would read back as -1.
  EXPECT_EQ(encode(max.get(), kCFPropertyListBinaryFormat_v1_0), binaryOf128BitInteger(0, UINT64_MAX));
  // With the high word all ones as well, the 128-bit number is negative: the same low word now
  // means -1. A reader that ignored the high word would confuse the two.
  auto minusOne = own(decode(binaryOf128BitInteger(UINT64_MAX, UINT64_MAX)));
  ASSERT_NE(minusOne, nullptr);
  EXPECT_EQ(cf_cast<NumberObject>(minusOne.get())->integerValue(), -1);
}

// Each row lies outside the range from -2^63 to 2^64 - 1, and the message has to say on which
// side.
TEST(PropertyListFile, IntegersBeyondSixtyFourBitsAreRefusedInTheFilesTerms) {
  const struct {
    const char* name;
    Bytes bytes;
    const char* problem;
  } cases[] = {
      {"XML 2^64", bytesOf("<plist><integer>18446744073709551616</integer></plist>"),
       "an integer beyond the unsigned 64-bit range"},
      {"XML hexadecimal 2^64", bytesOf("<plist><integer>0x10000000000000000</integer></plist>"),
       "an integer beyond the unsigned 64-bit range"},
      {"XML -2^63 - 1", bytesOf("<plist><integer>-9223372036854775809</integer></plist>"),
       "an integer below the signed 64-bit range"},
      {"binary high word 1", binaryOf128BitInteger(1, 0), "an integer beyond the unsigned 64-bit range"},
      {"binary high word all ones, low word positive", binaryOf128BitInteger(UINT64_MAX, 1),
       "an integer below the signed 64-bit range"},
      {"binary high word -2", binaryOf128BitInteger(UINT64_MAX - 1, UINT64_MAX),
       "an integer below the signed 64-bit range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_EQ(own(decode(c.bytes, &why)), nullptr);
    // Looks for the cause within the message, since a general sentence stands before it.
    EXPECT_NE(why.find(c.problem), std::string::npos) << why;
  }
}
