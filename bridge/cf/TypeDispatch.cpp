#include "bridge/cf/TypeDispatch.h"

#include <map>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFBoolean.h"
#include "bridge/cf/CFBundle.h"
#include "bridge/cf/CFData.h"
#include "bridge/cf/CFDate.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CFTimeZone.h"
#include "bridge/cf/CFURL.h"

namespace cf = corefoundation;

namespace CoreFoundation {

namespace {

struct Registry {
  std::map<cf::CFTypeID, WrapperMaker> makers;
  std::map<cf::CFTypeID, ColorReader> colorReaders;
};

Registry& registry() {
  static Registry r;
  return r;
}

template <class T>
CFTypePtr make(cf::CFTypeRef ref, bool retain) {
  return std::make_shared<T>(ref, retain);
}

// The wrapper classes of this library, by type id.
CFTypePtr makeBuiltIn(cf::CFTypeID type, cf::CFTypeRef ref, bool retain) {
  switch (type) {
    case cf::kCFStringTypeID: return make<CFString>(ref, retain);
    case cf::kCFDataTypeID: return make<CFData>(ref, retain);
    case cf::kCFNumberTypeID: return make<CFNumber>(ref, retain);
    case cf::kCFTimeZoneTypeID: return make<CFTimeZone>(ref, retain);
    case cf::kCFBooleanTypeID: return make<CFBoolean>(ref, retain);
    case cf::kCFURLTypeID: return make<CFURL>(ref, retain);
    case cf::kCFDictionaryTypeID: return make<CFDictionary>(ref, retain);
    case cf::kCFBundleTypeID: return make<CFBundle>(ref, retain);
    case cf::kCFArrayTypeID: return make<CFArray>(ref, retain);
    case cf::kCFDateTypeID: return make<CFDate>(ref, retain);
    default: return nullptr;
  }
}

}  // namespace

void registerWrapperMaker(cf::CFTypeID typeID, WrapperMaker maker) { registry().makers[typeID] = std::move(maker); }

void registerColorReader(cf::CFTypeID typeID, ColorReader reader) {
  registry().colorReaders[typeID] = std::move(reader);
}

WrapperMaker wrapperMakerFor(cf::CFTypeID typeID) {
  auto it = registry().makers.find(typeID);
  return it == registry().makers.end() ? WrapperMaker() : it->second;
}

ColorReader colorReaderFor(cf::CFTypeID typeID) {
  auto it = registry().colorReaders.find(typeID);
  return it == registry().colorReaders.end() ? ColorReader() : it->second;
}

}  // namespace CoreFoundation

CFTypePtr CFType::CreateCorrectWrapper(cf::CFTypeRef ref, bool retain) {
  if (!ref) return nullptr;
  const cf::CFTypeID type = cf::CFGetTypeID(ref);
  if (CFTypePtr wrapper = CoreFoundation::makeBuiltIn(type, ref, retain)) return wrapper;
  if (CoreFoundation::WrapperMaker maker = CoreFoundation::wrapperMakerFor(type)) return maker(ref, retain);
  return std::make_shared<CFType>(ref, retain);
}

framework::Variant CFType::CreateCorrectCFType(cf::CFTypeRef ref, bool retain) {
  return framework::Variant(CreateCorrectWrapper(ref, retain));
}
