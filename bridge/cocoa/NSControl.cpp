/*
 * Hosts a native control in a canvas and carries its action back to C++. Open creates the control
 * and a target object and enters both in the process-wide maps; Close undoes this. When the
 * control fires, the runtime calls DispatchHandleAction on the target, which finds the callback by
 * the target's address and so reaches HandleAction and then Action. The maps hold plain addresses
 * and wrapper pointers, so entries must go before the objects they name.
 */
#include "bridge/cocoa/NSControl.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/UnhandledException.h"
#include "platform/runtime/Registry.h"

namespace {

constexpr int32_t kWidthAndHeightSizable = 2 | 16;

uintptr_t keyOf(const native::Object* object) { return reinterpret_cast<uintptr_t>(object); }

// The implementation of "action:": the callback the target's entry holds.
native::Value DispatchHandleAction(const native::Value& self, native::SEL, const native::Arguments&) {
  const auto& targets = NSControl::TargetMap();
  auto it = targets.find(reinterpret_cast<uintptr_t>(self.pointerValue()));
  // A target without an entry belongs to a control that has closed, so the action is dropped.
  if (it == targets.end()) return native::Value();
  const NSControl::ActionCallback callback = it->second;  // the entry may go while it runs
  callback();
  return native::Value();
}

// Gives nil when the class pair cannot be allocated, for instance because the name is taken, or
// when the method cannot be added. The encoding "v@:@" describes a void method taking self, the
// selector and one object, the sender.
native::ClassRecord* MakeTargetClass(const std::string& name, const std::string& superclassName) {
  native::ClassRecord* cls = native::allocateClassPair(native::classNamed(superclassName), name);
  if (!cls) return nullptr;
  native::registerClassPair(cls);
  return native::addMethod(cls, "action:", "v@:@", DispatchHandleAction) ? cls : nullptr;
}

native::Object* Allocate(native::ClassRecord* cls) { return cls ? Mervane2015::alloc(cls) : nullptr; }

native::Object* Allocate(const std::string& className) { return Allocate(native::classNamed(className)); }

}  // namespace

NSControl::NSControl(QWidget* parent) : Canvas(parent) {}

NSControl::~NSControl() {
  // Either pointer being set means Close has not finished its work. Virtual calls made from here
  // reach NSControl's own versions, since the subclass part is already destroyed.
  if (id_ || TargetID_) raiseClose();
}

std::unordered_map<uintptr_t, NSControl::ActionCallback>& NSControl::targetMap() {
  // Allocated once and never deleted, so controls closed during process exit still find a live
  // map. The same holds for controlMap.
  static auto* map = new std::unordered_map<uintptr_t, ActionCallback>;
  return *map;
}

std::unordered_map<uintptr_t, NSControl*>& NSControl::controlMap() {
  static auto* map = new std::unordered_map<uintptr_t, NSControl*>;
  return *map;
}

native::ClassRecord* NSControl::TargetClass() {
  // The initialiser runs once, so a failure is logged once and nil stays the answer for the rest
  // of the process.
  static native::ClassRecord* cls = [] {
    native::ClassRecord* made = MakeTargetClass("NSControlTarget", "NSObject");
    if (!made) framework::SystemLog::log("NSControl.TargetClass the class NSControlTarget could not be made");
    return made;
  }();
  return cls;
}

NSControl* NSControl::FindByID(native::Object* control) {
  const auto& controls = controlMap();
  auto it = controls.find(keyOf(control));
  return it == controls.end() ? nullptr : it->second;
}

std::string NSControl::ownClassName() const {
  // Type information gives the dynamic class only after construction, which holds when Open calls
  // this. "app::MyButton" is shortened to "MyButton"; if demangling fails the mangled name is
  // used. The demangled buffer comes from malloc, hence std::free.
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  const size_t colons = name.rfind("::");
  return colons == std::string::npos ? name : name.substr(colons + 2);
}

framework::String NSControl::NSClassName() { return framework::String(); }

native::Object* NSControl::CreateSubview(const Mervane2015::TQRect64& frame) {
  return createSubviewHandler_ ? createSubviewHandler_(*this, frame) : nullptr;
}

void NSControl::Action() {
  if (actionHandler_) actionHandler_(*this);
}

