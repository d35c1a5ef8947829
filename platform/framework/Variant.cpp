/*
 * Stores one dynamically typed value and converts it to text, integers, reals, Booleans, colours
 * and object references, the kind of the held alternative choosing the route. Texts go through one
 * scanner, scanLeadingNumber, whose result carries both a double and an exact 64-bit magnitude, so
 * integer conversions can avoid rounding while doubleValue takes the double. int64Value is the
 * common base: int32Value and uint64Value take some kinds directly and leave the rest to it. Reals
 * become text through formatReal and layOutShortest. Equality first sorts both kinds into families
 * and compares values only within one.
 */
#include "platform/framework/Variant.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/framework/Exceptions.h"

namespace framework {

namespace {

// The leading number of a text, as Val reads it, with the exact integer
// beside the double where the text is a plain integer.
struct LeadingNumber {
  // Already carries the sign, unlike magnitude, which has to be read together with the negative
  // flag.
  double value = 0;
  bool integral = true;  // no fraction digits and no exponent
  bool negative = false;
  bool overflow = false;  // the integer does not fit 64 unsigned bits
  // Meaningful only while integral is true and overflow is false: "12.5" leaves 12 here, and an
  // overflow leaves the digits gathered before it.
  uint64_t magnitude = 0;
  // The unsigned decimal digits read (empty for radix numbers and none).
  size_t decimalBegin = 0;
  // Equal to decimalBegin when there are no decimal digits to read again, which is what
  // parseLeadingSingle tests. The range starts after the sign.
  size_t decimalEnd = 0;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int digitValue(char c, int base) {
  // 36 lies above every digit value, so a character that is no digit fails the final test just as
  // a digit too large for the base does: '9' in base 8 gives -1.
  int value = 36;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'a' && c <= 'z')
    value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'Z')
    value = c - 'A' + 10;
  return value < base ? value : -1;
}

int radixOf(char prefix) {
  switch (prefix) {
    case 'h':
    case 'H': return 16;
    case 'o':
    case 'O': return 8;
    case 'b':
    case 'B': return 2;
    // 0 marks a letter that is no radix prefix; scanLeadingNumber then gives the empty number,
    // which converts to 0.
    default: return 0;
  }
}

void addDigit(LeadingNumber& number, int digit, int base) {
  const uint64_t max = std::numeric_limits<uint64_t>::max();
  // Tests before multiplying, since the product itself would wrap. With 1844674407370955161
  // gathered in base 10, a further 5 gives exactly the 64-bit maximum and passes, while a 6 lowers
  // the quotient to 1844674407370955160 and sets overflow. The flag stays set, so later digits
  // leave the magnitude alone.
  if (number.magnitude > (max - uint64_t(digit)) / uint64_t(base)) number.overflow = true;
  if (!number.overflow) number.magnitude = number.magnitude * uint64_t(base) + uint64_t(digit);
}

// Reads digits up to the first one the base does not have: "&h1Fg" gives 31. The result is never
// negative, so "&hFFFFFFFF" is 4294967295 and not -1. The running double matters only past 64
// bits, where the magnitude is no longer complete.
LeadingNumber scanRadixNumber(const std::string& text, size_t pos, int base) {
  LeadingNumber number;
  double approximate = 0;
  for (; pos < text.size(); ++pos) {
    const int digit = digitValue(text[pos], base);
    if (digit < 0) break;
    addDigit(number, digit, base);
    approximate = approximate * base + digit;
  }
  number.value = number.overflow ? approximate : double(number.magnitude);
  return number;
}

LeadingNumber scanDecimalNumber(const std::string& text, size_t pos) {
  LeadingNumber number;
  // The sign is consumed here because std::from_chars accepts no leading '+'; the minus is applied
  // to the result at the end.
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) number.negative = text[pos++] == '-';
  const size_t mantissaStart = pos;
  size_t digits = 0;
  for (; pos < text.size() && isDigit(text[pos]); ++pos, ++digits) addDigit(number, text[pos] - '0', 10);
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    // Fraction digits count towards having read a number, so ".5" is valid, but they are not added
    // to the magnitude. "12." has none and stays an integer.
    for (; pos < text.size() && isDigit(text[pos]); ++pos, ++digits) number.integral = false;
  }
  // A lone sign, a lone point or text without digits ends here as a plain 0, with the negative
  // flag dropped as well.
  if (digits == 0) return LeadingNumber{};
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    size_t exponent = pos + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    // An exponent counts only if a digit follows. In "1e+" the position stays at the 'e', so the
    // number read is the integer 1.
    if (exponent < text.size() && isDigit(text[exponent])) {
      number.integral = false;
      for (pos = exponent; pos < text.size() && isDigit(text[pos]); ++pos) {
      }
    }
  }
  const char* first = text.data() + mantissaStart;
  const char* last = text.data() + pos;
  double magnitude = 0;
  const auto result = std::from_chars(first, last, magnitude);
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone: overflow reads as infinity,
    // underflow as zero.
    const char* e = first;
    while (e < last && *e != 'e' && *e != 'E') ++e;
    const bool negativeExponent = e + 1 < last && e[1] == '-';
    magnitude = negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
  }
  number.value = number.negative ? -magnitude : magnitude;
  number.decimalBegin = mantissaStart;
  number.decimalEnd = pos;
  return number;
}

