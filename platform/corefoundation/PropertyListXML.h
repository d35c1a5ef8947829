#pragma once
// The XML property-list format, version 1.0, read and written directly.
// The reader takes what the desktop system writes (the plist element or a
// bare value, comments, CDATA, character references, CF$UID dictionaries)
// and refuses anything else: unknown elements, a document type with an
// internal subset, dates that are not "YYYY-MM-DDTHH:MM:SSZ", integers
// beyond 64 bits, bad base64 or UTF-8.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/corefoundation/CFBase.h"

namespace corefoundation {

namespace plist {

CFTypeRef readXML(const uint8_t* bytes, size_t size, CFOptionFlags options, std::string& why);

// A value that passed validationProblem for format 100: the XML
// declaration and document type, tab indents, reals in the shortest form
// that reads back to the same double, dates in UTC to the second, data in
// base64.
std::vector<uint8_t> writeXML(CFTypeRef value);

// Calendar helpers shared with the tests: absolute time (seconds from
// 2001-01-01 UTC) to "YYYY-MM-DDTHH:MM:SSZ", and back (false when the text
// is not in that form).
std::string formatXMLDate(double absoluteTime);
bool parseXMLDate(const std::string& text, double& absoluteTime);

}  // namespace plist

}  // namespace corefoundation
