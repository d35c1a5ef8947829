// The notification centre: queued delivery, order, names ignoring case, weak
// listeners and the exceptions of listeners. Each test starts from a centre
// reset to its start-up state.
#include "bridge/cocoa/tqNotificationCenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/Collection.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/UnhandledException.h"
#include "tests/support/TestSupport.h"

namespace nc = tqNotificationCenter;
using framework::String;
using framework::Timer;
using framework::Variant;

namespace {

// One log serves all recorders, which makes the order between different listeners visible. The
// fixture empties it before each test.
std::vector<std::string> delivered;  // "<listener>:<name>:<value1>@<round>"
// It goes up just before events are processed, so deliveries made in one turn carry the same
// number. It is not reset between tests, because the numbers are compared with each other and not
// with fixed values.
int pumpRound = 0;                   // one turn of the event loop

// Turns a value into log text: "nil" for null, the class name for an object, and otherwise the
// value as text, so that int32_t(1) reads "1".
std::string describe(const Variant& v) {
  if (v.isNull()) return "nil";
  return v.kind() == Variant::Kind::Object ? v.objectValue()->className() : v.utf8();
}

class Recorder : public tqNotificationListener {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  // The delivery is logged and its values stored before the hook runs, so a hook that throws still
  // leaves its entry in the log.
  void notificationReceived(const String& name, const Variant& value1, const Variant& value2) override {
    delivered.push_back(id_ + ":" + name.toUTF8() + ":" + describe(value1) + "@" + std::to_string(pumpRound));
    lastValue1 = value1;
    lastValue2 = value2;
    if (onReceive) onReceive(name.toUTF8());
  }
  // Runs inside the delivery itself, which lets a test send, register or throw from within a
  // listener.
  std::function<void(const std::string& name)> onReceive;
  Variant lastValue1, lastValue2;

 private:
  std::string id_;
};

std::shared_ptr<Recorder> make(const std::string& id) { return std::make_shared<Recorder>(id); }

// A centre without a timer counts as idle, since no timer exists until a listener has been
// registered.
bool timerOff() {
  auto timer = nc::dispatchTimer();
  return !timer || timer->mode() == Timer::Mode::Off;
}

// Turns the event loop until the timer is off (and `done` holds), counting
// turns; fails after five seconds.
void pumpUntilIdle(const std::function<bool()>& done = [] { return true; }) {
  QElapsedTimer clock;
  clock.start();
  // At least one turn is made even when the timer is already off. Each turn sleeps first, so that
  // a short timer has come due by the time events are processed.
  do {
    ++pumpRound;
    QThread::msleep(2);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  } while (!(timerOff() && done()) && clock.elapsed() < 5000);
  // A failed assertion leaves this helper but not the test that called it, so the caller's own
  // expectations still run and show what did arrive.
  ASSERT_TRUE(timerOff() && done()) << "delivery did not finish";
}

// Turns the loop for a set time whatever the timer does, for tests that have to show that nothing
// arrives.
void pumpFor(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) {
    ++pumpRound;
    QThread::msleep(1);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
}

// The deliveries since the last call, without their rounds, and whether they
// all came in one round.
struct Taken {
  std::vector<std::string> items;
  bool oneRound = true;
};
// Splits each entry at its last "@": "A:alpha:1@7" gives the item "A:alpha:1" and the round "@7".
// Searching from the end keeps an "@" inside a value intact. An empty log counts as one round.
Taken take() {
  Taken out;
  std::string round;
  for (const auto& d : delivered) {
    auto at = d.rfind('@');
    out.items.push_back(d.substr(0, at));
    if (!round.empty() && d.substr(at) != round) out.oneRound = false;
    round = d.substr(at);
  }
  delivered.clear();
  return out;
}

using Items = std::vector<std::string>;

class NotificationCenter : public ::testing::Test {
 protected:
  // The centre is shared by the whole process, so it is reset both before and after each test.
  void SetUp() override {
    nc::resetForTests();
    delivered.clear();
  }
  void TearDown() override { nc::resetForTests(); }

  // Listeners A and B registered for "alpha", in that order.
  void registerAlphaListeners() {
    nc::registerListener("alpha", a);
    nc::registerListener("alpha", b);
  }

  // The fixture holds these listeners for the length of the test, which is needed because the
  // centre does not keep a listener alive.
  std::shared_ptr<Recorder> a = make("A");
  std::shared_ptr<Recorder> b = make("B");
};

}  // namespace

