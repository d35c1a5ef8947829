/*
 * Turns slugs into identifiers by hashing them with SHA-1, and refuses one that was handed out
 * before. The free functions keep no record of their results. The registry calls them and stores
 * each result with its slug, in one map for styles and another for images, so a clash is noticed
 * only within one registry object and one kind.
 */
#include "tools/resourcegen/Identifiers.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <cstdio>
#include <stdexcept>

namespace resourcegen {

namespace {

// The namespace of the project's library images.
constexpr unsigned char kNamespace[16] = {0x3B, 0x6E, 0x51, 0x0A, 0x9C, 0x27, 0x4F, 0x1D,
                                          0xA8, 0x53, 0x6C, 0x0E, 0x72, 0xD4, 0x19, 0xB5};

}  // namespace

std::string libraryImageUUID(const std::string& themeSlug, const std::string& assetSlug) {
  // The length is passed because the array has no terminating zero.
  QByteArray input(reinterpret_cast<const char*>(kNamespace), sizeof kNamespace);
  input.append(QByteArray::fromStdString(themeSlug + "/" + assetSlug));
  QByteArray hash = QCryptographicHash::hash(input, QCryptographicHash::Sha1);
  // The high half of byte 6 becomes the version, 5: 0xFF turns into 0x5F. The next line sets the
  // top two bits of byte 8 to 10, the standard UUID variant.
  hash[6] = char((uchar(hash[6]) & 0x0F) | 0x50);
  hash[8] = char((uchar(hash[8]) & 0x3F) | 0x80);
  // Room for 32 digits, 4 dashes and the terminating zero. SHA-1 yields 20 bytes, of which the
  // first 16 are printed.
  char text[37];
  const auto* b = reinterpret_cast<const unsigned char*>(hash.constData());
  std::snprintf(text, sizeof text, "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X", b[0], b[1],
                b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

int32_t styleObjectID(const std::string& slug) {
  const QByteArray hash =
      QCryptographicHash::hash(QByteArray::fromStdString("style/" + slug), QCryptographicHash::Sha1);
  const auto* b = reinterpret_cast<const unsigned char*>(hash.constData());
  const uint32_t number =
      (uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | uint32_t(b[3])) & 0x7FFFFFFFu;
  // The mask has cleared the sign bit, so the cast cannot turn negative; 0 is moved to 1.
  return number == 0 ? 1 : int32_t(number);
}

int32_t identifierRegistry::styleID(const std::string& slug) {
  const int32_t id = styleObjectID(slug);
  // On a clash emplace keeps the earlier entry, and the message names its slug. Asking twice for
  // one slug ends here too.
  const auto [at, added] = styles_.emplace(id, slug);
  if (!added) throw std::runtime_error("the styles " + at->second + " and " + slug + " share an identifier");
  return id;
}

std::string identifierRegistry::imageUUID(const std::string& themeSlug, const std::string& assetSlug) {
  const std::string uuid = libraryImageUUID(themeSlug, assetSlug);
  const auto [at, added] = images_.emplace(uuid, themeSlug + "/" + assetSlug);
  if (!added)
    throw std::runtime_error("the images " + at->second + " and " + themeSlug + "/" + assetSlug +
                             " share an identifier");
  return uuid;
}

}  // namespace resourcegen
