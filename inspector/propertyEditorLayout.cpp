// The inspector's design: every control, in the order the four
// construction steps build them, with its parent, place, size, texts and
// help tag; then the ranges of the unit fields, the segments of the
// segmented controls and the starting rows of the popups.
#include <cstdint>
#include <string>
#include <vector>

#include "bridge/cocoa/NSLabel.h"
#include "inspector/propertyEditor.h"
#include "platform/framework/ui/Canvas.h"
#include "ui/ControlHolder.h"
#include "ui/ucSliderControl.h"

namespace propertyEditor {

namespace {

// Turns tables of control descriptions into the inspector's widgets. CreateControls runs four
// steps in order, and each gives its table to a layoutBuilder, which creates, registers, places
// and wires one control per row. A row names its parent, which is looked up among the controls
// already registered, so a parent's row must come before its children's, across steps as well.
// Ranges, segments and popup rows are in separate tables, joined to the controls by name, so a
// renamed control must be renamed there too.
enum class kind {
  panel,
  header,
  caption,
  well,
  unit,
  knob,
  segs,
  menu,
  picker,
  check,
  push,
  radio,
  label,
  canvas,
  slider
};

using localised = std::string (*)(const std::string&);

// One control as data. A null parent means the inspector itself, and x and y count from the
// parent's top left corner. Where both forms of a text are given, textK wins over text and helpK
// over help. Header and caption rows need a real index, because create stores the label under it.
struct controlDesign {
  kind k;
  const char* name;
  int32_t index;  // a set member's index; -1 otherwise
  const char* parent;
  int32_t x, y, width, height;
  const char* text;
  localised textK;
  const char* help;
  localised helpK;
};

using P = propertyEditor;

// clang-format off
const std::vector<controlDesign> kSteps0 = {
  {kind::panel, "shapeSettings", -1, nullptr, 0, 697, 300, 107, nullptr, nullptr, nullptr, nullptr},
  {kind::header, "sectionHeaderLabel", 3, "shapeSettings", 14, 20, 62, 20, "Fill", nullptr, nullptr, nullptr},
  {kind::segs, "fillStyle", -1, "shapeSettings", 14, 50, 55, 24, nullptr, nullptr, nullptr, nullptr},
  {kind::well, "shapeColor", -1, "shapeSettings", 84, 52, 44, 22, nullptr, nullptr, nullptr, &P::kfillColor},
  {kind::well, "fillSecondColor", -1, "shapeSettings", 145, 52, 44, 22, nullptr, nullptr, nullptr, &P::ksecondFillColor},
  {kind::knob, "fillGradientAngleSlider", -1, "shapeSettings", 201, 55, 24, 24, nullptr, nullptr, nullptr, nullptr},
  {kind::unit, "fillGradientAngle", -1, "shapeSettings", 230, 52, 50, 22, nullptr, nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 41, "shapeSettings", 14, 75, 60, 14, "Style", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 42, "shapeSettings", 84, 73, 44, 19, nullptr, &P::kCaptionColor, nullptr, nullptr},
  {kind::caption, "tLabel", 43, "shapeSettings", 145, 73, 44, 19, nullptr, &P::kCaptionColor, nullptr, nullptr},
  {kind::caption, "tLabel", 44, "shapeSettings", 230, 75, 45, 14, nullptr, &P::kCaptionAngle, nullptr, nullptr},

  {kind::panel, "textSettings", -1, nullptr, 0, 0, 300, 231, nullptr, nullptr, nullptr, nullptr},
  {kind::header, "sectionHeaderLabel", 9, "textSettings", 14, 20, 57, 20, "Font", nullptr, nullptr, nullptr},
  {kind::menu, "fontFamily", -1, "textSettings", 14, 52, 272, 20, nullptr, nullptr, nullptr, nullptr},
  {kind::menu, "messageFontVariation", -1, "textSettings", 14, 84, 180, 20, nullptr, nullptr,
   "Font Variation, used to select which variation of the font to use.", nullptr},
  {kind::unit, "textSize", -1, "textSettings", 206, 84, 80, 22, nullptr, nullptr, "Font Size", nullptr},
  {kind::segs, "textAlignment", -1, "textSettings", 14, 118, 138, 23, nullptr, nullptr, nullptr, nullptr},
  {kind::well, "textColor", -1, "textSettings", 171, 118, 44, 22, nullptr, nullptr, nullptr, &P::kTextColor},
  {kind::unit, "textLineHeightAdjustment", -1, "textSettings", 227, 118, 60, 22, nullptr, nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 51, "textSettings", 14, 143, 143, 19, "Alignment", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 49, "textSettings", 171, 143, 44, 19, nullptr, &P::kCaptionColor, nullptr, nullptr},
  {kind::caption, "tLabel", 50, "textSettings", 227, 143, 59, 19, "Line Height", nullptr, nullptr, nullptr},
  {kind::unit, "textStrokeWidth", -1, "textSettings", 150, 174, 80, 22, nullptr, nullptr, nullptr, nullptr},
  {kind::well, "textStrokeColor", -1, "textSettings", 242, 174, 44, 22, nullptr, nullptr, nullptr, &P::kBorderColor},
  {kind::header, "sectionHeaderLabel", 10, "textSettings", 14, 175, 131, 20, "Text Outline", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 47, "textSettings", 242, 196, 44, 19, nullptr, &P::kCaptionColor, nullptr, nullptr},
  {kind::caption, "tLabel", 46, "textSettings", 150, 199, 65, 14, "Weight", nullptr, nullptr, nullptr},

  {kind::panel, "photoSettings", -1, nullptr, 0, 235, 300, 253, nullptr, nullptr, nullptr, nullptr},
  {kind::picker, "frameButton", -1, "photoSettings", 38, 107, 80, 80, nullptr, nullptr, nullptr, nullptr},
  {kind::picker, "effectsButton", -1, "photoSettings", 182, 107, 80, 80, nullptr, nullptr, nullptr, nullptr},
};

// Has to be built after kSteps0: its first rows are children of photoSettings, the panel that
// table creates near its end.
const std::vector<controlDesign> kSteps1 = {
  {kind::header, "sectionHeaderLabel", 6, "photoSettings", 14, 20, 57, 20, "Photo", nullptr, nullptr, nullptr},
  {kind::unit, "userPhotoScale", -1, "photoSettings", 14, 52, 80, 22, nullptr, nullptr, "Image Zoom", nullptr},
  {kind::segs, "photoRotate", -1, "photoSettings", 119, 52, 60, 24, nullptr, nullptr, nullptr, nullptr},
  {kind::menu, "photoSelector", -1, "photoSettings", 206, 53, 80, 20, nullptr, nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 29, "photoSettings", 20, 77, 65, 18, "Zoom", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 30, "photoSettings", 119, 77, 65, 18, "Rotate", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 48, "photoSettings", 206, 77, 80, 18, "Photo file", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 8, "photoSettings", 38, 187, 82, 18, "Frame", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 9, "photoSettings", 183, 187, 82, 18, "Effect", nullptr, nullptr, nullptr},
  {kind::check, "CheckBox1", -1, "photoSettings", 38, 217, 179, 20, "Blend with background", nullptr, nullptr, nullptr},

  {kind::panel, "borderOptions", -1, nullptr, 0, 493, 300, 107, nullptr, nullptr, nullptr, nullptr},
  {kind::header, "sectionHeaderLabel", 2, "borderOptions", 13, 20, 220, 20, "Outline", nullptr, nullptr, nullptr},
  {kind::menu, "borderType", -1, "borderOptions", 13, 52, 60, 20, nullptr, nullptr, nullptr, nullptr},
  {kind::well, "shapeBorderColor", -1, "borderOptions", 84, 52, 44, 22, nullptr, nullptr, nullptr, &P::kBorderColor},
  {kind::unit, "shapeBorder", -1, "borderOptions", 140, 52, 68, 22, nullptr, nullptr, "Border Weight", nullptr},
  {kind::unit, "cornerBevel", -1, "borderOptions", 220, 52, 60, 22, nullptr, nullptr, "Border Radius", nullptr},
  {kind::caption, "tLabel", 25, "borderOptions", 13, 77, 60, 14, "Style", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 40, "borderOptions", 84, 77, 44, 14, nullptr, &P::kCaptionColor, nullptr, nullptr},
  {kind::caption, "tLabel", 27, "borderOptions", 140, 77, 52, 14, "Weight", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 28, "borderOptions", 220, 77, 45, 14, "Bevel", nullptr, nullptr, nullptr},

  {kind::panel, "graphicOptions", -1, nullptr, 0, 1210, 300, 91, nullptr, nullptr, nullptr, nullptr},
  {kind::header, "sectionHeaderLabel", 1, "graphicOptions", 14, 20, 272, 20, "Graphic", nullptr, nullptr, nullptr},
  {kind::menu, "graphicScaleMode", -1, "graphicOptions", 14, 49, 200, 24, nullptr, nullptr, nullptr, nullptr},
  {kind::segs, "graphicFlip", -1, "graphicOptions", 226, 52, 60, 24, nullptr, nullptr, nullptr, nullptr},

  {kind::panel, "otherOptions", -1, nullptr, 0, 816, 300, 107, nullptr, nullptr, nullptr, nullptr},
  {kind::header, "sectionHeaderLabel", 4, "otherOptions", 14, 20, 104, 20, "Shadow", nullptr, nullptr, nullptr},
  {kind::knob, "shadowAngleSlider", -1, "otherOptions", 14, 52, 24, 24, nullptr, nullptr, nullptr, nullptr},
  {kind::unit, "shadowAngle", -1, "otherOptions", 43, 49, 50, 22, nullptr, nullptr, nullptr, nullptr},
  {kind::unit, "shadowDistance", -1, "otherOptions", 105, 49, 55, 22, nullptr, nullptr, "Shadow Distance", nullptr},
};

// Carries on inside otherOptions, which kSteps1 creates, before it opens panels of its own.
const std::vector<controlDesign> kSteps2 = {
  {kind::unit, "shadowBlur", -1, "otherOptions", 172, 49, 55, 22, nullptr, nullptr, "Shadow Blur", nullptr},
  {kind::well, "elementDropShadowColor", -1, "otherOptions", 239, 49, 40, 22, nullptr, nullptr, nullptr,
   &P::kShadowColor},
  {kind::caption, "tLabel", 32, "otherOptions", 43, 74, 45, 14, nullptr, &P::kCaptionAngle, nullptr, nullptr},
  {kind::caption, "tLabel", 33, "otherOptions", 105, 74, 45, 14, "Offset", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 34, "otherOptions", 172, 74, 45, 14, "Blur", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 45, "otherOptions", 240, 74, 40, 14, nullptr, &P::kCaptionColor, nullptr, nullptr},

  {kind::panel, "lineTools", -1, nullptr, 0, 612, 300, 73, nullptr, nullptr, nullptr, nullptr},
  {kind::menu, "lineArrowHeadStart", -1, "lineTools", 108, 20, 80, 20, nullptr, nullptr, nullptr, nullptr},
  {kind::menu, "lineArrowHeadEnd", -1, "lineTools", 200, 20, 80, 20, nullptr, nullptr, nullptr, nullptr},
  {kind::header, "sectionHeaderLabel", 11, "lineTools", 13, 21, 87, 20, "Endings", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 21, "lineTools", 108, 45, 60, 14, "Start", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 22, "lineTools", 200, 45, 60, 14, "End", nullptr, nullptr, nullptr},

  {kind::panel, "elementDimensions", -1, nullptr, 0, 935, 300, 210, nullptr, nullptr, nullptr, nullptr},
  {kind::header, "sectionHeaderLabel", 7, "elementDimensions", 14, 20, 87, 20, "Position", nullptr, nullptr, nullptr},
  {kind::unit, "shapeRectLeft", -1, "elementDimensions", 108, 20, 80, 22, nullptr, nullptr, nullptr, nullptr},
  {kind::unit, "shapeRectTop", -1, "elementDimensions", 200, 20, 80, 22, nullptr, nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 37, "elementDimensions", 108, 45, 65, 14, "Left", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 38, "elementDimensions", 200, 45, 65, 14, "Top", nullptr, nullptr, nullptr},
  {kind::header, "sectionHeaderLabel", 5, "elementDimensions", 14, 71, 87, 20, "Size", nullptr, nullptr, nullptr},
  {kind::unit, "shapeRectWidth", -1, "elementDimensions", 108, 71, 80, 22, nullptr, nullptr, nullptr, nullptr},
  {kind::unit, "shapeRectHeight", -1, "elementDimensions", 200, 71, 80, 22, nullptr, nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 35, "elementDimensions", 108, 96, 65, 14, "Width", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 36, "elementDimensions", 200, 96, 65, 14, "Height", nullptr, nullptr, nullptr},
  {kind::knob, "shapeRectAngleSlider", -1, "elementDimensions", 14, 124, 24, 24, nullptr, nullptr, nullptr, nullptr},
  {kind::unit, "shapeRectAngle", -1, "elementDimensions", 45, 122, 50, 22, nullptr, nullptr, nullptr, nullptr},
  {kind::unit, "elementOpacity", -1, "elementDimensions", 108, 121, 80, 22, nullptr, nullptr, "Image Opacity", nullptr},
  {kind::menu, "dimensionUnit", -1, "elementDimensions", 200, 122, 80, 20, nullptr, nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 39, "elementDimensions", 45, 147, 50, 14, "Rotation", nullptr, nullptr, nullptr},
  {kind::caption, "tLabel", 52, "elementDimensions", 108, 147, 65, 14, "Opacity", nullptr, nullptr, nullptr},
};

// Carries on inside elementDimensions from kSteps2. The marginOptions canvas is itself a parent,
// so its row stands before the radio buttons and the warning. The slider is placed left of the
// inspector: it starts at -190 and is 140 wide, so it ends at -50.
const std::vector<controlDesign> kSteps3 = {
  {kind::caption, "tLabel", 53, "elementDimensions", 200, 147, 65, 14, "Units", nullptr, nullptr, nullptr},
  {kind::header, "sectionHeaderLabel", 13, "elementDimensions", 14, 173, 87, 20, "Arrange", nullptr, nullptr, nullptr},
  {kind::segs, "arrangeControl", -1, "elementDimensions", 108, 173, 172, 24, nullptr, nullptr, nullptr, nullptr},

  {kind::panel, "cardOPtions", -1, nullptr, 333, -183, 300, 358, nullptr, nullptr, nullptr, nullptr},
  {kind::header, "sectionHeaderLabel", 14, "cardOPtions", 14, 20, 164, 20, "Paper", nullptr, nullptr, nullptr},
  {kind::label, "papername", -1, "cardOPtions", 14, 52, 165, 20, "Untitled", nullptr, nullptr, nullptr},
  {kind::push, "pageSetupButton", -1, "cardOPtions", 190, 52, 90, 20, "Change...", nullptr, nullptr, nullptr},
  {kind::header, "sectionHeaderLabel", 15, "cardOPtions", 14, 84, 164, 20, "Card folds", nullptr, nullptr, nullptr},
  {kind::segs, "cardFolds", -1, "cardOPtions", 14, 116, 260, 24, nullptr, nullptr, nullptr, nullptr},
  {kind::canvas, "marginOptions", -1, "cardOPtions", 0, 156, 300, 120, nullptr, nullptr, nullptr, nullptr},
  {kind::header, "sectionHeaderLabel", 16, "marginOptions", 14, 0, 164, 20, "Margins", nullptr, nullptr, nullptr},
  {kind::radio, "marginSettings", 0, "marginOptions", 14, 32, 100, 20, "Thinnest", nullptr, nullptr, nullptr},
  {kind::radio, "marginSettings", 1, "marginOptions", 126, 32, 100, 20, "Thickest", nullptr, nullptr, nullptr},
  {kind::label, "MarginWarning1", -1, "marginOptions", 14, 58, 270, 18,
   "\xE2\x9A\xA0\xEF\xB8\x8F Parts of the card may get cut off by the printer", nullptr, nullptr, nullptr},
  {kind::check, "marginPreview", -1, "marginOptions", 14, 86, 213, 20, "Show margins in editor", nullptr, nullptr,
   nullptr},

  {kind::slider, "ucSliderControl1", -1, nullptr, -190, 123, 140, 38, nullptr, nullptr, nullptr, nullptr},
};

// Range and number format of one unit field, found by the control's name.
struct unitDesign {
  const char* name;
  const char* unit;
  double minimum, maximum, step;
  int32_t decimals;
  // Stored the other way round, as useUnlimitedValues. The minimum and maximum are set in either
  // case, and propertyEditor::clampedValue applies them whatever this says.
  bool clamped;
};

// U+02D9, the dot above.
constexpr const char* kAngleUnit = "\xCB\x99";

// The four position and size fields start in "in", which matches "Inches", the first and
// preselected row of dimensionUnit; change the two together. The angle fields run from 0 to 360
// like the knobs, which the reversal 360 - value in followAngle relies on. elementOpacity runs to
// 100 because its fill step multiplies Alpha by 100.
const std::vector<unitDesign> kUnits = {
  {"textSize", "pt", 9, 244, 4, 2, false},
  {"textLineHeightAdjustment", "", 0.1, 2, 0.12, 2, true},
  {"textStrokeWidth", "%", 0, 50, 1, 0, true},
  {"userPhotoScale", "%", 100, 400, 25, 0, true},
  {"shapeBorder", "pt", 0, 10, 0.2, 1, true},
  {"cornerBevel", "%", 0, 100, 10, 0, true},
  {"fillGradientAngle", kAngleUnit, 0, 360, 1, 0, true},
  {"shadowAngle", kAngleUnit, 0, 360, 1, 0, true},
  {"shadowDistance", "pt", 0, 100, 1, 0, true},
  {"shadowBlur", "pt", 0, 100, 1, 0, true},
  {"shapeRectLeft", "in", 0, 100, 0.01, 2, false},
  {"shapeRectTop", "in", 0, 100, 0.01, 2, false},
  {"shapeRectWidth", "in", 0, 100, 0.01, 2, false},
  {"shapeRectHeight", "in", 0, 100, 0.01, 2, false},
  {"shapeRectAngle", kAngleUnit, 0, 360, 1, 0, true},
  {"elementOpacity", "%", 0, 100, 10, 0, true},
};

// The segments of one segmented control. The width is that of a single segment, so arrangeControl,
// with 4 segments of 43, comes to the 172 its layout row gives.
struct segmentDesign {
  const char* name;
  int32_t count, width, style;
  bool firstSelected;
  // May be shorter than count; segments past its end get a blank title.
  std::vector<const char*> titles;
};

using SC = framework::ui::SegmentedControl;
// The order of segments carries meaning: updateFillOptions takes index 1 of fillStyle as the
// gradient, and fillFillSettings uses the element's style number as the index. fillStyle is also
// the one control here that starts with a segment selected.
const std::vector<segmentDesign> kSegments = {
  {"fillStyle", 2, 27, SC::SelectOne, true, {}},
  {"textAlignment", 4, 34, SC::SelectOne, false, {}},
  {"photoRotate", 2, 30, SC::Momentary, false, {}},
  {"graphicFlip", 2, 30, SC::SelectAny, false, {}},
  {"arrangeControl", 4, 43, SC::Momentary, false, {}},
  {"cardFolds", 3, 86, SC::SelectOne, false, {"Post card", "One fold", "Two fold"}},
};

// The starting rows of one popup, in the order they are shown.
struct rowsDesign {
  const char* name;
  std::vector<const char*> rows;
};

// Positions matter more than wording, since the fill steps use an element's stored number as the
// row: an endArrowHead of 3 selects "Oval". Inserting or reordering rows in borderType or the
// arrow-head popups would make existing elements show another setting. Both arrow-head lists need
// the same order. fontFamily and messageFontVariation have no entry, so they are built empty.
const std::vector<rowsDesign> kRows = {
  {"photoSelector", {"Choose"}},
  {"borderType", {"Solid", "Dotts", "Dashes"}},
  {"lineArrowHeadStart", {"none", "Filled", "Open", "Oval", "Square"}},
  {"lineArrowHeadEnd", {"none", "Filled", "Open", "Oval", "Square"}},
  {"graphicScaleMode", {"Draw within the box", "Draw filling the box", "Stretch to fill box", "Repeat over Page"}},
  {"dimensionUnit", {"Inches", "cm"}},
};
// clang-format on

std::string controlKey(const controlDesign& design) {
  // The key a control is registered under: index 28 of tLabel gives "tLabel(28)", while an index
  // of -1 gives the bare name. Parents are looked up by the name written in the row, so the
  // controls used as parents are ones without an index.
  return design.index < 0 ? design.name : std::string(design.name) + "(" + std::to_string(design.index) + ")";
}

// Shared lookup for the three tables whose rows have a name. The pointer it returns points into
// the table itself, which is constant and is never resized, so callers can read through it without
// copying the row.
template <class T>
const T* findDesign(const std::vector<T>& table, const std::string& name) {
  // The search runs from the top and the first match wins, so a second row with the same name
  // would have no effect. Comparing with a std::string compares the characters, not the addresses
  // of the two texts.
  for (const T& row : table)
    if (name == row.name) return &row;
  return nullptr;
}

}  // namespace

// Builds the controls of one construction step.
struct layoutBuilder {
  // The builder keeps nothing of its own. A new one is made for each step, and what later steps
  // need, such as the registered controls and the radio buttons' set, is kept in the inspector.
  propertyEditor& inspector;

