/*
 * Copies bytes between framework texts or memory blocks and Core Foundation data. Both
 * constructors go through createData, and StringValue builds on MemoryBlock, so the results share
 * no storage with the data object.
 */
#include "bridge/cf/CFData.h"

#include <limits>

#include "platform/corefoundation/CFData.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace {

cf::CFDataRef dataRef(cf::CFTypeRef ref, const char* operation) {
  auto* data = cf::cf_cast<cf::DataObject>(ref);
  if (!data) throw framework::TypeMismatchException(std::string(operation) + ": the object is no data");
  return data;
}

cf::CFDataRef createData(const uint8_t* bytes, size_t length) {
  // Zero bytes make no object at all, so both constructors then store a nil handle.
  if (length == 0) return nullptr;
  return cf::CFDataCreate(cf::kCFAllocatorDefault, bytes, cf::CFIndex(length));
}

}  // namespace

CFData::CFData(const framework::String& text) {
  const std::string& bytes = text.bytes();
  setHandle(createData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

CFData::CFData(const framework::MemoryBlockPtr& block) {
  // Nil and empty differ: a nil block raises here, an empty one goes on to createData.
  if (!block) throw framework::NilObjectException("CFData.Constructor: nil memory block");
  setHandle(createData(block->data(), block->size()));
}

framework::String CFData::StringValue() const {
  framework::MemoryBlockPtr block = MemoryBlock();
  if (!block) return framework::String();
  // Building from the begin and end iterators keeps zero bytes: 41 00 42 gives a text of three
  // bytes.
  return framework::String::fromBytes(std::string(block->bytes().begin(), block->bytes().end()),
                                      framework::TextEncoding::None);
}

framework::MemoryBlockPtr CFData::MemoryBlock() const {
  cf::CFDataRef data = dataRef(requireHandle("CFData.MemoryBlock"), "CFData.MemoryBlock");
  const cf::CFIndex length = cf::CFDataGetLength(data);
  // The block must have its full size before the copy, since CFDataGetBytes writes straight into
  // it.
  auto block = std::make_shared<framework::MemoryBlock>(size_t(length));
  cf::CFDataGetBytes(data, cf::CFRangeMake(0, length), block->data());
  return block;
}

int32_t CFData::Length() const {
  cf::CFIndex length = cf::CFDataGetLength(dataRef(requireHandle("CFData.Length"), "CFData.Length"));
  // 3,000,000,000 bytes answer 2,147,483,647, where a bare cast would turn negative. MemoryBlock
  // uses the unsaturated length.
  return length > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : int32_t(length);
}

int32_t CFData::CFDataGetTypeID() { return int32_t(cf::CFDataGetTypeID()); }

framework::String CFData::ConvertToString(cf::CFTypeRef ref, bool retain) {
  if (!ref) return framework::String();
  return CFData(ref, retain).StringValue();
}
