#pragma once
// The framework's dynamically typed value, with the framework's type codes
// and conversions (truncating and saturating, never rounding).
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/framework/Color.h"
#include "platform/framework/Date.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"

namespace framework {

// The framework's type codes.
enum VariantType : int32_t {
  TypeNil = 0,
  TypeInt32 = 2,
  TypeInt64 = 3,
  TypeSingle = 4,
  TypeDouble = 5,
  TypeDate = 7,
  TypeString = 8,
  TypeObject = 9,
  TypeBoolean = 11,
  TypeColor = 16,
  TypeCFStringRef = 21,
  TypePtr = 26,
  TypeStructure = 36,
  TypeText = 37,
  TypeArray = 4096,  // added to the element code for arrays
};

// A structure value: the structure's type name and its bytes, little-endian.
struct StructureValue {
  std::string typeName;
  std::vector<uint8_t> bytes;
  bool operator==(const StructureValue& o) const { return typeName == o.typeName && bytes == o.bytes; }
};

class Variant;

// A framework array held by a variant: shared, like the framework's arrays.
struct VariantArray {
  int32_t elementType = TypeNil;  // the element kind, as a type code
  std::vector<Variant> items;
};

// Opaque Core Foundation string reference held by a variant (code 21).
struct CFStringRefValue {
  const void* ref = nullptr;
  bool operator==(const CFStringRefValue& o) const { return ref == o.ref; }
};

class Variant {
 public:
  enum class Kind {
    Nil,
    Int32,
    Int64,
    UInt64,
    Single,
    Double,
    Date,
    String,
    Object,
    Boolean,
    Color,
    CFStringRef,
    Pointer,
    Structure,
    Text,
    Array
  };

  Variant() = default;
  Variant(std::nullptr_t) {}                                   // NOLINT
  Variant(bool b) : v_(b) {}                                   // NOLINT
  Variant(int32_t i) : v_(i) {}                                // NOLINT
  Variant(int64_t i) : v_(i) {}                                // NOLINT
  Variant(long long i) : v_(int64_t(i)) {}                     // NOLINT
  Variant(uint32_t i) : v_(int64_t(i)) {}                      // NOLINT
  Variant(uint64_t i) : v_(U64{i}) {}                          // NOLINT
  Variant(unsigned long long i) : v_(U64{uint64_t(i)}) {}      // NOLINT
  Variant(int16_t i) : v_(int32_t(i)) {}                       // NOLINT
  Variant(uint16_t i) : v_(int32_t(i)) {}                      // NOLINT
  Variant(int8_t i) : v_(int32_t(i)) {}                        // NOLINT
  Variant(uint8_t i) : v_(int32_t(i)) {}                       // NOLINT
  Variant(float f) : v_(f) {}                                  // NOLINT
  Variant(double d) : v_(d) {}                                 // NOLINT
  Variant(const char* s) : v_(framework::String(s)) {}         // NOLINT
  Variant(const std::string& s) : v_(framework::String(s)) {}  // NOLINT
  Variant(framework::String s) : v_(std::move(s)) {}           // NOLINT
  Variant(framework::Color c) : v_(c) {}                       // NOLINT
  Variant(void* p) : v_(p) {}                                  // NOLINT
  Variant(StructureValue s) : v_(std::move(s)) {}              // NOLINT
  Variant(CFStringRefValue r) : v_(r) {}                       // NOLINT
  // Any framework object (a date holds type code 7, others 9). Nil pointers
  // make a nil variant.
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
  Variant(std::shared_ptr<T> o) {  // NOLINT
    if (o) assignObject(std::static_pointer_cast<Object>(std::move(o)));
  }

  // Text (code 37): always UTF-8.
  static Variant text(const framework::String& s);
  // A framework array of the given element kind.
  static Variant array(int32_t elementType, std::vector<Variant> items = {});
  static Variant array(std::shared_ptr<VariantArray> a);

  Kind kind() const;
  // The framework's type code (arrays: TypeArray + element code).
  int32_t type() const;
  bool isNull() const { return kind() == Kind::Nil; }
  bool isArray() const { return kind() == Kind::Array; }
  // The element type code of an array; TypeNil when not an array.
  int32_t arrayElementType() const;
  // Holds a number (integer, single or double); texts and Booleans do not count.
  bool isNumeric() const;
  bool isText() const { return kind() == Kind::String || kind() == Kind::Text; }
  // The held text (codes 8 and 37) without a copy; nil for other kinds.
  const framework::String* heldText() const;

