/*
 * Turns bytes, data objects and streams into property-list values and back, leaving the formats
 * themselves to the XML and binary readers and writers. Reading gathers the whole input into one
 * byte vector, picks the parser by the binary header and reports the format only on success.
 * Writing validates the value first, encodes it entirely in memory, then hands the bytes to a
 * stream or a data object. An empty byte vector marks a failed encoding, so an encoder must not
 * answer one for success.
 */
#include "platform/corefoundation/PropertyListIO.h"

#include <algorithm>

#include "platform/corefoundation/NativeException.h"
#include "platform/corefoundation/PropertyListBinary.h"
#include "platform/corefoundation/PropertyListValues.h"
#include "platform/corefoundation/PropertyListXML.h"

namespace corefoundation {

namespace {

constexpr size_t kReadChunk = 64 * 1024;

void readFailure(CFErrorRef* error, const std::string& why) {
  setError(error, kCFErrorDomainCocoa, kCFErrorPropertyListReadCorrupt,
           "The data couldn’t be read because it isn’t in the correct format. (" + why + ")");
}

// Reads `length` bytes, or to the end when length is 0; false when a read
// fails or the stream holds more than kLargestPropertyList bytes.
bool readAll(CFReadStreamRef stream, CFIndex length, std::vector<uint8_t>& bytes) {
  // Each pass grows the buffer by at most one chunk, reads into the new space and cuts it back to
  // what arrived. With length 100000 and full reads, the requests are 65536 and then 34464 bytes;
  // the next pass wants nothing and ends. `bytes` must start empty, because its size is counted
  // against length.
  for (;;) {
    // Tested before each read, so both successful returns have passed it with the final size, and
    // the buffer overshoots the limit by at most one chunk.
    if (bytes.size() > kLargestPropertyList) return false;
    size_t want = length > 0 ? std::min(kReadChunk, size_t(length) - bytes.size()) : kReadChunk;
    if (want == 0) return true;
    size_t had = bytes.size();
    bytes.resize(had + want);
    CFIndex n = CFReadStreamRead(stream, bytes.data() + had, CFIndex(want));
    bytes.resize(had + size_t(n > 0 ? n : 0));
    if (n < 0) return false;
    // A stream that ends before `length` bytes is no failure here; judging a truncated list is
    // left to the parser.
    if (n == 0) return true;
  }
}

}  // namespace

CFPropertyListRef propertyListFromBytes(const std::vector<uint8_t>& bytes, CFOptionFlags options,
                                        CFPropertyListFormat* format, CFErrorRef* error) {
  if (error) *error = nullptr;
  std::string why;
  bool binary = plist::looksBinary(bytes.data(), bytes.size());
  CFPropertyListRef value = binary ? plist::readBinary(bytes.data(), bytes.size(), options, why)
                                   : plist::readXML(bytes.data(), bytes.size(), options, why);
  if (!value) {
    // An empty input gets its own reason in place of whatever the parser put in `why`.
    readFailure(error, bytes.empty() ? "the data is empty" : why);
    return nullptr;
  }
  if (format) *format = binary ? kCFPropertyListBinaryFormat_v1_0 : kCFPropertyListXMLFormat_v1_0;
  return value;
}

CFPropertyListRef CFPropertyListCreateWithStream(CFAllocatorRef, CFReadStreamRef stream, CFIndex streamLength,
                                                 CFOptionFlags options, CFPropertyListFormat* format,
                                                 CFErrorRef* error) {
  if (!stream) raiseNativeException(kNSInvalidArgumentException, "CFPropertyListCreateWithStream: NULL stream");
  if (error) *error = nullptr;
  std::vector<uint8_t> bytes;
  // The caller must have opened the stream; any other status gives the same error as a failed read
  // or an input over the limit.
  if (CFReadStreamGetStatus(stream) != kCFStreamStatusOpen || !readAll(stream, streamLength, bytes)) {
    setError(error, kCFErrorDomainCocoa, kCFErrorPropertyListReadStream, "The stream could not be read.");
    return nullptr;
  }
  return propertyListFromBytes(bytes, options, format, error);
}

CFPropertyListRef CFPropertyListCreateWithData(CFAllocatorRef, CFDataRef data, CFOptionFlags options,
                                               CFPropertyListFormat* format, CFErrorRef* error) {
  if (!data) raiseNativeException(kNSInvalidArgumentException, "CFPropertyListCreateWithData: NULL data");
  return propertyListFromBytes(data->bytes(), options, format, error);
}

CFErrorRef CFPropertyListCopyValidationError(CFPropertyListRef propertyList, CFPropertyListFormat format) {
  std::string problem = plist::validationProblem(propertyList, format);
  if (problem.empty()) return nullptr;
  return CFErrorCreateWithDescription(kCFAllocatorDefault, kCFErrorDomainCocoa, kCFErrorPropertyListWriteInvalid,
                                      problem);
}

bool CFPropertyListIsValid(CFPropertyListRef propertyList, CFPropertyListFormat format) {
  return plist::validationProblem(propertyList, format).empty();
}

std::vector<uint8_t> propertyListToBytes(CFPropertyListRef propertyList, CFPropertyListFormat format,
                                         CFErrorRef* error) {
  if (error) *error = nullptr;
  CFErrorRef problem = CFPropertyListCopyValidationError(propertyList, format);
  if (problem) {
    // The validation error is either handed to the caller, who then owns it, or released here.
    if (error)
      *error = problem;
    else
      CFRelease(problem);
    return {};
  }
  // Validation has refused every format but XML and binary, so what is not binary is XML here.
  return format == kCFPropertyListBinaryFormat_v1_0 ? plist::writeBinary(propertyList) : plist::writeXML(propertyList);
}

CFIndex CFPropertyListWrite(CFPropertyListRef propertyList, CFWriteStreamRef stream, CFPropertyListFormat format,
                            CFOptionFlags, CFErrorRef* error) {
  if (!stream) raiseNativeException(kNSInvalidArgumentException, "CFPropertyListWrite: NULL stream");
  std::vector<uint8_t> bytes = propertyListToBytes(propertyList, format, error);
  if (bytes.empty()) return 0;
  // A short count is a failure too: the result is the full size or 0, never a partial count.
  if (CFWriteStreamWrite(stream, bytes.data(), CFIndex(bytes.size())) != CFIndex(bytes.size())) {
    CFErrorRef cause = CFWriteStreamCopyError(stream);
    // The text is copied into `reason` first, because the cause is released before the message is
    // built.
    std::string reason = cause ? cause->text() : "the stream is not open";
    if (cause) CFRelease(cause);
    setError(error, kCFErrorDomainCocoa, kCFErrorPropertyListWriteStream,
             "The property list could not be written to the stream: " + reason);
    return 0;
  }
  return CFIndex(bytes.size());
}

CFDataRef CFPropertyListCreateData(CFAllocatorRef, CFPropertyListRef propertyList, CFPropertyListFormat format,
                                   CFOptionFlags, CFErrorRef* error) {
  std::vector<uint8_t> bytes = propertyListToBytes(propertyList, format, error);
  if (bytes.empty()) return nullptr;
  return CFDataCreate(kCFAllocatorDefault, bytes.data(), CFIndex(bytes.size()));
}

}  // namespace corefoundation
