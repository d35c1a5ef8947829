// The fill, outline, graphic, shadow, endings and position panels: their
// records, their fills from the element and their controls as a user
// drives them (typing, clicks, the shared colour panel, knob drags).
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "elements/flexibleStar.h"
#include "elements/lineElement.h"
#include "elements/ovalPiece.h"
#include "elements/rectangleCaption.h"
#include "elements/roundRectangleElement.h"
#include "elements/sealPiece.h"
#include "elements/textElement.h"
#include "images/graphicElement.h"
#include "images/photoElement.h"
#include "platform/native/NSColorPanel.h"
#include "tests/inspector/InspectorHost.h"

namespace {

using inspector_fixtures::inspectorHost;

// A host showing one element of the kind, bound, opened and shown in the
// inspector, with the paint count cleared.
struct panelHost : inspectorHost {
  // Adds the element before the first bind, opens the inspector once per host, and then fills the
  // panels through editElement. Later calls reuse the open inspector, so a test can show a line
  // and then a square and see what the second fill changes.
  template <class Kind>
  std::shared_ptr<Kind> show(float x = 40, float y = 40, float w = 144, float h = 72) {
    auto e = setup.add<Kind>(x, y, w, h);
    // Only the first call binds and opens. Elements added by later calls join the page that is
    // already bound.
    if (!bound) {
      setup.bind();
      open();
      bound = true;
    }
    inspector.editElement(e, this);
    // Cleared last, after the fill, so that a later redrawn() counts only the paints asked for by
    // the test's own action.
    setup.editor.paints = 0;
    return e;
  }
  // Steps that are already on the engine's undo stack, oldest first. An edit still being collected
  // is not in here but in pending().
  const std::vector<undoItemPtr>& stack() const { return setup.host.engine->undoStack; }
  // The record of an edit that has not reached the stack yet, or null when there is none. Typing,
  // knob and colour edits wait here until commitPending, the timer or an immediate step moves them
  // on.
  undoItemPtr pending() const { return inspector.undoEngine()->currentUndo; }
  // True when a redraw was asked for since the last call.
  bool redrawn() {
    // Queued paint requests are delivered first, otherwise the count could still be zero although
    // the edit asked for a redraw.
    QApplication::processEvents();
    const bool asked = setup.editor.paints > 0;
    // Resetting here makes two calls in a row measure separate actions.
    setup.editor.paints = 0;
    return asked;
  }
  // A test that calls bind() and open() itself must set this before it uses show(), or show()
  // would bind and open a second time.
  bool bound = false;
};

// Replaces the field's whole text by real key events, so the field sees each intermediate text:
// "35" passes through 3. With andReturn false the text stays as typed, which lets a test look at
// the state before Return is pressed.
void type(unitControl::unitControl* field, const char* text, bool andReturn = true) {
  field->tf()->setFocus();
  field->tf()->selectAll();
  QTest::keyClicks(field->tf(), text);
  if (andReturn) QTest::keyClick(field->tf(), Qt::Key_Return);
}

// The well has to be active before the colour changes, because the one shared panel reports to the
// active well. A colour equal to the dialog's current one is no change and is not reported.
void pick(NSColorWell* well, QColor colour) {
  well->activate();
  native::NSColorPanel::shared()->dialog()->setCurrentColor(colour);
}

// A colour other than the panel's, so that the panel reports it.
void pickAnother(NSColorWell* well) {
  // Static, because the colour panel is shared too and keeps its colour from one host to the next.
  // The red part runs 0 to 199 and then starts again at 0, so two neighbouring picks differ even
  // at the wrap.
  static int step = 0;
  pick(well, QColor(step % 200, 40, 90));
  ++step;
}

// Sends a real mouse click to the middle of the segment, so the control's own hit testing and
// selection run before the inspector hears of it.
void clickSegment(framework::ui::SegmentedControl* control, int segment) {
  QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->segmentRect(segment).center());
}

CGColorPtr opaque(int r, int g, int b) { return std::make_shared<CGColor>(framework::Color::rgb(r, g, b), 1.0f); }

// ------------------------------------------------------------ records

struct recordCase {
  const char* name;
  // Builds the element and leaves the inspector filled from it. It runs inside the loop, so each
  // case gets a fresh host.
  std::function<pageLayout::elementPtr(panelHost&)> make;
  // The single user action under test, run once for the record and, for controls without a typed
  // field, a second time for the repeat check.
  std::function<void(panelHost&)> act;
  // The property name the undo record must carry. typedInto also uses it to find the field of a
  // typed case.
  const char* key;
  const char* caption;
  // True when the action puts its step on the stack at once, as pop-ups and segments do. False
  // when the record stays pending so that further changes can join it.
  bool addNow;
  bool repeatRecords;  // the same act again records again (colours, flips)
};

// The field a case types into (typing passes through other values on its
// way); nil for the other controls.
unitControl::unitControl* typedInto(propertyEditor::propertyEditor& p, const std::string& key) {
  if (key == "fillGradientDirection") return p.fillGradientAngle();
  if (key == "borderWidth") return p.shapeBorder();
  if (key == "bevel") return p.cornerBevel();
  if (key == "shadowDistance") return p.shadowDistance();
  if (key == "shadowBlur") return p.shadowBlur();
  if (key == "shadowAngle") return p.shadowAngle();
  if (key == "rotation") return p.shapeRectAngle();
  if (key == "alpha") return p.elementOpacity();
  // The size and line end cases type into a field as well but get nil here, so their action is
  // typed again in full, and they expect a second record.
  return nullptr;
}

template <class Kind>
std::function<pageLayout::elementPtr(panelHost&)> showing() {
  // Defers show() until a host exists, so the case tables can be built first. The element gets the
  // default place and size of 40, 40, 144, 72.
  return [](panelHost& h) -> pageLayout::elementPtr { return h.show<Kind>(); };
}

