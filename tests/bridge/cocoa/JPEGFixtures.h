#pragma once
// JPEG files for the thumbnail tests, written by libvips (kept apart from
// Qt headers: GLib names a struct member "signals").
#include <string>

namespace jpeg_fixtures {

// A width × height JPEG, left half red, right half blue, with the EXIF
// orientation when it is not 0. False when libvips fails.
bool saveTwoColourJPEG(const std::string& path, int width, int height, int orientation = 0);

}  // namespace jpeg_fixtures
