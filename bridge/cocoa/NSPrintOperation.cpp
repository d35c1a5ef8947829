/*
 * Creates, configures and runs print operations by message, and brings the end of a run on a
 * window back to the C++ wrapper that started it. The factories answer a wrapper only when AppKit
 * gives an operation. For a run on a window, configureDelegate makes the run-time class once,
 * gives the wrapper one delegate instance and enters it in the dispatcher map; the completion
 * message then looks its receiver up there and calls completed. The destructor removes that entry
 * again. The map and the class pointer are shared by all operations and have no lock, so they
 * belong to one thread.
 */
#include "bridge/cocoa/NSPrintOperation.h"

#include <map>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/native/NSPrintOperation.h"

namespace {

constexpr const char* kOperationClass = "NSPrintOperation";
constexpr const char* kDelegateClass = "NSTQPrintingBridgeDelegate";
constexpr const char* kDidRunSelector = "printOperationDidRun:success:contextInfo:";

// Delegate instance → the wrapper that owns it.
std::map<const native::Object*, std::weak_ptr<NSPrintOperation>>& dispatcher() {
  // The references are weak because an entry is removed only by the wrapper's destructor: a strong
  // one would keep the wrapper alive and that destructor would not run. The map is built at first
  // use.
  static std::map<const native::Object*, std::weak_ptr<NSPrintOperation>> map;
  return map;
}

// Returned by reference so that configureDelegate can fill in the pointer; null means the class
// has not been made yet.
native::ClassRecord*& delegateClass() {
  static native::ClassRecord* cls = nullptr;
  return cls;
}

native::Value sendToClass(const char* selector, const native::Arguments& args = {}) {
  native::registerPrintOperationClass();
  return native::guardedSendToClass(kOperationClass, selector, args);
}

native::Value send(const NSPrintOperation& operation, const char* selector, const native::Arguments& args = {}) {
  return native::guardedSend(operation.ID(), selector, args);
}

NSPrintOperationPtr wrapIfPresent(const native::Value& answer) {
  native::Object* operation = Mervane2015::objectOf(answer);
  // AppKit's answer is borrowed, so the wrapper retains it. make_shared also matters later, since
  // configureDelegate needs a wrapper owned by a shared pointer.
  return operation ? std::make_shared<NSPrintOperation>(operation, true) : nullptr;
}

// The completion AppKit sends to a delegate instance: it reaches the
// wrapper through the receiver alone.
void passOnTheMessage(native::Object* receiver, bool success) {
  // No entry means the wrapper has been destroyed. An entry whose lock fails means its last owner
  // has just gone. Both end quietly, as does an empty handler.
  auto found = dispatcher().find(receiver);
  if (found == dispatcher().end()) return;
  NSPrintOperationPtr wrapper = found->second.lock();  // held until the handler returns
  if (wrapper && wrapper->completed) wrapper->completed(wrapper, success);
}

}  // namespace

NSPrintOperation::NSPrintOperation(native::Object* id, bool retain) : CocoaObject(id, retain) {}

NSPrintOperation::~NSPrintOperation() {
  if (!mOSDelegate) return;
  // The entry goes before the release: once the delegate is freed, its address may be given to a
  // new object, and a stale entry would then match the wrong receiver. The operation itself is
  // left to the base class, whose destructor runs afterwards.
  dispatcher().erase(mOSDelegate);
  Mervane2015::release(mOSDelegate);
  mOSDelegate = nullptr;
}

NSPrintOperationPtr NSPrintOperation::currentOperation() { return wrapIfPresent(sendToClass("currentOperation")); }

NSPrintOperationPtr NSPrintOperation::printOperationWithView(native::Object* view) {
  return wrapIfPresent(sendToClass("printOperationWithView:", {view}));
}

NSPrintOperationPtr NSPrintOperation::printOperationWithViewprintInfo(native::Object* view,
                                                                      const NSPrintInfoPtr& printInfo) {
  if (!printInfo) throw framework::NilObjectException("NSPrintOperation.printOperationWithViewprintInfo no print info");
  return wrapIfPresent(sendToClass("printOperationWithView:printInfo:", {view, printInfo->ID()}));
}

NSPrintOperationPtr NSPrintOperation::PDFOperationWithView(native::Object* view,
                                                           const framework::ui::RectPtr& insideRect,
                                                           const framework::FolderItemPtr& file,
                                                           const NSPrintInfoPtr& printInfo) {
  // All three checks come before any conversion or message, so a missing argument leaves no
  // operation behind.
  if (!insideRect) throw framework::NilObjectException("NSPrintOperation.PDFOperationWithView no rectangle");
  if (!file) throw framework::NilObjectException("NSPrintOperation.PDFOperationWithView no file");
  if (!printInfo) throw framework::NilObjectException("NSPrintOperation.PDFOperationWithView no print info");
  // Left and Top become the origin as they stand, with no flip of y: 10, 20, 300, 400 gives origin
  // (10, 20) and size 300 by 400.
  const native::NSRect32 rect{float(insideRect->Left), float(insideRect->Top), float(insideRect->Width),
                              float(insideRect->Height)};
  // Named so that the native path string lives until the message below has returned.
  Mervane2015::TemporaryString path(framework::String(file->nativePath()));
  return wrapIfPresent(
      sendToClass("PDFOperationWithView:insideRect:toPath:printInfo:",
                  {view, native::Structure::of(native::kNSRectType, rect), path.get(), printInfo->ID()}));
}

