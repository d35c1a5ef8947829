#pragma once
// The record of a card's one current selection, held by the layout document
// as selItem (nil when nothing is selected) and never saved. A new record is
// made for each selection; it starts with every field zero, false or nil
// until the page that selects fills in piece, center, rotation and pageID.
// The card editor reads and updates it during each press, drag and release.
#include <cstdint>
#include <memory>

#include "graphics/Geometry.h"
#include "model/element.h"
#include "platform/framework/String.h"

namespace pageLayout {

struct selectedPiece {
  // The element's centre (page units) when the record was made.
  CoreGraphics::pointPtr center;
  // The press point minus the element's centre at the last press that
  // grabbed the element.
  CoreGraphics::pointPtr offset;
  // The element's rotation in degrees when the record was made.
  float rotation = 0;
  // The hit code of the last press (element::hitCode).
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
};

using selectedPiecePtr = std::shared_ptr<selectedPiece>;

}  // namespace pageLayout
