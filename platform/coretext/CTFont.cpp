#include "platform/coretext/CTFont.h"

#include <functional>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"

namespace cf = corefoundation;

namespace coretext {

namespace {
const FontObject& checked(CTFontRef font, const char* function) {
  if (!font) cf::raiseNativeException(cf::kNSInvalidArgumentException, std::string(function) + ": NULL font");
  return *font;
}
}  // namespace

FontObject::FontObject(std::string postScriptName, double size)
    : cf::CFObject(&cf::cfTypeClass(), CTFontGetTypeID()), postScriptName_(std::move(postScriptName)), size_(size) {}

bool FontObject::isEqual(const cf::CFObject& other) const {
  const auto& o = static_cast<const FontObject&>(other);
  return postScriptName_ == o.postScriptName_ && size_ == o.size_;
}

cf::CFHashCode FontObject::hash() const { return std::hash<std::string>()(postScriptName_); }

std::string FontObject::description() const {
  return cf::CFObject::description() + " font name: \"" + postScriptName_ + "\", size: " + std::to_string(size_);
}

cf::CFTypeID CTFontGetTypeID() {
  static const cf::CFTypeID id = cf::CFRuntimeRegisterType("CTFont");
  return id;
}

CTFontRef CTFontCreateWithName(cf::CFStringRef name, double size, const void* matrix) {
  if (!name || matrix) return nullptr;
  return new FontObject(name->utf8(), size > 0 ? size : 12.0);
}

cf::CFStringRef CTFontCopyPostScriptName(CTFontRef font) {
  return cf::CFStringCreateWithUTF8(checked(font, "CTFontCopyPostScriptName").postScriptName());
}

double CTFontGetSize(CTFontRef font) { return checked(font, "CTFontGetSize").size(); }

}  // namespace coretext
