// Where an element lands when it is placed, moved or resized: kept on the
// page and snapped to guides within reach, with the guide segments the
// editor shows during a drag.
#include <cmath>

#include "bridge/cocoa/Preferences.h"
#include "model/layoutDocument.h"
#include "model/page.h"
#include "platform/framework/Exceptions.h"

namespace pageLayout {

namespace {

// A target is within reach when the two coordinates differ by less than
// this many page units.
constexpr float kSnapDistance = 5;

// The comparison is strict: coordinates 4.9 apart are within reach, 5 apart are not.
bool withinReach(float a, float b) { return std::fabs(a - b) < kSnapDistance; }

// The rect serves as a pair of end points here: its last two values are x2 and y2, not a width and
// a height.
CoreGraphics::rect segment(float x1, float y1, float x2, float y2) { return CoreGraphics::makeRect(x1, y1, x2, y2); }

// How far the sides of an element's bounding box lie from its centre.
struct extents {
  // Four separate distances are kept because the centre need not be the middle of the box. They
  // turn a side's coordinate into a centre and back.
  float left, top, right, bottom;
};

}  // namespace

bool page::snappingDisabled() { return Preferences::boolForKey("disableSnapToGuides"); }

// Works out a centre and leaves moving the element to the caller. The snaps run in a fixed order,
// other elements, then the page's middle, then its edges, and a later one overwrites an earlier
// one on the same axis. X and Y snap independently.
CoreGraphics::pointPtr page::clampObjectWithinPage(const elementPtr& e, const CoreGraphics::pointPtr& proposed) {
  const char* operation = "pageLayout.page.clampObjectWithinPage";
  if (!e) throw framework::NilObjectException(std::string(operation) + " no element");
  if (!proposed) throw framework::NilObjectException(std::string(operation) + " no proposed centre");
  const CoreGraphics::size sheet = requirePageSize(operation);
  const float W = sheet.width, H = sheet.height;

  const CoreGraphics::rect box = e->boundingBox();
  const CoreGraphics::pointPtr c = e->center();
  // For a box at x = 10 with width 40 and a centre at 30, left is 20 and right is 20.
  const extents ext{c->X - box.x, c->Y - box.y, (box.x + box.width) - c->X, (box.y + box.height) - c->Y};

  const CoreGraphics::pointPtr R = CoreGraphics::makePoint(keptWithin(proposed->X, W), keptWithin(proposed->Y, H));
  if (snappingDisabled()) return R;
  guideLines.clear();

  // The box as it would lie at the proposed centre. It isn't recomputed when R snaps, so the side
  // tests below go on comparing the unsnapped position with each element.
  const CoreGraphics::rect moving =
      CoreGraphics::makeRect(R->X - ext.left, R->Y - ext.top, ext.left + ext.right, ext.top + ext.bottom);
  const float movingMidX = moving.x + moving.width * 0.5f, movingMidY = moving.y + moving.height * 0.5f;

  for (const elementPtr& other : item) {
    if (other == e) continue;
    const CoreGraphics::rect ob = other->boundingBox();
    const float oX = ob.x + ob.width * 0.5f, oY = ob.y + ob.height * 0.5f;
    // Left side to left side. With ob.x = 100, moving.x = 103 and ext.left = 20, the centre goes
    // from 123 to 120, which puts the box's left side at 100.
    if (withinReach(ob.x, moving.x)) {
      R->X = ob.x + ext.left;
      guideLines.push_back(segment(ob.x, oY, ob.x, movingMidY));
    }
    if (withinReach(ob.y, moving.y)) {
      R->Y = ob.y + ext.top;
      guideLines.push_back(segment(oX, ob.y, movingMidX, ob.y));
    }
    // For the far sides the extent is subtracted: a right side at 200 with ext.right = 30 gives a
    // centre of 170.
    if (withinReach(ob.x + ob.width, moving.x + moving.width)) {
      R->X = (ob.x + ob.width) - ext.right;
      guideLines.push_back(segment(ob.x + ob.width, oY, ob.x + ob.width, movingMidY));
    }
    if (withinReach(ob.y + ob.height, moving.y + moving.height)) {
      R->Y = (ob.y + ob.height) - ext.bottom;
      guideLines.push_back(segment(oX, ob.y + ob.height, movingMidX, ob.y + ob.height));
    }
    // Unlike the side tests, this one uses R as already snapped, so a side snap just above can
    // bring a centre into reach or take it out.
    if (withinReach(oX, R->X)) {
      R->X = oX;
      guideLines.push_back(segment(R->X, R->Y, oX, oY));
    }
    if (withinReach(oY, R->Y)) {
      R->Y = oY;
      guideLines.push_back(segment(R->X, R->Y, oX, oY));
    }
  }

  // The page's middle is tested after all the elements, so it wins over them; its guide spans the
  // whole page.
  if (withinReach(R->X, W * 0.5f)) {
    R->X = W * 0.5f;
    guideLines.push_back(segment(W * 0.5f, 0, W * 0.5f, H));
  }
  if (withinReach(R->Y, H * 0.5f)) {
    R->Y = H * 0.5f;
    guideLines.push_back(segment(0, H * 0.5f, W, H * 0.5f));
  }

  // The centres at which the box lies wholly on the page, edge to edge.
  const CoreGraphics::rect allowed =
      CoreGraphics::makeRect(ext.left, ext.top, W - (ext.left + ext.right), H - (ext.top + ext.bottom));
  // These are limits for the centre, not for the box. On a page 400 wide with extents of 20 on
  // both sides, allowed.x is 20 and the far limit 380, so a centre at 377 becomes 380. No guide is
  // added for the page's edges.
  if (withinReach(R->X, allowed.x)) R->X = allowed.x;
  if (withinReach(R->Y, allowed.y)) R->Y = allowed.y;
  if (withinReach(R->X, allowed.x + allowed.width)) R->X = allowed.x + allowed.width;
  if (withinReach(R->Y, allowed.y + allowed.height)) R->Y = allowed.y + allowed.height;
  return R;
}

// Snaps a single point rather than a box. With snapping disabled the caller gets its own pointer
// back, otherwise a clone, so the point passed in is not changed. The guides are cleared first
// either way.
CoreGraphics::pointPtr page::findGuidelinesForlocation(const CoreGraphics::pointPtr& location) {
  const char* operation = "pageLayout.page.findGuidelinesForlocation";
  if (!location) throw framework::NilObjectException(std::string(operation) + " no location");
  guideLines.clear();
  if (snappingDisabled()) return location;
  const CoreGraphics::size sheet = requirePageSize(operation);
  const float W = sheet.width, H = sheet.height;
  // All tests below use this fixed copy while R collects the results, so one snap can't bring the
  // next target into reach.
  const CoreGraphics::point P = *location;
  const CoreGraphics::pointPtr R = location->clone();

  const float midX = W * 0.5f, midY = H * 0.5f;
  if (withinReach(P.X, midX)) {
    R->X = midX;
    guideLines.push_back(segment(midX, 0, midX, H));
  }
  if (withinReach(P.Y, midY)) {
    R->Y = midY;
    guideLines.push_back(segment(0, midY, W, midY));
  }
  if (withinReach(P.X, 0)) R->X = 0;
  if (withinReach(P.Y, 0)) R->Y = 0;
  if (withinReach(P.X, W)) R->X = W;
  if (withinReach(P.Y, H)) R->Y = H;

  const selectedPiecePtr selection = requireDocument(operation)->selItem;
  // The selected element is left out, since the point would otherwise snap to that element's own
  // corners. Without a selection placing is nil and every element on the page is a target.
  const elementPtr placing = selection ? selection->piece : nullptr;
  for (const elementPtr& other : item) {
    if (other == placing) continue;
    for (const CoreGraphics::pointPtr& q :
         {other->topLeft, other->topRight, other->bottomRight, other->bottomLeft, other->center()}) {
      if (!q) throw framework::NilObjectException(std::string(operation) + " an element has no corner");
      const bool acrossX = withinReach(P.X, q->X), acrossY = withinReach(P.Y, q->Y);
      if (acrossX) R->X = q->X;
      if (acrossY) R->Y = q->Y;
      // The guide runs from the target to R as snapped so far. For P = (103, 50) and q = (100,
      // 200) only X is in reach, so R becomes (100, 50) and the guide is vertical.
      if (acrossX || acrossY) guideLines.push_back(segment(q->X, q->Y, R->X, R->Y));
    }
  }
  return R;
}

}  // namespace pageLayout
