// The page's handling of the card editor's presses and releases, and the
// selection they make.
#include "bridge/cf/CoreFoundation.h"
#include "graphics/graphicsMath.h"
#include "model/layoutDocument.h"
#include "model/page.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/InputState.h"

namespace pageLayout {

// The offset is removed before dividing by scale, so drawOffSet is in the same units as x and y,
// not in page units. With x = 250, an X offset of 50 and scale 2, the page coordinate is (250 -
// 50) / 2 = 100. Without a drawOffSet the origin counts as 0. A scale of 0 gives no usable point.
CoreGraphics::pointPtr page::convertMouseLocation(int32_t x, int32_t y, double scale) {
  const double originX = drawOffSet ? double(drawOffSet->X) : 0;
  const double originY = drawOffSet ? double(drawOffSet->Y) : 0;
  return CoreGraphics::makePoint(float((double(x) - originX) / scale), float((double(y) - originY) / scale));
}

bool page::MouseDown(int32_t x, int32_t y, double scale) {
  const layoutDocumentPtr document = requireDocument("pageLayout.page.MouseDown");
  const CoreGraphics::pointPtr location = convertMouseLocation(x, y, scale);
  lastMouseLocation = location;
  draggingStatus = 0;

  elementPtr hit;
  int32_t code = element::kHitNothing;
  // Runs from the last element to the first, because the last in item lies on top, and stops at
  // the first hit. With three elements it tries 2, 1, 0; with none the body never runs and the
  // press counts as a miss.
  for (size_t n = item.size(); n-- > 0 && code == element::kHitNothing;) {
    code = item[n]->hitPoint(location, false);
    if (code != element::kHitNothing) hit = item[n];
  }
  if (!hit) {
    document->selItem = nullptr;
    return false;
  }

  const selectedPiecePtr selection = document->selItem;
  // Elements are compared by identity, so a press on a different element always starts a new
  // record.
  if (!selection || selection->piece != hit) {
    // selectItem replaces the document's record, so it has to be fetched again; selection still
    // points to the old one.
    selectItem(hit);
    const selectedPiecePtr made = document->selItem;
    made->offset = graphicsMath::calcOffset(location, hit->center());
    made->hitLocation(code);
    made->contentEditingMode = false;
    return true;
  }

  // A press on the element that is already selected.
  const int32_t now = framework::Ticks();
  if (framework::ticksBetween(selection->lastMouseDown, now) < CoreFoundation::DoubleClickTime()) {
    // selection->hitLocation() is still the code of an earlier press here, as the new one is
    // stored further down. Content editing toggles only if both codes are the body, so a quick
    // press on a handle doesn't switch it.
    if (hit->handleContentMouseEvents && code == selection->hitLocation() && code == element::kHitBody)
      selection->contentEditingMode = !selection->contentEditingMode;
    selection->lastMouseDown = 0;
  } else {
    selection->lastMouseDown = now;
  }
  // Tested after the toggle: the press that turns editing on already goes to the content, while
  // the one that turns it off goes on to grab the element.
  if (selection->contentEditingMode) {
    hit->handleMouseDown(location, scale);
    return true;
  }
  selection->hitLocation(code);
  selection->lastMouseDown = now;
  selection->offset = graphicsMath::calcOffset(location, hit->center());
  return true;
}

// The record is filled in before the document gets it. Fields not set here start at their
// defaults, so a new selection is never in content editing.
void page::selectItem(const elementPtr& e) {
  if (!e) throw framework::NilObjectException("pageLayout.page.selectItem no element");
  const layoutDocumentPtr document = requireDocument("pageLayout.page.selectItem");
  auto record = std::make_shared<selectedPiece>();
  record->piece = e;
  record->center = e->center();
  record->rotation = e->rotation();
  record->pageID = ID;
  document->selItem = record;
}

void page::MouseUp(int32_t x, int32_t y, double scale) {
  const layoutDocumentPtr document = parent();
  if (!document || !document->selItem) return;
  const selectedPiecePtr selection = document->selItem;
  if (selection->contentEditingMode && selection->piece)
    selection->piece->handleMouseUp(convertMouseLocation(x, y, scale), scale);
  draggingStatus = 0;
  canDrawGuidelines = false;
  guideLines.clear();
}

}  // namespace pageLayout
