#pragma once
// The type table of the wrappers (TypeDispatch.cpp): which wrapper class and
// which framework value each Core Foundation type gives, both ways; the
// operations of CFType that need its subclasses live beside it.
//
// Wrapper classes that live above this library (the graphics toolkit's
// CGColor and CTFont) enter the type dispatch of CFType through this table.
// The graphics library fills it with CoreGraphics::registerCoreFoundationTypes(),
// called at start-up and by the tests that link it.
#include <functional>

#include "bridge/cf/CFType.h"
#include "platform/framework/Color.h"
#include "platform/framework/Dictionary.h"

namespace corefoundation {
class ArrayObject;
class DictionaryObject;
}  // namespace corefoundation

namespace framework {
class Collection;
}

namespace CoreFoundation {

// Makes the wrapper of a reference of the registered type (ref, retain).
using WrapperMaker = std::function<CFTypePtr(corefoundation::CFTypeRef ref, bool retain)>;
// Reads a colour reference as a framework colour; with retain false the
// caller's reference is consumed.
using ColorReader = std::function<framework::Color(corefoundation::CFTypeRef ref, bool retain)>;

// Registering a type id again replaces its maker.
void registerWrapperMaker(corefoundation::CFTypeID typeID, WrapperMaker maker);
void registerColorReader(corefoundation::CFTypeID typeID, ColorReader reader);

// The registered maker or reader, or an empty function.
WrapperMaker wrapperMakerFor(corefoundation::CFTypeID typeID);
ColorReader colorReaderFor(corefoundation::CFTypeID typeID);

// The Core Foundation value CFType::CreateWithVariant makes of a framework
// value, as a new reference the caller owns, made without wrappers; nil for
// values no property-list type holds.
corefoundation::CFTypeRef createValueRef(const framework::Variant& value);
// Stores each entry of the framework dictionary in the Core Foundation
// dictionary, converted, under its key's text; an entry that converts to
// nil raises NilObjectException (naming `operation`).
void storeEntries(const framework::Dictionary& source, corefoundation::DictionaryObject& target, const char* operation);
// Appends each item of the collection to the Core Foundation array,
// converted; an item that converts to nil raises NilObjectException.
void storeItems(const framework::Collection& source, corefoundation::ArrayObject& target, const char* operation);

}  // namespace CoreFoundation
