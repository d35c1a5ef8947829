#pragma once
// The listener side of the program-wide notification centre. A listener is
// a framework object held by a shared pointer; the centre keeps only a weak
// reference to it, so registering never keeps it alive. A class that already
// derives from another framework object (a window, a control) owns a small
// listener object that forwards to it.
#include "platform/framework/Object.h"
#include "platform/framework/String.h"
#include "platform/framework/Variant.h"

class tqNotificationListener : public framework::Object {
 public:
  std::string className() const override { return "tqNotificationListener"; }

  // A notification the listener registered for, with the two values it was
  // sent with (either may be nil). Called on the main thread, never inside
  // the send.
  virtual void notificationReceived(const framework::String& name, const framework::Variant& value1,
                                    const framework::Variant& value2) = 0;
};
