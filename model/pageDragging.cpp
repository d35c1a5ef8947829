// The page's handling of the card editor's drag events: the drag threshold,
// duplicating by drag, and resizing, rotating, moving and point dragging by
// the hit code of the press.
#include <cmath>
#include <cstdlib>

#include "graphics/graphicsMath.h"
#include "model/elementFactory.h"
#include "model/layoutDocument.h"
#include "model/page.h"
#include "model/undoControl.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/InputState.h"

namespace pageLayout {

namespace {

// How far, in page units, the pointer must move from the press (strictly)
// before a drag starts.
constexpr float kDragThreshold = 3;
// With Shift, rotations go in steps of this many degrees.
constexpr double kRotationStep = 15;

void rotateByPointer(element& e, const CoreGraphics::pointPtr& location) {
  const CoreGraphics::pointPtr c = e.center();
  float a = graphicsMath::angle(c->X, c->Y, location->X, location->Y);
  // The pointer on the centre gives no direction: the rotation stays.
  if (std::isnan(a)) return;
  if (framework::shiftKeyDown()) a = float(std::floor(double(a) / kRotationStep) * kRotationStep);
  if (e.rotation() != a) e.rotation(a);
}

}  // namespace

void page::duplicateSelectedElement(selectedPiece& selection) {
  const elementPtr original = selection.piece;
  const std::shared_ptr<undoControl> engine = original->undoEngine();
  const elementPtr copy = createElementWithCFDictionary(original->settings());
  if (!copy) throw framework::NilObjectException("pageLayout.page.MouseDrag the element factory made no copy");
  copy->recreateID();
  addElement(copy);
  copy->undoEngine(engine);
  selection.piece = copy;
  selection.center = copy->center();
  selection.rotation = copy->rotation();
  selection.pageID = ID;
  selection.shownInEditor = false;
  engine->createObject(framework::Variant(copy), framework::String("Duplicate ") + copy->elementTitle());
}

bool page::MouseDrag(int32_t x, int32_t y, double scale) {
  const CoreGraphics::pointPtr location = convertMouseLocation(x, y, scale);
  const layoutDocumentPtr document = parent();
  if (!document || !document->selItem) return false;
  const selectedPiecePtr selection = document->selItem;
  if (selection->contentEditingMode)
    return selection->piece ? selection->piece->handleMouseDrag(location, scale) : false;

  if (draggingStatus == 0) {
    if (!lastMouseLocation || !(graphicsMath::distance(location, lastMouseLocation) > kDragThreshold)) return true;
    const bool copyKey = framework::optionKeyDown() || framework::controlKeyDown();
    // Without an undo engine the copy could not be taken back: the drag
    // moves the element itself.
    if (copyKey && selection->hitLocation() == element::kHitBody && selection->piece && selection->piece->undoEngine())
      duplicateSelectedElement(*selection);
    draggingStatus = 1;
    canDrawGuidelines = true;
    if (selection->piece) selection->originalAspectRatio = selection->piece->Height() / selection->piece->Width();
    return true;
  }

  const elementPtr e = selection->piece;
  if (!e) return true;
  const int32_t code = selection->hitLocation();
  if (code >= element::kHitTopLeft && code <= element::kHitBottomLeft) {
    adjustCorner(location, code - 1);
  } else if (code == element::kHitRotation) {
    rotateByPointer(*e, location);
  } else if (code == element::kHitBody) {
    const CoreGraphics::pointPtr proposed =
        selection->offset ? graphicsMath::addOffset(location, selection->offset) : location->clone();
    const CoreGraphics::pointPtr placed = clampObjectWithinPage(e, proposed);
    if (framework::shiftKeyDown() && selection->center) {
      const CoreGraphics::point& from = *selection->center;
      if (std::fabs(placed->Y - from.Y) < std::fabs(placed->X - from.X))
        placed->Y = from.Y;
      else
        placed->X = from.X;
    }
    const CoreGraphics::pointPtr now = e->center();
    if (now->X != placed->X || now->Y != placed->Y) e->center(placed);
  } else {
    e->handleUpdateAdditionalPoint(code, location);
  }
  return true;
}

}  // namespace pageLayout
