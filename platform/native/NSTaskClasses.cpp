// "NSTask", "NSPipe" and "NSFileHandle": the messages the program sends them.
#include "platform/native/NSTaskClasses.h"

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSFileHandle.h"
#include "platform/native/NSPipe.h"
#include "platform/native/NSTask.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace {

// A pipe argument: nil or an NSPipe.
NSPipe* pipeArgument(const Value& value, SEL cmd) {
  // Nil becomes a null pipe, which the task's setters take as clearing the redirection.
  if (value.isNil()) return nullptr;
  auto* pipe = value.objectAs<NSPipe>();
  // The exception has to leave this function, as a null result would pass for nil.
  if (!pipe) raiseNativeException(kNSInvalidArgumentException, selectorName(cmd) + ": the argument is no pipe");
  return pipe;
}

// An argument array: nil or an NSArray of NSStrings.
std::vector<std::string> argumentTexts(const Value& value, SEL cmd) {
  std::vector<std::string> texts;
  if (value.isNil()) return texts;
  auto* array = value.objectAs<corefoundation::ArrayObject>();
  if (!array) raiseNativeException(kNSInvalidArgumentException, selectorName(cmd) + ": the argument is no array");
  for (corefoundation::CFTypeRef element : array->values()) {
    // The first element that is no string ends the conversion. The setter runs only after the
    // whole array has been converted, so a rejected array leaves the task's earlier arguments in
    // place.
    if (!isString(element))
      raiseNativeException(kNSInvalidArgumentException, selectorName(cmd) + ": an argument is no string");
    texts.push_back(stringText(element));
  }
  return texts;
}

void registerTask() {
  // The closing lambda makes the instances. NSPipe is registered with one as well, NSFileHandle
  // without.
  ClassRecord* cls = registerClass(NSTask::classRecord(), "NSObject", [] { return new NSTask(); });
  addInstanceMethod(cls, "setLaunchPath:", "v@:@", [](NSTask* self, const Value& path) {
    self->setLaunchPath(stringArgument(path, selectorNamed("setLaunchPath:")));
  });
  addInstanceMethod(cls, "launchPath", "@@:", [](NSTask* self) { return makeString(self->launchPath()); });
  addInstanceMethod(cls, "setArguments:", "v@:@", [](NSTask* self, const Value& arguments) {
    self->setArguments(argumentTexts(arguments, selectorNamed("setArguments:")));
  });
  addInstanceMethod(cls, "setStandardOutput:", "v@:@", [](NSTask* self, const Value& pipe) {
    self->setStandardOutput(pipeArgument(pipe, selectorNamed("setStandardOutput:")));
  });
  addInstanceMethod(cls, "setStandardError:", "v@:@", [](NSTask* self, const Value& pipe) {
    self->setStandardError(pipeArgument(pipe, selectorNamed("setStandardError:")));
  });
  // A failed or repeated launch raises from here to the sender; there is no result to check.
  addInstanceMethod(cls, "launch", "v@:", [](NSTask* self) { self->launch(); });
  addInstanceMethod(cls, "isRunning", "B@:", [](NSTask* self) { return self->isRunning(); });
  addInstanceMethod(cls, "processIdentifier", "i@:", [](NSTask* self) { return self->processIdentifier(); });
  addInstanceMethod(cls, "terminate", "v@:", [](NSTask* self) { self->terminate(); });
  // Blocks the calling thread for as long as the child runs.
  addInstanceMethod(cls, "waitUntilExit", "v@:", [](NSTask* self) { self->waitUntilExit(); });
  // Raises unless the task was launched and has ended, so the sender calls waitUntilExit or checks
  // isRunning first.
  addInstanceMethod(cls, "terminationStatus", "i@:", [](NSTask* self) { return self->terminationStatus(); });
}

void registerPipe() {
  ClassRecord* cls = registerClass(NSPipe::classRecord(), "NSObject", [] { return new NSPipe(); });
  // The new pipe's first reference is handed to the autorelease pool, so a caller that keeps the
  // pipe has to retain it.
  addClassMethod(cls, "pipe", "@#:", [](ClassRecord*) { return autoreleased(new NSPipe()); });
  // The pipe owns its reading handle.
  addInstanceMethod(cls, "fileHandleForReading", "@@:", [](NSPipe* self) { return self->fileHandleForReading(); });
}

void registerFileHandle() {
  // With no lambda to make instances, a handle reaches the program through a pipe's
  // fileHandleForReading.
  ClassRecord* cls = registerClass(NSFileHandle::classRecord(), "NSObject");
  addInstanceMethod(cls, "readDataToEndOfFile", "@@:", [](NSFileHandle* self) {
    QByteArray bytes = self->readDataToEndOfFile();
    // CFDataCreate copies the bytes, so the local array may go at the end of the call. Its result
    // carries a reference of its own, which autoreleased() gives up for the sender.
    return autoreleased(
        corefoundation::CFDataCreate(nullptr, reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size()));
  });
}

}  // namespace

void registerTaskClasses() {
  registerTask();
  registerPipe();
  registerFileHandle();
}

}  // namespace native
