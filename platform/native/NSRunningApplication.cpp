/*
 * Provides the single object that stands for the current application and answers its name from the
 * build configuration. The registration function makes both available as messages, wrapping the
 * name in a native string.
 */
#include "platform/native/NSRunningApplication.h"

#include "BuildConfig.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"

namespace native {

ClassRecord* NSRunningApplication::classRecord() {
  static ClassRecord record{"NSRunningApplication"};
  return &record;
}

NSRunningApplication::NSRunningApplication() : Object(classRecord()) { makePermanent(); }

// The object is made on the first call and marked permanent by its constructor, so callers may
// keep the pointer without retaining it.
NSRunningApplication* NSRunningApplication::currentApplication() {
  static NSRunningApplication* application = new NSRunningApplication;
  return application;
}

std::string NSRunningApplication::localizedName() const { return MERROWICK_DISPLAY_NAME; }

void registerRunningApplicationClass() {
  ClassRecord* cls = registerClass(NSRunningApplication::classRecord());
  addClassMethod(cls, "currentApplication",
                 "@#:", [](ClassRecord*) { return NSRunningApplication::currentApplication(); });
  addInstanceMethod(cls, "localizedName",
                    "@@:", [](NSRunningApplication* self) { return makeString(self->localizedName()); });
}

}  // namespace native
