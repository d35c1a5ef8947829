// Strings, numbers, dates, data and UUIDs: the stored forms of the scalars.
#include <gtest/gtest.h>

#include <cmath>

#include "bridge/cf/CFData.h"
#include "bridge/cf/CFDate.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CFUUID.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace cf = corefoundation;
using framework::String;
using framework::TextEncoding;
using framework::Variant;

// The first two rows hold the same bytes E9 74 E9, so the encoding alone decides the result: E9 is
// È in Mac Roman and é in Latin-1. Text is decoded when the wrapper is made, which is why
// StringValue gives UTF-8 whatever encoding came in.
TEST(CFStringWrapper, TextsBecomeStringsByTheirEncoding) {
  const struct {
    const char* name;
    String text;
    bool made;
    std::string utf8;
  } rows[] = {
      {"no encoding is Mac Roman", String::fromBytes("\xE9\x74\xE9"), true, "\xC3\x88t\xC3\x88"},
      {"Latin-1", String::fromBytes("\xE9\x74\xE9", TextEncoding::Latin1), true, "\xC3\xA9t\xC3\xA9"},
      {"ends at the first NUL", String::fromBytes(std::string("ab\0cd", 5), TextEncoding::UTF8), true, "ab"},
      {"outside the BMP", String("\xF0\x9F\x98\x80"), true, "\xF0\x9F\x98\x80"},
      {"UTF-16", String::fromBytes(std::string("h\0i\0", 4), TextEncoding::UTF16LE), true, "hi"},
      {"invalid UTF-8", String::fromBytes("a\xFF", TextEncoding::UTF8), false, ""},
  };
  for (const auto& row : rows) {
    CFString s(row.text);
    // A text that cannot be decoded does not throw: the wrapper holds a null handle, and
    // StringValue still answers with an empty string marked as UTF-8. The refused row therefore
    // runs through the same three checks.
    EXPECT_EQ(s.Handle() != nullptr, row.made) << row.name;
    EXPECT_EQ(s.StringValue().bytes(), row.utf8) << row.name;
    EXPECT_EQ(s.StringValue().encoding(), TextEncoding::UTF8) << row.name;
  }
}

