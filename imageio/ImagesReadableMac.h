#pragma once
// The image file types the program reads but does not write: each made once
// and registered with the framework's file-type registry, in this order,
// on the first use of the module.
#include <string>
#include <vector>

#include "platform/framework/FileType.h"

namespace ImagesReadableMac {

// Makes and registers the set when that has not happened yet.
void init();

framework::FileTypePtr pRawImages();
framework::FileTypePtr pRadience();
framework::FileTypePtr pFlashPix();
framework::FileTypePtr pEncapsulatedPostScript();
framework::FileTypePtr pMacPaint();
framework::FileTypePtr pXBitmapImage();
framework::FileTypePtr picns();
framework::FileTypePtr pico();

// Every type of the set, in the order above.
const std::vector<framework::FileTypePtr>& types();
// The names of the set, each followed by ";", for open-dialog filters and
// accepted drops.
std::string All();

}  // namespace ImagesReadableMac
