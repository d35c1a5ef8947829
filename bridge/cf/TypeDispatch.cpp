/*
 * Decides which wrapper class and which framework value belong to a Core Foundation type, and
 * converts framework values the other way. From a reference, CFType looks in the built-in table
 * first and then in the registry, which other libraries fill through the register functions.
 * Towards Core Foundation there are two parallel routes: CreateWithVariant yields wrappers,
 * createValueRef yields bare owned references and recurses through nested dictionaries and
 * collections. Ownership runs through all of it: retain true leaves the caller's reference alone,
 * false takes it over.
 */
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
using V = framework::Variant;

namespace CoreFoundation {

namespace {

// Keyed by type id; wrapper makers and colour readers are separate maps, so a type may have either
// one without the other.
struct Registry {
  std::map<cf::CFTypeID, WrapperMaker> makers;
  std::map<cf::CFTypeID, ColorReader> colorReaders;
};

Registry& registry() {
  // A function-local static is constructed on first use, so registering works even from another
  // file's static initializer, whatever the initialization order.
  static Registry r;
  return r;
}

// Gives the wrapper constructors one common signature, so that they fit the wrap pointer of the
// table.
template <class T>
CFTypePtr make(cf::CFTypeRef ref, bool retain) {
  return std::make_shared<T>(ref, retain);
}

// The wrapper classes of this library: a new wrapper class is added here.
struct BuiltInType {
  cf::CFTypeID typeID;
  // The wrapper of a reference of the type (ref, retain).
  CFTypePtr (*wrap)(cf::CFTypeRef ref, bool retain);
  // The framework value of a reference of the type; with retain false the
  // caller's reference is consumed. Nil for a type no value stands for.
  framework::Variant (*value)(cf::CFTypeRef ref, bool retain);
};

// What read(ref) gives, the caller's reference given back afterwards when
// retain is false (also when the reading raises).
template <class Read>
V consumed(cf::CFTypeRef ref, bool retain, Read&& read) {
  // With retain true this holds nil and releases nothing. With false it releases the reference
  // when the function ends, which is after the result has been built.
  const native::Owned<native::Object> givenBack(retain ? nullptr : ref);
  return V(read(ref));
}

// Where a value is read through a temporary wrapper, that wrapper takes the reference with the
// same flag and gives it up at the end of the expression. A null value function, as for bundles,
// marks a type that has a wrapper but no framework value; callers must test it before calling.
const BuiltInType kBuiltInTypes[] = {
    {cf::kCFStringTypeID, make<CFString>, [](cf::CFTypeRef r, bool k) { return consumed(r, k, CFString::TextOf); }},
    {cf::kCFDataTypeID, make<CFData>, [](cf::CFTypeRef r, bool k) -> V { return CFData(r, k).StringValue(); }},
    {cf::kCFNumberTypeID, make<CFNumber>, [](cf::CFTypeRef r, bool k) { return consumed(r, k, CFNumber::ValueOf); }},
    {cf::kCFTimeZoneTypeID, make<CFTimeZone>, [](cf::CFTypeRef r, bool k) -> V { return CFTimeZone(r, k).Name(); }},
    {cf::kCFBooleanTypeID, make<CFBoolean>,
     [](cf::CFTypeRef r, bool k) -> V { return CFBoolean(r, k).BooleanValue(); }},
    {cf::kCFURLTypeID, make<CFURL>,
     [](cf::CFTypeRef r, bool k) -> V { return CFURL(r, k).GetString()->StringValue(); }},
    {cf::kCFDictionaryTypeID, make<CFDictionary>,
     [](cf::CFTypeRef r, bool k) -> V { return CFDictionary(r, k).DictionaryValue(); }},
    {cf::kCFBundleTypeID, make<CFBundle>, nullptr},
    {cf::kCFArrayTypeID, make<CFArray>, [](cf::CFTypeRef r, bool k) -> V { return CFArray(r, k).CollectionValue(); }},
    {cf::kCFDateTypeID, make<CFDate>, [](cf::CFTypeRef r, bool k) -> V { return CFDate(r, k).DateValue(); }},
};

// Nil means that the type is not in the table, and the callers then turn to the registry.
const BuiltInType* builtInType(cf::CFTypeID typeID) {
  for (const BuiltInType& type : kBuiltInTypes)
    if (type.typeID == typeID) return &type;
  return nullptr;
}

// A colour goes in as its framework text form.
CFTypePtr stringOf(const framework::Variant& value) {
  if (value.kind() == framework::Variant::Kind::Color) return std::make_shared<CFString>(value.colorValue().toText());
  return std::make_shared<CFString>(value.stringValue());
}

// A reference the conversion owns until it is stored.
using OwnedRef = native::Owned<native::Object>;

[[noreturn]] void raiseNilValue(const char* operation) {
  throw framework::NilObjectException(std::string(operation) + ": nil wrapper");
}

// The wrapper's object, retained; nil for a wrapper without one.
cf::CFTypeRef retainedHandle(const CFType& wrapper) {
  // The wrapper passed in is often a temporary that is about to drop its own reference, so the
  // object needs one more to outlive it.
  return wrapper.Handle() ? cf::CFRetain(wrapper.Handle()) : nullptr;
}

// The string of a text, or of a colour's framework text form.
cf::CFTypeRef stringRefOf(const framework::Variant& value) {
  // Text held by the variant is used in place; other values, such as a colour or a numeric
  // dictionary key, go through their string form.
  if (const framework::String* text = value.heldText()) return CFString::CreateStringRef(*text);
  return CFString::CreateStringRef(value.stringValue());
}

cf::CFTypeRef arrayRefOf(const framework::Collection& collection) {
  // The holder owns the half-filled array, so it is released if an item raises; release() hands it
  // to the caller only when it is complete.
  native::Owned<cf::ArrayObject> result(new cf::ArrayObject({}, true));
  storeItems(collection, *result, "CFArray.AddValue");
  return result.release();
}

cf::CFTypeRef dictionaryRefOf(const framework::Dictionary& dictionary) {
  native::Owned<cf::DictionaryObject> result(new cf::DictionaryObject(true));
  storeEntries(dictionary, *result, "CFDictionary.SetValue");
  return result.release();
}

}  // namespace

// Follows the same order of cases as CFType::CreateWithVariant, and a type added to one belongs in
// the other as well. Containers recurse: a dictionary with a collection of two numbers calls this
// once for the collection and once for each number. A container that holds itself would never end.
cf::CFTypeRef createValueRef(const framework::Variant& value) {
  using Kind = framework::Variant::Kind;
  if (value.kind() == Kind::Boolean)
    return cf::CFRetain(value.booleanValue() ? cf::kCFBooleanTrue() : cf::kCFBooleanFalse());
  if (value.isText() || value.kind() == Kind::Color) return stringRefOf(value);
  if (value.kind() == Kind::Date) return retainedHandle(CFDate(value.dateValue()));
  if (value.isNumeric()) return CFNumber::CreateNumberRef(value);
  if (value.kind() != Kind::Object) return nullptr;
  // This shared pointer keeps the object alive while the plain pointers from the casts below are
  // in use.
  const framework::ObjectPtr object = value.objectValue();
  if (auto* dictionary = dynamic_cast<const framework::Dictionary*>(object.get())) return dictionaryRefOf(*dictionary);
  if (auto* collection = dynamic_cast<const framework::Collection*>(object.get())) return arrayRefOf(*collection);
  if (auto item = std::dynamic_pointer_cast<framework::FolderItem>(object)) {
    const CFTypePtr url = CFURL::CreateWithFolderitem(item);
    // The URL wrapper dies on return, hence the retained handle; an item that gives no URL
    // converts to nil.
    return url ? retainedHandle(*url) : nullptr;
  }
  return nullptr;
}

void storeItems(const framework::Collection& source, cf::ArrayObject& target, const char* operation) {
  std::vector<cf::CFTypeRef>& items = target.mutableValues();
  // Room is made for the old and new items together, so push_back does not reallocate while a
  // fresh reference is still without an owner.
  items.reserve(items.size() + source.values().size());
  for (const framework::Variant& item : source.values()) {
    cf::CFTypeRef ref = createValueRef(item);
    // Items appended before the failing one stay in the target.
    if (!ref) raiseNilValue(operation);
    items.push_back(ref);
  }
}

void storeEntries(const framework::Dictionary& source, cf::DictionaryObject& target, const char* operation) {
  target.reserve(size_t(source.count()));
  source.forEach([&](const framework::Variant& key, const framework::Variant& value) {
    // Both references have owners until the entry is stored, so a raise at any point below
    // releases them.
    OwnedRef valueRef(createValueRef(value));
    OwnedRef keyRef(stringRefOf(key));
    // The key is tested before the value, so an entry with both nil reports the key.
    if (!keyRef) throw framework::NilObjectException(std::string(operation) + ": the wrapper holds no object");
    if (!valueRef) raiseNilValue(operation);
    // The dictionary takes over both references, with no retain here and no release afterwards.
    target.adopt(keyRef.release(), valueRef.release());
  });
}

void registerWrapperMaker(cf::CFTypeID typeID, WrapperMaker maker) { registry().makers[typeID] = std::move(maker); }

void registerColorReader(cf::CFTypeID typeID, ColorReader reader) {
  registry().colorReaders[typeID] = std::move(reader);
}

// Returns a copy, so a maker already fetched stays usable if its type id is registered again.
WrapperMaker wrapperMakerFor(cf::CFTypeID typeID) {
  auto it = registry().makers.find(typeID);
  return it == registry().makers.end() ? WrapperMaker() : it->second;
}

ColorReader colorReaderFor(cf::CFTypeID typeID) {
  auto it = registry().colorReaders.find(typeID);
  return it == registry().colorReaders.end() ? ColorReader() : it->second;
}

}  // namespace CoreFoundation

