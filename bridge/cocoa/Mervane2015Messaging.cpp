/*
 * Wraps common Cocoa messages in plain functions so that the rest of the bridge can work with
 * native object pointers and framework strings. Calls go through the guarded send or guardedCall,
 * and objectOf turns a message's result back into an object pointer. Text crosses over by
 * createString, whose result the caller must release, and comes back by textOf. The sends need no
 * cleanup code for key strings, because TemporaryString releases them even when a send throws.
 */
#include "bridge/cocoa/Mervane2015Messaging.h"

#include <cctype>

#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFUUID.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/Foundation.h"

namespace cf = corefoundation;

namespace Mervane2015 {

native::Object* objectOf(const native::Value& value) {
  // A result may arrive tagged as a raw pointer instead of an object; both forms end up as the
  // same kind of pointer.
  if (value.tag() == native::Value::Tag::Pointer) return static_cast<native::Object*>(value.pointerValue());
  return value.object();
}

native::Object* createString(const framework::String& text) {
  native::Object* string = nullptr;
  native::guardedCall([&] {
    string = cf::CFStringCreateWithUTF8(text.toUTF8());
    // If the text cannot be made into a string, an empty one is created in its place. Both
    // branches give an owned reference, so callers release the result the same way.
    if (!string) string = cf::CFStringCreateWithCharacters(nullptr, nullptr, 0);
  });
  return string;
}

framework::String textOf(native::Object* string) { return framework::String(native::stringText(string)); }

native::Object* alloc(native::ClassRecord* cls) {
  if (!cls) return nullptr;
  return objectOf(native::guardedSend(cls, "alloc"));
}

native::Object* init(native::Object* object) {
  if (!object) return nullptr;
  return objectOf(native::guardedSend(object, "init"));
}

void retain(native::Object* object) {
  if (!object) {
    // A nil reference is logged and skipped, so callers need not test before calling.
    framework::SystemLog::log("Mervane2015.retain NIL Reference");
    return;
  }
  native::guardedSend(object, "retain");
}

void release(native::Object* object) {
  if (!object) {
    framework::SystemLog::log("Mervane2015.release reference is NIL");
    return;
  }
  native::guardedSend(object, "release");
}

native::Object* description(native::Object* object) {
  if (!object) return nullptr;
  native::Object* text = objectOf(native::guardedSend(object, "description"));
  // The description would otherwise live only as long as the autorelease pool; the extra reference
  // is the one the caller must release.
  if (text) native::guardedSend(text, "retain");
  return text;
}

bool respondsToSelector(native::Object* object, const framework::String& selector) {
  if (!object) return false;
  return native::guardedSend(object, "respondsToSelector:", {native::selectorNamed(selector.toUTF8())}).boolValue();
}

native::Object* valueForKey(native::Object* object, const framework::String& key) {
  TemporaryString keyString(key);
  return objectOf(native::guardedSend(object, "valueForKey:", {keyString.get()}));
}

void setValueForKey(native::Object* object, const framework::Variant& value, const framework::String& key) {
  native::Object* converted = NSObjectRef(value);
  // A nil conversion stops before the send, so the object keeps whatever value it had for that
  // key.
  if (!converted) {
    framework::SystemLog::log("Mervane2015.setValueForKey failed to convert the object to a NSObjectRef");
    return;
  }
  TemporaryString keyString(key);
  native::guardedSend(object, "setValue:forKey:", {converted, keyString.get()});
}

bool NSClassAvailable(const framework::String& className) { return native::classNamed(className.toUTF8()) != nullptr; }

native::Object* sharedApplication() {
  return objectOf(native::guardedSendToClass("NSApplication", "sharedApplication"));
}

native::Object* NSArrayWithCapacity(int32_t capacity) {
  return objectOf(native::guardedSendToClass("NSMutableArray", "arrayWithCapacity:", {capacity}));
}

void NSMutableArrayAddObject(native::Object* array, native::Object* object) {
  native::guardedSend(array, "addObject:", {object});
}

void NSUInteger(const framework::MemoryBlockPtr& block, size_t offset, uint32_t value) {
  if (!block) throw framework::NilObjectException("Mervane2015.NSUInteger the memory block is nil");
  // The first test protects the unsigned subtraction: with size 8 and offset 10, 8 - 10 would wrap
  // to a huge number and pass. Offset 4 is the last that fits in 8 bytes; offset 5 leaves only 3
  // and throws.
  if (offset > block->size() || block->size() - offset < 4)
    throw framework::OutOfBoundsException("Mervane2015.NSUInteger offset " + std::to_string(offset) +
                                          " lies outside the block");
  // Shifting fixes the byte order whatever the machine: 0x01020304 is stored as 04 03 02 01.
  for (size_t i = 0; i < 4; ++i) block->data()[offset + i] = uint8_t(value >> (8 * i));
}

// Must agree with the four bytes that NSUInteger writes, as layouts are computed from it.
int32_t NSIntSize() { return 4; }

framework::String CFUUIDCreate() {
  std::string text;
  native::guardedCall([&] {
    cf::CFUUIDRef uuid = cf::CFUUIDCreate(nullptr);
    cf::CFStringRef string = cf::CFUUIDCreateString(nullptr, uuid);
    text = cf::CFStringGetUTF8(string);
    // Both objects come from Create functions and are owned here; the text is copied out before
    // they are released.
    cf::CFRelease(string);
    cf::CFRelease(uuid);
  });
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return framework::String(text);
}

}  // namespace Mervane2015