// Runs every case on a fresh host in two rounds. The first checks the record's element, key and
// caption and where it waits; the second applies the same value again and counts whether a further
// record appears.
TEST(InspectorRecords, EveryHandlerRecordsItsKeyAndCaptionAndAnEqualValueNothing) {
  const std::vector<recordCase> cases = {
      {"fill colour", showing<pageLayout::squarePiece>(), [](panelHost& h) { pickAnother(h.inspector.shapeColor()); },
       "fillColor", "Change Fill Color", false, true},
      {"gradient colour",
       [](panelHost& h) -> pageLayout::elementPtr {
         auto square = h.setup.add<pageLayout::squarePiece>(40, 40, 144, 72);
         // The gradient style must be set before editElement, since the fill decides from it
         // whether the second colour well is shown. This is why the case does not go through
         // show().
         square->fill->style = 1;
         h.setup.bind();
         h.open();
         h.bound = true;
         h.inspector.editElement(square, &h);
         return square;
       },
       [](panelHost& h) { pickAnother(h.inspector.fillSecondColor()); }, "fillSecondColor", "Change Gradient Color",
       false, true},
      {"gradient angle", showing<pageLayout::squarePiece>(),
       [](panelHost& h) { type(h.inspector.fillGradientAngle(), "90"); }, "fillGradientDirection",
       "Change Gradient Direction", false, false},
      {"fill style", showing<pageLayout::squarePiece>(), [](panelHost& h) { clickSegment(h.inspector.fillStyle(), 1); },
       "fillType", "Change Fill Style", true, false},
      {"border style", showing<pageLayout::squarePiece>(),
       [](panelHost& h) { h.inspector.borderType()->setListIndex(2); }, "borderType", "Change Border Style", true,
       false},
      {"border colour", showing<pageLayout::squarePiece>(),
       [](panelHost& h) { pickAnother(h.inspector.shapeBorderColor()); }, "borderColor", "Change Border Colour", false,
       true},
      {"border width", showing<pageLayout::squarePiece>(), [](panelHost& h) { type(h.inspector.shapeBorder(), "2.5"); },
       "borderWidth", "Change Border Width", false, false},
      {"bevel", showing<pageLayout::roundRectangleElement>(),
       [](panelHost& h) { type(h.inspector.cornerBevel(), "35"); }, "bevel", "Adjusting Corner Bevel", false, false},
      {"scale mode", showing<pageLayout::graphicElement>(),
       [](panelHost& h) { h.inspector.graphicScaleMode()->setListIndex(3); }, "scaleMode", "Adjust Graphic Scaling",
       true, false},
      {"flip", showing<pageLayout::graphicElement>(), [](panelHost& h) { clickSegment(h.inspector.graphicFlip(), 0); },
       "flip", "Flip Horizontally", true, true},
      {"shadow colour", showing<pageLayout::ovalPiece>(),
       [](panelHost& h) { pickAnother(h.inspector.elementDropShadowColor()); }, "shadowColor", "Change Shadow Color",
       false, true},
      {"shadow distance", showing<pageLayout::ovalPiece>(),
       [](panelHost& h) { type(h.inspector.shadowDistance(), "12"); }, "shadowDistance", "Change Shadow Distance",
       false, false},
      {"shadow blur", showing<pageLayout::ovalPiece>(), [](panelHost& h) { type(h.inspector.shadowBlur(), "7"); },
       "shadowBlur", "Change Shadow Blur", false, false},
      {"shadow direction", showing<pageLayout::ovalPiece>(),
       [](panelHost& h) { type(h.inspector.shadowAngle(), "45"); }, "shadowAngle", "Change Shadow Direction", false,
       false},
      {"start head", showing<pageLayout::lineElement>(),
       [](panelHost& h) { h.inspector.lineArrowHeadStart()->setListIndex(1); }, "startArrowHead",
       "Change Starting Arrow Head", true, false},
      {"end head", showing<pageLayout::lineElement>(),
       [](panelHost& h) { h.inspector.lineArrowHeadEnd()->setListIndex(3); }, "endArrowHead",
       "Change Ending Arrow Head", true, false},
      {"rotation", showing<pageLayout::ovalPiece>(), [](panelHost& h) { type(h.inspector.shapeRectAngle(), "30"); },
       "rotation", "Rotate Oval", false, false},
      {"opacity", showing<pageLayout::ovalPiece>(), [](panelHost& h) { type(h.inspector.elementOpacity(), "50"); },
       "alpha", "Change Opacity", false, false},
      {"size", showing<pageLayout::squarePiece>(), [](panelHost& h) { type(h.inspector.shapeRectWidth(), "3"); },
       "rect", "Adjust Rectangle size", false, true},
      {"line end", showing<pageLayout::lineElement>(), [](panelHost& h) { type(h.inspector.shapeRectWidth(), "3"); },
       "endPoints", "Adjust Line size", false, true},
  };
  for (const recordCase& c : cases) {
    SCOPED_TRACE(c.name);
    panelHost h;
    const pageLayout::elementPtr e = c.make(h);
    // The unit outlives a single inspector, so an earlier test may have left centimetres. Fixing
    // inches makes a typed 3 mean 3 x 72 = 216 points.
    h.inspector.dimensionUnit()->setListIndex(0);
    c.act(h);
    EXPECT_TRUE(h.redrawn());
    // An immediate step is the newest one on the stack; a collected one is still pending. An empty
    // stack gives null and fails at the next check instead of reading back() of nothing.
    undoItemPtr record = c.addNow ? (h.stack().empty() ? nullptr : h.stack().back()) : h.pending();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->objectRef, e);
    EXPECT_TRUE(record->propertyName.equalsExactly(c.key)) << record->propertyName.toUTF8();
    EXPECT_EQ(record->caption.toUTF8(), c.caption);
    if (c.addNow) {
      // An immediate step must not leave a second record behind as pending.
      EXPECT_EQ(h.pending(), nullptr);
    }

    // Moves a pending record to the stack, so that both kinds of case start the second round with
    // nothing pending and a plain step count.
    h.inspector.undoEngine()->commitPending();
    const size_t steps = h.stack().size();
    EXPECT_GE(steps, 1u);
    // Typing the text again would pass through other values, as 35 passes through 3, and could
    // record those. Setting the field's value directly tests the equal value alone.
    if (unitControl::unitControl* field = typedInto(h.inspector, c.key))
      field->setDoubleValue(field->doubleValue());  // the same value once more
    else
      c.act(h);
    // A new record may sit in either place, so both are counted. A second colour leaves one step
    // and one pending record, 1 + 1 = 2; a second flip gives two steps and nothing pending, also
    // 2.
    const size_t again = h.stack().size() + (h.pending() ? 1 : 0);
    EXPECT_EQ(again, c.repeatRecords ? steps + 1 : steps);
  }
}

