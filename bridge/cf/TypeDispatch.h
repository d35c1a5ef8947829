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

}  // namespace CoreFoundation
