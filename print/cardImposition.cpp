#include "print/cardImposition.h"

#include <string>

#include "platform/framework/SystemLog.h"

namespace cardImposition {

namespace {

using Mervane2015::NSMakePoint;
using Mervane2015::NSMakeRect;

class Placer {
 public:
  Placer(sheetLayout& layout, int32_t pageCount) : layout_(layout), pageCount_(pageCount) {}
  void add(int32_t page, int32_t rotation, double x, double y) {
    if (page >= pageCount_) {
      framework::SystemLog::log("cardImposition.impose left panel of page " + std::to_string(page) +
                                " blank: the card has " + std::to_string(pageCount_) + " pages");
      return;
    }
    layout_.panels.push_back(pageContainer{page, rotation, NSMakePoint(x, y)});
  }

 private:
  sheetLayout& layout_;
  int32_t pageCount_;
};

void fullSheet(const sheetRequest& r, sheetLayout& layout, Placer& place) {
  const double cx = r.W / 2, cy = r.H / 2, w2 = r.w * 0.5, h2 = r.h * 0.5;
  place.add(r.side == 1 ? 0 : 2, r.landscapeCard ? 270 : 0, cx, cy);
  if (r.cardOrientation == 1) {
    layout.guide = NSMakeRect(cx - (w2 + r.m), cy - (h2 + r.m), r.w + 2 * r.m, r.h + 2 * r.m);
    layout.direction = guideDirection::horizontal;
  }
}

void halfFold(const sheetRequest& r, sheetLayout& layout, Placer& place) {
  const double cx = r.W / 2, h2 = r.h * 0.5;
  const double d = r.landscapeCard ? h2 : r.w * 0.5;
  const bool first = r.side == 1;
  if (r.landscapeCard) {
    place.add(first ? 3 : 2, 0, cx, d);
    place.add(first ? 0 : 1, first ? 180 : 0, cx, r.H - d);
  } else {
    place.add(first ? 3 : 2, first ? 90 : 270, cx, d);
    place.add(first ? 0 : 1, first ? 90 : 270, cx, r.H - d);
  }
  if (r.cardOrientation == 1) {
    layout.guide = NSMakeRect(cx - (h2 + r.m), 0, r.h + 2 * r.m, r.H);
    layout.direction = guideDirection::vertical;
  }
}

void quarterFold(const sheetRequest& r, Placer& place) {
  const double w2 = r.w * 0.5, h2 = r.h * 0.5;
  if (r.landscapeCard) {
    place.add(2, 270, h2, w2);
    place.add(1, 270, h2, r.H - w2);
    place.add(3, 90, r.W - h2, w2);
    place.add(0, 90, r.W - h2, r.H - w2);
  } else {
    place.add(1, 0, w2, h2);
    place.add(2, 0, r.W - w2, h2);
    place.add(0, 180, w2, r.H - h2);
    place.add(3, 180, r.W - w2, r.H - h2);
  }
}

void triFold(const sheetRequest& r, sheetLayout& layout, Placer& place) {
  const double cx = r.W / 2, cy = r.H / 2;
  const double d = r.landscapeCard ? r.h * 0.5 : r.w * 0.5;
  const double e = r.landscapeCard ? r.h : r.w;
  if (r.landscapeCard) {
    place.add(0, 180, cx, r.H - d);
    place.add(3, 0, cx, cy);
    place.add(2, 180, cx, d);
  } else {
    place.add(0, 90, cx, r.H - d);
    place.add(3, 90, cx, cy);
    place.add(2, 90, cx, d);
  }
  layout.guide = NSMakeRect(0, cy - (d + r.m), r.W, e + 2 * r.m);
  layout.direction = guideDirection::horizontal;
}

}  // namespace

sheetLayout impose(const sheetRequest& request) {
  sheetLayout layout;
  Placer place(layout, request.pageCount);
  switch (request.cardType) {
    case 0: fullSheet(request, layout, place); break;
    case 1: halfFold(request, layout, place); break;
    case 2: quarterFold(request, place); break;
    case 3: triFold(request, layout, place); break;
    default: break;  // no panel, no guide: the side stays blank
  }
  return layout;
}

std::vector<markSegment> guideMarks(const sheetLayout& layout) {
  std::vector<markSegment> marks;
  if (!layout.hasGuides()) return marks;
  const double x = layout.guide.origin.x, y = layout.guide.origin.y;
  const double width = layout.guide.size.width, height = layout.guide.size.height;
  if (layout.direction == guideDirection::horizontal) {
    for (double edge : {y, y + height}) {
      marks.push_back({x, edge, x + kMarkLength, edge});
      marks.push_back({x + width - kMarkLength, edge, x + width, edge});
    }
  } else {
    for (double edge : {x, x + width}) {
      marks.push_back({edge, y, edge, y + kMarkLength});
      marks.push_back({edge, y + height - kMarkLength, edge, y + height});
    }
  }
  return marks;
}

}  // namespace cardImposition
