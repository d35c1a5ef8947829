// Delegates as the plug-in host hands them to plug-ins: invokers, locks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/framework/Delegate.h"
#include "platform/framework/PluginHost.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/UnhandledException.h"

namespace {

namespace PluginHost = framework::PluginHost;
using framework::Delegate;

// The host's records are shared by the whole process, so they are cleared on both sides of each
// test.
class PluginHostDelegateTest : public ::testing::Test {
 protected:
  void SetUp() override { PluginHost::resetForTesting(); }
  void TearDown() override { PluginHost::resetForTesting(); }
};

TEST_F(PluginHostDelegateTest, InvokerCallsTheTargetWithTheArguments) {
  auto delegate =
      Delegate::create(std::function<int64_t(int64_t, void*)>([](int64_t n, void* p) { return n + (p ? 100 : 0); }));
  // An invoker is a plain function pointer that takes the delegate's handle first and the target's
  // own arguments after it. The cast below must match that signature exactly, as nothing checks
  // it.
  void* invoker = PluginHost::delegateInvoker(delegate->handle());
  ASSERT_EQ(invoker, delegate->invoker());
  auto call = reinterpret_cast<int64_t (*)(void*, int64_t, void*)>(invoker);
  // The address stands for any pointer that is not null, which adds 100: 5 + 100 = 105.
  EXPECT_EQ(call(delegate->handle(), 5, &invoker), 105);
  EXPECT_EQ((delegate->invoke<int64_t, int64_t, void*>(7, nullptr)), 7);
}

struct Target : framework::Object {
  int calls = 0;
  int onCall(void*) { return ++calls; }
};

// A delegate made from a weak pointer does not keep its object alive. Once the object is gone, a
// call does nothing and returns the zero of its result type.
TEST_F(PluginHostDelegateTest, MethodDelegateRefersToItsObjectWeakly) {
  auto target = std::make_shared<Target>();
  auto delegate = Delegate::create(std::weak_ptr<Target>(target), &Target::onCall);
  EXPECT_EQ((delegate->invoke<int, void*>(nullptr)), 1);
  std::weak_ptr<Target> watch = target;
  // Drops the only strong reference, so the object goes away here unless the delegate holds one as
  // well.
  target.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ((delegate->invoke<int, void*>(nullptr)), 0);
}

TEST_F(PluginHostDelegateTest, LocksKeepTheDelegateAliveUntilTheLastUnlock) {
  auto delegate = Delegate::create(std::function<void()>([] {}));
  std::weak_ptr<Delegate> watch = delegate;
  void* handle = delegate->handle();
  // Plug-ins reach the host's functions by name, so the test takes the same way.
  auto lock = reinterpret_cast<PluginObjectFunction>(PluginHost::resolve("PluginLockObject"));
  auto unlock = reinterpret_cast<PluginObjectFunction>(PluginHost::resolve("PluginUnlockObject"));

  lock(handle);
  lock(handle);
  // From here on only the two locks keep the delegate alive. The first unlock must leave it, and
  // the second destroys it.
  delegate.reset();
  EXPECT_EQ(PluginHost::lockCount(handle), 2);
  unlock(handle);
  EXPECT_FALSE(watch.expired());
  unlock(handle);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(PluginHost::lockCount(handle), 0);
  // The raw handle now points at nothing, and it has to be recognised as stale without being read
  // as a delegate.
  EXPECT_EQ(Delegate::fromHandle(handle), nullptr);
}

TEST_F(PluginHostDelegateTest, ObjectsTheHostDoesNotKnowAreLoggedAndIgnored) {
  int stranger = 0;
  // The delegate is a temporary that dies at the end of this statement, so the handle is stale
  // from the start.
  void* gone = Delegate::create(std::function<void()>([] {}))->handle();
  for (void* object : {static_cast<void*>(&stranger), gone, static_cast<void*>(nullptr)}) {
    framework::SystemLog::Capture log;
    EXPECT_EQ(PluginHost::delegateInvoker(object), nullptr);
    PluginHost::lockObject(object);
    EXPECT_EQ(PluginHost::lockCount(object), 0);
    PluginHost::unlockObject(object);
    // The total over the four calls above, with a fresh capture for each object.
    EXPECT_EQ(log.lines().size(), 3u);
  }
}

// The caller behind an invoker may be code that cannot handle a C++ exception. The exception is
// therefore passed to the unhandled-exception handler, and the caller gets 0.
TEST_F(PluginHostDelegateTest, AnExceptionInTheTargetStopsAtTheInvoker) {
  int reported = 0;
  auto previous = framework::UnhandledException::setHandler([&](const framework::RuntimeException&) {
    ++reported;
    return true;
  });
  auto delegate = Delegate::create(std::function<int(int)>([](int) -> int { throw framework::IOException("x"); }));
  auto call = reinterpret_cast<int (*)(void*, int)>(delegate->invoker());
  EXPECT_EQ(call(delegate->handle(), 1), 0);
  EXPECT_EQ(reported, 1);
  // The handler refers to a local variable of this test, so it must not stay installed after the
  // test returns.
  framework::UnhandledException::setHandler(previous);
}

}  // namespace
