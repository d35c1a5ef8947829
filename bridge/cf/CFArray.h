#pragma once
// Wrapper of a Core Foundation array. Indexes are 0-based; an index outside
// 0 to Count - 1 raises framework::OutOfBoundsException.
#include "bridge/cf/CFType.h"
#include "platform/framework/Collection.h"

class CFArray : public CFType {
 public:
  using CFType::CFType;
  // Constructor (no argument): a new empty mutable array with the standard
  // type callbacks.
  CFArray();
  // The element (borrowed).
  virtual corefoundation::CFTypeRef GetValue(int32_t index) const;
  // A new collection of every element converted (CreateVariant).
  virtual std::shared_ptr<framework::Collection> CollectionValue() const;
  // Constructor (collection or nil, allocator): a new mutable array
  // holding each item converted (CreateWithVariant); an item that converts
  // to nil raises NilObjectException.
  explicit CFArray(const std::shared_ptr<framework::Collection>& collection,
                   corefoundation::CFAllocatorRef allocator = corefoundation::kCFAllocatorDefault);
  // Appends the wrapper's object; a nil wrapper raises.
  virtual void AddValue(const CFTypePtr& value);
  virtual int32_t Count() const;
  virtual void Remove(int32_t index);
  // Replaces the element; a nil wrapper raises.
  virtual void setValue(int32_t index, const CFTypePtr& value);

  static int32_t CFArrayGetTypeID();
  static std::shared_ptr<CFArray> Create(corefoundation::CFTypeRef ref, bool retain);
  // Nil for a nil ref.
  static std::shared_ptr<framework::Collection> ConvertToCollection(corefoundation::CFTypeRef ref, bool retain);

  std::string className() const override { return "CFArray"; }

 private:
  void checkIndex(int32_t index, const char* operation) const;
};

using CFArrayPtr = std::shared_ptr<CFArray>;
