#pragma once
// Wrapper of a Core Foundation read stream on a file. A wrapper without a
// stream (its Handle is nil) does not open, and reads nothing.
#include "bridge/cf/CFStream.h"
#include "platform/framework/FolderItem.h"

class CFReadStream : public CFStream {
 public:
  using CFStream::CFStream;
  // One property list read from the open stream to its end, the
  // format detected from the content (`format` is only a starting value);
  // owned by the caller, or nil when the stream holds no property list.
  virtual corefoundation::CFTypeRef CreateFromStream(int32_t format) const;

  // Nil when no URL can be made of the item; otherwise a wrapper of the
  // stream, also when no stream could be made (nil Handle).
  static std::shared_ptr<CFReadStream> CreateWithFile(const framework::FolderItemPtr& item);

  std::string className() const override { return "CFReadStream"; }

 protected:
  // The open event: CFReadStreamOpen.
  bool OpenStream() override;
  // The close event: CFReadStreamClose.
  void CloseStream() override;
};

using CFReadStreamPtr = std::shared_ptr<CFReadStream>;
