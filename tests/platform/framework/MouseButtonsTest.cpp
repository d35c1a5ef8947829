// The framework's mouse-button query.
#include "platform/framework/MouseButtons.h"

#include <gtest/gtest.h>

TEST(MouseButtons, NoQueryMeansNoButtonAndAScopedQueryIsPutBack) {
  // The query is shared by the whole process, so the one found here is put back at the end.
  const framework::MouseButtonQuery before = framework::setMouseButtonQuery(nullptr);
  EXPECT_FALSE(framework::mouseButtonDown());
  {
    bool down = true;
    framework::ScopedMouseButtonQuery query([&] { return down; });
    EXPECT_TRUE(framework::mouseButtonDown());
    // The lambda holds the variable by reference, so the new answer shows that the query runs
    // again on each call.
    down = false;
    EXPECT_FALSE(framework::mouseButtonDown());
    {
      framework::ScopedMouseButtonQuery inner([] { return true; });
      EXPECT_TRUE(framework::mouseButtonDown());
    }
    // The inner query is gone, and the outer one answers again.
    down = true;
    EXPECT_TRUE(framework::mouseButtonDown());
  }
  EXPECT_FALSE(framework::mouseButtonDown());
  framework::setMouseButtonQuery(before);
}
