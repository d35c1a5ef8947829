// The selection record: the corner angle its hit code records and the
// element's place in the stacking order.
#include "model/selectedPiece.h"

#include <gtest/gtest.h>

#include "tests/model/EditingFixtures.h"

using editing_fixtures::card;

// Elements stack in the order they are added, so index 0 is the bottom and count - 1 the top. A
// lone element is both, and kOnlyElement takes precedence there.
TEST(selectedPiece, ZStatusTellsWhereTheElementLies) {
  struct Case {
    const char* name;
    int count;
    int selected;
    pageLayout::selectedPiece::zorderStatus expected;
  };
  using S = pageLayout::selectedPiece;
  const Case cases[] = {
      {"the only element", 1, 0, S::kOnlyElement}, {"bottom of two", 2, 0, S::kAtTheBottom},
      {"top of two", 2, 1, S::kAtTheTop},          {"bottom of three", 3, 0, S::kAtTheBottom},
      {"middle of three", 3, 1, S::kInTheMiddle},  {"top of three", 3, 2, S::kAtTheTop},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    card c;
    for (int i = 0; i < k.count; ++i) c.rectangle(10.f * i, 0, 50, 50);
    c.shown->selectItem(c.shown->item[size_t(k.selected)]);
    EXPECT_EQ(c.selection()->zStatus(), k.expected);
  }
}

TEST(selectedPiece, ACornerCodeRecordsTheCornersDirectionFromTheCurrentCentre) {
  struct Case {
    const char* name;
    int32_t code;
    float angle;
  };
  // The angle is 0 straight down and grows towards the right: bottom-right 45, top-right 135,
  // top-left 225, bottom-left 315.
  const Case corners[] = {
      {"top-left", 1, 225}, {"top-right", 2, 135}, {"bottom-right", 3, 45}, {"bottom-left", 4, 315}};
  card c;
  auto square = c.rectangle(0, 0, 100, 100);
  c.shown->selectItem(square);
  const auto record = c.selection();
  for (const bool moved : {false, true}) {
    // The move comes after the selection, yet the same angles are expected, so the centre has to
    // be read at the time of the hit. Measured from the recorded centre (50, 50), the moved
    // top-left corner (250, 150) would give about 63 instead of 225.
    if (moved) square->center(CoreGraphics::makePoint(300, 200));
    for (const Case& k : corners) {
      SCOPED_TRACE(std::string(k.name) + (moved ? " after a move" : ""));
      record->hitLocation(k.code);
      EXPECT_EQ(record->hitLocation(), k.code);
      EXPECT_NEAR(record->originalAngle, k.angle, 1e-3);
    }
  }
  EXPECT_EQ(editing_fixtures::pointText(record->center), "50 50");
}

TEST(selectedPiece, OtherCodesLeaveTheAngle) {
  card c;
  c.shown->selectItem(c.rectangle(0, 0, 100, 100));
  const auto record = c.selection();
  // No corner of the square gives 12, so a code that wrongly recorded an angle would show.
  record->originalAngle = 12;
  for (const int32_t code : {0, 5, 6, 7, 20}) {
    SCOPED_TRACE(code);
    record->hitLocation(code);
    EXPECT_EQ(record->hitLocation(), code);
    EXPECT_EQ(record->originalAngle, 12);
  }
  // Without an element there is nothing to measure: the corner code is still stored and the angle
  // stays 0.
  pageLayout::selectedPiece empty;
  empty.hitLocation(1);
  EXPECT_EQ(empty.hitLocation(), 1);
  EXPECT_EQ(empty.originalAngle, 0);
}
