// BlockBridge through a private copy of the real library and a test host that
// counts locks and unlocks, and through the framework's plug-in host.
#include <Block.h>
#include <Block_private.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

#include "blockbridge/BlockBridge.h"
#include "platform/framework/Delegate.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/PluginHost.h"
#include "tests/blockbridge/PluginCopy.h"

namespace {

using blockbridge_test::PluginCopy;

// Gives the library a resolver that knows five callbacks, records what it registers and counts its
// locks and unlocks. The suite loads one private copy and enters it once; each test then creates
// blocks through the registered method table, calls them through their own function pointer and
// compares the counters and the last recorded invoker call, which are cleared before each test.
// Two further groups use the library at its built path: one looks at its exported symbols, the
// other loads it into the framework's plug-in host and runs a real delegate.
struct CountingHost {
  static inline int locks = 0;
  static inline int unlocks = 0;
  static inline intptr_t version = 0;
  static inline const PluginModuleDefinition* module = nullptr;
  // Maps a delegate's address to the function to run for it. An address that is not in the map
  // yields a null invoker.
  static inline std::map<void*, void*> invokers;

  static void registerVersion(intptr_t v) { version = v; }
  static void registerModule(const PluginModuleDefinition* m) { module = m; }
  static void* invokerOf(void* object) {
    auto it = invokers.find(object);
    return it == invokers.end() ? nullptr : it->second;
  }
  static void lock(void*) { ++locks; }
  static void unlock(void*) { ++unlocks; }

  static void* resolve(const char* name) {
    static const std::map<std::string, void*> callbacks = {
        {PLUGIN_REGISTER_VERSION, reinterpret_cast<void*>(&registerVersion)},
        {PLUGIN_REGISTER_MODULE, reinterpret_cast<void*>(&registerModule)},
        {PLUGIN_GET_DELEGATE_INVOKER, reinterpret_cast<void*>(&invokerOf)},
        {PLUGIN_LOCK_OBJECT, reinterpret_cast<void*>(&lock)},
        {PLUGIN_UNLOCK_OBJECT, reinterpret_cast<void*>(&unlock)},
    };
    auto it = callbacks.find(name);
    return it == callbacks.end() ? nullptr : it->second;
  }
};

// What the test invokers received.
struct Call {
  int count = 0;
  void* delegate = nullptr;
  void* first = nullptr;
  double number = 0;
  void* last = nullptr;
};
Call call;

intptr_t onePointerInvoker(void* delegate, void* p) {
  // The old count is read before the assignment replaces the record, so the count runs on while
  // the other fields show the latest call only.
  call = Call{call.count + 1, delegate, p, 0, nullptr};
  return 42;
}

// Common 64-bit calling conventions pass a double in a floating-point register, apart from the
// pointers. With one between two pointers, this signature shows whether forwarding leaves both
// kinds of argument intact.
intptr_t mixedInvoker(void* delegate, void* first, double number, void* last) {
  call = Call{call.count + 1, delegate, first, number, last};
  return 7;
}

// These two serve only as addresses that select an invoker from the map.
int onePointerDelegate;
int mixedDelegate;

class BlockBridgeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    copy_ = new PluginCopy;
    ASSERT_TRUE(copy_->loaded()) << dlerror();
    // Must be filled before any block is created, because a block takes its invoker at creation
    // and keeps it.
    CountingHost::invokers = {{&onePointerDelegate, reinterpret_cast<void*>(&onePointerInvoker)},
                              {&mixedDelegate, reinterpret_cast<void*>(&mixedInvoker)}};
    copy_->entry()(&CountingHost::resolve);
  }

  void SetUp() override {
    // A fatal failure in SetUp makes the test framework skip the test body, so the bodies can use
    // the module pointer without checking it.
    ASSERT_NE(CountingHost::module, nullptr);
    // The module and version stay as they are: the entry point runs once for the suite, so nothing
    // would register them again.
    CountingHost::locks = CountingHost::unlocks = 0;
    call = Call{};
  }

  static void* createBlock(void* delegate) {
    return reinterpret_cast<BlockBridgeCreateBlockFunction>(CountingHost::module->methods[0].function)(delegate);
  }
  static void releaseBlock(const void* block) {
    reinterpret_cast<BlockBridgeReleaseBlockFunction>(CountingHost::module->methods[1].function)(block);
  }
  // Views a block as the library's own record, which gives access to the function pointer and the
  // invoker stored in it.
  static const BlockBridgeBlock* record(const void* block) { return static_cast<const BlockBridgeBlock*>(block); }

  static inline PluginCopy* copy_ = nullptr;
};

