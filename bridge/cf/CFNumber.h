#pragma once
// Wrapper of a Core Foundation number. Stored forms by framework kind:
// double code 6; 32-bit integer code 3; 64-bit integer within 32 bits code
// 10 (4 bytes), outside code 4 (8 bytes); unsigned 64-bit code 11; single
// code 5; any other value as a double.
#include "bridge/cf/CFType.h"

class CFNumber : public CFType {
 public:
  using CFType::CFType;
  // Constructor (variant).
  explicit CFNumber(const framework::Variant& value);
  // The number a numeric value is stored as, owned by the caller.
  static corefoundation::CFTypeRef CreateNumberRef(const framework::Variant& value);
  // The value read in its own type: codes 1, 2, 3, 8, 9, 10 give a
  // 32-bit integer, 4 a 64-bit integer, 11 an unsigned 64-bit integer, any
  // other a double; nil when it cannot be read exactly.
  virtual framework::Variant NumberValue() const;
  // The same for a number reference (borrowed); TypeMismatchException for
  // a reference that is no number.
  static framework::Variant ValueOf(corefoundation::CFTypeRef ref);

  // For a number reference (borrowed) stored as a signed integer (codes 1,
  // 2, 3, 4, 8, 9, 10): true, with the value as ValueOf(ref).int32Value()
  // gives it, 64-bit values saturated; false for any other reference, with
  // the value untouched.
  static bool Int32ValueOf(corefoundation::CFTypeRef ref, int32_t& value);

  static int32_t CFNumberGetTypeID();
  static std::shared_ptr<CFNumber> Create(corefoundation::CFTypeRef ref, bool retain);
  // 0 for a nil ref.
  static int32_t ConvertToInteger(corefoundation::CFTypeRef ref, bool retain);
  static float ConvertToSingle(corefoundation::CFTypeRef ref, bool retain);

  std::string className() const override { return "CFNumber"; }
};

using CFNumberPtr = std::shared_ptr<CFNumber>;
