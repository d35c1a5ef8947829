#include "bridge/cocoa/CocoaObject.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/SystemLog.h"
#include "platform/runtime/Registry.h"

CocoaObject::CocoaObject(native::Object* id, bool retain) {
  if (!id) {
    framework::SystemLog::log("CocoaObject.Constructor NIL OBJECT PASSED IN.");
    return;
  }
  mID = id;
  if (retain) Mervane2015::retain(mID);
}

CocoaObject::~CocoaObject() {
  if (!mID) return;
  native::Object* held = mID;
  mID = nullptr;
  try {
    native::guardedSend(held, "release");
  } catch (const std::exception& e) {
    framework::SystemLog::log(std::string("CocoaObject.Destructor ") + e.what());
  }
}
