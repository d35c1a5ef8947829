#pragma once
// The abstract base of every item a card page holds: shapes, lines, text
// boxes, balloons, clip-art and framed photos. A new element has a random
// object identifier, is not hidden and belongs to no page.
//
// The page holds its elements strongly and each element names its page
// weakly: parent reads nil once the page is gone. Assigning parent does not
// put the element into the page's list; the page's addElement does both.
#include <cstdint>
#include <memory>
#include <string>

#include "graphics/Geometry.h"
#include "graphics/context.h"
#include "graphics/paintAttributes.h"
#include "model/serializableObject.h"

class undoControl;

namespace pageLayout {

class page;
class element;
using elementPtr = std::shared_ptr<element>;

class element : public serializableObject {
 public:
  // Hit codes of hitPoint.
  enum hitCode : int32_t {
    kHitNothing = 0,
    // 1 to 4 the corner handles from the top left clockwise, 5 the rotation
    // handle.
    kHitTopLeft = 1,
    kHitTopRight = 2,
    kHitBottomRight = 3,
    kHitBottomLeft = 4,
    kHitRotation = 5,
    kHitBody = 6,
    kHitContent = 7,
    // 20 + i: the element's additional point i.
    kHitAdditionalPoint = 20,
  };

  // A random object identifier.
  element() = default;
  ~element() override = default;

  // True while another view stands in for the element (the in-place text
  // editor hides the text element it edits); the page drawing skips it.
  bool hidden = false;

  // The page that holds the element, or nil when none was set or it is gone.
  std::shared_ptr<page> parent() const { return mparent.lock(); }
  // Stores a new weak reference (nil included); the page's list is not
  // changed.
  void parent(const std::shared_ptr<page>& holder) { mparent = holder; }

  // The undo engine that records the element's changes, or nil when none was
  // set or it is gone. The element holds it weakly.
  std::shared_ptr<undoControl> undoEngine() const { return mundoEngine.lock(); }
  void undoEngine(const std::shared_ptr<undoControl>& engine) { mundoEngine = engine; }

  // Draws the element at the attributes' scale: saves the context's state,
  // moves and turns it into the element's own space (a two-point element
  // stays in page space), applies the opacity and blend mode, sets the
  // attributes' bounds to (0, 0, width × scale, height × scale), paints and
  // restores the state. Errors raised while painting reach the caller.
  virtual void Draw(const CoreGraphics::contextPtr& context, paintAttributes& attributes) = 0;
  // The hit code of a point in page units: 1 to 5 within 5 page units of a
  // corner or the rotation handle (tested first), 6 inside the outline, 7 on
  // the inner content (only when checkContent is true), 20 + i on additional
  // point i, 0 otherwise. The page asks with checkContent false and counts
  // only 6.
  virtual int32_t hitPoint(const CoreGraphics::pointPtr& point, bool checkContent) = 0;
  // Multiplies each stored point by the factor's width horizontally and its
  // height vertically, derives the other corners and tells the kind of the
  // change.
  virtual void adjustElementSize(const CoreGraphics::sizePtr& factor) = 0;

  std::string className() const override { return "pageLayout.element"; }

 private:
  std::weak_ptr<page> mparent;
  std::weak_ptr<undoControl> mundoEngine;
};

}  // namespace pageLayout