  void build(const std::vector<controlDesign>& step) {
    // Rows are built strictly from top to bottom, which is what lets a child's row rely on its
    // panel's row above it.
    for (const controlDesign& design : step) buildOne(design);
  }

 private:
  QWidget* parentOf(const controlDesign& design) const {
    if (!design.parent) return &inspector;
    // The parent must already be registered under exactly this name, including its capitals, as in
    // "cardOPtions".
    return inspector.controls_.at(design.parent);
  }

  static std::string textOf(const controlDesign& design) {
    // The table holds the function and not its result, so the text is fetched when the control is
    // built and not when the tables are set up at program start.
    if (design.textK) return design.textK({});
    // A std::string must not be made from a null pointer, so a row without text gives an empty
    // one.
    return design.text ? design.text : "";
  }

  void buildOne(const controlDesign& design) {
    // Found before the control is made, because the widget takes its parent in its constructor.
    QWidget* parent = parentOf(design);
    QWidget* made = create(design, parent);
    // Registered at once, so that the following rows can name this control as their parent.
    inspector.addControl(controlKey(design), made);
    // Help tags belong to RectControl, so other widgets skip this step. A row with neither form of
    // help leaves the tag unset.
    if (auto* rect = dynamic_cast<framework::ui::RectControl*>(made)) {
      if (design.helpK)
        rect->setHelpTag(design.helpK({}));
      else if (design.help)
        rect->setHelpTag(design.help);
    }
    made->setGeometry(design.x, design.y, design.width, design.height);
    // Comes after setGeometry because addSegments ends with sizeToFit; in the other order the
    // row's width and height would replace the fitted size.
    if (auto* set = dynamic_cast<segments*>(made)) addSegments(*set, design.name);
    // Last on purpose: the starting popup row, the knob's zero, the chosen radio button and the
    // first segment are set before the inspector wires the control, so building it does not pass
    // through that wiring.
    if (auto* forwarding = dynamic_cast<forwardingControl*>(made)) inspector.wire(forwarding, design.name);
  }

