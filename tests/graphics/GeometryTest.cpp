/*
 * Checks the basic geometry values: rectangle measures, factories, and the sharing and copying of
 * points. Rectangles and transforms are compared as plain values, while points and sizes are
 * handled through shared pointers that can be nil. The tests therefore also cover which helpers
 * make new objects and which calls raise on nil.
 */
#include <gtest/gtest.h>

#include "graphics/Geometry.h"
#include "graphics/GeometrySavedForm.h"
#include "platform/framework/Exceptions.h"

using namespace CoreGraphics;

// Extents are added with their sign and not normalised. A width of -5 at x = 10 puts the right
// edge at 5, left of the origin, and a height of -7 at y = 3 gives the centre 3 - 3.5 = -0.5.
TEST(Geometry, RectangleMeasuresKeepNegativeExtents) {
  const rect r = makeRect(10, 0, 5, 0);
  EXPECT_EQ(centerX(r), 12.5f);
  EXPECT_EQ(right(makeRect(10, 0, -5, 0)), 5.0f);
  EXPECT_EQ(bottom(makeRect(0, 3, 0, -7)), -4.0f);
  EXPECT_EQ(centerY(makeRect(0, 3, 0, -7)), -0.5f);
}

TEST(Geometry, FactoriesStoreTheirArgumentsInFieldOrder) {
  const AffineTransform identity = makeIdentityTransform();
  EXPECT_EQ(identity, (AffineTransform{1, 0, 0, 1, 0, 0}));
  // Six different values, so any two swapped fields would show up.
  const AffineTransform t = makeAffineTransform(1, 2, 3, 4, 5, 6);
  EXPECT_EQ(t, (AffineTransform{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(makeRect(1, 2, 3, 4), (rect{1, 2, 3, 4}));
  const sizePtr s = makeSize(612, 792);
  EXPECT_EQ(s->width, 612.0f);
  EXPECT_EQ(s->height, 792.0f);
  const pointPtr fresh = std::make_shared<point>();
  EXPECT_EQ(fresh->Struct(), (pointStruct{0, 0}));
}

TEST(Geometry, PointsAreSharedAndHelpersLeaveTheirOperandAlone) {
  const pointPtr corner = makePoint(1.5f, -2.25f);
  const pointPtr otherHolder = corner;
  // Both pointers refer to one point, so a write through one is seen through the other.
  corner->X = 7;
  EXPECT_EQ(otherHolder->X, 7.0f);

  const pointPtr scaled = scale(corner, 0.1);
  const pointPtr copy = clone(corner);
  EXPECT_EQ(corner->Struct(), (pointStruct{7, -2.25f}));
  EXPECT_NE(scaled, corner);
  EXPECT_NE(copy, corner);
  EXPECT_EQ(copy->Struct(), corner->Struct());
  // The product is formed in double and rounded to float once, so the expected value is computed
  // the same way for an exact match.
  EXPECT_EQ(scaled->X, float(7.0 * 0.1));
  EXPECT_EQ(scaled->Y, float(-2.25 * 0.1));
  copy->Y = 0;
  EXPECT_EQ(corner->Y, -2.25f);
}

TEST(Geometry, NilPointsAndSizesRaiseNilObject) {
  const pointPtr none;
  EXPECT_THROW(asCFArray(none), framework::NilObjectException);
  EXPECT_THROW(asCFArray(sizePtr()), framework::NilObjectException);
  EXPECT_THROW(scale(none, 2), framework::NilObjectException);
  EXPECT_THROW(clone(none), framework::NilObjectException);
  // The free function takes the pointer itself and can raise on nil.
  EXPECT_THROW(Struct(none), framework::NilObjectException);
}
