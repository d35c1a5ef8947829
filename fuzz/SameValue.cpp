/*
 * Walks two property-list values in step and stops at the first difference. sameValue compares
 * kinds first, then hands numbers, arrays and dictionaries to helpers; the container helpers call
 * it back for their elements, so nesting depth becomes recursion depth. Reals and dates meet in
 * sameReal, and kinds without a rule of their own fall to CFEqual.
 */
#include "fuzz/SameValue.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/PropertyListValues.h"
#include "platform/native/NSValue.h"

namespace fuzzing {

namespace cf = corefoundation;

namespace {

bool sameReal(double a, double b) {
  // NaN never equals itself under ==, so two NaNs are matched here, whatever their payloads.
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  // == takes 0.0 and -0.0 as equal; the sign bit tells them apart.
  return a == b && std::signbit(a) == std::signbit(b);
}

bool sameNumber(cf::NumberObject& a, cf::NumberObject& b) {
  if (a.isFloat() != b.isFloat()) return false;
  if (!a.isFloat()) return cf::CFEqual(&a, &b);
  // A 4-byte 1.5 and an 8-byte 1.5 differ here although their values match.
  return cf::CFNumberTypeByteSize(a.type()) == cf::CFNumberTypeByteSize(b.type()) &&
         sameReal(a.realValue(), b.realValue());
}

using Entries = std::vector<std::pair<cf::CFTypeRef, cf::CFTypeRef>>;

Entries entriesOf(cf::CFTypeRef dictionary) {
  Entries entries;
  static_cast<cf::CFDictionaryRef>(dictionary)->forEach([&](cf::CFTypeRef key, cf::CFTypeRef value) {
    // Nothing is retained here, so the entries must not outlive the dictionary.
    entries.emplace_back(key, value);
  });
  return entries;
}

bool sameDictionary(cf::CFTypeRef a, cf::CFTypeRef b) {
  Entries x = entriesOf(a), y = entriesOf(b);
  if (x.size() != y.size()) return false;
  // Pairs are matched by position: a=1, b=2 against b=2, a=1 fails on the first key.
  for (size_t i = 0; i < x.size(); ++i)
    if (!sameValue(x[i].first, y[i].first) || !sameValue(x[i].second, y[i].second)) return false;
  return true;
}

bool sameArray(cf::CFTypeRef a, cf::CFTypeRef b) {
  const auto& x = static_cast<cf::CFArrayRef>(a)->values();
  const auto& y = static_cast<cf::CFArrayRef>(b)->values();
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (!sameValue(x[i], y[i])) return false;
  return true;
}

}  // namespace

bool sameValue(cf::CFTypeRef a, cf::CFTypeRef b) {
  if (!a || !b) return a == b;
  using Kind = cf::plist::Kind;
  Kind kind = cf::plist::kindOf(a);
  if (kind != cf::plist::kindOf(b)) return false;
  switch (kind) {
    case Kind::Number: return sameNumber(*static_cast<cf::CFNumberRef>(a), *static_cast<cf::CFNumberRef>(b));
    case Kind::Date:
      return sameReal(cf::CFDateGetAbsoluteTime(static_cast<cf::CFDateRef>(a)),
                      cf::CFDateGetAbsoluteTime(static_cast<cf::CFDateRef>(b)));
    case Kind::Array: return sameArray(a, b);
    case Kind::Dictionary: return sameDictionary(a, b);
    case Kind::Other: {
      auto* x = dynamic_cast<native::NSValue*>(a);
      auto* y = dynamic_cast<native::NSValue*>(b);
      // An NSValue against another object is a mismatch; CFEqual decides only when neither is one.
      if (x || y) return x && y && x->structure() == y->structure();
      return cf::CFEqual(a, b);
    }
    default: return cf::CFEqual(a, b);
  }
}

}  // namespace fuzzing