  // Makes the widget for a row's kind and sets what depends on the kind alone or on the name.
  // Place, help tag and segments are left to buildOne.
  QWidget* create(const controlDesign& design, QWidget* parent) {
    switch (design.k) {
      case kind::panel: return new ControlHolder(parent);
      // Stores the label under its design number and returns the same pointer. The fill steps
      // address labels by these numbers, as with sectionHeaderLabel(2), whose text changes between
      // "Line" and "Outline", so renumbering a row means changing those calls.
      case kind::header: return inspector.sectionHeaderLabels_[design.index] = header(parent, textOf(design));
      case kind::caption: return inspector.tLabels_[design.index] = caption(parent, textOf(design));
      case kind::well: return new colourWell(parent);
      case kind::unit: return unit(parent, design.name);
      case kind::knob: return knob(parent);
      case kind::segs: return new segments(parent);
      case kind::menu: return menu(parent, design.name);
      case kind::picker: return picker(parent, design.name);
      case kind::check: return new checkBox(textOf(design), parent);
      case kind::push: return new pushButton(textOf(design), parent);
      case kind::radio: return radio(parent, design);
      case kind::label: return label(parent, design);
      case kind::canvas: return new framework::ui::Canvas(parent);
      case kind::slider: return new ucSliderControl::ucSliderControl(parent);
    }
    // Reached only by a value outside the switch. A new kind needs its own case, since buildOne
    // goes on to use the result.
    return nullptr;
  }

