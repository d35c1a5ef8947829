#pragma once
// The element factories of the card model. Every element loaded from a
// card, a style, the clipboard or the undo history, and every element the
// user adds, is made here from its type identifier, the text a saved
// element dictionary carries under "type".
//
// The identifiers, in the order they are tested (each by the framework's
// text equality, ignoring case; the first match wins):
//   pageLayout.squarePiece, pageLayout.ovalPiece, pageLayout.trianglePiece,
//   pageLayout.HeartElement, pageLayout.lineElement, pageLayout.textElement,
//   pageLayout.ovalCaption, pageLayout.rectangleCaption,
//   pageLayout.thoughtCaption, pageLayout.testElement,
//   pageLayout.graphicElement, pageLayout.roundRectangleElement,
//   pageLayout.photoFrameElement, pageLayout.sealPiece,
//   pageLayout.flexibleStar, pageLayout.starElement
// "pageLayout.starElement" is only read, never written: it shares the maker
// of "pageLayout.flexibleStar".
//
// Each element library registers the makers of its kinds through its one
// init call; a kind whose maker is not registered makes nothing.
#include <functional>
#include <vector>

#include "bridge/cf/CFDictionary.h"
#include "model/element.h"
#include "platform/framework/String.h"

namespace pageLayout {

// Makes a new element of one kind with its default settings.
using elementMaker = std::function<elementPtr()>;

// The type identifiers above, in their order.
const std::vector<framework::String>& elementTypeIDs();

// Registers the maker of an identifier of the table (found ignoring case);
// an empty maker puts the preserving stand-in back. An identifier outside
// the table raises InvalidArgumentException.
void registerElementMaker(const framework::String& typeID, elementMaker maker);

// A new element of the kind, or nil for an identifier outside the table and
// for a kind whose maker is not registered.
elementPtr createElementWithTypeID(const framework::String& typeID);

// The element of the dictionary's "type" (the empty text when absent) with
// the dictionary assigned to its settings. An identifier outside the table
// or of a kind without a registered maker gives nil, and the dictionary is
// not read further. A nil dictionary raises NilObjectException.
elementPtr createElementWithCFDictionary(const CFDictionaryPtr& dictionary);

}  // namespace pageLayout
