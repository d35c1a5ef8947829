#pragma once
// The image file types the program reads and writes: each made once and
// registered with the framework's file-type registry, in this order, on the
// first use of the module (after the readable set, which it makes first).
#include <string>
#include <vector>

#include "platform/framework/FileType.h"

namespace ImagesWritableMac {

// Makes and registers the readable set, then this one, when that has not
// happened yet.
void init();

framework::FileTypePtr pJpeg();
framework::FileTypePtr pJPEG2000();
framework::FileTypePtr pWindowsBitmap();
framework::FileTypePtr pPNG();
framework::FileTypePtr pPDF();
framework::FileTypePtr pPhotoshop();
framework::FileTypePtr pGIF();
framework::FileTypePtr pTIFF();
framework::FileTypePtr pTGA();
framework::FileTypePtr pEXR();

// The JPEG 2000 type, whose first extension names the graphics the image
// library writes.
inline framework::FileTypePtr JPEG2000() { return pJPEG2000(); }

// Every type of the set, in the order above.
const std::vector<framework::FileTypePtr>& types();
// The names of the set, each followed by ";".
std::string All();

}  // namespace ImagesWritableMac