  // Section headings are bold and left aligned, in contrast to the small centred captions that
  // stand under the controls.
  static NSLabel* header(QWidget* parent, const std::string& text) {
    auto* l = new NSLabel(parent);
    l->setText(text);
    l->setBold(true);
    l->setVibrant(true);
    l->setAlignment(framework::ui::TextField::Alignment::Left);
    return l;
  }

  static NSLabel* caption(QWidget* parent, const std::string& text) {
    auto* l = new NSLabel(parent);
    l->setText(text);
    l->setTextFont("SmallSystem");
    l->setAlignment(framework::ui::TextField::Alignment::Center);
    return l;
  }

  // Plain labels keep the default look, except the margin warning, which is picked out by its
  // name; renaming its row would lose the small font.
  static NSLabel* label(QWidget* parent, const controlDesign& design) {
    auto* l = new NSLabel(parent);
    l->setText(textOf(design));
    if (std::string(design.name) == "MarginWarning1") {
      l->setTextFont("SmallSystem");
      l->setVibrant(true);
    }
    return l;
  }

  static unitField* unit(QWidget* parent, const std::string& name) {
    auto* field = new unitField(parent);
    // A field without a row in kUnits keeps the control's own defaults for range, step and unit.
    if (const unitDesign* design = findDesign(kUnits, name)) {
      field->minValue = design->minimum;
      field->maxValue = design->maximum;
      field->incrementValue = design->step;
      field->setDecimalPlaces(design->decimals);
      // The table says whether a field is clamped, the control whether it is unlimited, hence the
      // negation: textSize, marked false, becomes unlimited.
      field->useUnlimitedValues = !design->clamped;
      field->multiplier = 1;
      field->setUnit(design->unit);
    }
    return field;
  }

