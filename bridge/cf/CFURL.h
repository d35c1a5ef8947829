#pragma once
// Wrapper of a Core Foundation URL.
#include "bridge/cf/CFString.h"
#include "bridge/cf/CFType.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/MemoryBlock.h"

class CFURL : public CFType {
 public:
  using CFType::CFType;
  // Reserved; nil.
  virtual framework::Variant Kind() const;
  // True for a file URL whose item exists.
  virtual bool Reachable() const;
  // The URL's text (retained).
  virtual CFStringPtr GetString() const;
  // The file item of a file URL, else nil.
  virtual framework::FolderItemPtr FolderitemValue() const;
  // File system references do not exist here; nil.
  virtual framework::MemoryBlockPtr FSRef() const;
  // No quarantine properties exist here; nil.
  virtual CFTypePtr CopyQuarantineProperties() const;
  // The path of a file URL, else "".
  virtual framework::String POSIXPath() const;

  // Nil for a nil item or when no URL can be made of its URL text.
  static std::shared_ptr<CFURL> CreateWithFolderitem(const framework::FolderItemPtr& item);
  // Always nil here (no file system references); a nil block raises.
  static std::shared_ptr<CFURL> CreateWithFSRef(const framework::MemoryBlockPtr& block);
  static int32_t CFURLGetTypeID();

  std::string className() const override { return "CFURL"; }
};

using CFURLPtr = std::shared_ptr<CFURL>;
