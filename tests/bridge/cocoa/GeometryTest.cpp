// Geometry structures, narrowing and widening, radians, the AppKit
// rectangle functions and the frame messages.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "bridge/cocoa/Mervane2015Geometry.h"
#include "platform/framework/Exceptions.h"
#include "platform/runtime/Registry.h"

namespace {

using namespace Mervane2015;

// Builds the i-th four-byte field with shifts, low byte first, so the reading doesn't depend on
// the host's byte order. i counts fields, not bytes, and the caller keeps i * 4 + 3 inside the
// structure. Bytes 00 00 00 C0 give 0xC0000000, which is -2.0f.
float floatAt(const framework::Variant& v, size_t i) {
  const auto& b = v.structureValue().bytes;
  uint32_t bits =
      uint32_t(b[i * 4]) | uint32_t(b[i * 4 + 1]) << 8 | uint32_t(b[i * 4 + 2]) << 16 | uint32_t(b[i * 4 + 3]) << 24;
  float f;
  // The bit pattern is copied; a plain conversion from bits would turn the integer's numeric value
  // into a float instead.
  std::memcpy(&f, &bits, 4);
  return f;
}

TEST(Geometry, MakersAndAccessors) {
  TQRect64 r = NSMakeRect(1, 2, 3, 4);
  EXPECT_EQ(x(r), 1);
  EXPECT_EQ(y(r), 2);
  EXPECT_EQ(width(r), 3);
  EXPECT_EQ(height(r), 4);
  EXPECT_EQ(NSMakePoint(5, 6).y, 6);
  EXPECT_EQ(NSMakeSize(7, 8).width, 7);
}

// Each value goes to singles through safeRect and back to doubles through NSRect64. Every single
// is exactly representable as a double, so the comparisons can be exact and show only the
// narrowing.
TEST(Geometry, NarrowingRoundsToTheNearestSingle) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Row {
    double in, widened;
  };
  // 1e39 lies beyond the largest finite single and becomes infinity, with its sign kept.
  // 3.4028235e38 is also slightly above that largest single, but by less than half a step, so it
  // rounds back down to it.
  const Row rows[] = {{0.1, 0.100000001490116119384765625},
                      {100.7, 100.69999694824219},
                      {-3.5, -3.5},
                      {1e39, inf},
                      {-1e39, -inf},
                      {3.4028235e38, double(std::numeric_limits<float>::max())}};
  for (const Row& row : rows) {
    TQRect64 back = NSRect64(safeRect(NSMakeRect(row.in, 0, row.in, 1)));
    EXPECT_EQ(back.origin.x, row.widened) << row.in;
    EXPECT_EQ(back.size.width, row.widened) << row.in;
  }
  EXPECT_EQ(NSSize64(safeSize(NSMakeSize(-2.25, 0.1))).width, -2.25);  // a negative size keeps its sign
  EXPECT_EQ(NSSize64(safeSize(NSMakeSize(-2.25, 0.1))).height, double(0.1f));
}

TEST(Geometry, StructuresTravelAsLittleEndianBytesUnderTheirTypeNames) {
  // The 1e39 height is there to overflow: field 3 must arrive as infinity rather than raise or be
  // clamped.
  framework::Variant rect = safeRect(NSMakeRect(1, -2, 0.5, 1e39));
  framework::Variant size = safeSize(NSMakeSize(3, 4));
  framework::Variant point = safePoint(NSMakePoint(5, 6));
  EXPECT_EQ(rect.structureValue().typeName, "Mervane2015.TQRect32");
  EXPECT_EQ(size.structureValue().typeName, "Mervane2015.TQSize32");
  EXPECT_EQ(point.structureValue().typeName, "Mervane2015.TQPoint32");
  // Four singles of four bytes make 16; a size or a point has two and makes 8.
  EXPECT_EQ(rect.structureValue().bytes.size(), 16u);
  EXPECT_EQ(size.structureValue().bytes.size(), 8u);
  EXPECT_EQ(point.structureValue().bytes.size(), 8u);
  // 1.0f is 0x3F800000: low byte first.
  EXPECT_EQ(rect.structureValue().bytes[0], 0x00);
  EXPECT_EQ(rect.structureValue().bytes[3], 0x3F);
  EXPECT_EQ(floatAt(rect, 1), -2.0f);
  EXPECT_TRUE(std::isinf(floatAt(rect, 3)));
  EXPECT_EQ(floatAt(point, 1), 6.0f);
}

TEST(Geometry, WideningChecksTheTypeName) {
  EXPECT_THROW(NSRect64(safeSize(NSMakeSize(1, 2))), framework::TypeMismatchException);
  // The byte count is right for a rectangle here, so only the foreign type name can cause the
  // refusal.
  EXPECT_THROW(NSRect64(framework::StructureValue{"tarnwell.TWRect32", std::vector<uint8_t>(16)}),
               framework::TypeMismatchException);
  EXPECT_THROW(NSSize64(safeRect(NSMakeRect(1, 2, 3, 4))), framework::TypeMismatchException);
  EXPECT_THROW(NSSize64(framework::Variant(2.0)), framework::TypeMismatchException);
  // The reverse case: the name matches, but 8 bytes cannot fill four singles, so the length is
  // checked as well as the name.
  EXPECT_THROW(NSRect64(framework::StructureValue{"Mervane2015.TQRect32", std::vector<uint8_t>(8)}),
               framework::TypeMismatchException);
}