  // Both ends of the range are needed, because the knobs show angles reversed: a field at 0 puts
  // its knob at 360, and a field at 360 puts it at 0.
  static angleKnob* knob(QWidget* parent) {
    auto* k = new angleKnob(parent);
    k->setMinimum(0);
    k->setMaximum(360);
    k->setValue(0);
    return k;
  }

  static popup* menu(QWidget* parent, const std::string& name) {
    auto* p = new popup(parent);
    // Popups without an entry in kRows come out empty and with no row chosen here.
    if (const rowsDesign* design = findDesign(kRows, name)) {
      for (const char* row : design->rows) p->addRow(row);
      // Chosen after the rows are added, since row 0 does not exist before that. It makes
      // dimensionUnit start at "Inches" and both arrow-head popups at "none".
      p->setListIndex(0);
    }
    return p;
  }

  static pickerButton* picker(QWidget* parent, const std::string& name) {
    auto* b = new pickerButton(parent);
    // Only the effects picker gets this message; frameButton keeps the default.
    if (name == "effectsButton") b->progressMessage = "Preparing Effect Previews...";
    return b;
  }

  QWidget* radio(QWidget* parent, const controlDesign& design) {
    auto* r = new marginSettings(textOf(design), parent);
    // The first radio button built creates the set and the later one joins it, so both share one
    // set whichever row comes first.
    if (!inspector.marginSettings_)
      inspector.marginSettings_ = new framework::ui::ControlSet("marginSettings", &inspector);
    inspector.marginSettings_->add(r);
    // The button with index 0, "Thinnest", is the starting choice. It is switched on after joining
    // the set, so the set already knows it when its value changes.
    if (design.index == 0) r->setValue(true);
    return r;
  }

