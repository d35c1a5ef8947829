/*
 * Answers questions about a bundle from two sources. The identifier and the data symbols come from
 * Core Foundation, after bundleRef has checked the type of the handle, while the information
 * queries return fixed results and never look at the handle.
 */
#include "bridge/cf/CFBundle.h"

#include "platform/corefoundation/CFBundle.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

namespace {

cf::CFBundleRef bundleRef(cf::CFTypeRef ref, const char* operation) {
  auto* bundle = cf::cf_cast<cf::BundleObject>(ref);
  if (!bundle) throw framework::TypeMismatchException(std::string(operation) + ": the object is no bundle");
  return bundle;
}

}  // namespace

CFStringPtr CFBundle::Identifier() const {
  cf::CFStringRef identifier =
      cf::CFBundleGetIdentifier(bundleRef(requireHandle("CFBundle.Identifier"), "CFBundle.Identifier"));
  // The identifier is borrowed from the bundle, so the wrapper takes a reference of its own.
  return CFString::Create(identifier, true);
}

framework::Variant CFBundle::ValueForInfoDictionaryKey(const framework::String&) const { return framework::Variant(); }
CFURLPtr CFBundle::URL() const { return nullptr; }
framework::String CFBundle::HelpBookName() const { return framework::String(); }
framework::String CFBundle::Version() const { return framework::String(); }
framework::String CFBundle::Name() const { return framework::String(); }
framework::String CFBundle::LocalizedString(const framework::String&, const framework::String& value,
                                            const framework::String&) const {
  // The caller's fallback text comes back whatever the key and table are.
  return value;
}

void* CFBundle::DataPointerForName(const framework::String& symbolName) const {
  cf::CFBundleRef bundle = bundleRef(requireHandle("CFBundle.DataPointerForName"), "CFBundle.DataPointerForName");
  CFString name(symbolName);
  if (!name.Handle()) return nullptr;
  // The result is the address of the symbol's storage, not its content; a caller after a
  // constant's value has to dereference it, as CFDictionary::GetkValue does.
  return cf::CFBundleGetDataPointerForName(bundle, static_cast<cf::CFStringRef>(name.Handle()));
}

framework::String CFBundle::GetInfoString() const { return framework::String(); }
framework::String CFBundle::ShortVersionString() const { return framework::String(); }
framework::String CFBundle::ExecutableName() const { return framework::String(); }

std::shared_ptr<CFBundle> CFBundle::MainBundle() {
  return std::make_shared<CFBundle>(cf::CFBundleGetMainBundle(), true);
}

CFStringPtr CFBundle::CarbonIdentifier() {
  // A local static is initialised once even when threads race, and callers share this single
  // wrapper.
  static const CFStringPtr identifier = std::make_shared<CFString>(framework::String("com.apple.Carbon"));
  return identifier;
}

int32_t CFBundle::CFBundleGetTypeID() { return int32_t(cf::CFBundleGetTypeID()); }
