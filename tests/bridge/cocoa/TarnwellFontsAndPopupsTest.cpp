/*
 * Checks the popup menu and font helpers: choosing a row by title, the last row index, a row shown
 * in its own font, the pull-down style, and font lookup by weight name. Results are read from the
 * framework menu, its Qt list view or the native font object. The AppKit weight constants are
 * fetched from the bundle by name, the way a caller without linked symbols would.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QListView>

#include "platform/runtime/Registry.h"

#include "bridge/cocoa/tarnwellFonts.h"
#include "platform/corefoundation/CFBundle.h"
#include "platform/coretext/CTFont.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/PopupMenu.h"

TEST(TarnwellPopupMenu, SelectingByTitleTakesTheFirstRowIgnoringCaseAndKeepsTheSelectionWithoutAMatch) {
  framework::ui::PopupMenu menu;
  for (const char* row : {"Helvetica", "Arial", "ARIAL"}) menu.addRow(row);
  menu.setCurrentIndex(0);
  // Both "Arial" and "ARIAL" match when case is ignored, and the first of them, row 1, wins.
  tarnwell::selectItemWithTitle(&menu, "arial");
  EXPECT_EQ(menu.currentIndex(), 1);
  // No match is not an error and does not clear the selection, so a caller cannot tell from the
  // call whether the title was found.
  tarnwell::selectItemWithTitle(&menu, "Courier");
  EXPECT_EQ(menu.currentIndex(), 1);
  EXPECT_EQ(tarnwell::lastIndex(&menu), 2);
}

TEST(TarnwellPopupMenu, AnEmptyMenuEndsAtMinusOneAndANilMenuRaises) {
  framework::ui::PopupMenu empty;
  // The last index is the row count minus one, which makes -1 the answer for an empty menu.
  EXPECT_EQ(tarnwell::lastIndex(&empty), -1);
  tarnwell::selectItemWithTitle(&empty, "Arial");
  EXPECT_EQ(empty.currentIndex(), -1);
  EXPECT_THROW(tarnwell::lastIndex(nullptr), framework::NilObjectException);
  EXPECT_THROW(tarnwell::selectItemWithTitle(nullptr, "Arial"), framework::NilObjectException);
}

TEST(TarnwellFonts, TheSystemFontNameTakesAppKitsWeightAndAnUnknownWeightIsRegular) {
  const framework::String regular = tarnwell::NSFontSystemFontName("NSFontWeightRegular", true);
  EXPECT_FALSE(regular.empty());
  // equalsExactly is used so that a name differing only in case would not pass as the regular
  // font.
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
    // The lookup gives the address of the constant, not its value, so it is read through a double
    // pointer after the null check.
    void* address = cf::CFBundleGetDataPointerForName(appKit, cf::CFStringMakeConstant(c.name));
    ASSERT_TRUE(address);
    EXPECT_DOUBLE_EQ(*static_cast<const double*>(address), c.weight);
  }
}

TEST(TarnwellPopupMenu, ARowShowsItsTitleInItsOwnFontAndAnUninstalledFontLeavesTheRow) {
  framework::ui::PopupMenu menu;
  for (const char* row : {"first", "second"}) menu.addRow(row);
  tarnwell::setItemWithFontAndSize(&menu, 1, "Helvetica", "Helvetica", 0);
  EXPECT_EQ(menu.list(1), "Helvetica");
  const QFont font = menu.itemData(1, Qt::FontRole).value<QFont>();
  // The expected font is requested with the same size 0 as the row, so the comparison does not
  // depend on which size that turns into.
  auto* helvetica = dynamic_cast<coretext::FontObject*>(tarnwell::NSFontWithName("Helvetica", 0));
  ASSERT_TRUE(helvetica);
  EXPECT_EQ(font, helvetica->qtFont());

  // The font is resolved before the row is touched: when that fails, the title "Nothing" is never
  // written and row 0 still reads "first".
  EXPECT_THROW(tarnwell::setItemWithFontAndSize(&menu, 0, "Nothing", "NoSuchFont", 12), framework::ObjCException);
  EXPECT_EQ(menu.list(0), "first");
  EXPECT_THROW(tarnwell::setItemWithFontAndSize(nullptr, 0, "x", "Helvetica", 12), framework::NilObjectException);
}

TEST(TarnwellPopupMenu, APullDownShowsItsFirstRowAsTheTitle) {
  framework::ui::PopupMenu menu;
  for (const char* row : {"Actions", "Copy", "Paste"}) menu.addRow(row);
  tarnwell::setPullsDown(&menu, true);
  EXPECT_TRUE(native::sendMessage(menu.handle(), "pullsDown").boolValue());
  auto* list = qobject_cast<QListView*>(menu.view());
  ASSERT_TRUE(list);
  // The first row serves as the button's title in a pull-down, so it is hidden in the open list;
  // switching back must show it again.
  EXPECT_TRUE(list->isRowHidden(0));
  tarnwell::setPullsDown(&menu, false);
  EXPECT_FALSE(list->isRowHidden(0));
}
