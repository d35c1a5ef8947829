#pragma once
// The program's About panel behind -orderFrontStandardAboutPanel: of the
// application (see NSApplication.h for what it shows).
#include "platform/framework/Localized.h"

namespace native {

FRAMEWORK_K(kAboutPanelVersion, "NSApplication.kAboutPanelVersion", "Version <version>")

// Opens the panel, or brings the open one to the front with fresh texts;
// nothing without a GUI application.
void orderFrontAboutPanel();

}  // namespace native
