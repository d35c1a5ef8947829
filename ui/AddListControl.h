#pragma once
// The Add panel: an icon grid of every kind of element the user can add,
// under the headers "Basic Shapes", "Text" and "Photo", each icon a
// miniature of a new element of that kind drawn by its own drawing code,
// tagged with the kind's element type identifier and without a caption.
//
// The element kinds must be registered with the element factory: an
// identifier the factory makes nothing of raises NilObjectException out
// of generateIcons. An error of an element's drawing passes on too, and
// leaves no sample drawing in progress: the photo flag
// (imageCoreElement::ignorePhotos) is off and the picture's focus
// unlocked again.
#include <cstdint>

#include "bridge/cocoa/PixelbraePicture.h"
#include "model/element.h"
#include "platform/framework/String.h"
#include "ui/iconList2015r2.h"

class AddListControl : public iconList2015r2 {
 public:
  using iconList2015r2::iconList2015r2;

  // Rebuilds the content (the old items go first): topBuffer 20, the three
  // headers and thirteen icons of iconSize points, then the layout.
  virtual void generateIcons();

  // The element an icon of size × size points shows: a new element of the
  // kind in the picture's rectangle less the inset (4 × scale), with the
  // sample look (a grey gradient, a thin dark outline, a soft shadow; "Text"
  // in 18 × scale points; balloons 0.66 as high with a tail to the lower
  // right; the photo frame bevelled with a white outline). An identifier
  // the factory makes nothing of raises NilObjectException.
  static pageLayout::elementPtr sampleElement(const framework::String& typeID, int32_t size, double scale);

 private:
  // A size × size picture of a sample element of the kind; `scale` scales
  // the inset (4), the text size and the photo frame's outline.
  Pixelbrae::PBPicturePtr generateElementIcon(const framework::String& typeID, int32_t size, double scale);
};
