#pragma once
// The binary property-list format ("bplist00"), read and written directly:
// the reader keeps a 4-byte real's width and reads UIDs, and it checks
// every offset, length and reference against the data it is given.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/corefoundation/CFBase.h"

namespace corefoundation {

namespace plist {

// True when the bytes start with the binary header.
bool looksBinary(const uint8_t* bytes, size_t size);

// The property list, or NULL with the reason in `why`.
CFTypeRef readBinary(const uint8_t* bytes, size_t size, CFOptionFlags options, std::string& why);

// A value that passed validationProblem for format 200.
std::vector<uint8_t> writeBinary(CFTypeRef value);

}  // namespace plist

}  // namespace corefoundation
