// The tick count of the style list's last change.
#include <gtest/gtest.h>

#include "library/stylesManagement.h"
#include "tests/library/StyleLibraryFixtures.h"
#include "tests/support/FakeInput.h"

namespace {

class StyleListChange : public style_fixtures::styleLibraryTest {};

TEST_F(StyleListChange, SortAndAnExplicitRecordTakeTheTickCountOfTheirMoment) {
  testing_support::FakeInput input;
  EXPECT_EQ(stylesManagement::updatedStyleListTicks(), 0) << "nothing changed yet";
  // The clock moves before the sort so that the recorded count can be told from the 0 that stands
  // for no change.
  input.advance(10);
  stylesManagement::sort();
  EXPECT_EQ(stylesManagement::updatedStyleListTicks(), input->ticks);
  input.advance(25);
  // The sort's count is now 25 ticks behind, so the getter answers a stored value, not the clock.
  EXPECT_NE(stylesManagement::updatedStyleListTicks(), input->ticks);
  stylesManagement::updatedStyleList();
  EXPECT_EQ(stylesManagement::updatedStyleListTicks(), input->ticks);
}

}  // namespace
