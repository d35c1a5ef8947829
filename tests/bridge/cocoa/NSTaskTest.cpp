// The program's process wrapper: one completed event per started child,
// with the status and the whole output; abandoning and stopping; the
// completion block through the real BlockBridge plug-in.
#include "bridge/cocoa/NSTask.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "blockbridge/BlockBridge.h"
#include "platform/framework/Delegate.h"
#include "platform/framework/PluginHost.h"
#include "platform/framework/SystemLog.h"
#include "tests/support/TestSupport.h"

using testing_support::readFile;
using testing_support::writeFile;

namespace {

namespace PluginHost = framework::PluginHost;
using Arguments = std::optional<std::vector<framework::String>>;

const char* const kShell = "/bin/sh";

Arguments shell(const std::string& script, std::vector<std::string> more = {}) {
  std::vector<framework::String> args{"-c", script, "sh"};
  for (std::string& argument : more) args.emplace_back(std::move(argument));
  return args;
}

bool waitForFile(const std::string& path) {
  return testing_support::processEventsUntil([&] { return std::filesystem::exists(path); }, 20000);
}

// Lets the polling run for a while, so that a second completed would show.
void letTicksPass() {
  testing_support::processEventsUntil([] { return false; }, 100);
}

// A wrapper polled every 10 ms whose completed events are recorded.
struct Watched {
  std::unique_ptr<NSTask> task = std::make_unique<NSTask>();
  std::shared_ptr<int> completions = std::make_shared<int>(0);
  int32_t status = 0;
  std::string result;

  Watched() {
    task->setPeriod(10);
    task->setCompletedHandler([this, count = completions](NSTask& t) {
      ++*count;
      status = t.terminationStatus();
      result = t.result().bytes();
    });
  }
  bool waitForCompletion() {
    return testing_support::processEventsUntil([&] { return *completions > 0; }, 20000);
  }
};

// A child that, once its trap is set, writes `ready`; on SIGTERM it writes
// "term" into `marker` and ends.
Arguments trapChild(const std::string& marker, const std::string& ready) {
  return shell("trap 'printf term > \"$1\"; exit 0' TERM; : > \"$2\"; while :; do sleep 0.01; done", {marker, ready});
}

// A child that waits until `go` exists, then writes "done".
Arguments waitingChild(const std::string& go) {
  return shell("while [ ! -e \"$1\" ]; do sleep 0.01; done; printf done", {go});
}

class NSTaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PluginHost::resetForTesting();
    PluginHost::setLibraryFolders({BLOCKBRIDGE_FOLDER});
    ASSERT_TRUE(PluginHost::load("libBlockBridge.so"));
  }
  void TearDown() override { PluginHost::resetForTesting(); }

  testing_support::TempDir folder_;
};

TEST_F(NSTaskTest, EachChildCompletesOnceWithItsStatusAndWholeOutput) {
  std::string script = folder_.file("count-arguments");
  std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$#\"\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const std::string name =
      "Gr\xC3\xBC\xC3\x9F"
      "e/\xE3\x82\xAB\xE3\x83\xBC\xE3\x83\x89.jpg";  // Grüße/カード.jpg
  const std::string mebibyte(1 << 20, 'x');

  const struct {
    const char* child;
    std::string path;
    Arguments args;
    int32_t status;
    std::string result;  // for a failed start: a part of it
  } cases[] = {
      {"true", kShell, shell("true"), 0, ""},
      {"both streams", kShell, shell("printf a; printf b >&2; printf c"), 0, "abc"},
      {"exit 3", kShell, shell("exit 3"), 3, ""},
      {"SIGTERM", kShell, shell("kill -TERM $$"), 15, ""},
      {"no file", folder_.file("missing"), shell("true"), -128, "No such file or directory"},
      {"nil arguments", script, std::nullopt, 0, "0"},
      {"non-ASCII argument", kShell, shell("printf '%s' \"$1\"", {name}), 0, name},
      {"1 MiB of output", kShell, shell("head -c 1048576 /dev/zero | tr '\\0' x"), 0, mebibyte},
  };
  for (const auto& c : cases) {
    for (bool wait : {false, true}) {
      SCOPED_TRACE(std::string(c.child) + (wait ? ", waiting" : ", polled"));
      Watched watched;
      watched.task->launch(framework::String(c.path), c.args, wait);
      if (wait || c.status == -128)
        EXPECT_EQ(*watched.completions, 1);  // before launch returned
      else
        ASSERT_TRUE(watched.waitForCompletion());
      letTicksPass();
      EXPECT_EQ(*watched.completions, 1);
      EXPECT_EQ(watched.status, c.status);
      if (c.status == -128)
        EXPECT_NE(watched.result.find(c.result), std::string::npos) << watched.result;
      else
        EXPECT_TRUE(watched.result == c.result) << watched.result.substr(0, 80);
      EXPECT_EQ(watched.task->result().encoding(), framework::TextEncoding::UTF8);
      EXPECT_FALSE(watched.task->isRunning());
      EXPECT_EQ(watched.task->processIdentifier(), 0);
    }
  }
}