TEST_F(BlockBridgeTest, RegistersItsVersionAndOneModuleOfTwoMethods) {
  EXPECT_EQ(CountingHost::version, 13);
  const PluginModuleDefinition& module = *CountingHost::module;
  EXPECT_EQ(module.version, 13);
  EXPECT_STREQ(module.name, "BlockBridge");
  ASSERT_EQ(module.methodCount, 2);
  for (intptr_t word : module.reserved) EXPECT_EQ(word, 0);
  struct Expected {
    const char* declaration;
    void* function;
  };
  // A null function means that the test has no address to compare with and asks only for a
  // non-null one. ReleaseBlock must be the Blocks runtime's own release function, with no wrapper
  // around it.
  const Expected expected[] = {
      {"CreateBlock( theDelegate as Object ) as Ptr", nullptr},
      {"ReleaseBlock( theBlock as Ptr )", reinterpret_cast<void*>(&_Block_release)},
  };
  for (int i = 0; i < 2; ++i) {
    const PluginMethodEntry& entry = module.methods[i];
    EXPECT_STREQ(entry.declaration, expected[i].declaration);
    EXPECT_NE(entry.function, nullptr);
    if (expected[i].function) {
      EXPECT_EQ(entry.function, expected[i].function);
    }
    EXPECT_EQ(entry.setter, nullptr);
    EXPECT_EQ(entry.flags, 64);
    EXPECT_EQ(entry.reserved[0], 0);
    EXPECT_EQ(entry.reserved[1], 0);
  }
}

TEST_F(BlockBridgeTest, EachBlockLocksItsDelegateUntilItsLastRelease) {
  void* first = createBlock(&onePointerDelegate);
  void* second = createBlock(&onePointerDelegate);
  EXPECT_NE(first, second);
  // The lock belongs to the block and not to the delegate: one delegate in two blocks is locked
  // twice, and each block gives back only its own lock.
  EXPECT_EQ(CountingHost::locks, 2);

  releaseBlock(first);
  EXPECT_EQ(CountingHost::unlocks, 1);
  releaseBlock(second);
  EXPECT_EQ(CountingHost::unlocks, 2);
}

TEST_F(BlockBridgeTest, CopyOfAHeapBlockOnlyAddsAReference) {
  void* block = createBlock(&onePointerDelegate);
  // For a block already on the heap the runtime returns the same pointer and raises its count,
  // here from 1 to 2, without running the copy helper. So there is no second lock, and the first
  // of the two releases unlocks nothing.
  EXPECT_EQ(_Block_copy(block), block);
  EXPECT_EQ(CountingHost::locks, 1);

  releaseBlock(block);
  EXPECT_EQ(CountingHost::unlocks, 0);
  releaseBlock(block);
  EXPECT_EQ(CountingHost::unlocks, 1);
}

