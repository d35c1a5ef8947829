// The host callbacks BlockBridge finds through its resolver. The library
// keeps them in statics for the life of the process, so each scenario runs
// in a child process of its own, on a private copy of the library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "blockbridge/BlockBridge.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/PluginHost.h"
#include "tests/blockbridge/PluginCopy.h"
#include "tests/support/TestSupport.h"

namespace {

// Plays a plug-in host whose resolver can hide chosen callbacks, and checks how the library copes
// without them. Each test hands runInChild a lambda that loads a copy, calls its entry point with
// the resolver and then works through the module registered in return. A failed CHILD_CHECK prints
// its condition and returns 1 from that lambda, where the parent expects 0. The host's counters
// are static but are touched only inside the children, so each scenario counts from zero.
#define CHILD_CHECK(condition)                                                     \
  do {                                                                             \
    if (!(condition)) {                                                            \
      std::fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
      return 1;                                                                    \
    }                                                                              \
  } while (0)

// A host whose resolver can hide callbacks and counts the look-ups.
struct ScenarioHost {
  // Names the resolver answers with null. Tests change the set between calls to move a callback
  // out of reach or back into it.
  static inline std::set<std::string> hidden;
  static inline std::map<std::string, int> lookups;
  static inline int versionCalls = 0;
  static inline int moduleCalls = 0;
  static inline int locks = 0;
  static inline int unlocks = 0;
  static inline int invokerCalls = 0;
  // Filled by registerModule, so createBlock and releaseBlock work only after an entry call that
  // could find that callback.
  static inline const PluginModuleDefinition* module = nullptr;

  // Adds one only when the version passed is 13, so a check of this counter checks the value as
  // well as the call.
  static void registerVersion(intptr_t version) { versionCalls += version == 13; }
  static void registerModule(const PluginModuleDefinition* m) {
    module = m;
    ++moduleCalls;
  }
  // The fixed 5 tells a call that got through from the 0 returned by a block without an invoker.
  static intptr_t invoker(void*, void*) {
    ++invokerCalls;
    return 5;
  }
  static void* invokerOf(void*) { return reinterpret_cast<void*>(&invoker); }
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
    // Counted before the hidden set is consulted, so a miss counts as a look-up too.
    ++lookups[name];
    if (hidden.count(name)) return nullptr;
    auto it = callbacks.find(name);
    return it == callbacks.end() ? nullptr : it->second;
  }

  // Entry 0 of the method table creates a block and entry 1 releases one. The table holds untyped
  // pointers, so each must be cast back to its real function type before the call.
  static void* createBlock(void* delegate) {
    return reinterpret_cast<BlockBridgeCreateBlockFunction>(module->methods[0].function)(delegate);
  }
  static void releaseBlock(const void* block) {
    reinterpret_cast<BlockBridgeReleaseBlockFunction>(module->methods[1].function)(block);
  }
  // By the Blocks calling convention a block's function receives the block itself as its first
  // argument, ahead of the declared ones.
  static intptr_t callBlock(void* block, void* argument) {
    return reinterpret_cast<intptr_t (*)(void*, void*)>(static_cast<BlockBridgeBlock*>(block)->invoke)(block, argument);
  }
};

// Only its address is used: the callbacks of this host ignore the pointers they are given.
int delegateObject;

TEST(BlockBridgeResolver, WithoutRegisterPluginVersionTheModuleStillRegisters) {
  EXPECT_EQ(testing_support::runInChild([] {
              blockbridge_test::PluginCopy copy;
              CHILD_CHECK(copy.loaded());
              ScenarioHost::hidden = {PLUGIN_REGISTER_VERSION};
              copy.entry()(&ScenarioHost::resolve);
              copy.entry()(&ScenarioHost::resolve);
              CHILD_CHECK(ScenarioHost::versionCalls == 0);
              CHILD_CHECK(ScenarioHost::moduleCalls == 2);
              CHILD_CHECK(ScenarioHost::lookups[PLUGIN_REGISTER_MODULE] == 1);  // found once, then kept

              ScenarioHost::hidden.clear();  // looked up again at every entry
              copy.entry()(&ScenarioHost::resolve);
              // Two entries that missed and one that found it make 3 look-ups, and only the last
              // of them could call registerVersion, hence the single version call below.
              CHILD_CHECK(ScenarioHost::lookups[PLUGIN_REGISTER_VERSION] == 3);
              CHILD_CHECK(ScenarioHost::versionCalls == 1);
              return 0;
            }),
            0);
}