// ------------------------------------------------------------ open handlers

TEST(InspectorOpenHandlers, SliderLinksAndHelpTags) {
  panelHost h;
  h.show<pageLayout::roundRectangleElement>();
  // One slider serves several fields, so the fields must point to this very object and not merely
  // to some slider.
  auto* slider = h.inspector.ucSliderControl1();
  for (unitControl::unitControl* f : std::vector<unitControl::unitControl*>{
           h.inspector.shapeBorder(), h.inspector.cornerBevel(), h.inspector.shadowDistance(), h.inspector.shadowBlur(),
           h.inspector.elementOpacity()}) {
    SCOPED_TRACE(f->objectName().toStdString());
    EXPECT_EQ(f->ucSlider(), slider);
  }
  // The angle fields are paired with round knobs instead, and the place and size fields have no
  // slider link either.
  for (unitControl::unitControl* f : std::vector<unitControl::unitControl*>{
           h.inspector.fillGradientAngle(), h.inspector.shadowAngle(), h.inspector.shapeRectAngle(),
           h.inspector.shapeRectLeft(), h.inspector.shapeRectTop(), h.inspector.shapeRectWidth(),
           h.inspector.shapeRectHeight()}) {
    SCOPED_TRACE(f->objectName().toStdString());
    EXPECT_EQ(f->ucSlider(), nullptr);
  }
  EXPECT_EQ(h.inspector.fillStyle()->item(0)->helpTag(), "Solid Color");
  EXPECT_EQ(h.inspector.fillStyle()->item(1)->helpTag(), "Gradient");
  EXPECT_EQ(h.inspector.graphicFlip()->item(0)->helpTag(), "Flip the image left to right");
  EXPECT_EQ(h.inspector.graphicFlip()->item(1)->helpTag(), "Flip to the image top to bottom");
  const std::vector<std::string> menuTexts = {"Send to the back of the page", "Send backwards", "Bring forwards",
                                              "Bring to the front of the page"};
  // The segment order runs from back to front. The arrange test relies on the same order when it
  // clicks segments 0 to 3.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(h.inspector.arrangeControl()->item(i)->helpTag(), menuTexts[size_t(i)]);
}

// ------------------------------------------------------------ angle pairs

struct anglePair {
  const char* name;
  std::function<unitControl::unitControl*(propertyEditor::propertyEditor&)> field;
  std::function<roundedSlider*(propertyEditor::propertyEditor&)> knob;
  // Reads the angle from the element itself, widened to double so that whole and fractional
  // storage can be compared in one way.
  std::function<double(const pageLayout::element&)> stored;
};

// The knob turns the opposite way to the field: knob = 360 - field. A typed 90 puts the knob at
// 270, and a knob at 100 puts 260 into the field. The element's value follows the field in both
// directions.
TEST(InspectorAngles, TheKnobShowsTheFieldsAngleReversedAndWritesOnlyTheField) {
  const std::vector<anglePair> pairs = {
      {"gradient", [](propertyEditor::propertyEditor& p) { return p.fillGradientAngle(); },
       [](propertyEditor::propertyEditor& p) -> roundedSlider* { return p.fillGradientAngleSlider(); },
       [](const pageLayout::element& e) { return double(e.fill->gradientDirection); }},
      {"shadow", [](propertyEditor::propertyEditor& p) { return p.shadowAngle(); },
       [](propertyEditor::propertyEditor& p) -> roundedSlider* { return p.shadowAngleSlider(); },
       [](const pageLayout::element& e) { return double(e.shadowAngle); }},
      {"rotation", [](propertyEditor::propertyEditor& p) { return p.shapeRectAngle(); },
       [](propertyEditor::propertyEditor& p) -> roundedSlider* { return p.shapeRectAngleSlider(); },
       [](const pageLayout::element& e) { return double(e.rotation()); }},
  };
  for (const anglePair& pair : pairs) {
    SCOPED_TRACE(pair.name);
    panelHost h;
    auto square = h.show<pageLayout::squarePiece>();
    unitControl::unitControl* field = pair.field(h.inspector);
    roundedSlider* knob = pair.knob(h.inspector);
    // The new square's angle is 0, and 360 - 0 = 360, so the knob stands at its upper end and not
    // at 0.
    EXPECT_EQ(knob->value(), 360) << "filled from 0";
    type(field, "90");
    EXPECT_DOUBLE_EQ(pair.stored(*square), 90);
    EXPECT_EQ(knob->value(), 270);
    type(field, "0");
    EXPECT_EQ(knob->value(), 360);
    // Setting the knob's value stands for a turn by the user: 360 - 100 = 260 reaches the field
    // and, through it, the element.
    knob->setValue(100);
    EXPECT_EQ(field->integerValue(), 260);
    EXPECT_DOUBLE_EQ(pair.stored(*square), 260);
    // 360 - 0 = 360 is stored as it is, not wrapped to 0. The drag below starts from this value.
    knob->setValue(0);
    EXPECT_DOUBLE_EQ(pair.stored(*square), 360);

    // Away and back within one drag: no step.
    h.inspector.undoEngine()->commitPending();
    const size_t steps = h.stack().size();
    // While the button is down the changes count as one drag. The field goes 360, 350, 360 and so
    // ends where it began.
    h.setup.input->button = true;
    knob->setValue(10);
    knob->setValue(0);
    h.setup.input->button = false;
    // Fired by hand instead of waiting for the timer. With the button up it would commit the
    // pending record, but old and new value are equal, so no step may appear.
    h.inspector.undoEngine()->myTimer->Action();
    EXPECT_EQ(h.stack().size(), steps);
    EXPECT_DOUBLE_EQ(pair.stored(*square), 360);
  }
}

// ------------------------------------------------------------ as a user

QColor pixelAt(panelHost& h, int x, int y) { return QColor(h.setup.render().pixel(x, y)); }