LeadingNumber scanLeadingNumber(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  // A lone "&" at the end of the text falls through to the decimal scan, which finds no digits and
  // gives 0.
  if (pos + 1 < text.size() && text[pos] == '&') {
    const int base = radixOf(text[pos + 1]);
    return base ? scanRadixNumber(text, pos + 2, base) : LeadingNumber{};
  }
  return scanDecimalNumber(text, pos);
}

// Uses the exact magnitude where there is one, because a double would round large integers:
// "9007199254740993" comes back unchanged, though the nearest double is 9007199254740992.
// Fractions, exponents and overflowing integers go through the double.
int64_t saturateToInt64(const LeadingNumber& number) {
  if (!number.integral || number.overflow) return truncateToInt64(number.value);
  const uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max());
  // A magnitude of 2^63 counts as above the limit and gives the minimum directly, which is its
  // correct value; the negation only sees magnitudes that fit int64_t.
  if (number.negative)
    return number.magnitude > limit ? std::numeric_limits<int64_t>::min() : -int64_t(number.magnitude);
  return number.magnitude > limit ? std::numeric_limits<int64_t>::max() : int64_t(number.magnitude);
}

int32_t saturateToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return int32_t(value);
}

uint64_t truncateToUInt64(double d) {
  if (std::isnan(d) || d <= 0) return 0;
  // The bound is 2^64, the first double that does not fit. The 64-bit maximum itself has no exact
  // double, and casting an out-of-range double is undefined.
  if (d >= 18446744073709551616.0) return std::numeric_limits<uint64_t>::max();
  return uint64_t(d);
}

// Lays out shortest round-trip digits: fixed notation for decimal exponents
// -5 < e < 15, exponent notation ("1e+20", "1.5e-07") outside.
std::string layOutShortest(const char* scientific) {
  // Expects the scientific form formatReal produces: one digit, perhaps a point and more digits,
  // then 'e' and a signed exponent. NaN and infinity have no 'e' and must be dealt with before the
  // call.
  const std::string text(scientific);
  const size_t ePos = text.find('e');
  std::string mantissa = text.substr(0, ePos);
  const int exponent = std::atoi(text.c_str() + ePos + 1);
  const bool negative = !mantissa.empty() && mantissa[0] == '-';
  if (negative) mantissa.erase(0, 1);
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  // 1e14 is still written out as "100000000000000", while 1e15 becomes "1e+15".
  if (exponent <= -5 || exponent >= 15) {
    std::string out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char exponentText[16];
    // The exponent takes at least two digits and more when needed: "e-07", "e+100".
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return (negative ? "-" : "") + out + exponentText;
  }
  std::string out;
  // 0.05 arrives as digits "5" with exponent -2, so one zero goes between the point and the
  // digits.
  if (exponent < 0) {
    out = "0." + std::string(size_t(-exponent - 1), '0') + digits;
  } else if (size_t(exponent) + 1 >= digits.size()) {
    // Pads a whole number up to its units place: 100 arrives as digit "1" with exponent 2 and
    // gains two zeros.
    out = digits + std::string(size_t(exponent) + 1 - digits.size(), '0');
  } else {
    // The point goes after exponent + 1 digits: "12345" with exponent 2 gives "123.45".
    out = digits.substr(0, size_t(exponent) + 1) + "." + digits.substr(size_t(exponent) + 1);
  }
  return (negative ? "-" : "") + out;
}

