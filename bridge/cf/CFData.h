#pragma once
// Wrapper of Core Foundation data.
#include "bridge/cf/CFType.h"
#include "platform/framework/MemoryBlock.h"

class CFData : public CFType {
 public:
  using CFType::CFType;
  // Constructor (text): all the text's bytes; the empty text leaves
  // Handle nil.
  explicit CFData(const framework::String& text);
  // A text without an encoding holding all the bytes.
  virtual framework::String StringValue() const;
  // A new block holding all the bytes.
  virtual framework::MemoryBlockPtr MemoryBlock() const;
  // Constructor (memory block): all the block's bytes; an empty
  // block leaves Handle nil, a nil block raises NilObjectException.
  explicit CFData(const framework::MemoryBlockPtr& block);
  // The number of bytes (saturated to 32 bits).
  virtual int32_t Length() const;

  static int32_t CFDataGetTypeID();
  // "" for a nil ref.
  static framework::String ConvertToString(corefoundation::CFTypeRef ref, bool retain);

  std::string className() const override { return "CFData"; }
};

using CFDataPtr = std::shared_ptr<CFData>;
