/*
 * Reads JSON text into a tree of JSONItems and writes such a tree back as text. JSONParser walks
 * the text once by a shared offset and fills the items directly; nested containers become child
 * items held in Variants. An item is either an object with named members in order or an array with
 * elements, and at most one of the two lists holds anything. The editing methods keep that rule
 * through requireObject and requireArray, and keep the tree free of cycles through checkStorable,
 * which lets contains and write recurse to an end. Parsing refuses invalid UTF-8, while writing
 * replaces it.
 */
#include "platform/framework/JSONItem.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/framework/UTF8.h"

namespace framework {

namespace {

bool isJSONBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Length of the well-formed UTF-8 sequence at `p` (at most `left` bytes), or
// 0 when it is not one (overlong forms, surrogates and values past U+10FFFF
// included).
size_t utf8SequenceLength(const unsigned char* p, size_t left) {
  unsigned char c = p[0];
  if (c < 0x80) return 1;
  size_t length = 0;
  // Only the second byte has a narrower range after some lead bytes: E0 80 80 is overlong and ED
  // A0 80 a surrogate, so both give 0 here. Leads C0, C1 and F5 upward cannot begin a valid
  // sequence.
  unsigned char low = 0x80, high = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    if (c == 0xE0) low = 0xA0;
    if (c == 0xED) high = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (left < length) return 0;
  if (p[1] < low || p[1] > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  return length;
}

// A JSON string literal of UTF-8 text; ill-formed bytes become U+FFFD.
void writeString(std::string& out, const std::string& utf8) {
  static const char* const kHex = "0123456789abcdef";
  out += '"';
  const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
  size_t left = utf8.size();
  while (left > 0) {
    unsigned char c = *p;
    size_t length = utf8SequenceLength(p, left);
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      // Steps over a single byte, so the text after a bad byte is kept: 41 FF 42 becomes A,
      // U+FFFD, B.
      ++p;
      --left;
      continue;
    }
    if (length > 1) {
      out.append(reinterpret_cast<const char*>(p), length);
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\b') {
      out += "\\b";
    } else if (c == '\f') {
      out += "\\f";
    } else if (c < 0x20) {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    } else {
      out += char(c);
    }
    p += length;
    left -= length;
  }
  out += '"';
}

template <class Number>
void writeFloating(std::string& out, Number value) {
  if (!std::isfinite(value)) throw JSONException("JSONItem.toString a number is infinite or not a number");
  if (value == 0 && std::signbit(value)) {
    out += "-0.0";  // "-0" would read back as the integer 0
    return;
  }
  char buffer[64];
  // Without a precision to_chars gives the shortest text that reads back as the same value of this
  // type, so a float 0.1 comes out as 0.1. 64 bytes hold the longest such text.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void newline(std::string& out, int level) {
  out += '\n';
  out.append(size_t(level) * 2, ' ');
}

}  // namespace

// Recursive-descent parser of RFC 8259 JSON over UTF-8 text.
class JSONParser {
 public:
  explicit JSONParser(const std::string& text) : text_(text) {}

  // Items are filled as the text is read; when an error is thrown, the JSONItem constructor fails
  // with it and no item results.
  void parseDocument(JSONItem& root) {
    skipBlanks();
    if (atEnd()) return;  // empty or blank: an empty object
    char c = text_[pos_];
    if (c != '{' && c != '[') fail("an object or an array expected");
    parseContainer(root, 1);
    skipBlanks();
    // Only blanks may follow, so [1] 2 fails at offset 4.
    if (!atEnd()) fail("unexpected text after the end");
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw JSONException("JSONItem: " + what + " at offset " + std::to_string(pos_));
  }
  bool atEnd() const { return pos_ >= text_.size(); }
  // The NUL given at the end matches no character the grammar tests for, so callers need no
  // separate end check.
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  void skipBlanks() {
    while (!atEnd() && isJSONBlank(text_[pos_])) ++pos_;
  }
  void expect(char c) {
    if (peek() != c) fail(std::string("'") + c + "' expected");
    ++pos_;
  }

  void parseContainer(JSONItem& item, int depth) {
    // The root has depth 1 and each nested container one more. The limit bounds the recursion and
    // so the stack that deeply nested text can use.
    if (depth > JSONItem::kMaxDepth) fail("nesting too deep");
    if (peek() == '{')
      parseObject(item, depth);
    else
      parseArray(item, depth);
  }

