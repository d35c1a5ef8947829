// The shadow panel's handlers (colour, distance, blur, direction and its
// knob) and the endings panel's (the two arrow-head popups).
#include <memory>

#include "bridge/cocoa/PixelbraeDrawing.h"
#include "elements/lineElement.h"
#include "inspector/propertyEditor.h"
#include "model/undoControl.h"
#include "platform/framework/Exceptions.h"

namespace propertyEditor {

namespace {

constexpr int32_t kRowIconWidth = 48;
constexpr int32_t kRowIconHeight = 16;

}  // namespace

// The shadow's number fields go through changeProperty() with a property key and a clamped value.
// The arrow heads take their own route through the arrowHead function below.
void propertyEditor::bindShadowHandlers() {
  bind("elementDropShadowColor_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.changeColour(*p.elementDropShadowColor(), "shadowColor", kChangeShadowColor({}));
  });
  bind("shadowDistance_valueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.changeProperty("shadowDistance", framework::Variant(clampedValue(*p.shadowDistance())), "Change Shadow Distance",
                     false);
  });
  bind("shadowBlur_valueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.changeProperty("shadowBlur", framework::Variant(clampedValue(*p.shadowBlur())), "Change Shadow Blur", false);
  });
  bind("shadowAngle_valueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    // The element keeps the direction in single precision.
    p.changeProperty("shadowAngle", framework::Variant(float(clampedValue(*p.shadowAngle()))),
                     "Change Shadow Direction", false);
    // Typing in the field moves the knob. The knob's own handler below works the other way, with
    // the same two controls passed in the opposite order.
    followAngle(*p.shadowAngle(), *p.shadowAngleSlider());
  });
  bind("shadowAngleSlider_ValueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.angleKnobMoved(*p.shadowAngleSlider(), *p.shadowAngle());
  });
  bind("shadowDistance_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    // Distance and blur share the same slider control, given to each field when it opens. The
    // angle gets no slider here, as it has the knob.
    p.shadowDistance()->setUcSlider(p.ucSliderControl1());
  });
  bind("shadowBlur_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.shadowBlur()->setUcSlider(p.ucSliderControl1());
  });

  // An arrow head is one step at once on the window's engine; an edit still
  // pending in the inspector's manager is committed first so that the
  // steps stay in the order they were made.
  auto arrowHead = [](propertyEditor& p, popup& menu, const char* key, const char* caption,
                      int32_t pageLayout::lineElement::*head) {
    // The head argument is a pointer to a member, so one function serves both ends of the line.
    // The key must name the same field: the undo engine stores by key, while the new value is
    // written through the pointer.
    if (!p.canUpdate()) return;
    const auto line = std::dynamic_pointer_cast<pageLayout::lineElement>(p.myElement());
    // Choosing the head already in place does nothing: with a stored 2, picking row 2 returns
    // here, while row 3 goes on to record a step and write 3.
    if (!line || (*line).*head == menu.listIndex()) return;
    // This engine comes from the line itself and is not the inspector's p.undoEngine(), which is
    // why the two have to be kept in step below.
    const undoControlPtr engine = line->undoEngine();
    // Thrown before anything is committed or written, so the line keeps its old head.
    if (!engine) throw framework::NilObjectException("propertyEditor: the line has no undo engine");
    // The inspector's manager may be absent, in which case there is nothing pending to commit.
    if (p.undoEngine()) p.undoEngine()->commitPending();
    // Must come before the assignment below, while the line still holds the old head for the
    // engine to store.
    engine->storeValue(line, key, caption, true);
    (*line).*head = menu.listIndex();
    p.UpdateSelectedPage();
  };
  // arrowHead is captured by copy, because the local variable is gone by the time the popup raises
  // Change. A capture by reference would dangle.
  bind("lineArrowHeadStart_Change", [arrowHead](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    arrowHead(p, *p.lineArrowHeadStart(), "startArrowHead", "Change Starting Arrow Head",
              &pageLayout::lineElement::startArrowHead);
  });
  bind("lineArrowHeadEnd_Change", [arrowHead](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    arrowHead(p, *p.lineArrowHeadEnd(), "endArrowHead", "Change Ending Arrow Head",
              &pageLayout::lineElement::endArrowHead);
  });
  bind("lineArrowHeadStart_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    // The row number is the arrow shape, the same number that the Change handler stores. The start
    // popup varies the third argument and keeps the other end at 0; the end popup below does the
    // reverse.
    for (int32_t row = 0; row < p.lineArrowHeadStart()->listCount(); ++row)
      Pixelbrae::setIcon(p.lineArrowHeadStart(), row, MakeArrowIcon(kRowIconWidth, kRowIconHeight, row, 0));
  });
  bind("lineArrowHeadEnd_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    for (int32_t row = 0; row < p.lineArrowHeadEnd()->listCount(); ++row)
      Pixelbrae::setIcon(p.lineArrowHeadEnd(), row, MakeArrowIcon(kRowIconWidth, kRowIconHeight, 0, row));
  });
}

}  // namespace propertyEditor
