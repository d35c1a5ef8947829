#pragma once
// Holder of one Cocoa object (the base of the Core Image context and the
// print wrappers). A nil object is logged and leaves the holder empty.
#include "platform/framework/Object.h"
#include "platform/runtime/Object.h"

class CocoaObject : public framework::Object {
 public:
  // Constructor: nil writes "CocoaObject.Constructor NIL OBJECT PASSED IN."
  // to the system log; otherwise stores the object and, with `retain`
  // true, retains it through Mervane2015::retain.
  CocoaObject(native::Object* id, bool retain);
  CocoaObject(const CocoaObject&) = delete;
  CocoaObject& operator=(const CocoaObject&) = delete;
  // Destructor: releases a held object once and forgets it.
  ~CocoaObject() override;
  std::string className() const override { return "CocoaObject"; }

  native::Object* ID() const { return mID; }

 private:
  native::Object* mID = nullptr;
};
