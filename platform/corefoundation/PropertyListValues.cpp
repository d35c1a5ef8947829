/*
 * Sorts values into the kinds a property list can hold, builds new values for the readers and
 * decides whether a value can be written. The sorting drives both the check here and the XML
 * writer's choice of element. The makers share one set of mutability options, which only data,
 * arrays and dictionaries consult. The check walks the value depth first, stops at the first
 * problem and returns its text, with an empty string meaning that the value is valid.
 */
#include "platform/corefoundation/PropertyListValues.h"

#include <unordered_set>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFKeyedArchiverUID.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFPropertyListCopy.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/PropertyListIO.h"

namespace corefoundation {

namespace plist {

// Compares runtime type IDs and reads nothing of the value's content. NULL becomes Other, so a
// NULL inside a container is refused like any foreign object instead of being passed to
// CFGetTypeID.
Kind kindOf(CFTypeRef value) {
  if (!value) return Kind::Other;
  CFTypeID id = CFGetTypeID(value);
  if (id == CFStringGetTypeID()) return Kind::String;
  if (id == CFNumberGetTypeID()) return Kind::Number;
  if (id == CFBooleanGetTypeID()) return Kind::Boolean;
  if (id == CFDateGetTypeID()) return Kind::Date;
  if (id == CFDataGetTypeID()) return Kind::Data;
  if (id == CFArrayGetTypeID()) return Kind::Array;
  if (id == CFDictionaryGetTypeID()) return Kind::Dictionary;
  if (id == CFKeyedArchiverUIDGetTypeID()) return Kind::UID;
  return Kind::Other;
}

std::string typeName(CFTypeRef value) {
  if (!value) return "NULL";
  CFStringRef text = CFCopyTypeIDDescription(CFGetTypeID(value));
  // Without a registered description the object's own class name serves, so the message still
  // names a type.
  if (!text) return value->className();
  std::string name = CFStringGetUTF8(text);
  CFRelease(text);
  return name;
}

CFTypeRef Maker::string(const std::u16string& units) const {
  return CFStringCreateWithCharacters(kCFAllocatorDefault, reinterpret_cast<const UniChar*>(units.data()),
                                      CFIndex(units.size()));
}

CFTypeRef Maker::stringFromUTF8(const std::string& utf8) const { return CFStringCreateWithUTF8(utf8); }

CFTypeRef Maker::integer(int64_t value) const {
  return CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt64Type, &value);
}

CFTypeRef Maker::unsignedInteger(uint64_t value) const {
  // 2^63 - 1 still goes through integer(), while 2^63 takes the unsigned type. A small number
  // therefore gets the same number type whichever of the two makers built it.
  if (value <= uint64_t(INT64_MAX)) return integer(int64_t(value));
  return CFNumberCreate(kCFAllocatorDefault, kCFNumberLongLongType, &value);
}

CFTypeRef Maker::real32(float value) const { return CFNumberCreate(kCFAllocatorDefault, kCFNumberFloat32Type, &value); }

CFTypeRef Maker::real64(double value) const {
  return CFNumberCreate(kCFAllocatorDefault, kCFNumberFloat64Type, &value);
}

// The two Booleans are shared objects, so a retain gives the caller a reference to release like
// that of any other maker.
CFTypeRef Maker::boolean(bool value) const { return CFRetain(value ? kCFBooleanTrue() : kCFBooleanFalse()); }

CFTypeRef Maker::date(double absoluteTime) const { return CFDateCreate(kCFAllocatorDefault, absoluteTime); }

CFTypeRef Maker::data(std::vector<uint8_t> bytes) const {
  // Data counts as a leaf: the option for mutable containers alone leaves it immutable.
  return new DataObject(std::move(bytes), options_ == kCFPropertyListMutableContainersAndLeaves);
}

CFTypeRef Maker::uid(uint32_t value) const { return CFKeyedArchiverUIDCreate(kCFAllocatorDefault, value); }

CFTypeRef Maker::array(std::vector<CFTypeRef> values) const {
  return new ArrayObject(std::move(values), options_ != kCFPropertyListImmutable);
}

CFTypeRef Maker::dictionary(const std::vector<CFTypeRef>& keys, const std::vector<CFTypeRef>& values) const {
  // Filled as a mutable dictionary whatever the options say, because the entries are set one by
  // one; the immutable case is settled after the loop.
  auto* dictionary = new DictionaryObject(true);
  for (size_t i = 0; i < keys.size() && i < values.size(); ++i) {
    dictionary->set(keys[i], values[i]);
    // Releasing the reader's references after set() is how the maker takes them over; the caller
    // must not release them again.
    CFRelease(keys[i]);
    CFRelease(values[i]);
  }
  if (options_ != kCFPropertyListImmutable) return dictionary;
  // The frozen copy replaces the dictionary used for building, whose reference is dropped so that
  // the caller owns just one object.
  CFDictionaryRef frozen = CFDictionaryCreateCopy(kCFAllocatorDefault, dictionary);
  CFRelease(dictionary);
  return frozen;
}

// Skips NULL entries and empties the list, so a second call on the same list releases nothing
// twice.
void releaseAll(std::vector<CFTypeRef>& values) {
  for (CFTypeRef v : values)
    if (v) CFRelease(v);
  values.clear();
}

namespace {

std::string invalid(CFIndex format, const std::string& what) {
  return "Property list invalid for format: " + std::to_string(format) + " (" + what + ")";
}

// 0000-01-01 and 9999-12-31 23:59:59 as absolute times: the four-digit
// years of an XML date, the same the reader takes.
constexpr double kEarliestXMLDate = -63145526400.0;
constexpr double kLatestXMLDate = 252423993599.0;

// One walk over a value for one format. `open` holds the containers between the root and the
// current value, not all those seen, so an array that appears twice side by side passes while one
// that contains itself fails.
struct Checker {
  CFIndex format;
  std::unordered_set<CFTypeRef> open;  // containers on the current path

