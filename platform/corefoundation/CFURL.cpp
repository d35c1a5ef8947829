/*
 * Keeps a URL as text plus an optional base and works out the rest on demand. Creation checks the
 * text or percent-encodes a path; the copying functions resolve the text through absoluteText()
 * and cut the scheme or path out of the result. An object holds one reference to its string and
 * one to its base, if it has one. Querying a NULL URL raises an exception, while text or paths
 * that don't fit give NULL.
 */
#include "platform/corefoundation/CFURL.h"

#include <QUrl>
#include <cctype>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"
#include "platform/framework/String.h"

namespace corefoundation {

namespace {

URLObject& checked(CFURLRef url, const char* function) {
  if (!url) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL URL");
  return *url;
}

// The cast matters: isxdigit is undefined for the negative values a plain char can have for
// non-ASCII bytes.
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// '%' is not accepted here; isValidURLText() deals with escapes before it asks.
bool isURLCharacter(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':  // unreserved
    case ':':
    case '/':
    case '?':
    case '#':
    case '[':
    case ']':
    case '@':  // general delimiters
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':  // sub-delimiters
      return true;
    default: return false;
  }
}

bool isValidScheme(const std::string& scheme) {
  if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
  for (char c : scheme)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  return true;
}

// The scheme of URL text, or "" when the text is relative.
std::string schemeOf(const std::string& text) {
  size_t colon = text.find(':');
  // A colon after '/', '?' or '#' is no scheme separator: in "a/b:c" the slash at 1 comes before
  // the colon at 3, so the text is relative. With none of the three, find_first_of gives npos,
  // which is larger than any position.
  if (colon == std::string::npos || text.find_first_of("/?#") < colon) return std::string();
  return text.substr(0, colon);
}

bool isUnreservedInPath(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/' || c == '!' || c == '$' ||
         c == '&' || c == '\'' || c == '(' || c == ')' || c == '*' || c == '+' || c == ',' || c == ';' || c == '=' ||
         c == ':' || c == '@';
}

std::string percentEncodePath(const std::string& path) {
  static const char* const digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : path) {
    // '?', '#' and '%' are not in the set, so a file name that holds them can't start a query, a
    // fragment or an escape.
    if (isUnreservedInPath(c)) {
      out += char(c);
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 15];
    }
  }
  return out;
}

}  // namespace

bool isValidURLText(const std::string& text) {
  bool seenFragment = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Two hex digits must follow: "%41" passes with i + 2 = 2 below size 3, while "%4" fails
      // before text[i + 2] is read.
      if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
      i += 2;
      continue;
    }
    if (!isURLCharacter(c)) return false;
    if (c == '#') {
      if (seenFragment) return false;
      seenFragment = true;
    }
  }
  size_t colon = text.find(':');
  // The scheme is checked when the colon comes before any of "/?#": ":x" fails on an empty scheme,
  // "a/b:c" has none to check.
  if (colon != std::string::npos && text.find_first_of("/?#") > colon && !isValidScheme(text.substr(0, colon)))
    return false;
  return true;
}

URLObject::URLObject(CFStringRef string, URLObject* base)
    : CFObject(&urlClass(), kCFURLTypeID), string_(string), base_(base) {
  if (base_) CFRetain(base_);
}

URLObject::~URLObject() {
  CFRelease(string_);
  if (base_) CFRelease(base_);
}

std::string URLObject::absoluteText() const {
  std::string text = string_->utf8();
  if (!base_ || !schemeOf(text).empty()) return text;
  QUrl resolved = QUrl(QString::fromStdString(base_->absoluteText()), QUrl::StrictMode)
                      .resolved(QUrl(QString::fromStdString(text), QUrl::StrictMode));
  return resolved.toString(QUrl::FullyEncoded).toStdString();
}

bool URLObject::isEqual(const CFObject& other) const {
  const auto& o = static_cast<const URLObject&>(other);
  if (!string_->isEqual(*o.string_)) return false;
  // With a base missing on either side, the pointers match only if both are NULL.
  if (!base_ || !o.base_) return base_ == o.base_;
  return base_->isEqual(*o.base_);
}

// Leaves the base out: equal URLs still hash alike, and the same text on different bases just
// collides.
CFHashCode URLObject::hash() const { return string_->hash(); }

std::string URLObject::description() const {
  return base_ ? string_->utf8() + " -- " + base_->description() : string_->utf8();
}

CFTypeID CFURLGetTypeID() { return kCFURLTypeID; }

CFURLRef CFURLCreateWithString(CFAllocatorRef, CFStringRef string, CFURLRef baseURL) {
  if (!string) raiseNativeException(kNSInvalidArgumentException, "CFURLCreateWithString: NULL string");
  if (!isValidURLText(string->utf8())) return nullptr;
  return new URLObject(CFStringCreateCopy(nullptr, string), baseURL);
}

CFURLRef CFURLCreateWithFileSystemPath(CFAllocatorRef, CFStringRef path, CFURLPathStyle style, bool isDirectory) {
  if (!path) raiseNativeException(kNSInvalidArgumentException, "CFURLCreateWithFileSystemPath: NULL path");
  std::string text = path->utf8();
  if (style != kCFURLPOSIXPathStyle || text.empty() || text[0] != '/') return nullptr;
  if (isDirectory && text.back() != '/') text += '/';
  CFStringRef urlText = CFStringCreateWithUTF8("file://" + percentEncodePath(text));
  return urlText ? new URLObject(urlText, nullptr) : nullptr;
}

CFURLRef CFURLCreateFromFSRef(CFAllocatorRef, const void*) { return nullptr; }

CFStringRef CFURLGetString(CFURLRef url) { return checked(url, "CFURLGetString").string(); }

CFURLRef CFURLGetBaseURL(CFURLRef url) { return checked(url, "CFURLGetBaseURL").base(); }

CFURLRef CFURLCopyAbsoluteURL(CFURLRef url) {
  URLObject& u = checked(url, "CFURLCopyAbsoluteURL");
  // Retained, so the caller owns one reference whether it gets this URL back or a new one.
  if (!u.base()) return static_cast<CFURLRef>(CFRetain(url));
  CFStringRef text = CFStringCreateWithUTF8(u.absoluteText());
  return text ? new URLObject(text, nullptr) : nullptr;
}

CFStringRef CFURLCopyScheme(CFURLRef url) {
  std::string scheme = schemeOf(checked(url, "CFURLCopyScheme").absoluteText());
  return scheme.empty() ? nullptr : CFStringCreateWithUTF8(scheme);
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef url, CFURLPathStyle style) {
  std::string text = checked(url, "CFURLCopyFileSystemPath").absoluteText();
  std::string scheme = schemeOf(text);
  if (style != kCFURLPOSIXPathStyle || !framework::equalsIgnoringASCIICase(scheme, "file")) return nullptr;
  std::string rest = text.substr(scheme.size() + 1);
  if (rest.compare(0, 2, "//") == 0) {
    size_t slash = rest.find('/', 2);
    rest = slash == std::string::npos ? "/" : rest.substr(slash);
  }
  // Cut before decoding, so an escaped "%3F" stays part of the path.
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::string path = framework::DecodeURLComponent(framework::String::fromBytes(rest)).bytes();
  // The size test keeps the root "/" whole.
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return CFStringCreateWithUTF8(path);
}

}  // namespace corefoundation
