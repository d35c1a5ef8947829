#pragma once
// Wrapper of Core Foundation data.
#include "bridge/cf/CFType.h"
#include "platform/framework/MemoryBlock.h"

class CFData : public CFType {
 public:
  // Slot 4.
  using CFType::CFType;
  // Slot 7, Constructor (text): all the text's bytes; the empty text leaves
  // Handle nil.
  explicit CFData(const framework::String& text);
  // Slot 8: a text without an encoding holding all the bytes.
  virtual framework::String StringValue() const;
  // Slot 9: a new block holding all the bytes.
  virtual framework::MemoryBlockPtr MemoryBlock() const;
  // Slot 10, Constructor (memory block): all the block's bytes; an empty
  // block leaves Handle nil, a nil block raises NilObjectException.
  explicit CFData(const framework::MemoryBlockPtr& block);
  // Slot 11: the number of bytes (saturated to 32 bits).
  virtual int32_t Length() const;

  static int32_t CFDataGetTypeID();
  // "" for a nil ref.
  static framework::String ConvertToString(corefoundation::CFTypeRef ref, bool retain);

  std::string className() const override { return "CFData"; }
};

using CFDataPtr = std::shared_ptr<CFData>;
