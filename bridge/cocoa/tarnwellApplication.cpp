#include "bridge/cocoa/tarnwellApplication.h"

#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/runtime/Registry.h"

namespace tarnwell {

framework::String localizedAppName() { return Mervane2015::localizedAppName(); }

native::Object* sharedApplication() { return Mervane2015::sharedApplication(); }

framework::ui::Window* firstDocWindow() { return Mervane2015::firstDocWindow(); }

void arrangeInFront() {
  native::Object* application = sharedApplication();
  native::guardedSend(application, "arrangeInFront:", {application});
}

}  // namespace tarnwell
