/*
 * Stores numbers as either a 64-bit integer or a double, tagged with a type code, and converts,
 * compares and hashes them across types. Creation reads raw bytes by the type's width, and the
 * constructor cuts the value to that width. CFNumberGetValue picks one of three converters by the
 * requested type, each writing a result even when it must report it as inexact. Equality and
 * hashing share the same exact-integer tests, so a change to one must be matched in the other. The
 * two Booleans are single shared objects.
 */
#include "platform/corefoundation/CFNumber.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

namespace {

// Indexed directly by type code in description(), so the order must follow CFNumberType and a new
// code needs a name here. Slot 0 is a placeholder, as codes start at 1.
const char* const kTypeNames[] = {
    "",
    "kCFNumberSInt8Type",
    "kCFNumberSInt16Type",
    "kCFNumberSInt32Type",
    "kCFNumberSInt64Type",
    "kCFNumberFloat32Type",
    "kCFNumberFloat64Type",
    "kCFNumberCharType",
    "kCFNumberShortType",
    "kCFNumberIntType",
    "kCFNumberLongType",
    "kCFNumberLongLongType",
    "kCFNumberFloatType",
    "kCFNumberDoubleType",
    "kCFNumberCFIndexType",
    "kCFNumberNSIntegerType",
    "kCFNumberCGFloatType",
};

const NumberObject& checked(CFNumberRef number, const char* function) {
  if (!number) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL number");
  return *number;
}

// A double holds 2^63 exactly but not the largest int64_t, so upper bounds are tested as strictly
// below this value.
constexpr double kTwoTo63 = 9223372036854775808.0;

// The integer a double holds exactly, if any.
bool exactInteger(double d, int64_t& out) {
  // The range is tested before the cast, because casting a double that is out of range is
  // undefined. Written as a negation, the test also rejects NaN. -2^63 passes; 2^63 and 2.5 do
  // not.
  if (!(d >= -kTwoTo63 && d < kTwoTo63) || std::trunc(d) != d) return false;
  out = int64_t(d);
  return true;
}

// The unsigned integer a double holds exactly, if any.
bool exactUnsigned(double d, uint64_t& out) {
  if (!(d >= 0 && d < 2 * kTwoTo63) || std::trunc(d) != d) return false;
  out = uint64_t(d);
  return true;
}

// Clamps, then drops the fraction: -3.7 gives 0, 2.9 gives 2 and 1e20 gives the largest uint64_t.
uint64_t saturatingUnsigned(double d) {
  if (!(d > 0)) return 0;  // NaN too
  if (d >= 2 * kTwoTo63) return std::numeric_limits<uint64_t>::max();
  return uint64_t(d);
}

// An integer's value, exactly (a long double holds every 64-bit integer).
long double exactValueOf(const NumberObject& n) {
  return n.isUnsigned() ? static_cast<long double>(n.unsignedValue()) : static_cast<long double>(n.integerValue());
}

// NaN must be caught first: it fails both range tests and would reach the cast.
int64_t saturatingInteger(double d) {
  if (std::isnan(d)) return 0;
  if (d >= kTwoTo63) return std::numeric_limits<int64_t>::max();
  if (d < -kTwoTo63) return std::numeric_limits<int64_t>::min();
  return int64_t(d);
}

bool fitsInWidth(int64_t v, CFIndex bytes) {
  // Returns early because the shift below would overflow for 8 bytes. For 1 byte the limit is 128,
  // so -128 to 127 fit.
  if (bytes >= 8) return true;
  int64_t limit = int64_t(1) << (bytes * 8 - 1);
  return v >= -limit && v < limit;
}

// Sign-extends the 1, 2 or 4 bytes read; other widths read 8, so callers turn away a width of 0
// first. memcpy lets p be unaligned.
int64_t readInteger(const void* p, CFIndex bytes) {
  switch (bytes) {
    case 1: {
      int8_t v;
      std::memcpy(&v, p, 1);
      return v;
    }
    case 2: {
      int16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case 4: {
      int32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    default: {
      int64_t v;
      std::memcpy(&v, p, 8);
      return v;
    }
  }
}

// Keeps only the low bytes without any range check: 300 written in 1 byte becomes 44. Callers that
// care test fitsInWidth.
void writeInteger(void* p, CFIndex bytes, int64_t value) {
  switch (bytes) {
    case 1: {
      int8_t v = int8_t(value);
      std::memcpy(p, &v, 1);
      break;
    }
    case 2: {
      int16_t v = int16_t(value);
      std::memcpy(p, &v, 2);
      break;
    }
    case 4: {
      int32_t v = int32_t(value);
      std::memcpy(p, &v, 4);
      break;
    }
    default: std::memcpy(p, &value, 8); break;
  }
}

// Multiplies as unsigned so that overflow wraps; signed overflow would be undefined.
CFHashCode hashInteger(int64_t v) { return CFHashCode(uint64_t(v) * 0x9E3779B97F4A7C15ULL); }

BooleanObject* makePermanentBoolean(bool value) {
  auto* object = new BooleanObject(value);
  object->makePermanent();
  return object;
}

}  // namespace

// CFNumberCreate and CFNumberGetValue take a result of 0 as the sign of an unknown type, so a new
// type must be added here to be usable.
CFIndex CFNumberTypeByteSize(CFNumberType type) {
  switch (type) {
    case kCFNumberSInt8Type:
    case kCFNumberCharType: return 1;
    case kCFNumberSInt16Type:
    case kCFNumberShortType: return 2;
    case kCFNumberSInt32Type:
    case kCFNumberFloat32Type:
    case kCFNumberIntType:
    case kCFNumberLongType:
    case kCFNumberFloatType: return 4;
    case kCFNumberSInt64Type:
    case kCFNumberFloat64Type:
    case kCFNumberLongLongType:
    case kCFNumberDoubleType:
    case kCFNumberCFIndexType:
    case kCFNumberNSIntegerType:
    case kCFNumberCGFloatType: return 8;
    default: return 0;
  }
}

bool CFNumberTypeIsFloat(CFNumberType type) {
  return type == kCFNumberFloat32Type || type == kCFNumberFloat64Type || type == kCFNumberFloatType ||
         type == kCFNumberDoubleType || type == kCFNumberCGFloatType;
}

NumberObject::NumberObject(CFNumberType type, int64_t integer, double real)
    : CFObject(&numberClass(), kCFNumberTypeID), type_(type) {
  if (isFloat()) {
    // Rounding through float makes a 32-bit 0.1 differ from a 64-bit 0.1, so those two numbers are
    // not equal.
    real_ = CFNumberTypeByteSize(type) == 4 ? double(float(real)) : real;
  } else {
    CFIndex bytes = CFNumberTypeByteSize(type);
    int64_t cut = integer;
    // Writing and reading back at the type's width cuts and sign-extends: 200 in a 1-byte type is
    // stored as -56.
    writeInteger(&cut, bytes, integer);
    integer_ = readInteger(&cut, bytes);
  }
}

bool NumberObject::isEqual(const CFObject& other) const {
  const auto& o = static_cast<const NumberObject&>(other);
  // The same 64 bits can mean two values: unsigned 2^64-1 and signed -1 match in integer_ but
  // differ in isBeyondSigned.
  if (!isFloat() && !o.isFloat()) return integer_ == o.integer_ && isBeyondSigned() == o.isBeyondSigned();
  if (isFloat() && o.isFloat()) return real_ == o.real_;
  const NumberObject& real = isFloat() ? *this : o;
  const NumberObject& integer = isFloat() ? o : *this;
  // For a mixed pair the real is turned into an integer, not the reverse. Rounding the integer to
  // a double would make 9007199254740993 equal to 9007199254740992.0.
  if (integer.isBeyondSigned()) {
    uint64_t value;
    return exactUnsigned(real.real_, value) && value == integer.unsignedValue();
  }
  int64_t value;
  return exactInteger(real.real_, value) && value == integer.integer_;
}

// Numbers that isEqual matches across types must hash alike, so a real with an integral value
// takes the integer's path: 3.0 hashes as 3, and -0.0 as 0.
CFHashCode NumberObject::hash() const {
  if (!isFloat()) return hashInteger(integer_);
  int64_t value;
  if (exactInteger(real_, value)) return hashInteger(value);
  uint64_t beyond;
  // Covers reals from 2^63 up to 2^64, using the same bits an equal unsigned number keeps in
  // integer_.
  if (exactUnsigned(real_, beyond)) return hashInteger(int64_t(beyond));
  // Only fractions, values out of integer range, infinities and NaN get here, none of which equals
  // an integer.
  uint64_t bits;
  std::memcpy(&bits, &real_, sizeof bits);
  return CFHashCode(bits * 0x9E3779B97F4A7C15ULL);
}

std::string NumberObject::description() const {
  // 17 significant digits tell any two doubles apart, and the longest of the three forms fits
  // easily in the buffer.
  char text[96];
  if (isFloat())
    std::snprintf(text, sizeof text, "%+.17g", real_);
  else if (isUnsigned())
    std::snprintf(text, sizeof text, "+%llu", static_cast<unsigned long long>(unsignedValue()));
  else
    std::snprintf(text, sizeof text, "%+lld", static_cast<long long>(integer_));
  return CFObject::description() + "{value = " + text + ", type = " + kTypeNames[type_] + "}";
}

CFTypeID CFNumberGetTypeID() { return kCFNumberTypeID; }

CFNumberRef CFNumberCreate(CFAllocatorRef, CFNumberType type, const void* valuePtr) {
  CFIndex bytes = CFNumberTypeByteSize(type);
  // Tested before the pointer, so an unknown type gives NULL even when valuePtr is NULL too.
  if (!bytes) return nullptr;
  if (!valuePtr) raiseNativeException(kNSInvalidArgumentException, "CFNumberCreate: NULL value pointer");
  if (!CFNumberTypeIsFloat(type)) return new NumberObject(type, readInteger(valuePtr, bytes), 0);
  if (bytes == 4) {
    float f;
    std::memcpy(&f, valuePtr, 4);
    return new NumberObject(type, 0, f);
  }
  double d;
  std::memcpy(&d, valuePtr, 8);
  return new NumberObject(type, 0, d);
}

CFNumberType CFNumberGetType(CFNumberRef number) { return checked(number, "CFNumberGetType").type(); }

CFIndex CFNumberGetByteSize(CFNumberRef number) {
  return CFNumberTypeByteSize(checked(number, "CFNumberGetByteSize").type());
}

bool CFNumberIsFloatType(CFNumberRef number) { return checked(number, "CFNumberIsFloatType").isFloat(); }

namespace {

bool getAsReal(const NumberObject& n, CFIndex bytes, void* valuePtr) {
  double d = n.realValue();
  bool exact = true;
  if (!n.isFloat()) {
    long double value = exactValueOf(n);
    d = double(value);
    // Converting back shows whether rounding to double changed the integer.
    exact = static_cast<long double>(d) == value;
  }
  if (bytes == 4) {
    float f = float(d);
    std::memcpy(valuePtr, &f, 4);
    // NaN never equals itself, so it needs its own test to count as exact. Asked for as a float,
    // 0.5 is exact and 0.1 held as a double is not.
    return exact && (double(f) == d || (std::isnan(f) && std::isnan(d)));
  }
  std::memcpy(valuePtr, &d, 8);
  return exact;
}

bool getAsUnsigned(const NumberObject& n, void* valuePtr) {
  uint64_t value;
  bool exact = true;
  if (n.isFloat()) {
    exact = exactUnsigned(n.realValue(), value);
    // exactUnsigned leaves value unset when it fails, so the clamped value must fill it.
    if (!exact) value = saturatingUnsigned(n.realValue());
  } else {
    value = n.unsignedValue();
    // A negative signed integer passes on its 64 bits: -1 writes 2^64-1 and returns false.
    exact = n.isUnsigned() || n.integerValue() >= 0;
  }
  std::memcpy(valuePtr, &value, 8);
  return exact;
}

// Clamps to the 64-bit range only, then cuts to the requested width. A real 300.7 asked for in 1
// byte becomes 300, is written as 44, and returns false.
bool getAsSigned(const NumberObject& n, CFIndex bytes, void* valuePtr) {
  int64_t value;
  bool exact = true;
  if (n.isFloat()) {
    exact = exactInteger(n.realValue(), value);
    if (!exact) value = saturatingInteger(n.realValue());
  } else if (n.isBeyondSigned()) {
    value = std::numeric_limits<int64_t>::max();
    exact = false;
  } else {
    value = n.integerValue();
  }
  exact = exact && fitsInWidth(value, bytes);
  writeInteger(valuePtr, bytes, value);
  return exact;
}

}  // namespace

bool CFNumberGetValue(CFNumberRef number, CFNumberType type, void* valuePtr) {
  const NumberObject& n = checked(number, "CFNumberGetValue");
  CFIndex bytes = CFNumberTypeByteSize(type);
  // An unknown type returns before valuePtr is looked at, leaving the caller's memory untouched.
  if (!bytes) return false;
  if (!valuePtr) raiseNativeException(kNSInvalidArgumentException, "CFNumberGetValue: NULL value pointer");
  if (CFNumberTypeIsFloat(type)) return getAsReal(n, bytes, valuePtr);
  // The one integer type read as unsigned; the rest go through the signed converter with their
  // width.
  if (type == kCFNumberLongLongType) return getAsUnsigned(n, valuePtr);
  return getAsSigned(n, bytes, valuePtr);
}

CFComparisonResult CFNumberCompare(CFNumberRef a, CFNumberRef b, void*) {
  const NumberObject& x = checked(a, "CFNumberCompare");
  const NumberObject& y = checked(b, "CFNumberCompare");
  // Equality is settled here by the exact rules of isEqual, leaving the steps below only less or
  // greater to decide.
  if (x.isEqual(y)) return kCFCompareEqualTo;
  if (x.isFloat() && y.isFloat()) return x.realValue() < y.realValue() ? kCFCompareLessThan : kCFCompareGreaterThan;
  // Not a number counts as 0 against an integer.
  auto valueOf = [](const NumberObject& n) -> long double {
    if (!n.isFloat()) return exactValueOf(n);
    return std::isnan(n.realValue()) ? 0.0L : static_cast<long double>(n.realValue());
  };
  return valueOf(x) < valueOf(y) ? kCFCompareLessThan : kCFCompareGreaterThan;
}

BooleanObject::BooleanObject(bool value) : CFObject(&booleanClass(), kCFBooleanTypeID), value_(value) {}

std::string BooleanObject::description() const {
  return CFObject::description() + "{value = " + (value_ ? "true" : "false") + "}";
}

CFTypeID CFBooleanGetTypeID() { return kCFBooleanTypeID; }

// Created on the first call, and the same pointer comes back from each later one. CFLocaleGetValue
// relies on this to hand it out as a borrowed result.
CFBooleanRef kCFBooleanTrue() {
  static BooleanObject* const object = makePermanentBoolean(true);
  return object;
}

CFBooleanRef kCFBooleanFalse() {
  static BooleanObject* const object = makePermanentBoolean(false);
  return object;
}

bool CFBooleanGetValue(CFBooleanRef boolean) {
  if (!boolean) raiseNativeException(kNSInvalidArgumentException, "CFBooleanGetValue: NULL Boolean");
  return boolean->value();
}

}  // namespace corefoundation
