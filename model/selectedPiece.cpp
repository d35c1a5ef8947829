/*
 * Works out two facts about the selected element. The direction to a grabbed corner is computed at
 * the press and stored, so it stays put while the element turns; the stacking place is read afresh
 * from the page on each call.
 */
#include "model/selectedPiece.h"

#include <cmath>

#include "graphics/graphicsMath.h"
#include "model/page.h"
#include "platform/framework/Exceptions.h"

namespace pageLayout {

void selectedPiece::hitLocation(int32_t code) {
  // Stored before any check, so the new code stays even if the missing corner below raises.
  mhitLocation = code;
  if (!piece) return;
  CoreGraphics::pointPtr corner;
  switch (code) {
    case element::kHitTopLeft: corner = piece->topLeft; break;
    case element::kHitTopRight: corner = piece->topRight; break;
    case element::kHitBottomRight: corner = piece->bottomRight; break;
    case element::kHitBottomLeft: corner = piece->bottomLeft; break;
    default: return;
  }
  if (!corner) throw framework::NilObjectException("pageLayout.selectedPiece.hitLocation the element has no corner");
  const CoreGraphics::pointPtr c = piece->center();
  const float a = graphicsMath::angle(c->X, c->Y, corner->X, corner->Y);
  // A corner on the centre (a collapsed element) has no direction: 0, as
  // the element's own geometry counts it.
  originalAngle = std::isnan(a) ? 0 : a;
}

selectedPiece::zorderStatus selectedPiece::zStatus() const {
  if (!piece) throw framework::NilObjectException("pageLayout.selectedPiece.zStatus no element");
  const std::shared_ptr<page> holder = piece->parent();
  if (!holder) throw framework::NilObjectException("pageLayout.selectedPiece.zStatus the element is on no page");
  const std::vector<elementPtr>& items = holder->item;
  // Must come first: it keeps front() and back() off an empty vector, and a lone element would
  // otherwise be reported as the bottom one.
  if (items.size() <= 1) return kOnlyElement;
  if (items.front() == piece) return kAtTheBottom;
  if (items.back() == piece) return kAtTheTop;
  return kInTheMiddle;
}

}  // namespace pageLayout
