#pragma once
// Method injection (module OSEvents): a framework control answers messages
// that AppKit sends to its native view (the print system's
// knowsPageRange:, rectForPage: and printJobTitle). Registering replaces
// the method of the view's class, once per class and selector, with the
// given implementation, and records which control owns the view; the
// implementation finds its control with findControl.
//
// The replacement acts on the class, so every view of that class answers
// through it; views never registered find no control.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/String.h"
#include "platform/framework/ui/RectControl.h"
#include "platform/runtime/Registry.h"

namespace OSEvents {

// The kinds of a method's result and arguments.
enum valueType : int32_t {
  kVoid = 0,
  kBoolean = 1,
  kObject = 2,
  kRect = 3,
  kRange = 4,
  kSelector = 5,
  kUnsignedLong = 6,
  kPointer = 7,
};

// The type encoding: the result, the receiver (2), the selector (5), then
// the arguments, each kind's text joined ("v", "B", "@", "^^{NSRect}",
// "^^{NSRange}", ":", "L", "@"); a kind outside 0 to 7 adds nothing.
framework::String createFunctionStructure(int32_t returnType, const std::vector<int32_t>& argTypes);

// (The module's `register`, a reserved word in C++.) Replaces the method
// of the control's view class by `implementation` unless that class and
// selector were replaced before, then records the control for its view
// unless the view's entry leads to a control that still exists (an entry
// of a control that has gone is replaced: a new view may have the address
// of a destroyed one). A native exception while asking
// the view for its class leaves as framework::ObjCException, before
// anything is recorded.
void Register(framework::ui::RectControl* control, const framework::String& selector,
              const native::Implementation& implementation, int32_t returnType, const std::vector<int32_t>& argTypes);
// The same for a native view given apart from the control that answers
// for it.
void RegisterView(native::Object* view, framework::ui::RectControl* control, const framework::String& selector,
                  const native::Implementation& implementation, int32_t returnType,
                  const std::vector<int32_t>& argTypes);

// The control registered for the view; nil for a view without an entry
// and for a control that has gone (whose entry is then removed).
framework::ui::RectControl* findControl(const native::Object* view);

// Whether the class and selector have been replaced ("class.selector").
bool isRegistered(const std::string& className, const std::string& selector);

}  // namespace OSEvents