TEST_F(BlockBridgeTest, CallingTheBlockCallsTheInvokerWithTheDelegateInItsPlace) {
  int argument = 0;
  void* block = createBlock(&onePointerDelegate);
  // The untyped function pointer is cast to the invoker's signature, with the block standing where
  // the delegate will go. The cast has to match the invoker behind the block, as nothing checks
  // the arguments at run time.
  auto callOne = reinterpret_cast<intptr_t (*)(void*, void*)>(record(block)->invoke);
  EXPECT_EQ(callOne(block, &argument), 42);
  EXPECT_EQ(call.count, 1);
  EXPECT_EQ(call.delegate, &onePointerDelegate);
  EXPECT_EQ(call.first, &argument);
  releaseBlock(block);

  int last = 0;
  block = createBlock(&mixedDelegate);
  auto callMixed = reinterpret_cast<intptr_t (*)(void*, void*, double, void*)>(record(block)->invoke);
  EXPECT_EQ(callMixed(block, &argument, 2.5, &last), 7);
  EXPECT_EQ(call.count, 2);
  EXPECT_EQ(call.delegate, &mixedDelegate);
  EXPECT_EQ(call.first, &argument);
  EXPECT_EQ(call.number, 2.5);
  EXPECT_EQ(call.last, &last);
  releaseBlock(block);
}

TEST_F(BlockBridgeTest, ReleasingNullDoesNothing) {
  releaseBlock(nullptr);
  EXPECT_EQ(CountingHost::unlocks, 0);
}

TEST_F(BlockBridgeTest, HeapBlockHasTheBlocksLayout) {
  void* block = createBlock(&onePointerDelegate);
  const auto* bytes = static_cast<const unsigned char*>(block);
  void* isa;
  int32_t flags;
  const BlockBridgeDescriptor* descriptor;
  void* delegate;
  void* invoker;
  // Fields are read at fixed offsets for 64-bit pointers and not through the library's struct: isa
  // at 0, flags at 8, a reserved word at 12, the function at 16, the descriptor at 24, then the
  // delegate at 32 and the invoker at 40. The last ends at 48, the size the descriptor must state.
  std::memcpy(&isa, bytes, sizeof isa);
  std::memcpy(&flags, bytes + 8, sizeof flags);
  std::memcpy(&descriptor, bytes + 24, sizeof descriptor);
  std::memcpy(&delegate, bytes + 32, sizeof delegate);
  std::memcpy(&invoker, bytes + 40, sizeof invoker);

  EXPECT_EQ(isa, static_cast<void*>(_NSConcreteMallocBlock));
  // In the Blocks ABI this bit says that the descriptor carries copy and dispose helpers. Without
  // it the runtime would not run them, and the delegate would be neither locked nor unlocked.
  EXPECT_TRUE(flags & (1 << 25));
  EXPECT_EQ(descriptor->reserved, 0u);
  EXPECT_EQ(descriptor->size, 48u);
  EXPECT_EQ(delegate, &onePointerDelegate);
  EXPECT_EQ(invoker, reinterpret_cast<void*>(&onePointerInvoker));
  releaseBlock(block);
}

TEST_F(BlockBridgeTest, NullDelegateGivesABlockThatCallsNothing) {
  void* block = createBlock(nullptr);
  ASSERT_NE(block, nullptr);
  // A null delegate is accepted: the block is real and callable, but its call returns 0 without
  // reaching an invoker, and neither its creation nor its release touches the lock callbacks.
  EXPECT_EQ(record(block)->invoker, nullptr);
  auto callOne = reinterpret_cast<intptr_t (*)(void*, void*)>(record(block)->invoke);
  EXPECT_EQ(callOne(block, &onePointerDelegate), 0);
  releaseBlock(block);
  EXPECT_EQ(call.count, 0);
  EXPECT_EQ(CountingHost::locks, 0);
  EXPECT_EQ(CountingHost::unlocks, 0);
}

