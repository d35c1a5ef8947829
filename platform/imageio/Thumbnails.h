#pragma once
// Thumbnails of files in place of the desktop system's previews: image
// files are read and shrunk by libvips (EXIF orientation applied), a
// document package (a folder) gives its "QuickLook/Thumbnail.png", ".jpg"
// or ".tiff" the same way; for any other file the freedesktop thumbnail
// cache ($XDG_CACHE_HOME/thumbnails, else ~/.cache/thumbnails) is asked for
// an entry that is still valid (its "Thumb::URI" and "Thumb::MTime" match
// the file).
#include <QImage>
#include <string>

namespace imageio {

// A thumbnail whose longer side is at most `maximumPixels`, aspect kept and
// never enlarged; a null image when none can be made.
QImage createThumbnail(const std::string& path, int maximumPixels);

// The file URI the thumbnail cache names an entry by (percent-encoded
// UTF-8, as the desktop's file managers write it) and the entry's file
// name in a cache size folder (the MD5 of the URI in hexadecimal, ".png").
std::string thumbnailURI(const std::string& path);
std::string thumbnailCacheName(const std::string& path);

}  // namespace imageio