  void parseObject(JSONItem& item, int depth) {
    item.kind_ = JSONItem::Kind::Object;
    expect('{');
    skipBlanks();
    if (peek() == '}') {
      ++pos_;
      return;
    }
    for (;;) {
      skipBlanks();
      // After a comma another name is required, so {"a":1,} fails here.
      if (peek() != '"') fail("a name expected");
      std::string name = parseString();
      skipBlanks();
      expect(':');
      Variant value = parseValue(depth);
      storeMember(item, std::move(name), std::move(value));
      skipBlanks();
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      expect('}');
      return;
    }
  }

  static void storeMember(JSONItem& item, std::string name, Variant value) {
    // The first occurrence keeps its place: {"a":1,"b":2,"a":3} gives a = 3, then b = 2.
    for (auto& member : item.members_) {
      if (member.name == name) {
        member.value = std::move(value);  // a repeated name: the last one holds
        return;
      }
    }
    item.members_.push_back({std::move(name), std::move(value)});
  }

  void parseArray(JSONItem& item, int depth) {
    item.kind_ = JSONItem::Kind::Array;
    expect('[');
    skipBlanks();
    if (peek() == ']') {
      ++pos_;
      return;
    }
    for (;;) {
      // parseValue fails on a closing bracket, so [1,] is rejected.
      item.elements_.push_back(parseValue(depth));
      skipBlanks();
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      expect(']');
      return;
    }
  }

  Variant parseValue(int depth) {
    skipBlanks();
    char c = peek();
    if (c == '{' || c == '[') {
      auto child = std::make_shared<JSONItem>();
      parseContainer(*child, depth + 1);
      return Variant(child);
    }
    if (c == '"') return Variant(parseString());
    if (c == '-' || (c >= '0' && c <= '9')) return parseNumber();
    if (matchWord("true")) return Variant(true);
    if (matchWord("false")) return Variant(false);
    if (matchWord("null")) return Variant();
    fail("a value expected");
  }

  bool matchWord(const char* word) {
    size_t length = std::strlen(word);
    // compare stops at the end of the text, so a cut-off word simply does not match. Letters after
    // a word are left for the caller: [truex] fails where a comma or ] is due.
    if (text_.compare(pos_, length, word) != 0) return false;
    pos_ += length;
    return true;
  }

  size_t skipDigits() {
    size_t start = pos_;
    while (!atEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
    return pos_ - start;
  }

  // Checks the JSON number form by hand first, as from_chars alone would accept text such as 01.
  // The result is an Int64 when there is no fraction or exponent and it fits, else a Double.
  Variant parseNumber() {
    size_t start = pos_;
    bool integral = true;
    if (peek() == '-') ++pos_;
    // A leading zero stands alone: in [01] the 1 is left over and the array then expects ].
    if (peek() == '0') {
      ++pos_;
    } else if (skipDigits() == 0) {
      fail("a digit expected");
    }
    if (peek() == '.') {
      integral = false;
      ++pos_;
      if (skipDigits() == 0) fail("a digit expected");
    }
    if (peek() == 'e' || peek() == 'E') {
      integral = false;
      ++pos_;
      if (peek() == '+' || peek() == '-') ++pos_;
      if (skipDigits() == 0) fail("a digit expected");
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    if (integral) {
      int64_t i = 0;
      auto result = std::from_chars(first, last, i);
      if (result.ec == std::errc() && result.ptr == last) return Variant(i);
    }
    // An integer past the 64-bit range lands here: 9223372036854775808 becomes a Double. 1e400
    // fits neither and fails.
    double d = 0;
    auto result = std::from_chars(first, last, d);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(d)) fail("number out of range");
    return Variant(d);
  }

  uint32_t parseHex4() {
    if (pos_ + 4 > text_.size()) fail("four hexadecimal digits expected");
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      char c = text_[pos_++];
      value <<= 4;
      if (c >= '0' && c <= '9')
        value |= uint32_t(c - '0');
      else if (c >= 'a' && c <= 'f')
        value |= uint32_t(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        value |= uint32_t(c - 'A' + 10);
      else
        fail("four hexadecimal digits expected");
    }
    return value;
  }

  uint32_t parseEscapedCodePoint() {
    uint32_t cp = parseHex4();
    if (cp >= 0xDC00 && cp <= 0xDFFF) fail("unpaired surrogate");
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      if (!matchWord("\\u")) fail("unpaired surrogate");
      uint32_t low = parseHex4();
      if (low < 0xDC00 || low > 0xDFFF) fail("unpaired surrogate");
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    return cp;
  }

  void parseEscape(std::string& out) {
    if (atEnd()) fail("unterminated text");
    char c = text_[pos_++];
    switch (c) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': appendUTF8(out, parseEscapedCodePoint()); break;
      // Steps back so that the reported offset is that of the unknown character.
      default: --pos_; fail("unknown escape");
    }
  }

