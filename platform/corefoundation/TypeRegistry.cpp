/*
 * Answers type questions from one fixed table of rows, built on first use and then only read. Tags
 * and identifiers are matched against the rows in table order, and the first match wins. A tag
 * without an admitted row is spelled in hex inside a dynamic identifier, so asking for that
 * identifier's tag later needs no stored state. The CFStringRef calls at the end convert their
 * arguments to std::string, raise on a required argument that is NULL, and return NULL where the
 * answer is empty.
 */
#include "platform/corefoundation/TypeRegistry.h"

#include <QMimeDatabase>
#include <QMimeType>

#include <cctype>

#include "BuildConfig.h"
#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

namespace {

constexpr const char* kDynamicPrefix = "dyn.";

// The cast matters: tolower is undefined for negative values, which bytes above 127 become where
// char is signed.
std::string lowered(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Row order decides ties, and the first extension of a row is the one handed out as preferred. An
// empty MIME type keeps a row out of MIME lookups.
std::vector<FileTypeRow> makeRows() {
  const std::string app = MERROWICK_BUNDLE_IDENTIFIER;
  return {
      {"public.jpeg", {"jpg", "jpeg", "jpe"}, "image/jpeg", "JPEG image", false},
      {"public.png", {"png"}, "image/png", "PNG image", false},
      {"public.tiff", {"tif", "tiff"}, "image/tiff", "TIFF image", false},
      {"com.compuserve.gif", {"gif"}, "image/gif", "GIF image", false},
      {"com.microsoft.bmp", {"bmp"}, "image/bmp", "Windows BMP image", false},
      {"public.jpeg-2000", {"jp2", "j2k"}, "image/jp2", "JPEG 2000 image", false},
      {"public.heic", {"heic"}, "image/heic", "HEIC image", false},
      {"public.heif", {"heif"}, "image/heif", "HEIF image", false},
      {"org.webmproject.webp", {"webp"}, "image/webp", "WebP image", false},
      {"com.adobe.pdf", {"pdf"}, "application/pdf", "PDF document", false},
      {"public.plain-text", {"txt"}, "text/plain", "plain text document", false},
      {"com.apple.property-list", {"plist"}, "", "property list", false},
      {"public.zip-archive", {"zip"}, "application/zip", "Zip archive", false},
      {"public.truetype-ttf-font", {"ttf"}, "font/ttf", "TrueType font", false},
      {"public.opentype-font", {"otf"}, "font/otf", "OpenType font", false},
      {kUTTypeFolderText, {}, "inode/directory", "folder", false},
      {app + ".cards", {"cards"}, "", "Greetings Card", false},
      {app + ".cardsU", {"cardsU"}, "", "Greetings Card (uncompressed)", true},
      {app + ".frameData", {"frameData"}, "", "Jollipost Frame Data", false},
  };
}

// Tag classes by a one-letter code inside dynamic identifiers.
struct ClassCode {
  const char* tagClass;
  char code;
};
// These letters become part of the identifiers, so encoder and decoder must share them. 'c' is
// taken: it marks a class spelled out in hex.
const ClassCode kClassCodes[] = {
    {kUTTagClassFilenameExtensionText, 'e'},
    {kUTTagClassMIMETypeText, 'm'},
    {kUTTagClassOSTypeText, 'o'},
};

// Two lowercase digits per byte, so a dot in the tag cannot be mistaken for a separator: "a.b"
// becomes "612e62".
std::string hexOf(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

// Empty input succeeds with an empty result. On a bad digit, out keeps the bytes decoded so far,
// so callers must look at the result first.
bool bytesOfHex(const std::string& hex, std::string& out) {
  if (hex.size() % 2) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    // std::stoi throws on text that is no number, hence the isxdigit test before it.
    int hi = std::isxdigit(static_cast<unsigned char>(hex[i])) ? std::stoi(hex.substr(i, 1), nullptr, 16) : -1;
    int lo = std::isxdigit(static_cast<unsigned char>(hex[i + 1])) ? std::stoi(hex.substr(i + 1, 1), nullptr, 16) : -1;
    if (hi < 0 || lo < 0) return false;
    out += char(hi * 16 + lo);
  }
  return true;
}

// There is no type hierarchy here: "public.item" also admits every row, but "public.image" refuses
// the PNG row.
bool admits(const FileTypeRow& row, const std::string& conformingTo) {
  return conformingTo.empty() || lowered(conformingTo) == kUTTypeDataText || lowered(conformingTo) == "public.item" ||
         lowered(conformingTo) == lowered(row.identifier);
}

std::string textOf(CFStringRef string, const char* function, const char* what) {
  if (!string) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL " + what);
  return CFStringGetUTF8(string);
}

CFStringRef stringOrNull(const std::string& text) { return text.empty() ? nullptr : CFStringCreateWithUTF8(text); }

}  // namespace

const std::vector<FileTypeRow>& fileTypeRows() {
  // The vector never changes after this, so row pointers given out by the lookups stay valid.
  static const std::vector<FileTypeRow> rows = makeRows();
  return rows;
}

const FileTypeRow* fileTypeForIdentifier(const std::string& identifier) {
  std::string wanted = lowered(identifier);
  for (const FileTypeRow& row : fileTypeRows())
    if (lowered(row.identifier) == wanted) return &row;
  return nullptr;
}

const FileTypeRow* fileTypeForExtension(const std::string& extension) {
  std::string wanted = lowered(extension);
  for (const FileTypeRow& row : fileTypeRows())
    for (const std::string& e : row.extensions)
      if (lowered(e) == wanted) return &row;
  return nullptr;
}

// The extension "abc" gives "dyn.e.616263"; class "x" with tag "y" gives "dyn.c.78.79". The tag
// keeps its case.
std::string dynamicIdentifier(const std::string& tagClass, const std::string& tag) {
  for (const ClassCode& c : kClassCodes)
    if (tagClass == c.tagClass) return std::string(kDynamicPrefix) + c.code + "." + hexOf(tag);
  return std::string(kDynamicPrefix) + "c." + hexOf(tagClass) + "." + hexOf(tag);
}

bool decodeDynamicIdentifier(const std::string& identifier, std::string& tagClass, std::string& tag) {
  // The code letter sits at index 4 and its dot at index 5; the size test must come before that
  // index is read. "dyn.e." passes and yields an empty tag.
  if (identifier.compare(0, 4, kDynamicPrefix) != 0 || identifier.size() < 6 || identifier[5] != '.') return false;
  std::string rest = identifier.substr(6);
  char code = identifier[4];
  if (code == 'c') {
    // Hex holds no dots, so the first one ends the class.
    size_t dot = rest.find('.');
    return dot != std::string::npos && bytesOfHex(rest.substr(0, dot), tagClass) &&
           bytesOfHex(rest.substr(dot + 1), tag);
  }
  for (const ClassCode& c : kClassCodes)
    if (code == c.code) {
      tagClass = c.tagClass;
      return bytesOfHex(rest, tag);
    }
  return false;
}

// Only identifiers with a row get a description; the MIME database is asked first, through the
// row's MIME type.
std::string typeDescription(const std::string& identifier) {
  const FileTypeRow* row = fileTypeForIdentifier(identifier);
  if (!row) return {};
  if (!row->mimeType.empty()) {
    QMimeType mime = QMimeDatabase().mimeTypeForName(QString::fromStdString(row->mimeType));
    QString comment = mime.isValid() ? mime.comment() : QString();
    if (!comment.isEmpty()) return comment.toStdString();
  }
  return row->description;
}

CFStringRef UTTypeCreatePreferredIdentifierForTag(CFStringRef tagClass, CFStringRef tag, CFStringRef conformingToUTI) {
  std::string cls = textOf(tagClass, "UTTypeCreatePreferredIdentifierForTag", "tag class");
  std::string text = textOf(tag, "UTTypeCreatePreferredIdentifierForTag", "tag");
  std::string conforming = conformingToUTI ? CFStringGetUTF8(conformingToUTI) : std::string();
  const FileTypeRow* row = nullptr;
  if (cls == kUTTagClassFilenameExtensionText) {
    row = fileTypeForExtension(text);
  } else if (cls == kUTTagClassMIMETypeText) {
    // Rows without a MIME type are skipped, or an empty tag would match them. The loop runs on
    // after a hit but keeps the first row.
    for (const FileTypeRow& r : fileTypeRows())
      if (!r.mimeType.empty() && lowered(r.mimeType) == lowered(text)) row = row ? row : &r;
  }
  // A row that the conforming type refuses is treated like no row at all, and so is any class
  // other than extension or MIME type: the tag gets a dynamic identifier.
  if (row && admits(*row, conforming)) return CFStringCreateWithUTF8(row->identifier);
  return CFStringCreateWithUTF8(dynamicIdentifier(cls, text));
}

CFStringRef UTTypeCopyDescription(CFStringRef identifier) {
  return stringOrNull(typeDescription(textOf(identifier, "UTTypeCopyDescription", "identifier")));
}

CFStringRef UTTypeCopyPreferredTagWithClass(CFStringRef identifier, CFStringRef tagClass) {
  std::string id = textOf(identifier, "UTTypeCopyPreferredTagWithClass", "identifier");
  std::string cls = textOf(tagClass, "UTTypeCopyPreferredTagWithClass", "tag class");
  // A known identifier is settled here: "public.jpeg" gives "jpg" for the extension class, while
  // "public.folder", which has no extensions, gives NULL.
  if (const FileTypeRow* row = fileTypeForIdentifier(id)) {
    if (cls == kUTTagClassFilenameExtensionText && !row->extensions.empty()) return stringOrNull(row->extensions[0]);
    if (cls == kUTTagClassMIMETypeText) return stringOrNull(row->mimeType);
    return nullptr;
  }
  std::string dynamicClass, tag;
  // The class inside the identifier must equal the requested one exactly, so an encoded extension
  // is never returned as a MIME type.
  if (decodeDynamicIdentifier(id, dynamicClass, tag) && dynamicClass == cls) return stringOrNull(tag);
  return nullptr;
}

}  // namespace corefoundation
