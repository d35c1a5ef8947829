#pragma once
// The record of a card's one current selection, held by the layout document
// as selItem (nil when nothing is selected) and never saved. A new record is
// made for each selection; it starts with every field zero, false or nil
// until the page that selects fills in piece, center, rotation and pageID.
// The card editor and the page's editing operations read and update it
// during each press, drag and release.
#include <cstdint>
#include <memory>

#include "graphics/Geometry.h"
#include "model/element.h"
#include "platform/framework/String.h"

namespace pageLayout {

class selectedPiece {
 public:
  // Where the selected element lies in its page's stacking order.
  enum zorderStatus : int32_t {
    // The only element of its page.
    kOnlyElement = 0,
    // Neither the bottom nor the top element.
    kInTheMiddle = 1,
    // The bottom element (first in the page's item).
    kAtTheBottom = 2,
    // The top element (last in the page's item).
    kAtTheTop = 3,
  };

  // The element's centre (page units) when the record was made, or when
  // the drag handling put a copy in place of the element.
  CoreGraphics::pointPtr center;
  // The press point minus the element's centre at the last press that
  // grabbed the element.
  CoreGraphics::pointPtr offset;
  // The element's rotation in degrees when the record was made.
  float rotation = 0;
  // Storage of hitLocation.
  int32_t mhitLocation = 0;
  // The selected element (held strongly).
  elementPtr piece;
  // The ID of the page that holds the element.
  framework::String pageID;
  // The tick count of the last press that can begin a double click; 0 when
  // none is pending.
  int32_t lastMouseDown = 0;
  // True while the element's content, not the element, is being edited.
  bool contentEditingMode = false;
  // True once the host was asked to show the inspector for this selection.
  bool shownInEditor = false;
  // Direction in degrees from the element's centre to the corner grabbed by
  // the last corner-handle press.
  float originalAngle = 0;
  // The element's height divided by its width when a drag began.
  float originalAspectRatio = 0;

  // The hit code of the last press that grabbed the element
  // (element::hitCode).
  int32_t hitLocation() const { return mhitLocation; }
  // Stores the code; for a corner code (1 to 4) of a record with an element
  // also stores in originalAngle the direction from the element's current
  // centre to that corner (topLeft, topRight, bottomRight, bottomLeft).
  // A corner on the centre counts as direction 0. Other codes leave
  // originalAngle as it is.
  void hitLocation(int32_t code);

  // The selected element's place in its page's item: the only one, at the
  // bottom (tested first), at the top, or in the middle. A record without
  // an element, or one whose element is on no page, raises
  // NilObjectException.
  zorderStatus zStatus() const;
};

using selectedPiecePtr = std::shared_ptr<selectedPiece>;

}  // namespace pageLayout
