#include "platform/coreimage/Cosines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

const std::vector<double>& samples() {
  static const std::vector<double> values = {
      0.0, -0.0,   1e-300, 0.5,    -0.5,   1.5707963267948966, 3.14159,           -2.9, 6.3, 100.25, -731.5, 12345.678,
      1e6, -3.5e7, 1e22,   -1e300, 2.5e-8, 6283.185307179586,  0.7853981633974483};
  return values;
}

// The distance between a and b in units in the last place of b.
double ulpsApart(double a, double b) {
  const double ulp = std::nextafter(std::fabs(b), std::numeric_limits<double>::infinity()) - std::fabs(b);
  return std::fabs(a - b) / ulp;
}

}  // namespace

TEST(Cosines, EachValueGetsItsCosineWhereverItStands) {
  std::vector<double> alone;
  for (double v : samples()) {
    double one = v;
    coreimage::cosinesInPlace(&one, 1);
    alone.push_back(one);
    // Cosines near zero are judged against the size of the angle's
    // rounding error rather than of the result.
    const double expected = std::cos(v);
    EXPECT_TRUE(ulpsApart(one, expected) <= 4 || std::fabs(one - expected) <= 4e-16 * std::max(1.0, std::fabs(v)))
        << "cos(" << v << ") = " << expected << ", got " << one;
  }
  // Every run length and start, so that values fall into the vector lanes
  // and into the shorter rest alike.
  const long count = long(samples().size());
  for (long start = 0; start < 5; ++start)
    for (long length = 0; start + length <= count; ++length) {
      std::vector<double> run(samples().begin() + start, samples().begin() + start + length);
      coreimage::cosinesInPlace(run.data(), length);
      for (long i = 0; i < length; ++i)
        ASSERT_EQ(run[size_t(i)], alone[size_t(start + i)]) << "start " << start << ", length " << length;
    }
}

TEST(Cosines, NotANumberAndInfinitiesGiveNotANumber) {
  double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity(), 1.0, 2.0};
  coreimage::cosinesInPlace(values, 5);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(std::isnan(values[i])) << i;
  EXPECT_DOUBLE_EQ(values[3], std::cos(1.0));
  EXPECT_DOUBLE_EQ(values[4], std::cos(2.0));
}