  std::string parseString() {
    expect('"');
    std::string out;
    for (;;) {
      if (atEnd()) fail("unterminated text");
      // Unsigned, or bytes from 0x80 up could read as negative and pass for control characters.
      auto c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (c == '\\') {
        ++pos_;
        parseEscape(out);
        continue;
      }
      if (c < 0x20) fail("control character in text");
      size_t length =
          utf8SequenceLength(reinterpret_cast<const unsigned char*>(text_.data()) + pos_, text_.size() - pos_);
      if (length == 0) fail("invalid UTF-8");
      out.append(text_, pos_, length);
      pos_ += length;
    }
  }

  const std::string& text_;
  size_t pos_ = 0;
};

JSONItem::JSONItem(const std::string& jsonText) {
  JSONParser parser(jsonText);
  parser.parseDocument(*this);
}

JSONItemPtr JSONItem::createArray() {
  auto item = create();
  item->kind_ = Kind::Array;
  return item;
}

int32_t JSONItem::count() const { return int32_t(kind_ == Kind::Array ? elements_.size() : members_.size()); }

// An empty array turns into an object, so the kind is settled by the first value stored. Once
// elements exist the call throws and nothing changes.
void JSONItem::requireObject(const char* method) {
  if (kind_ == Kind::Object) return;
  if (!elements_.empty()) throw JSONException(std::string("JSONItem.") + method + " the item is an array");
  kind_ = Kind::Object;
}

void JSONItem::requireArray(const char* method) {
  if (kind_ == Kind::Array) return;
  if (!members_.empty()) throw JSONException(std::string("JSONItem.") + method + " the item is an object");
  kind_ = Kind::Array;
}

// Searches the whole tree under the item by identity, not by equal content.
bool JSONItem::contains(const JSONItem* item) const {
  if (item == this) return true;
  auto childContains = [item](const Variant& v) {
    auto child = v.objectAs<JSONItem>();
    return child && child->contains(item);
  };
  for (const auto& member : members_)
    if (childContains(member.value)) return true;
  for (const auto& element : elements_)
    if (childContains(element)) return true;
  return false;
}

void JSONItem::checkStorable(const Variant& value) const {
  switch (value.kind()) {
    case Variant::Kind::Nil:
    case Variant::Kind::Boolean:
    case Variant::Kind::Int32:
    case Variant::Kind::Int64:
    case Variant::Kind::UInt64:
    case Variant::Kind::Single:
    case Variant::Kind::Double:
    case Variant::Kind::String:
    case Variant::Kind::Text: return;
    case Variant::Kind::Object: {
      auto child = value.objectAs<JSONItem>();
      if (!child) break;
      // With b stored in a, storing a in b finds b under a and throws. A cycle would make contains
      // and write recurse without end. The same child under two parents is accepted.
      if (child->contains(this)) throw JSONException("JSONItem a JSON item cannot contain itself");
      return;
    }
    default: break;
  }
  throw JSONException("JSONItem cannot hold a value of type " + std::to_string(value.type()));
}

bool JSONItem::hasName(const std::string& name) const {
  for (const auto& member : members_)
    if (member.name == name) return true;
  return false;
}

Variant JSONItem::value(const std::string& name) const {
  for (const auto& member : members_)
    if (member.name == name) return member.value;
  throw KeyNotFoundException(name);
}

Variant JSONItem::lookup(const std::string& name, const Variant& defaultValue) const {
  for (const auto& member : members_)
    if (member.name == name) return member.value;
  return defaultValue;
}

// Nil both for a missing name and for a value that is no JSONItem; hasName tells them apart.
JSONItemPtr JSONItem::child(const std::string& name) const { return lookup(name, Variant()).objectAs<JSONItem>(); }

void JSONItem::setValue(const std::string& name, const Variant& value) {
  requireObject("setValue");
  // Checked before the list is touched, so a refused value leaves the members as they were.
  checkStorable(value);
  for (auto& member : members_) {
    if (member.name == name) {
      // Replaces in place, so the member keeps its position in names() and in the output.
      member.value = value;
      return;
    }
  }
  members_.push_back({name, value});
}

void JSONItem::remove(const std::string& name) {
  for (auto it = members_.begin(); it != members_.end(); ++it) {
    if (it->name == name) {
      members_.erase(it);
      return;
    }
  }
  throw KeyNotFoundException(name);
}

std::vector<std::string> JSONItem::names() const {
  std::vector<std::string> out;
  out.reserve(members_.size());
  for (const auto& member : members_) out.push_back(member.name);
  return out;
}

int32_t JSONItem::checkedIndex(int32_t index, size_t limit) const {
  if (index < 0 || size_t(index) >= limit) throw OutOfBoundsException();
  return index;
}

void JSONItem::add(const Variant& value) {
  requireArray("add");
  checkStorable(value);
  elements_.push_back(value);
}

void JSONItem::insert(int32_t index, const Variant& value) {
  requireArray("insert");
  // One past the end is allowed and appends: with 3 elements, 0 to 3 are valid.
  checkedIndex(index, elements_.size() + 1);
  checkStorable(value);
  elements_.insert(elements_.begin() + index, value);
}

// Unlike add and insert, access by index does not turn an empty object into an array; it throws.
Variant JSONItem::valueAt(int32_t index) const {
  if (kind_ != Kind::Array) throw JSONException("JSONItem.valueAt the item is an object");
  return elements_[size_t(checkedIndex(index, elements_.size()))];
}

void JSONItem::setValueAt(int32_t index, const Variant& value) {
  if (kind_ != Kind::Array) throw JSONException("JSONItem.setValueAt the item is an object");
  checkedIndex(index, elements_.size());
  checkStorable(value);
  elements_[size_t(index)] = value;
}

void JSONItem::removeAt(int32_t index) {
  if (kind_ != Kind::Array) throw JSONException("JSONItem.removeAt the item is an object");
  elements_.erase(elements_.begin() + checkedIndex(index, elements_.size()));
}

// Calls itself through writeValue for nested items. The level is the depth of this item's own
// brackets, and its contents stand one level deeper at two blanks a level, so members of a child
// of the root begin after 4 blanks.
void JSONItem::write(std::string& out, int level, bool compact) const {
  const bool isArr = kind_ == Kind::Array;
  const size_t n = isArr ? elements_.size() : members_.size();
  out += isArr ? '[' : '{';
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) out += ',';
    if (!compact) newline(out, level + 1);
    if (isArr) {
      writeValue(out, elements_[i], level + 1, compact);
      continue;
    }
    writeString(out, members_[i].name);
    out += compact ? ":" : ": ";
    writeValue(out, members_[i].value, level + 1, compact);
  }
  // An empty container stays on one line as [] or {}.
  if (!compact && n > 0) newline(out, level);
  out += isArr ? ']' : '}';
}

