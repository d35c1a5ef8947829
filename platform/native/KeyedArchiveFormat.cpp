#include "platform/native/KeyedArchiveFormat.h"

#include <charconv>
#include <cmath>

#include "platform/framework/Variant.h"
#include "platform/native/AppKitFunctions.h"

namespace corefoundation {

namespace keyed {

std::vector<std::string> classChain(const std::string& className) {
  if (className == "NSMutableString") return {"NSMutableString", "NSString", "NSObject"};
  if (className == "NSMutableData") return {"NSMutableData", "NSData", "NSObject"};
  if (className == "NSMutableArray") return {"NSMutableArray", "NSArray", "NSObject"};
  if (className == "NSMutableDictionary") return {"NSMutableDictionary", "NSDictionary", "NSObject"};
  return {className, "NSObject"};
}

const char* specialKey(int special) {
  switch (special) {
    case kPointSpecial: return "NS.pointval";
    case kSizeSpecial: return "NS.sizeval";
    case kRectSpecial: return "NS.rectval";
    default: return nullptr;
  }
}

int specialOf(const native::Structure& s) {
  if (s.typeName == native::kNSPointType && s.bytes.size() == sizeof(native::NSPoint32)) return kPointSpecial;
  if (s.typeName == native::kNSSizeType && s.bytes.size() == sizeof(native::NSSize32)) return kSizeSpecial;
  if (s.typeName == native::kNSRectType && s.bytes.size() == sizeof(native::NSRect32)) return kRectSpecial;
  return 0;
}

namespace {

std::string pair(float a, float b) {
  return "{" + framework::formatSingle(a) + ", " + framework::formatSingle(b) + "}";
}

// The numbers of the text in order, braces, commas and blanks between
// them; false for anything else, a number beyond the single range or a
// count other than `count`.
bool readNumbers(const std::string& text, size_t count, std::vector<float>& numbers) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
      ++p;
      continue;
    }
    double value = 0;
    auto [next, error] = std::from_chars(p, end, value);
    if (error != std::errc() || !std::isfinite(float(value))) return false;
    numbers.push_back(float(value));
    p = next;
  }
  return numbers.size() == count;
}

}  // namespace

std::string geometryText(const native::Structure& s) {
  switch (specialOf(s)) {
    case kPointSpecial: {
      native::NSPoint32 p;
      s.read(p);
      return pair(p.x, p.y);
    }
    case kSizeSpecial: {
      native::NSSize32 z;
      s.read(z);
      return pair(z.width, z.height);
    }
    case kRectSpecial: {
      native::NSRect32 r;
      s.read(r);
      return "{" + pair(r.x, r.y) + ", " + pair(r.width, r.height) + "}";
    }
    default: return {};
  }
}

bool readGeometry(int special, const std::string& text, native::Structure& structure) {
  std::vector<float> n;
  switch (special) {
    case kPointSpecial:
      if (!readNumbers(text, 2, n)) return false;
      structure = native::Structure::of(native::kNSPointType, native::NSPoint32{n[0], n[1]});
      return true;
    case kSizeSpecial:
      if (!readNumbers(text, 2, n)) return false;
      structure = native::Structure::of(native::kNSSizeType, native::NSSize32{n[0], n[1]});
      return true;
    case kRectSpecial:
      if (!readNumbers(text, 4, n)) return false;
      structure = native::Structure::of(native::kNSRectType, native::NSRect32{n[0], n[1], n[2], n[3]});
      return true;
    default: return false;
  }
}

OwnedList::~OwnedList() {
  for (CFTypeRef ref : refs_)
    if (ref) CFRelease(ref);
}

}  // namespace keyed

}  // namespace corefoundation
