/*
 * Serves a fixed set of four bundles: three system ones and the application's own. Each is a
 * function-local static, built on first use and made permanent, so callers borrow the pointer and
 * never own it. Lookup by identifier walks the four, and the system flag given at construction
 * decides whether a bundle answers data symbols.
 */
#include "platform/corefoundation/CFBundle.h"

#include "BuildConfig.h"
#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/ConstantTable.h"
#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

namespace {

BundleObject* makePermanentBundle(const char* identifier, bool system) {
  auto* bundle = new BundleObject(identifier, system);
  // The callers keep this pointer in a static for the rest of the process; permanence makes a
  // stray CFRelease harmless to it.
  bundle->makePermanent();
  return bundle;
}

CFBundleRef carbonBundle() {
  static BundleObject* const bundle = makePermanentBundle("com.apple.Carbon", true);
  return bundle;
}

CFBundleRef cocoaBundle() {
  static BundleObject* const bundle = makePermanentBundle("com.apple.Cocoa", true);
  return bundle;
}

CFBundleRef appKitBundle() {
  static BundleObject* const bundle = makePermanentBundle("com.apple.AppKit", true);
  return bundle;
}

}  // namespace

BundleObject::BundleObject(const std::string& identifier, bool system)
    : CFObject(&cfTypeClass(), kCFBundleTypeID),
      identifier_(CFStringMakeConstant(identifier.c_str())),
      system_(system) {}

// Gives, for example, "<CFBundle 0x...> (com.apple.Cocoa)".
std::string BundleObject::description() const { return CFObject::description() + " (" + identifier_->utf8() + ")"; }

CFTypeID CFBundleGetTypeID() { return kCFBundleTypeID; }

CFBundleRef CFBundleGetMainBundle() {
  static BundleObject* const bundle = makePermanentBundle(MERROWICK_BUNDLE_IDENTIFIER, false);
  return bundle;
}

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef identifier) {
  if (!identifier)
    raiseNativeException(kNSInvalidArgumentException, "CFBundleGetBundleWithIdentifier: NULL identifier");
  // The list is built before the first comparison, so one lookup creates all four bundles. The
  // system bundles come first and would win if the main bundle had the same identifier.
  for (CFBundleRef bundle : {carbonBundle(), cocoaBundle(), appKitBundle(), CFBundleGetMainBundle()})
    if (bundle->identifier()->isEqual(*identifier)) return bundle;
  return nullptr;
}

CFStringRef CFBundleGetIdentifier(CFBundleRef bundle) {
  if (!bundle) raiseNativeException(kNSInvalidArgumentException, "CFBundleGetIdentifier: NULL bundle");
  return bundle->identifier();
}

void* CFBundleGetDataPointerForName(CFBundleRef bundle, CFStringRef symbolName) {
  if (!bundle || !symbolName)
    raiseNativeException(kNSInvalidArgumentException, "CFBundleGetDataPointerForName: NULL argument");
  // The main bundle answers NULL without a look at the constant table, even for a name the table
  // holds.
  return bundle->isSystem() ? constantSymbolAddress(symbolName->utf8()) : nullptr;
}

}  // namespace corefoundation
