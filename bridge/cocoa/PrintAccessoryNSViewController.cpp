/*
 * Builds a view controller class at run time and ties each of its instances to a C++ holder.
 * AppKit calls the three functions installed by madeClass; each looks up the receiver in
 * dispatcher and works on the holder's fields. constructor makes the class before the instance,
 * and enters the holder in the map before sending further messages, so that those functions can
 * already find it.
 */
#include "bridge/cocoa/PrintAccessoryNSViewController.h"

#include <map>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/native/NSSet.h"
#include "platform/native/NSViewController.h"

namespace {

constexpr const char* kInstanceClass = "PrintAccessoryNSViewControllerOSDelegate";
constexpr const char* kPreviewKey = "updatePreview";

// Native instance → the holder that holds it.
std::map<const native::Object*, std::weak_ptr<PrintAccessoryNSViewController>>& dispatcher() {
  // Allocated once and never deleted, so a message that arrives while the process shuts down still
  // finds a usable map.
  static auto* map = new std::map<const native::Object*, std::weak_ptr<PrintAccessoryNSViewController>>;
  return *map;
}

native::ClassRecord*& instanceClass() {
  static native::ClassRecord* cls = nullptr;
  return cls;
}

// The live holder of the receiving instance; nil when there is none.
PrintAccessoryNSViewControllerPtr holderOf(const native::Value& receiver) {
  // The entries are weak, so the map keeps no holder alive; lock gives nil once the holder is
  // gone, and otherwise keeps it alive while the caller uses it.
  auto found = dispatcher().find(receiver.object());
  return found == dispatcher().end() ? nullptr : found->second.lock();
}

native::Value passOnTheMessage(const native::Value& self, native::SEL, const native::Arguments&) {
  PrintAccessoryNSViewControllerPtr holder = holderOf(self);
  if (!holder || !holder->keyPaths) return native::Value();
  return native::Value(holder->keyPaths->ID());
}

native::Value setUpdatePreview(const native::Value& self, native::SEL, const native::Arguments& args) {
  // Only the lowest bit of the argument counts: 1 and 3 give true, 0 and 2 give false. A missing
  // argument also gives false.
  if (PrintAccessoryNSViewControllerPtr holder = holderOf(self))
    holder->updatePreviewValue = !args.empty() && (args[0].int32Value() & 1);
  return native::Value();
}

native::Value updatePreview(const native::Value& self, native::SEL, const native::Arguments&) {
  PrintAccessoryNSViewControllerPtr holder = holderOf(self);
  return native::Value(holder && holder->updatePreviewValue);
}

native::ClassRecord* madeClass() {
  native::ClassRecord*& cls = instanceClass();
  // A class name can be registered only once per process, so later calls return the stored class.
  if (cls) return cls;
  native::registerViewControllerClass();
  cls = native::allocateClassPair(native::classNamed("NSViewController"), kInstanceClass);
  native::registerClassPair(cls);
  // The type strings give the result first, then the receiver (@) and the selector (:). "v@:B"
  // thus returns nothing and takes one boolean.
  native::addMethod(cls, "keyPathsForValuesAffectingPreview", "@@:", passOnTheMessage);
  native::addMethod(cls, "setUpdatePreview:", "v@:B", setUpdatePreview);
  native::addMethod(cls, "updatePreview", "B@:", updatePreview);
  return cls;
}

}  // namespace

PrintAccessoryNSViewController::PrintAccessoryNSViewController(native::Object* instance)
    : CocoaObject(instance, false) {}

PrintAccessoryNSViewController::~PrintAccessoryNSViewController() { keyPaths.reset(); }

PrintAccessoryNSViewControllerPtr PrintAccessoryNSViewController::constructor(native::Object* view,
                                                                              const std::string& title) {
  native::ClassRecord* cls = madeClass();
  native::Object* instance = nullptr;
  // Both messages run inside one guarded call, so a native exception from either leaves as the
  // framework's exception before a holder exists.
  native::guardedCall([&] {
    native::Object* fresh = native::sendMessage(native::Value(cls), "alloc").object();
    instance = native::sendMessage(fresh, "init").object();
  });
  auto holder = std::make_shared<PrintAccessoryNSViewController>(instance);
  // If an address is reused by a new instance, this assignment replaces the stale entry of the
  // ended holder.
  dispatcher()[holder->ID()] = holder;
  // The size is read before the frame is changed: a 300 × 200 view at (20, 40) ends up at (0, 0),
  // still 300 × 200.
  const framework::ui::RectPtr frame = tarnwell::frameRect(view);
  tarnwell::setFrame(view, 0, 0, frame->Width, frame->Height);
  native::guardedSend(holder->ID(), "setView:", {view});
  if (!title.empty()) {
    Mervane2015::TemporaryString text{framework::String(title)};
    native::guardedSend(holder->ID(), "setTitle:", {text.get()});
  }
  Mervane2015::TemporaryString key{framework::String(kPreviewKey)};
  native::Object* set = native::guardedSendToClass("NSSet", "setWithObject:", {key.get()}).object();
  // setWithObject: answers a set the caller does not own, hence true here, whereas the instance
  // from alloc is passed to the base with false.
  holder->keyPaths = std::make_shared<CocoaObject>(set, true);
  return holder;
}

void PrintAccessoryNSViewController::updatePrintPreview() {
  // The message ends in setUpdatePreview above, which stores the flipped value. Assigning the
  // field directly would bypass key-value observing.
  native::guardedSend(ID(), "setUpdatePreview:", {!updatePreviewValue});
}
