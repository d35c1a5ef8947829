#pragma once
// Wrapper of a Core Foundation dictionary: the settings container of the
// program. Keys are strings made from texts; a missing key reads as nil.
#include <vector>

#include "bridge/cf/CFString.h"
#include "bridge/cf/CFType.h"
#include "platform/framework/Dictionary.h"

class CFDictionary : public CFType {
 public:
  // Mutable stays false.
  using CFType::CFType;
  virtual int32_t Count() const;
  virtual bool HasKey(const framework::String& key) const;
  // The key at that index (retained); OutOfBoundsException outside.
  virtual CFStringPtr Key(int32_t index) const;
  // Kept for callers of the old reading; they answer nil.
  virtual framework::Variant OLD_ReadableValue(int32_t index) const;
  virtual framework::Variant OLD_ReadableValue(const framework::String& key) const;
  // A shallow mutable copy, owned by the caller.
  virtual corefoundation::CFTypeRef CreateMutableCopy() const;
  // A shallow immutable copy, owned by the caller.
  virtual corefoundation::CFTypeRef CreateCopy() const;
  // A new framework dictionary of every entry converted.
  virtual framework::DictionaryPtr DictionaryValue() const;
  // The value (borrowed) or nil.
  virtual corefoundation::CFTypeRef GetValue(const framework::String& key) const;
  // The same for a key string made beforehand, as readers of many entries
  // keep their keys; a key without a string reads as nil.
  corefoundation::CFTypeRef GetValue(const CFString& key) const;
  // The value stored under the key a named system constant holds
  // (borrowed), or nil when there is no such constant or entry.
  virtual corefoundation::CFTypeRef GetkValue(const framework::String& constantName) const;
  // Constructor (no argument): a new empty mutable dictionary.
  CFDictionary();
  // A missing key raises KeyNotFoundException.
  virtual void Remove(const framework::String& key);
  // A nil key or value wrapper raises NilObjectException.
  virtual void SetValue(const CFTypePtr& key, const CFTypePtr& value);
  // A deep copy that keeps every value's type, owned by the caller.
  virtual corefoundation::CFTypeRef CreateMutableClone() const;
  // Every key, retained.
  virtual std::vector<CFStringPtr> AllKeys() const;
  // Stores a raw value (the dictionary retains it); a nil key
  // wrapper or value raises NilObjectException.
  virtual void setValue(const CFTypePtr& key, corefoundation::CFTypeRef value);

  // True for a dictionary made by the argument-less constructor.
  bool Mutable() const { return mutable_; }
  void setMutable(bool isMutable) { mutable_ = isMutable; }

  static int32_t CFDictionaryGetTypeID();
  static std::shared_ptr<CFDictionary> Create(corefoundation::CFTypeRef ref, bool retain);
  // A new dictionary of every entry converted (CreateWithVariant), text
  // keys; a value that converts to nil raises NilObjectException.
  static std::shared_ptr<CFDictionary> CreateWithDictionary(const framework::DictionaryPtr& dictionary);

  std::string className() const override { return "CFDictionary"; }

 private:
  bool mutable_ = false;
};

using CFDictionaryPtr = std::shared_ptr<CFDictionary>;
