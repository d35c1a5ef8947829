// The element base: identifier, hidden flag and the weak link to its page.
#include <gtest/gtest.h>

#include "model/element.h"
#include "platform/framework/Random.h"

namespace {

class plainElement : public pageLayout::element {
 public:
  void Draw(const CoreGraphics::contextPtr&, pageLayout::paintAttributes&) override {}
  int32_t hitPoint(const CoreGraphics::pointPtr&, bool) override { return kHitNothing; }
  void adjustElementSize(const CoreGraphics::sizePtr&) override {}
};

}  // namespace

TEST(element, ANewElementHasARandomIdentifierIsShownAndBelongsToNoPage) {
  framework::ScopedRandomSource source([] { return 0.5; });
  plainElement e;
  EXPECT_EQ(e.objectID, 8290687);  // the whole part of 0.5 × 16581375
  EXPECT_FALSE(e.hidden);
  EXPECT_EQ(e.parent(), nullptr);
}
