// The fill panel's handlers: the two colour wells, the style segments with
// their icons, and the gradient angle field with its knob.
#include <memory>

#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/PixelbraePicture.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "graphics/context.h"
#include "inspector/propertyEditor.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGColorSpace.h"
#include "platform/coregraphics/CGGradient.h"
#include "platform/framework/ScopeExit.h"
#include "platform/framework/ui/Picture.h"

namespace propertyEditor {

namespace {

// Connects the fill controls to the element's fill properties and draws the two style icons in
// memory when the segment control opens. The handlers pass new values to changeColour or
// changeProperty, and then bring the dependent controls into line. The icon helpers share one
// pattern: paint a square picture, outline it, and wrap it at its size in points.
constexpr int32_t kStyleIconPixels = 28;
// Half the pixel size, which gives two pixels to the point and keeps the icons sharp on
// high-resolution screens.
constexpr float kStyleIconPoints = 14;

// Lines run to size - 1, the last pixel inside the picture: for 28 pixels the coordinates go from
// 0 to 27. A line at 28 would fall outside.
void outline(const framework::ui::GraphicsPtr& g, int32_t size) {
  g->setForeColor(framework::Color::rgb(102, 102, 102));
  g->drawLine(0, 0, size - 1, 0);
  g->drawLine(size - 1, 0, size - 1, size - 1);
  g->drawLine(0, size - 1, size - 1, size - 1);
  g->drawLine(0, 0, 0, size - 1);
}

Pixelbrae::PBPicturePtr styleIcon(const framework::ui::PicturePtr& picture) {
  auto icon = std::make_shared<Pixelbrae::PBPicture>(picture, nullptr);
  icon->setSize(kStyleIconPoints, kStyleIconPoints);
  return icon;
}

Pixelbrae::PBPicturePtr solidIcon() {
  auto picture = std::make_shared<framework::ui::Picture>(kStyleIconPixels, kStyleIconPixels);
  const framework::ui::GraphicsPtr g = picture->graphics();
  g->setForeColor(framework::Color::rgb(255, 255, 255));
  // Filled before the outline is drawn, since the fill covers the edge pixels too.
  g->fillRect(0, 0, kStyleIconPixels, kStyleIconPixels);
  outline(g, kStyleIconPixels);
  return styleIcon(picture);
}

// White at the top edge to light grey at the bottom, in sRGB.
void drawGradient(const framework::ui::GraphicsPtr& g) {
  using namespace coregraphics;
  const CoreGraphics::contextPtr context = CoreGraphics::createContextWithGraphics(g);
  // Objects from Create functions belong to the caller, so a ScopeExit is set up for their
  // release. The guards run in reverse order: gradient, array, colours, then colour space.
  CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceSRGB);
  framework::ScopeExit releaseSpace([&] { CGColorSpaceRelease(space); });
  const float white[] = {1, 1, 1, 1};
  // Components run from 0 to 1 with alpha last, so 170 becomes about 0.667.
  const float grey[] = {170.0f / 255, 170.0f / 255, 170.0f / 255, 1};
  CGColorRef top = CGColorCreate(space, white);
  CGColorRef bottom = CGColorCreate(space, grey);
  framework::ScopeExit releaseColours([&] {
    CGColorRelease(top);
    CGColorRelease(bottom);
  });
  const corefoundation::CFTypeRef colours[] = {top, bottom};
  // With kCFTypeArrayCallBacks the array retains the colours itself, so its references are
  // separate from the two released above.
  corefoundation::CFArrayRef array =
      corefoundation::CFArrayCreate(nullptr, colours, 2, &corefoundation::kCFTypeArrayCallBacks);
  framework::ScopeExit releaseArray([&] { corefoundation::CFRelease(array); });
  const CGFloat locations[] = {0.0, 1.0};
  CGGradientRef gradient = CGGradientCreateWithColors(space, array, locations);
  framework::ScopeExit releaseGradient([&] { CGGradientRelease(gradient); });
  // Quartz counts y upwards from the bottom, so starting at 28 puts location 0, white, at the top
  // edge. The line spans the full height, so no options are needed to paint beyond its ends.
  CGContextDrawLinearGradient(context->ID(), gradient, CGPointMake(0, kStyleIconPixels), CGPointMake(0, 0), 0);
}

Pixelbrae::PBPicturePtr gradientIcon() {
  auto picture = std::make_shared<framework::ui::Picture>(kStyleIconPixels, kStyleIconPixels);
  drawGradient(picture->graphics());
  // Comes after the gradient, which would otherwise paint over the border.
  outline(picture->graphics(), kStyleIconPixels);
  return styleIcon(picture);
}

}  // namespace

void propertyEditor::bindFillHandlers() {
  bind("shapeColor_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.changeColour(*p.shapeColor(), "fillColor", kChangeFillColor({}));
  });
  bind("fillSecondColor_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.changeColour(*p.fillSecondColor(), "fillSecondColor", kChangeGradientColor({}));
  });
  bind("fillGradientAngle_valueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    const pageLayout::elementPtr element = p.myElement();
    // canUpdate() is tested first, before element is dereferenced. An element without a fill keeps
    // its properties, and the knob below still follows the field.
    if (p.canUpdate() && element->fill) {
      // Whole degrees: a fraction typed is dropped.
      const int32_t degrees = int32_t(clampedValue(*p.fillGradientAngle()));
      p.changeProperty("fillGradientDirection", framework::Variant(degrees), "Change Gradient Direction", false);
    }
    followAngle(*p.fillGradientAngle(), *p.fillGradientAngleSlider());
  });
  bind("fillGradientAngleSlider_ValueChanged", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    p.angleKnobMoved(*p.fillGradientAngleSlider(), *p.fillGradientAngle());
  });
  bind("fillStyle_Action", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    // The segment index is stored directly as fillType, so the segments must keep the order of its
    // values.
    if (p.canUpdate() && p.myElement()->fill)
      p.changeProperty("fillType", framework::Variant(tarnwell::listindex(p.fillStyle())), "Change Fill Style", true);
    // Runs even when nothing was changed, so the options shown match the selected style during a
    // fill as well.
    p.updateFillOptions();
  });
  bind("fillStyle_Open", [](propertyEditor& p, framework::ui::RectControl&, int32_t) {
    // Segment 0 is the solid style and 1 the gradient; icons and help texts must stay in step with
    // the numbers the action handler stores.
    Pixelbrae::setIcon(p.fillStyle(), 0, solidIcon());
    tarnwell::setSegmentHelpTag(p.fillStyle(), 0, "Solid Color");
    Pixelbrae::setIcon(p.fillStyle(), 1, gradientIcon());
    tarnwell::setSegmentHelpTag(p.fillStyle(), 1, "Gradient");
  });
}

}  // namespace propertyEditor
