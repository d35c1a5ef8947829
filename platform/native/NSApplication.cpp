// "NSApplication": the one application object of the process.
#include "platform/native/ClassList.h"
#include "platform/native/FoundationClasses.h"

namespace native {

namespace {

ClassRecord& applicationRecord() {
  static ClassRecord record{"NSApplication"};
  return record;
}

Object* sharedApplication() {
  static Object* application = [] {
    auto* object = new Object(&applicationRecord());
    object->makePermanent();
    return object;
  }();
  return application;
}

}  // namespace

void registerApplicationClass() {
  ClassRecord* cls = registerClass(applicationRecord(), "NSObject", [] { return sharedApplication(); });
  addClassMethod(cls, "sharedApplication", "@#:", [](ClassRecord*) { return sharedApplication(); });
}

}  // namespace native
