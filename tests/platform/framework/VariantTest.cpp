/*
 * Runs tables of values through Variant and checks the type code and the finer Kind, the
 * conversions to numbers, text, Booleans and colours, and equality. Numbers out of range saturate
 * and texts without a number give zero, while objects and arrays raise TypeMismatchException when
 * asked for text. Texts convert by their leading number, which is also tested directly through
 * parseLeadingNumber. Equality is stricter than conversion: the text "3" converts to 3 but does
 * not equal the integer 3.
 */
#include "platform/framework/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/framework/Exceptions.h"

namespace framework {
namespace {

// Adds nothing to Object, so a variant holding one has a type code but nothing to convert to text
// or a number.
class SomeObject : public Object {};

// Kind can be finer than the type code: a uint64_t reports TypeInt64 but keeps Kind::UInt64, while
// a uint32_t is widened to a plain Int64, which holds its whole range. A null pointer or an empty
// shared_ptr becomes Nil instead of an object without a target.
TEST(VariantTest, EachKindReportsItsTypeCode) {
  int anchor = 0;
  const struct {
    Variant value;
    int32_t type;
    Variant::Kind kind;
  } cases[] = {
      {Variant(), TypeNil, Variant::Kind::Nil},
      {Variant(nullptr), TypeNil, Variant::Kind::Nil},
      {Variant(std::shared_ptr<SomeObject>()), TypeNil, Variant::Kind::Nil},
      {Variant(int32_t(7)), TypeInt32, Variant::Kind::Int32},
      {Variant(int16_t(7)), TypeInt32, Variant::Kind::Int32},
      {Variant(uint8_t(7)), TypeInt32, Variant::Kind::Int32},
      {Variant(int64_t(7)), TypeInt64, Variant::Kind::Int64},
      {Variant(uint32_t(7)), TypeInt64, Variant::Kind::Int64},
      {Variant(uint64_t(7)), TypeInt64, Variant::Kind::UInt64},
      {Variant(1.5f), TypeSingle, Variant::Kind::Single},
      {Variant(1.5), TypeDouble, Variant::Kind::Double},
      {Variant(std::make_shared<Date>(2001, 1, 1)), TypeDate, Variant::Kind::Date},
      {Variant("abc"), TypeString, Variant::Kind::String},
      {Variant(std::make_shared<SomeObject>()), TypeObject, Variant::Kind::Object},
      {Variant(true), TypeBoolean, Variant::Kind::Boolean},
      {Variant(Color(0x00FF8000)), TypeColor, Variant::Kind::Color},
      {Variant(CFStringRefValue{&anchor}), TypeCFStringRef, Variant::Kind::CFStringRef},
      {Variant(static_cast<void*>(&anchor)), TypePtr, Variant::Kind::Pointer},
      {Variant(StructureValue{"TQRect32", {0, 0, 128, 63}}), TypeStructure, Variant::Kind::Structure},
      {Variant::text("abc"), TypeText, Variant::Kind::Text},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.type(), c.type) << "kind " << int(c.kind);
    EXPECT_EQ(c.value.kind(), c.kind) << "type " << c.type;
    EXPECT_FALSE(c.value.isArray()) << "type " << c.type;
    // A variant that is no array answers TypeNil here and does not throw, so callers may ask
    // without checking isArray first.
    EXPECT_EQ(c.value.arrayElementType(), TypeNil);
  }
}

TEST(VariantTest, ArraysReportTheirElementKind) {
  const Variant strings = Variant::array(TypeString, {Variant("a"), Variant("b")});
  EXPECT_TRUE(strings.isArray());
  EXPECT_EQ(strings.type(), TypeArray + TypeString);
  EXPECT_EQ(strings.arrayElementType(), TypeString);
  EXPECT_EQ(strings.arrayValue()->items.size(), 2u);

  const Variant doubles = Variant::array(TypeDouble);
  // Written as numbers so that the sum, 4101, stays fixed even if the named constants were changed
  // together.
  EXPECT_EQ(doubles.type(), 4096 + 5);
  EXPECT_EQ(doubles.arrayElementType(), TypeDouble);

  // A null array pointer gives a Nil variant, unlike the array without items above, which still
  // reports its element type.
  EXPECT_TRUE(Variant::array(std::shared_ptr<VariantArray>()).isNull());
}

TEST(VariantTest, UnsignedSixtyFourBitValuesReadBackExactly) {
  // One below the maximum, 18446744073709551614, is beyond int64_t and is not exact in a double,
  // so a detour through either would show. As int64 it saturates at the maximum, and in the other
  // direction -1 becomes 0 and does not wrap round.
  const uint64_t big = std::numeric_limits<uint64_t>::max() - 1;
  const Variant v(big);
  EXPECT_EQ(v.uint64Value(), big);
  EXPECT_EQ(v.int64Value(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(v.utf8(), "18446744073709551614");
  EXPECT_EQ(Variant(int64_t(-1)).uint64Value(), 0u);
}

TEST(VariantTest, ConvertsToIntegersTruncatingAndSaturating) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each value is read at both widths, because the limits apply to each separately: 5000000000
  // saturates as int32 but passes unchanged as int64. Fractions are cut towards zero, so -2.9
  // gives -2, and NaN gives 0. The text 9007199254740993 is 2^53 + 1, which a double would round
  // to 9007199254740992, so whole numbers in texts must not be read through a double. A colour is
  // the exception to saturation: 0xFF000000 keeps its bit pattern as int32 and turns negative.
  const struct {
    Variant value;
    int32_t int32;
    int64_t int64;
  } cases[] = {
      {Variant(2.9), 2, 2},
      {Variant(-2.9), -2, -2},
      {Variant(2.9f), 2, 2},
      {Variant(1e20), INT32_MAX, INT64_MAX},
      {Variant(-1e20), INT32_MIN, INT64_MIN},
      {Variant(inf), INT32_MAX, INT64_MAX},
      {Variant(nan), 0, 0},
      {Variant(int64_t(5000000000)), INT32_MAX, 5000000000},
      {Variant(int64_t(-5000000000)), INT32_MIN, -5000000000},
      {Variant("12abc"), 12, 12},
      {Variant("  -7.9e1x"), -79, -79},
      {Variant("&hFF"), 255, 255},
      {Variant("&b101"), 5, 5},
      {Variant("&o17"), 15, 15},
      {Variant("9007199254740993"), INT32_MAX, 9007199254740993},
      {Variant("99999999999999999999"), INT32_MAX, INT64_MAX},
      {Variant("abc"), 0, 0},
      {Variant(""), 0, 0},
      {Variant::text("42"), 42, 42},
      {Variant(true), 1, 1},
      {Variant(false), 0, 0},
      {Variant(), 0, 0},
      {Variant(Color(0xFF000000)), int32_t(0xFF000000), 0xFF000000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.int32Value(), c.int32) << "type " << c.value.type() << " int64 " << c.int64;
    EXPECT_EQ(c.value.int64Value(), c.int64) << "type " << c.value.type() << " int32 " << c.int32;
  }
}

TEST(VariantTest, ReadsTheLeadingNumberOfTexts) {
  // Reading stops at the first character that cannot continue the number. An exponent without
  // digits is dropped, so "1e" and "1e+" give 1, and a prefix without digits, as in "&h", gives 0.
  // Blanks and tabs in front are skipped, but a letter in front, as in "x12", leaves nothing to
  // read.
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12abc", 12}, {"3.25", 3.25}, {".5", 0.5},   {"-0.5e2", -50}, {"+4", 4}, {"1e", 1},
      {"1e+", 1},    {"\t 8", 8},    {"&hff", 255}, {"&h", 0},       {"-", 0},  {"x12", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(parseLeadingNumber(c.text), c.value) << c.text;
  // Too large an exponent gives infinity and too small a one gives zero; neither is an error.
  EXPECT_TRUE(std::isinf(parseLeadingNumber("1e400")));
  EXPECT_EQ(parseLeadingNumber("1e-400"), 0.0);
}

TEST(VariantTest, WritesTextAsTheFrameworkDoes) {
  // Doubles have up to 16 significant digits here and no trailing zeros: 100.0 becomes "100" and a
  // third has sixteen 3s. The exponent form has begun by 1e15, while the 15 digits of
  // 123456789012345 are still written out, and small values change between 0.0001 and 1.5e-7. A
  // single is written with its own precision, since 0.1f widened to a double would show digits
  // after 0.1.
  const struct {
    Variant value;
    const char* text;
  } cases[] = {
      {Variant(), ""},
      {Variant(true), "True"},
      {Variant(false), "False"},
      {Variant(int32_t(-12)), "-12"},
      {Variant(int64_t(INT64_MIN)), "-9223372036854775808"},
      {Variant(0.1), "0.1"},
      {Variant(2.5), "2.5"},
      {Variant(-2.5), "-2.5"},
      {Variant(100.0), "100"},
      {Variant(0.0), "0"},
      {Variant(123456789012345.0), "123456789012345"},
      {Variant(1e15), "1e+15"},
      {Variant(1e20), "1e+20"},
      {Variant(1.5e-7), "1.5e-07"},
      {Variant(0.0001), "0.0001"},
      {Variant(1.0 / 3), "0.3333333333333333"},
      {Variant(0.1f), "0.1"},
      {Variant(16777216.0f), "16777216"},
      {Variant(std::numeric_limits<double>::quiet_NaN()), "NaN"},
      {Variant(Color(0x00FF8000)), "&h00FF8000"},
      {Variant(std::make_shared<Date>(2001, 2, 3, 4, 5, 6, 0.0)), "2001-02-03 04:05:06"},
      {Variant("Été"), "Été"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.utf8(), c.text) << "type " << c.value.type();
}

TEST(VariantTest, ConvertsToDoubleAndBoolean) {
  EXPECT_DOUBLE_EQ(Variant("2.75 cm").doubleValue(), 2.75);
  EXPECT_DOUBLE_EQ(Variant(int32_t(-3)).doubleValue(), -3);
  EXPECT_DOUBLE_EQ(Variant(true).doubleValue(), 1);

  // A text is true when it reads "true" in any mix of cases or is "1"; "abc" is false and raises
  // nothing. Numbers are true when they are not zero, so 0.5 counts although it would truncate to
  // 0.
  const struct {
    Variant value;
    bool expected;
  } cases[] = {
      {Variant("True"), true},       {Variant("tRUE"), true}, {Variant("False"), false},
      {Variant("1"), true},          {Variant("0"), false},   {Variant("abc"), false},
      {Variant(""), false},          {Variant(0.5), true},    {Variant(0.0), false},
      {Variant(int64_t(-1)), true},  {Variant(), false},      {Variant(Color(0)), false},
      {Variant::text("TRUE"), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.booleanValue(), c.expected) << c.value.utf8();
}

TEST(VariantTest, ConvertsToColour) {
  EXPECT_EQ(Variant("&h00FF8000").colorValue(), Color(0x00FF8000));
  // 0xFF000000 does not fit a positive int32, so the colour has to be taken from the full 64-bit
  // value for its top byte to survive.
  EXPECT_EQ(Variant(int64_t(0xFF000000)).colorValue(), Color(0xFF000000));
  EXPECT_EQ(Variant(Color(0x12345678)).colorValue(), Color(0x12345678));
  EXPECT_EQ(Variant().colorValue(), Color(0));
}

TEST(VariantTest, KindsWithoutAConversionRaiseTypeMismatch) {
  const Variant object(std::make_shared<SomeObject>());
  EXPECT_THROW(object.stringValue(), TypeMismatchException);
  EXPECT_THROW(object.int32Value(), TypeMismatchException);
  EXPECT_THROW(object.doubleValue(), TypeMismatchException);
  EXPECT_THROW(object.booleanValue(), TypeMismatchException);
  EXPECT_THROW(Variant::array(TypeString).stringValue(), TypeMismatchException);
  // Structures and arrays are not built from other kinds: asking an integer for either raises the
  // same exception as a failed conversion.
  EXPECT_THROW(Variant(1).structureValue(), TypeMismatchException);
  EXPECT_THROW(Variant(1).arrayValue(), TypeMismatchException);
}

TEST(VariantTest, KeepsTheValueItHolds) {
  auto object = std::make_shared<SomeObject>();
  auto date = std::make_shared<Date>(2001, 1, 1, 0, 0, 0, 0.0);
  int anchor = 0;
  // Comparing shared pointers checks identity: the variant hands back the very object it was
  // given, not a copy.
  EXPECT_EQ(Variant(object).objectValue(), object);
  EXPECT_EQ(Variant(object).objectAs<SomeObject>(), object);
  EXPECT_EQ(Variant(date).dateValue(), date);
  EXPECT_EQ(Variant(date).objectValue(), date);
  // Asking an object that is no Date for a date gives null and does not throw, so callers have to
  // check the result.
  EXPECT_EQ(Variant(object).dateValue(), nullptr);
  EXPECT_EQ(Variant(static_cast<void*>(&anchor)).pointerValue(), &anchor);
  EXPECT_EQ(Variant(CFStringRefValue{&anchor}).cfStringRef(), &anchor);
  const StructureValue rect{"TQRect32", {1, 2, 3, 4}};
  EXPECT_EQ(Variant(rect).structureValue(), rect);
  // A text variant always holds UTF-8.
  const Variant text = Variant::text(String::fromBytes("\xE9", TextEncoding::None));
  EXPECT_EQ(text.stringValue().encoding(), TextEncoding::UTF8);
  // C3 88 is U+00C8, so the byte E9 without an encoding was not read as Latin-1, which would have
  // given C3 A9.
  EXPECT_EQ(text.utf8(), "\xC3\x88");
}

TEST(VariantTest, ComparesAsTheFrameworkDoes) {
  auto object = std::make_shared<SomeObject>();
  // Numbers compare by exact value across kinds. UINT64_MAX and -1 share their bits but differ,
  // and 2^53 + 1 differs from the double 2^53, though converting it to a double would make them
  // equal. 0.1f and 0.1 differ because each is rounded to its own precision. Texts ignore case,
  // accented letters included. Dates compare as instants: 1:00 at offset 1 is 0:00 at offset 0.
  // Structures need the same name as well as the same bytes.
  const struct {
    Variant a;
    Variant b;
    bool equal;
  } cases[] = {
      {Variant(int32_t(3)), Variant(int64_t(3)), true},
      {Variant(int32_t(3)), Variant(3.0), true},
      {Variant(uint64_t(UINT64_MAX)), Variant(int64_t(-1)), false},
      {Variant(uint64_t(1) << 63), Variant(double(uint64_t(1) << 63)), true},
      {Variant(int64_t(9007199254740993)), Variant(9007199254740992.0), false},
      {Variant(0.1f), Variant(0.1), false},
      {Variant("Key"), Variant("KEY"), true},
      {Variant("Key"), Variant::text("kEY"), true},
      {Variant("été"), Variant("ÉTÉ"), true},
      {Variant("3"), Variant(int32_t(3)), false},
      {Variant(true), Variant(int32_t(1)), false},
      {Variant(), Variant(), true},
      {Variant(), Variant(int32_t(0)), false},
      {Variant(), Variant(""), false},
      {Variant(object), Variant(object), true},
      {Variant(object), Variant(std::make_shared<SomeObject>()), false},
      {Variant(std::make_shared<Date>(2001, 1, 1, 1, 0, 0, 1.0)),
       Variant(std::make_shared<Date>(2001, 1, 1, 0, 0, 0, 0.0)), true},
      {Variant(Color(1)), Variant(Color(1)), true},
      {Variant(Color(1)), Variant(int32_t(1)), false},
      {Variant(StructureValue{"A", {1}}), Variant(StructureValue{"B", {1}}), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.type() << " vs " << c.b.type();
    // Tried both ways round because the two sides may differ in kind, and the answer must not
    // depend on which one is on the left.
    EXPECT_EQ(c.b == c.a, c.equal) << c.b.type() << " vs " << c.a.type();
  }
}

}  // namespace
}  // namespace framework
