/*
 * Reads type-encoding texts and converts values to the width a typed call gives them. typeKinds
 * walks the text, noting a type's first character and letting skipType jump over the rest; a
 * character found this way is what coerceTo and isNumericKind switch on. No state is kept between
 * calls.
 */
#include "platform/runtime/TypeEncoding.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace native {

namespace {

bool isQualifier(char c) { return c == 'r' || c == 'n' || c == 'N' || c == 'o' || c == 'O' || c == 'R' || c == 'V'; }

// Skips one type starting at `i`; answers the index after it.
size_t skipType(const std::string& t, size_t i) {
  while (i < t.size() && isQualifier(t[i])) ++i;
  if (i >= t.size()) return i;
  char c = t[i];
  // A pointer takes its target along, so "^{A=i}@" counts as two types, '^' and '@'.
  if (c == '^') return skipType(t, i + 1);
  char open = c, close = 0;
  if (c == '{') close = '}';
  if (c == '(') close = ')';
  if (c == '[') close = ']';
  if (!close) return i + 1;
  // Depth counts the opening bracket's own kind, so "{A={B=i}f}" ends at the last brace, not at
  // the first.
  int depth = 0;
  for (; i < t.size(); ++i) {
    if (t[i] == open) ++depth;
    if (t[i] == close && --depth == 0) return i + 1;
  }
  // An unclosed bracket uses up the text, which also ends the loop in typeKinds.
  return i;
}

bool isNumericTag(Value::Tag tag) {
  switch (tag) {
    case Value::Tag::Int32:
    case Value::Tag::Int64:
    case Value::Tag::Float:
    case Value::Tag::Double:
    case Value::Tag::Boolean: return true;
    default: return false;
  }
}

}  // namespace

std::vector<char> typeKinds(const std::string& types) {
  std::vector<char> kinds;
  size_t i = 0;
  while (i < types.size()) {
    while (i < types.size() && (std::isdigit(static_cast<unsigned char>(types[i])) || isQualifier(types[i]))) ++i;
    if (i >= types.size()) break;
    kinds.push_back(types[i]);
    i = skipType(types, i);
  }
  return kinds;
}

bool isNumericKind(char kind) {
  switch (kind) {
    case 'c':
    case 'C':
    case 's':
    case 'S':
    case 'i':
    case 'I':
    case 'l':
    case 'L':
    case 'q':
    case 'Q':
    case 'f':
    case 'd':
    case 'B': return true;
    default: return false;
  }
}

Value coerceTo(char kind, const Value& value) {
  if (kind == 'v') return Value();
  // Nil, objects and structures pass through unchanged, even for a numeric kind.
  if (!isNumericTag(value.tag())) return value;
  switch (kind) {
    case 'c':
      if (value.tag() == Value::Tag::Boolean) return value;
      return Value(value.int32Value());
    case 'C':
    case 's':
    case 'S':
    case 'i':
    case 'l': return Value(value.int32Value());
    // Unsigned 32-bit results are held in 64 bits to stay positive: Int32 -1 becomes 4294967295.
    case 'I':
    case 'L': return Value::int64(int64_t(uint32_t(value.int64Value())));
    case 'q':
    case 'Q': return Value::int64(value.int64Value());
    case 'f': return Value(value.floatValue());
    case 'd': return Value(value.doubleValue());
    case 'B': return Value(value.boolValue());
    default: return value;
  }
}

}  // namespace native