TEST_F(NotificationCenter, ASendBeforeAnyRegistrationIsNeverDelivered) {
  nc::send("alpha", "early");
  // A send before the first registration is dropped, not queued, and does not create the timer
  // either. The registration that follows would otherwise receive "early".
  EXPECT_FALSE(nc::dispatchTimer());
  nc::registerListener("alpha", a);
  pumpFor(30);
  EXPECT_TRUE(take().items.empty());
}

TEST_F(NotificationCenter, ANameWithoutListenersDrainsAndReachesNobody) {
  // This listener for another name is here so that the centre has a timer; without any
  // registration the send would be dropped at once.
  nc::registerListener("alpha", a);
  nc::send("nobody", int32_t(1));
  ASSERT_TRUE(nc::dispatchTimer());
  EXPECT_EQ(nc::dispatchTimer()->mode(), Timer::Mode::Single);
  pumpUntilIdle();
  EXPECT_TRUE(take().items.empty());
}

TEST_F(NotificationCenter, TwoSendsBeforeATickReachEachListenerInSendOrderInOneTick) {
  // The two listeners are registered through different calls, and both land in the same list in
  // registration order. Delivery goes message by message: both listeners get 1 before either gets
  // 2.
  nc::registerListener("alpha", a);
  nc::listen(b, "alpha");
  nc::send("alpha", int32_t(1));
  nc::send("alpha", int32_t(2));
  EXPECT_TRUE(delivered.empty());  // never inside send
  pumpUntilIdle([] { return delivered.size() == 4; });
  auto t = take();
  EXPECT_EQ(t.items, (Items{"A:alpha:1", "B:alpha:1", "A:alpha:2", "B:alpha:2"}));
  EXPECT_TRUE(t.oneRound);
}

TEST_F(NotificationCenter, AListenerRegisteredTwiceIsCalledOnceAndNamesCompareIgnoringCase) {
  registerAlphaListeners();
  nc::registerListener("ALPHA", a);
  nc::send("Alpha", int32_t(3));
  pumpUntilIdle([] { return delivered.size() == 2; });
  // The listener sees the name as it was sent, "Alpha", and not as either of them registered it.
  EXPECT_EQ(take().items, (Items{"A:Alpha:3", "B:Alpha:3"}));
}

TEST_F(NotificationCenter, AListenerOfTwoNamesGetsEachUnderItsOwnName) {
  registerAlphaListeners();
  // A already listens to "alpha", so the array adds "beta" alone and the second send reaches A
  // once.
  nc::listen(a, std::vector<String>{"beta", "alpha"});
  nc::send("beta", int32_t(4));
  nc::send("alpha", int32_t(5));
  pumpUntilIdle([] { return delivered.size() == 3; });
  EXPECT_EQ(take().items, (Items{"A:beta:4", "A:alpha:5", "B:alpha:5"}));
}

TEST_F(NotificationCenter, ADestroyedListenerIsSkippedWhileTheOthersAreCalled) {
  registerAlphaListeners();
  auto c = make("C");
  auto d = make("D");
  nc::registerListener("alpha", c);
  nc::registerListener("alpha", d);
  // This drops the last strong reference to C. It stays on the list with a dead weak reference,
  // and delivery has to step over it to reach D.
  c.reset();
  nc::send("alpha", int32_t(6));
  pumpUntilIdle([] { return delivered.size() == 3; });
  EXPECT_EQ(take().items, (Items{"A:alpha:6", "B:alpha:6", "D:alpha:6"}));
}

TEST_F(NotificationCenter, ASendFromAListenerComesInTheSameTickAfterWhatWaitedAndTheTimerEndsOff) {
  registerAlphaListeners();
  nc::listen(a, std::vector<String>{"beta", "gamma"});
  // When A gets "gamma", "alpha" is still waiting, so the new "beta" goes to the end of the queue
  // behind it. The running tick empties the queue to the end, including what is added meanwhile,
  // which is why all four items share a round.
  a->onReceive = [](const std::string& name) {
    if (name == "gamma") nc::send("beta", "from A");
  };
  nc::send("gamma", int32_t(7));
  nc::send("alpha", int32_t(8));
  pumpUntilIdle([] { return delivered.size() == 4; });
  a->onReceive = nullptr;
  auto t = take();
  EXPECT_EQ(t.items, (Items{"A:gamma:7", "A:alpha:8", "B:alpha:8", "A:beta:from A"}));
  EXPECT_TRUE(t.oneRound);
  EXPECT_EQ(nc::dispatchTimer()->mode(), Timer::Mode::Off);
  // The timer has to start again from Off, or a message sent after an emptied queue would stay
  // undelivered.
  nc::send("nobody");
  EXPECT_EQ(nc::dispatchTimer()->mode(), Timer::Mode::Single);
  pumpUntilIdle();
}

