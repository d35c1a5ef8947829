#pragma once
// Inside the registry: the Foundation stand-ins, one registration per file.
namespace native {

void registerStringClasses();      // NSString (FoundationStrings.cpp)
void registerNumberClasses();      // NSNumber, NSValue (FoundationNumbers.cpp)
void registerArrayClasses();       // NSArray, NSMutableArray (FoundationArrays.cpp)
void registerDictionaryClasses();  // NSDictionary, NSMutableDictionary (FoundationDictionaries.cpp)
void registerValueClasses();       // NSDate, NSURL, NSData, NSNull, NSTimeZone (FoundationValues.cpp)
void registerApplicationClass();   // NSApplication (NSApplication.cpp)

}  // namespace native
