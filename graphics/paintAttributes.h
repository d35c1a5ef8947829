#pragma once
// The drawing parameters of one element's drawing. The page drawing makes a
// new record for every element it draws (other drawing code, such as the
// editor's in-place editing or the icons of the panels, makes its own); no
// record is shared between elements or kept after the drawing. The
// element's Draw fills in bounds before it paints, and the text layout
// reads it.
#include "graphics/Geometry.h"
#include "graphics/drawMode.h"

namespace pageLayout {

struct paintAttributes {
  // Factor from page units to the context's units.
  double scale = 0;
  // The element's own drawing box, (0, 0, width × scale, height × scale) once
  // the element's Draw has set it; all zero until then.
  CoreGraphics::rect bounds;
  // True when the element is drawn while its content is edited in place.
  bool editingContent = false;
  pageLayout::drawMode drawMode = pageLayout::drawMode::editing;
};

}  // namespace pageLayout
