/*
 * Converts between framework variants and Core Foundation numbers. createNumber picks a type code
 * from the variant's kind, and ValueOf later uses that code to choose a 32-bit, signed 64-bit,
 * unsigned 64-bit or double result, so a change to one needs the matching change in the other.
 * Int32ValueOf is a separate path that builds no variant and refuses floats and unsigned values.
 * The Convert functions go through a temporary wrapper, which settles the ownership of the
 * reference.
 */
#include "bridge/cf/CFNumber.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/corefoundation/CFNumber.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace {

cf::CFNumberRef numberRef(cf::CFTypeRef ref) {
  auto* number = cf::cf_cast<cf::NumberObject>(ref);
  if (!number) throw framework::TypeMismatchException("CFNumber: the wrapper holds no number");
  return number;
}

// The type code and the bytes (in an 8-byte buffer) a framework value is
// stored with.
cf::CFNumberRef createNumber(const framework::Variant& value) {
  using Kind = framework::Variant::Kind;
  // CFNumberCreate copies as many bytes as the type code implies, so each case must fill the full
  // width of its code; eight aligned bytes hold the widest.
  alignas(8) unsigned char buffer[8] = {};
  cf::CFNumberType type;
  switch (value.kind()) {
    case Kind::Double: {
      double d = value.doubleValue();
      std::memcpy(buffer, &d, 8);
      type = cf::kCFNumberFloat64Type;
      break;
    }
    case Kind::Int32: {
      int32_t i = value.int32Value();
      std::memcpy(buffer, &i, 4);
      type = cf::kCFNumberSInt32Type;
      break;
    }
    case Kind::Int64: {
      int64_t i = value.int64Value();
      // The range decides the code: 5 is stored in 4 bytes and ValueOf gives it back as a 32-bit
      // integer, while 3000000000 lies above 2147483647 and keeps 8 bytes. An Int64 variant thus
      // need not come back as Int64.
      if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) {
        int32_t narrow = int32_t(i);
        std::memcpy(buffer, &narrow, 4);
        type = cf::kCFNumberLongType;  // a C long: 4 bytes in the stored files
      } else {
        std::memcpy(buffer, &i, 8);
        type = cf::kCFNumberSInt64Type;
      }
      break;
    }
    case Kind::UInt64: {
      uint64_t u = value.uint64Value();
      // The unsigned bits are stored unchanged under a signed code: 2^64 - 1 is held as -1, and
      // ValueOf casts it back to the same unsigned value. No other case here uses the long long
      // code, so it can mark a number as unsigned.
      std::memcpy(buffer, &u, 8);
      type = cf::kCFNumberLongLongType;
      break;
    }
    case Kind::Single: {
      float f = value.singleValue();
      std::memcpy(buffer, &f, 4);
      type = cf::kCFNumberFloat32Type;
      break;
    }
    default: {
      double d = value.doubleValue();
      std::memcpy(buffer, &d, 8);
      type = cf::kCFNumberFloat64Type;
      break;
    }
  }
  return cf::CFNumberCreate(cf::kCFAllocatorDefault, type, buffer);
}

template <class T>
framework::Variant readAs(cf::CFNumberRef number, cf::CFNumberType type) {
  T value{};
  if (!cf::CFNumberGetValue(number, type, &value)) return framework::Variant();
  return framework::Variant(value);
}

// A signed integer number in its own width, widened; 0 when it cannot be
// read, as a nil value reads.
template <class T>
int64_t readInteger(cf::CFNumberRef number, cf::CFNumberType type) {
  T value{};
  return cf::CFNumberGetValue(number, type, &value) ? int64_t(value) : 0;
}

}  // namespace

CFNumber::CFNumber(const framework::Variant& value) { setHandle(createNumber(value)); }

cf::CFTypeRef CFNumber::CreateNumberRef(const framework::Variant& value) { return createNumber(value); }

framework::Variant CFNumber::NumberValue() const { return ValueOf(requireHandle("CFNumber.NumberValue")); }

framework::Variant CFNumber::ValueOf(cf::CFTypeRef ref) {
  cf::CFNumberRef number = numberRef(ref);
  // A number read in its own type is exact: floats come back as the double
  // they hold, 32-bit integers as themselves.
  if (number->isFloat()) return framework::Variant(number->realValue());
  const cf::CFNumberType type = cf::CFNumberGetType(number);
  switch (type) {
    case cf::kCFNumberSInt8Type: {
      framework::Variant v = readAs<int8_t>(number, type);
      // Widened so that the narrow codes give the same variant kind as the 32-bit ones. A nil
      // result must pass through as it is, or a failed read would turn into a number.
      return v.isNull() ? v : framework::Variant(v.int32Value());
    }
    case cf::kCFNumberSInt16Type:
    case cf::kCFNumberShortType: {
      framework::Variant v = readAs<int16_t>(number, type);
      return v.isNull() ? v : framework::Variant(v.int32Value());
    }
    case cf::kCFNumberSInt32Type:
    case cf::kCFNumberIntType:
    case cf::kCFNumberLongType: return framework::Variant(int32_t(number->integerValue()));
    case cf::kCFNumberSInt64Type: return readAs<int64_t>(number, type);
    case cf::kCFNumberLongLongType: {
      int64_t bits = 0;
      if (!cf::CFNumberGetValue(number, type, &bits)) return framework::Variant();
      return framework::Variant(uint64_t(bits));
    }
    default: return readAs<double>(number, cf::kCFNumberFloat64Type);  // the other integer widths
  }
}

bool CFNumber::Int32ValueOf(cf::CFTypeRef ref, int32_t& value) {
  auto* number = cf::cf_cast<cf::NumberObject>(ref);
  if (!number) return false;
  const cf::CFNumberType type = cf::CFNumberGetType(number);
  int64_t read = 0;
  switch (type) {
    case cf::kCFNumberSInt8Type: read = readInteger<int8_t>(number, type); break;
    case cf::kCFNumberSInt16Type:
    case cf::kCFNumberShortType: read = readInteger<int16_t>(number, type); break;
    case cf::kCFNumberSInt32Type:
    case cf::kCFNumberIntType:
    case cf::kCFNumberLongType: read = readInteger<int32_t>(number, type); break;
    case cf::kCFNumberSInt64Type: read = readInteger<int64_t>(number, type); break;
    // Covers floats and the long long code, whose bits ValueOf reads as unsigned.
    default: return false;
  }
  // Saturates instead of dropping the high bits: a stored 3000000000 gives 2147483647, where a
  // bare cast would give -1294967296.
  value = int32_t(std::clamp<int64_t>(read, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  return true;
}

int32_t CFNumber::CFNumberGetTypeID() { return int32_t(cf::CFNumberGetTypeID()); }

std::shared_ptr<CFNumber> CFNumber::Create(cf::CFTypeRef ref, bool retain) {
  return CoreFoundation::createWrapper<CFNumber>(ref, retain);
}

int32_t CFNumber::ConvertToInteger(cf::CFTypeRef ref, bool retain) {
  if (!ref) return 0;
  // The temporary wrapper shares or takes over the reference as retain says, and releases it at
  // the end of the statement, also when NumberValue throws.
  return CFNumber(ref, retain).NumberValue().int32Value();
}

float CFNumber::ConvertToSingle(cf::CFTypeRef ref, bool retain) {
  if (!ref) return 0;
  return CFNumber(ref, retain).NumberValue().singleValue();
}
