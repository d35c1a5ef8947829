// The outline panel's handlers (style, colour, weight, bevel) and the
// graphic panel's (scaling and the two flips).
#include <memory>

#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "images/graphicElement.h"
#include "inspector/propertyEditor.h"

namespace propertyEditor {

namespace {

constexpr int32_t kRowIconWidth = 48;
constexpr int32_t kRowIconHeight = 16;

}  // namespace

// Handlers get the editor as p instead of capturing it. In this method, those that write to the
// element return at once unless canUpdate() holds, and that test comes first because the code
// after it goes through myElement().
void propertyEditor::bindOutlineHandlers() {
  bind("borderType_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    // The row number doubles as the line style: row 2 gets the icon of style 2, and
    // borderType_Change stores 2 when it is picked. Reordering the popup's rows would change what
    // existing numbers mean.
    for (int32_t row = 0; row < p.borderType()->listCount(); ++row)
      Pixelbrae::setIcon(p.borderType(), row, makeLineStyleIcon(kRowIconWidth, kRowIconHeight, row));
  });
  bind("borderType_Change", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    if (!p.canUpdate() || !p.myElement()->border) return;
    // A popup choice passes true as the last argument, while the number fields below pass false.
    p.changeProperty("borderType", framework::Variant(p.borderType()->listIndex()), "Change Border Style", true);
  });
  bind("shapeBorderColor_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    if (!p.canUpdate() || !p.myElement()->border) return;
    p.changeColour(*p.shapeBorderColor(), "borderColor", kChangeBorderColor({}));
  });
  bind("shapeBorder_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    // ucSliderControl1 is one control shared by the number fields of several panels; each field is
    // given it when it opens.
    p.shapeBorder()->setUcSlider(p.ucSliderControl1());
  });
  bind("shapeBorder_valueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    if (!p.canUpdate() || !p.myElement()->border) return;
    // The clamped value is written, not the raw entry, so a number typed outside the field's range
    // does not reach the element.
    p.changeProperty("borderWidth", framework::Variant(clampedValue(*p.shapeBorder())), "Change Border Width", false);
  });
  bind("cornerBevel_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.cornerBevel()->setUcSlider(p.ucSliderControl1());
  });
  bind("cornerBevel_valueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    // Unlike the three border properties above, the bevel is written whether or not the element
    // has a border.
    if (!p.canUpdate()) return;
    p.changeProperty("bevel", framework::Variant(clampedValue(*p.cornerBevel())), "Adjusting Corner Bevel", false);
  });

  bind("graphicScaleMode_Change", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    if (!p.canUpdate()) return;
    // The list index is stored as the mode itself, and fillGraphicOptions() turns the same number
    // back into a row.
    p.changeProperty("scaleMode", framework::Variant(p.graphicScaleMode()->listIndex()), "Adjust Graphic Scaling",
                     true);
  });
  bind("graphicFlip_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    // templateIcon() gives null when the picture is missing or invalid. The segment then gets no
    // icon here, but its help tag is still set.
    if (const Pixelbrae::PBPicturePtr icon = templateIcon("flipHorizontally.png"))
      Pixelbrae::setIcon(p.graphicFlip(), 0, icon);
    tarnwell::setSegmentHelpTag(p.graphicFlip(), 0, "Flip the image left to right");
    if (const Pixelbrae::PBPicturePtr icon = templateIcon("flipVertically.png"))
      Pixelbrae::setIcon(p.graphicFlip(), 1, icon);
    tarnwell::setSegmentHelpTag(p.graphicFlip(), 1, "Flip to the image top to bottom");
  });
  bind("graphicFlip_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t index) {
    if (!p.canUpdate()) return;
    const auto graphic = std::dynamic_pointer_cast<pageLayout::graphicElement>(p.myElement());
    // Segment 0 is left to right and segment 1 top to bottom, the same order as in
    // graphicFlip_Open and fillGraphicOptions(). The cast gives null for an element that is not a
    // graphic, and then neither flip runs.
    if (graphic && index == 0) graphic->flipHorizontally();
    if (graphic && index == 1) graphic->flipVertically();
    p.UpdateSelectedPage();
  });
}

}  // namespace propertyEditor
