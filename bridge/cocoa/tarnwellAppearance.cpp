/*
 * Queries and changes the look of windows through AppKit, testing for classes or selectors first
 * so that a system without them yields nil, an empty text or no change. The window functions
 * reject a nil window through checked, then work on the native handle. makeVibrant puts an effect
 * view behind the window's content.
 */
#include "bridge/cocoa/tarnwellAppearance.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/tarnwellGeometry.h"
#include "bridge/cocoa/tarnwellWindow.h"
#include "platform/framework/Exceptions.h"
#include "platform/runtime/Registry.h"

namespace tarnwell {

namespace {

constexpr const char* kEffectViewClass = "NSVisualEffectView";

// 0 not asked yet, 1 true, 2 false.
bool cachedClassTest(int32_t& cache, bool wantPresent) {
  // With the class present, wantPresent true stores 1 and false stores 2. Each caller owns its
  // cache, so the two opposite answers never mix, and the lookup runs once for each.
  if (cache == 0) cache = (native::classNamed(kEffectViewClass) != nullptr) == wantPresent ? 1 : 2;
  return cache == 1;
}

framework::ui::Window* checked(framework::ui::Window* window, const char* operation) {
  if (!window) throw framework::NilObjectException(std::string(operation) + " the window is nil");
  return window;
}

}  // namespace

bool vibrancyAvailable() {
  static int32_t cache = 0;
  return cachedClassTest(cache, true);
}

bool isTraditionalAqua() {
  static int32_t cache = 0;
  return cachedClassTest(cache, false);
}

// The selector arrived with OS X 10.11, so its presence stands in for a version check.
bool isElCapitanOrNewer() { return classRespondsToSelector("NSFont", "monospacedDigitSystemFontOfSize:weight:"); }

native::Object* appearanceNamed(const framework::String& name) {
  if (!native::classNamed("NSAppearance")) return nullptr;
  Mervane2015::TemporaryString text(name);
  return native::guardedSendToClass("NSAppearance", "appearanceNamed:", {text.get()}).object();
}

void setAppearance(native::Object* target, native::Object* appearance) {
  // A nil appearance, such as one from a system without NSAppearance, leaves the target's current
  // look alone instead of clearing it.
  if (appearance && respondsToSelector(target, "setAppearance:"))
    native::guardedSend(target, "setAppearance:", {appearance});
}

native::Object* NSAppearance(native::Object* object) {
  if (!respondsToSelector(object, "effectiveAppearance")) return nullptr;
  return native::guardedSend(object, "effectiveAppearance").object();
}

void setAppearance(framework::ui::Window* window, const framework::String& name) {
  setAppearance(checked(window, "tarnwell.appearance")->handle(), appearanceNamed(name));
}

framework::String appearance(framework::ui::Window* window) {
  native::Object* current = NSAppearance(checked(window, "tarnwell.appearance")->handle());
  if (!current) return framework::String("");
  return Mervane2015::textOf(native::guardedSend(current, "name").object());
}

native::Object* makeVibrant(framework::ui::Window* window, NSVisualEffectMaterial material, bool keepActive) {
  // Layer backing is switched on before the class test, so it stays on even when nil is returned.
  setWantsLayer(checked(window, "tarnwell.makeVibrant"), true);
  if (!native::classNamed(kEffectViewClass)) return nullptr;
  native::Object* effect = initWithFrame(kEffectViewClass, 0, 0, window->QWidget::width(), window->QWidget::height());
  native::guardedSend(effect, "setMaterial:", {material});
  if (keepActive) native::guardedSend(effect, "setState:", {int32_t(1)});
  native::Object* content = reinterpret_cast<native::Object*>(contentView(window));
  // Position -1 is AppKit's "below"; with no sibling named, the effect view goes beneath all
  // existing subviews and does not cover them.
  native::guardedSend(content, "addSubview:positioned:relativeTo:", {effect, int32_t(-1), native::Value()});
  // 18 is 2 (flexible width) plus 16 (flexible height), so the view follows the content view when
  // the window is resized.
  native::guardedSend(effect, "setAutoresizingMask:", {int32_t(18)});
  native::guardedSend(effect, "setNeedsDisplay:", {true});
  return effect;
}

}  // namespace tarnwell