// Children are written in the form of the item being written, whatever
// their own compact setting.
void JSONItem::writeValue(std::string& out, const Variant& value, int level, bool compact) {
  switch (value.kind()) {
    case Variant::Kind::Nil: out += "null"; return;
    case Variant::Kind::Boolean: out += value.booleanValue() ? "true" : "false"; return;
    case Variant::Kind::Int32:
    case Variant::Kind::Int64: out += std::to_string(value.int64Value()); return;
    // Kept apart from the signed kinds, as values over 9223372036854775807 do not fit there;
    // parsed back, such a value is a Double.
    case Variant::Kind::UInt64: out += std::to_string(value.uint64Value()); return;
    case Variant::Kind::Single: writeFloating(out, value.singleValue()); return;
    case Variant::Kind::Double: writeFloating(out, value.doubleValue()); return;
    case Variant::Kind::String:
    case Variant::Kind::Text: writeString(out, value.utf8()); return;
    default: break;
  }
  auto child = value.objectAs<JSONItem>();
  if (!child) throw JSONException("JSONItem cannot write a value of type " + std::to_string(value.type()));
  child->write(out, level, compact);
}

std::string JSONItem::toString() const {
  std::string out;
  // A value that cannot be written throws, and the partial text is dropped with out.
  write(out, 0, compact_);
  return out;
}

}  // namespace framework