TEST(BlockBridgeResolver, WithoutPluginRegisterModuleBindingFindsNothing) {
  EXPECT_EQ(testing_support::runInChild([] {
              blockbridge_test::PluginCopy copy;
              CHILD_CHECK(copy.loaded());
              // Names other than the module callback go on to the real plug-in host, so isBound
              // and bind can then be asked whether any method of the library arrived there.
              PluginResolver resolver = [](const char* name) -> void* {
                ++ScenarioHost::lookups[name];
                if (std::string(name) == PLUGIN_REGISTER_MODULE) return nullptr;
                return framework::PluginHost::resolve(name);
              };
              copy.entry()(resolver);
              copy.entry()(resolver);
              CHILD_CHECK(ScenarioHost::lookups[PLUGIN_REGISTER_MODULE] == 2);  // a miss is not kept
              CHILD_CHECK(!framework::PluginHost::isBound(BLOCKBRIDGE_CREATE_BLOCK));
              try {
                framework::PluginHost::bind(BLOCKBRIDGE_RELEASE_BLOCK);
                // Reached only when bind did not throw, which the parent then sees as a failed
                // child.
                return 1;
              } catch (const framework::FunctionNotFoundException&) {
              }
              return 0;
            }),
            0);
}

TEST(BlockBridgeResolver, WithoutLockAndUnlockBlocksNeitherLockNorUnlock) {
  EXPECT_EQ(testing_support::runInChild([] {
              blockbridge_test::PluginCopy copy;
              CHILD_CHECK(copy.loaded());
              // Both names stay hidden for the whole life of the block, through its creation, its
              // call and its release. The call must still reach the invoker and return 5.
              ScenarioHost::hidden = {PLUGIN_LOCK_OBJECT, PLUGIN_UNLOCK_OBJECT};
              copy.entry()(&ScenarioHost::resolve);
              void* block = ScenarioHost::createBlock(&delegateObject);
              CHILD_CHECK(ScenarioHost::callBlock(block, nullptr) == 5);
              ScenarioHost::releaseBlock(block);
              CHILD_CHECK(ScenarioHost::locks == 0 && ScenarioHost::unlocks == 0);
              return 0;
            }),
            0);
}

TEST(BlockBridgeResolver, WithoutTheInvokerCallbackTheBlockCallsNothing) {
  EXPECT_EQ(testing_support::runInChild([] {
              blockbridge_test::PluginCopy copy;
              CHILD_CHECK(copy.loaded());
              ScenarioHost::hidden = {PLUGIN_GET_DELEGATE_INVOKER};
              copy.entry()(&ScenarioHost::resolve);
              void* block = ScenarioHost::createBlock(&delegateObject);
              // The invoker is asked for while the block is being created and is kept in it, so a
              // miss shows at once as a null field.
              CHILD_CHECK(static_cast<BlockBridgeBlock*>(block)->invoker == nullptr);
              CHILD_CHECK(ScenarioHost::callBlock(block, &delegateObject) == 0);
              CHILD_CHECK(ScenarioHost::invokerCalls == 0);
              ScenarioHost::releaseBlock(block);
              // Locking does not depend on the invoker: the delegate is not null, so it is locked
              // at creation and unlocked at the release even though the block can call nothing.
              CHILD_CHECK(ScenarioHost::locks == 1 && ScenarioHost::unlocks == 1);
              return 0;
            }),
            0);
}

TEST(BlockBridgeResolver, LockCallbackThatAppearsAfterAMissIsFoundAndKept) {
  EXPECT_EQ(testing_support::runInChild([] {
              blockbridge_test::PluginCopy copy;
              CHILD_CHECK(copy.loaded());
              copy.entry()(&ScenarioHost::resolve);

              // Hidden only after the entry call. The library looks for the lock callback when a
              // block needs it and not at entry, which the total of 2 look-ups further down
              // confirms.
              ScenarioHost::hidden = {PLUGIN_LOCK_OBJECT};
              void* unlocked = ScenarioHost::createBlock(&delegateObject);
              CHILD_CHECK(ScenarioHost::locks == 0);

              ScenarioHost::hidden.clear();
              void* found = ScenarioHost::createBlock(&delegateObject);
              CHILD_CHECK(ScenarioHost::locks == 1);

              ScenarioHost::hidden = {PLUGIN_LOCK_OBJECT};
              void* kept = ScenarioHost::createBlock(&delegateObject);
              // The third block locks although the name is hidden again, because the pointer found
              // for the second block is reused. Three blocks thus give 2 look-ups, one miss and
              // one hit, and 2 locks.
              CHILD_CHECK(ScenarioHost::locks == 2);
              CHILD_CHECK(ScenarioHost::lookups[PLUGIN_LOCK_OBJECT] == 2);

              // Only the blocks that took a lock give one back.
              for (void* block : {unlocked, found, kept}) ScenarioHost::releaseBlock(block);
              CHILD_CHECK(ScenarioHost::unlocks == 2);
              return 0;
            }),
            0);
}

}  // namespace
