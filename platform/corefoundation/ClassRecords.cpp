/*
 * Makes one shared class record per kind of object and hands it out by reference through an
 * accessor. A macro writes the accessors, and allClassRecords() gathers pointers to their records
 * for code that must go through them all.
 */
#include "platform/corefoundation/ClassRecords.h"

#include "platform/corefoundation/CFBase.h"

namespace corefoundation {

namespace {
native::ClassRecord makeRecord(const char* name, CFTypeID typeID) {
  native::ClassRecord record;
  record.name = name;
  record.typeID = typeID;
  return record;
}
}  // namespace

// The record is a function-local static: built once at the first call, even when several threads
// call together, and at the same address from then on, so pointers to it stay good.
#define CF_CLASS_RECORD(accessor, name, typeID)                   \
  native::ClassRecord& accessor() {                               \
    static native::ClassRecord record = makeRecord(name, typeID); \
    return record;                                                \
  }

// Mutable and immutable variants have separate records but share a type id, so the id alone does
// not tell them apart.
CF_CLASS_RECORD(stringClass, "__NSCFString", kCFStringTypeID)
CF_CLASS_RECORD(numberClass, "__NSCFNumber", kCFNumberTypeID)
CF_CLASS_RECORD(booleanClass, "__NSCFBoolean", kCFBooleanTypeID)
CF_CLASS_RECORD(mutableDictionaryClass, "__NSDictionaryM", kCFDictionaryTypeID)
CF_CLASS_RECORD(immutableDictionaryClass, "__NSDictionaryI", kCFDictionaryTypeID)
CF_CLASS_RECORD(mutableArrayClass, "__NSArrayM", kCFArrayTypeID)
CF_CLASS_RECORD(immutableArrayClass, "__NSArrayI", kCFArrayTypeID)
CF_CLASS_RECORD(mutableDataClass, "NSConcreteMutableData", kCFDataTypeID)
CF_CLASS_RECORD(immutableDataClass, "__NSCFData", kCFDataTypeID)
CF_CLASS_RECORD(dateClass, "__NSDate", kCFDateTypeID)
CF_CLASS_RECORD(urlClass, "NSURL", kCFURLTypeID)
CF_CLASS_RECORD(timeZoneClass, "__NSTimeZone", kCFTimeZoneTypeID)
CF_CLASS_RECORD(localeClass, "__NSCFLocale", kCFLocaleTypeID)
CF_CLASS_RECORD(cfTypeClass, "__NSCFType", kCFNotATypeID)

#undef CF_CLASS_RECORD

std::vector<native::ClassRecord*> allClassRecords() {
  // Calling this makes any record not made yet. A new accessor must be added to this list too, or
  // its record will be missing from the result.
  return {&stringClass(),
          &numberClass(),
          &booleanClass(),
          &mutableDictionaryClass(),
          &immutableDictionaryClass(),
          &mutableArrayClass(),
          &immutableArrayClass(),
          &mutableDataClass(),
          &immutableDataClass(),
          &dateClass(),
          &urlClass(),
          &timeZoneClass(),
          &localeClass(),
          &cfTypeClass()};
}

}  // namespace corefoundation
