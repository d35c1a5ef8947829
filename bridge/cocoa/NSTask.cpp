#include "bridge/cocoa/NSTask.h"

#include "blockbridge/BlockBridge.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/PluginHost.h"
#include "platform/framework/SystemLog.h"
#include "platform/runtime/Registry.h"

namespace {

using native::Value;

// Every message goes out guarded: a native exception comes back as the
// framework's ObjCException.
Value send(native::Object* receiver, const std::string& selector, const native::Arguments& args = {}) {
  return native::guardedSend(receiver, selector, args);
}

// A new object of the class of that name (alloc, init), owned.
native::Object* makeObject(const std::string& className) {
  return Mervane2015::init(Mervane2015::alloc(native::classNamed(className)));
}

// A new array of NSStrings with the texts as UTF-8, unchanged, owned by the
// current autorelease pool.
native::Object* stringArray(const std::vector<framework::String>& texts) {
  native::Object* array = Mervane2015::NSArrayWithCapacity(int32_t(texts.size()));
  for (const framework::String& text : texts) {
    native::Object* string = Mervane2015::createString(text);
    Mervane2015::NSMutableArrayAddObject(array, string);
    Mervane2015::release(string);
  }
  return array;
}

}  // namespace

NSTask::NSTask() : self_(std::make_shared<NSTask*>(this)) {
  setMode(Mode::Off);
  setPeriod(300);
}

NSTask::~NSTask() {
  self_.reset();
  try {
    cleanUp();
  } catch (const std::exception& e) {
    framework::SystemLog::log(std::string("NSTask.destructor: ") + e.what());
  }
}

void NSTask::launch(const framework::String& path, const std::optional<std::vector<framework::String>>& args,
                    bool waitUntilExit) {
  native::AutoreleasePool pool;
  ++launchNumber_;
  terminationStatus_ = -1;
  result_ = framework::String();
  cleanUp();

  NSTaskRef_ = makeObject("NSTask");
  NSPipeRef_ = makeObject("NSPipe");
  send(NSTaskRef_, "setStandardOutput:", {NSPipeRef_});
  send(NSTaskRef_, "setStandardError:", {NSPipeRef_});
  native::Object* launchPath = Mervane2015::createString(path);
  send(NSTaskRef_, "setLaunchPath:", {launchPath});
  Mervane2015::release(launchPath);
  send(NSTaskRef_, "setArguments:", {stringArray(args ? *args : std::vector<framework::String>())});

  if (!waitUntilExit) makeCompletionBlock();

  try {
    send(NSTaskRef_, "launch");
  } catch (const framework::ObjCException& e) {
    terminationStatus_ = -128;
    result_ = framework::String(e.message());
    cleanUp();
    completed();
    return;
  }

  if (waitUntilExit) {
    send(NSTaskRef_, "waitUntilExit");
    completionHandler(NSTaskRef_);
  } else {
    setMode(Mode::Multiple);
  }
}

void NSTask::terminate() {
  if (NSTaskRef_) send(NSTaskRef_, "terminate");
  if (mode() != Mode::Off) setMode(Mode::Off);
}

bool NSTask::isRunning() { return NSTaskRef_ && send(NSTaskRef_, "isRunning").boolValue(); }

int32_t NSTask::processIdentifier() { return NSTaskRef_ ? send(NSTaskRef_, "processIdentifier").int32Value() : 0; }

void NSTask::completed() {
  if (CompletedHandler handler = completedHandler_) handler(*this);
}

void NSTask::Action() {
  if (NSTaskRef_ && !isRunning()) completionHandler(NSTaskRef_);
}

void NSTask::completionHandler(void* /*task*/) {
  native::AutoreleasePool pool;
  if (NSTaskRef_) terminationStatus_ = send(NSTaskRef_, "terminationStatus").int32Value();
  collectOutput();
  cleanUp();
  completed();
}

// Each failure text replaces the one before it.
void NSTask::collectOutput() {
  if (!NSPipeRef_) {
    terminationStatus_ = -128;
    result_ = framework::String("pipe = nil");
  }
  native::Object* handle = NSPipeRef_ ? Mervane2015::objectOf(send(NSPipeRef_, "fileHandleForReading")) : nullptr;
  if (!handle) {
    terminationStatus_ = -128;
    result_ = framework::String(" FileHandle = nil");
  }
  native::Object* data = handle ? Mervane2015::objectOf(send(handle, "readDataToEndOfFile")) : nullptr;
  if (!data) {
    terminationStatus_ = -128;
    result_ = framework::String(" NSData = nil");
    return;
  }
  int64_t length = send(data, "length").int64Value();
  if (length <= 0) return;
  std::string bytes(size_t(length), '\0');
  send(data, "getBytes:length:", {Value::pointer(bytes.data()), Value::int64(length)});
  result_ = framework::String::fromBytes(std::move(bytes), framework::TextEncoding::UTF8);
}

void NSTask::cleanUp() {
  if (NSTaskRef_) {
    terminate();
    native::Object* task = NSTaskRef_;
    NSTaskRef_ = nullptr;
    Mervane2015::release(task);
  }
  if (NSPipeRef_) {
    native::Object* pipe = NSPipeRef_;
    NSPipeRef_ = nullptr;
    Mervane2015::release(pipe);
  }
  releaseCompletionBlock();
  if (mode() != Mode::Off) setMode(Mode::Off);
}

void NSTask::makeCompletionBlock() {
  namespace PluginHost = framework::PluginHost;
  if (!PluginHost::isBound(BLOCKBRIDGE_CREATE_BLOCK) || !PluginHost::isBound(BLOCKBRIDGE_RELEASE_BLOCK)) {
    static bool logged = false;
    if (!logged)
      framework::SystemLog::log("NSTask.launch: BlockBridge is not loaded; the end of a child is found by polling");
    logged = true;
    return;
  }
  // The block acts only for the child it was made for, and only while its
  // wrapper lives.
  std::weak_ptr<NSTask*> self = self_;
  uint64_t launch = launchNumber_;
  completionDelegate_ = framework::Delegate::create(std::function<void(void*)>([self, launch](void* task) {
    auto wrapper = self.lock();
    if (!wrapper) return;
    NSTask& owner = **wrapper;
    if (owner.launchNumber_ == launch && owner.NSTaskRef_) owner.completionHandler(task);
  }));
  auto createBlock = PluginHost::bindAs<BlockBridgeCreateBlockFunction>(BLOCKBRIDGE_CREATE_BLOCK);
  releaseBlock_ = PluginHost::bindAs<BlockBridgeReleaseBlockFunction>(BLOCKBRIDGE_RELEASE_BLOCK);
  blockPtr_ = createBlock(completionDelegate_->handle());
}

void NSTask::releaseCompletionBlock() {
  if (blockPtr_) {
    void* block = blockPtr_;
    blockPtr_ = nullptr;
    releaseBlock_(block);
  }
  completionDelegate_.reset();
}
