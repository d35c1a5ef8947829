#pragma once
// The interface kit's control style setters and segment helpers (module
// tarnwell): native attributes set on a control's view or cell, and a
// segmented control's segments by index. Enumerations carry Cocoa's
// numbering and pass unchanged.
//
// A nil control raises NilObjectException before any native message; a
// selector the view or cell lacks comes back as framework::ObjCException;
// a segment outside the control raises OutOfBoundsException.
#include <cstdint>

#include "platform/framework/String.h"
#include "platform/framework/ui/ImageWell.h"
#include "platform/framework/ui/RectControl.h"
#include "platform/framework/ui/SegmentedControl.h"
#include "platform/framework/ui/TextField.h"

namespace tarnwell {

// "setBezelStyle:" to the view (NSBezelStyle, or NSTextFieldBezelStyle on
// a text field); on a segmented control "setSegmentStyle:".
void setBezelStyle(framework::ui::RectControl* control, int32_t style);
void setBezelStyle(framework::ui::TextField* field, int32_t style);
void setBezelStyle(framework::ui::SegmentedControl* control, int32_t style);
void setBordered(framework::ui::RectControl* control, bool bordered);
// "setImageScaling:" to an image well's view, to any other control's cell.
void setImageScaling(framework::ui::RectControl* control, int32_t scaling);
// "setImageScaling:forSegment:".
void setImageScaling(framework::ui::SegmentedControl* control, int32_t segment, int32_t scaling);
void setImageFrameStyle(framework::ui::ImageWell* well, int32_t style);
// To the control's cell (a view without one: nothing).
void setAlignment(framework::ui::RectControl* control, int32_t alignment);
void setBackgroundStyle(framework::ui::RectControl* control, int32_t style);
// The HTML viewer's web view: "setDrawsBackground:" to the view, and
// "setAllowsScrolling:" to the frame view of its main frame.
void setDrawsBackground(framework::ui::RectControl* viewer, bool draws);
void setHasScrollbars(framework::ui::RectControl* viewer, bool hasScrollbars);
// The view's cell as an address-width integer (0 for none).
intptr_t cell(framework::ui::RectControl* control);

// The first selected segment, -1 for none; the assignment selects one.
int32_t listindex(framework::ui::SegmentedControl* control);
void setListindex(framework::ui::SegmentedControl* control, int32_t segment);
int32_t segmentWidth(framework::ui::SegmentedControl* control, int32_t segment);
void setSegmentWidth(framework::ui::SegmentedControl* control, int32_t segment, int32_t width);
void setSegmentHelpTag(framework::ui::SegmentedControl* control, int32_t segment, const framework::String& tag);
bool segmentEnabled(framework::ui::SegmentedControl* control, int32_t segment);
void setSegmentEnabled(framework::ui::SegmentedControl* control, int32_t segment, bool enabled);
framework::String segmentLabel(framework::ui::SegmentedControl* control, int32_t segment);
void setSegmentLabel(framework::ui::SegmentedControl* control, int32_t segment, const framework::String& label);

}  // namespace tarnwell
