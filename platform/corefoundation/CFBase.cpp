/*
 * Answers the calls that work on every Core Foundation reference and keeps the table that gives
 * type ids their names. Calls that take a reference first raise on NULL through requireObject.
 * CFObjectOf then picks the path: a CFObject answers through its own methods, while a plain native
 * object falls back on its class record or its address. The table is one shared registry behind a
 * mutex, read for descriptions and extended by CFRuntimeRegisterType.
 */
#include "platform/corefoundation/CFBase.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/NativeException.h"

namespace corefoundation {

namespace {

struct TypeRegistry {
  std::mutex mutex;
  std::map<CFTypeID, std::string> descriptions{
      {kCFTypeTypeID, "CFType"},         {kCFStringTypeID, "CFString"}, {kCFDictionaryTypeID, "CFDictionary"},
      {kCFArrayTypeID, "CFArray"},       {kCFDataTypeID, "CFData"},     {kCFBooleanTypeID, "CFBoolean"},
      {kCFNumberTypeID, "CFNumber"},     {kCFURLTypeID, "CFURL"},       {kCFBundleTypeID, "CFBundle"},
      {kCFUUIDTypeID, "CFUUID"},         {kCFLocaleTypeID, "CFLocale"}, {kCFDateTypeID, "CFDate"},
      {kCFTimeZoneTypeID, "CFTimeZone"},
  };
  // Starts above the largest built-in id, 43, so a registered type cannot share an id with one of
  // them.
  CFTypeID next = 100;
};

TypeRegistry& typeRegistry() {
  static TypeRegistry registry;
  return registry;
}

std::string typeDescriptionText(CFTypeID typeID) {
  TypeRegistry& registry = typeRegistry();
  // The text is copied while the lock is held, as another thread may be registering a type.
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto it = registry.descriptions.find(typeID);
  return it == registry.descriptions.end() ? std::string() : it->second;
}

CFTypeRef requireObject(CFTypeRef ref, const char* function) {
  if (!ref) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL reference");
  return ref;
}

}  // namespace

CFHashCode CFObject::hash() const { return CFHashCode(reinterpret_cast<uintptr_t>(this) >> 4); }

std::string CFObject::description() const {
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
  return "<" + typeDescriptionText(typeID_) + " " + address + ">";
}

CFTypeID CFRuntimeRegisterType(const std::string& description) {
  TypeRegistry& registry = typeRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  // The first registered type gets 100, the next 101. Descriptions are not compared, so
  // registering the same text twice gives two ids.
  CFTypeID id = registry.next++;
  registry.descriptions[id] = description;
  return id;
}

CFTypeRef CFRetain(CFTypeRef ref) { return requireObject(ref, "CFRetain")->retain(); }

void CFRelease(CFTypeRef ref) { requireObject(ref, "CFRelease")->release(); }

CFIndex CFGetRetainCount(CFTypeRef ref) { return CFIndex(requireObject(ref, "CFGetRetainCount")->retainCount()); }

CFTypeID CFGetTypeID(CFTypeRef ref) {
  requireObject(ref, "CFGetTypeID");
  if (const CFObject* object = CFObjectOf(ref)) return object->cfTypeID();
  return ref->typeID();
}

bool CFEqual(CFTypeRef a, CFTypeRef b) {
  requireObject(a, "CFEqual");
  requireObject(b, "CFEqual");
  // Comes before isEqual so that an object always equals itself, even a date whose time is not a
  // number.
  if (a == b) return true;
  const CFObject* x = CFObjectOf(a);
  const CFObject* y = CFObjectOf(b);
  // The overrides of isEqual cast `other` without a check and rely on this type test. Plain native
  // objects are equal only when identical.
  if (!x || !y || x->cfTypeID() != y->cfTypeID()) return false;
  return x->isEqual(*y);
}

CFHashCode CFHash(CFTypeRef ref) {
  requireObject(ref, "CFHash");
  if (const CFObject* object = CFObjectOf(ref)) return object->hash();
  return CFHashCode(reinterpret_cast<uintptr_t>(ref) >> 4);
}

CFStringRef CFCopyDescription(CFTypeRef ref) {
  requireObject(ref, "CFCopyDescription");
  if (const CFObject* object = CFObjectOf(ref)) return CFStringCreateWithUTF8(object->description());
  char address[32];
  std::snprintf(address, sizeof address, "%p", static_cast<const void*>(ref));
  return CFStringCreateWithUTF8("<" + ref->className() + ": " + address + ">");
}

CFStringRef CFCopyTypeIDDescription(CFTypeID typeID) {
  std::string text = typeDescriptionText(typeID);
  return text.empty() ? nullptr : CFStringCreateWithUTF8(text);
}

CFTypeID CFTypeGetTypeID() { return kCFTypeTypeID; }

}  // namespace corefoundation