TEST(InspectorAsAUser, OpacityTypedOverTheCanvasThenUndoneAndBringToFront) {
  panelHost h;
  auto blue = h.setup.add<pageLayout::squarePiece>(100, 100, 100, 100);
  blue->fill->fillColor(opaque(0, 0, 255));
  // Without a border the sampled pixels show the fill colour alone.
  blue->border->width = 0;
  h.setup.bind();
  h.open();
  // Selects through the canvas, so the inspector is given the piece the page found under the
  // mouse.
  h.setup.click(160, 160);
  ASSERT_TRUE(h.setup.selection());
  h.inspector.editElement(h.setup.selection()->piece, &h);
  EXPECT_EQ(pixelAt(h, 160, 160), QColor(0, 0, 255));

  type(h.inspector.elementOpacity(), "50");
  // Half-strength blue over the white page.
  const QColor half = pixelAt(h, 160, 160);
  // Half of 0 plus half of 255 is 127.5 for red and green, while blue is 255 in both layers. The
  // tolerance allows for rounding in the blend.
  EXPECT_NEAR(half.red(), 128, 3);
  EXPECT_NEAR(half.green(), 128, 3);
  EXPECT_EQ(half.blue(), 255);
  // The record is committed only with the button up. The keystrokes 5 and 50 must then make up a
  // single step.
  h.setup.input->button = false;
  h.inspector.undoEngine()->myTimer->Action();
  ASSERT_EQ(h.stack().size(), 1u);
  h.setup.host.engine->Undo();
  EXPECT_EQ(pixelAt(h, 160, 160), QColor(0, 0, 255));
  // No editElement call comes between the undo and this check, so the inspector must have refilled
  // the field itself.
  EXPECT_EQ(h.inspector.elementOpacity()->doubleValue(), 100);

  // A red square over the lower part of the blue one.
  auto red = h.setup.add<pageLayout::squarePiece>(150, 150, 100, 100);
  red->fill->fillColor(opaque(255, 0, 0));
  red->border->width = 0;
  // The red square was added straight to the page's model after binding, so the page has to be
  // refreshed before its pixels can be read.
  h.setup.editor.refreshSelectedPage();
  EXPECT_EQ(pixelAt(h, 170, 170), QColor(255, 0, 0));
  // The squares overlap from 150 to 200. The point 115, 115 lies in the blue one alone, so the
  // click selects it although red is on top.
  h.setup.click(115, 115);
  ASSERT_TRUE(h.setup.selection());
  ASSERT_EQ(h.setup.selection()->piece, blue);
  h.inspector.editElement(blue, &h);
  clickSegment(h.inspector.arrangeControl(), 3);
  // The last item of the page is drawn on top, so the order in the list and the pixel in the
  // overlap must change together.
  EXPECT_EQ(h.setup.page()->item.back(), blue);
  EXPECT_EQ(pixelAt(h, 170, 170), QColor(0, 0, 255));
}

// ------------------------------------------------------------ fill panel

bool shown(QWidget* w) { return !w->isHidden(); }

// Follows one square through several fill edits. The blocks share the host, so each one that
// counts steps takes its own starting number, and the order of the blocks matters.
TEST(InspectorFillPanel, StylesGradientControlsAndCoalescedColours) {
  panelHost h;
  auto square = h.show<pageLayout::squarePiece>();
  auto& p = h.inspector;
  std::vector<QWidget*> gradientControls = {p.fillSecondColor(), p.fillGradientAngle(), p.fillGradientAngleSlider(),
                                            p.tLabel(43), p.tLabel(44)};
  for (QWidget* w : gradientControls) EXPECT_FALSE(shown(w)) << w->objectName().toStdString();

  {
    SCOPED_TRACE("twenty colours while the button is held, the first equal to the fill's");
    // Makes the first of the twenty picks, 10 x 0 = 0, equal to the fill, so that a first value
    // without a change must not spoil the record for the other nineteen.
    square->fill->fillColor(opaque(0, 0, 0));
    h.setup.input->button = true;
    for (int i = 0; i < 20; ++i) pick(p.shapeColor(), QColor(10 * i, 0, 0));
    EXPECT_TRUE(h.stack().empty());
    // The timer may fire in the middle of a drag. While the button is held it must leave the
    // record pending, or one drag would be split into several steps.
    h.inspector.undoEngine()->myTimer->Action();
    EXPECT_TRUE(h.stack().empty());
    h.setup.input->button = false;
    // With the button up the same call commits, and the twenty colours become one step.
    h.inspector.undoEngine()->myTimer->Action();
    EXPECT_EQ(h.stack().size(), 1u);
  }
  {
    SCOPED_TRACE("gradient");
    const size_t steps = h.stack().size();
    // Written past the panel, so the check for 30 further down shows that changing the style
    // leaves the stored direction alone.
    square->fill->gradientDirection = 30;
    clickSegment(p.fillStyle(), 1);
    EXPECT_EQ(h.stack().size(), steps + 1);
    EXPECT_EQ(square->fill->style, 1);
    for (QWidget* w : gradientControls) EXPECT_TRUE(shown(w)) << w->objectName().toStdString();
    EXPECT_TRUE(shown(p.shapeColor()));
    // Kept for comparison: going back to a solid fill hides the gradient controls but must not
    // discard the second colour.
    const CGColorPtr second = square->fill->secondFillColor();
    clickSegment(p.fillStyle(), 0);
    for (QWidget* w : gradientControls) EXPECT_FALSE(shown(w)) << w->objectName().toStdString();
    EXPECT_EQ(square->fill->secondFillColor(), second);
    EXPECT_EQ(square->fill->gradientDirection, 30);
  }
  {
    SCOPED_TRACE("the selected style again");
    const size_t steps = h.stack().size();
    // Puts the panel into a state that does not fit the solid style. Clicking the segment that is
    // already selected has to hide the well again, without adding an undo step.
    p.fillSecondColor()->show();
    clickSegment(p.fillStyle(), 0);
    EXPECT_FALSE(shown(p.fillSecondColor())) << "the visibility is applied again";
    EXPECT_EQ(h.stack().size(), steps);
  }
  {
    SCOPED_TRACE("a fraction typed is stored whole and still places the knob");
    // The fraction is cut off, not rounded: 45.7 is stored as 45, not 46. The knob then stands at
    // 360 - 45 = 315.
    type(p.fillGradientAngle(), "45.7");
    EXPECT_EQ(square->fill->gradientDirection, 45);
    EXPECT_EQ(p.fillGradientAngleSlider()->value(), 315);
  }
}

