// The fill steps of the fill, outline, endings, shadow and opacity
// controls, and the helpers the panels' handlers share: colour wells,
// clamped numbers and the angle knobs that show a field's angle reversed.
#include <algorithm>
#include <memory>

#include "bridge/cocoa/NSColor.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "elements/flexibleStar.h"
#include "elements/lineElement.h"
#include "elements/rectangleCaption.h"
#include "elements/roundRectangleElement.h"
#include "elements/sealPiece.h"
#include "elements/simpleShape.h"
#include "images/photoElement.h"
#include "inspector/propertyEditor.h"
#include "platform/framework/Exceptions.h"
#include "ui/ControlHolder.h"

namespace propertyEditor {

namespace {

// Copies the shown element's settings into the inspector's controls, one panel at a time.
// fillPanel finds which panel it was given by comparing pointers, fetches the element once and
// hands it to that panel's fill step. A setting that is missing, such as a null fill, leaves its
// controls as they were. In the other direction, changeColour writes a well's colour to the
// element and angleKnobMoved writes a knob's angle to its field; both first ask canUpdate().
NSColorPtr cocoaColour(const CGColorPtr& colour) {
  // A null colour, a null handle and a handle of another type all end as a null pointer here, so
  // showColour has one case to test.
  auto* reference = colour ? dynamic_cast<coregraphics::CGColorRef>(colour->Handle()) : nullptr;
  return reference ? NSColor::colorWithCGColorRef(reference) : nullptr;
}

// Shows the colour in the well; a missing colour leaves the well as it is.
void showColour(colourWell& well, const CGColorPtr& colour) {
  if (const NSColorPtr shown = cocoaColour(colour)) well.setColorValue(shown);
}

// The kinds whose "bevel" the bevel field edits.
bool hasBevel(const pageLayout::elementPtr& e) {
  return std::dynamic_pointer_cast<pageLayout::roundRectangleElement>(e) ||
         std::dynamic_pointer_cast<pageLayout::sealPiece>(e) ||
         std::dynamic_pointer_cast<pageLayout::flexibleStar>(e) ||
         std::dynamic_pointer_cast<pageLayout::rectangleCaption>(e) ||
         std::dynamic_pointer_cast<pageLayout::photoElement>(e);
}

}  // namespace

void propertyEditor::fillPanel(ControlHolder* panel) {
  // Tested before myElement() is asked for, so the card panel is filled even when there is no
  // element.
  if (panel == cardOPtions()) {
    fillCardOptions();
    return;
  }
  const pageLayout::elementPtr element = myElement();
  if (!element) return;
  if (panel == textSettings()) {
    fillTextSettings(element);
  } else if (panel == photoSettings()) {
    fillPhotoSettings(element);
  } else if (panel == graphicOptions()) {
    fillGraphicOptions(element);
  } else if (panel == shapeSettings()) {
    fillFillSettings(*element);
    // Runs after fillFillSettings, so a fill colour the element has is already in the well when it
    // becomes active.
    if (std::dynamic_pointer_cast<pageLayout::simpleShape>(element) && textColor()->isActive())
      shapeColor()->activate();
  } else if (panel == borderOptions()) {
    fillOutline(*element);
  } else if (panel == lineTools()) {
    fillEndings(*element);
  } else if (panel == otherOptions()) {
    // The heading, bevel field and bevel caption sit on the borderOptions panel but are filled
    // with otherOptions; filling borderOptions alone does not touch them.
    fillHeaderAndBevel(element);
    fillShadowAndOpacity(*element);
  } else if (panel == elementDimensions()) {
    displayElementRect();
  }
}

void propertyEditor::fillFillSettings(pageLayout::element& element) {
  if (!element.fill) return;
  const pageLayout::fillSetter& fill = *element.fill;
  showColour(*shapeColor(), fill.fillColor());
  showColour(*fillSecondColor(), fill.secondFillColor());
  // With two segments, styles 0 and 1 select one; a style of 2 or -1 clears both, so no wrong
  // style is shown.
  if (fill.style >= 0 && fill.style < fillStyle()->segmentCount())
    tarnwell::setListindex(fillStyle(), fill.style);
  else
    for (int32_t i = 0; i < fillStyle()->segmentCount(); ++i) fillStyle()->item(i)->setSelected(false);
  fillGradientAngle()->setDoubleValue(fill.gradientDirection);
  // Has to follow the selection above, because it reads the style back from the control and not
  // from the fill.
  updateFillOptions();
}

void propertyEditor::fillOutline(pageLayout::element& element) {
  if (!element.border) return;
  const pageLayout::borderSetter& border = *element.border;
  shapeBorder()->setDoubleValue(border.width);
  showColour(*shapeBorderColor(), border.borderColor);
  const int32_t row = border.borderType;
  // With the three rows of the layout, types 0 to 2 select their row and 3 becomes -1.
  borderType()->setListIndex(row >= 0 && row < borderType()->listCount() ? row : -1);
}

void propertyEditor::fillEndings(pageLayout::element& element) {
  auto* line = dynamic_cast<pageLayout::lineElement*>(&element);
  if (!line) return;
  auto select = [](popup& menu, int32_t row) { menu.setListIndex(row >= 0 && row < menu.listCount() ? row : -1); };
  select(*lineArrowHeadStart(), line->startArrowHead);
  select(*lineArrowHeadEnd(), line->endArrowHead);
}

void propertyEditor::fillHeaderAndBevel(const pageLayout::elementPtr& element) {
  const bool line = bool(std::dynamic_pointer_cast<pageLayout::lineElement>(element));
  sectionHeaderLabel(2)->setText(line ? "Line" : "Outline");
  const bool bevel = hasBevel(element);
  // "bevel" is read only from the kinds hasBevel lists; for others the field keeps its old number
  // and is hidden with its caption.
  if (bevel) cornerBevel()->setDoubleValue(element->valueGet("bevel").doubleValue());
  cornerBevel()->setVisible(bevel);
  tLabel(28)->setVisible(bevel);
}

void propertyEditor::fillShadowAndOpacity(pageLayout::element& element) {
  // Alpha is a fraction and the field a percentage: 0.25 shows as 25.
  elementOpacity()->setDoubleValue(double(element.Alpha) * 100);
  shadowDistance()->setDoubleValue(element.shadowDistance);
  shadowBlur()->setDoubleValue(element.shadowBlur);
  shadowAngle()->setDoubleValue(element.shadowAngle);
  showColour(*elementDropShadowColor(), element.shadowColor);
}

void propertyEditor::updateFillOptions() {
  const bool gradient = tarnwell::listindex(fillStyle()) == 1;
  for (QWidget* control : std::initializer_list<QWidget*>{fillSecondColor(), fillGradientAngle(),
                                                          fillGradientAngleSlider(), tLabel(43), tLabel(44)})
    control->setVisible(gradient);
}

// ------------------------------------------------------------ shared helpers

void propertyEditor::changeColour(const colourWell& well, const framework::String& key,
                                  const framework::String& caption) {
  if (!canUpdate()) return;
  const pageLayout::elementPtr element = myElement();
  const NSColorPtr chosen = well.colorValue();
  coregraphics::CGColorRef reference = chosen ? chosen->CGColorRef() : nullptr;
  if (!reference) return;
  if (!undoEngine_) throw framework::NilObjectException("propertyEditor: the undo manager is made at open");
  // Recorded while the element still holds its old colour; after valueSet the undo manager would
  // be handed an element already changed.
  undoEngine_->addUndo(element, key, caption, false);
  element->valueSet(key, framework::Variant(std::make_shared<CGColor>(reference, true)));
  UpdateSelectedPage();
}

double propertyEditor::clampedValue(const unitField& field) {
  // Returns the limited number without changing the field: with a range of 0 to 360, a typed 400
  // gives 360.
  return std::min(field.maxValue, std::max(field.minValue, field.doubleValue()));
}

void propertyEditor::followAngle(const unitField& field, angleKnob& knob) {
  // The fraction is dropped before reversing, so 90.7 puts the knob at 270. Clamping first keeps
  // the result within the knob's 0 to 360.
  const int32_t reversed = 360 - int32_t(clampedValue(field));
  // Setting only a differing value, here and in angleKnobMoved, keeps field and knob from setting
  // each other without end.
  if (knob.value() != reversed) knob.setValue(reversed);
}

void propertyEditor::angleKnobMoved(const angleKnob& knob, unitField& field) {
  if (!canUpdate()) return;
  // Undoes the reversal of followAngle: a knob at 270 gives 90.
  const int32_t angle = 360 - knob.value();
  if (angle != field.integerValue()) field.setIntegerValue(angle);
}

}  // namespace propertyEditor