TEST(BlockBridgeLibrary, ExportsOnlyItsEntryPoint) {
  void* library = dlopen(BLOCKBRIDGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  EXPECT_NE(dlsym(library, "PluginEntry"), nullptr);
  // dlsym finds only names in the dynamic symbol table, so a hit here means that an internal
  // function has become visible outside the library.
  for (const char* hidden : {"CreateBlock", "ReleaseBlock", "invokeBlock", "copyBlock", "disposeBlock"})
    EXPECT_EQ(dlsym(library, hidden), nullptr) << hidden;
  dlclose(library);
}

// The real library loaded by the framework's plug-in host.
class BlockBridgeThroughHost : public ::testing::Test {
 protected:
  void SetUp() override {
    framework::PluginHost::resetForTesting();
    std::string path = BLOCKBRIDGE_LIBRARY;
    // The library is loaded by its bare file name, so the host has to know the folder first.
    framework::PluginHost::setLibraryFolders({path.substr(0, path.rfind('/'))});
    ASSERT_TRUE(framework::PluginHost::load("libBlockBridge.so"));
  }
  void TearDown() override { framework::PluginHost::resetForTesting(); }
};

TEST_F(BlockBridgeThroughHost, BindsBothDeclarationsIgnoringCase) {
  using framework::PluginHost::bind;
  using framework::PluginHost::isBound;
  EXPECT_EQ(framework::PluginHost::pluginVersion("libBlockBridge.so"), 13);
  EXPECT_TRUE(isBound(BLOCKBRIDGE_CREATE_BLOCK));
  EXPECT_TRUE(isBound(BLOCKBRIDGE_RELEASE_BLOCK));
  EXPECT_TRUE(isBound("blockbridge.createblock( THEDELEGATE AS OBJECT ) AS PTR"));
  // Comparing the address with the test's own _Block_release also shows that library and test
  // share one Blocks runtime, which they must, since each handles blocks the other has touched.
  EXPECT_EQ(bind(BLOCKBRIDGE_RELEASE_BLOCK), reinterpret_cast<void*>(&_Block_release));
  EXPECT_EQ(framework::PluginHost::method(BLOCKBRIDGE_CREATE_BLOCK)->flags, 64);

  // The method name fits but the parameter type is Ptr where the library declares Object. The
  // match covers the whole declaration, so only differences in letter case are forgiven.
  const char* unknown = "BlockBridge.CreateBlock( theDelegate as Ptr ) as Ptr";
  EXPECT_FALSE(isBound(unknown));
  EXPECT_THROW(bind(unknown), framework::FunctionNotFoundException);
}

TEST_F(BlockBridgeThroughHost, BlockKeepsAHostDelegateAliveAndRunsIt) {
  auto create = framework::PluginHost::bindAs<BlockBridgeCreateBlockFunction>(BLOCKBRIDGE_CREATE_BLOCK);
  auto release = framework::PluginHost::bindAs<BlockBridgeReleaseBlockFunction>(BLOCKBRIDGE_RELEASE_BLOCK);
  void* received = nullptr;
  auto delegate = framework::Delegate::create(std::function<void(void*)>([&](void* p) { received = p; }));
  // A weak pointer shows when the delegate dies without helping to keep it alive.
  std::weak_ptr<framework::Delegate> watch = delegate;
  void* handle = delegate->handle();

  void* block = create(handle);
  EXPECT_EQ(framework::PluginHost::lockCount(handle), 1);
  // From here on the lock taken by the block is what holds the delegate, so a watch that has not
  // expired proves that a lock owns a reference.
  delegate.reset();
  ASSERT_FALSE(watch.expired());

  int argument = 0;
  // The delegate returns nothing, so the block's function is cast to one returning void.
  reinterpret_cast<void (*)(void*, void*)>(static_cast<BlockBridgeBlock*>(block)->invoke)(block, &argument);
  EXPECT_EQ(received, &argument);

  // The last release of the block runs its dispose helper, which gives the lock back, and with it
  // goes the last reference to the delegate.
  release(block);
  EXPECT_EQ(framework::PluginHost::lockCount(handle), 0);
  EXPECT_TRUE(watch.expired());
}

}  // namespace
