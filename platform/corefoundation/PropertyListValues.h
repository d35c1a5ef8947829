#pragma once
// What the property-list readers and writers share: the kinds of value a
// property list holds, the makers the readers use (honouring the
// mutability option) and the check the writers run first.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/corefoundation/CFBase.h"

namespace corefoundation {

namespace plist {

enum class Kind { String, Number, Boolean, Date, Data, UID, Array, Dictionary, Other };

Kind kindOf(CFTypeRef value);
// "CFURL", "CFType" ...: the type name an error gives for a value.
std::string typeName(CFTypeRef value);

// Makers: each answers a new reference that the caller owns.
class Maker {
 public:
  explicit Maker(CFOptionFlags options) : options_(options) {}
  CFTypeRef string(const std::u16string& units) const;
  // NULL for invalid UTF-8.
  CFTypeRef stringFromUTF8(const std::string& utf8) const;
  CFTypeRef integer(int64_t value) const;
  // Values of 2^63 and more as unsigned 64-bit numbers, others as integer().
  CFTypeRef unsignedInteger(uint64_t value) const;
  CFTypeRef real32(float value) const;
  CFTypeRef real64(double value) const;
  CFTypeRef boolean(bool value) const;
  CFTypeRef date(double absoluteTime) const;
  CFTypeRef data(std::vector<uint8_t> bytes) const;
  CFTypeRef uid(uint32_t value) const;
  // Take over the references they are given.
  CFTypeRef array(std::vector<CFTypeRef> values) const;
  // Keys and values in order (the same count); a repeated key keeps its
  // last value.
  CFTypeRef dictionary(const std::vector<CFTypeRef>& keys, const std::vector<CFTypeRef>& values) const;

 private:
  CFOptionFlags options_;
};

// Releases every reference of a list (for failures half-way).
void releaseAll(std::vector<CFTypeRef>& values);

// Why `value` cannot be written in the format (100 or 200), or empty.
std::string validationProblem(CFTypeRef value, CFIndex format);

}  // namespace plist

}  // namespace corefoundation
