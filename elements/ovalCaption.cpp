/*
 * Builds the oval balloon's outline in one path, the ellipse of the bounds first and the tail
 * triangle after it.
 */
#include "elements/ovalCaption.h"

#include "graphics/printErrorMessages.h"
#include "platform/framework/Localized.h"

namespace pageLayout {

framework::String ovalCaption::title(const std::string& language) {
  return framework::Localized::lookup("ovalCaption.title", "Oval Caption", language);
}

CoreGraphics::pathPtr ovalCaption::getPath(const paintAttributes& attributes) {
  tailGeometry tail;
  // The tail is worked out before a path is created, so a failure is reported without leaving a
  // half-built outline.
  if (!tailInDrawingSpace(attributes, tail)) {
    printErrorMessages::postMessage("pageLayout.ovalCaption.getPath", "Unable to create a new CGPath.");
    return nullptr;
  }
  CoreGraphics::pathPtr outline = CoreGraphics::createPath();
  outline->addOval(attributes.bounds);
  addTailTriangle(outline, tail, attributes.bounds);
  return outline;
}

}  // namespace pageLayout
