/*
 * Passes sliders and objects to the native side through the runtime's guarded calls, testing each
 * for nil first.
 */
#include "bridge/cocoa/NS.h"

#include "platform/corefoundation/CFBase.h"
#include "platform/framework/Exceptions.h"
#include "platform/runtime/Registry.h"

namespace NS {

void IntValue(framework::ui::Slider* slider, int32_t value) {
  if (!slider) throw framework::NilObjectException("NS.IntValue the slider is nil");
  native::guardedSend(slider->handle(), "setIntValue:", {value});
}

intptr_t PtrToInt(native::Object* object, bool retain) {
  // Nil leaves before CFRetain, which must not be given a null reference.
  if (!object) return 0;
  if (retain) native::guardedCall([object] { corefoundation::CFRetain(object); });
  return reinterpret_cast<intptr_t>(object);
}

}  // namespace NS
