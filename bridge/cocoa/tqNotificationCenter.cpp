/*
 * Separates sending from receiving: a send only appends to a queue and arms a timer, and the
 * timer's action later calls the listeners. Names are matched at delivery, not at sending, so a
 * listener that registers between the two still gets the notification. The name table, the queue
 * and the timer sit in one state object used without locks, which is why every call has to come
 * from the same thread. Entries are taken off the queue one at a time, so listeners may send or
 * register while a delivery runs.
 */
#include "bridge/cocoa/tqNotificationCenter.h"

#include <deque>

#include "platform/framework/Collection.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ScopeExit.h"
#include "platform/framework/SystemLog.h"

namespace tqNotificationCenter {

namespace {

struct CentreState {
  // Name -> collection of weak references, in registration order; nil until
  // the first registration.
  framework::DictionaryPtr notificationSorter;
  // (name, (value1, value2)), oldest first.
  std::deque<std::shared_ptr<framework::Pair>> dispatchQueue;
  std::shared_ptr<framework::Timer> dispatchTimer;
};

// Never destroyed: the centre outlives everything that might still send.
CentreState& state() {
  static auto* centre = new CentreState;
  return *centre;
}

// Compares object addresses, so two separate listeners with equal contents both get registered.
bool isRegistered(const framework::Collection& listeners, const tqNotificationListener* listener) {
  for (const auto& entry : listeners.values()) {
    auto ref = entry.objectAs<framework::WeakRef>();
    if (ref && ref->value().get() == listener) return true;
  }
  return false;
}

void armTimer() {
  auto& timer = state().dispatchTimer;
  if (!timer) {
    timer = std::make_shared<framework::Timer>();
    timer->setPeriod(1);
    timer->setActionHandler(timerFired);
  }
  // While a shot is pending the mode is left alone, so ten sends in a row arm the timer once and
  // are delivered by one run of its action.
  if (timer->mode() != framework::Timer::Mode::Single) timer->setMode(framework::Timer::Mode::Single);
}

void callListeners(const framework::Collection& listeners, const framework::String& name,
                   const framework::Variant& value1, const framework::Variant& value2, framework::Timer& timer) {
  // Taken once: a listener that registers during this delivery waits for
  // the next notification.
  const int32_t n = listeners.count();
  // Items count from 1. Dead references are skipped but stay in the collection, so the positions
  // do not shift under the loop.
  for (int32_t i = 1; i <= n; ++i) {
    auto ref = listeners.item(i).objectAs<framework::WeakRef>();
    auto listener = ref ? ref->valueAs<tqNotificationListener>() : nullptr;
    if (!listener) continue;
    // What is still queued must not wait for some later send when a
    // listener raises anything but the logged out-of-bounds error.
    framework::ScopeExit resend([&] { timer.setMode(framework::Timer::Mode::Single); });
    try {
      listener->notificationReceived(name, value1, value2);
    } catch (const framework::OutOfBoundsException& e) {
      framework::SystemLog::log("tqNotificationCenter.timerFired error while distributing mail: " + e.message());
    }
    // Reached after a normal return and after a logged error. When another exception unwinds, the
    // guard re-arms the timer instead: if entry 1 of 3 fails so, its remaining listeners miss it,
    // and entries 2 and 3 go out with the next shot.
    resend.dismiss();
  }
}

void deliver(const framework::Pair& entry, framework::Timer& timer) {
  const auto& sorter = state().notificationSorter;
  if (!sorter) return;
  framework::String name = entry.left().stringValue();
  auto listeners = sorter->lookup(framework::Variant(name), framework::Variant()).objectAs<framework::Collection>();
  if (!listeners) return;
  // Used without a nil check because send, which alone fills the queue, stores a pair here.
  auto values = entry.right().objectAs<framework::Pair>();
  callListeners(*listeners, name, values->left(), values->right(), timer);
}

}  // namespace

void registerListener(const framework::String& name, const std::shared_ptr<tqNotificationListener>& listener) {
  if (!listener) throw framework::NilObjectException("tqNotificationCenter.register listener is nil");
  auto& sorter = state().notificationSorter;
  if (!sorter) sorter = framework::Dictionary::create();
  const framework::Variant key(name);
  auto listeners = sorter->lookup(key, framework::Variant()).objectAs<framework::Collection>();
  if (listeners && isRegistered(*listeners, listener.get())) return;
  if (!listeners) {
    listeners = std::make_shared<framework::Collection>();
    sorter->setValue(key, framework::Variant(listeners));
  }
  listeners->add(framework::Variant(std::make_shared<framework::WeakRef>(listener)));
}

void listen(const std::shared_ptr<tqNotificationListener>& listener, const framework::String& name) {
  registerListener(name, listener);
}

void listen(const std::shared_ptr<tqNotificationListener>& listener, const std::vector<framework::String>& names) {
  // An empty list registers nothing, and a nil listener then raises nothing either.
  for (const auto& name : names) registerListener(name, listener);
}

void send(const framework::String& name, const framework::Variant& value1, const framework::Variant& value2) {
  auto& centre = state();
  if (!centre.notificationSorter) return;
  auto values = std::make_shared<framework::Pair>(value1, value2);
  centre.dispatchQueue.push_back(
      std::make_shared<framework::Pair>(framework::Variant(name), framework::Variant(values)));
  armTimer();
}

void timerFired(framework::Timer& timer) {
  auto& queue = state().dispatchQueue;
  for (;;) {
    // Tested anew after each delivery, so what a listener sends meanwhile goes out in this same
    // run; switching off then cancels the shot that send had armed.
    if (queue.empty()) {
      timer.setMode(framework::Timer::Mode::Off);
      return;
    }
    auto entry = queue.front();
    // Removed before delivery, so an entry whose listener raises is not delivered a second time.
    queue.pop_front();
    deliver(*entry, timer);
  }
}

std::shared_ptr<framework::Timer> dispatchTimer() { return state().dispatchTimer; }

void resetForTests() {
  auto& centre = state();
  centre.notificationSorter = nullptr;
  centre.dispatchQueue.clear();
  // Switched off before it is released, since a caller of dispatchTimer may still hold the timer.
  if (centre.dispatchTimer) centre.dispatchTimer->setMode(framework::Timer::Mode::Off);
  centre.dispatchTimer = nullptr;
}

}  // namespace tqNotificationCenter
