#pragma once
// Helpers for the geometry tests: bit patterns, hand-made arrays and the
// round-trip table that every channel (memory, XML file, binary file) runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFNumber.h"
#include "graphics/GeometrySavedForm.h"
#include "platform/framework/Variant.h"

namespace geometrytest {

inline uint32_t bits(float f) {
  uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

// A number item of the Core Foundation type the variant's kind stores
// (int32 code 3, int64 beyond 32 bits code 4, double code 6, float code 5).
inline CFTypePtr number(const framework::Variant& value) { return std::make_shared<CFNumber>(value); }

inline CFArrayPtr arrayOf(std::initializer_list<CFTypePtr> items) {
  auto array = std::make_shared<CFArray>();
  for (const CFTypePtr& item : items) array->AddValue(item);
  return array;
}

const float kSmallestSubnormal = std::numeric_limits<float>::denorm_min();

// Values that take up to nine significant digits to write, signed zero and
// the ends of the float range.
struct GeometryCase {
  const char* name;
  std::vector<float> fields;  // two: a point and a size; four: a rectangle
};
inline const std::vector<GeometryCase>& geometryCases() {
  static const std::vector<GeometryCase> cases = {
      {"half and quarter", {1.5f, -2.25f}},
      {"letter page", {0, 0, 612, 792}},
      {"negative zero", {-0.0f, -0.0f}},
      {"nine digits", {0.1f, 1.0f / 3.0f, 1234.56787f, 16777215.0f}},
      {"range ends", {-3.4028235e38f, kSmallestSubnormal}},
      {"mixed", {kSmallestSubnormal, -0.0f, 3.4028235e38f, -1.0f / 3.0f}},
  };
  return cases;
}

inline std::vector<float> fieldsOfPoint(const CoreGraphics::pointPtr& p) { return {p->X, p->Y}; }
inline std::vector<float> fieldsOfSize(const CoreGraphics::sizePtr& s) { return {s->width, s->height}; }
inline std::vector<float> fieldsOfRect(const CoreGraphics::rect& r) { return {r.x, r.y, r.width, r.height}; }

inline void expectSameBits(const std::vector<float>& actual, const std::vector<float>& expected,
                           const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(bits(actual[i]), bits(expected[i])) << what << " field " << i;
}

// A saved array on its way back (memory gives the array itself).
using Channel = std::function<CFArrayPtr(const CFArrayPtr&)>;

inline void expectRoundTrips(const Channel& channel, const std::string& channelName) {
  using namespace CoreGraphics;
  for (const GeometryCase& c : geometryCases()) {
    const std::string what = channelName + " / " + c.name;
    const std::vector<float>& f = c.fields;
    if (f.size() == 2) {
      expectSameBits(fieldsOfPoint(pointFromCFArray(channel(asCFArray(makePoint(f[0], f[1]))))), f, what + " point");
      expectSameBits(fieldsOfSize(sizeFromCFArray(channel(asCFArray(makeSize(f[0], f[1]))))), f, what + " size");
    } else {
      expectSameBits(fieldsOfRect(rectFromCFArray(channel(asCFArray(makeRect(f[0], f[1], f[2], f[3]))))), f,
                     what + " rect");
    }
  }
}

}  // namespace geometrytest
