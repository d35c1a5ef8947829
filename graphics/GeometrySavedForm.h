#pragma once
// The saved form of geometry inside settings dictionaries: an array of
// numbers in field order. Points and sizes are two numbers (X, Y; width,
// height), rectangles four (x, y, width, height).
//
// Writers make a new mutable array of 32-bit float numbers (Core
// Foundation type 5), so every float is kept exactly.
//
// Readers take the items they need by index and ignore any further ones.
// An item of any number type becomes the nearest float (integers and 64-bit
// reals of hand-made or converted files included); an item that is no
// number (a string, a Boolean, an array, a dictionary, a date, data) raises
// framework::TypeMismatchException. A missing item raises
// framework::OutOfBoundsException. Either way no partial value comes back,
// and the reader keeps no reference to the array.
#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFDictionary.h"
#include "graphics/Geometry.h"

namespace CoreGraphics {

// A nil point or size raises NilObjectException.
CFArrayPtr asCFArray(const pointPtr& p);
CFArrayPtr asCFArray(const sizePtr& s);
CFArrayPtr asCFArray(const rect& r);

// A nil array gives a nil point.
pointPtr pointFromCFArray(const CFArrayPtr& array);
// A nil array raises NilObjectException.
sizePtr sizeFromCFArray(const CFArrayPtr& array);
rect rectFromCFArray(const CFArrayPtr& array);

// The size stored under `key` of a settings dictionary: a missing key raises
// NilObjectException, a value other than an array TypeMismatchException.
sizePtr sizeSetting(const CFDictionaryPtr& d, const char* key);

}  // namespace CoreGraphics
