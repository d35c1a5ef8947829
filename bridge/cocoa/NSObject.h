#pragma once
// Holder of one Cocoa object (the base of the colour and colour-space
// wrappers). With the retain flag true it takes its own share of an object
// it borrows; with false it adopts the caller's reference. Either way it
// sends exactly one `release` when it is destroyed.
#include "platform/framework/Object.h"
#include "platform/runtime/Object.h"

class NSObject : public framework::Object {
 public:
  // Constructor: stores the pointer; with `retain` true sends it `retain`
  // (nil: no effect).
  NSObject(native::Object* handle, bool retain);
  NSObject(const NSObject&) = delete;
  NSObject& operator=(const NSObject&) = delete;
  // Destructor: sends `release` to Handle (nil: no effect); Handle keeps
  // its value.
  ~NSObject() override;
  std::string className() const override { return "NSObject"; }

  native::Object* Handle = nullptr;
};