// ------------------------------------------------------------ outline, graphic

TEST(InspectorOutlinePanel, StyleWidthBevelAndClamping) {
  {
    panelHost h;
    auto square = h.show<pageLayout::squarePiece>();
    h.inspector.borderType()->setListIndex(2);
    EXPECT_EQ(square->border->borderType, 2);
    EXPECT_EQ(h.inspector.borderType()->text(), "Dashes");
    type(h.inspector.shapeBorder(), "2.5");
    EXPECT_DOUBLE_EQ(square->border->width, 2.5);
    EXPECT_FALSE(shown(h.inspector.cornerBevel())) << "a square has no bevel";
  }
  struct bevelCase {
    const char* name;
    std::function<pageLayout::elementPtr(panelHost&)> make;
    const char* typed;
    // Holds the expected type as well as the number: the rounded rectangle keeps its bevel as a
    // 32-bit integer, the rectangle caption as a float.
    framework::Variant stored;
    const char* shownText;
  };
  const std::vector<bevelCase> cases = {
      {"rounded rectangle", showing<pageLayout::roundRectangleElement>(), "35", framework::Variant(int32_t(35)),
       "35 %"},
      {"rectangle caption", showing<pageLayout::rectangleCaption>(), "35", framework::Variant(35.0f), "35 %"},
      {"beyond the range", showing<pageLayout::roundRectangleElement>(), "150", framework::Variant(int32_t(100)),
       "100 %"},
  };
  for (const bevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    panelHost h;
    const pageLayout::elementPtr e = c.make(h);
    EXPECT_TRUE(shown(h.inspector.cornerBevel()));
    EXPECT_TRUE(shown(h.inspector.tLabel(28)));
    // For "150" the field passes through 1 and 15 and then meets its upper limit, so both the
    // element and the text end at 100.
    type(h.inspector.cornerBevel(), c.typed);
    const framework::Variant value = e->valueGet("bevel");
    // Compared separately from the value, so that a bevel written with the wrong number type is
    // reported as such.
    EXPECT_EQ(value.kind(), c.stored.kind());
    EXPECT_EQ(value, c.stored);
    EXPECT_EQ(h.inspector.cornerBevel()->tf()->text(), c.shownText);
  }
}

TEST(InspectorGraphicPanel, ScaleModeAndFlips) {
  panelHost h;
  auto graphic = h.show<pageLayout::graphicElement>();
  h.inspector.graphicScaleMode()->setListIndex(3);
  EXPECT_EQ(h.inspector.graphicScaleMode()->text(), "Repeat over Page");
  EXPECT_EQ(graphic->scaleMode, 3);
  // Taken after the scale mode change, which has already added its own step.
  const size_t steps = h.stack().size();
  clickSegment(h.inspector.graphicFlip(), 0);
  clickSegment(h.inspector.graphicFlip(), 1);
  // The flips are bits that a click toggles. Segment 0 gives 2 and segment 1 adds 1, which makes
  // 3; a second click on segment 1 takes its 1 away and leaves 2.
  EXPECT_EQ(graphic->flip, 3);
  // Flips are not merged, so two clicks in a row can be undone one at a time.
  EXPECT_EQ(h.stack().size(), steps + 2);
  clickSegment(h.inspector.graphicFlip(), 1);
  EXPECT_EQ(graphic->flip, 2);
}

// ------------------------------------------------------------ shadow, endings

TEST(InspectorShadowPanel, KnobTurnsShowingAndClamping) {
  panelHost h;
  auto oval = h.show<pageLayout::ovalPiece>();
  type(h.inspector.shadowAngle(), "100");
  // Closes the typed edit, so that the knob turn below opens a new record and the step count
  // starts after the typing.
  h.inspector.undoEngine()->commitPending();
  const size_t steps = h.stack().size();
  h.setup.input->button = true;
  // The typed 100 put the knob at 260. Turning it to 290 gives 360 - 290 = 70, so a turn upwards
  // lowers the angle by the same 30.
  h.inspector.shadowAngleSlider()->setValue(h.inspector.shadowAngleSlider()->value() + 30);
  EXPECT_EQ(h.inspector.shadowAngle()->integerValue(), 70);
  EXPECT_FLOAT_EQ(oval->shadowAngle, 70);
  ASSERT_NE(h.pending(), nullptr);
  EXPECT_EQ(h.pending()->caption.toUTF8(), "Change Shadow Direction");
  h.setup.input->button = false;
  h.inspector.undoEngine()->myTimer->Action();
  EXPECT_EQ(h.stack().size(), steps + 1);

  auto other = h.setup.add<pageLayout::squarePiece>(200, 200, 50, 50);
  other->shadowAngle = 40;
  // Beyond the field's upper limit of 100. The field shows the limit, but filling must not write
  // that limited value into the element.
  other->shadowDistance = 150;
  h.inspector.editElement(other, &h);
  // Filling sets the fields and the knob from the new element. None of that may count as a user's
  // edit, either as a step or as a pending record.
  EXPECT_EQ(h.stack().size(), steps + 1);
  EXPECT_EQ(h.pending(), nullptr);
  EXPECT_EQ(h.inspector.shadowAngleSlider()->value(), 320);
  EXPECT_EQ(h.inspector.shadowDistance()->tf()->text(), "100 pt");
  EXPECT_DOUBLE_EQ(other->shadowDistance, 150) << "a fill writes nothing back";
}

