#include "bridge/cf/UTType.h"

#include "bridge/cf/CoreFoundation.h"
#include "platform/corefoundation/TypeRegistry.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/PathNames.h"

namespace cf = corefoundation;

namespace {

// A wrapper owning `ref`, or of an empty string when it is nil.
CFStringPtr ownedOrEmpty(cf::CFStringRef ref) {
  return std::make_shared<CFString>(ref ? ref : cf::CFStringCreateWithUTF8(""), false);
}

cf::CFStringRef stringRef(cf::CFTypeRef ref) { return cf::cf_cast<cf::StringObject>(ref); }

}  // namespace

CFStringPtr UTType::Description() const {
  cf::CFStringRef identifier = stringRef(requireHandle("UTType.Description"));
  return ownedOrEmpty(identifier ? cf::UTTypeCopyDescription(identifier) : nullptr);
}

CFStringPtr UTType::PrefferedTagWithClass(const CFStringPtr& tagClass) const {
  cf::CFStringRef cls = stringRef(CoreFoundation::requireWrapper(tagClass, "UTType.PrefferedTagWithClass"));
  cf::CFStringRef identifier = stringRef(requireHandle("UTType.PrefferedTagWithClass"));
  return ownedOrEmpty(identifier && cls ? cf::UTTypeCopyPreferredTagWithClass(identifier, cls) : nullptr);
}

CFStringPtr UTType::Extension() const {
  return PrefferedTagWithClass(CoreFoundation::k("kUTTagClassFilenameExtension"));
}

CFStringPtr UTType::MacType() const { return PrefferedTagWithClass(CoreFoundation::k("kUTTagClassOSType")); }

std::shared_ptr<UTType> UTType::CreateWithFile(const framework::FolderItemPtr& item) {
  if (!item) throw framework::NilObjectException("UTType.CreateWithFile: nil file item");
  const std::string name = item->name();
  // Files here carry no Mac file type, so a name without "." has no type.
  if (framework::extensionDot(name) == std::string::npos) return nullptr;
  CFStringPtr tagClass = CoreFoundation::k("kUTTagClassFilenameExtension");
  CFString tag(framework::String(framework::pathExtension(name)));
  CFStringPtr conformingTo = CoreFoundation::k("kUTTypeData");
  if (!tag.Handle()) return nullptr;
  cf::CFStringRef identifier = cf::UTTypeCreatePreferredIdentifierForTag(
      stringRef(tagClass->Handle()), stringRef(tag.Handle()), stringRef(conformingTo->Handle()));
  return identifier ? std::make_shared<UTType>(identifier, false) : nullptr;
}