TEST_F(NSTaskTest, WhileAChildRunsItsResultsAreNotThereYet) {
  Watched watched;
  std::string go = folder_.file("go");
  watched.task->launch(kShell, waitingChild(go), false);
  EXPECT_EQ(watched.task->terminationStatus(), -1);
  EXPECT_EQ(watched.task->result().bytes(), "");
  EXPECT_TRUE(watched.task->isRunning());
  EXPECT_GT(watched.task->processIdentifier(), 0);
  EXPECT_EQ(watched.task->mode(), framework::Timer::Mode::Multiple);

  std::ofstream(go) << "";
  ASSERT_TRUE(watched.waitForCompletion());
  EXPECT_EQ(watched.status, 0);
  EXPECT_EQ(watched.result, "done");
  EXPECT_EQ(watched.task->mode(), framework::Timer::Mode::Off);
}

TEST_F(NSTaskTest, ASecondLaunchAsksTheFirstChildToEndAndReportsOnlyTheSecond) {
  Watched watched;
  std::string marker = folder_.file("marker"), ready = folder_.file("ready");
  watched.task->launch(kShell, trapChild(marker, ready), false);
  ASSERT_TRUE(waitForFile(ready));

  watched.task->launch(kShell, shell("printf second"), false);
  ASSERT_TRUE(watched.waitForCompletion());
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return readFile(marker) == "term"; }, 20000));
  letTicksPass();
  EXPECT_EQ(*watched.completions, 1);
  EXPECT_EQ(watched.result, "second");
}

TEST_F(NSTaskTest, TerminateStopsThePollingButKeepsTheTask) {
  Watched watched;
  std::string marker = folder_.file("marker"), ready = folder_.file("ready");
  watched.task->launch(kShell, trapChild(marker, ready), false);
  ASSERT_TRUE(waitForFile(ready));
  int32_t pid = watched.task->processIdentifier();

  watched.task->terminate();
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return readFile(marker) == "term"; }, 20000));
  EXPECT_TRUE(testing_support::processEventsUntil([&] { return !watched.task->isRunning(); }, 20000));
  letTicksPass();
  EXPECT_EQ(*watched.completions, 0);
  EXPECT_EQ(watched.task->processIdentifier(), pid);
  EXPECT_EQ(watched.task->terminationStatus(), -1);
}

TEST_F(NSTaskTest, DestroyingARunningWrapperAsksTheChildToEnd) {
  Watched watched;
  std::string marker = folder_.file("marker"), ready = folder_.file("ready");
  watched.task->launch(kShell, trapChild(marker, ready), false);
  ASSERT_TRUE(waitForFile(ready));

  watched.task.reset();
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return readFile(marker) == "term"; }, 20000));
  letTicksPass();
  EXPECT_EQ(*watched.completions, 0);
}

