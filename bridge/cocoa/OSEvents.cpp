#include "bridge/cocoa/OSEvents.h"

#include <set>
#include <unordered_map>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/Exceptions.h"

namespace OSEvents {

namespace {

std::set<std::string>& registeredEvents() {
  static auto* events = new std::set<std::string>;
  return *events;
}

std::unordered_map<uintptr_t, framework::ui::WeakControlRef>& instanceMap() {
  static auto* map = new std::unordered_map<uintptr_t, framework::ui::WeakControlRef>;
  return *map;
}

uintptr_t keyOf(const native::Object* view) { return reinterpret_cast<uintptr_t>(view); }

const char* encodingOf(int32_t kind) {
  switch (kind) {
    case kVoid: return "v";
    case kBoolean: return "B";
    case kObject: return "@";
    case kRect: return "^^{NSRect}";
    case kRange: return "^^{NSRange}";
    case kSelector: return ":";
    case kUnsignedLong: return "L";
    case kPointer: return "@";
    default: return "";
  }
}

}  // namespace

framework::String createFunctionStructure(int32_t returnType, const std::vector<int32_t>& argTypes) {
  std::string types = std::string(encodingOf(returnType)) + encodingOf(kObject) + encodingOf(kSelector);
  for (int32_t kind : argTypes) types += encodingOf(kind);
  return framework::String(types);
}

void Register(framework::ui::RectControl* control, const framework::String& selector,
              const native::Implementation& implementation, int32_t returnType, const std::vector<int32_t>& argTypes) {
  if (!control) throw framework::NilObjectException("OSEvents.register the control is nil");
  RegisterView(control->handle(), control, selector, implementation, returnType, argTypes);
}

void RegisterView(native::Object* view, framework::ui::RectControl* control, const framework::String& selector,
                  const native::Implementation& implementation, int32_t returnType,
                  const std::vector<int32_t>& argTypes) {
  native::ClassRecord* cls = native::guardedSend(view, "class").classValue();
  const framework::String name = Mervane2015::textOf(native::guardedSend(view, "className").object());
  if (!cls) throw framework::NilObjectException("OSEvents.register the view is nil");
  const std::string key = name.toUTF8() + "." + selector.toUTF8();
  if (!registeredEvents().count(key)) {
    native::replaceMethod(cls, selector.toUTF8(), createFunctionStructure(returnType, argTypes).toUTF8(),
                          implementation);
    registeredEvents().insert(key);
  }
  // An entry whose control has gone gives way: a new view may have the
  // address of one destroyed before.
  auto& map = instanceMap();
  auto it = map.find(keyOf(view));
  if (it == map.end())
    map.emplace(keyOf(view), framework::ui::WeakControlRef(control));
  else if (!it->second.value())
    it->second = framework::ui::WeakControlRef(control);
}

framework::ui::RectControl* findControl(const native::Object* view) {
  auto& map = instanceMap();
  auto it = map.find(keyOf(view));
  if (it == map.end()) return nullptr;
  if (framework::ui::RectControl* control = it->second.value()) return control;
  map.erase(it);
  return nullptr;
}

bool isRegistered(const std::string& className, const std::string& selector) {
  return registeredEvents().count(className + "." + selector) != 0;
}

}  // namespace OSEvents