// The built-in table wins over the registry, so registering a maker for a built-in type id has no
// effect here. A type known to neither still gets a plain CFType, and nil comes back for a nil
// reference.
CFTypePtr CFType::CreateCorrectWrapper(cf::CFTypeRef ref, bool retain) {
  if (!ref) return nullptr;
  const cf::CFTypeID type = cf::CFGetTypeID(ref);
  if (const CoreFoundation::BuiltInType* builtIn = CoreFoundation::builtInType(type)) return builtIn->wrap(ref, retain);
  if (CoreFoundation::WrapperMaker maker = CoreFoundation::wrapperMakerFor(type)) return maker(ref, retain);
  return std::make_shared<CFType>(ref, retain);
}

framework::Variant CFType::CreateCorrectCFType(cf::CFTypeRef ref, bool retain) {
  return framework::Variant(CreateCorrectWrapper(ref, retain));
}

// Returns a wrapper, or nil for a null variant or an object of a class not listed here. Nested
// values are left to the container wrappers.
CFTypePtr CFType::CreateWithVariant(const framework::Variant& value) {
  using Kind = framework::Variant::Kind;
  if (value.kind() == Kind::Boolean) return std::make_shared<CFBoolean>(value.booleanValue());
  if (value.isText() || value.kind() == Kind::Color) return CoreFoundation::stringOf(value);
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
  const CoreFoundation::BuiltInType* builtIn = CoreFoundation::builtInType(type);
  // A built-in type without a value function does not stop here: a bundle goes on to the colour
  // readers and, with none registered for it, ends as nil.
  if (builtIn && builtIn->value) return builtIn->value(ref, retain);
  if (CoreFoundation::ColorReader reader = CoreFoundation::colorReaderFor(type)) return reader(ref, retain);
  CFType consumed(ref, retain);  // gives back the caller's reference when retain is false
  return framework::Variant();
}

framework::String CFType::stringDescription() const {
  // CFCopyDescription returns an owned string, which the temporary wrapper below releases after
  // its text is read.
  cf::CFStringRef description = cf::CFCopyDescription(requireHandle("CFType.stringDescription"));
  return CFString(description, false).StringValue();
}

framework::String CFType::typeDescription() const {
  // Describes the type rather than the object, so two strings with different contents give the
  // same text.
  cf::CFStringRef description = cf::CFCopyTypeIDDescription(cf::CFTypeID(TypeID()));
  return CFString(description, false).StringValue();
}
