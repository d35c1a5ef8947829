#include "platform/native/NSDocument.h"

#include "platform/corefoundation/CFURL.h"
#include "platform/runtime/Registry.h"

namespace native {

NSDocument::NSDocument() : Object(&classRecord()) {}

NSDocument::~NSDocument() {
  if (fileURL_) fileURL_->release();
}

ClassRecord& NSDocument::classRecord() {
  static ClassRecord record{"NSDocument"};
  return record;
}

void NSDocument::setFileURL(Object* url) {
  if (url) url->retain();
  if (fileURL_) fileURL_->release();
  fileURL_ = url;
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
}

}  // namespace native
