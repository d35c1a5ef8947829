#pragma once
// Ways out of the application image type (module Pixelbrae): drawing into
// the current Cocoa graphics context or a framework graphics object,
// tiling, drawing into a picture, and the icons of native controls.
//
// A nil picture given to drawInRect, lockFocus or unlockFocus, and a nil
// control or menu item, raise NilObjectException; drawPicture and
// drawTiled draw nothing for a nil or invalid picture. Native exceptions
// come back as framework::ObjCException.
#include <cstdint>

#include "bridge/cocoa/PixelbraePicture.h"
#include "platform/framework/ui/Graphics.h"
#include "platform/framework/ui/ImageWell.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/framework/ui/PopupMenu.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/SegmentedControl.h"

namespace Pixelbrae {

// NSCompositingOperation numbers; 2 is source over.
enum NScomposition : int32_t { NSCompositeClear = 0, NSCompositeCopy = 1, NSCompositeSourceOver = 2 };

// Draws into the current context's own coordinates; a source width or
// height of exactly -1 means the image's point width or height.
void drawInRect(const PBPicturePtr& picture, double x, double y, double width, double height, double sx, double sy,
                double sw, double sh, int32_t operation, double fraction);
// Draws into the graphics object, the destination given from its top left;
// the whole picture (0, 0, -1, -1) passes unchanged, a partial source's y
// becomes the picture's height - (sy + sh) (-1 resolved first).
void drawPicture(const framework::ui::GraphicsPtr& g, const PBPicturePtr& picture, double x, double y, double width,
                 double height, double sx, double sy, double sw, double sh);
// Fills the rectangle of the current context with the picture's pattern
// colour, from the context's pattern phase.
void drawTiled(const PBPicturePtr& picture, double x, double y, double width, double height);
// Drawing into the picture: the context between them draws a new
// representation of its image.
void lockFocus(const PBPicturePtr& picture);
void unlockFocus(const PBPicturePtr& picture);

// Icons of native controls. An ImageWell with a nil or invalid picture
// shows no image; the others keep theirs.
void setImage(framework::ui::ImageWell* well, const PBPicturePtr& picture);
void setIcon(framework::ui::MenuItem* item, const PBPicturePtr& picture);
void setIcon(framework::ui::SegmentedControl* control, int32_t segment, const PBPicturePtr& picture);
void setIcon(framework::ui::PushButton* button, const PBPicturePtr& picture);
void setIcon(framework::ui::PopupMenu* menu, int32_t row, const PBPicturePtr& picture);
// A picture over the segment's image; nil when it has none.
PBPicturePtr segmentIcon(framework::ui::SegmentedControl* control, int32_t segment);
// A picture over the menu item's image (the menu-item extension
// "PBPicture"); nil when it has none.
PBPicturePtr PBPictureOf(framework::ui::MenuItem* item);

}  // namespace Pixelbrae
