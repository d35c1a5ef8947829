// The framework JSON item over any bytes taken as text.
//
// Invariants: parsing gives an item or raises JSONException, never another
// failure. An item it gives is written in both forms; each text parses
// again to an item of the same values (numbers by their value and the sign
// of a zero) and writes the same text again.
#include <cmath>
#include <memory>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/framework/JSONItem.h"

using framework::JSONItem;
using framework::Variant;

namespace {

constexpr const char* kTarget = "jsonItem";

bool isNumber(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::Int32:
    case Variant::Kind::Int64:
    case Variant::Kind::UInt64:
    case Variant::Kind::Single:
    case Variant::Kind::Double: return true;
    default: return false;
  }
}

bool isInteger(const Variant& v) {
  return isNumber(v) && v.kind() != Variant::Kind::Single && v.kind() != Variant::Kind::Double;
}

bool sameNumber(const Variant& a, const Variant& b) {
  if (isInteger(a) && isInteger(b)) return a.int64Value() == b.int64Value();
  double x = a.doubleValue(), y = b.doubleValue();
  return x == y && std::signbit(x) == std::signbit(y);
}

bool sameItem(const JSONItem& a, const JSONItem& b);

bool sameValue(const Variant& a, const Variant& b) {
  if (isNumber(a) || isNumber(b)) return isNumber(a) && isNumber(b) && sameNumber(a, b);
  auto x = a.objectAs<JSONItem>(), y = b.objectAs<JSONItem>();
  if (x || y) return x && y && sameItem(*x, *y);
  if (a.kind() != b.kind()) return false;
  if (a.kind() == Variant::Kind::Boolean) return a.booleanValue() == b.booleanValue();
  return a.isNull() || a.utf8() == b.utf8();
}

bool sameItem(const JSONItem& a, const JSONItem& b) {
  if (a.isArray() != b.isArray() || a.count() != b.count()) return false;
  if (a.isArray()) {
    for (int32_t i = 0; i < a.count(); ++i)
      if (!sameValue(a.valueAt(i), b.valueAt(i))) return false;
    return true;
  }
  if (a.names() != b.names()) return false;
  for (const std::string& name : a.names())
    if (!sameValue(a.value(name), b.value(name))) return false;
  return true;
}

void checkRoundTrip(JSONItem& item, bool compact) {
  item.setCompact(compact);
  std::string text;
  try {
    text = item.toString();
  } catch (const framework::JSONException& e) {
    fuzzing::invariantBroken(kTarget, std::string("a parsed item cannot be written: ") + e.what());
  }
  try {
    JSONItem again(text);
    again.setCompact(compact);
    if (!sameItem(item, again)) fuzzing::invariantBroken(kTarget, "the values change through the text written");
    if (again.toString() != text) fuzzing::invariantBroken(kTarget, "the text written changes when written again");
  } catch (const framework::JSONException& e) {
    fuzzing::invariantBroken(kTarget, std::string("the text written does not parse: ") + e.what());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::silenceSystemLog();
  std::unique_ptr<JSONItem> item;
  try {
    item = std::make_unique<JSONItem>(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const framework::JSONException&) {
    return 0;
  }
  checkRoundTrip(*item, true);
  checkRoundTrip(*item, false);
  return 0;
}
