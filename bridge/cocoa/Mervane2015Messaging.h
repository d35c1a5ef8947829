#pragma once
// The messaging helpers of the bridge module. Every message goes through
// the registry's guarded send (native::guardedSend): the selector is
// registered by name and classes are looked up by name at each call, and a
// native exception comes back as framework::ObjCException carrying the
// NSException; nothing after a failed send runs.
//
// Ownership follows Cocoa's rule: alloc + init gives an owned object;
// every other result lives as long as its container or the current
// autorelease pool.
#include <cstdint>

#include "platform/framework/MemoryBlock.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"
#include "platform/runtime/Registry.h"

namespace Mervane2015 {

// `alloc` to the class; nil: nothing sent, nil returned.
native::Object* alloc(native::ClassRecord* cls);
// `init`; nil: nothing sent, nil returned.
native::Object* init(native::Object* object);
// nil writes "Mervane2015.retain NIL Reference" and sends nothing.
void retain(native::Object* object);
// nil writes "Mervane2015.release reference is NIL" and sends nothing.
void release(native::Object* object);
// The `description` string, retained once for the caller (who releases it);
// nil: nothing sent, nil returned.
native::Object* description(native::Object* object);
// `respondsToSelector:` with the selector of that name; nil answers false.
bool respondsToSelector(native::Object* object, const framework::String& selector);
// `valueForKey:`; the result as it comes (not converted, not retained).
native::Object* valueForKey(native::Object* object, const framework::String& key);
// `setValue:forKey:` with the value converted by NSObjectRef; a value that
// converts to nil writes "Mervane2015.setValueForKey failed to convert the
// object to a NSObjectRef" and sends nothing.
void setValueForKey(native::Object* object, const framework::Variant& value, const framework::String& key);
// A class of that name is loaded.
bool NSClassAvailable(const framework::String& className);
native::Object* sharedApplication();
native::Object* NSArrayWithCapacity(int32_t capacity);
void NSMutableArrayAddObject(native::Object* array, native::Object* object);
// Writes the value as an unsigned 32-bit integer (little-endian) at the
// offset; nil raises NilObjectException, outside the block
// OutOfBoundsException.
void NSUInteger(const framework::MemoryBlockPtr& block, size_t offset, uint32_t value);
// The width of the native integers of the saved layouts (NSRange): 4.
int32_t NSIntSize();
// A new UUID in upper-case text form (8-4-4-4-12 hexadecimal digits).
framework::String CFUUIDCreate();

// The object a message result or argument refers to: an object, or a
// pointer taken as one.
native::Object* objectOf(const native::Value& value);
// A new Core Foundation string of the text, owned by the caller.
native::Object* createString(const framework::String& text);
// The UTF-8 text of a string object ("" for nil).
framework::String textOf(native::Object* string);

// A text as a string object for the length of one call.
class TemporaryString {
 public:
  explicit TemporaryString(const framework::String& text) : string_(createString(text)) {}
  native::Object* get() const { return string_.get(); }

 private:
  native::Owned<native::Object> string_;
};

}  // namespace Mervane2015
