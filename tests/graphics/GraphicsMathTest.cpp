/*
 * Checks angles, distances, offsets and the image-fitting rectangle. Angles are in degrees, start
 * at the positive y axis and grow towards the positive x axis, and convertLocation must lead back
 * along the same convention. Many results are compared exactly, so the expected values follow the
 * same steps in single or double precision. Nil points or images must raise.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>

#include "graphics/graphicsMath.h"
#include "graphics/image.h"
#include "platform/framework/Exceptions.h"

using namespace CoreGraphics;

TEST(GraphicsMath, AnglesRunFromPlusYTowardsPlusX) {
  struct Case {
    float x2, y2, want;
  };
  // The directions go once round the circle and stay positive: (-10, 10) is 315, not -45. The
  // comparison allows a few units in the last place.
  for (const Case& k : {Case{0, 10, 0}, Case{10, 10, 45}, Case{10, 0, 90}, Case{10, -10, 135}, Case{0, -10, 180},
                        Case{-10, 0, 270}, Case{-10, 10, 315}}) {
    SCOPED_TRACE(std::to_string(k.x2) + "," + std::to_string(k.y2));
    EXPECT_FLOAT_EQ(graphicsMath::angle(0, 0, k.x2, k.y2), k.want);
  }
  // Two equal points have no direction, and the result is NaN rather than 0, so callers need to
  // test for it.
  EXPECT_TRUE(std::isnan(graphicsMath::angle(3, 4, 3, 4)));
}

TEST(GraphicsMath, SmallNegativeAnglesRoundInSinglePrecision) {
  EXPECT_EQ(graphicsMath::angle(0, 0, -0.000001f, 10), 360.0f);
  EXPECT_EQ(graphicsMath::angle(0, 0, -0.001f, 10), 359.9942626953125f);
}

TEST(GraphicsMath, DistancesAndTheirPairWithAngles) {
  EXPECT_EQ(graphicsMath::distance(0, 0, 3, 4), 5.0f);
  EXPECT_EQ(graphicsMath::distance(makePoint(0, 0), makePoint(3, 4)), 5.0f);
  EXPECT_EQ(graphicsMath::distance(makePoint(3, 4), makePoint(0, 0)), 5.0f);
  const graphicsMath::distanceAndAngle da = graphicsMath::calcDistanceAndAngle(0, 0, 3, 4);
  EXPECT_EQ(da.distance, 5.0);
  // The pair holds doubles, but its angle is the single-precision result widened, so it equals the
  // float function's value exactly.
  EXPECT_EQ(da.angle, double(graphicsMath::angle(0, 0, 3, 4)));
  EXPECT_NEAR(da.angle, 36.8699, 1e-4);
  EXPECT_THROW(graphicsMath::distance(nullptr, makePoint(0, 0)), framework::NilObjectException);
}

TEST(GraphicsMath, ConvertLocationInvertsTheAngle) {
  const pointPtr right = graphicsMath::convertLocation(makePoint(0, 0), 10, 90);
  EXPECT_EQ(right->X, 10.0f);
  // X comes from the sine and Y from the cosine. The angle is turned into radians in double and
  // the result is rounded to float at the end, so the cosine of 90 degrees leaves a tiny
  // remainder.
  EXPECT_EQ(right->Y, float(10 * std::cos(90 * 0.017453292519943295))) << "about 6.1e-16, not 0";
  EXPECT_NE(right->Y, 0.0f);
  const pointPtr up = graphicsMath::convertLocation(makePoint(0, 0), 10, 0);
  EXPECT_EQ(up->X, 0.0f);
  EXPECT_EQ(up->Y, 10.0f);
  EXPECT_THROW(graphicsMath::convertLocation(nullptr, 1, 0), framework::NilObjectException);
}

// Both functions subtract the second point from the first: 10 - 3 = 7 and 10 - 4 = 6.
TEST(GraphicsMath, AddOffsetIsADifferenceLikeCalcOffset) {
  const pointPtr added = graphicsMath::addOffset(makePoint(10, 10), makePoint(3, 4));
  const pointPtr offset = graphicsMath::calcOffset(makePoint(10, 10), makePoint(3, 4));
  EXPECT_EQ(added->X, 7.0f);
  EXPECT_EQ(added->Y, 6.0f);
  EXPECT_EQ(offset->X, 7.0f);
  EXPECT_EQ(offset->Y, 6.0f);
  EXPECT_THROW(graphicsMath::addOffset(makePoint(0, 0), nullptr), framework::NilObjectException);
  EXPECT_THROW(graphicsMath::calcOffset(nullptr, makePoint(0, 0)), framework::NilObjectException);
}

TEST(GraphicsMath, ScaleImageToFillRectCoversAndCentres) {
  // The pixels are left unset, since the size is all that matters here.
  auto imageOf = [](int w, int h) {
    return std::make_shared<image>(coregraphics::CGImageCreateWithQImage(QImage(w, h, QImage::Format_ARGB32)), false);
  };
  // The larger of the two ratios is used: max(100 / 200, 100 / 100) = 1 keeps the image at 200 by
  // 100. The surplus width is split evenly, so x = (100 - 200) / 2 = -50.
  EXPECT_EQ(graphicsMath::scaleImageToFillRect(makeRect(0, 0, 100, 100), imageOf(200, 100)),
            makeRect(-50, 0, 200, 100));
  EXPECT_EQ(graphicsMath::scaleImageToFillRect(makeRect(0, 0, 100, 100), imageOf(100, 200)),
            makeRect(0, -50, 100, 200));
  EXPECT_THROW(graphicsMath::scaleImageToFillRect(makeRect(0, 0, 1, 1), nullptr), framework::NilObjectException);
}
