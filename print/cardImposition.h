#pragma once
// The imposition of a card's pages on one side of the printer's sheet: by
// card type, card orientation and sheet side, where each page (a panel)
// lies, turned by how much, and which fold or crop marks the side carries.
// Pure: it computes, the print view draws (cardprinter).
//
// The working frame has its origin at the lower left of the print area and
// its y axis upwards; printWidth × printHeight is the print area with the
// sheet standing upright (a landscape sheet's print size exchanged). Pages are addressed
// by index: 0 front, 1 inside left (inside top for a landscape card),
// 2 inside message, 3 back.
#include <cstdint>
#include <vector>

#include "bridge/cocoa/Mervane2015Geometry.h"
#include "model/cardSetup.h"

namespace cardImposition {

// One panel placed on the sheet side.
struct pageContainer {
  // The index of the card page drawn in it.
  int32_t page = 0;
  // Counter-clockwise turn in the working frame: 0, 90, 180 or 270.
  int32_t rotation = 0;
  // The panel's centre in the working frame, points.
  Mervane2015::TQPoint64 center;
};

enum class guideDirection { horizontal, vertical };

// What is asked of one sheet side.
struct sheetRequest {
  // A type outside the list leaves the side blank.
  cardSetup::cardTypeOption cardType = cardSetup::cardTypeOption::halfFold;
  // Square cards get crop marks; the landscape flag says landscape.
  cardSetup::orientationOption cardOrientation = cardSetup::orientationOption::portrait;
  bool landscapeCard = false;
  // 1 the sheet's first side; every other value the second.
  int32_t side = 1;
  // The print area in the working frame, points.
  double printWidth = 0;
  double printHeight = 0;
  // One card page, unrotated, and the sheet margin, points.
  double pageWidth = 0;
  double pageHeight = 0;
  double margin = 0;
  // How many pages the card has: a panel whose page is past them is left
  // out (logged).
  int32_t pageCount = 4;
};

struct sheetLayout {
  // In drawing order.
  std::vector<pageContainer> panels;
  // All zero when the side has no marks.
  Mervane2015::TQRect64 guide;
  guideDirection direction = guideDirection::horizontal;
  bool hasGuides() const { return guide.size.width > 0 || guide.size.height > 0; }
};

sheetLayout impose(const sheetRequest& request);

// One straight mark from (x1, y1) to (x2, y2).
struct markSegment {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// The length of a mark: 0.66 inch.
inline constexpr double kMarkLength = 47.52;

// The marks along the guide rectangle: for horizontal marks, on its bottom
// then its top edge, one from each end inwards; for vertical ones, on its
// left then its right edge. Empty when the layout has no guides.
std::vector<markSegment> guideMarks(const sheetLayout& layout);

}  // namespace cardImposition