TEST_F(NSTaskTest, ALaunchWithoutWaitingLocksItsDelegateUntilCompletion) {
  Watched watched;
  std::string go = folder_.file("go");
  watched.task->launch(kShell, waitingChild(go), false);
  auto* block = static_cast<BlockBridgeBlock*>(watched.task->completionBlock());
  ASSERT_NE(block, nullptr);
  void* delegate = block->delegate;
  EXPECT_EQ(PluginHost::lockCount(delegate), 1);

  std::ofstream(go) << "";
  ASSERT_TRUE(watched.waitForCompletion());
  EXPECT_EQ(watched.task->completionBlock(), nullptr);
  EXPECT_EQ(PluginHost::lockCount(delegate), 0);
  EXPECT_EQ(framework::Delegate::fromHandle(delegate), nullptr);
}

TEST_F(NSTaskTest, ABlockCalledAfterItsWrapperHasGoneDoesNothing) {
  void* runtime = dlopen("libBlocksRuntime.so.0", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(runtime, nullptr);
  auto copyBlock = reinterpret_cast<void* (*)(const void*)>(dlsym(runtime, "_Block_copy"));
  auto releaseBlock = PluginHost::bindAs<BlockBridgeReleaseBlockFunction>(BLOCKBRIDGE_RELEASE_BLOCK);

  Watched watched;
  std::string go = folder_.file("go");
  watched.task->launch(kShell, waitingChild(go), false);
  void* kept = copyBlock(watched.task->completionBlock());  // native code keeps the block
  void* delegate = static_cast<BlockBridgeBlock*>(kept)->delegate;
  watched.task.reset();
  EXPECT_EQ(PluginHost::lockCount(delegate), 1);

  reinterpret_cast<void (*)(void*, void*)>(static_cast<BlockBridgeBlock*>(kept)->invoke)(kept, nullptr);
  EXPECT_EQ(*watched.completions, 0);
  releaseBlock(kept);
  EXPECT_EQ(PluginHost::lockCount(delegate), 0);
  std::ofstream(go) << "";
  dlclose(runtime);
}

// A stand-in module under BlockBridge's name that counts its calls.
struct CountingBridge {
  static inline int creates = 0;
  static inline int releases = 0;
  static inline int block = 0;
  static void* create(void*) {
    ++creates;
    return &block;
  }
  static void release(const void*) { ++releases; }
};

TEST_F(NSTaskTest, WaitingMakesNoBlock) {
  PluginHost::resetForTesting();
  static const PluginMethodEntry methods[] = {
      {reinterpret_cast<void*>(&CountingBridge::create),
       nullptr,
       "CreateBlock( theDelegate as Object ) as Ptr",
       64,
       {0, 0}},
      {reinterpret_cast<void*>(&CountingBridge::release), nullptr, "ReleaseBlock( theBlock as Ptr )", 64, {0, 0}},
  };
  static const PluginModuleDefinition module{13, "BlockBridge", methods, 2, {0}};
  PluginHost::registerModule(&module);
  CountingBridge::creates = CountingBridge::releases = 0;

  Watched watched;
  watched.task->launch(kShell, shell("true"), true);
  EXPECT_EQ(CountingBridge::creates, 0);
  watched.task->launch(kShell, shell("true"), false);
  EXPECT_EQ(CountingBridge::creates, 1);
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return *watched.completions == 2; }, 20000));
  EXPECT_EQ(CountingBridge::releases, 1);
}

TEST_F(NSTaskTest, WithoutThePluginALaunchStillCompletes) {
  PluginHost::resetForTesting();
  framework::SystemLog::Capture log;
  for (int i = 0; i < 2; ++i) {
    Watched watched;
    watched.task->launch(kShell, shell("printf polled"), false);
    EXPECT_EQ(watched.task->completionBlock(), nullptr);
    ASSERT_TRUE(watched.waitForCompletion());
    EXPECT_EQ(watched.result, "polled");
  }
  int mentions = 0;
  for (const std::string& line : log.lines()) mentions += line.find("BlockBridge") != std::string::npos;
  // Logged once per process, at the first launch without the plug-in; no
  // other test of this program launches without it, so only a repeated run
  // of this one finds it logged already.
  static int runs = 0;
  EXPECT_EQ(mentions, ++runs == 1 ? 1 : 0);
}

}  // namespace
