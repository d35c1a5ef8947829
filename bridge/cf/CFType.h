#pragma once
// The root of the Core Foundation wrappers. A wrapper owns exactly one
// reference to the Core Foundation object in its Handle and gives it back
// when it is destroyed:
// - CFType(ref, retain) stores ref and retains it when retain is true (the
//   caller only borrows ref); with retain false the wrapper takes over the
//   caller's reference.
// - Setting Handle neither retains nor releases.
// - Subclass constructors that make a new object store it without a retain
//   and leave Handle nil when it cannot be made.
//
// The overridable operations of every wrapper class are virtual members.
// Operations on a nil Handle raise framework::NilObjectException unless
// they document a result.
#include <cstdint>
#include <memory>

#include "platform/corefoundation/CFBase.h"
#include "platform/framework/Object.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"

class CFType;
using CFTypePtr = std::shared_ptr<CFType>;

class CFType : public framework::Object {
 public:
  // Lifetime.
  CFType(corefoundation::CFTypeRef ref, bool retain);
  CFType(const CFType&) = delete;
  CFType& operator=(const CFType&) = delete;
  // CFRelease of a non-nil Handle.
  ~CFType() override;

  corefoundation::CFTypeRef Handle() const { return mHandle; }
  void setHandle(corefoundation::CFTypeRef ref) { mHandle = ref; }

  // Identity and descriptions.
  // CFHash of Handle.
  virtual uint32_t Hash() const;
  // CFGetTypeID of Handle.
  virtual int32_t TypeID() const;
  // The text of CFCopyDescription of Handle ("" when it cannot be read).
  virtual framework::String stringDescription() const;
  // The text of CFCopyTypeIDDescription of TypeID ("CFString" ...).
  virtual framework::String typeDescription() const;
  std::string className() const override { return "CFType"; }

  // Wrappers and values by type (the type table, TypeDispatch.cpp).
  // A variant holding a new wrapper of the class that matches the type of
  // ref (contents not converted), or nil for a nil ref.
  static framework::Variant CreateCorrectCFType(corefoundation::CFTypeRef ref, bool retain);
  // The same wrapper, typed.
  static CFTypePtr CreateCorrectWrapper(corefoundation::CFTypeRef ref, bool retain);
  // A framework value to a new wrapper of the matching Core Foundation type;
  // nil for values no property-list type holds.
  static CFTypePtr CreateWithVariant(const framework::Variant& value);
  // A Core Foundation reference to a framework value; with retain false the
  // caller's reference is consumed.
  static framework::Variant CreateVariant(corefoundation::CFTypeRef ref, bool retain);

 protected:
  // For subclass constructors that make their object themselves.
  CFType() = default;
  // Handle, or NilObjectException naming the operation when it is nil.
  corefoundation::CFTypeRef requireHandle(const char* operation) const;

 private:
  corefoundation::CFTypeRef mHandle = nullptr;
};

namespace CoreFoundation {

// Raises NilObjectException naming the operation when the wrapper is nil or
// holds no object (a string whose text could not be converted counts as
// nil); answers its Handle.
corefoundation::CFTypeRef requireWrapper(const CFTypePtr& wrapper, const char* operation);

// The shared Create function of a wrapper class: nil for a nil ref, else a
// new T made with (ref, retain).
template <class T>
std::shared_ptr<T> createWrapper(corefoundation::CFTypeRef ref, bool retain) {
  return ref ? std::make_shared<T>(ref, retain) : nullptr;
}

}  // namespace CoreFoundation
