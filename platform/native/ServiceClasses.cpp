/*
 * Runs the registration function of each service group in one fixed sequence, so that a single
 * call makes all these classes available by name. It keeps no guard of its own: a repeated call
 * goes through the whole sequence again and relies on each function to do nothing the second time.
 */
#include "platform/native/ServiceClasses.h"

#include "platform/native/NSDocument.h"
#include "platform/native/NSDocumentController.h"
#include "platform/native/NSFileManagerServices.h"
#include "platform/native/NSImage.h"
#include "platform/native/NSKeyedArchiverClasses.h"
#include "platform/native/NSPageLayout.h"
#include "platform/native/NSPrintInfo.h"
#include "platform/native/NSPrintOperation.h"
#include "platform/native/NSPrinter.h"
#include "platform/native/NSUserDefaults.h"
#include "platform/native/NSWorkspace.h"
#include "platform/native/NSWorkspaceServices.h"
#include "platform/native/ProcessClasses.h"
#include "platform/native/PropertyListFileMethods.h"

namespace native {

void registerServiceClasses() {
  // Goes first because it asks the registry for NSObject, which brings in the built-in classes
  // before the others register.
  registerProcessClasses();
  registerFileManagerServices();
  registerWorkspaceClass();
  registerWorkspaceServices();
  registerDocumentClass();
  registerDocumentControllerClass();
  registerImageClass();
  registerKeyedArchiveClasses();
  registerPropertyListFileMethods();
  registerPrintInfoClass();
  registerPrinterClass();
  registerPrintOperationClass();
  registerPageLayoutClass();
  registerUserDefaultsClass();
}

}  // namespace native
