/*
 * Checks how entries of a settings dictionary are read as a wanted wrapper type: a matching entry
 * gives the wrapper, a missing key gives null, and an entry of another type raises
 * TypeMismatchException. Callers can therefore tell an absent setting from a wrongly typed one. A
 * second test covers the array made without arguments, which the first one fills and stores.
 */
#include <gtest/gtest.h>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "platform/framework/Exceptions.h"

TEST(WrapperCast, ASettingOfAnotherTypeReadAsAnArrayRaisesTheCastError) {
  auto settings = std::make_shared<CFDictionary>();
  CoreFoundation::Value(settings, "pageSize") = framework::Variant("612 x 792");
  CoreFoundation::Value(settings, "docSettings") = std::make_shared<CFDictionary>();
  auto drawRectItems = std::make_shared<CFArray>();
  drawRectItems->AddValue(std::make_shared<CFNumber>(framework::Variant(1.0f)));
  CoreFoundation::Value(settings, "drawRect") = drawRectItems;

  // Both readers are tried, since CFValue and Value reach the cast by different routes and must
  // fail alike.
  for (const char* key : {"pageSize", "docSettings"}) {
    EXPECT_THROW(CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(settings, key, nullptr)),
                 framework::TypeMismatchException)
        << key;
    EXPECT_THROW(CoreFoundation::wrapperCast<CFArray>(CoreFoundation::Value(settings, key, nullptr)),
                 framework::TypeMismatchException)
        << key;
  }
  EXPECT_THROW(CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(settings, "drawRect", nullptr)),
               framework::TypeMismatchException);

  EXPECT_EQ(CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(settings, "missing", nullptr)), nullptr);
  const CFArrayPtr drawRect =
      CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(settings, "drawRect", nullptr));
  ASSERT_NE(drawRect, nullptr);
  // Equal handles show that the cast wraps the stored array itself and not a copy.
  EXPECT_EQ(drawRect->Handle(), drawRectItems->Handle());
  EXPECT_NE(CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFValue(settings, "docSettings", nullptr)),
            nullptr);
}

TEST(WrapperCast, TheArgumentlessArrayIsNewEmptyAndMutable) {
  CFArray array;
  ASSERT_NE(array.Handle(), nullptr);
  EXPECT_EQ(array.Count(), 0);
  array.AddValue(std::make_shared<CFNumber>(framework::Variant(int32_t(7))));
  EXPECT_EQ(array.Count(), 1);
  // A second array must have its own handle; a shared empty one would carry over items added
  // elsewhere.
  EXPECT_NE(CFArray().Handle(), array.Handle());
}
