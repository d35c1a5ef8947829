/*
 * Reads an XML property list into values and writes values out as XML text. The reader is a
 * recursive descent over the raw bytes: it skips markup that carries no value, takes one tag at a
 * time and builds each value from the tag's name and text. Its first failure is remembered, and
 * the partly built containers are released on the way out. The writer makes one recursive pass and
 * relies on the value having been validated before. Helpers for base64, numbers and dates serve
 * both directions, and dates count seconds from the start of 2001.
 */
#include "platform/corefoundation/PropertyListXML.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFKeyedArchiverUID.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/corefoundation/PropertyListValues.h"
#include "platform/framework/CivilDays.h"
#include "platform/framework/TextEdits.h"
#include "platform/framework/UTF8.h"

namespace corefoundation {

namespace plist {

namespace {

constexpr const char* kUIDKey = "CF$UID";

// --- calendar -------------------------------------------------------------

bool isLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must be 1 to 12, as it indexes the table. February gives 29 for 2000, which divides by 400,
// and 28 for 1900, which does not.
int64_t daysInMonth(int64_t y, int64_t m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

constexpr int64_t kUnixSecondsAt2001 = 978307200;

// --- base64 ---------------------------------------------------------------

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Packs three bytes into 24 bits and emits four 6-bit digits, with '=' for digits that no input
// byte reaches. The single byte 0x4D gives the values 19 and 16, hence "TQ==".
std::string encodeBase64(const std::vector<uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = uint32_t(bytes[i]) << 16;
    if (i + 1 < bytes.size()) n |= uint32_t(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) n |= bytes[i + 2];
    out += kBase64[(n >> 18) & 63];
    out += kBase64[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
  }
  return out;
}

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Collects 6-bit digits and emits three bytes for every four. White space may stand anywhere,
// since the writer breaks its base64 into lines. Padding at the end may be left out: "TQ" decodes
// like "TQ==".
bool decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
  uint32_t group = 0;
  int filled = 0, padding = 0;
  for (char c : text) {
    if (isSpace(c)) continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    int v = base64Value(c);
    // Once a '=' has been seen only more '=' or white space may follow, so a digit after padding
    // is refused.
    if (v < 0 || padding) return false;
    group = (group << 6) | uint32_t(v);
    if (++filled == 4) {
      out.push_back(uint8_t(group >> 16));
      out.push_back(uint8_t(group >> 8));
      out.push_back(uint8_t(group));
      group = 0;
      filled = 0;
    }
  }
  // One leftover digit carries 6 bits, too few for a byte.
  if (filled == 1 || padding > 2) return false;
  // Two digits hold 12 bits, of which the low 4 are filler: 19 and 16 make 1232, and 1232 >> 4 is
  // 77, or 0x4D.
  if (filled == 2) out.push_back(uint8_t(group >> 4));
  // Three digits hold 18 bits: two bytes and 2 filler bits, which the shifts drop.
  if (filled == 3) {
    out.push_back(uint8_t(group >> 10));
    out.push_back(uint8_t(group >> 2));
  }
  return true;
}

// --- numbers --------------------------------------------------------------

// An integer's text: decimal or "0x" hexadecimal, with an optional sign.
// Values from 2^63 to 2^64 - 1 come back in `magnitude` with `beyondSigned`
// set; NULL on success, else what is wrong.
const char* parseInteger(const std::string& raw, int64_t& value, uint64_t& magnitude, bool& beyondSigned) {
  std::string text = framework::trimmedASCIIWhitespace(raw);
  bool negative = false;
  size_t i = 0;
  // The sign is taken off here because from_chars on an unsigned type accepts none; a second sign,
  // as in "--5", then fails as a bad integer.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (text.size() > i + 1 && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  auto result = std::from_chars(first, last, magnitude, base);
  // On overflow from_chars still moves past all the digits, so reaching `last` means a well-formed
  // number that is too large. Digits followed by junk fall through to the next test.
  if (result.ec == std::errc::result_out_of_range && result.ptr == last)
    return negative ? "an integer below the signed 64-bit range" : "an integer beyond the unsigned 64-bit range";
  if (result.ec != std::errc() || result.ptr != last || first == last) return "a bad integer";
  // A magnitude of exactly 2^63 is allowed with a minus sign, because -2^63 is the smallest signed
  // value.
  if (negative && magnitude > (uint64_t(1) << 63)) return "an integer below the signed 64-bit range";
  beyondSigned = !negative && magnitude > uint64_t(INT64_MAX);
  // Negating in unsigned arithmetic avoids signed overflow: for 2^63, 0 - magnitude is again 2^63,
  // which converts to INT64_MIN.
  value = negative ? int64_t(0 - magnitude) : int64_t(magnitude);
  return nullptr;
}

// Only `a` is lowered, so `b` must be given in lower case.
bool equalsIgnoringCase(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return true;
}

// Accepts the spellings of NaN and the infinities in any case, then a decimal number that must
// fill the whole text. A number out of double's range, such as 1e400, fails instead of turning
// into infinity.
bool parseReal(const std::string& raw, double& value) {
  std::string text = framework::trimmedASCIIWhitespace(raw);
  if (equalsIgnoringCase(text, "nan")) return value = std::nan(""), true;
  for (const char* inf : {"inf", "infinity", "+inf", "+infinity"})
    if (equalsIgnoringCase(text, inf)) return value = HUGE_VAL, true;
  for (const char* inf : {"-inf", "-infinity"})
    if (equalsIgnoringCase(text, inf)) return value = -HUGE_VAL, true;
  // from_chars takes no leading plus sign, so it is stepped over.
  const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
  const char* last = text.data() + text.size();
  auto result = std::from_chars(first, last, value);
  return result.ec == std::errc() && result.ptr == last && first != last;
}

std::string realText(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "+infinity" : "-infinity";
  char buffer[64];
  // to_chars without a precision gives the shortest text that reads back as the same double, so
  // 0.1 is written as "0.1" and no digits are lost. It also ignores the locale.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
  return std::string(buffer, result.ptr);
}

// --- text -----------------------------------------------------------------

std::string escaped(const std::string& text) {
  // Works byte by byte, which suits UTF-8: the bytes of a multi-byte character are all 0x80 or
  // more and cannot match the three escaped characters.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// --- reader ---------------------------------------------------------------

struct Tag {
  // The name alone is kept; attributes are skipped by nextTag.
  std::string name;
  bool closing = false;
  bool empty = false;  // <name/>
};

// `p_` only moves forward, and each method leaves it just after what it consumed. The bytes are
// not copied, so they must outlive the reader. An instance reads one document, since neither the
// position nor the reason is reset.
class XMLReader {
 public:
  XMLReader(const uint8_t* bytes, size_t size, CFOptionFlags options)
      : p_(reinterpret_cast<const char*>(bytes)), end_(p_ + size), maker_(options) {}

  CFTypeRef read(std::string& why) {
    CFTypeRef value = document();
    // Some paths give up without a reason, such as an empty <plist/> element; they get the general
    // one.
    if (!value) why = why_.empty() ? "the text is no property list" : why_;
    return value;
  }

 private:
  CFTypeRef document() {
    // A UTF-8 byte order mark is stepped over, because the first tag must begin with '<'.
    if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    Tag tag;
    if (!skipMisc() || !nextTag(tag)) return nullptr;
    // The plist element is optional: a bare <dict> or <string> is read as the whole document, and
    // then no closing plist tag is expected.
    bool wrapped = tag.name == "plist" && !tag.closing;
    if (wrapped && (tag.empty || !skipMisc() || !nextTag(tag))) return nullptr;
    CFTypeRef value = parseValue(tag, 0);
    if (!value) return nullptr;
    bool ok = !wrapped || (skipMisc() && nextTag(tag) && tag.closing && tag.name == "plist");
    // Only white space, comments and similar markup may follow; anything left over makes the whole
    // document fail.
    ok = ok && skipMisc() && p_ == end_;
    if (!ok) {
      // Has no effect when a more exact reason was recorded while looking for the closing tag.
      fail("unexpected text after the value");
      CFRelease(value);
      return nullptr;
    }
    return value;
  }

  // Keeps the first reason, which is the one nearest the cause, since callers may add their own
  // while unwinding. It returns false so that a test can end in `|| fail(...)`.
  bool fail(const char* reason) {
    if (why_.empty()) why_ = reason;
    return false;
  }

  bool startsWith(const char* text) const {
    size_t n = std::strlen(text);
    return size_t(end_ - p_) >= n && std::memcmp(p_, text, n) == 0;
  }

  // Leaves `p_` just after the terminator, which the CDATA case in text() counts on.
  bool skipPast(const char* terminator) {
    const char* found = std::search(p_, end_, terminator, terminator + std::strlen(terminator));
    if (found == end_) return fail("unterminated markup");
    p_ = found + std::strlen(terminator);
    return true;
  }

  // White space, processing instructions, comments and the document type.
  bool skipMisc() {
    for (;;) {
      while (p_ < end_ && isSpace(*p_)) ++p_;
      if (startsWith("<?")) {
        if (!skipPast("?>")) return false;
      } else if (startsWith("<!--")) {
        if (!skipPast("-->")) return false;
      } else if (startsWith("<!DOCTYPE")) {
        const char* close = std::find(p_, end_, '>');
        // A '[' before the first '>' opens an internal subset with its own declarations. Entities
        // defined there are not supported, so the document is refused rather than misread.
        if (std::find(p_, close, '[') != close) return fail("a document type with declarations");
        if (close == end_) return fail("unterminated markup");
        p_ = close + 1;
      } else {
        return true;
      }
    }
  }

  // Needs `p_` on the '<' and leaves it after the '>'. It resets `tag` first, so the loops can
  // pass the same object for each tag.
  bool nextTag(Tag& tag) {
    if (p_ >= end_ || *p_ != '<') return fail("markup expected");
    ++p_;
    tag = Tag();
    if (p_ < end_ && *p_ == '/') {
      tag.closing = true;
      ++p_;
    }
    while (p_ < end_ && (std::isalnum(static_cast<unsigned char>(*p_)) || *p_ == '_' || *p_ == '-')) tag.name += *p_++;
    if (tag.name.empty()) return fail("a tag without a name");
    char quote = 0;
    // Attributes are passed over without being checked. Quotes are tracked so that a '>' inside an
    // attribute value does not end the tag.
    for (; p_ < end_; ++p_) {
      if (quote) {
        if (*p_ == quote) quote = 0;
      } else if (*p_ == '"' || *p_ == '\'') {
        quote = *p_;
      } else if (*p_ == '>') {
        // The name is not empty at this point, so there is always a byte before the '>' to look
        // at.
        tag.empty = p_[-1] == '/';
        ++p_;
        return !(tag.closing && tag.empty) || fail("a bad closing tag");
      }
    }
    return fail("unterminated tag");
  }

  bool entity(std::string& out) {
    // The semicolon must come within 12 bytes of the '&', which bounds the search for a stray '&'.
    // The longest hexadecimal code point, "&#x10FFFF;", takes 10.
    const char* semicolon = std::find(p_, std::min(end_, p_ + 12), ';');
    if (semicolon == std::min(end_, p_ + 12)) return fail("a bad entity");
    std::string name(p_ + 1, semicolon);
    p_ = semicolon + 1;
    if (name == "lt")
      out += '<';
    else if (name == "gt")
      out += '>';
    else if (name == "amp")
      out += '&';
    else if (name == "quot")
      out += '"';
    else if (name == "apos")
      out += '\'';
    else if (name.size() > 1 && name[0] == '#') {
      uint32_t code = 0;
      bool hex = name[1] == 'x' || name[1] == 'X';
      const char* first = name.data() + (hex ? 2 : 1);
      const char* last = name.data() + name.size();
      auto result = std::from_chars(first, last, code, hex ? 16 : 10);
      // Zero, surrogates and values above 0x10FFFF are refused before encoding. Both "&#65;" and
      // "&#x41;" give 'A'; "&#x;" fails because no digits follow.
      if (result.ec != std::errc() || result.ptr != last || first == last || code == 0 || code > 0x10FFFF ||
          (code >= 0xD800 && code <= 0xDFFF))
        return fail("a bad character reference");
      framework::appendUTF8(out, code);
    } else {
      return fail("an unknown entity");
    }
    return true;
  }

  // The text of an element up to its closing tag.
  bool text(const std::string& element, std::string& out) {
    // Adds plain characters, decoded entities and CDATA content to `out` and drops comments, so
    // "a<!-- x -->b" gives "ab". White space is kept as it stands; callers that want it gone trim
    // it themselves.
    while (p_ < end_) {
      if (*p_ == '&') {
        if (!entity(out)) return false;
      } else if (*p_ != '<') {
        out += *p_++;
      } else if (startsWith("<![CDATA[")) {
        p_ += 9;
        const char* start = p_;
        if (!skipPast("]]>")) return false;
        // skipPast has moved beyond the three characters of "]]>", so the content ends 3 before
        // `p_`. Entities within it are not decoded.
        out.append(start, p_ - 3);
      } else if (startsWith("<!--")) {
        if (!skipPast("-->")) return false;
      } else {
        Tag tag;
        if (!nextTag(tag)) return false;
        return (tag.closing && tag.name == element) || fail("markup inside a text element");
      }
    }
    return fail("unterminated element");
  }

  bool elementText(const Tag& tag, std::string& out) { return tag.empty || text(tag.name, out); }

  // Called with the opening tag already consumed; on success `p_` stands after the value's closing
  // tag. Containers recurse through here with depth + 1, while every other element is read as text
  // first and then converted by name.
  CFTypeRef parseValue(const Tag& tag, int depth) {
    if (tag.closing) return fail("a closing tag where a value belongs"), nullptr;
    if (tag.name == "dict") return dictionary(tag, depth);
    if (tag.name == "array") return array(tag, depth);
    std::string content;
    if (!elementText(tag, content)) return nullptr;
    if (tag.name == "string") {
      CFTypeRef s = maker_.stringFromUTF8(content);
      return s ? s : (fail("a string is not valid UTF-8"), nullptr);
    }
    if (tag.name == "integer") {
      int64_t v = 0;
      uint64_t magnitude = 0;
      bool beyondSigned = false;
      if (const char* problem = parseInteger(content, v, magnitude, beyondSigned)) return fail(problem), nullptr;
      return beyondSigned ? maker_.unsignedInteger(magnitude) : maker_.integer(v);
    }
    if (tag.name == "real") {
      double v;
      return parseReal(content, v) ? maker_.real64(v) : (fail("a bad real"), nullptr);
    }
    if (tag.name == "true" || tag.name == "false") {
      // Takes <true/> as well as <true></true>; only white space may stand between the tags.
      return framework::trimmedASCIIWhitespace(content).empty() ? maker_.boolean(tag.name == "true")
                                                                : (fail("text in a Boolean"), nullptr);
    }
    if (tag.name == "date") {
      double at;
      return parseXMLDate(framework::trimmedASCIIWhitespace(content), at) ? maker_.date(at)
                                                                          : (fail("a bad date"), nullptr);
    }
    if (tag.name == "data") {
      std::vector<uint8_t> bytes;
      return decodeBase64(content, bytes) ? maker_.data(std::move(bytes)) : (fail("bad base64 data"), nullptr);
    }
    return fail("an unknown element"), nullptr;
  }

  // fail() returns false, so its negation both records the reason and makes the result true.
  bool tooDeep(int depth) { return depth >= kPropertyListMaximumDepth && !fail("containers are nested too deeply"); }

  CFTypeRef array(const Tag& open, int depth) {
    if (tooDeep(depth)) return nullptr;
    std::vector<CFTypeRef> values;
    Tag tag;
    // An <array/> tag has no closing tag to look for, so the loop is skipped and an empty array
    // results.
    while (!open.empty) {
      if (!skipMisc() || !nextTag(tag)) return releaseAll(values), nullptr;
      if (tag.closing && tag.name == "array") break;
      CFTypeRef value = parseValue(tag, depth + 1);
      // The references gathered so far are still owned here and are released before giving up; on
      // success the maker takes them over.
      if (!value) return releaseAll(values), nullptr;
      values.push_back(value);
    }
    return maker_.array(std::move(values));
  }

  CFTypeRef dictionary(const Tag& open, int depth) {
    if (tooDeep(depth)) return nullptr;
    std::vector<CFTypeRef> keys, values;
    // Frees both lists, which may differ in length by one when a value fails after its key was
    // stored.
    auto failed = [&]() -> CFTypeRef {
      releaseAll(keys);
      releaseAll(values);
      return nullptr;
    };
    Tag tag;
    while (!open.empty) {
      if (!skipMisc() || !nextTag(tag)) return failed();
      if (tag.closing && tag.name == "dict") break;
      if (tag.closing || tag.name != "key") return fail("a dictionary entry without a key"), failed();
      std::string keyText;
      if (!elementText(tag, keyText)) return failed();
      CFTypeRef key = maker_.stringFromUTF8(keyText);
      if (!key) return fail("a key is not valid UTF-8"), failed();
      keys.push_back(key);
      if (!skipMisc() || !nextTag(tag)) return failed();
      CFTypeRef value = parseValue(tag, depth + 1);
      if (!value) return failed();
      values.push_back(value);
    }
    // The UID replaces the dictionary, so the key and the number are released here rather than
    // passed to the maker.
    if (CFTypeRef uid = uidOf(keys, values)) {
      failed();
      return uid;
    }
    return maker_.dictionary(keys, values);
  }

  // A dictionary of the single key CF$UID holding an integer is a UID.
  CFTypeRef uidOf(const std::vector<CFTypeRef>& keys, const std::vector<CFTypeRef>& values) {
    if (keys.size() != 1 || CFStringGetUTF8(static_cast<CFStringRef>(keys[0])) != kUIDKey) return nullptr;
    // The loop that fills the lists adds a value for every key before it ends normally, so one key
    // guarantees values[0].
    if (kindOf(values[0]) != Kind::Number) return nullptr;
    const NumberObject& n = *static_cast<CFNumberRef>(values[0]);
    // Only whole numbers from 0 to 2^32 - 1 fit a UID. With -1 or a real number under that key,
    // the dictionary stays a dictionary.
    if (n.isFloat() || n.isBeyondSigned() || n.integerValue() < 0 || n.integerValue() > int64_t(UINT32_MAX))
      return nullptr;
    return maker_.uid(uint32_t(n.integerValue()));
  }

  const char* p_;
  const char* end_;
  Maker maker_;
  std::string why_;
};

// --- writer ---------------------------------------------------------------

class XMLWriter {
 public:
  // The value must have passed validationProblem for format 100, as the writer reports no errors.
  // The fixed header also means the result is never empty, which propertyListToBytes relies on to
  // mark failure.
  std::vector<uint8_t> write(CFTypeRef value) {
    out_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    element(value, 0);
    out_ += "</plist>\n";
    return std::vector<uint8_t>(out_.begin(), out_.end());
  }

 private:
  void indent(int depth) { out_.append(size_t(depth), '\t'); }

  void line(int depth, const std::string& text) {
    indent(depth);
    out_ += text;
    out_ += '\n';
  }

  // The static casts rest on kindOf having matched the type ID.
  void element(CFTypeRef value, int depth) {
    switch (kindOf(value)) {
      case Kind::String:
        line(depth, "<string>" + escaped(CFStringGetUTF8(static_cast<CFStringRef>(value))) + "</string>");
        break;
      case Kind::Number: number(*static_cast<CFNumberRef>(value), depth); break;
      case Kind::Boolean:
        line(depth, CFBooleanGetValue(static_cast<CFBooleanRef>(value)) ? "<true/>" : "<false/>");
        break;
      case Kind::Date:
        line(depth, "<date>" + formatXMLDate(CFDateGetAbsoluteTime(static_cast<CFDateRef>(value))) + "</date>");
        break;
      case Kind::Data: data(static_cast<CFDataRef>(value)->bytes(), depth); break;
      case Kind::UID:
        // XML has no element for a UID, so it is written as the one-key dictionary that the
        // reader's uidOf turns back into a UID.
        line(depth, "<dict>");
        line(depth + 1, std::string("<key>") + kUIDKey + "</key>");
        line(depth + 1,
             "<integer>" + std::to_string(static_cast<CFKeyedArchiverUIDRef>(value)->value()) + "</integer>");
        line(depth, "</dict>");
        break;
      case Kind::Array: array(static_cast<CFArrayRef>(value), depth); break;
      case Kind::Dictionary: dictionary(static_cast<CFDictionaryRef>(value), depth); break;
      case Kind::Other: break;  // validated before
    }
  }

  void number(const NumberObject& n, int depth) {
    // Unsigned numbers need their own branch, because a value of 2^63 or more does not fit the
    // signed one.
    if (n.isFloat())
      line(depth, "<real>" + realText(n.realValue()) + "</real>");
    else if (n.isUnsigned())
      line(depth, "<integer>" + std::to_string(n.unsignedValue()) + "</integer>");
    else
      line(depth, "<integer>" + std::to_string(n.integerValue()) + "</integer>");
  }

  void data(const std::vector<uint8_t>& bytes, int depth) {
    line(depth, "<data>");
    std::string base64 = encodeBase64(bytes);
    const size_t width = 68;
    // Breaking every 68 characters is harmless to the data, since the decoder skips white space:
    // 100 characters make lines of 68 and 32. Empty data writes no line between the tags.
    for (size_t i = 0; i < base64.size(); i += width) line(depth, base64.substr(i, width));
    line(depth, "</data>");
  }

  void array(CFArrayRef array, int depth) {
    if (array->values().empty()) return line(depth, "<array/>");
    line(depth, "<array>");
    for (CFTypeRef item : array->values()) element(item, depth + 1);
    line(depth, "</array>");
  }

  void dictionary(CFDictionaryRef dictionary, int depth) {
    if (dictionary->count() == 0) return line(depth, "<dict/>");
    line(depth, "<dict>");
    // Entries come out in the order forEach visits them; nothing is sorted here.
    dictionary->forEach([&](CFTypeRef key, CFTypeRef item) {
      line(depth + 1, "<key>" + escaped(CFStringGetUTF8(static_cast<CFStringRef>(key))) + "</key>");
      element(item, depth + 1);
    });
    line(depth, "</dict>");
  }

  std::string out_;
};

}  // namespace

// Drops fractions of a second by rounding down, so -0.5 becomes 2000-12-31T23:59:59Z and 0 becomes
// 2001-01-01T00:00:00Z. The time must be finite and fit 64 bits; validation ensures this for XML
// output.
std::string formatXMLDate(double absoluteTime) {
  int64_t unix = int64_t(std::floor(absoluteTime)) + kUnixSecondsAt2001;
  // Rounds down to whole days before 1970 too, where plain division would round toward zero. For
  // -1 it gives (1 + 86399) / 86400 = 1, so day -1, and 86399 seconds remain, which is 23:59:59.
  int64_t days = unix >= 0 ? unix / 86400 : -((-unix + 86399) / 86400);
  int64_t seconds = unix - days * 86400;
  const framework::CivilDate date = framework::civilFromDays(days);
  const int64_t y = date.year, m = date.month, d = date.day;
  char buffer[128];  // wide enough for any 64-bit field values
  std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", static_cast<long long>(y),
                static_cast<long long>(m), static_cast<long long>(d), static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return buffer;
}

// `absoluteTime` is set only on success, and the text must already be trimmed.
bool parseXMLDate(const std::string& text, double& absoluteTime) {
  // YYYY-MM-DDTHH:MM:SSZ
  if (text.size() != 20) return false;
  // A 'd' stands for any digit and every other character for itself. After this test each field is
  // all digits, so stoll cannot throw.
  static const char kPattern[] = "dddd-dd-ddTdd:dd:ddZ";
  for (size_t i = 0; i < 20; ++i) {
    bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) return false;
  }
  auto field = [&](size_t at, size_t n) { return std::stoll(text.substr(at, n)); };
  int64_t y = field(0, 4), mo = field(5, 2), d = field(8, 2), h = field(11, 2), mi = field(14, 2), s = field(17, 2);
  // The month is tested before daysInMonth uses it as an index. A second of 60 is accepted and
  // counts on into the next minute: 23:59:60 gives the same time as 00:00:00 of the next day.
  if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 60) return false;
  int64_t unix = framework::daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
  absoluteTime = double(unix - kUnixSecondsAt2001);
  return true;
}

// `why` is written only on failure, and the caller owns the returned value.
CFTypeRef readXML(const uint8_t* bytes, size_t size, CFOptionFlags options, std::string& why) {
  XMLReader reader(bytes, size, options);
  return reader.read(why);
}

std::vector<uint8_t> writeXML(CFTypeRef value) {
  XMLWriter writer;
  return writer.write(value);
}

}  // namespace plist

}  // namespace corefoundation
