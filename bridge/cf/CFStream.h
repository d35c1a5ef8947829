#pragma once
// The stream wrappers' base: Open and Close raise the events that the read
// and write streams handle.
#include "bridge/cf/CFType.h"

class CFStream : public CFType {
 public:
  using CFType::CFType;
  // The result of OpenStream; false when no subclass handles it.
  virtual bool Open();
  // Raises CloseStream.
  virtual void Close();

  std::string className() const override { return "CFStream"; }

 protected:
  // The events, in this order: true when the stream opened.
  virtual bool OpenStream() { return false; }
  virtual void CloseStream() {}
};

using CFStreamPtr = std::shared_ptr<CFStream>;
