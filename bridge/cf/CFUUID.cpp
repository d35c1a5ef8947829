/*
 * Makes new UUIDs and turns a wrapped one into text; StringValue goes through CreateString, so
 * both check the object's type in the same place.
 */
#include "bridge/cf/CFUUID.h"

#include "platform/corefoundation/CFUUID.h"
#include "platform/framework/Exceptions.h"

namespace cf = corefoundation;

CFStringPtr CFUUID::CreateString() const {
  auto* uuid = cf::cf_cast<cf::UUIDObject>(requireHandle("CFUUID.CreateString"));
  if (!uuid) throw framework::TypeMismatchException("CFUUID.CreateString: the object is no UUID");
  cf::CFStringRef text = cf::CFUUIDCreateString(cf::kCFAllocatorDefault, uuid);
  // The string was created for this call, so false passes its ownership on without a further
  // retain.
  return text ? std::make_shared<CFString>(text, false) : nullptr;
}

framework::String CFUUID::StringValue() const {
  CFStringPtr text = CreateString();
  return text ? text->StringValue() : framework::String();
}

std::shared_ptr<CFUUID> CFUUID::CreateCFUUID() {
  cf::CFUUIDRef uuid = cf::CFUUIDCreate(cf::kCFAllocatorDefault);
  return uuid ? std::make_shared<CFUUID>(uuid, false) : nullptr;
}
