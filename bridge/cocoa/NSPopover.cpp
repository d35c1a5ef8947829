#include "bridge/cocoa/NSPopover.h"

#include <algorithm>
#include <string>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/tarnwellAppearance.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/UnhandledException.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

namespace {

constexpr const char* kDelegateClassName = "MySimplePopoverViewDelegate";
constexpr const char* kVibrantDark = "NSAppearanceNameVibrantDark";
constexpr const char* kAqua = "NSAppearanceNameAqua";

std::vector<NSPopover*>& listed() {
  static auto* list = new std::vector<NSPopover*>;
  return *list;
}

native::Object* made(const char* className) {
  return Mervane2015::init(Mervane2015::alloc(native::classNamed(className)));
}

}  // namespace

// The delegate methods: each finds the window whose delegate object
// received the call.
struct PopoverDelegateCalls {
  static NSPopover* windowOf(const native::Value& delegate) {
    for (NSPopover* window : listed())
      if (window->NSPopOverDelegateRef && window->NSPopOverDelegateRef == delegate.object()) return window;
    return nullptr;
  }
  static native::Implementation sendWDSC(int32_t code) {
    return [code](const native::Value& self, native::SEL, const native::Arguments&) {
      if (NSPopover* window = windowOf(self)) window->sendWillDidShowClose(code);
      return native::Value();
    };
  }
  static native::Value impl_ShouldClose(const native::Value& self, native::SEL, const native::Arguments&) {
    NSPopover* window = windowOf(self);
    return native::Value(window ? window->sendShouldClose() : false);
  }
  static native::Value impl_Detach(const native::Value&, native::SEL, const native::Arguments&) {
    return native::Value();
  }
};

native::ClassRecord* NSPopover::delegateClass() {
  static native::ClassRecord* cls = [] {
    native::ClassRecord* made = native::allocateClassPair(native::classNamed("NSObject"), kDelegateClassName);
    if (!made) {
      framework::SystemLog::log(std::string("NSPopover.Constructor the class name ") + kDelegateClassName +
                                " is taken: popovers have no delegate");
      return made;
    }
    native::registerClassPair(made);
    native::addProtocol(made, native::protocolNamed("NSPopoverDelegate"));
    native::addMethod(made, "detachableWindowForPopover:", "@@:@", PopoverDelegateCalls::impl_Detach);
    native::addMethod(made, "popoverShouldClose:", "B@:@", PopoverDelegateCalls::impl_ShouldClose);
    native::addMethod(made, "popoverDidClose:", "v@:@", PopoverDelegateCalls::sendWDSC(3));
    native::addMethod(made, "popoverDidShow:", "v@:@", PopoverDelegateCalls::sendWDSC(1));
    native::addMethod(made, "popoverWillClose:", "v@:@", PopoverDelegateCalls::sendWDSC(2));
    native::addMethod(made, "popoverWillShow:", "v@:@", PopoverDelegateCalls::sendWDSC(0));
    return made;
  }();
  return cls;
}

const std::vector<NSPopover*>& NSPopover::dispatchList() { return listed(); }

NSPopover::NSPopover(QWidget* parent) : Window(parent) {
  setVisible(false);
  NSPopOverRef = made("NSPopover");
  contentViewControllerRef = made("NSViewController");
  native::guardedSend(NSPopOverRef, "setContentViewController:", {contentViewControllerRef});
  if (native::ClassRecord* cls = delegateClass()) NSPopOverDelegateRef = Mervane2015::init(Mervane2015::alloc(cls));
  native::guardedSend(NSPopOverRef, "setDelegate:", {NSPopOverDelegateRef});
  listed().push_back(this);
}

NSPopover::~NSPopover() {
  // A window being destroyed is listed no more; a listed one never is.
  auto& list = listed();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (NSPopOverRef) Mervane2015::release(NSPopOverRef);
  if (NSPopOverDelegateRef) Mervane2015::release(NSPopOverDelegateRef);
  if (contentViewControllerRef) Mervane2015::release(contentViewControllerRef);
  NSPopOverRef = NSPopOverDelegateRef = contentViewControllerRef = nullptr;
}

