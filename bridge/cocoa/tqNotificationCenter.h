#pragma once
// The program-wide publish-and-subscribe centre. send() queues a
// notification; a 1 ms single-shot framework timer delivers the queue at the
// next turn of the run loop, in send order, to every live listener
// registered for the name (names compare ignoring case), in registration
// order. Listeners are held weakly and never removed. The state lives for
// the whole process and is used from the main thread only.
#include <memory>
#include <vector>

#include "bridge/cocoa/tqNotificationListener.h"
#include "platform/framework/String.h"
#include "platform/framework/Timer.h"
#include "platform/framework/Variant.h"

namespace tqNotificationCenter {

// The names in use.
inline constexpr const char* kPageElementDeleted = "pageLayout.page.elementDeleted";
inline constexpr const char* kPageSelectedPieceZOrderChanged = "pageLayout.page.selectedPiece.zOrder.Changed";
inline constexpr const char* kWhatsNewStatusHasChanged = "whatsNewWindow.statusHasChanged";
inline constexpr const char* kSubscriptionChange = "subscribeWindow.subscriptionChange";

// Registers the listener for the name; a listener already registered for
// it keeps its first place. A nil listener raises NilObjectException.
void registerListener(const framework::String& name, const std::shared_ptr<tqNotificationListener>& listener);

// Method-form registration of a listener: one name, or several in order.
void listen(const std::shared_ptr<tqNotificationListener>& listener, const framework::String& name);
void listen(const std::shared_ptr<tqNotificationListener>& listener, const std::vector<framework::String>& names);

// Queues a notification. Until some listener has registered (for any name)
// a notification is dropped. The queue holds the values until delivery.
void send(const framework::String& name, const framework::Variant& value1 = framework::Variant(),
          const framework::Variant& value2 = framework::Variant());

// The dispatch timer's action: delivers until the queue is empty, then
// switches the timer off. An out-of-bounds exception of a listener is logged
// and delivery goes on; any other exception re-arms the timer for what is
// still queued and propagates.
void timerFired(framework::Timer& timer);

// The dispatch timer; nil until the first notification was queued.
std::shared_ptr<framework::Timer> dispatchTimer();

// For tests: forgets every listener and queued notification and drops the
// dispatch timer, as at start-up.
void resetForTests();

}  // namespace tqNotificationCenter
