// The element base: identifier, hidden flag and the weak link to its page.
#include <gtest/gtest.h>

#include "model/page.h"
#include "platform/framework/Random.h"
#include "tests/model/ModelFixtures.h"

using model_fixtures::fixtureElement;

TEST(element, ANewElementHasARandomIdentifierIsShownAndBelongsToNoPage) {
  framework::ScopedRandomSource source([] { return 0.5; });
  fixtureElement e;
  EXPECT_EQ(e.objectID, 8290687);  // the whole part of 0.5 × 16581375
  EXPECT_FALSE(e.hidden);
  EXPECT_EQ(e.parent(), nullptr);
}

TEST(element, TheParentLinkIsWeakAndDoesNotPutTheElementOnThePage) {
  auto e = std::make_shared<fixtureElement>();
  auto holder = std::make_shared<pageLayout::page>();
  e->parent(holder);
  EXPECT_EQ(e->parent(), holder);
  EXPECT_TRUE(holder->item.empty());
  holder.reset();
  EXPECT_EQ(e->parent(), nullptr);
}
