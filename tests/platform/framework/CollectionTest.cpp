#include "platform/framework/Collection.h"

#include <gtest/gtest.h>

#include "platform/framework/Exceptions.h"

using framework::Collection;

TEST(Collection, IndicesAreOneBasedAndNamesIgnoreCase) {
  Collection c;
  c.add("first", "One");
  c.add("unnamed");
  c.add("third", "Three");
  EXPECT_EQ(c.item(1).utf8(), "first");
  EXPECT_EQ(c.item(3).utf8(), "third");
  EXPECT_EQ(c.item("three").utf8(), "third");
  EXPECT_TRUE(c.item("").isNull());  // an entry without a name is found by index only
  EXPECT_TRUE(c.item("Two").isNull());
  for (int32_t outside : {0, -1, 4}) EXPECT_THROW(c.item(outside), framework::OutOfBoundsException) << outside;

  c.remove("ONE");
  c.remove("missing");  // nothing to remove
  EXPECT_EQ(c.count(), 2);
  EXPECT_EQ(c.item(1).utf8(), "unnamed");
  c.remove(2);
  EXPECT_EQ(c.count(), 1);
  EXPECT_TRUE(c.item("Three").isNull());
  EXPECT_THROW(c.remove(2), framework::OutOfBoundsException);
}

// Unnamed items before, between and after the named ones, removed at
// either side: each name stays with its own item.
TEST(Collection, NamesStayWithTheirItemsAroundUnnamedOnes) {
  Collection c;
  c.add("a");
  c.add("b", "B");
  c.add("c");
  c.add("d");
  c.remove(4);  // an unnamed item after the last named one
  c.remove(1);  // an unnamed item before it
  EXPECT_EQ(c.item("b").utf8(), "b");
  EXPECT_EQ(c.item(1).utf8(), "b");
  c.add("e", "E");
  EXPECT_EQ(c.item(3).utf8(), "e");
  EXPECT_EQ(c.item("E").utf8(), "e");
  c.remove("B");
  EXPECT_EQ(c.item(1).utf8(), "c");
  EXPECT_EQ(c.item("e").utf8(), "e");
  EXPECT_TRUE(c.item("b").isNull());
  c.add(framework::Variant("f"));
  EXPECT_TRUE(c.item("").isNull());
  EXPECT_EQ(c.item(3).utf8(), "f");
  EXPECT_EQ(c.count(), 3);
}
