/*
 * Holds the read-only image types in one static list that is made and registered when types() is
 * first called. The accessors, init and All go through types(), so whichever is used first
 * triggers the registration.
 */
#include "imageio/ImagesReadableMac.h"

#include "imageio/ImageTypeTable.h"

namespace ImagesReadableMac {

const std::vector<framework::FileTypePtr>& types() {
  static const std::vector<framework::FileTypePtr> set = imageTypeSets::declare({
      {"Raw Images", "dng;cr2;crw;orf;nef;srf;mrw;raf;dcr", ""},
      {"Radience", "hdr", ""},
      {"FlashPix", "fpx;fpix", ""},
      {"Encapsulated PostScript", "eps", ""},
      {"MacPaint", "pnt;pntg;mac", "PNTG"},
      {"xBitmap Image", "xbm", ""},
      {"Mac OS X Icon", "icns", ""},
      {"Windows Icon", "ico", ""},
  });
  return set;
}

void init() { types(); }

// The accessors pick by position: a row inserted or moved in types() shifts the indexes below it,
// and these must follow.
framework::FileTypePtr pRawImages() { return types()[0]; }
framework::FileTypePtr pRadience() { return types()[1]; }
framework::FileTypePtr pFlashPix() { return types()[2]; }
framework::FileTypePtr pEncapsulatedPostScript() { return types()[3]; }
framework::FileTypePtr pMacPaint() { return types()[4]; }
framework::FileTypePtr pXBitmapImage() { return types()[5]; }
framework::FileTypePtr picns() { return types()[6]; }
framework::FileTypePtr pico() { return types()[7]; }

std::string All() {
  init();  // the names stand for registered types
  // Written out by hand in row order; a renamed or added row must be changed here too.
  return "Raw Images;Radience;FlashPix;Encapsulated PostScript;MacPaint;xBitmap Image;Mac OS X Icon;Windows Icon;";
}

}  // namespace ImagesReadableMac
