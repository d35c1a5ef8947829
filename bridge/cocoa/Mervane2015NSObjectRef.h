#pragma once
// Framework values to Cocoa objects. Every object made here comes from a
// class factory and is autoreleased into the current pool; a caller that
// keeps one retains it. Collections are built mutable. A kind that is not
// supported writes the operation's name and the type code to the system log
// and raises UnsupportedFormatException with an empty message.
#include "platform/framework/Color.h"
#include "platform/framework/Date.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/MemoryBlock.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"
#include "platform/runtime/Object.h"

namespace Mervane2015 {

// Any variant; nil for a nil variant. Arrays, Booleans and numbers (32-bit
// integers, singles, doubles), strings and texts, colours, dates, pointers
// (unchanged), framework dictionaries, file items and CocoaObject holders
// (their object, not retained).
native::Object* NSObjectRef(const framework::Variant& value);
// Booleans and numbers; 64-bit integers become numberWithInt: of their
// 32-bit conversion.
native::Object* NSNumberRef(const framework::Variant& value);
// nil when the bytes are not valid UTF-8 (texts in other encodings are
// converted first; bytes without a declared encoding pass unchanged).
native::Object* NSStringRef(const framework::String& text);
// nil raises NilObjectException.
native::Object* NSDateRef(const framework::DatePtr& date);
// A one-element array holding an array converts the inner array. nil raises
// NilObjectException.
native::Object* NSArrayRef(const std::shared_ptr<framework::VariantArray>& array);
// Never nil: a nil dictionary gives an empty one. Keys become texts.
native::Object* NSDictionaryRef(const framework::DictionaryPtr& dictionary);
// A file URL of the item's path; nil for nil.
native::Object* NSURLRef(const framework::FolderItemPtr& item);
// A copy of the bytes; nil raises NilObjectException.
native::Object* NSDataRef(const framework::MemoryBlockPtr& block);
// Calibrated RGB; alpha = 1 - transparency / 255.
native::Object* NSColorRef(framework::Color color);
native::Object* NSColorCreate(double red, double green, double blue, double alpha);

}  // namespace Mervane2015
