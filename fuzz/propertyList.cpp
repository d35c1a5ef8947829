// The property-list reader over any bytes, both formats.
//
// Invariants: the reader gives exactly one of a value and an error. A value
// it gives can be written in every format it is valid for (and only
// those); what the writer writes reads back, and writing that again gives
// the same bytes. Through the binary format the value comes back the same,
// its kinds and widths included.
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/SameValue.h"
#include "platform/corefoundation/CFError.h"
#include "platform/corefoundation/PropertyListIO.h"

namespace cf = corefoundation;

namespace {

constexpr const char* kTarget = "propertyList";

struct Read {
  cf::CFPropertyListRef value = nullptr;
  std::string error;
};

Read readBytes(const std::vector<uint8_t>& bytes) {
  Read read;
  cf::CFErrorRef error = nullptr;
  cf::CFPropertyListFormat format{};
  read.value = cf::propertyListFromBytes(bytes, cf::kCFPropertyListImmutable, &format, &error);
  if ((read.value == nullptr) == (error == nullptr))
    fuzzing::invariantBroken(kTarget, read.value ? "a value and an error" : "neither a value nor an error");
  if (error) {
    read.error = error->text();
    cf::CFRelease(error);
  }
  return read;
}

std::vector<uint8_t> writeValue(cf::CFPropertyListRef value, cf::CFPropertyListFormat format, bool& written) {
  cf::CFErrorRef error = nullptr;
  std::vector<uint8_t> bytes = cf::propertyListToBytes(value, format, &error);
  written = error == nullptr;
  if (error) cf::CFRelease(error);
  if (written != cf::CFPropertyListIsValid(value, format))
    fuzzing::invariantBroken(kTarget, "writing and the validity check disagree in format " + std::to_string(format));
  return bytes;
}

void checkRoundTrip(cf::CFPropertyListRef value, cf::CFPropertyListFormat format) {
  const std::string name = format == cf::kCFPropertyListBinaryFormat_v1_0 ? "binary" : "XML";
  bool written = false;
  std::vector<uint8_t> bytes = writeValue(value, format, written);
  if (!written) return;
  Read again = readBytes(bytes);
  if (!again.value) fuzzing::invariantBroken(kTarget, "the " + name + " written does not read back: " + again.error);
  bool rewritten = false;
  std::vector<uint8_t> bytesAgain = writeValue(again.value, format, rewritten);
  bool same = format != cf::kCFPropertyListBinaryFormat_v1_0 || fuzzing::sameValue(value, again.value);
  cf::CFRelease(again.value);
  if (!rewritten || bytesAgain != bytes)
    fuzzing::invariantBroken(kTarget, "the " + name + " written changes when written again");
  if (!same) fuzzing::invariantBroken(kTarget, "the value changes through the binary format");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::silenceSystemLog();
  Read read = readBytes(std::vector<uint8_t>(data, data + size));
  if (!read.value) return 0;
  checkRoundTrip(read.value, cf::kCFPropertyListBinaryFormat_v1_0);
  checkRoundTrip(read.value, cf::kCFPropertyListXMLFormat_v1_0);
  cf::CFRelease(read.value);
  return 0;
}
