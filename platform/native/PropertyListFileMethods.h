#pragma once
// Foundation's property-list files addressed by URL, over the
// property-list engine:
//
// - -[NSDictionary writeToURL:atomically:], -[NSArray writeToURL:atomically:]:
//   always an XML property list written through a temporary file in the
//   target's folder and a rename (whatever the flag says), so a failure
//   keeps the old file; false for a value with no property-list form, a
//   URL that is no file URL, or a failed write;
// - +[NSDictionary dictionaryWithContentsOfURL:]: the dictionary of an XML
//   or binary property-list file, autoreleased (mutable containers when
//   sent to NSMutableDictionary); nil for a missing, unreadable or
//   non-property-list file or a root that is no dictionary.
#include <string>

#include "platform/corefoundation/CFBase.h"

namespace native {

// The work of writeToURL:atomically:: false (the file untouched) when the
// root is no dictionary or array or holds a value with no property-list
// form, or when the write fails.
bool writePropertyListFile(corefoundation::CFTypeRef root, const std::string& path);
// The work of dictionaryWithContentsOfURL:: a new dictionary (the caller
// owns it) or NULL.
corefoundation::CFTypeRef readDictionaryFile(const std::string& path, bool mutableContainers);

// Adds the methods to "NSDictionary" and "NSArray", once.
void registerPropertyListFileMethods();

}  // namespace native
