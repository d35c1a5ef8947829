// The position panel: the place and size fields with their unit, the
// rotation field with its knob, the opacity field and the arrange
// segments.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/Preferences.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "editor/arrangeCommands.h"
#include "graphics/GeometrySavedForm.h"
#include "inspector/propertyEditor.h"
#include "model/layoutDocument.h"
#include "model/page.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ScopeExit.h"

namespace propertyEditor {

namespace {

// Moves an element's geometry between the model, which holds points, and fields that show inches
// or centimetres. displayElementRect writes the fields from the element; setElementRect reads them
// back, limits the values, records undo and updates the page. Rotation and opacity go through
// changeProperty instead, and the arrange segments act on the element's page. displayingProperties
// is raised during a fill so that the handlers can tell it from typing.
constexpr double kPointsPerInch = 72;
// An inch is 2.54 cm, which makes about 28.35 points to the centimetre.
constexpr double kPointsPerCentimetre = 72 / 2.54;
// In points, like the values it is compared with, so the limit is the same in both units.
constexpr float kSmallestSide = 20;
constexpr float kArrangeIconPoints = 14;

struct unitChoice {
  const char* unit;
  double pointsPerUnit;
};

// Row 0 inches; any other row, none included, centimetres.
unitChoice unitOf(const popup& menu) {
  return menu.listIndex() == 0 ? unitChoice{"in", kPointsPerInch} : unitChoice{"cm", kPointsPerCentimetre};
}

// The points as the fields show them, to their two decimals, so that a
// side a rounding error away from a whole unit shows as whole.
double shownPoints(double points, const unitChoice& unit) {
  // Rounds in the unit and converts back to points. In inches, 72.1 points is 1.0014, which rounds
  // to 1.00 and returns 72 points; in centimetres, 100 points is 3.528, becomes 3.53 and returns
  // about 100.06.
  return std::round(points / unit.pointsPerUnit * 100) / 100 * unit.pointsPerUnit;
}

// Limits a coordinate to the range from 0 to extent: on a page 600 points wide, -5 gives 0 and 650
// gives 600.
float withinPage(double value, float extent) { return float(std::min<double>(std::max(value, 0.0), extent)); }

}  // namespace

// Fills the fields from the selected element and leaves them alone when there is none. For a line,
// the second pair of fields holds the coordinates of its other end instead of a width and height,
// and the labels change to match. setElementRect reads the fields by the same rule, so the two
// must change together.
void propertyEditor::displayElementRect() {
  const pageLayout::elementPtr element = myElement();
  if (!element) return;
  const unitChoice unit = unitOf(*dimensionUnit());
  const bool wasFilling = displayingProperties;
  displayingProperties = true;
  // Restores the flag on every way out, the exception below included. A flag left true would make
  // the handlers ignore the user from then on.
  framework::ScopeExit restore([&] { displayingProperties = wasFilling; });
  const bool line = element->onlyTwoPoints;
  if (!element->topLeft || (line && !element->bottomRight))
    throw framework::NilObjectException("propertyEditor.displayElementRect: the element has no corners");
  // Passes the value, unit name and scale together, so a field never holds a number from one unit
  // beside the scale of another.
  auto show = [&](unitField* field, double points) {
    field->setInOneGo(shownPoints(points, unit), unit.unit, unit.pointsPerUnit);
  };
  show(shapeRectLeft(), element->topLeft->X);
  show(shapeRectTop(), element->topLeft->Y);
  show(shapeRectWidth(), line ? element->bottomRight->X : element->Width());
  show(shapeRectHeight(), line ? element->bottomRight->Y : element->Height());
  sectionHeaderLabel(7)->setText(line ? "Start" : "Position");
  sectionHeaderLabel(5)->setText(line ? "End" : "Size");
  tLabel(35)->setText(line ? "Left" : "Width");
  tLabel(36)->setText(line ? "Top" : "Height");
  // Whole degrees: a fraction is dropped.
  shapeRectAngle()->setIntegerValue(line ? 0 : framework::truncateToInt32(element->rotation()));
  followAngle(*shapeRectAngle(), *shapeRectAngleSlider());
  // A line's direction comes from its two ends, so its angle shows 0 and cannot be edited.
  shapeRectAngle()->setEnabled(!line);
  shapeRectAngleSlider()->setEnabled(shapeRectAngle()->isEnabled());
}

// Writes the fields back to the element. The element is used without a null test after
// canUpdate(), so this relies on canUpdate() refusing when nothing is selected.
void propertyEditor::setElementRect() {
  if (!canUpdate()) return;
  const pageLayout::elementPtr element = myElement();
  const pageLayout::pagePtr page = element->parent();
  // The page size belongs to the document, reached through the element's page. An element outside
  // that chain throws before anything is recorded or changed.
  const std::shared_ptr<pageLayout::layoutDocument> document = page ? page->parent() : nullptr;
  if (!document || !document->pageSize())
    throw framework::NilObjectException("propertyEditor.setElementRect: the element is on no page of a card");
  if (!undoEngine_) throw framework::NilObjectException("propertyEditor: the undo manager is made at open");
  const framework::String caption = "Adjust " + element->elementTitle().toUTF8() + " size";
  // In both branches addUndo comes before the first assignment, so that the old geometry is what
  // gets recorded.
  if (element->onlyTwoPoints) {
    // The two ends, so that undo restores the line's direction as well.
    undoEngine_->addUndo(element, "endPoints", caption, false);
    const CoreGraphics::sizePtr& pageSize = document->pageSize();
    // The ends are limited separately, so an end typed beyond the page stops at its edge while the
    // other stays put; the line's slope may change.
    element->topLeft = CoreGraphics::makePoint(withinPage(shapeRectLeft()->multipliedValue(), pageSize->width),
                                               withinPage(shapeRectTop()->multipliedValue(), pageSize->height));
    element->bottomRight = CoreGraphics::makePoint(withinPage(shapeRectWidth()->multipliedValue(), pageSize->width),
                                                   withinPage(shapeRectHeight()->multipliedValue(), pageSize->height));
    // The other two corners derive from these ends and would be stale without this call.
    element->calcTopRightAndBottomLeft();
  } else {
    undoEngine_->addUndo(element, "rect", caption, false);
    // Too small an entry is raised, not refused: 0.5 cm is about 14.2 points and becomes 20.
    const float width = std::max(float(shapeRectWidth()->multipliedValue()), kSmallestSide);
    const float height = std::max(float(shapeRectHeight()->multipliedValue()), kSmallestSide);
    const CoreGraphics::rect placed = CoreGraphics::makeRect(float(shapeRectLeft()->multipliedValue()),
                                                             float(shapeRectTop()->multipliedValue()), width, height);
    element->valueSet("rect", framework::Variant(CoreGraphics::asCFArray(placed)));
    // Runs after the new rect is set, because the clamp starts from the centre that rect gives.
    // The position is corrected here, which is why left and top are not limited above.
    element->center(page->clampObjectWithinPage(element, element->center()));
  }
  UpdateSelectedPage();
}

void propertyEditor::bindDimensionHandlers() {
  bind("dimensionUnit_Change", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    // Changes the display, not the element: 72 points goes from 1 in to 2.54 cm. The call puts
    // displayingProperties back before it returns, so the test below sees the caller's state. A
    // unit set during a fill is shown but not saved.
    p.displayElementRect();
    if (p.displayingProperties) return;
    // The choice is kept for the next inspector.
    auto settings = std::make_shared<framework::Dictionary>();
    settings->setValue(framework::Variant(framework::String("dimensionUnit")),
                       framework::Variant(int32_t(p.dimensionUnit()->listIndex())));
    Preferences::setObjectforKey(framework::Variant(settings), "propertyEditor");
    Preferences::synchronize();
  });
  for (const char* field : {"shapeRectLeft", "shapeRectTop", "shapeRectWidth", "shapeRectHeight"})
    bind(std::string(field) + "_valueChanged",
         [](propertyEditor& p, framework::ui::RectControl&, int32_t) { p.setElementRect(); });