// The call returns only when the run is over, so completed and the delegate play no part here.
bool NSPrintOperation::runOperation() { return send(*this, "runOperation").int32Value() & 1; }

void NSPrintOperation::configureDelegate() {
  native::ClassRecord*& cls = delegateClass();
  if (!cls) {
    // Made once per process, since a class name can be registered only once; later calls find the
    // pointer set and skip this block.
    cls = native::allocateClassPair(native::classNamed("NSObject"), kDelegateClass);
    native::registerClassPair(cls);
    // In the type string v is the missing result, the first @ and the colon are the receiver and
    // the selector, and the rest are the message's own arguments. args holds only those, so
    // args[0] is the operation and args[1] the success flag; a message without the flag counts as
    // a failure.
    native::addMethod(cls, kDidRunSelector, "v@:@B@",
                      [](const native::Value& self, native::SEL, const native::Arguments& args) -> native::Value {
                        const bool success = args.size() > 1 && args[1].boolValue();
                        passOnTheMessage(self.object(), success);
                        return native::Value();
                      });
  }
  if (mOSDelegate) return;  // one delegate for every run of the operation
  native::Object* fresh = Mervane2015::alloc(cls);
  mOSDelegate = Mervane2015::init(fresh);
  // shared_from_this requires that a shared pointer already owns the wrapper, so this method
  // cannot be called from a constructor. It yields the base type, hence the cast.
  auto self = std::static_pointer_cast<NSPrintOperation>(shared_from_this());
  dispatcher()[mOSDelegate] = self;
}

void NSPrintOperation::runOperationModalForWindow(framework::ui::Window* window) {
  // The delegate must exist and be listed before the message, because the completion finds its
  // wrapper only through that entry. A second run reuses the same delegate and entry.
  configureDelegate();
  if (!window) throw framework::NilObjectException("NSPrintOperation.runOperationModalForWindow no window");
  // The context pointer stays null: the receiver's address alone identifies the wrapper.
  send(*this, "runOperationModalForWindow:delegate:didRunSelector:contextInfo:",
       {window->handle(), mOSDelegate, native::selectorNamed(kDidRunSelector), native::Value::pointer(nullptr)});
}

NSPrintInfoPtr NSPrintOperation::printInfo() const {
  return std::make_shared<NSPrintInfo>(Mervane2015::objectOf(send(*this, "printInfo")), true);
}

void NSPrintOperation::printInfo(const NSPrintInfoPtr& info) {
  if (!info) throw framework::NilObjectException("NSPrintOperation.printInfo no print info");
  send(*this, "setPrintInfo:", {info->ID()});
}

bool NSPrintOperation::showsPrintPanel() const { return send(*this, "showsPrintPanel").int32Value() & 1; }
void NSPrintOperation::showsPrintPanel(bool shows) { send(*this, "setShowsPrintPanel:", {shows}); }
bool NSPrintOperation::showsProgressPanel() const { return send(*this, "showsProgressPanel").int32Value() & 1; }
void NSPrintOperation::showsProgressPanel(bool shows) { send(*this, "setShowsProgressPanel:", {shows}); }

std::string NSPrintOperation::jobTitle() const {
  return Mervane2015::textOf(Mervane2015::objectOf(send(*this, "jobTitle"))).toUTF8();
}

void NSPrintOperation::jobTitle(const std::string& title) {
  Mervane2015::TemporaryString text{framework::String(title)};
  send(*this, "setJobTitle:", {text.get()});
}

int32_t NSPrintOperation::currentPage() const { return send(*this, "currentPage").int32Value(); }

NSPrintOperation::NSRange NSPrintOperation::pageRange() const {
  // Cleared first, so that an answer without a matching structure gives location 0 and length 0.
  native::NSRange32 range{};
  send(*this, "pageRange").structure().read(range);
  return NSRange{int32_t(range.location), int32_t(range.length)};
}

native::Object* NSPrintOperation::context() const { return Mervane2015::objectOf(send(*this, "context")); }

NSPrintOperation::NSPrintRenderingQuality NSPrintOperation::preferredRenderingQuality() const {
  return NSPrintRenderingQuality(send(*this, "preferredRenderingQuality").int32Value());
}

void NSPrintOperation::onDestinationChange(std::function<void(bool toFile)> changed) {
  // The callback is stored on the native object itself, not sent as a message, and replaces an
  // earlier one. If the wrapper holds nil or an object of another class, the cast gives null and
  // the callback is dropped without an error.
  if (auto* operation = dynamic_cast<native::NSPrintOperation*>(ID()))
    operation->destinationChanged = std::move(changed);
}

NSPrintPanelPtr NSPrintOperation::printPanel() const {
  // Retained by the new wrapper, so the panel stays usable after this operation's wrapper has
  // gone.
  return std::make_shared<NSPrintPanel>(Mervane2015::objectOf(send(*this, "printPanel")), true);
}

void NSPrintOperation::printPanel(const NSPrintPanelPtr& panel) {
  if (!panel) throw framework::NilObjectException("NSPrintOperation.printPanel no print panel");
  send(*this, "setPrintPanel:", {panel->ID()});
}
