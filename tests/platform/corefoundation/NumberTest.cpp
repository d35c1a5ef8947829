/*
 * Checks number objects: the type code and width they keep, conversion between types, equality,
 * hashing and ordering, and the lasting boolean constants. Each number is created from a pointer
 * to raw bytes and a type code, then read back through a type that may differ. CFNumberGetValue
 * answers whether the conversion was exact, so the tests look at that result as well as at the
 * value written.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/corefoundation/CFNumber.h"
#include "tests/platform/corefoundation/CFTestSupport.h"

using namespace corefoundation;
using cftest::own;

// A number reports the type it was created with, so kCFNumberIntType does not turn into
// kCFNumberSInt32Type even though both are 4 bytes wide. kCFNumberLongType is 4 bytes here as
// well, even where the platform's own long has 8.
TEST(CFNumber, TypesKeepTheirCodeAndWidth) {
  const struct {
    CFNumberType type;
    CFIndex width;
  } cases[] = {
      {kCFNumberSInt8Type, 1},   {kCFNumberSInt16Type, 2},   {kCFNumberSInt32Type, 4}, {kCFNumberSInt64Type, 8},
      {kCFNumberFloat32Type, 4}, {kCFNumberFloat64Type, 8},  {kCFNumberShortType, 2},  {kCFNumberIntType, 4},
      {kCFNumberLongType, 4},    {kCFNumberLongLongType, 8}, {kCFNumberFloatType, 4},  {kCFNumberCGFloatType, 8},
  };
  // Eight bytes cover the widest type in the table, so every creation reads inside the buffer.
  const int64_t buffer = 7;
  for (const auto& c : cases) {
    auto n = own(CFNumberCreate(nullptr, c.type, &buffer));
    ASSERT_TRUE(n) << c.type;
    EXPECT_EQ(CFNumberGetType(n.get()), c.type);
    EXPECT_EQ(CFNumberGetByteSize(n.get()), c.width) << c.type;
  }
  // An unknown type code gives null.
  EXPECT_EQ(CFNumberCreate(nullptr, CFNumberType(99), &buffer), nullptr);
}

TEST(CFNumber, LongTypeReadsFourBytes) {
  // The low 32 bits of 2^40 + 5 hold just 5, and on a little-endian machine they come first in
  // memory. Reading all eight bytes would give 1099511627781.
  const int64_t wide = (int64_t(1) << 40) + 5;
  auto n = own(CFNumberCreate(nullptr, kCFNumberLongType, &wide));
  int64_t out = 0;
  ASSERT_TRUE(CFNumberGetValue(n.get(), kCFNumberSInt64Type, &out));
  EXPECT_EQ(out, 5);
}

TEST(CFNumber, GetValueReportsLossyConversions) {
  const int32_t i300 = 300;
  const double d15 = 1.5, d01 = 0.1;
  const int64_t big = int64_t(1) << 40;
  auto n300 = own(CFNumberCreate(nullptr, kCFNumberSInt32Type, &i300));
  auto n15 = own(CFNumberCreate(nullptr, kCFNumberFloat64Type, &d15));
  auto n01 = own(CFNumberCreate(nullptr, kCFNumberFloat64Type, &d01));
  auto nBig = own(CFNumberCreate(nullptr, kCFNumberSInt64Type, &big));
  int8_t i8;
  int32_t i32;
  float f;
  double d;
  // 300 is above 127, the largest signed 8-bit value, but fits 16 bits.
  EXPECT_FALSE(CFNumberGetValue(n300.get(), kCFNumberSInt8Type, &i8));
  EXPECT_TRUE(CFNumberGetValue(n300.get(), kCFNumberSInt16Type, &i32));
  EXPECT_FALSE(CFNumberGetValue(n15.get(), kCFNumberSInt32Type, &i32));
  // An inexact conversion returns false and still writes its result: 1.5 is cut to 1.
  EXPECT_EQ(i32, 1);
  EXPECT_TRUE(CFNumberGetValue(n15.get(), kCFNumberFloat32Type, &f));
  // 0.1 has no exact binary form, so its float differs from its double, while 1.5 is the same in
  // both.
  EXPECT_FALSE(CFNumberGetValue(n01.get(), kCFNumberFloat32Type, &f));
  EXPECT_FALSE(CFNumberGetValue(nBig.get(), kCFNumberSInt32Type, &i32));
  // 2^40 is a power of two, so a double holds it exactly although 32 bits cannot.
  EXPECT_TRUE(CFNumberGetValue(nBig.get(), kCFNumberFloat64Type, &d));
  EXPECT_EQ(d, 1099511627776.0);
}

TEST(CFNumber, EqualValuesOfDifferentTypesAreEqual) {
  const int32_t five = 5;
  const double fiveD = 5.0, half = 5.5;
  auto a = own(CFNumberCreate(nullptr, kCFNumberSInt32Type, &five));
  auto b = own(CFNumberCreate(nullptr, kCFNumberFloat64Type, &fiveD));
  auto c = own(CFNumberCreate(nullptr, kCFNumberFloat64Type, &half));
  EXPECT_TRUE(CFEqual(a.get(), b.get()));
  // Equal values must hash alike whatever their type, or a hashed lookup for 5.0 would miss an
  // entry stored under 5.
  EXPECT_EQ(CFHash(a.get()), CFHash(b.get()));
  EXPECT_FALSE(CFEqual(a.get(), c.get()));
  EXPECT_EQ(CFNumberCompare(a.get(), c.get(), nullptr), kCFCompareLessThan);
}

TEST(CFBoolean, ConstantsArePermanent) {
  CFBooleanRef yes = kCFBooleanTrue();
  CFRetain(yes);
  CFRelease(yes);
  // One retain against two releases would use up a reference of an ordinary object. The constants
  // must remain usable after this, which the following lines check.
  CFRelease(yes);
  EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue()));
  EXPECT_FALSE(CFBooleanGetValue(kCFBooleanFalse()));
  EXPECT_EQ(kCFBooleanTrue()->className(), "__NSCFBoolean");
  EXPECT_FALSE(CFEqual(kCFBooleanTrue(), kCFBooleanFalse()));
}

// Code 11 holds an unsigned 64-bit integer: it converts and compares by its
// unsigned value.
TEST(CFNumber, UnsignedValuesConvertAndCompareAsUnsigned) {
  // 2^63 + 1 has the top bit set. Read as signed, the same 64 bits are -2^63 + 1, so `u` and `s`
  // share their bytes but not their value.
  const uint64_t big = (uint64_t(1) << 63) + 1;
  auto u = own(CFNumberCreate(nullptr, kCFNumberLongLongType, &big));
  const int64_t bits = int64_t(big);
  auto s = own(CFNumberCreate(nullptr, kCFNumberSInt64Type, &bits));
  EXPECT_FALSE(CFEqual(u.get(), s.get()));
  EXPECT_EQ(CFNumberCompare(u.get(), s.get(), nullptr), kCFCompareGreaterThan);
  int64_t asSigned = 0;
  // The value lies above the signed maximum of 2^63 - 1, so the conversion is reported as lossy.
  EXPECT_FALSE(CFNumberGetValue(u.get(), kCFNumberSInt64Type, &asSigned));
  uint64_t asUnsigned = 0;
  EXPECT_TRUE(CFNumberGetValue(u.get(), kCFNumberLongLongType, &asUnsigned));
  EXPECT_EQ(asUnsigned, big);
  // `s` is negative and no unsigned type can hold it.
  EXPECT_FALSE(CFNumberGetValue(s.get(), kCFNumberLongLongType, &asUnsigned));
  const double twoTo63 = 9223372036854775808.0;
  const uint64_t exactTwoTo63 = uint64_t(1) << 63;
  auto real = own(CFNumberCreate(nullptr, kCFNumberFloat64Type, &twoTo63));
  auto exact = own(CFNumberCreate(nullptr, kCFNumberLongLongType, &exactTwoTo63));
  EXPECT_TRUE(CFEqual(real.get(), exact.get()));
  EXPECT_EQ(CFHash(real.get()), CFHash(exact.get()));
  // The two differ by one. If both were compared as doubles, 2^63 + 1 would round to 2^63 and they
  // would seem equal.
  EXPECT_EQ(CFNumberCompare(exact.get(), u.get(), nullptr), kCFCompareLessThan);
  double d = 0;
  EXPECT_FALSE(CFNumberGetValue(u.get(), kCFNumberFloat64Type, &d));  // 2^63 + 1 has no double
  EXPECT_TRUE(CFNumberGetValue(exact.get(), kCFNumberFloat64Type, &d));
  EXPECT_EQ(d, twoTo63);
}
