/*
 * Converts framework values to the Cocoa objects that stand for them. NSObjectRef is the entry
 * point: it picks a converter by the variant's type, and containers call back into it for their
 * elements, so nested arrays and dictionaries are converted recursively. The results are not owned
 * by the caller and live as long as their container or the current autorelease pool. Types with no
 * counterpart end in unsupported, which logs and throws, so a container holding one is abandoned
 * as a whole. Long conversions yield to other threads between elements.
 */
#include "bridge/cocoa/Mervane2015NSObjectRef.h"

#include <memory>
#include <vector>

#include "bridge/cocoa/CocoaObject.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/Thread.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"

namespace Mervane2015 {

namespace {

using framework::Variant;

// The exception carries no text, so the log line with the type code is the only place that tells
// what was refused.
[[noreturn]] void unsupported(const std::string& message, int32_t code) {
  framework::SystemLog::log(message + std::to_string(code));
  throw framework::UnsupportedFormatException("");
}

native::Object* sendToClass(const char* className, const char* selector, const native::Arguments& args = {}) {
  return objectOf(native::guardedSendToClass(className, selector, args));
}

// The text of a string variant of any of the three string kinds.
framework::String stringOf(const Variant& value) {
  // This kind holds a native string reference, so its text is read through the runtime instead of
  // through stringValue.
  if (value.type() == framework::TypeCFStringRef) {
    auto* ref = static_cast<native::Object*>(const_cast<void*>(value.cfStringRef()));
    return framework::String(native::stringText(ref));
  }
  return value.stringValue();
}

bool isStringKind(int32_t code) {
  return code == framework::TypeString || code == framework::TypeCFStringRef || code == framework::TypeText;
}

// Appends each item through `convert`; the upper bound is read again on
// every pass and other threads get a turn once per element.
template <class Convert>
void appendEach(native::Object* result, const framework::VariantArray& array, Convert convert) {
  for (size_t i = 0; i < array.items.size(); ++i) {
    NSMutableArrayAddObject(result, convert(array.items[i]));
    framework::Thread::yieldNow();
  }
}

native::Object* dictionaryElement(const Variant& element) {
  // Stricter than NSObjectRef, which would also take a folder item or a CocoaObject: in an object
  // array only dictionaries and null elements pass.
  if (!element.isNull() && !element.objectAs<framework::Dictionary>())
    throw framework::TypeMismatchException("Mervane2015.NSArrayRef an element of the object array is no dictionary");
  return NSObjectRef(element);
}

// The unwrapping rule: the inner array of a one-element array, by its kind.
native::Object* convertInnerArray(native::Object* result, const framework::VariantArray& inner) {
  int32_t kind = inner.elementType;
  if (isStringKind(kind) || kind == framework::TypeInt32 || kind == framework::TypeDouble ||
      kind == framework::TypeSingle) {
    appendEach(result, inner, [](const Variant& v) { return NSObjectRef(v); });
  } else if (kind == framework::TypePtr) {
    // Pointers are taken as native objects and added as they are, without conversion.
    appendEach(result, inner, [](const Variant& v) { return static_cast<native::Object*>(v.pointerValue()); });
  } else if (kind == framework::TypeObject) {
    appendEach(result, inner, dictionaryElement);
  } else {
    unsupported("Mervane2015.NSArrayRef unsupported array data type ", kind);
  }
  return result;
}

native::Object* objectValueRef(const Variant& value) {
  // A nil object matches none of the casts below and is refused like an unknown class.
  framework::ObjectPtr object = value.objectValue();
  if (auto dictionary = std::dynamic_pointer_cast<framework::Dictionary>(object)) return NSDictionaryRef(dictionary);
  if (auto item = std::dynamic_pointer_cast<framework::FolderItem>(object)) return NSURLRef(item);
  // The wrapper's own native object is returned, not a copy.
  if (auto holder = std::dynamic_pointer_cast<CocoaObject>(object)) return holder->ID();
  unsupported("Mervane2015.NSObjectRef unsupported data type ", value.type());
}

}  // namespace

native::Object* NSObjectRef(const Variant& value) {
  if (value.isArray()) {
    // The array is put inside a one-element array because NSArrayRef unwraps exactly that shape.
    // An array of two strings thus becomes a wrapper with one item, and convertInnerArray then
    // returns a native array of the two strings, not an array within an array.
    auto wrapper = std::make_shared<framework::VariantArray>();
    // An array's type code is its element code plus TypeArray, so subtracting leaves the element
    // code.
    wrapper->elementType = value.type() - framework::TypeArray;
    wrapper->items.push_back(value);
    return NSArrayRef(wrapper);
  }
  int32_t code = value.type();
  switch (code) {
    case framework::TypeBoolean:
    case framework::TypeDouble:
    case framework::TypeInt32:
    case framework::TypeSingle: return NSNumberRef(value);
    case framework::TypeString:
    case framework::TypeCFStringRef:
    case framework::TypeText: return NSStringRef(stringOf(value));
    case framework::TypeColor: return NSColorRef(value.colorValue());
    case framework::TypeDate: return NSDateRef(value.dateValue());
    case framework::TypePtr: return static_cast<native::Object*>(value.pointerValue());
    // Nil is a valid result and not an error; setValueForKey, for one, logs it and stores nothing.
    case framework::TypeNil: return nullptr;
    case framework::TypeObject: return objectValueRef(value);
    default: unsupported("Mervane2015.NSObjectRef unsupported data type ", code);
  }
}

native::Object* NSNumberRef(const Variant& value) {
  switch (value.type()) {
    case framework::TypeBoolean: return sendToClass("NSNumber", "numberWithBool:", {value.booleanValue()});
    case framework::TypeDouble: return sendToClass("NSNumber", "numberWithDouble:", {value.doubleValue()});
    case framework::TypeInt32:
    case framework::TypeInt64: return sendToClass("NSNumber", "numberWithInt:", {value.int32Value()});
    case framework::TypeSingle: return sendToClass("NSNumber", "numberWithFloat:", {value.singleValue()});
    default: unsupported("Mervane2015.NSNumberRef unknown data type ", value.type());
  }
}

native::Object* NSStringRef(const framework::String& text) {
  // Text without a known encoding is passed on as if it were UTF-8; text in other encodings is
  // converted first.
  const bool passUnchanged =
      text.encoding() == framework::TextEncoding::UTF8 || text.encoding() == framework::TextEncoding::None;
  std::string bytes = passUnchanged ? text.bytes() : text.convertEncoding(framework::TextEncoding::UTF8).bytes();
  // A text of 5 bytes gets a buffer of 6. The buffer has to last only for the call, since
  // stringWithUTF8String: copies the bytes.
  std::vector<char> buffer(bytes.size() + 1, 0);  // a zero byte ends the text
  std::copy(bytes.begin(), bytes.end(), buffer.begin());
  return sendToClass("NSString", "stringWithUTF8String:", {native::Value::pointer(buffer.data())});
}

native::Object* NSDateRef(const framework::DatePtr& date) {
  if (!date) throw framework::NilObjectException("Mervane2015.NSDateRef the date is nil");
  framework::Date epoch;
  epoch.setSQLDateTime("1970-01-01 00:00:00");
  // The date's own GMT offset is taken off to reach universal time. If the two totals differ by
  // 7200 seconds and the offset is 2 hours, the interval is 7200 - 2 × 3600 = 0, the epoch itself.
  double interval = date->totalSeconds() - epoch.totalSeconds() - date->gmtOffset() * 3600.0;
  return sendToClass("NSDate", "dateWithTimeIntervalSince1970:", {interval});
}

native::Object* NSArrayRef(const std::shared_ptr<framework::VariantArray>& array) {
  if (!array) throw framework::NilObjectException("Mervane2015.NSArrayRef the array is nil");
  // The capacity is only a starting size. In the unwrapping case it is 1, and the array grows as
  // the inner elements are added.
  native::Object* result = NSArrayWithCapacity(int32_t(array->items.size()));
  // Only a single element that is itself an array is unwrapped. With two inner arrays the nesting
  // stays, each one converted through NSObjectRef.
  if (array->items.size() == 1 && array->items[0].isArray())
    return convertInnerArray(result, *array->items[0].arrayValue());
  appendEach(result, *array, [](const Variant& v) { return NSObjectRef(v); });
  return result;
}

native::Object* NSDictionaryRef(const framework::DictionaryPtr& dictionary) {
  // A nil dictionary gives an empty native one, unlike NSArrayRef, which throws for nil.
  if (!dictionary) return sendToClass("NSMutableDictionary", "dictionaryWithCapacity:", {int64_t(1)});
  native::Object* result =
      sendToClass("NSMutableDictionary", "dictionaryWithCapacity:", {int64_t(dictionary->count())});
  for (const Variant& key : dictionary->keys()) {
    // Keys are reduced to their text, so two keys with the same text share one entry and the later
    // value wins. A value that converts to nil is logged and left out, so the result can hold
    // fewer entries than the source.
    setValueForKey(result, dictionary->value(key), key.stringValue());
    framework::Thread::yieldNow();
  }
  return result;
}

native::Object* NSURLRef(const framework::FolderItemPtr& item) {
  // A nil item gives nil instead of an exception, so callers must be ready for a nil URL.
  if (!item) return nullptr;
  const TemporaryString path(framework::String(item->nativePath()));
  return sendToClass("NSURL", "fileURLWithPath:", {path.get()});
}

native::Object* NSDataRef(const framework::MemoryBlockPtr& block) {
  if (!block) throw framework::NilObjectException("Mervane2015.NSDataRef the memory block is nil");
  // dataWithBytes:length: copies the bytes, so later changes to the block do not reach the data
  // object.
  return sendToClass("NSData", "dataWithBytes:length:",
                     {native::Value::pointer(block->data()), native::Value::int64(int64_t(block->size()))});
}

native::Object* NSColorRef(framework::Color color) {
  // The value is laid out as transparency, red, green and blue, one byte each from the top.
  // 0x00FF8000 gives red 1.0, green 128 / 255 ≈ 0.502, blue 0 and alpha 1.0.
  uint32_t c = color.value;
  double red = ((c >> 16) & 255) / 255.0;
  double green = ((c >> 8) & 255) / 255.0;
  double blue = (c & 255) / 255.0;
  // The top byte counts transparency while Cocoa counts opacity, hence the inversion: 0 becomes
  // alpha 1.0 and 255 becomes 0.0.
  double alpha = 1.0 - ((c >> 24) & 255) / 255.0;
  return NSColorCreate(red, green, blue, alpha);
}

// Components are fractions from 0 to 1, not bytes; NSColorRef does the scaling for packed colours.
native::Object* NSColorCreate(double red, double green, double blue, double alpha) {
  return sendToClass("NSColor", "colorWithCalibratedRed:green:blue:alpha:", {red, green, blue, alpha});
}

}  // namespace Mervane2015
