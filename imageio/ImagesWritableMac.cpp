/*
 * Holds the image types that can also be written, in one static list filled on the first call of
 * types(). That first call makes the readable set beforehand, so the registry gets the two sets in
 * a fixed order. The accessors, init and All lead to the same call.
 */
#include "imageio/ImagesWritableMac.h"

#include "imageio/ImageTypeTable.h"
#include "imageio/ImagesReadableMac.h"

namespace ImagesWritableMac {

const std::vector<framework::FileTypePtr>& types() {
  static const std::vector<framework::FileTypePtr> set = [] {
    // Being inside the initialiser, this runs once and before the declarations below. The readable
    // module must not call back into types() here, as the static is still being made.
    ImagesReadableMac::init();
    return imageTypeSets::declare({
        {"JPEG image", "jpg;jpe;jpeg", "JPEG"},
        {"JPEG 2000 image", "jp2", ""},
        {"Windows bitmap image", "bmp", ""},
        {"PNG image", "png", "PNGf"},
        {"PDF document", "pdf", ""},
        {"Adobe Photoshop document", "psd", ""},
        {"GIF Image", "gif", ""},
        {"TIFF image", "tif;tiff", "TIFF"},
        {"TGA image", "tga;targa", "TPIC"},
        {"ILM OpenEXR", "exr", ""},
    });
  }();
  return set;
}

void init() { types(); }

// Positions in the table above; the order of rows and accessors must change together.
framework::FileTypePtr pJpeg() { return types()[0]; }
framework::FileTypePtr pJPEG2000() { return types()[1]; }
framework::FileTypePtr pWindowsBitmap() { return types()[2]; }
framework::FileTypePtr pPNG() { return types()[3]; }
framework::FileTypePtr pPDF() { return types()[4]; }
framework::FileTypePtr pPhotoshop() { return types()[5]; }
framework::FileTypePtr pGIF() { return types()[6]; }
framework::FileTypePtr pTIFF() { return types()[7]; }
framework::FileTypePtr pTGA() { return types()[8]; }
framework::FileTypePtr pEXR() { return types()[9]; }

std::string All() {
  init();  // the names stand for registered types
  // The two literals join into one string, with "GIF Image" split across them. The names must
  // match the table.
  return "JPEG image;JPEG 2000 image;Windows bitmap image;PNG image;PDF document;Adobe Photoshop document;GIF "
         "Image;TIFF image;TGA image;ILM OpenEXR;";
}

}  // namespace ImagesWritableMac