TEST(InspectorEndingsPanel, ArrowHeadStepsAndTheirOrderAfterAPendingEdit) {
  panelHost h;
  auto line = h.show<pageLayout::lineElement>(20, 20, 200, 0);
  h.inspector.lineArrowHeadStart()->setListIndex(1);
  h.inspector.lineArrowHeadStart()->setListIndex(2);
  // Pop-up choices are immediate steps and do not merge, even on the same property, so two undos
  // go from 2 to 1 and then to 0.
  ASSERT_EQ(h.stack().size(), 2u);
  h.setup.host.engine->Undo();
  EXPECT_EQ(line->startArrowHead, 1);
  h.setup.host.engine->Undo();
  EXPECT_EQ(line->startArrowHead, 0);

  const double distance = line->shadowDistance;
  // Holding the button keeps the typed distance pending, so the arrow head change arrives while
  // another edit is still open.
  h.setup.input->button = true;
  type(h.inspector.shadowDistance(), "9");
  ASSERT_NE(h.pending(), nullptr);
  // An immediate step has to push the pending record first. If the arrow head went onto the stack
  // before the distance, undo would take the edits back in the wrong order.
  h.inspector.lineArrowHeadEnd()->setListIndex(4);
  h.setup.input->button = false;
  EXPECT_EQ(h.pending(), nullptr);
  ASSERT_EQ(h.stack().size(), 2u);
  h.setup.host.engine->Undo();
  // The first undo takes back the newer edit alone: the head returns to 0 while the distance stays
  // at 9.
  EXPECT_EQ(line->endArrowHead, 0);
  EXPECT_DOUBLE_EQ(line->shadowDistance, 9);
  h.setup.host.engine->Undo();
  EXPECT_DOUBLE_EQ(line->shadowDistance, distance);
}

// Whether any pixel of the column band x0..x1 of the icon is drawn.
bool inked(const QImage& icon, int x0, int x1) {
  // Both ends of the band are included and must lie inside the icon's width, because pixel() has
  // no valid answer for a column outside the image.
  for (int x = x0; x <= x1; ++x)
    for (int y = 0; y < icon.height(); ++y)
      if (qAlpha(icon.pixel(x, y)) > 0) return true;
  return false;
}

int inkedRows(const QImage& icon, int x) {
  int rows = 0;
  // Adds one for each row whose pixel is not fully transparent. A thin line covers one or two rows
  // of a column, while an arrow head covers more, which is how the icons are told apart.
  for (int y = 0; y < icon.height(); ++y) rows += qAlpha(icon.pixel(x, y)) > 0;
  return rows;
}

TEST(InspectorEndingsPanel, RowIcons) {
  panelHost h;
  h.show<pageLayout::lineElement>(20, 20, 200, 0);
  const QImage plain = h.inspector.lineArrowHeadEnd()->itemIcon(0).pixmap(48, 16).toImage();
  const QImage oval = h.inspector.lineArrowHeadEnd()->itemIcon(3).pixmap(48, 16).toImage();
  ASSERT_FALSE(plain.isNull());
  ASSERT_FALSE(oval.isNull());
  // Checks that a line is drawn at all; a blank icon would pass the upper limit of two rows in the
  // next check.
  EXPECT_TRUE(inked(plain, 20, 28));
  EXPECT_LE(inkedRows(plain, 45), 2) << "a plain line";
  EXPECT_GT(inkedRows(oval, 44), 2) << "an oval head at the right";
  EXPECT_LE(inkedRows(oval, 3), 2) << "nothing at the left";
}

// ------------------------------------------------------------ position, size

struct rectCase {
  const char* name;
  // The row of the unit pop-up: 0 for inches, 1 for centimetres.
  int unitRow;
  // The expected texts in the order left, top, width, height, the same order in which the loop
  // reads the fields.
  std::vector<std::string> texts;
};

// The element is measured in points, 72 to the inch: 36 points are 0.50 in and 144 are 2 in. In
// centimetres these become 0.5 x 2.54 = 1.27 and 2 x 2.54 = 5.08.
TEST(InspectorPositionPanel, TheFieldsShowThePlaceAndSizeInTheUnit) {
  const std::vector<rectCase> cases = {
      {"inches", 0, {"0.50 in", "0.50 in", "2 in", "1 in"}},
      {"centimetres", 1, {"1.27 cm", "1.27 cm", "5.08 cm", "2.54 cm"}},
  };
  for (const rectCase& c : cases) {
    SCOPED_TRACE(c.name);
    panelHost h;
    h.show<pageLayout::squarePiece>(36, 36, 144, 72);
    h.inspector.dimensionUnit()->setListIndex(c.unitRow);
    auto& p = h.inspector;
    std::vector<std::string> texts;
    for (unitControl::unitControl* f : {p.shapeRectLeft(), p.shapeRectTop(), p.shapeRectWidth(), p.shapeRectHeight()})
      texts.push_back(f->tf()->text());
    EXPECT_EQ(texts, c.texts);
    // Choosing a unit rewrites the four texts but not the element, so there must be nothing to
    // undo.
    EXPECT_TRUE(h.stack().empty());
    EXPECT_EQ(h.pending(), nullptr);
  }
}

