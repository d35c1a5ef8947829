#pragma once
// Colours inside settings dictionaries, stored as the colour text that card
// files keep ("NSColor{<space> <count> <c1> ... <cn>}"). The fill and border
// settings save every colour through these two functions.
#include "bridge/cf/CFDictionary.h"
#include "graphics/CGColor.h"
#include "platform/framework/String.h"

namespace pageLayout {

// The colour stored as text under the key, as a new colour in calibrated
// RGB (whatever space it was written in). A missing key reads as the empty
// text; a text the colour parser does not take raises its error
// (UnsupportedFormatException); a text it reads as no colour raises
// NilObjectException, as does a nil dictionary.
CGColorPtr CGColorValue(const CFDictionaryPtr& dictionary, const framework::String& key);

// Stores the colour's text under the key, replacing an earlier value. A nil
// colour stores nothing and leaves the key as it was; otherwise a nil
// dictionary, or a colour that holds no colour reference, raises
// NilObjectException.
void CGColorValue(const CFDictionaryPtr& dictionary, const framework::String& key, const CGColorPtr& color);

}  // namespace pageLayout
