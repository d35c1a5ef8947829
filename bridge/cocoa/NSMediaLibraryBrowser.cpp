#include "bridge/cocoa/NSMediaLibraryBrowser.h"

#include "platform/runtime/Registry.h"

namespace {

constexpr const char* kBrowserClass = "NSMediaLibraryBrowserController";

}  // namespace

namespace NSMediaLibraryBrowser {

native::Object* sharedBrowser() {
  return native::guardedSendToClass(kBrowserClass, "sharedMediaLibraryBrowserController").object();
}

bool available() { return native::classNamed(kBrowserClass) != nullptr; }

void togglePanel() { native::guardedSend(sharedBrowser(), "togglePanel:", {nullptr}); }

void setMediaLibraries(int32_t mask) { native::guardedSend(sharedBrowser(), "setMediaLibraries:", {mask}); }

bool visible() { return native::guardedSend(sharedBrowser(), "isVisible").boolValue(); }

void setVisible(bool visible) { native::guardedSend(sharedBrowser(), "setVisible:", {visible}); }

}  // namespace NSMediaLibraryBrowser
