// The native label: once opened it has no bezel, no background and no
// editing, shows its text through a label widget, and takes the label or
// control text colour as it is marked vibrant.
#include "bridge/cocoa/NSLabel.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/native/NSColor.h"
#include "platform/native/NSControls.h"
#include "platform/runtime/Registry.h"

namespace {

// Null if the handle is missing or is not a text field.
native::NSTextField* fieldOf(NSLabel& label) { return dynamic_cast<native::NSTextField*>(label.handle()); }

// Makes a new colour object on each call, so tests compare by components and not by address.
native::Object* designerColor() {
  return native::guardedSendToClass("NSColor", "colorWithCalibratedRed:green:blue:alpha:", {0.2, 0.4, 0.6, 1.0})
      .object();
}

// Compares RGBA values within a small tolerance. A null or a colour without RGBA values counts as
// different, even against another such colour, so a missing text colour can't pass as a match.
bool sameColor(native::Object* a, native::Object* b) {
  double x[4], y[4];
  auto* ca = dynamic_cast<native::NSColor*>(a);
  auto* cb = dynamic_cast<native::NSColor*>(b);
  if (!ca || !cb || !ca->rgba(x) || !cb->rgba(y)) return false;
  for (int i = 0; i < 4; ++i)
    if (std::abs(x[i] - y[i]) > 1e-6) return false;
  return true;
}

// Text set before opening must survive until the label widget exists, and text set later must
// reach that widget at once.
TEST(NSLabelTest, OpenedTheLabelHasNoBezelNoBackgroundAndNoEditing) {
  NSLabel label;
  label.setText("Heading");
  int opened = 0;
  label.setOpenHandler([&](NSLabel&) { ++opened; });
  label.show();
  native::NSTextField* field = fieldOf(label);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(field->bezeled);
  EXPECT_FALSE(field->drawsBackground);
  EXPECT_FALSE(field->editable);
  EXPECT_FALSE(field->selectable);
  EXPECT_TRUE(label.isReadOnly());
  ASSERT_NE(field->label(), nullptr);
  EXPECT_EQ(field->label()->text(), QString("Heading"));
  label.setText("Changed");
  EXPECT_EQ(field->label()->text(), QString("Changed"));
}

TEST(NSLabelTest, MultilineReadsTheCellAndSelectableReachesTheLabelWidget) {
  NSLabel label;
  label.setMultiline(true);
  label.setSelectable(true);
  label.show();
  EXPECT_TRUE(label.multiline());
  EXPECT_TRUE(fieldOf(label)->label()->wordWrap());
  EXPECT_EQ(fieldOf(label)->label()->textInteractionFlags(), Qt::TextSelectableByMouse);
  // Goes around the label and changes the cell itself. Both the getter and the widget's word wrap
  // follow, so the label keeps no separate flag that could disagree with the cell.
  native::guardedSend(native::guardedSend(label.handle(), "cell"), "setWraps:", {false});
  EXPECT_FALSE(label.multiline()) << "a direct change of the cell is what multiline reads";
  EXPECT_FALSE(fieldOf(label)->label()->wordWrap());
}

// Three cases: vibrancy never set leaves the designer's colour alone, an explicit false replaces
// it with the control text colour, and true set before opening gives the label colour. Setting
// false is therefore not the same as leaving it unset.
TEST(NSLabelTest, TheTextColourFollowsVibrant) {
  NSLabel plain;
  // Sent before show, so the native field already exists at this point and opening must not
  // overwrite its colour.
  native::guardedSend(plain.handle(), "setTextColor:", {designerColor()});
  plain.show();
  EXPECT_TRUE(sameColor(fieldOf(plain)->textColor(), designerColor())) << "not vibrant: the designer colour stays";
  plain.setVibrant(false);
  EXPECT_TRUE(sameColor(fieldOf(plain)->textColor(), NSLabel::controlTextColor()));

  NSLabel vibrant;
  vibrant.setVibrant(true);
  vibrant.show();
  EXPECT_TRUE(sameColor(fieldOf(vibrant)->textColor(), NSLabel::labelColor()));
  EXPECT_TRUE(vibrant.vibrant());
}

}  // namespace
