/*
 * Makes a bounded preview of a path. createThumbnail uses stat to choose between decoding the file
 * with libvips and searching a folder for a ready-made picture, and turns to the desktop's
 * thumbnail cache when that yields nothing. A null QImage is the failure signal all the way
 * through, which lets each step hand over to the next. The cache lookup rests on thumbnailURI:
 * both the entry's file name and the check of its stored URI derive from that text, so a change of
 * one escaped character makes existing entries unfindable.
 */
#include "platform/imageio/Thumbnails.h"

#include <sys/stat.h>

#include <QCryptographicHash>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vips/vips8>

#include "platform/imageio/Vips.h"

namespace imageio {

namespace {

// The thumbnails a document package may hold in its "QuickLook" folder.
const char* const kPackageThumbnails[] = {"Thumbnail.png", "Thumbnail.jpg", "Thumbnail.tiff"};

// The size folders of the cache, smallest first.
const char* const kCacheFolders[] = {"normal", "large", "x-large", "xx-large"};

// The slash is kept so that separators survive, while a space, '%', '#', '?', ';' and bytes from
// 0x80 up get escaped. Explicit ranges keep the locale out of the decision.
bool keptInURIs(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string("-._~!$&'()*+,=:@/").find(char(c)) != std::string::npos;
}

std::string cacheRoot() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  // A relative or empty XDG_CACHE_HOME is passed over in favour of HOME; without either, the empty
  // result switches the cache lookup off.
  if (cache && cache[0] == '/') return std::string(cache) + "/thumbnails";
  const char* home = std::getenv("HOME");
  return home && home[0] ? std::string(home) + "/.cache/thumbnails" : std::string();
}

QImage fitInto(const QImage& image, int maximumPixels) {
  if (image.isNull() || std::max(image.width(), image.height()) <= maximumPixels) return image;
  return image.scaled(maximumPixels, maximumPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The libvips calls in here can throw vips::VError, which vipsThumbnail catches.
QImage toQImage(vips::VImage image) {
  image = image.colourspace(VIPS_INTERPRETATION_sRGB).cast(VIPS_FORMAT_UCHAR);
  if (image.bands() > 4) image = image.extract_band(0, vips::VImage::option()->set("n", 4));
  bool alpha = image.bands() == 4;
  QImage out(image.width(), image.height(), alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
  if (out.isNull()) return out;  // too large to hold
  size_t size = 0;
  auto* bytes = static_cast<uint8_t*>(image.write_to_memory(&size));
  // libvips packs its rows, whereas QImage pads scan lines to four bytes, hence the copy row by
  // row: 5 RGB pixels are 15 bytes here and 16 in the image.
  size_t row = size_t(image.width()) * size_t(image.bands());
  if (bytes && size == row * size_t(image.height()))
    for (int y = 0; y < image.height(); ++y) std::memcpy(out.scanLine(y), bytes + row * size_t(y), row);
  else
    out = QImage();
  g_free(bytes);
  return out;
}

QImage vipsThumbnail(const std::string& path, int maximumPixels) {
  if (!ensureVips()) return QImage();
  try {
    vips::VImage thumbnail = vips::VImage::thumbnail(
        path.c_str(), maximumPixels, vips::VImage::option()->set("height", maximumPixels)->set("size", VIPS_SIZE_DOWN));
    return toQImage(thumbnail);
  } catch (const vips::VError&) {
    // The error buffer of libvips accumulates text, so it is emptied before a later failure adds
    // its own.
    vips_error_clear();
    return QImage();
  }
}

// A document package's own thumbnail ("QuickLook/Thumbnail.<type>").
QImage packageThumbnail(const std::string& folder, int maximumPixels) {
  for (const char* name : kPackageThumbnails) {
    std::string path = folder + "/QuickLook/" + name;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    QImage image = vipsThumbnail(path, maximumPixels);
    // A candidate that cannot be decoded does not end the search; the next name gets its turn.
    if (!image.isNull()) return image;
  }
  return QImage();
}

// A cache entry that belongs to the file as it is now.
QImage validCacheEntry(const std::string& entryPath, const std::string& uri, time_t modified) {
  QImageReader reader(QString::fromStdString(entryPath), "png");
  QImage entry = reader.read();
  if (entry.isNull()) return QImage();
  if (entry.text("Thumb::URI").toStdString() != uri) return QImage();
  // Times are compared as decimal text in whole seconds.
  if (entry.text("Thumb::MTime").toStdString() != std::to_string(modified)) return QImage();
  return entry;
}

QImage cachedThumbnail(const std::string& path, int maximumPixels) {
  struct stat info {};
  std::string root = cacheRoot();
  if (root.empty() || ::stat(path.c_str(), &info) != 0) return QImage();
  const std::string uri = thumbnailURI(path);
  const std::string name = thumbnailCacheName(path);
  QImage best;
  // A valid entry replaces the one before it until one is large enough. For 200 pixels, a
  // 128-pixel entry is kept first, a 256-pixel one then replaces it and ends the loop, and fitInto
  // shrinks that to 200.
  for (const char* folder : kCacheFolders) {
    QImage entry = validCacheEntry(root + "/" + folder + "/" + name, uri, info.st_mtime);
    if (entry.isNull()) continue;
    best = entry;
    if (std::max(entry.width(), entry.height()) >= maximumPixels) break;
  }
  return fitInto(best, maximumPixels);
}

}  // namespace

std::string thumbnailURI(const std::string& path) {
  static const char hex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : path) {
    if (keptInURIs(c)) {
      uri += char(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

std::string thumbnailCacheName(const std::string& path) {
  QByteArray digest = QCryptographicHash::hash(QByteArray::fromStdString(thumbnailURI(path)), QCryptographicHash::Md5);
  return digest.toHex().toStdString() + ".png";
}

QImage createThumbnail(const std::string& path, int maximumPixels) {
  if (path.empty() || maximumPixels <= 0) return QImage();
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return QImage();
  // Only files and packages are read: a named pipe or a device would hold
  // the reader up.
  QImage image;
  if (S_ISDIR(info.st_mode))
    image = packageThumbnail(path, maximumPixels);
  else if (S_ISREG(info.st_mode))
    image = vipsThumbnail(path, maximumPixels);
  // Regular files that libvips cannot read also go on to the cache, as do folders without a usable
  // picture.
  if (!image.isNull()) return image;
  return cachedThumbnail(path, maximumPixels);
}

}  // namespace imageio
