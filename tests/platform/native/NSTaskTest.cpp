// Foundation's task and pipe through the native registry, as the program's
// process wrapper sends them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

using native::Value;

// A task whose two streams go into one pipe.
struct Child {
  // Both come from alloc and init, so this struct owns a reference to each until its destructor.
  Value task;
  Value pipe;

  // Only sets the task up; launch is separate so that a test can ask about the state before it.
  // The program's name is not among the arguments.
  Child(const std::string& path, const std::vector<std::string>& arguments) {
    task = native::sendMessage(native::sendMessage(native::classNamed("NSTask"), "alloc"), "init");
    pipe = native::sendMessage(native::sendMessage(native::classNamed("NSPipe"), "alloc"), "init");
    // With both streams in one pipe, a shell's error message shows up in output() too.
    native::sendMessage(task, "setStandardOutput:", {pipe});
    native::sendMessage(task, "setStandardError:", {pipe});
    native::sendMessage(task, "setLaunchPath:", {native::makeString(path)});
    // The array and the strings are autoreleased, so a test opens its pool before it makes a
    // Child.
    Value array = native::sendMessage(native::classNamed("NSMutableArray"), "array");
    for (const std::string& argument : arguments)
      native::sendMessage(array, "addObject:", {native::makeString(argument)});
    native::sendMessage(task, "setArguments:", {array});
  }
  // Does not wait for the program, which may still be running when the task is released.
  ~Child() {
    native::sendMessage(task, "release");
    native::sendMessage(pipe, "release");
  }

  void launch() { native::sendMessage(task, "launch"); }
  bool isRunning() { return native::sendMessage(task, "isRunning").boolValue(); }
  int32_t status() { return native::sendMessage(task, "terminationStatus").int32Value(); }
  int32_t pid() { return native::sendMessage(task, "processIdentifier").int32Value(); }
  // Reads to the end of the stream, so it returns only once the child has closed its side. Call it
  // after launch.
  std::string output() {
    Value handle = native::sendMessage(pipe, "fileHandleForReading");
    auto* data = native::sendMessage(handle, "readDataToEndOfFile").objectAs<corefoundation::DataObject>();
    // The marker tells a failed read apart from a program that printed nothing.
    return data ? std::string(data->bytes().begin(), data->bytes().end()) : "<no data>";
  }
};

// A child that has ended but has not been reaped keeps its /proc entry, so this is true only after
// both.
bool processGone(int32_t pid) { return !std::filesystem::exists("/proc/" + std::to_string(pid)); }

TEST(NativeTask, RunsTheProgramFileAtThePathOnly) {
  native::AutoreleasePool pool;
  {
    Child child("/bin/sh", {"-c", "printf ok"});
    child.launch();
    EXPECT_EQ(child.output(), "ok");
    EXPECT_EQ(child.status(), 0);
  }
  // A bare name is a file of the working directory, never one found on PATH.
  testing_support::TempDir folder;
  auto previous = std::filesystem::current_path();
  // The working directory belongs to the whole process, so it is put back at the end of the test,
  // before the temporary folder goes.
  std::filesystem::current_path(folder.path());
  {
    Child child("sh", {"-c", "true"});
    // Caught by hand because both the name and the reason of the exception are checked.
    try {
      child.launch();
      ADD_FAILURE() << "sh was found on PATH";
    } catch (const native::NativeException& e) {
      EXPECT_EQ(e.name(), native::kNSInvalidArgumentException);
      EXPECT_NE(e.reason().find("No such file or directory"), std::string::npos) << e.reason();
    }
  }
  {
    // The temporary stream closes at the end of the statement, so the script is complete before it
    // is made executable and launched.
    std::ofstream(folder.file("local")) << "#!/bin/sh\nprintf local\n";
    std::filesystem::permissions(folder.file("local"), std::filesystem::perms::owner_all);
    Child child("local", {});
    child.launch();
    EXPECT_EQ(child.output(), "local");
  }
  std::filesystem::current_path(previous);
}

TEST(NativeTask, StatusAndIdentifierAnswerAfterTheEnd) {
  native::AutoreleasePool pool;
  Child child("/bin/sh", {"-c", "exit 4"});
  EXPECT_EQ(child.pid(), 0);
  EXPECT_THROW(child.status(), native::NativeException);  // not launched
  child.launch();
  int32_t pid = child.pid();
  EXPECT_GT(pid, 0);
  // Without this wait the shell could still be running when the checks below ask for its status.
  native::sendMessage(child.task, "waitUntilExit");
  EXPECT_FALSE(child.isRunning());
  EXPECT_EQ(child.status(), 4);
  EXPECT_EQ(child.pid(), pid);
  EXPECT_THROW(child.launch(), native::NativeException);  // a task runs once
}

TEST(NativeTask, ReleasingARunningTaskLeavesTheChildToEndAndBeReaped) {
  native::AutoreleasePool pool;
  testing_support::TempDir folder;
  std::string go = folder.file("go");
  int32_t pid = 0;
  {
    // With sh -c the first argument after the script becomes $0, so the path needs no quoting
    // inside the script. The loop keeps the child alive until that file exists.
    Child child("/bin/sh", {"-c", "while [ ! -e \"$0\" ]; do sleep 0.01; done", go});
    child.launch();
    pid = child.pid();
    ASSERT_TRUE(child.isRunning());
  }  // released without waiting
  EXPECT_FALSE(processGone(pid));
  // Creating the file ends the child's loop. The task object is already gone, so the reaping must
  // happen without it.
  std::ofstream(go) << "";
  EXPECT_TRUE(testing_support::processEventsUntil([&] { return processGone(pid); }, 10000));
}

TEST(NativeTask, WrongArgumentsRaiseTheNativeException) {
  native::AutoreleasePool pool;
  Value task = native::sendMessage(native::sendMessage(native::classNamed("NSTask"), "alloc"), "init");
  // An array holding a number is wrong for all three setters: it is neither a pipe nor a string,
  // and its element is not a string argument.
  Value notAString = native::sendMessage(native::classNamed("NSMutableArray"), "array");
  native::sendMessage(notAString, "addObject:", {native::boxed(Value(int32_t(3)))});
  EXPECT_THROW(native::sendMessage(task, "setArguments:", {notAString}), native::NativeException);
  EXPECT_THROW(native::sendMessage(task, "setStandardOutput:", {notAString}), native::NativeException);
  EXPECT_THROW(native::sendMessage(task, "setLaunchPath:", {notAString}), native::NativeException);
  native::sendMessage(task, "release");
}

}  // namespace