TEST(Geometry, RadianUsesTheModulesConstant) {
  struct Row {
    double degrees, radians, pi;
  };
  const Row rows[] = {{90, 1.5707963267946, M_PI / 2}, {180, 3.1415926535892, M_PI}, {360, 6.2831853071784, 2 * M_PI}};
  for (const Row& row : rows) {
    // Allows a difference of one representable step above the expected value. Each expected value
    // is below 10, so nextafter moves upwards and the tolerance is positive.
    EXPECT_LE(std::fabs(radian(row.degrees) - row.radians), std::nextafter(row.radians, 10.0) - row.radians);
    // Guards against a switch to M_PI. At 90 degrees the two results differ by about 3e-13, far
    // more than the single step allowed above.
    EXPECT_NE(radian(row.degrees), row.pi);
  }
}

TEST(Geometry, IntegralRectWorksInSinglePrecision) {
  // The edges run from 0.5 to about 1.7. The low edge goes down to 0 and the high edge up to 2, so
  // the size is 2, not 1.2 rounded on its own.
  TQRect64 r = NSIntegralRect(NSMakeRect(0.5, 0.5, 1.2, 1.2));
  EXPECT_EQ(r.origin.x, 0);
  EXPECT_EQ(r.origin.y, 0);
  EXPECT_EQ(r.size.width, 2);
  EXPECT_EQ(r.size.height, 2);
  // A negative width empties the whole rectangle: the origin drops from 3 to 0 and the valid
  // height of 2 is lost too.
  TQRect64 zero = NSIntegralRect(NSMakeRect(3, 3, -1, 2));
  EXPECT_EQ(zero.origin.x, 0);
  EXPECT_EQ(zero.size.width, 0);
  EXPECT_EQ(zero.size.height, 0);
  // 16777217 is no single: it narrows to 16777216 before the rounding.
  EXPECT_EQ(NSIntegralRect(NSMakeRect(16777217, 0, 1, 1)).origin.x, 16777216);
}

TEST(Geometry, FrameMessagesCarryTheNarrowedStructures) {
  native::ClassRecord* cls = native::allocateClassPair(native::classNamed("NSObject"), "GeometryTestView");
  ASSERT_NE(cls, nullptr);
  // Static storage lets the recording lambda use the vector without a capture. Entries stay in the
  // order of the messages, which the indexes below rely on.
  static std::vector<native::Structure> received;
  auto record = [](const native::Value& self, native::SEL, const native::Arguments& args) {
    received.push_back(args.at(0).structure());
    return self;
  };
  // In these encodings the first character is the result (@ an object, v nothing), @: stands for
  // the receiver and selector, and the braces name a structure with one f for each single.
  native::addMethod(cls, "initWithFrame:", "@@:{NSRect=ffff}", record);
  native::addMethod(cls, "setFrame:", "v@:{NSRect=ffff}", record);
  native::addMethod(cls, "setFrameSize:", "v@:{NSSize=ff}", record);
  native::addMethod(cls, "setFrameOrigin:", "v@:{NSPoint=ff}", record);
  native::registerClassPair(cls);

  native::Object* view = native::guardedSend(cls, "alloc").object();
  EXPECT_EQ(initWithFrame(view, NSMakeRect(0.1, 2, 100.7, -4)), view);
  setFrame(view, NSMakeRect(1, 2, 3, 4));
  setFrameSize(view, NSMakeSize(5, 6));
  setFrameOrigin(view, NSMakePoint(7, 8));
  // A null view gives null back and sends no message, which is why exactly four structures are
  // expected below although five calls are made.
  EXPECT_EQ(initWithFrame(nullptr, NSMakeRect(1, 2, 3, 4)), nullptr);
  view->release();

  ASSERT_EQ(received.size(), 4u);
  const float expected[] = {0.1f, 2, 100.7f, -4};
  ASSERT_EQ(received[0].bytes.size(), 16u);
  float fields[4];
  // Reads the bytes as the host's own singles, without the explicit byte order of floatAt. The
  // values must equal 0.1f and 100.7f, so the doubles were narrowed before the message was sent.
  std::memcpy(fields, received[0].bytes.data(), 16);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(fields[i], expected[i]);
  EXPECT_EQ(received[0].typeName, "NSRect");
  EXPECT_EQ(received[2].typeName, "NSSize");
  EXPECT_EQ(received[2].bytes.size(), 8u);
  EXPECT_EQ(received[3].typeName, "NSPoint");
}

}  // namespace
