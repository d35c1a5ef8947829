#include "platform/native/NSProcessInfo.h"

#include "BuildConfig.h"
#include "platform/runtime/Registry.h"

namespace native {

static_assert(MERROWICK_PLATFORM_LEVEL_MAJOR > 10 ||
                  (MERROWICK_PLATFORM_LEVEL_MAJOR == 10 && MERROWICK_PLATFORM_LEVEL_MINOR >= 11),
              "the reported platform level is at least 10.11.0");

ClassRecord* NSProcessInfo::classRecord() {
  static ClassRecord record{"NSProcessInfo"};
  return &record;
}

NSProcessInfo::NSProcessInfo() : Object(classRecord()) { makePermanent(); }

NSProcessInfo* NSProcessInfo::processInfo() {
  static NSProcessInfo* info = new NSProcessInfo;
  return info;
}

NSOperatingSystemVersion NSProcessInfo::operatingSystemVersion() const {
  return {MERROWICK_PLATFORM_LEVEL_MAJOR, MERROWICK_PLATFORM_LEVEL_MINOR, MERROWICK_PLATFORM_LEVEL_PATCH};
}

void registerProcessInfoClass() {
  ClassRecord* cls = registerClass(NSProcessInfo::classRecord());
  addClassMethod(cls, "processInfo", "@#:", [](ClassRecord*) { return NSProcessInfo::processInfo(); });
  addInstanceMethod(cls, "operatingSystemVersion", "{NSOperatingSystemVersion=qqq}@:", [](NSProcessInfo* self) {
    return Structure::of("NSOperatingSystemVersion", self->operatingSystemVersion());
  });
}

}  // namespace native
