#include "bridge/cf/CFType.h"

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFBoolean.h"
#include "bridge/cf/CFData.h"
#include "bridge/cf/CFDate.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CFTimeZone.h"
#include "bridge/cf/CFURL.h"
#include "bridge/cf/TypeDispatch.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFTimeZone.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/framework/Collection.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FolderItem.h"

namespace cf = corefoundation;

CFType::CFType(cf::CFTypeRef ref, bool retain) : mHandle(ref) {
  if (retain && ref) cf::CFRetain(ref);
}

CFType::~CFType() {
  if (mHandle) cf::CFRelease(mHandle);
}

cf::CFTypeRef CFType::requireHandle(const char* operation) const {
  if (!mHandle) throw framework::NilObjectException(std::string(operation) + ": the wrapper holds no object");
  return mHandle;
}

uint32_t CFType::Hash() const { return uint32_t(cf::CFHash(requireHandle("CFType.Hash"))); }

int32_t CFType::TypeID() const { return int32_t(cf::CFGetTypeID(requireHandle("CFType.TypeID"))); }

framework::String CFType::stringDescription() const {
  cf::CFStringRef description = cf::CFCopyDescription(requireHandle("CFType.stringDescription"));
  return CFString(description, false).StringValue();
}

framework::String CFType::typeDescription() const {
  cf::CFStringRef description = cf::CFCopyTypeIDDescription(cf::CFTypeID(TypeID()));
  return CFString(description, false).StringValue();
}

namespace {

// Rule 2 of the conversion: a colour goes in as its framework text form.
CFTypePtr stringOf(const framework::Variant& value) {
  if (value.kind() == framework::Variant::Kind::Color) return std::make_shared<CFString>(value.colorValue().toText());
  return std::make_shared<CFString>(value.stringValue());
}

}  // namespace

CFTypePtr CFType::CreateWithVariant(const framework::Variant& value) {
  using Kind = framework::Variant::Kind;
  if (value.kind() == Kind::Boolean) return std::make_shared<CFBoolean>(value.booleanValue());
  if (value.isText() || value.kind() == Kind::Color) return stringOf(value);
  if (value.kind() == Kind::Date) return std::make_shared<CFDate>(value.dateValue());
  if (value.isNumeric()) return std::make_shared<CFNumber>(value);
  if (value.kind() != Kind::Object) return nullptr;
  if (auto dictionary = value.objectAs<framework::Dictionary>()) return CFDictionary::CreateWithDictionary(dictionary);
  if (auto collection = value.objectAs<framework::Collection>()) return std::make_shared<CFArray>(collection);
  if (auto item = value.objectAs<framework::FolderItem>()) return CFURL::CreateWithFolderitem(item);
  return nullptr;
}

framework::Variant CFType::CreateVariant(cf::CFTypeRef ref, bool retain) {
  if (!ref) return framework::Variant();
  const cf::CFTypeID type = cf::CFGetTypeID(ref);
  switch (type) {
    case cf::kCFStringTypeID: return CFString(ref, retain).StringValue();
    case cf::kCFDataTypeID: return CFData(ref, retain).StringValue();
    case cf::kCFNumberTypeID: return CFNumber(ref, retain).NumberValue();
    case cf::kCFBooleanTypeID: return CFBoolean(ref, retain).BooleanValue();
    case cf::kCFDictionaryTypeID: return CFDictionary(ref, retain).DictionaryValue();
    case cf::kCFArrayTypeID: return CFArray(ref, retain).CollectionValue();
    case cf::kCFTimeZoneTypeID: return CFTimeZone(ref, retain).Name();
    case cf::kCFURLTypeID: return CFURL(ref, retain).GetString()->StringValue();
    case cf::kCFDateTypeID: return CFDate(ref, retain).DateValue();
    default: break;
  }
  if (CoreFoundation::ColorReader reader = CoreFoundation::colorReaderFor(type)) return reader(ref, retain);
  CFType consumed(ref, retain);  // gives back the caller's reference when retain is false
  return framework::Variant();
}

namespace CoreFoundation {

cf::CFTypeRef requireWrapper(const CFTypePtr& wrapper, const char* operation) {
  if (!wrapper) throw framework::NilObjectException(std::string(operation) + ": nil wrapper");
  if (!wrapper->Handle()) throw framework::NilObjectException(std::string(operation) + ": the wrapper holds no object");
  return wrapper->Handle();
}

}  // namespace CoreFoundation
