/*
 * Keeps a document's file URL and window controllers and answers the native messages that set and
 * read them. The setter lambdas check their argument's type and raise a native exception on a
 * mismatch, then hand over to the C++ methods. Adding a controller links both sides: the document
 * retains it and it is told its document, a link the destructor undoes.
 */
#include "platform/native/NSDocument.h"

#include <algorithm>

#include "platform/corefoundation/CFURL.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSWindow.h"
#include "platform/native/NSWindowController.h"
#include "platform/runtime/Registry.h"

namespace native {

NSDocument::NSDocument() : Object(&classRecord()) {}

NSDocument::~NSDocument() {
  fileURL_.reset();
  for (Object* controller : windowControllers_) {
    // A controller that others retain outlives the document, so it has to forget it here. This
    // must come before the release, which may destroy the controller.
    if (auto* windowController = dynamic_cast<NSWindowController*>(controller)) windowController->forget(this);
    controller->release();
  }
}

void NSDocument::addWindowController(Object* controller) {
  if (!controller) return;
  // A controller added again skips only the retain and the list entry; its document and the
  // window's path below are still set anew.
  if (std::find(windowControllers_.begin(), windowControllers_.end(), controller) == windowControllers_.end()) {
    controller->retain();
    windowControllers_.push_back(controller);
  }
  auto* windowController = dynamic_cast<NSWindowController*>(controller);
  if (!windowController) return;
  windowController->setDocument(this);
  // The nearest Qt sign of the binding: the window's file path.
  auto* window = dynamic_cast<NSWindow*>(windowController->window());
  auto* url = static_cast<corefoundation::CFURLRef>(fileURL_.get());
  // The URL is read at this moment, so it has to be set before the controller is added for the
  // window to get its path.
  if (!window || !window->widget() || !url) return;
  const Owned<corefoundation::StringObject> path(
      corefoundation::CFURLCopyFileSystemPath(url, corefoundation::kCFURLPOSIXPathStyle));
  window->widget()->setWindowFilePath(QString::fromStdString(stringText(path.get())));
}

ClassRecord& NSDocument::classRecord() {
  static ClassRecord record{"NSDocument"};
  return record;
}

void NSDocument::setFileURL(Object* url) {
  // Retaining first keeps the object alive when the URL passed in is the one already held and the
  // reset drops the old reference.
  if (url) url->retain();
  fileURL_.reset(url);
}

void registerDocumentClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  classNamed("NSObject");  // the built-in classes come first
  ClassRecord* cls = registerClass(NSDocument::classRecord(), "NSObject", [] { return new NSDocument(); });
  addInstanceMethod(cls, "setFileURL:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) -> Value {
    auto* document = self.objectAs<NSDocument>();
    if (!document) detail::raiseWrongReceiver(cmd, self);
    Object* url = args.empty() ? nullptr : args[0].object();
    if (url && !corefoundation::cf_cast<corefoundation::URLObject>(url))
      raiseNativeException(kNSInvalidArgumentException, "-[NSDocument setFileURL:]: the argument is no URL");
    document->setFileURL(url);
    return Value();
  });
  addInstanceMethod(cls, "fileURL", "@@:", [](NSDocument* self) { return self->fileURL(); });
  addInstanceMethod(cls, "addWindowController:", "v@:@", [](const Value& self, SEL cmd, const Arguments& args) {
    Object* controller = args.empty() ? nullptr : args[0].object();
    if (controller && !dynamic_cast<NSWindowController*>(controller))
      raiseNativeException(kNSInvalidArgumentException,
                           "-[NSDocument " + selectorName(cmd) + "]: the argument is no window controller");
    self.objectAs<NSDocument>()->addWindowController(controller);
    return Value();
  });
  registerWindowControllerClass();
}

}  // namespace native