TEST_F(NotificationCenter, AListenerThatRegistersDuringADeliveryMissesItAndGetsTheNext) {
  auto late = make("L");
  // L joins while the first "zeta" is being handed out. The listeners of a message are settled
  // when its delivery begins, so L misses 1 and gets 2. A's hook registers L again on the second
  // message, which adds no further call.
  a->onReceive = [late](const std::string& name) {
    if (name == "zeta") nc::registerListener("zeta", late);
  };
  nc::registerListener("zeta", a);
  nc::send("zeta", int32_t(1));
  nc::send("zeta", int32_t(2));
  pumpUntilIdle([] { return delivered.size() == 3; });
  // The hook holds a reference to L, and clearing it lets go of that reference before the test
  // ends.
  a->onReceive = nullptr;
  EXPECT_EQ(take().items, (Items{"A:zeta:1", "A:zeta:2", "L:zeta:2"}));
}

TEST_F(NotificationCenter, AValueHeldByNothingElseIsAliveAtDeliveryAndNilValuesArriveAsNil) {
  nc::registerListener("beta", a);
  auto element = std::make_shared<framework::Collection>();
  std::weak_ptr<framework::Collection> watch = element;
  nc::send("beta", Variant(element), Variant());
  element.reset();
  // The test's own reference is gone, so the queued message is what keeps the collection alive
  // here.
  EXPECT_FALSE(watch.expired());
  pumpUntilIdle([] { return delivered.size() == 1; });
  // The log is emptied so that the next wait for a size of one counts the second send alone.
  take();
  EXPECT_EQ(a->lastValue1.objectValue(), watch.lock());
  EXPECT_TRUE(a->lastValue2.isNull());
  // The recorder's copy is now the last reference; if the queue still held one, the collection
  // would outlive this line.
  a->lastValue1 = Variant();
  EXPECT_TRUE(watch.expired());  // the queue let go after delivery
  // Without values both arrive as nil and overwrite what the recorder kept from the delivery
  // before.
  nc::send("beta");
  pumpUntilIdle([] { return delivered.size() == 1; });
  EXPECT_EQ(take().items, Items{"A:beta:nil"});
  EXPECT_TRUE(a->lastValue1.isNull());
  EXPECT_TRUE(a->lastValue2.isNull());
}

TEST_F(NotificationCenter, AnOutOfBoundsExceptionIsLoggedAndDeliveryGoesOn) {
  framework::SystemLog::Capture log;
  registerAlphaListeners();
  auto failing = make("F");
  failing->onReceive = [](const std::string&) { throw framework::OutOfBoundsException("index 9 of 3"); };
  nc::registerListener("theta", failing);
  nc::registerListener("theta", b);
  nc::send("theta", int32_t(1));
  nc::send("alpha", int32_t(2));
  pumpUntilIdle([] { return delivered.size() == 4; });
  // The exception is caught around the single listener: B, next in line for the same message, is
  // still called, and the following message is delivered too.
  EXPECT_EQ(take().items, (Items{"F:theta:1", "B:theta:1", "A:alpha:2", "B:alpha:2"}));
  EXPECT_EQ(log.count("tqNotificationCenter.timerFired error while distributing mail: index 9 of 3"), 1);
}

TEST_F(NotificationCenter, AnotherExceptionReachesTheHookAndTheRestOfTheQueueFollowsWithoutASend) {
  testing_support::UnhandledProbe probe;
  registerAlphaListeners();
  auto failing = make("X");
  failing->onReceive = [](const std::string&) { throw framework::NilObjectException("broken"); };
  auto after = make("Y");
  nc::registerListener("iota", failing);
  nc::registerListener("iota", after);
  nc::send("iota", int32_t(1));
  nc::send("alpha", int32_t(2));
  pumpUntilIdle([] { return delivered.size() == 3; });
  EXPECT_EQ(probe.seen, Items{"NilObjectException: broken"});
  auto t = take();
  // Unlike an out-of-bounds exception, this one ends the delivery of its message, so Y is passed
  // over. The messages behind it stay queued and come in a later round, with no further send to
  // start the timer.
  EXPECT_EQ(t.items, (Items{"X:iota:1", "A:alpha:2", "B:alpha:2"}));
  EXPECT_FALSE(t.oneRound);  // the rest came at the next tick
}