  bind("shapeRectAngle_valueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    if (p.canUpdate()) {
      const pageLayout::elementPtr element = p.myElement();
      // The element keeps its rotation in single precision.
      p.changeProperty("rotation", framework::Variant(float(clampedValue(*p.shapeRectAngle()))),
                       "Rotate " + element->elementTitle().toUTF8(), false);
    }
    // Outside the test, so the knob also follows the field when the element is not updated.
    followAngle(*p.shapeRectAngle(), *p.shapeRectAngleSlider());
  });
  bind("shapeRectAngleSlider_ValueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.angleKnobMoved(*p.shapeRectAngleSlider(), *p.shapeRectAngle());
  });
  bind("elementOpacity_valueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    // The element keeps its opacity in single precision.
    p.changeProperty("alpha", framework::Variant(float(clampedValue(*p.elementOpacity()) / 100)), "Change Opacity",
                     false);
  });
  bind("elementOpacity_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.elementOpacity()->setUcSlider(p.ucSliderControl1());
  });

  bind("arrangeControl_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t index) {
    // The segment index is also the index into arrangeCommands(), so an index past the end of that
    // list is dropped.
    if (p.displayingProperties || index < 0 || index >= int32_t(pageLayout::arrangeCommands().size())) return;
    const pageLayout::elementPtr element = p.myElement();
    const pageLayout::pagePtr page = element ? element->parent() : nullptr;
    if (!page) return;
    page->moveSelectedElement(pageLayout::arrangeCommands()[size_t(index)].moveCode);
    p.UpdateSelectedPage();
  });
  bind("arrangeControl_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    int32_t segment = 0;
    // Segments take their icon and help text in list order, the order the action handler uses to
    // look up moveCode. The counter advances even when a picture is missing, which keeps later
    // segments paired with their commands.
    for (const pageLayout::arrangeCommand& command : pageLayout::arrangeCommands()) {
      // A picture the application lacks leaves the segment without one.
      if (const Pixelbrae::PBPicturePtr picture = Pixelbrae::imageNamed(command.imageName))
        Pixelbrae::setIcon(p.arrangeControl(), segment,
                           Pixelbrae::softCopy(picture, kArrangeIconPoints, kArrangeIconPoints));
      tarnwell::setSegmentHelpTag(p.arrangeControl(), segment, command.text);
      ++segment;
    }
  });
}

}  // namespace propertyEditor
