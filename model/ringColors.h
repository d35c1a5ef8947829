#pragma once
// The two colours of the rings the editor draws around elements, taken from
// the system's colours. Both are black until they are first set.
#include "platform/framework/Color.h"

namespace pageLayout {

// The colour of an element's drag handles; set by init.
extern framework::Color highlightRingColor;
// The colour of the editor's drop-target ring; set by updateDragRingColor.
extern framework::Color dragRingColor;

// Sets highlightRingColor to the system's keyboard-focus indicator colour.
// Called once at start-up. Raises NilObjectException when the system gives
// no colour.
void init();
// Sets dragRingColor to the system's selected-control colour. Called each
// time the application becomes active. Raises NilObjectException when the
// system gives no colour.
void updateDragRingColor();

}  // namespace pageLayout
