#pragma once
// The class records of the Core Foundation objects, as the Cocoa side sees
// them (toll-free: a dictionary made here is the NSMutableDictionary that
// Cocoa code messages). Each record is made on first use and lives for the
// whole process; its superclass starts as NULL and the native registry
// links it under the matching Foundation class. Records of the bridged
// types carry their Core Foundation type id; "__NSCFType" serves every
// other type (UUIDs, bundles, colours, fonts ...) and carries
// none: those objects keep their type id themselves (CFObject).
#include <vector>

#include "platform/runtime/Object.h"

namespace corefoundation {

native::ClassRecord& stringClass();               // "__NSCFString"
native::ClassRecord& numberClass();               // "__NSCFNumber"
native::ClassRecord& booleanClass();              // "__NSCFBoolean"
native::ClassRecord& mutableDictionaryClass();    // "__NSDictionaryM"
native::ClassRecord& immutableDictionaryClass();  // "__NSDictionaryI"
native::ClassRecord& mutableArrayClass();         // "__NSArrayM"
native::ClassRecord& immutableArrayClass();       // "__NSArrayI"
native::ClassRecord& mutableDataClass();          // "NSConcreteMutableData"
native::ClassRecord& immutableDataClass();        // "__NSCFData"
native::ClassRecord& dateClass();                 // "__NSDate"
native::ClassRecord& urlClass();                  // "NSURL"
native::ClassRecord& timeZoneClass();             // "__NSTimeZone"
native::ClassRecord& localeClass();               // "__NSCFLocale"
native::ClassRecord& cfTypeClass();               // "__NSCFType"

// Every record above, in that order.
std::vector<native::ClassRecord*> allClassRecords();

}  // namespace corefoundation
