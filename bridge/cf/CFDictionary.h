#pragma once
// Wrapper of a Core Foundation dictionary: the settings container of the
// program. Keys are strings made from texts; a missing key reads as nil.
#include <vector>

#include "bridge/cf/CFString.h"
#include "bridge/cf/CFType.h"
#include "platform/framework/Dictionary.h"

class CFDictionary : public CFType {
 public:
  // Slot 4 (Mutable stays false).
  using CFType::CFType;
  // Slot 7.
  virtual int32_t Count() const;
  // Slot 8.
  virtual bool HasKey(const framework::String& key) const;
  // Slot 9: the key at that index (retained); OutOfBoundsException outside.
  virtual CFStringPtr Key(int32_t index) const;
  // Slots 10 and 11: kept for their place; they answer nil.
  virtual framework::Variant OLD_ReadableValue(int32_t index) const;
  virtual framework::Variant OLD_ReadableValue(const framework::String& key) const;
  // Slot 12: a shallow mutable copy, owned by the caller.
  virtual corefoundation::CFTypeRef CreateMutableCopy() const;
  // Slot 13: a shallow immutable copy, owned by the caller.
  virtual corefoundation::CFTypeRef CreateCopy() const;
  // Slot 14: a new framework dictionary of every entry converted.
  virtual framework::DictionaryPtr DictionaryValue() const;
  // Slot 15: the value (borrowed) or nil.
  virtual corefoundation::CFTypeRef GetValue(const framework::String& key) const;
  // Slot 16: the value stored under the key a named system constant holds
  // (borrowed), or nil when there is no such constant or entry.
  virtual corefoundation::CFTypeRef GetkValue(const framework::String& constantName) const;
  // Slot 17, Constructor (no argument): a new empty mutable dictionary.
  CFDictionary();
  // Slot 18: a missing key raises KeyNotFoundException.
  virtual void Remove(const framework::String& key);
  // Slot 19: a nil key or value wrapper raises NilObjectException.
  virtual void SetValue(const CFTypePtr& key, const CFTypePtr& value);
  // Slot 20: a deep copy that keeps every value's type, owned by the caller.
  virtual corefoundation::CFTypeRef CreateMutableClone() const;
  // Slot 21: every key, retained.
  virtual std::vector<CFStringPtr> AllKeys() const;
  // Slot 22: stores a raw value (the dictionary retains it); a nil key
  // wrapper or value raises NilObjectException.
  virtual void setValue(const CFTypePtr& key, corefoundation::CFTypeRef value);

  // True for a dictionary made by the argument-less constructor.
  bool Mutable() const { return mMutable; }
  void setMutable(bool isMutable) { mMutable = isMutable; }

  static int32_t CFDictionaryGetTypeID();
  static std::shared_ptr<CFDictionary> Create(corefoundation::CFTypeRef ref, bool retain);
  // A new dictionary of every entry converted (CreateWithVariant), text
  // keys; a value that converts to nil raises NilObjectException.
  static std::shared_ptr<CFDictionary> CreateWithDictionary(const framework::DictionaryPtr& dictionary);

  std::string className() const override { return "CFDictionary"; }

 private:
  bool mMutable = false;
};

using CFDictionaryPtr = std::shared_ptr<CFDictionary>;
