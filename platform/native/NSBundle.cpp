/*
 * Answers the main bundle's identifier and resource path and exposes both as messages returning
 * strings. The identifier is fixed at build time, while the path is asked of the framework at each
 * call and counted.
 */
#include "platform/native/NSBundle.h"

#include <atomic>

#include "BuildConfig.h"
#include "platform/framework/Resources.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace {

// Relaxed order is enough: the number stands alone and guards no other data.
std::atomic<int64_t> lookups{0};

}  // namespace

ClassRecord* NSBundle::classRecord() {
  static ClassRecord record{"NSBundle"};
  return &record;
}

NSBundle::NSBundle() : Object(classRecord()) { makePermanent(); }

NSBundle* NSBundle::mainBundle() {
  static NSBundle* bundle = new NSBundle;
  return bundle;
}

std::string NSBundle::bundleIdentifier() const { return MERROWICK_BUNDLE_IDENTIFIER; }

std::string NSBundle::resourcePath() const {
  // Counts calls made through this method only; code that calls framework::resourcesPath()
  // directly, as the About panel does, leaves the count unchanged.
  lookups.fetch_add(1, std::memory_order_relaxed);
  return framework::resourcesPath();
}

int64_t NSBundle::resourcePathLookups() { return lookups.load(std::memory_order_relaxed); }

void registerBundleClass() {
  ClassRecord* cls = registerClass(NSBundle::classRecord());
  addClassMethod(cls, "mainBundle", "@#:", [](ClassRecord*) { return NSBundle::mainBundle(); });
  addInstanceMethod(cls, "bundleIdentifier",
                    "@@:", [](NSBundle* self) { return makeString(self->bundleIdentifier()); });
  addInstanceMethod(cls, "resourcePath", "@@:", [](NSBundle* self) { return makeString(self->resourcePath()); });
}

}  // namespace native
