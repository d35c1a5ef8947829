/*
 * Checks how points, sizes and rectangles turn into arrays of Core Foundation numbers and back,
 * without any file. The writers are checked for item type, order and a fresh array per call. The
 * readers run through tables: each row's array goes through the chosen reader, and the result or
 * exception is reduced to one outcome that is compared with the expected one. Values are compared
 * by their bits, so signed zeros and the last digit count.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "bridge/cf/CFBoolean.h"
#include "bridge/cf/CFData.h"
#include "bridge/cf/CFDate.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFString.h"
#include "graphics/GeometrySavedForm.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"
#include "tests/graphics/GeometryTestSupport.h"

using namespace CoreGraphics;
using geometrytest::arrayOf;
using geometrytest::bits;
using geometrytest::expectSameBits;
using geometrytest::fieldsOfPoint;
using geometrytest::fieldsOfRect;
using geometrytest::fieldsOfSize;
using geometrytest::number;
namespace cf = corefoundation;

// The channel hands back the same array, so a failure here lies in the conversion itself and not
// in a file format.
TEST(GeometrySavedForm, RoundTripsBitForBitInMemory) {
  geometrytest::expectRoundTrips([](const CFArrayPtr& array) { return array; }, "memory");
}

TEST(GeometrySavedForm, WritersMakeNewArraysOfFloat32NumbersInFieldOrder) {
  const pointPtr p = makePoint(1.5f, -2.25f);
  const CFArrayPtr first = asCFArray(p);
  // Compares pointers: two calls on the same point must give two arrays. The first is still held,
  // so the second cannot take over its address.
  EXPECT_NE(first, asCFArray(p));
  const struct {
    const char* name;
    CFArrayPtr array;
    std::vector<float> fields;
  } cases[] = {
      {"point", first, {1.5f, -2.25f}},
      {"size", asCFArray(makeSize(612, 792)), {612, 792}},
      {"rect", asCFArray(makeRect(1, 2, 3, 4)), {1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(c.array->Count(), int32_t(c.fields.size())) << c.name;
    for (int32_t i = 0; i < c.array->Count(); ++i) {
      auto* item = cf::cf_cast<cf::NumberObject>(c.array->GetValue(i));
      ASSERT_NE(item, nullptr) << c.name << " item " << i;
      EXPECT_EQ(cf::CFNumberGetType(item), cf::kCFNumberFloat32Type) << c.name << " item " << i;
      float value = 0;
      // Reading with the stored type needs no conversion, so the bits compared next are exactly
      // those that were saved.
      ASSERT_TRUE(cf::CFNumberGetValue(item, cf::kCFNumberFloat32Type, &value));
      EXPECT_EQ(bits(value), bits(c.fields[size_t(i)])) << c.name << " item " << i;
    }
    // Must come after the loop, which checks the original count and items. An integer may join the
    // floats.
    c.array->AddValue(number(int32_t(0)));  // still mutable
    EXPECT_EQ(c.array->Count(), int32_t(c.fields.size()) + 1) << c.name;
  }
}

namespace {

enum class Reader { Point, Size, Rect };
// NilResult is a reader that returns nil, NilObject one that raises. For a nil array the point
// reader does the first, the size and rectangle readers the second.
enum class Outcome { Value, NilResult, OutOfBounds, NilObject, TypeMismatch };

const char* readerName(Reader reader) {
  switch (reader) {
    case Reader::Point: return "point";
    case Reader::Size: return "size";
    case Reader::Rect: return "rect";
  }
  return "?";
}

// The fields read, or nothing for a nil point.
std::vector<float> readWith(Reader reader, const CFArrayPtr& array) {
  switch (reader) {
    case Reader::Point: {
      // The point reader can return nil, so it is checked before its fields are read. The empty
      // list is a clear sign for that, since a successful read gives two or four fields.
      pointPtr p = pointFromCFArray(array);
      return p ? fieldsOfPoint(p) : std::vector<float>{};
    }
    case Reader::Size: return fieldsOfSize(sizeFromCFArray(array));
    case Reader::Rect: return fieldsOfRect(rectFromCFArray(array));
  }
  return {};
}

// Reduces a read to one value that a table can hold. If the reader throws, the assignment does not
// happen and the caller's fields stay as they were. Exceptions of other types pass through and
// fail the test.
Outcome outcomeOf(Reader reader, const CFArrayPtr& array, std::vector<float>& fields) {
  try {
    fields = readWith(reader, array);
    return fields.empty() ? Outcome::NilResult : Outcome::Value;
  } catch (const framework::OutOfBoundsException&) {
    return Outcome::OutOfBounds;
  } catch (const framework::NilObjectException&) {
    return Outcome::NilObject;
  } catch (const framework::TypeMismatchException&) {
    return Outcome::TypeMismatch;
  }
}

// Both helpers return the base pointer type, so strings, booleans and numbers can stand in one
// item list.
CFTypePtr text(const char* s) { return std::make_shared<CFString>(framework::String(s)); }
CFTypePtr boolean(bool b) { return std::make_shared<CFBoolean>(b); }

}  // namespace

// Surplus items are ignored: a point takes the first two of three numbers, a rectangle the first
// four of five. Too few raise OutOfBounds. Integers and 64-bit reals are accepted and rounded to
// the nearest float, so 16777217, halfway between two floats, becomes the even neighbour 16777216.
TEST(GeometrySavedForm, ReadersTakeAnyNumberAndRejectEverythingElse) {
  const float nearestTenth = 0.1f;
  // Floats near 2^60 are 2^37 apart, so this value lies just above the middle and must round up to
  // 2^60 + 2^37. Going through a double first would lose the final 1, as doubles there are 256
  // apart. That would leave an exact tie, which rounds down to 2^60.
  const int64_t tieUnderDoubleRounding = (int64_t(1) << 60) + (int64_t(1) << 36) + 1;
  const struct {
    const char* name;
    CFArrayPtr array;
    Reader reader;
    Outcome outcome;
    std::vector<float> fields;
  } cases[] = {
      {"3 numbers", arrayOf({number(1.0f), number(2.0f), number(3.0f)}), Reader::Point, Outcome::Value, {1, 2}},
      {"3 numbers", arrayOf({number(1.0f), number(2.0f), number(3.0f)}), Reader::Size, Outcome::Value, {1, 2}},
      {"5 numbers",
       arrayOf({number(1.0f), number(2.0f), number(3.0f), number(4.0f), number(5.0f)}),
       Reader::Rect,
       Outcome::Value,
       {1, 2, 3, 4}},
      {"integers", arrayOf({number(int32_t(10)), number(int32_t(20))}), Reader::Point, Outcome::Value, {10, 20}},
      {"64-bit real", arrayOf({number(0.1), number(int32_t(2))}), Reader::Point, Outcome::Value, {nearestTenth, 2}},
      {"integer above 2^24",
       arrayOf({number(int32_t(16777217)), number(int32_t(0))}),
       Reader::Point,
       Outcome::Value,
       {16777216, 0}},
      {"64-bit integer rounds once",
       arrayOf({number(tieUnderDoubleRounding), number(int32_t(0))}),
       Reader::Size,
       Outcome::Value,
       {float((int64_t(1) << 60) + (int64_t(1) << 37)), 0}},
      {"negative extents",
       arrayOf({number(1.0f), number(2.0f), number(-3.0f), number(-4.0f)}),
       Reader::Rect,
       Outcome::Value,
       {1, 2, -3, -4}},
      {"empty", arrayOf({}), Reader::Point, Outcome::OutOfBounds, {}},
      {"one item", arrayOf({number(1.0f)}), Reader::Size, Outcome::OutOfBounds, {}},
      {"three items", arrayOf({number(1.0f), number(2.0f), number(3.0f)}), Reader::Rect, Outcome::OutOfBounds, {}},
      {"nil", nullptr, Reader::Point, Outcome::NilResult, {}},
      {"nil", nullptr, Reader::Size, Outcome::NilObject, {}},
      {"nil", nullptr, Reader::Rect, Outcome::NilObject, {}},
  };
  for (const auto& c : cases) {
    // A fresh list per row, because a reader that throws leaves it untouched and would otherwise
    // show the previous row's fields.
    std::vector<float> fields;
    // Row names repeat across readers, so the reader's name is needed to tell the failures apart.
    const std::string what = std::string(c.name) + " as " + readerName(c.reader);
    EXPECT_EQ(outcomeOf(c.reader, c.array, fields), c.outcome) << what;
    // The other outcomes carry no fields to compare.
    if (c.outcome == Outcome::Value) expectSameBits(fields, c.fields, what);
  }
}

TEST(GeometrySavedForm, ItemsThatAreNoNumbersRaiseTheCastError) {
  // Each array has four items, so no reader can fail on length before it reaches the wrong item.
  // Strings are not parsed, even when they hold digits, and booleans do not count as numbers. The
  // loop below refers to the row with the wrong fourth item by its index, 4, so a row inserted
  // before it means changing that index as well.
  const CFArrayPtr nonNumbers[] = {
      arrayOf({text("1"), number(2.0f), number(3.0f), number(4.0f)}),
      arrayOf({boolean(true), number(2.0f), number(3.0f), number(4.0f)}),
      arrayOf({number(1.0f), text("2"), number(3.0f), number(4.0f)}),
      arrayOf({number(1.0f), boolean(false), number(3.0f), number(4.0f)}),
      arrayOf({number(1.0f), number(2.0f), number(3.0f), text("4")}),
      arrayOf({arrayOf({number(1.0f)}), number(2.0f), number(3.0f), number(4.0f)}),
      arrayOf({std::make_shared<CFDictionary>(), number(2.0f), number(3.0f), number(4.0f)}),
      arrayOf({std::make_shared<CFDate>(), number(2.0f), number(3.0f), number(4.0f)}),
      arrayOf({std::make_shared<CFData>(framework::String("1")), number(2.0f), number(3.0f), number(4.0f)}),
  };
  const Reader readers[] = {Reader::Point, Reader::Size, Reader::Rect};
  for (size_t i = 0; i < std::size(nonNumbers); ++i) {
    for (Reader reader : readers) {
      // The fourth item is only read as a rectangle.
      if (i == 4 && reader != Reader::Rect) continue;
      std::vector<float> fields;
      // The expected outcome is the same whether the wrong item comes first or later: the reader
      // raises and returns no partly filled result.
      EXPECT_EQ(outcomeOf(reader, nonNumbers[i], fields), Outcome::TypeMismatch)
          << "case " << i << " as " << readerName(reader);
    }
  }
}