// Kept generic so that std::to_chars sees the original type. The single nearest 0.1 then prints as
// "0.1"; widened to double first, it would print as 0.10000000149011612.
template <class Real>
std::string formatReal(Real value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buffer[64];
  // One byte of the buffer is held back for the terminator, which std::to_chars does not write.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::scientific);
  *result.ptr = '\0';
  return layOutShortest(buffer);
}

bool isIntegerKind(Variant::Kind kind) {
  return kind == Variant::Kind::Int32 || kind == Variant::Kind::Int64 || kind == Variant::Kind::UInt64;
}

// Kinds that compare with each other: numbers, texts, or one kind alone.
int comparisonFamily(Variant::Kind kind) {
  // Shared families get negative codes so that they cannot collide with a Kind value, since those
  // count up from 0.
  switch (kind) {
    case Variant::Kind::Int32:
    case Variant::Kind::Int64:
    case Variant::Kind::UInt64:
    case Variant::Kind::Single:
    case Variant::Kind::Double: return -1;
    case Variant::Kind::String:
    case Variant::Kind::Text: return -2;
    default: return int(kind);
  }
}

// Reports the public type code rather than the Kind. Being noreturn, it can end a switch in
// functions that must return a value.
[[noreturn]] void throwMismatch(const char* conversion, int32_t type) {
  throw TypeMismatchException(std::string("Variant.") + conversion + ": the value of type " + std::to_string(type) +
                              " does not convert");
}

}  // namespace

double parseLeadingNumber(const std::string& utf8) { return scanLeadingNumber(utf8).value; }

// Scans once to find the digits, then reads the same characters again as a float. Going through
// the double would round twice and could land on a neighbouring single.
float parseLeadingSingle(const std::string& utf8) {
  const LeadingNumber number = scanLeadingNumber(utf8);
  // Radix numbers and texts without a number have no decimal range, so their double is converted
  // instead.
  if (number.decimalEnd == number.decimalBegin) return float(number.value);
  float magnitude = 0;
  const auto result = std::from_chars(utf8.data() + number.decimalBegin, utf8.data() + number.decimalEnd, magnitude);
  if (result.ec != std::errc()) return float(number.value);  // beyond the single range
  return number.negative ? -magnitude : magnitude;
}

int32_t truncateToInt32(double d) {
  if (std::isnan(d)) return 0;
  // Compares with 2^31, the first value too large; 2147483647.9 still truncates into range.
  if (d >= 2147483648.0) return std::numeric_limits<int32_t>::max();
  // Values between -2147483649 and -2147483648 truncate to the minimum, so saturation starts only
  // at -2147483649.
  if (d <= -2147483649.0) return std::numeric_limits<int32_t>::min();
  return int32_t(d);
}

