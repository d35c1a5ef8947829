/*
 * Checks the inspector's fixed layout, its starting state, how its controls respond to input, its
 * captions and the small line icons its menus use. Each test that needs controls builds its own
 * inspectorHost, so no state passes from one test to the next. Tests of the state at creation read
 * the controls straight away, while those that send clicks or keys first call open() and mostly
 * pick an element with editElement. The icon tests need no window: they render a picture to a 48
 * by 16 image and reason about which pixels carry ink.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <string>
#include <vector>

#include "elements/flexibleStar.h"
#include "elements/textElement.h"
#include "platform/framework/Localized.h"
#include "tests/inspector/InspectorHost.h"

namespace {

using inspector_fixtures::inspectorHost;
using propertyEditor::propertyEditor;

// Labels are looked up by number, and the numbering has gaps that must stay. A lookup in a gap
// gives null, so the ASSERT checks stop the test before a missing label is dereferenced.
TEST(InspectorLayout, TheLabelSetsKeepTheirIndexes) {
  inspectorHost host;
  for (int missing : {0, 8, 12}) {
    SCOPED_TRACE(missing);
    EXPECT_EQ(host.inspector.sectionHeaderLabel(missing), nullptr);
  }
  ASSERT_NE(host.inspector.sectionHeaderLabel(16), nullptr);
  EXPECT_EQ(host.inspector.sectionHeaderLabel(16)->text(), "Margins");
  EXPECT_EQ(host.inspector.sectionHeaderLabel(16)->parentWidget(), host.inspector.marginOptions());
  EXPECT_EQ(host.inspector.tLabel(31), nullptr);
  for (int color : {40, 42, 43, 45, 47, 49}) {
    SCOPED_TRACE(color);
    ASSERT_NE(host.inspector.tLabel(color), nullptr);
    EXPECT_EQ(host.inspector.tLabel(color)->text(), "Color");
  }
  for (int angle : {32, 44}) {
    SCOPED_TRACE(angle);
    EXPECT_EQ(host.inspector.tLabel(angle)->text(), "Angle");
  }
  // Only indexes 0 and 1 are in use here; the first index past them gives null.
  EXPECT_EQ(host.inspector.marginSettingsAt(1)->index(), 1);
  EXPECT_EQ(host.inspector.marginSettingsAt(2), nullptr);
}

// isHidden reports a widget's own hidden flag, not whether it is on screen. That is why
// shapeSettings can count as not hidden here before any window has been shown.
TEST(InspectorLayout, TheStateAtCreation) {
  inspectorHost host;
  propertyEditor& p = host.inspector;
  EXPECT_TRUE(p.isHidden());
  EXPECT_EQ(p.size(), QSize(300, 1301));
  EXPECT_EQ(p.focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(p.textSettings()->isHidden());
  EXPECT_TRUE(p.elementDimensions()->isHidden());
  EXPECT_FALSE(p.shapeSettings()->isHidden());
  EXPECT_EQ(p.cardOPtions()->pos(), QPoint(333, -183));
  EXPECT_EQ(p.shapeColor()->geometry(), QRect(84, 52, 44, 22));
  EXPECT_TRUE(p.fillStyle()->item(0)->selected());
  EXPECT_FALSE(p.fillStyle()->item(1)->selected());
  EXPECT_TRUE(p.marginSettingsAt(0)->value());
  EXPECT_FALSE(p.marginSettingsAt(1)->value());
  EXPECT_FALSE(p.marginPreview()->value());
  EXPECT_FALSE(p.CheckBox1()->value());
  EXPECT_EQ(p.papername()->text(), "Untitled");
  for (framework::ui::PopupMenu* menu : std::vector<framework::ui::PopupMenu*>{
           p.photoSelector(), p.borderType(), p.lineArrowHeadStart(), p.lineArrowHeadEnd(), p.graphicScaleMode()}) {
    SCOPED_TRACE(menu->objectName().toStdString());
    EXPECT_EQ(menu->listIndex(), 0);
  }
  EXPECT_EQ(p.cardFolds()->item(2)->title(), "Two fold");
  EXPECT_EQ(p.arrangeControl()->segmentCount(), 4);
  // Showing the inspector must not show children that were hidden explicitly, so textSettings is
  // checked again afterwards.
  host.open();
  EXPECT_FALSE(p.isHidden());
  EXPECT_TRUE(p.textSettings()->isHidden()) << "opening hidden controls leaves them hidden";
}

// The two controls differ in what a click leaves behind. arrangeControl acts like a row of buttons
// and keeps no segment selected, while graphicFlip lets segments be selected independently, so the
// second click does not clear the first.
TEST(InspectorLayout, SegmentClicksFollowTheSelectionStyle) {
  inspectorHost host;
  host.open();
  host.inspector.editElement(host.setup.add<pageLayout::flexibleStar>(10, 10, 50, 50), &host);
  host.inspector.graphicOptions()->show();
  // The click goes to the centre of the segment's rectangle, in the control's own coordinates, so
  // it follows the real segment layout instead of fixed positions.
  auto clickSegment = [](framework::ui::SegmentedControl* control, int index) {
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->segmentRect(index).center());
  };
  auto anySelected = [](framework::ui::SegmentedControl* control) {
    for (int i = 0; i < control->segmentCount(); ++i)
      if (control->item(i)->selected()) return true;
    return false;
  };
  clickSegment(host.inspector.arrangeControl(), 0);
  EXPECT_FALSE(anySelected(host.inspector.arrangeControl()));
  clickSegment(host.inspector.graphicFlip(), 0);
  clickSegment(host.inspector.graphicFlip(), 1);
  EXPECT_TRUE(host.inspector.graphicFlip()->item(0)->selected());
  EXPECT_TRUE(host.inspector.graphicFlip()->item(1)->selected());
}

TEST(InspectorLayout, UnitFieldsShowTheirUnitsAndRanges) {
  inspectorHost host;
  host.open();
  propertyEditor& p = host.inspector;
  // 500 lies above the upper limit, so the field holds and shows 400.
  p.userPhotoScale()->setDoubleValue(500);
  EXPECT_EQ(p.userPhotoScale()->tf()->text(), "400 %");
  // The value is shown with two decimals, and the blank after the number is part of the expected
  // text.
  p.textLineHeightAdjustment()->setDoubleValue(1.5);
  EXPECT_EQ(p.textLineHeightAdjustment()->tf()->text(), "1.50 ");
  for (unitControl::unitControl* angle :
       std::vector<unitControl::unitControl*>{p.fillGradientAngle(), p.shadowAngle(), p.shapeRectAngle()}) {
    EXPECT_EQ(angle->unit(), "\xCB\x99");
  }
  p.textSize()->setDoubleValue(300);
  EXPECT_DOUBLE_EQ(p.textSize()->doubleValue(), 300) << "the font size is not clamped";
}

TEST(InspectorLayout, TheFontSizeIsTypedUnclampedAndStepsByFour) {
  inspectorHost host;
  host.open();
  host.inspector.editElement(host.setup.add<pageLayout::textElement>(10, 10, 100, 50), &host);
  unitControl::unitControl* size = host.inspector.textSize();
  size->setDoubleValue(12);
  // Selecting the whole text makes the typed digits replace the old value instead of joining it.
  // Return then commits the entry, and the field adds its unit again.
  size->tf()->setFocus();
  size->tf()->selectAll();
  QTest::keyClicks(size->tf(), "300");
  QTest::keyClick(size->tf(), Qt::Key_Return);
  EXPECT_EQ(size->tf()->text(), "300 pt");
  size->setDoubleValue(20);
  QTest::keyClick(size->tf(), Qt::Key_Up);
  EXPECT_DOUBLE_EQ(size->doubleValue(), 24);
  // Option is set both in the fixture's key state and as the event's modifier. The step is then
  // ten times the plain one: 20 + 4 = 24, then 24 + 40 = 64.
  host.setup.input->keys.option = true;
  QTest::keyClick(size->tf(), Qt::Key_Up, Qt::AltModifier);
  EXPECT_DOUBLE_EQ(size->doubleValue(), 64);
}

TEST(InspectorLayout, EveryColourWellOpensWithTheInspector) {
  inspectorHost host;
  host.open();
  const framework::Color red = framework::Color::rgb(200, 10, 10);
  for (NSColorWell* well : std::vector<NSColorWell*>{host.inspector.shapeColor(), host.inspector.textColor(),
                                                     host.inspector.textStrokeColor()}) {
    SCOPED_TRACE(well->objectName().toStdString());
    well->setVelaColor(red);
    EXPECT_EQ(well->velaColor().value, red.value);
  }
}

TEST(InspectorLayout, AControlEventReachesItsHandlerByName) {
  inspectorHost host;
  std::vector<std::string> calls;
  // Handlers are bound by name before the window opens. Both record into one list, so the final
  // comparison proves the order and also that neither ran more than once.
  host.inspector.bind("BORDERTYPE_change",
                      [&](propertyEditor&, framework::ui::RectControl&, int32_t) { calls.push_back("borderType"); });
  host.inspector.bind("marginSettings_Action", [&](propertyEditor&, framework::ui::RectControl&, int32_t index) {
    calls.push_back("marginSettings " + std::to_string(index));
  });
  host.open();
  // Setting the list index from code is enough to raise the change event; no click is needed.
  host.inspector.borderType()->setListIndex(2);
  host.inspector.editElement(nullptr, &host);
  // The handler receives the control's index within its set, so clicking the second one records 1.
  QTest::mouseClick(host.inspector.marginSettingsAt(1), Qt::LeftButton);
  EXPECT_EQ(calls, (std::vector<std::string>{"borderType", "marginSettings 1"}));
}

TEST(InspectorCaptions, TheConstantsGiveTheEnglishTexts) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {propertyEditor::kfillColor("xx"), "Fill Color"},
      {propertyEditor::ksecondFillColor("xx"), "Second Fill Color (for Gradient)"},
      {propertyEditor::kTextColor("xx"), "Text Color"},
      {propertyEditor::kBorderColor("xx"), "Border Color"},
      {propertyEditor::kShadowColor("xx"), "Shadow Color"},
      {propertyEditor::kCaptionColor("xx"), "Color"},
      {propertyEditor::kCaptionAngle("xx"), "Angle"},
      {propertyEditor::kChangeFillColor("xx"), "Change Fill Color"},
      {propertyEditor::kChangeGradientColor("xx"), "Change Gradient Color"},
      {propertyEditor::kChangeTextColor("xx"), "Change Text Color"},
      {propertyEditor::kChangeBorderColor("xx"), "Change Border Colour"},
      {propertyEditor::kChangeShadowColor("xx"), "Change Shadow Color"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.first, c.second);
  // The host is never opened here, so the help tags must already be in place once the inspector is
  // constructed.
  inspectorHost host;
  EXPECT_EQ(host.inspector.shapeColor()->helpTag(), "Fill Color");
  EXPECT_EQ(host.inspector.fillSecondColor()->helpTag(), "Second Fill Color (for Gradient)");
  EXPECT_EQ(host.inspector.textColor()->helpTag(), "Text Color");
  EXPECT_EQ(host.inspector.textStrokeColor()->helpTag(), "Border Color");
  EXPECT_EQ(host.inspector.shapeBorderColor()->helpTag(), "Border Color");
  EXPECT_EQ(host.inspector.elementDropShadowColor()->helpTag(), "Shadow Color");
}

// ------------------------------------------------------------ icons

QImage iconImage(const Pixelbrae::PBPicturePtr& icon) {
  EXPECT_FLOAT_EQ(icon->width(), 48);
  EXPECT_FLOAT_EQ(icon->height(), 16);
  // This format keeps an alpha channel, which is what inked() reads.
  return icon->pictureValue(48, 16)->image().convertToFormat(QImage::Format_ARGB32);
}

// Only opacity counts, not colour. An alpha of 64 or less, about a quarter of full, is treated as
// blank so that faint smoothed edges are ignored.
bool inked(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)) > 64; }

// The x positions of the inked pixels along the row.
std::vector<int> inkedAlong(const QImage& image, int y) {
  std::vector<int> xs;
  for (int x = 0; x < image.width(); ++x)
    if (inked(image, x, y)) xs.push_back(x);
  return xs;
}

// Finds the row with the most ink. The comparison is strict, so the topmost row wins a tie; with
// 48 pixels on both rows 7 and 8 the answer is 7. A blank image gives row 0, because its count of
// 0 already beats the initial -1.
int inkedRow(const QImage& image) {
  int best = 7, most = -1;
  for (int y = 0; y < image.height(); ++y) {
    const int n = int(inkedAlong(image, y).size());
    if (n > most) most = n, best = y;
  }
  return best;
}

TEST(InspectorIcons, APlainLineCrossesTheMiddle) {
  const QImage plain = iconImage(propertyEditor::MakeArrowIcon(48, 16, 0, 0));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 48; ++x) {
      // Rows 5 to 10 are left out as the band where the line and its soft edges may lie.
      if (y >= 5 && y <= 10) continue;
      EXPECT_FALSE(inked(plain, x, y)) << x << ", " << y;
    }
  bool across = true;
  // The middle of 16 rows falls between rows 7 and 8, so ink on either one counts for a column.
  for (int x = 0; x < 48; ++x) across = across && (inked(plain, x, 7) || inked(plain, x, 8));
  EXPECT_TRUE(across);
}

TEST(InspectorIcons, ArrowHeadsSitAtTheirEnd) {
  for (int head = 1; head <= 4; ++head) {
    SCOPED_TRACE(head);
    // Looks for ink above or below the line's own rows 6 to 9, within columns fromX up to but not
    // including toX. A plain line gives none, so a hit means an arrow head. The two ranges used
    // below are the outer 14 columns at each end.
    auto offLine = [](const QImage& image, int fromX, int toX) {
      for (int y = 0; y < 16; ++y) {
        if (y >= 6 && y <= 9) continue;
        for (int x = fromX; x < toX; ++x)
          if (inked(image, x, y)) return true;
      }
      return false;
    };
    const QImage start = iconImage(propertyEditor::MakeArrowIcon(48, 16, head, 0));
    EXPECT_TRUE(offLine(start, 0, 14));
    EXPECT_FALSE(offLine(start, 34, 48));
    const QImage end = iconImage(propertyEditor::MakeArrowIcon(48, 16, 0, head));
    EXPECT_TRUE(offLine(end, 34, 48));
    EXPECT_FALSE(offLine(end, 0, 14));
  }
}

TEST(InspectorIcons, OutlineStylesAsTheBorderDrawsThem) {
  const QImage solid = iconImage(propertyEditor::makeLineStyleIcon(48, 16, 0));
  const int row = inkedRow(solid);
  EXPECT_EQ(int(inkedAlong(solid, row).size()), 48) << "one run";

  const QImage dotted = iconImage(propertyEditor::makeLineStyleIcon(48, 16, 1));
  const std::vector<int> dots = inkedAlong(dotted, inkedRow(dotted));
  ASSERT_GT(dots.size(), 10u);
  EXPECT_LT(dots.size(), 48u) << "dots leave gaps";

  const QImage dashed = iconImage(propertyEditor::makeLineStyleIcon(48, 16, 2));
  const std::vector<int> dashes = inkedAlong(dashed, inkedRow(dashed));
  int runs = 0;
  // A run starts at the first inked pixel and wherever the positions jump: 0, 1, 2, 5, 6 makes two
  // runs. Testing i == 0 first keeps dashes[i - 1] from reading before the start.
  for (size_t i = 0; i < dashes.size(); ++i)
    if (i == 0 || dashes[i] != dashes[i - 1] + 1) ++runs;
  EXPECT_GE(runs, 6);
  EXPECT_LE(runs, 9);

  // A style number outside the known ones draws the solid line, pixel for pixel.
  const QImage outside = iconImage(propertyEditor::makeLineStyleIcon(48, 16, 7));
  EXPECT_EQ(outside, solid);
}

// ------------------------------------------------------------ screenshot

TEST(InspectorScreenshot, AStarsPanelsOnTheInspectorsBackground) {
  inspectorHost host;
  host.open();
  host.inspector.editElement(host.setup.add<pageLayout::flexibleStar>(40, 40, 100, 100), &host);
  QApplication::processEvents();
  // The pixel positions below assume one image pixel per widget unit; on a scaled display the
  // grabbed image is larger and they would land elsewhere.
  const QImage shot = host.inspector.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // The picture goes to the working directory, and the result of saving is not checked, so a
  // failed write does not fail the test.
  shot.save("inspector-star.png");
  EXPECT_EQ(QColor(shot.pixel(295, 2)), QColor(0xF5, 0xF5, 0xF5));
  // Each panel but the last draws its separator on its bottom row.
  for (int bottom : {106, 206, 306}) {
    SCOPED_TRACE(bottom);
    EXPECT_EQ(QColor(shot.pixel(150, bottom)), QColor(0xD6, 0xD6, 0xD6));
  }
}

}  // namespace
