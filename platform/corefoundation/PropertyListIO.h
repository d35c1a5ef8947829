#pragma once
// Property lists in the XML (version 1.0) and binary ("bplist00") formats,
// read from and written to streams and data.
//
// Reading detects the format from the content, whatever format is passed
// in. Malformed input (truncated, bad offsets, a container that holds
// itself, nesting deeper than 512 levels, text that is no property list)
// gives NULL and an error. Integers read with kCFNumberSInt64Type, those
// of 2^63 to 2^64 - 1 with kCFNumberLongLongType (unsigned 64-bit); reals
// of XML and 8-byte binary reals with kCFNumberFloat64Type, 4-byte binary
// reals with kCFNumberFloat32Type; binary UIDs (and CF$UID dictionaries of
// XML) as CFKeyedArchiverUID objects.
//
// Writing checks the whole value first: strings, numbers, Booleans, dates,
// data, UIDs, arrays and dictionaries with string keys, nested at most 512
// deep and holding no container inside itself; anything else gives an
// error naming the type and the format, and nothing is written.
#include <cstdint>
#include <vector>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFError.h"
#include "platform/corefoundation/CFPropertyListCopy.h"
#include "platform/corefoundation/CFStream.h"

namespace corefoundation {

using CFPropertyListRef = CFTypeRef;

enum CFPropertyListFormat : CFIndex {
  kCFPropertyListOpenStepFormat = 1,
  kCFPropertyListXMLFormat_v1_0 = 100,
  kCFPropertyListBinaryFormat_v1_0 = 200,
};

// The deepest nesting of containers read or written.
constexpr int kPropertyListMaximumDepth = 512;
// The most bytes of a property list read from a file or a stream.
constexpr size_t kLargestPropertyList = size_t(256) << 20;

// Reads the stream to its end (streamLength 0) or `streamLength` bytes;
// a stream holding more than kLargestPropertyList bytes gives an error.
// `format`, when not NULL, receives the detected format. The caller owns
// the result and the error.
CFPropertyListRef CFPropertyListCreateWithStream(CFAllocatorRef alloc, CFReadStreamRef stream, CFIndex streamLength,
                                                 CFOptionFlags options, CFPropertyListFormat* format,
                                                 CFErrorRef* error);
CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef alloc, CFDataRef data, CFOptionFlags options,
                                               CFPropertyListFormat* format, CFErrorRef* error);

// The bytes written, or 0 with an error (an invalid value, a format other
// than XML or binary, a failing stream).
CFIndex CFPropertyListWrite(CFPropertyListRef propertyList, CFWriteStreamRef stream, CFPropertyListFormat format,
                            CFOptionFlags options, CFErrorRef* error);
// NULL with an error for what CFPropertyListWrite refuses.
CFDataRef CFPropertyListCreateData(CFAllocatorRef alloc, CFPropertyListRef propertyList, CFPropertyListFormat format,
                                   CFOptionFlags options, CFErrorRef* error);
bool CFPropertyListIsValid(CFPropertyListRef propertyList, CFPropertyListFormat format);

// Ours: why a value cannot be written in a format (the caller owns the
// error), or NULL when it can.
CFErrorRef CFPropertyListCopyValidationError(CFPropertyListRef propertyList, CFPropertyListFormat format);

// Ours: the same on plain bytes.
CFPropertyListRef propertyListFromBytes(const std::vector<uint8_t>& bytes, CFOptionFlags options,
                                        CFPropertyListFormat* format, CFErrorRef* error);
// Empty with an error on failure.
std::vector<uint8_t> propertyListToBytes(CFPropertyListRef propertyList, CFPropertyListFormat format,
                                         CFErrorRef* error);

}  // namespace corefoundation
