#include <gtest/gtest.h>

#include "bridge/cocoa/tarnwellFonts.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/PopupMenu.h"

TEST(TarnwellPopupMenu, SelectingByTitleTakesTheFirstRowIgnoringCaseAndKeepsTheSelectionWithoutAMatch) {
  framework::ui::PopupMenu menu;
  for (const char* row : {"Helvetica", "Arial", "ARIAL"}) menu.addRow(row);
  menu.setCurrentIndex(0);
  tarnwell::selectItemWithTitle(&menu, "arial");
  EXPECT_EQ(menu.currentIndex(), 1);
  tarnwell::selectItemWithTitle(&menu, "Courier");
  EXPECT_EQ(menu.currentIndex(), 1);
  EXPECT_EQ(tarnwell::lastIndex(&menu), 2);
}

TEST(TarnwellPopupMenu, AnEmptyMenuEndsAtMinusOneAndANilMenuRaises) {
  framework::ui::PopupMenu empty;
  EXPECT_EQ(tarnwell::lastIndex(&empty), -1);
  tarnwell::selectItemWithTitle(&empty, "Arial");
  EXPECT_EQ(empty.currentIndex(), -1);
  EXPECT_THROW(tarnwell::lastIndex(nullptr), framework::NilObjectException);
  EXPECT_THROW(tarnwell::selectItemWithTitle(nullptr, "Arial"), framework::NilObjectException);
}

TEST(TarnwellFonts, TheSystemFontNameTakesAppKitsWeightAndAnUnknownWeightIsRegular) {
  const framework::String regular = tarnwell::NSFontSystemFontName("NSFontWeightRegular", true);
  EXPECT_FALSE(regular.empty());
  EXPECT_TRUE(tarnwell::NSFontSystemFontName("NSFontWeightNoSuchWeight", true).equalsExactly(regular));
  EXPECT_TRUE(tarnwell::NSFontSystemFontName("NSFontWeightNoSuchWeight", false).equalsExactly(regular));
}

TEST(TarnwellFonts, AppKitExportsItsWeightConstants) {
  const struct {
    const char* name;
    double weight;
  } cases[] = {{"NSFontWeightUltraLight", -0.8}, {"NSFontWeightThin", -0.6},   {"NSFontWeightLight", -0.4},
               {"NSFontWeightRegular", 0},       {"NSFontWeightMedium", 0.23}, {"NSFontWeightSemibold", 0.3},
               {"NSFontWeightBold", 0.4},        {"NSFontWeightHeavy", 0.56},  {"NSFontWeightBlack", 0.62}};
  namespace cf = corefoundation;
  cf::CFBundleRef appKit = cf::CFBundleGetBundleWithIdentifier(cf::CFStringMakeConstant("com.apple.AppKit"));
  ASSERT_TRUE(appKit);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    void* address = cf::CFBundleGetDataPointerForName(appKit, cf::CFStringMakeConstant(c.name));
    ASSERT_TRUE(address);
    EXPECT_DOUBLE_EQ(*static_cast<const double*>(address), c.weight);
  }
}
