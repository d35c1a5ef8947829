/*
 * Reads two system colours, converts them and keeps each in a global that changes only when its
 * own function runs again.
 */
#include "model/ringColors.h"

#include "bridge/cocoa/NSColor.h"
#include "platform/framework/Exceptions.h"

namespace pageLayout {

framework::Color highlightRingColor{0};
framework::Color dragRingColor{0};

namespace {

framework::Color frameworkColorOf(const NSColorPtr& color, const char* operation) {
  // Throwing here comes before the caller's assignment, so the ring keeps its former colour.
  if (!color) throw framework::NilObjectException(std::string(operation) + " the system gives no colour");
  return color->VelaColor();
}

}  // namespace

void init() { highlightRingColor = frameworkColorOf(NSColor::keyboardFocusIndicatorColor(), "pageLayout.init"); }

void updateDragRingColor() {
  dragRingColor = frameworkColorOf(NSColor::selectedControlColor(), "pageLayout.updateDragRingColor");
}

}  // namespace pageLayout