TEST(InspectorPositionPanel, TypedPlacesAndSizes) {
  {
    SCOPED_TRACE("a width below the smallest");
    panelHost h;
    auto square = h.show<pageLayout::squarePiece>(36, 36, 144, 72);
    h.inspector.dimensionUnit()->setListIndex(0);
    // 0.1 in is 7.2 points, so the element takes the smallest width, 20. Without Return the field
    // keeps the user's text, since rewriting it would disturb the typing.
    type(h.inspector.shapeRectWidth(), "0.1", false);
    EXPECT_FLOAT_EQ(square->Width(), 20);
    EXPECT_EQ(h.inspector.shapeRectWidth()->tf()->text(), "0.1") << "kept until the next fill";
  }
  {
    SCOPED_TRACE("a line's end beyond the page, a negative start");
    panelHost h;
    auto line = h.show<pageLayout::lineElement>(36, 36, 100, 50);
    h.inspector.dimensionUnit()->setListIndex(0);
    // For a line the width field holds the x of its end. 7 in would be 504 points and is held at
    // the page's right edge.
    type(h.inspector.shapeRectWidth(), "7");
    EXPECT_FLOAT_EQ(line->bottomRight->X, 400) << "the page is 400 wide";
    // -1 in would be -72 points and is held at 0. The line's end must stay where it is and not
    // move along with the start.
    type(h.inspector.shapeRectLeft(), "-1");
    EXPECT_FLOAT_EQ(line->topLeft->X, 0);
    EXPECT_FLOAT_EQ(line->bottomRight->X, 400);
  }
  {
    SCOPED_TRACE("a rotated element");
    panelHost h;
    auto square = h.show<pageLayout::squarePiece>(100, 100, 144, 72);
    h.inspector.dimensionUnit()->setListIndex(0);
    square->rotation(30);
    // The rotation was set on the element directly, so the panel is filled again before the typing
    // starts from its values.
    h.inspector.editElement(square, &h);
    type(h.inspector.shapeRectWidth(), "1");
    EXPECT_FLOAT_EQ(square->rotation(), 30);
    EXPECT_NEAR(square->Width(), 72, 0.01);
    // multipliedValue gives the field's place in points. After the resize it must agree with the
    // element's corner, which shows that the two have not drifted apart.
    EXPECT_NEAR(square->topLeft->X, h.inspector.shapeRectLeft()->multipliedValue(), 0.01);
    // -5 in is -360 points, far off the page. The limit is checked on the centre, and the rotation
    // must survive the move.
    type(h.inspector.shapeRectLeft(), "-5");
    EXPECT_GE(square->center()->X, 0) << "moved back onto the page";
    EXPECT_FLOAT_EQ(square->rotation(), 30);
  }
  {
    SCOPED_TRACE("a burst of keystrokes");
    panelHost h;
    auto square = h.show<pageLayout::squarePiece>(36, 36, 144, 72);
    h.inspector.dimensionUnit()->setListIndex(0);
    h.setup.input->button = false;
    // The height passes through 1 in = 72 points and 1.2 in = 86.4 before it reaches 1.25 x 72 =
    // 90. These values belong to one edit, so the timer adds one step.
    type(h.inspector.shapeRectHeight(), "1.25", false);
    EXPECT_FLOAT_EQ(square->Height(), 90);
    EXPECT_FLOAT_EQ(square->Width(), 144);
    EXPECT_FLOAT_EQ(square->topLeft->X, 36);
    h.inspector.undoEngine()->myTimer->Action();
    ASSERT_EQ(h.stack().size(), 1u);
    EXPECT_EQ(h.stack()[0]->caption.toUTF8(), "Adjust Rectangle size");
  }
  {
    SCOPED_TRACE("a line end edited, then undone");
    panelHost h;
    auto line = h.show<pageLayout::lineElement>(300, 200, 0, 0);
    h.inspector.dimensionUnit()->setListIndex(0);
    // Puts the end to the left of and above the start. The other two corners are derived from
    // these two points and must be calculated again after the change.
    line->bottomRight = CoreGraphics::makePoint(100, 50);
    line->calcTopRightAndBottomLeft();
    h.inspector.editElement(line, &h);
    type(h.inspector.shapeRectHeight(), "3");
    h.inspector.undoEngine()->myTimer->Action();
    h.setup.host.engine->Undo();
    // Undo must bring back both ends as they were, with the start still at the larger coordinates
    // and not sorted into an upright rectangle.
    EXPECT_FLOAT_EQ(line->topLeft->X, 300);
    EXPECT_FLOAT_EQ(line->topLeft->Y, 200);
    EXPECT_FLOAT_EQ(line->bottomRight->X, 100);
    EXPECT_FLOAT_EQ(line->bottomRight->Y, 50);
  }
}

// Lines and rectangles share the same labels and fields. For a line they name its start and end
// and the angle is switched off, so filling from a square has to set every one of them back.
TEST(InspectorPositionPanel, ALineShowsItsEndsAndARectangleRestoresTheHeadings) {
  panelHost h;
  auto& p = h.inspector;
  auto line = h.show<pageLayout::lineElement>(20, 20, 100, 30);
  line->rotation(0);
  EXPECT_EQ(p.sectionHeaderLabel(7)->text(), "Start");
  EXPECT_EQ(p.sectionHeaderLabel(5)->text(), "End");
  EXPECT_EQ(p.tLabel(35)->text(), "Left");
  EXPECT_EQ(p.tLabel(36)->text(), "Top");
  EXPECT_EQ(p.shapeRectAngle()->integerValue(), 0);
  EXPECT_FALSE(p.shapeRectAngle()->isEnabled());
  EXPECT_FALSE(p.shapeRectAngleSlider()->isEnabled());
  EXPECT_EQ(p.sectionHeaderLabel(2)->text(), "Line");
  // Shown in the same inspector on purpose; a fresh one would have the standard headings anyway.
  h.show<pageLayout::squarePiece>();
  EXPECT_EQ(p.sectionHeaderLabel(7)->text(), "Position");
  EXPECT_EQ(p.sectionHeaderLabel(5)->text(), "Size");
  EXPECT_EQ(p.tLabel(35)->text(), "Width");
  EXPECT_EQ(p.tLabel(36)->text(), "Height");
  EXPECT_TRUE(p.shapeRectAngle()->isEnabled());
  EXPECT_TRUE(p.shapeRectAngleSlider()->isEnabled());
  EXPECT_EQ(p.sectionHeaderLabel(2)->text(), "Outline");
}

// ------------------------------------------------------------ opacity, unit

TEST(InspectorPositionPanel, OpacityIsShownAgainAndTheUnitIsKept) {
  panelHost h;
  auto oval = h.show<pageLayout::ovalPiece>();
  type(h.inspector.elementOpacity(), "50");
  // The field counts in percent and the element from 0 to 1, so 50 is stored as 0.5 and shown as
  // 50 again.
  EXPECT_FLOAT_EQ(oval->Alpha, 0.5f);
  // Another element in between overwrites the field, so the 50 seen afterwards must come from the
  // oval.
  h.show<pageLayout::squarePiece>();
  h.inspector.editElement(oval, &h);
  EXPECT_EQ(h.inspector.elementOpacity()->doubleValue(), 50);

  // Passing through row 1 makes the choice of row 0 a real change, whichever row was selected
  // before.
  h.inspector.dimensionUnit()->setListIndex(1);
  h.inspector.dimensionUnit()->setListIndex(0);
  // A second inspector opened while the first still exists must start with the unit last chosen
  // there.
  propertyEditor::propertyEditor next;
  next.show();
  QApplication::processEvents();
  EXPECT_EQ(next.dimensionUnit()->listIndex(), 0);
  h.inspector.dimensionUnit()->setListIndex(1);
  propertyEditor::propertyEditor third;
  third.show();
  QApplication::processEvents();
  EXPECT_EQ(third.dimensionUnit()->listIndex(), 1);
}

