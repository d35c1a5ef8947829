#include "bridge/cocoa/NSObject.h"

#include "platform/framework/SystemLog.h"
#include "platform/runtime/Registry.h"

NSObject::NSObject(native::Object* handle, bool retain) : Handle(handle) {
  if (retain) native::guardedSend(Handle, "retain");
}

NSObject::~NSObject() {
  try {
    native::guardedSend(Handle, "release");
  } catch (const std::exception& e) {
    framework::SystemLog::log(std::string("NSObject.Destructor ") + e.what());
  }
}