int64_t truncateToInt64(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  // -2^63 is itself a double and fits, hence the strict comparison, unlike the upper bound 2^63,
  // which does not fit.
  if (d < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return int64_t(d);
}

std::string formatDouble(double d) { return formatReal(d); }

std::string formatSingle(float f) { return formatReal(f); }

Variant Variant::text(const framework::String& s) {
  Variant v;
  // The wrapper type gives text its own alternative in v_, so that kind() can tell it from a
  // String.
  v.v_ = TextValue{framework::String(s.toUTF8())};
  return v;
}

Variant Variant::array(int32_t elementType, std::vector<Variant> items) {
  auto a = std::make_shared<VariantArray>();
  a->elementType = elementType;
  a->items = std::move(items);
  return array(std::move(a));
}

Variant Variant::array(std::shared_ptr<VariantArray> a) {
  Variant v;
  // A null pointer leaves the variant nil. arrayElementType relies on this, as it dereferences the
  // held pointer directly.
  if (a) v.v_ = std::move(a);
  return v;
}

void Variant::assignObject(ObjectPtr o) {
  // Decides by the object's runtime type, so a date passed in as a plain object pointer still
  // becomes Kind::Date.
  if (auto date = std::dynamic_pointer_cast<Date>(o)) {
    v_ = std::move(date);
  } else {
    v_ = std::move(o);
  }
}

Variant::Kind Variant::kind() const {
  // The alternatives of v_ are declared in the order of Kind.
  return Kind(v_.index());
}

int32_t Variant::type() const {
  switch (kind()) {
    case Kind::Nil: return TypeNil;
    case Kind::Int32: return TypeInt32;
    case Kind::Int64:
    // Unsigned values share the code of signed ones; code that needs to tell them apart has to ask
    // kind().
    case Kind::UInt64: return TypeInt64;
    case Kind::Single: return TypeSingle;
    case Kind::Double: return TypeDouble;
    case Kind::Date: return TypeDate;
    case Kind::String: return TypeString;
    case Kind::Object: return TypeObject;
    case Kind::Boolean: return TypeBoolean;
    case Kind::Color: return TypeColor;
    case Kind::CFStringRef: return TypeCFStringRef;
    case Kind::Pointer: return TypePtr;
    case Kind::Structure: return TypeStructure;
    case Kind::Text: return TypeText;
    // An array of strings gives 4096 + 8 = 4104.
    case Kind::Array: return TypeArray + arrayElementType();
  }
  return TypeNil;
}

int32_t Variant::arrayElementType() const {
  return isArray() ? std::get<std::shared_ptr<VariantArray>>(v_)->elementType : TypeNil;
}

bool Variant::isNumeric() const {
  switch (kind()) {
    case Kind::Int32:
    case Kind::Int64:
    case Kind::UInt64:
    case Kind::Single:
    case Kind::Double: return true;
    default: return false;
  }
}

framework::String Variant::stringValue() const {
  switch (kind()) {
    case Kind::Nil: return framework::String();
    case Kind::Int32: return std::to_string(std::get<int32_t>(v_));
    case Kind::Int64: return std::to_string(std::get<int64_t>(v_));
    case Kind::UInt64: return std::to_string(std::get<U64>(v_).v);
    case Kind::Single: return formatSingle(std::get<float>(v_));
    case Kind::Double: return formatDouble(std::get<double>(v_));
    case Kind::Date: return std::get<DatePtr>(v_)->sqlDateTime();
    case Kind::String: return std::get<framework::String>(v_);
    case Kind::Text: return std::get<TextValue>(v_).s;
    case Kind::Boolean: return std::get<bool>(v_) ? "True" : "False";
    case Kind::Color: return std::get<framework::Color>(v_).toText();
    default: throwMismatch("StringValue", type());
  }
}

// Also serves int32Value and uint64Value for kinds they do not treat themselves, so a mismatch
// raised through them names Int64Value in its message.
int64_t Variant::int64Value() const {
  switch (kind()) {
    case Kind::Nil: return 0;
    case Kind::Int32: return std::get<int32_t>(v_);
    case Kind::Int64: return std::get<int64_t>(v_);
    case Kind::UInt64: {
      const uint64_t u = std::get<U64>(v_).v;
      return u > uint64_t(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max() : int64_t(u);
    }
    case Kind::Single: return truncateToInt64(std::get<float>(v_));
    case Kind::Double: return truncateToInt64(std::get<double>(v_));
    case Kind::Date: return truncateToInt64(std::get<DatePtr>(v_)->totalSeconds());
    case Kind::String:
    case Kind::Text: return saturateToInt64(scanLeadingNumber(utf8()));
    case Kind::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Color: return std::get<framework::Color>(v_).value;
    case Kind::Pointer: return int64_t(reinterpret_cast<intptr_t>(std::get<void*>(v_)));
    default: throwMismatch("Int64Value", type());
  }
}

int32_t Variant::int32Value() const {
  switch (kind()) {
    case Kind::Int32: return std::get<int32_t>(v_);
    case Kind::Single: return truncateToInt32(std::get<float>(v_));
    case Kind::Double: return truncateToInt32(std::get<double>(v_));
    // Colours bypass int64Value, where saturation would destroy them: 0xFF000000 becomes -16777216
    // here, but would be capped at 2147483647 on the other route.
    case Kind::Color: return int32_t(std::get<framework::Color>(v_).value);
    default: return saturateToInt32(int64Value());
  }
}

// Unsigned values, reals, dates and texts are converted directly, because int64Value would cap
// them at 2^63 - 1. A double of 1e19 thus gives 10000000000000000000.
uint64_t Variant::uint64Value() const {
  switch (kind()) {
    case Kind::UInt64: return std::get<U64>(v_).v;
    case Kind::Single: return truncateToUInt64(std::get<float>(v_));
    case Kind::Double: return truncateToUInt64(std::get<double>(v_));
    case Kind::Date: return truncateToUInt64(std::get<DatePtr>(v_)->totalSeconds());
    case Kind::Pointer: return uint64_t(reinterpret_cast<uintptr_t>(std::get<void*>(v_)));
    case Kind::String:
    case Kind::Text: {
      const LeadingNumber number = scanLeadingNumber(utf8());
      if (!number.integral || number.overflow) return truncateToUInt64(number.value);
      // Reached for exact integers only, so "18446744073709551615" reads back in full and "-5"
      // gives 0.
      return number.negative ? 0 : number.magnitude;
    }
    default: {
      const int64_t value = int64Value();
      return value < 0 ? 0 : uint64_t(value);
    }
  }
}

double Variant::doubleValue() const {
  switch (kind()) {
    case Kind::Nil: return 0;
    case Kind::Int32: return std::get<int32_t>(v_);
    // Integers beyond 2^53 may round here, which is why equality does not use this conversion for
    // two integers.
    case Kind::Int64: return double(std::get<int64_t>(v_));
    case Kind::UInt64: return double(std::get<U64>(v_).v);
    case Kind::Single: return std::get<float>(v_);
    case Kind::Double: return std::get<double>(v_);
    case Kind::Date: return std::get<DatePtr>(v_)->totalSeconds();
    case Kind::String:
    case Kind::Text: return parseLeadingNumber(utf8());
    case Kind::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case Kind::Color: return std::get<framework::Color>(v_).value;
    default: throwMismatch("DoubleValue", type());
  }
}

bool Variant::booleanValue() const {
  switch (kind()) {
    case Kind::Nil: return false;
    case Kind::Boolean: return std::get<bool>(v_);
    case Kind::Int32:
    case Kind::Int64:
    case Kind::UInt64:
    case Kind::Single:
    // A fraction counts as non-zero, so 0.5 is true although its integer value is 0; NaN is true
    // as well, since it differs from 0.
    case Kind::Double: return doubleValue() != 0;
    case Kind::String:
    case Kind::Text: {
      const framework::String s = stringValue();
      if (s == "True") return true;
      if (s == "False") return false;
      return parseLeadingNumber(s.toUTF8()) != 0;
    }
    case Kind::Color: return std::get<framework::Color>(v_).value != 0;
    case Kind::Pointer: return std::get<void*>(v_) != nullptr;
    case Kind::CFStringRef: return std::get<CFStringRefValue>(v_).ref != nullptr;
    default: throwMismatch("BooleanValue", type());
  }
}

framework::Color Variant::colorValue() const {
  switch (kind()) {
    case Kind::Color: return std::get<framework::Color>(v_);
    case Kind::String:
    case Kind::Text: {
      const std::string text = utf8();
      if (auto color = framework::Color::fromText(text)) return *color;
      // Tried only after the colour form fails. The cast keeps the low 32 bits, so "-1" gives
      // 0xFFFFFFFF.
      return framework::Color(uint32_t(saturateToInt64(scanLeadingNumber(text))));
    }
    case Kind::Nil:
    case Kind::Int32:
    case Kind::Int64:
    case Kind::UInt64:
    case Kind::Single:
    case Kind::Double:
    case Kind::Boolean: return framework::Color(uint32_t(int64Value()));
    default: throwMismatch("ColorValue", type());
  }
}

// The pointer refers to storage inside this variant, so it must not be used after the variant is
// reassigned or destroyed.
const framework::String* Variant::heldText() const {
  if (const auto* s = std::get_if<framework::String>(&v_)) return s;
  if (const auto* t = std::get_if<TextValue>(&v_)) return &t->s;
  return nullptr;
}

DatePtr Variant::dateValue() const { return kind() == Kind::Date ? std::get<DatePtr>(v_) : nullptr; }

ObjectPtr Variant::objectValue() const {
  // Dates sit in an alternative of their own, so they need this separate step to count as objects.
  if (kind() == Kind::Date) return std::get<DatePtr>(v_);
  if (kind() == Kind::Object) return std::get<ObjectPtr>(v_);
  return nullptr;
}

void* Variant::pointerValue() const {
  switch (kind()) {
    case Kind::Pointer: return std::get<void*>(v_);
    case Kind::Int32:
    case Kind::Int64:
    // uint64Value turns negative integers into 0, so they come back as a null pointer. Kinds other
    // than pointers and integers also give null instead of raising.
    case Kind::UInt64: return reinterpret_cast<void*>(uintptr_t(uint64Value()));
    default: return nullptr;
  }
}

const void* Variant::cfStringRef() const {
  return kind() == Kind::CFStringRef ? std::get<CFStringRefValue>(v_).ref : nullptr;
}

const StructureValue& Variant::structureValue() const {
  if (kind() != Kind::Structure) throwMismatch("StructureValue", type());
  // Returns a reference into this variant, valid only while it keeps holding the structure.
  return std::get<StructureValue>(v_);
}

std::shared_ptr<VariantArray> Variant::arrayValue() const {
  if (kind() != Kind::Array) throwMismatch("ArrayValue", type());
  // Hands out shared ownership of the array itself, so a change to its items shows in every
  // variant that holds it.
  return std::get<std::shared_ptr<VariantArray>>(v_);
}

namespace {

// Exact comparison of two integer variants of any signedness.
bool integersEqual(const Variant& a, const Variant& b) {
  const bool aUnsigned = a.kind() == Variant::Kind::UInt64;
  const bool bUnsigned = b.kind() == Variant::Kind::UInt64;
  if (aUnsigned && bUnsigned) return a.uint64Value() == b.uint64Value();
  if (aUnsigned || bUnsigned) {
    const Variant& u = aUnsigned ? a : b;
    const Variant& s = aUnsigned ? b : a;
    // The sign is checked before the cast, which would turn -1 into 18446744073709551615 and make
    // it equal to that unsigned value.
    return s.int64Value() >= 0 && uint64_t(s.int64Value()) == u.uint64Value();
  }
  return a.int64Value() == b.int64Value();
}

long double exactValue(const Variant& v) {
  switch (v.kind()) {
    case Variant::Kind::UInt64: return static_cast<long double>(v.uint64Value());
    case Variant::Kind::Int32:
    case Variant::Kind::Int64: return static_cast<long double>(v.int64Value());
    default: return v.doubleValue();
  }
}

}  // namespace

bool Variant::operator==(const Variant& other) const {
  const Kind a = kind();
  const Kind b = other.kind();
  // Past this point the kinds can differ only within the numbers or within the texts. The other
  // cases rely on that when they read the same alternative from both sides, as std::get throws on
  // the wrong one.
  if (comparisonFamily(a) != comparisonFamily(b)) return false;
  switch (a) {
    case Kind::Nil: return true;
    case Kind::Int32:
    case Kind::Int64:
    case Kind::UInt64:
    case Kind::Single:
    case Kind::Double:
      if (isIntegerKind(a) && isIntegerKind(b)) return integersEqual(*this, other);
      // At least one side is a single or double here. The single nearest 0.1 and the double 0.1
      // are unequal, as widening keeps the single's error, and NaN does not equal even its own
      // copy.
      return exactValue(*this) == exactValue(other);
    case Kind::String:
    // Goes through stringValue because one side may be a String and the other a Text.
    case Kind::Text: return stringValue() == other.stringValue();
    case Kind::Date: {
      const DatePtr& x = std::get<DatePtr>(v_);
      const DatePtr& y = std::get<DatePtr>(other.v_);
      return x == y || x->unixSeconds() == y->unixSeconds();
    }
    case Kind::Object: return std::get<ObjectPtr>(v_) == std::get<ObjectPtr>(other.v_);
    case Kind::Boolean: return std::get<bool>(v_) == std::get<bool>(other.v_);
    case Kind::Color: return std::get<framework::Color>(v_) == std::get<framework::Color>(other.v_);
    case Kind::CFStringRef: return std::get<CFStringRefValue>(v_) == std::get<CFStringRefValue>(other.v_);
    case Kind::Pointer: return std::get<void*>(v_) == std::get<void*>(other.v_);
    case Kind::Structure: return std::get<StructureValue>(v_) == std::get<StructureValue>(other.v_);
    case Kind::Array:
      return std::get<std::shared_ptr<VariantArray>>(v_) == std::get<std::shared_ptr<VariantArray>>(other.v_);
  }
  return false;
}

}  // namespace framework
