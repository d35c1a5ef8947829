#pragma once
// Wrapper of a Core Foundation write stream on a file. A wrapper without a
// stream (its Handle is nil) does not open.
#include "bridge/cf/CFStream.h"
#include "bridge/cf/CFString.h"
#include "platform/framework/FolderItem.h"

class CFWriteStream : public CFStream {
 public:
  using CFStream::CFStream;
  // Writes the value as one property list in the format (100 XML,
  // 200 binary) to the open stream; nil on success, otherwise the error's
  // description. A nil value raises NilObjectException.
  virtual CFStringPtr WriteToStream(const CFTypePtr& value, int32_t format);
  // Not available here; they answer nil.
  virtual CFStringPtr copyContentsAsString() const;
  virtual CFTypePtr copyProperty(const framework::String& name) const;

  // Ours: flushes what was written to the disk; false on failure.
  bool Synchronize();

  // Nil when no URL or no stream can be made of the item.
  static std::shared_ptr<CFWriteStream> CreateWithFile(const framework::FolderItemPtr& item);

  std::string className() const override { return "CFWriteStream"; }

 protected:
  // The close event: CFWriteStreamClose.
  void CloseStream() override;
  // The open event: CFWriteStreamOpen.
  bool OpenStream() override;
};

using CFWriteStreamPtr = std::shared_ptr<CFWriteStream>;
