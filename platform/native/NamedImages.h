#pragma once
// Where NSImage's named images and image files come from.
#include <string>

#include "platform/runtime/Registry.h"

namespace native {

class NSImage;

// The shared image of that name (see NSImage.h), not retained for the
// caller; nil when nothing bears the name.
Value namedImage(const std::string& name);

// Forgets the shared named images (tests), so the next look-up reads the
// resources folder again. The forgotten images stay alive: callers may hold
// them unretained.
void forgetNamedImagesForTesting();

// Reads the file into `image` (just allocated) and answers it, or releases
// it and answers nil when the file holds no image the allowed loaders read.
Object* imageFromFile(NSImage* image, const std::string& path);

}  // namespace native