TEST(InspectorPositionPanel, TheArrangeSegmentsMoveTheElementInItsPage) {
  struct arrangeCase {
    int segment;
    int index;  // the element's index afterwards, of three
  };
  // The element starts at index 1 of three. Moving back by one or to the very back gives 0, and
  // moving forward by one or to the front gives 2.
  for (const arrangeCase& c : std::vector<arrangeCase>{{0, 0}, {1, 0}, {2, 2}, {3, 2}}) {
    SCOPED_TRACE(c.segment);
    panelHost h;
    h.setup.add<pageLayout::squarePiece>(20, 20, 50, 50);
    auto middle = h.setup.add<pageLayout::squarePiece>(120, 20, 50, 50);
    h.setup.add<pageLayout::squarePiece>(220, 20, 50, 50);
    h.setup.bind();
    h.open();
    // The middle of the second square, 120 + 25 and 20 + 25, so the canvas selection and the
    // inspector's element are the same piece.
    h.setup.click(145, 45);
    h.inspector.editElement(middle, &h);
    clickSegment(h.inspector.arrangeControl(), c.segment);
    EXPECT_EQ(h.setup.page()->item[size_t(c.index)], middle);
    EXPECT_TRUE(h.redrawn());
  }
  panelHost h;
  h.setup.bind();
  h.open();
  // With no element in the inspector the segments can still be clicked, and the handler has to
  // cope with null.
  h.inspector.editElement(nullptr, &h);
  EXPECT_NO_THROW(clickSegment(h.inspector.arrangeControl(), 3));
}

// ------------------------------------------------------------ filling

TEST(InspectorFilling, BevelHeadersActiveWellAndHeads) {
  struct bevelCase {
    const char* name;
    std::function<pageLayout::elementPtr(panelHost&)> make;
    bool bevel;
  };
  const std::vector<bevelCase> cases = {
      {"rounded rectangle", showing<pageLayout::roundRectangleElement>(), true},
      {"seal", showing<pageLayout::sealPiece>(), true},
      {"star", showing<pageLayout::flexibleStar>(), true},
      {"rectangle caption", showing<pageLayout::rectangleCaption>(), true},
      {"photo", showing<pageLayout::photoElement>(), true},
      {"square", showing<pageLayout::squarePiece>(), false},
      {"oval", showing<pageLayout::ovalPiece>(), false},
      {"line", showing<pageLayout::lineElement>(), false},
  };
  for (const bevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    panelHost h;
    c.make(h);
    EXPECT_EQ(shown(h.inspector.cornerBevel()), c.bevel);
    // The bevel's label has to follow its field, or a caption would be left standing without a
    // control.
    EXPECT_EQ(shown(h.inspector.tLabel(28)), c.bevel);
  }
  {
    SCOPED_TRACE("the colour panel moves from the text colour to a square's fill, not to a line");
    panelHost h;
    h.show<pageLayout::textElement>();
    h.inspector.textColor()->activate();
    // One host for the three elements, because the active well is state that carries over. A line
    // leaves the text well active, while a square passes the panel on to its fill.
    h.show<pageLayout::lineElement>();
    EXPECT_TRUE(h.inspector.textColor()->isActive());
    h.show<pageLayout::squarePiece>();
    EXPECT_TRUE(h.inspector.shapeColor()->isActive());
  }
  {
    SCOPED_TRACE("a line's heads");
    panelHost h;
    auto line = h.setup.add<pageLayout::lineElement>(20, 20, 100, 30);
    line->startArrowHead = 1;
    h.setup.bind();
    h.open();
    h.inspector.editElement(line, &h);
    EXPECT_EQ(h.inspector.lineArrowHeadStart()->text(), "Filled");
    EXPECT_EQ(h.inspector.lineArrowHeadEnd()->text(), "none");
    // Selecting rows during a fill must not run the pop-ups' change handling, which would
    // otherwise add a step without any user action.
    EXPECT_TRUE(h.stack().empty());
  }
}

// ------------------------------------------------------------ screenshot

TEST(InspectorScreenshot, TheFillPanelOfAGradientSquare) {
  panelHost h;
  auto square = h.setup.add<pageLayout::squarePiece>(40, 40, 100, 100);
  square->fill->style = 1;
  square->fill->gradientDirection = 45;
  square->fill->secondFillColor(opaque(30, 120, 200));
  h.setup.bind();
  h.open();
  h.inspector.editElement(square, &h);
  QApplication::processEvents();
  const QImage shot = h.inspector.grab().toImage().convertToFormat(QImage::Format_RGB32);
  // Written to the working directory for viewing; the checks below use the widgets and the icons,
  // not this file.
  shot.save("inspector-gradient-fill.png");
  auto& p = h.inspector;
  // isVisible also needs the parents to be on screen, which is stricter than shown(), where a
  // widget that was not hidden itself already passes.
  for (QWidget* w : std::vector<QWidget*>{p.fillSecondColor(), p.fillGradientAngle(), p.fillGradientAngleSlider(),
                                          p.tLabel(43), p.tLabel(44)})
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();

  const Pixelbrae::PBPicturePtr solid = Pixelbrae::segmentIcon(p.fillStyle(), 0);
  const Pixelbrae::PBPicturePtr gradient = Pixelbrae::segmentIcon(p.fillStyle(), 1);
  ASSERT_TRUE(solid && gradient);
  const QImage s = solid->pictureValue(28, 28)->image();
  const QImage g = gradient->pictureValue(28, 28)->image();
  // White in the middle and grey at the left and bottom edges: a solid icon is a white area with a
  // one-pixel frame, so index 27 is the last row of 28.
  EXPECT_EQ(QColor(s.pixel(14, 14)), QColor(255, 255, 255));
  EXPECT_EQ(QColor(s.pixel(0, 14)), QColor(102, 102, 102));
  EXPECT_EQ(QColor(s.pixel(14, 27)), QColor(102, 102, 102));
  EXPECT_EQ(QColor(g.pixel(0, 0)), QColor(102, 102, 102));
  // Rows 1 and 26 lie just inside the frame. The gradient runs from nearly white at the top to a
  // grey of about 170 at the bottom.
  const QColor top(g.pixel(14, 1));
  const QColor bottom(g.pixel(14, 26));
  EXPECT_GE(top.red(), 250);
  EXPECT_NEAR(bottom.red(), 170, 5);
}

}  // namespace