// TextValueOf gets the text without building a variant. Both ways must give the same string, so a
// change to one has to be made in the other.
TEST(CFStringWrapper, TextsReadStraightAsTheVariantReadsThem) {
  struct Row {
    const char* name;
    std::string bytes;
  };
  const Row rows[] = {
      {"ASCII", "Balloon cake3"},
      {"empty", ""},
      {"accented",
       "Gr\xC3\xBC\xC3\x9F"
       "e"},
      {"outside the basic plane", "\xF0\x9F\x8E\x88 party"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CFString s{String(row.bytes)};
    // The marker makes the empty row meaningful: a call that returned true without writing would
    // leave "untouched" behind and fail.
    String read("untouched");
    ASSERT_TRUE(CFString::TextValueOf(s.Handle(), read));
    EXPECT_TRUE(read.equalsExactly(CFType::CreateVariant(s.Handle(), true).stringValue()));
    EXPECT_EQ(read.toUTF8(), row.bytes);
  }
  const int32_t seven = 7;
  CFNumber number(cf::CFNumberCreate(nullptr, cf::kCFNumberSInt32Type, &seven), false);
  // A number and a null handle must both be refused with the output left as it was, so a caller
  // can put a default in the variable before the call.
  for (const cf::CFTypeRef other : {number.Handle(), static_cast<cf::CFTypeRef>(nullptr)}) {
    String untouched("untouched");
    EXPECT_FALSE(CFString::TextValueOf(other, untouched));
    EXPECT_EQ(untouched.toUTF8(), "untouched");
  }
}

// An integer's stored code depends on its value as well as its C++ type. The int64 5 fits 32 bits,
// so it is stored as a 4-byte Long and comes back as Int32, while 2^40 needs the 8-byte code. An
// unsigned 64-bit value gets the LongLong code, and that code is what brings it back as UInt64.
TEST(CFNumberWrapper, StoredCodesAndValuesReadBack) {
  const int64_t twoTo40 = int64_t(1) << 40;
  const struct {
    const char* name;
    Variant value;
    cf::CFNumberType code;
    cf::CFIndex size;
    // Kept apart from `value` because the kind may change on the way: a single is read back as a
    // double. 1.5 has an exact form in both, so the comparison can be exact.
    Variant readBack;
    Variant::Kind kind;
  } rows[] = {
      {"double 0.1", Variant(0.1), cf::kCFNumberFloat64Type, 8, Variant(0.1), Variant::Kind::Double},
      {"single 1.5", Variant(1.5f), cf::kCFNumberFloat32Type, 4, Variant(1.5), Variant::Kind::Double},
      {"int32 -7", Variant(int32_t(-7)), cf::kCFNumberSInt32Type, 4, Variant(int32_t(-7)), Variant::Kind::Int32},
      {"int64 5", Variant(int64_t(5)), cf::kCFNumberLongType, 4, Variant(int32_t(5)), Variant::Kind::Int32},
      {"int64 2^40", Variant(twoTo40), cf::kCFNumberSInt64Type, 8, Variant(twoTo40), Variant::Kind::Int64},
      {"uint64 max", Variant(UINT64_MAX), cf::kCFNumberLongLongType, 8, Variant(UINT64_MAX), Variant::Kind::UInt64},
  };
  for (const auto& row : rows) {
    CFNumber n(row.value);
    // Code and size are read from the stored object itself, beneath the wrapper, because
    // NumberValue alone would not show how wide the number was stored.
    auto* number = cf::cf_cast<cf::NumberObject>(n.Handle());
    ASSERT_TRUE(number) << row.name;
    EXPECT_EQ(cf::CFNumberGetType(number), row.code) << row.name;
    EXPECT_EQ(cf::CFNumberGetByteSize(number), row.size) << row.name;
    Variant back = n.NumberValue();
    EXPECT_EQ(back.kind(), row.kind) << row.name;
    EXPECT_TRUE(back == row.readBack) << row.name;
  }
}

// CFNumberCreate takes an untyped pointer, and the code says how many bytes to read there. `raw`
// is 64 bits wide so that the widest code stays inside it. With the low byte first in memory, 300
// (0x012C) gives 0x2C, which is 44, under the one-byte code and 300 under the wider ones.
TEST(CFNumberWrapper, NumbersMadeElsewhereReadByTheirCode) {
  const int64_t raw = 300;
  const float f = 2.5f;
  const struct {
    cf::CFNumberType code;
    const void* bytes;
    Variant::Kind kind;
    double value;
  } rows[] = {
      {cf::kCFNumberIntType, &raw, Variant::Kind::Int32, 300},
      {cf::kCFNumberSInt8Type, &raw, Variant::Kind::Int32, 44},  // 300 cut to one byte
      {cf::kCFNumberSInt16Type, &raw, Variant::Kind::Int32, 300},
      {cf::kCFNumberShortType, &raw, Variant::Kind::Int32, 300},
      {cf::kCFNumberLongLongType, &raw, Variant::Kind::UInt64, 300},
      {cf::kCFNumberFloatType, &f, Variant::Kind::Double, 2.5},
      {cf::kCFNumberDoubleType, nullptr, Variant::Kind::Double, 0.25},
  };
  const double quarter = 0.25;
  for (const auto& row : rows) {
    // The row with null bytes stands for `quarter`, a real double, since the double code reads 8
    // bytes and `f` has only 4.
    CFNumber n(cf::CFNumberCreate(nullptr, row.code, row.bytes ? row.bytes : &quarter), false);
    Variant v = n.NumberValue();
    EXPECT_EQ(v.kind(), row.kind) << row.code;
    EXPECT_EQ(v.doubleValue(), row.value) << row.code;
  }
}

// Expected values are not written out: Int32ValueOf must equal the variant's int32Value for every
// pairing of code and value, including those where a narrow code cuts the number. For example, 300
// under the 8-bit code is 44 by both ways.
TEST(CFNumberWrapper, IntegersReadStraightAsTheVariantReadsThem) {
  const int64_t values[] = {300, -7, int64_t(1) << 40, -(int64_t(1) << 40), 2147483647};
  const cf::CFNumberType integerCodes[] = {cf::kCFNumberSInt8Type,  cf::kCFNumberSInt16Type, cf::kCFNumberShortType,
                                           cf::kCFNumberSInt32Type, cf::kCFNumberIntType,    cf::kCFNumberLongType,
                                           cf::kCFNumberSInt64Type};
  for (const cf::CFNumberType code : integerCodes) {
    for (const int64_t raw : values) {
      SCOPED_TRACE(std::to_string(code) + " " + std::to_string(raw));
      CFNumber n(cf::CFNumberCreate(nullptr, code, &raw), false);
      // 12345 is none of the values read here, so a call that reports success without writing is
      // noticed.
      int32_t read = 12345;
      ASSERT_TRUE(CFNumber::Int32ValueOf(n.Handle(), read));
      EXPECT_EQ(read, n.NumberValue().int32Value());
    }
  }
  // Other numbers and other values are left to the variant.
  const double half = 0.5;
  const int64_t big = 5;
  // Three handles that must be refused: a real number, a LongLong, which reads as UInt64 even when
  // it holds a small 5, and a string, whose digits are not parsed.
  CFNumber real(cf::CFNumberCreate(nullptr, cf::kCFNumberDoubleType, &half), false);
  CFNumber unsignedLong(cf::CFNumberCreate(nullptr, cf::kCFNumberLongLongType, &big), false);
  CFString text(String("7"));
  for (const cf::CFTypeRef other : {real.Handle(), unsignedLong.Handle(), text.Handle()}) {
    int32_t untouched = 12345;
    EXPECT_FALSE(CFNumber::Int32ValueOf(other, untouched));
    EXPECT_EQ(untouched, 12345);
  }
}

// Absolute time counts seconds from 1 January 2001, 00:00 GMT, so that midnight in UTC is exactly
// 0. In POSIX zone names the sign is reversed: Etc/GMT-1 lies one hour east of Greenwich, where
// the same local midnight comes 3600 seconds earlier.
TEST(CFDateWrapper, ConvertsAtTheDatesOwnOffset) {
  {
    testing_support::ScopedEnv tz("TZ", "UTC");
    CFDate d(std::make_shared<framework::Date>(2001, 1, 1));
    EXPECT_EQ(cf::CFDateGetAbsoluteTime(cf::cf_cast<cf::DateObject>(d.Handle())), 0.0);
  }
  // The zone has to be set before the date is made, because the date takes its offset from it.
  testing_support::ScopedEnv tz("TZ", "Etc/GMT-1");
  auto date = std::make_shared<framework::Date>(2001, 1, 1);
  CFDate d(date);
  EXPECT_EQ(cf::CFDateGetAbsoluteTime(cf::cf_cast<cf::DateObject>(d.Handle())), -3600.0);
  EXPECT_EQ(d.DateValue()->totalSeconds(), date->totalSeconds());
  EXPECT_THROW(CFDate(framework::DatePtr()), framework::NilObjectException);
}

// Berlin is one hour ahead of GMT in January and two in July, so local noon is 11:00 and 10:00
// GMT. A conversion with one fixed offset would get one of the two rows wrong by an hour.
TEST(CFDateWrapper, SummerAndWinterDatesKeepTheirInstantUnderDaylightSaving) {
  testing_support::ScopedEnv tz("TZ", "Europe/Berlin");
  const struct {
    int month;
    double unixSeconds;  // 12:00 local time on the 15th
    double offset;
  } rows[] = {{1, 1579086000, 1}, {7, 1594807200, 2}};
  for (const auto& row : rows) {
    auto date = std::make_shared<framework::Date>(2020, row.month, 15, 12, 0, 0);
    CFDate d(date);
    // The constant is the distance between the 1970 and 2001 epochs, 978307200 seconds. The
    // January row thus expects 1579086000 - 978307200 = 600778800.
    EXPECT_EQ(cf::CFDateGetAbsoluteTime(cf::cf_cast<cf::DateObject>(d.Handle())),
              row.unixSeconds - cf::kCFAbsoluteTimeIntervalSince1970)
        << row.month;
    // Absolute time carries no zone, so the way back must find the offset that was in force on
    // that day. Equal seconds alone would not show this, hence the checks of offset and hour.
    framework::DatePtr back = d.DateValue();
    EXPECT_EQ(back->totalSeconds(), date->totalSeconds()) << row.month;
    EXPECT_EQ(back->gmtOffset(), row.offset) << row.month;
    EXPECT_EQ(back->hour(), 12) << row.month;
  }
}

// Data is bytes without an encoding, so the string read back is marked None, unlike the UTF-8 that
// CFString gives. A default String makes no data object at all, and the handle stays null.
TEST(CFDataWrapper, KeepsEveryByte) {
  CFData abc(String("abc"));
  EXPECT_EQ(abc.Length(), 3);
  EXPECT_EQ(abc.StringValue().bytes(), "abc");
  EXPECT_EQ(abc.StringValue().encoding(), TextEncoding::None);
  EXPECT_EQ(CFData(String()).Handle(), nullptr);

  // 2^24 + 1 bytes with a NUL at every 4096th position, beginning at byte 0. Code that treated the
  // data as a C string would stop at once and return nothing.
  std::string big(16777217, 'x');
  for (size_t i = 0; i < big.size(); i += 4096) big[i] = '\0';
  CFData large(String::fromBytes(big));
  framework::MemoryBlockPtr block = large.MemoryBlock();
  // Sizes are compared first and end the test if they differ, before the contents are copied out
  // of the block.
  ASSERT_EQ(block->size(), big.size());
  EXPECT_EQ(std::string(block->bytes().begin(), block->bytes().end()), big);
  EXPECT_EQ(large.StringValue().bytes(), big);
  EXPECT_THROW(CFData(framework::MemoryBlockPtr()), framework::NilObjectException);
}

// The form is 8-4-4-4-12: 32 hexadecimal digits and 4 hyphens make 36 characters, with the hyphens
// at 8, 13, 18 and 23.
TEST(CFUUIDWrapper, StandardTextForm) {
  auto uuid = CFUUID::CreateCFUUID();
  ASSERT_TRUE(uuid);
  std::string text = uuid->StringValue().toUTF8();
  ASSERT_EQ(text.size(), 36u);
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(text[i], '-') << text;
    } else {
      // Letters must be capitals. The cast matters because the ctype functions are undefined for a
      // negative char.
      EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(text[i])) &&
                  !std::islower(static_cast<unsigned char>(text[i])))
          << text;
    }
  }
  EXPECT_NE(CFUUID::CreateCFUUID()->StringValue(), uuid->StringValue());
}
