#include "platform/native/ProcessClasses.h"

#include "platform/corefoundation/CFError.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSBundle.h"
#include "platform/native/NSFileManager.h"
#include "platform/native/NSProcessInfo.h"
#include "platform/native/NSRunningApplication.h"
#include "platform/native/NSURLResources.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace {

// The errors the file manager and URLs hand out are Core Foundation errors
// (toll-free "NSError"); their localized description is their text.
void addErrorDescription() {
  using namespace corefoundation;
  CFErrorRef probe = CFErrorCreateWithDescription(nullptr, kCFErrorDomainCocoa, 0, "");
  ClassRecord* cls = probe->classRecord();
  CFRelease(probe);
  if (instanceMethodFor(cls, selectorNamed("localizedDescription"))) return;
  addInstanceMethod(cls, "localizedDescription", "@@:", [](ErrorObject* self) { return makeString(self->text()); });
}

}  // namespace

void registerProcessClasses() {
  // A plain flag, set first: the registry's own start-up may call this
  // while an earlier call is registering.
  static bool registered = false;
  if (registered) return;
  registered = true;
  classNamed("NSObject");  // the built-in classes come first
  registerBundleClass();
  registerRunningApplicationClass();
  registerProcessInfoClass();
  registerFileManagerClass();
  registerURLResourceMethods();
  addErrorDescription();
}

}  // namespace native