  // The framework's conversions. Kinds a conversion does not take (objects,
  // structures, arrays, and CF string references outside booleanValue and
  // cfStringRef) raise TypeMismatchException.
  //
  // Text: nil "", integers in decimal, doubles and singles as formatDouble
  // writes them, Booleans "True"/"False", colours "&hAARRGGBB", dates their
  // SQL date-time.
  framework::String stringValue() const;
  std::string utf8() const { return stringValue().toUTF8(); }
  // Integers: doubles truncate toward zero and saturate (NaN 0); wider
  // integers saturate; texts read their leading number (parseLeadingNumber,
  // exact for plain integers); Booleans 1/0; colours their 32-bit value
  // (int32Value keeps the bit pattern); dates their TotalSeconds.
  int32_t int32Value() const;
  int64_t int64Value() const;
  // As int64Value, with negative values saturating at 0; an unsigned 64-bit
  // value reads back exactly.
  uint64_t uint64Value() const;
  double doubleValue() const;
  float singleValue() const { return float(doubleValue()); }
  // Numbers: non-zero. Texts: "True"/"False" ignoring case, otherwise the
  // leading number non-zero ("1" true, "abc" false). Colours non-zero,
  // pointers non-nil, nil false.
  bool booleanValue() const;
  // Colours; texts in the "&h" form (else their leading number); integers,
  // doubles and Booleans by their integer value; nil opaque black.
  framework::Color colorValue() const;
  // The held date, or nil.
  DatePtr dateValue() const;
  // The held object (a date counts), or nil.
  ObjectPtr objectValue() const;
  template <class T>
  std::shared_ptr<T> objectAs() const {
    return std::dynamic_pointer_cast<T>(objectValue());
  }
  void* pointerValue() const;
  const void* cfStringRef() const;
  // The held structure; raises TypeMismatchException when none is held.
  const StructureValue& structureValue() const;
  // The held array; raises TypeMismatchException when none is held.
  std::shared_ptr<VariantArray> arrayValue() const;

  // Framework equality: numbers of any kind compare by exact value, texts
  // (codes 8 and 37) ignoring case, dates by instant, other objects, arrays
  // and pointers by identity, structures by name and bytes. Values of
  // different families are never equal (3 and "3" differ; nil equals nil).
  bool operator==(const Variant& other) const;
  bool operator!=(const Variant& other) const { return !(*this == other); }

 private:
  struct U64 {
    uint64_t v;
    bool operator==(const U64& o) const { return v == o.v; }
  };
  struct TextValue {
    framework::String s;
    bool operator==(const TextValue& o) const { return s == o.s; }
  };
  void assignObject(ObjectPtr o);

  std::variant<std::monostate, int32_t, int64_t, U64, float, double, DatePtr, framework::String, ObjectPtr, bool,
               framework::Color, CFStringRefValue, void*, StructureValue, TextValue, std::shared_ptr<VariantArray>>
      v_;
};

// Parses the leading number of a text the way the framework's Val does:
// leading blanks skipped, then sign, digits, decimal point, exponent; "&h",
// "&o", "&b" prefixes; anything unreadable gives 0. "12abc" gives 12.
double parseLeadingNumber(const std::string& utf8);
// The same leading number read straight to the nearest single (decimal
// digits are not rounded to a double first), so that formatSingle's text
// reads back as the same single. Independent of the C locale.
float parseLeadingSingle(const std::string& utf8);

// The framework's double-to-integer conversion: truncation toward zero,
// saturating at the limits; NaN gives 0.
int32_t truncateToInt32(double d);
int64_t truncateToInt64(double d);

// The framework's text of a double: the shortest digits that read back
// exactly, in fixed notation for decimal exponents -5 < e < 15 ("0.1", "2.5",
// "100", "0.0001") and in exponent notation outside ("1e+20", "1.5e-07");
// "NaN", "INF", "-INF".
std::string formatDouble(double d);
// The same for a single, with the shortest digits that read back as a single.
std::string formatSingle(float f);

}  // namespace framework
