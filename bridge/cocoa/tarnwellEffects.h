#pragma once
// The interface kit's system looks for framework controls (module
// tarnwell): the puff of smoke of a removed item at a point of a control,
// and the alternating row background of a list's cell.
//
// A nil control, list or graphics object raises NilObjectException; native
// exceptions come back as framework::ObjCException.
#include <cstdint>

#include "platform/framework/ui/Graphics.h"
#include "platform/framework/ui/Listbox.h"
#include "platform/framework/ui/Picture.h"
#include "platform/framework/ui/RectControl.h"

namespace tarnwell {

// Plays the poof centred on (x, y) of the control, y counted from its top;
// a size of 0 by 0 plays the default size. Nothing when the control is in
// no window.
void showPoofAt(framework::ui::RectControl* control, float x, float y, float width, float height);

// Fills the whole cell with the row's alternating background colour (even
// rows the first colour, odd rows the second) and leaves the interpolation
// quality of the cell's context at the default (0). A negative row raises
// framework::ObjCException (the colour array's range exception).
void paintRowBackground(framework::ui::Listbox* list, const framework::ui::GraphicsPtr& g, int32_t row);

// The 10 by 10 swatch every list's rows are painted from (nil before the
// first row is painted).
framework::ui::PicturePtr rowBackgroundSwatch();

}  // namespace tarnwell