void NSControl::HandleAction() {
  // Actions are ignored while the canvas is hidden. The guard runs Action so that its exceptions
  // are handled there.
  if (!isHidden()) framework::UnhandledException::guard([this] { Action(); });
}

void NSControl::Open() {
  const Mervane2015::TQRect64 frame = Mervane2015::NSMakeRect(0, 0, double(width()), double(height()));
  std::string name = NSClassName().toUTF8();
  if (name.empty()) name = ownClassName();
  id_ = Mervane2015::initWithFrame(Allocate(name), frame);
  // Without a native control nothing is registered and the open handler does not run.
  if (!id_) return;
  // Called once id_ is set, so the handler can place the control inside the view it answers.
  native::Object* view = CreateSubview(frame);
  if (!view) view = id_;
  native::guardedSend(handle(), "addSubview:", {view});
  // The inserted view and the control may be different objects, and both must follow the canvas's
  // size.
  native::guardedSend(view, "setAutoresizingMask:", {kWidthAndHeightSizable});
  native::guardedSend(id_, "setAutoresizingMask:", {kWidthAndHeightSizable});
  TargetID_ = Mervane2015::init(Allocate(TargetClass()));
  native::guardedSend(id_, "setAction:", {native::selectorNamed("action:")});
  // A Cocoa control does not retain its target, so TargetID_ must stay owned here until Close has
  // cleared it.
  native::guardedSend(id_, "setTarget:", {TargetID_});
  // The callback captures this wrapper, so the entry must not outlive it. With no target class the
  // control still opens, but its actions go nowhere.
  if (TargetID_) targetMap()[keyOf(TargetID_)] = [this] { HandleAction(); };
  controlMap()[keyOf(id_)] = this;
  // Runs last, so the handler sees a finished control that FindByID can already find.
  if (openHandler_) openHandler_(*this);
}

void NSControl::Close() {
  // Runs first, while the native control is still there to be read, and also when opening made
  // none.
  if (closeHandler_) closeHandler_(*this);
  controlMap().erase(keyOf(id_));
  targetMap().erase(keyOf(TargetID_));
  // No action may reach the released target.
  if (id_) {
    native::guardedSend(id_, "setTarget:", {nullptr});
    native::guardedSend(id_, "setAction:", {native::SEL(nullptr)});
  }
  if (TargetID_) {
    Mervane2015::release(TargetID_);
    // Cleared after release so that the destructor does not close a second time.
    TargetID_ = nullptr;
  }
  if (id_) {
    Mervane2015::release(id_);
    id_ = nullptr;
  }
}

bool NSControl::KeyDown(const std::string&) { return false; }

void NSControl::KeyUp(const std::string&) {}

void NSControl::Paint(const framework::ui::GraphicsPtr&, const std::vector<QRect>&) {}

native::Object* NSControl::Cell() const { return id_ ? native::guardedSend(id_, "cell").object() : nullptr; }

bool NSControl::IsFlipped() const { return id_ && native::guardedSend(id_, "isFlipped").boolValue(); }

bool NSControl::autoresizesSubviews() const {
  return id_ && native::guardedSend(id_, "autoresizesSubviews").boolValue();
}

double NSControl::doubleValue() const { return id_ ? native::guardedSend(id_, "doubleValue").doubleValue() : 0; }

void NSControl::setDoubleValue(double value) {
  if (id_) native::guardedSend(id_, "setDoubleValue:", {value});
}

framework::ui::RectPtr NSControl::Frame() const { return tarnwell::frameRect(id_); }

void NSControl::setFrame(const Mervane2015::TQRect64& frame) {
  if (id_) Mervane2015::setFrame(id_, frame);
}

framework::String NSControl::StringValue() const {
  if (!id_) return framework::String();
  return Mervane2015::textOf(native::guardedSend(id_, "stringValue").object());
}

void NSControl::setStringValue(const framework::String& text) {
  const Mervane2015::TemporaryString string(text);
  native::guardedSend(id_, "setStringValue:", {string.get()});
}

int32_t NSControl::Operator_Compare(const NSControl* other) const {
  if (!other) return 1;
  // A wrapper without a native control counts as address 0: two such wrappers compare equal, and
  // one sorts below any open control.
  const uintptr_t mine = keyOf(id_);
  const uintptr_t theirs = keyOf(other->id_);
  if (mine == theirs) return 0;
  return mine < theirs ? -1 : 1;
}
