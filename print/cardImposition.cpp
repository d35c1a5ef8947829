/*
 * Works out where a card's pages lie on one sheet side and which marks go with them. impose picks
 * a layout function by card type; it adds panels through a Placer and may set the guide rectangle,
 * which guideMarks later turns into line segments. Everything is computed from the request, with
 * no state kept between calls; a dropped panel is logged.
 */
#include "print/cardImposition.h"

#include <string>

#include "platform/framework/SystemLog.h"

namespace cardImposition {

namespace {

using Mervane2015::NSMakePoint;
using Mervane2015::NSMakeRect;

// Filters what the layout functions place: they name pages freely, and a page at or past pageCount
// is dropped here. A drawer can therefore index the card's pages by panel.page, as long as
// pageCount was their real number. It holds a reference to the layout, which must outlive it.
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
  const double cx = r.printWidth / 2, cy = r.printHeight / 2, w2 = r.pageWidth * 0.5, h2 = r.pageHeight * 0.5;
  place.add(r.side == 1 ? 0 : 2, r.landscapeCard ? 270 : 0, cx, cy);
  if (r.cardOrientation == cardSetup::orientationOption::square) {
    // The page rectangle widened by the margin on all four sides, so the marks stand outside the
    // page.
    layout.guide =
        NSMakeRect(cx - (w2 + r.margin), cy - (h2 + r.margin), r.pageWidth + 2 * r.margin, r.pageHeight + 2 * r.margin);
    layout.direction = guideDirection::horizontal;
  }
}

void halfFold(const sheetRequest& r, sheetLayout& layout, Placer& place) {
  const double cx = r.printWidth / 2, h2 = r.pageHeight * 0.5;
  // Half of the panel's extent along y. A portrait page is turned by 90 or 270, so its width runs
  // upwards: with a page 396 wide on a print area 792 high, the centres lie at 198 and 594.
  const double halfPanel = r.landscapeCard ? h2 : r.pageWidth * 0.5;
  const bool first = r.side == 1;
  if (r.landscapeCard) {
    place.add(first ? 3 : 2, 0, cx, halfPanel);
    place.add(first ? 0 : 1, first ? 180 : 0, cx, r.printHeight - halfPanel);
  } else {
    place.add(first ? 3 : 2, first ? 90 : 270, cx, halfPanel);
    place.add(first ? 0 : 1, first ? 90 : 270, cx, r.printHeight - halfPanel);
  }
  if (r.cardOrientation == cardSetup::orientationOption::square) {
    // Spans the full print height; across, it takes the page height, which runs sideways once the
    // page is turned.
    layout.guide = NSMakeRect(cx - (h2 + r.margin), 0, r.pageHeight + 2 * r.margin, r.printHeight);
    layout.direction = guideDirection::vertical;
  }
}

// The four pages share one side, so the request's side is not looked at and no guide is set. For a
// landscape card the pages are turned a quarter, which is why h2 measures across and w2 upwards.
void quarterFold(const sheetRequest& r, Placer& place) {
  const double w2 = r.pageWidth * 0.5, h2 = r.pageHeight * 0.5;
  if (r.landscapeCard) {
    place.add(2, 270, h2, w2);
    place.add(1, 270, h2, r.printHeight - w2);
    place.add(3, 90, r.printWidth - h2, w2);
    place.add(0, 90, r.printWidth - h2, r.printHeight - w2);
  } else {
    place.add(1, 0, w2, h2);
    place.add(2, 0, r.printWidth - w2, h2);
    place.add(0, 180, w2, r.printHeight - h2);
    place.add(3, 180, r.printWidth - w2, r.printHeight - h2);
  }
}

// Places pages 0, 3 and 2 from top to bottom, whichever side is asked for.
void triFold(const sheetRequest& r, sheetLayout& layout, Placer& place) {
  const double cx = r.printWidth / 2, cy = r.printHeight / 2;
  const double halfPanel = r.landscapeCard ? r.pageHeight * 0.5 : r.pageWidth * 0.5;
  const double panelDepth = r.landscapeCard ? r.pageHeight : r.pageWidth;
  if (r.landscapeCard) {
    place.add(0, 180, cx, r.printHeight - halfPanel);
    place.add(3, 0, cx, cy);
    place.add(2, 180, cx, halfPanel);
  } else {
    place.add(0, 90, cx, r.printHeight - halfPanel);
    place.add(3, 90, cx, cy);
    place.add(2, 90, cx, halfPanel);
  }
  // The guide's bottom and top edges enclose the middle panel, whatever the orientation. With a
  // print height of 792, a panel depth of 264 and no margin, they lie at 264 and 528.
  layout.guide = NSMakeRect(0, cy - (halfPanel + r.margin), r.printWidth, panelDepth + 2 * r.margin);
  layout.direction = guideDirection::horizontal;
}

}  // namespace

sheetLayout impose(const sheetRequest& request) {
  sheetLayout layout;
  Placer place(layout, request.pageCount);
  switch (request.cardType) {
    case cardSetup::cardTypeOption::fullSheet: fullSheet(request, layout, place); break;
    case cardSetup::cardTypeOption::halfFold: halfFold(request, layout, place); break;
    case cardSetup::cardTypeOption::quarterFold: quarterFold(request, place); break;
    case cardSetup::cardTypeOption::triFold: triFold(request, layout, place); break;
    default: break;  // no panel, no guide: the side stays blank
  }
  return layout;
}

// Marks come in pairs, two per edge, and strokeMarks in the print view counts on that order. A
// horizontal guide from x 100 with width 400 gives 100 to 147.52 and 452.48 to 500 on each of its
// two edges.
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