  std::string check(CFTypeRef value, int depth) {
    switch (kindOf(value)) {
      case Kind::String:
        return format == 100 && hasNul(static_cast<CFStringRef>(value))
                   ? invalid(format, "a string holds a NUL character, which XML cannot hold")
                   : std::string();
      case Kind::Date: {
        double at = CFDateGetAbsoluteTime(static_cast<CFDateRef>(value));
        // Written as a negated range test so that NaN, which fails both comparisons, is refused as
        // well. The binary format skips this limit.
        if (format == 100 && !(at >= kEarliestXMLDate && at <= kLatestXMLDate))
          return invalid(format, "a date lies outside the years 0 to 9999");
        return {};
      }
      case Kind::Number:
      case Kind::Boolean:
      case Kind::Data:
      case Kind::UID: return {};
      case Kind::Array:
      case Kind::Dictionary: return checkContainer(value, depth);
      case Kind::Other: break;
    }
    return invalid(format, "property lists cannot contain objects of type '" + typeName(value) + "'");
  }

  std::string checkContainer(CFTypeRef value, int depth) {
    // The outermost container has depth 0, so 512 nested containers pass and the 513th is refused,
    // the same bound the XML reader applies.
    if (depth >= kPropertyListMaximumDepth) return invalid(format, "containers are nested too deeply");
    // An array holding itself is inserted at depth 0 and met again at depth 1, where the insertion
    // fails and the recursion ends.
    if (!open.insert(value).second) return invalid(format, "a container holds itself");
    std::string problem = kindOf(value) == Kind::Array ? checkArray(static_cast<CFArrayRef>(value), depth)
                                                       : checkDictionary(static_cast<CFDictionaryRef>(value), depth);
    // Runs on failure as well as on success, so the set matches the path again when the call
    // returns.
    open.erase(value);
    return problem;
  }

  std::string checkArray(CFArrayRef array, int depth) {
    for (CFTypeRef item : array->values()) {
      std::string problem = check(item, depth + 1);
      if (!problem.empty()) return problem;
    }
    return {};
  }

  std::string checkDictionary(CFDictionaryRef dictionary, int depth) {
    std::string problem;
    dictionary->forEach([&](CFTypeRef key, CFTypeRef item) {
      // forEach visits every entry, so after the first problem the remaining visits do nothing and
      // that problem is kept.
      if (!problem.empty()) return;
      if (kindOf(key) != Kind::String)
        problem = invalid(
            format, "property list dictionaries may only have keys which are CFStrings, not '" + typeName(key) + "'");
      else
        problem = check(key, depth + 1);
      if (problem.empty()) problem = check(item, depth + 1);
    });
    return problem;
  }

  static bool hasNul(CFStringRef string) { return string->units().find(u'\0') != std::u16string::npos; }
};

}  // namespace

std::string validationProblem(CFTypeRef value, CFIndex format) {
  if (format == 1) return "Property list format kCFPropertyListOpenStepFormat not supported for writing";
  if (format != 100 && format != 200) return "Unknown property list format: " + std::to_string(format);
  // Caught here for a clearer message; a NULL deeper down is reported as an object of type 'NULL'.
  if (!value) return invalid(format, "the property list is NULL");
  Checker checker{format, {}};
  return checker.check(value, 0);
}

}  // namespace plist

}  // namespace corefoundation