  static void addSegments(segments& control, const std::string& name) {
    // A segmented control without a row in kSegments is left with no segments and at the size its
    // layout row gave.
    const segmentDesign* design = findDesign(kSegments, name);
    if (!design) return;
    control.setSelectionStyle(design->style);
    for (int32_t i = 0; i < design->count; ++i) {
      // fillStyle has no titles, so both its segments are blank, while cardFolds gets "Post card"
      // at 0 through "Two fold" at 2. The size test comes first, so the list is not read past its
      // end.
      const std::string title = size_t(i) < design->titles.size() ? design->titles[size_t(i)] : "";
      control.addSegment(title, design->width);
    }
    // Needs the segments in place, as their number and widths decide the size.
    control.sizeToFit();
    // item(0) exists only once the loop has run, so a row that asks for a first selection needs a
    // count of at least 1.
    if (design->firstSelected) control.item(0)->setSelected(true);
  }
};

void propertyEditor::_CreateControls0() { layoutBuilder{*this}.build(kSteps0); }
void propertyEditor::_CreateControls1() { layoutBuilder{*this}.build(kSteps1); }
void propertyEditor::_CreateControls2() { layoutBuilder{*this}.build(kSteps2); }
void propertyEditor::_CreateControls3() { layoutBuilder{*this}.build(kSteps3); }

// Builds the whole inspector and then sets what is hidden at the start. The steps cannot be
// swapped, because each later table begins with children of a panel from the one before.
void propertyEditor::CreateControls() {
  _CreateControls0();
  _CreateControls1();
  _CreateControls2();
  _CreateControls3();
  // Hiding a panel hides its children with it, so one call covers all the text controls. This
  // waits until the four steps are done, since MarginWarning1 is built in the last one.
  textSettings()->hide();
  elementDimensions()->hide();
  // Hidden on its own, so the margin buttons and the preview box on the same canvas stay as they
  // are.
  MarginWarning1()->hide();
}

}  // namespace propertyEditor
