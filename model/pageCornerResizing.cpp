// Resizing the selected element by one of its corner handles, or moving an
// end of a line, while the handle is dragged.
#include <cmath>

#include "graphics/graphicsMath.h"
#include "model/layoutDocument.h"
#include "model/page.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/InputState.h"

namespace pageLayout {

namespace {

using CoreGraphics::pointPtr;

// No side of the unrotated rectangle gets shorter than this.
constexpr float kMinimumSide = 20;
// A line end within this distance of the other end's X (or Y) takes it.
constexpr float kStraightenDistance = 5;

// One corner number: the corner that moves, the one that stays, which
// diagonal the other two corners are derived from, and the direction of
// the grabbed corner from the fixed one in the unrotated rectangle.
struct cornerRow {
  pointPtr element::*moved;
  pointPtr element::*fixed;
  bool fromTopLeftDiagonal;
  float towardsX;
  float towardsY;
};

const cornerRow kCornerRows[] = {
    {&element::topLeft, &element::bottomRight, true, -1, -1},
    {&element::topRight, &element::bottomLeft, false, 1, -1},
    {&element::bottomRight, &element::topLeft, true, 1, 1},
    {&element::bottomLeft, &element::topRight, false, -1, 1},
};

void completeRectangle(element& e, const cornerRow& row) {
  if (row.fromTopLeftDiagonal)
    e.calcTopRightAndBottomLeft();
  else
    e.calcTopLeftAndBottomRight();
}

// Where the corner lies with the element's turn about the centre undone;
// a corner on the centre stays on it.
pointPtr unrotated(const pointPtr& centre, const pointPtr& corner, float rotation) {
  const graphicsMath::distanceAndAngle m =
      graphicsMath::calcDistanceAndAngle(centre->X, centre->Y, corner->X, corner->Y);
  if (std::isnan(m.angle)) return centre->clone();
  return graphicsMath::convertLocation(centre, m.distance, m.angle - double(rotation));
}

}  // namespace

bool page::adjustCorner(const CoreGraphics::pointPtr& location, int32_t corner) {
  const char* operation = "pageLayout.page.adjustCorner";
  const layoutDocumentPtr document = requireDocument(operation);
  const selectedPiecePtr selection = document->selItem;
  if (!selection || !selection->piece)
    throw framework::NilObjectException(std::string(operation) + " no selected element");
  element& e = *selection->piece;
  const bool line = e.onlyTwoPoints;
  if (corner < 0 || corner > 3 || (line && corner != 0 && corner != 2))
    throw framework::OutOfBoundsException(std::string(operation) + " corner " + std::to_string(corner));
  const cornerRow& row = kCornerRows[corner];

  // A copy: the element keeps a point of its own.
  const pointPtr P = findGuidelinesForlocation(location)->clone();
  const CoreGraphics::rect before = e.boundingBox();

  if (line) {
    const CoreGraphics::size sheet = requirePageSize(operation);
    const pointPtr F = e.*row.fixed;
    if (!F) throw framework::NilObjectException(std::string(operation) + " the line has no fixed end");
    if (std::fabs(P->X - F->X) < kStraightenDistance) {
      P->X = F->X;
      guideLines.push_back(CoreGraphics::makeRect(P->X, P->Y, F->X, F->Y));
    }
    if (std::fabs(P->Y - F->Y) < kStraightenDistance) {
      P->Y = F->Y;
      guideLines.push_back(CoreGraphics::makeRect(P->X, P->Y, F->X, F->Y));
    }
    P->X = keptWithin(P->X, sheet.width);
    P->Y = keptWithin(P->Y, sheet.height);
    e.*row.moved = P;
    e.calcTopRightAndBottomLeft();
    return e.boundingBox() != before;
  }

  e.*row.moved = P;
  completeRectangle(e, row);

  const pointPtr C = e.center();
  const float r = e.rotation();
  const pointPtr TL = unrotated(C, e.topLeft, r), TR = unrotated(C, e.topRight, r), BR = unrotated(C, e.bottomRight, r);
  float width = TR->X - TL->X;
  float height = BR->Y - TR->Y;
  const bool shift = framework::shiftKeyDown();
  bool fix = shift;
  if (!(width >= kMinimumSide)) {
    width = kMinimumSide;
    fix = true;
  }
  if (!(height >= kMinimumSide)) {
    height = kMinimumSide;
    fix = true;
  }
  if (fix) {
    if (shift) {
      // A ratio that is no finite number (an element of no width when the
      // drag began) keeps the measured height.
      const float proportional = float(double(width) * double(selection->originalAspectRatio));
      if (std::isfinite(proportional)) height = proportional;
    }
    const graphicsMath::distanceAndAngle m =
        graphicsMath::calcDistanceAndAngle(0, 0, row.towardsX * width, row.towardsY * height);
    e.*row.moved = graphicsMath::convertLocation(e.*row.fixed, m.distance, m.angle + double(r));
    completeRectangle(e, row);
  }
  return e.boundingBox() != before;
}

}  // namespace pageLayout