void NSPopover::sendWillDidShowClose(int32_t code) {
  switch (code) {
    case 0: WillShow(); break;
    case 1: DidShow(); break;
    case 2: WillClose(); break;
    case 3: {
      DidClose();
      auto& list = listed();
      auto it = std::find(list.begin(), list.end(), this);
      if (it != list.end()) list.erase(it);
      close();
      deleteLater();  // after the event that closed the popover has returned
      break;
    }
    default: break;
  }
}

bool NSPopover::sendShouldClose() {
  bool keep = true;  // a failing handler keeps the popover open
  framework::UnhandledException::guard([&] { keep = BlockClose(); });
  return !keep;
}

void NSPopover::showPopover(framework::ui::RectControl* control, uint32_t edge) {
  showRelativeToRect(control ? control->handle() : nullptr, tarnwell::boundsRect(control), edge);
}

void NSPopover::showRelativeToRect(native::Object* view, const framework::ui::RectPtr& rect, uint32_t edge) {
  native::Object* content = native::guardedSend(handle(), "contentView").object();
  native::guardedSend(contentViewControllerRef, "setView:", {content});
  const tarnwell::TWRect32 r = tarnwell::rectOf(tarnwell::TWMakeRect(rect));
  native::guardedSend(NSPopOverRef, "showRelativeToRect:ofView:preferredEdge:",
                      {native::Structure::of(native::kNSRectType,
                                             native::NSRect32{r.origin.x, r.origin.y, r.size.width, r.size.height}),
                       view, edge});
}

void NSPopover::closePopover(bool) {
  if (NSPopOverRef) native::guardedSend(NSPopOverRef, "close");
  close();
}

void NSPopover::handlerClosePopover() { closePopover(false); }

void NSPopover::Deactivate() {
  if (!NSPopOverRef) close();
}

bool NSPopover::animates() const { return native::guardedSend(NSPopOverRef, "animates").boolValue(); }

void NSPopover::setAnimates(bool animates) { native::guardedSend(NSPopOverRef, "setAnimates:", {animates}); }

int32_t NSPopover::behavior() const { return native::guardedSend(NSPopOverRef, "behavior").int32Value(); }

void NSPopover::setBehavior(int32_t behavior) { native::guardedSend(NSPopOverRef, "setBehavior:", {behavior}); }

framework::ui::SizePtr NSPopover::contentSize() const {
  if (!NSPopOverRef) return std::make_shared<framework::ui::Size>(0, 0);
  const native::NSSize32 size =
      native::geometryArgument<native::NSSize32>(native::guardedSend(NSPopOverRef, "contentSize"), native::kNSSizeType);
  return tarnwell::VelaSize(tarnwell::TWMakeSize(size.width, size.height));
}

void NSPopover::setContentSize(const framework::ui::SizePtr& size) {
  if (!size) throw framework::NilObjectException("NSPopover.contentSize the size is nil");
  const tarnwell::TWSize32 s = tarnwell::sizeOf(tarnwell::TWMakeSize(size->Width, size->Height));
  native::guardedSend(NSPopOverRef, "setContentSize:",
                      {native::Structure::of(native::kNSSizeType, native::NSSize32{s.width, s.height})});
  if (width() != size->Width) resize(size->Width, height());
  if (height() != size->Height) resize(width(), size->Height);
}

bool NSPopover::shown() const { return native::guardedSend(NSPopOverRef, "isShown").boolValue(); }

framework::String NSPopover::Appearance() const {
  if (tarnwell::vibrancyAvailable()) {
    native::Object* appearance = tarnwell::NSAppearance(NSPopOverRef);
    return appearance ? Mervane2015::textOf(native::guardedSend(appearance, "name").object()) : framework::String();
  }
  return native::guardedSend(NSPopOverRef, "appearance").int32Value() == 1 ? kVibrantDark : kAqua;
}

void NSPopover::setAppearance(const framework::String& name) {
  if (tarnwell::vibrancyAvailable()) {
    tarnwell::setAppearance(NSPopOverRef, tarnwell::appearanceNamed(name));
    return;
  }
  native::guardedSend(NSPopOverRef, "setAppearance:", {name == framework::String(kVibrantDark) ? 1 : 0});
}
