#pragma once
// The interface kit's appearance and vibrancy questions (module tarnwell).
// Features are found by presence: a class that exists ("NSVisualEffectView",
// "NSAppearance") or a class that answers a selector. A missing feature
// makes an operation do nothing or answer nil.
#include <cstdint>

#include "platform/framework/String.h"
#include "platform/framework/ui/Window.h"
#include "platform/runtime/Object.h"

namespace tarnwell {

// Cocoa's visual effect materials (1 light, 8 medium light).
using NSVisualEffectMaterial = int32_t;

// A class named "NSVisualEffectView" exists (asked once, then cached).
bool vibrancyAvailable();
// No class named "NSVisualEffectView" exists (its own cache).
bool isTraditionalAqua();
// The font class answers "monospacedDigitSystemFontOfSize:weight:" (asked
// at every call).
bool isElCapitanOrNewer();
// "appearanceNamed:" of the appearance class, nil without the class.
native::Object* appearanceNamed(const framework::String& name);
// "setAppearance:" when the target answers it and the appearance is not nil.
void setAppearance(native::Object* target, native::Object* appearance);
// "effectiveAppearance" when the object answers it, else nil.
native::Object* NSAppearance(native::Object* object);
// The window's appearance by name (setter) and the name of its effective
// appearance ("" when there is none). A nil window raises
// NilObjectException.
void setAppearance(framework::ui::Window* window, const framework::String& name);
framework::String appearance(framework::ui::Window* window);
// Turns on the layer backing of the window's content, then puts a visual
// effect view of the material below every subview of the content view
// (following its size; active always when `keepActive`). Nil, with only the
// layer backing turned on, where there are no effect views.
native::Object* makeVibrant(framework::ui::Window* window, NSVisualEffectMaterial material, bool keepActive);

}  // namespace tarnwell
