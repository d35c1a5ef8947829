#include "bridge/cocoa/Mervane2015UTI.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/TypeRegistry.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/NSWorkspace.h"

namespace cf = corefoundation;

namespace Mervane2015 {

namespace {

// Takes over a created string: its text, then releases it ("" for nil).
std::string consume(cf::CFStringRef string) {
  if (!string) return {};
  std::string text = cf::CFStringGetUTF8(string);
  cf::CFRelease(string);
  return text;
}

std::string trimmedBlanks(const std::string& text) {
  size_t b = text.find_first_not_of(" \t\n\r");
  if (b == std::string::npos) return {};
  return text.substr(b, text.find_last_not_of(" \t\n\r") - b + 1);
}

// The workspace's answer in `type`; false (the error logged) when it
// answered an error.
bool workspaceType(const framework::FolderItem& item, std::string& type) {
  native::registerWorkspaceClass();
  native::Value workspace = native::guardedSendToClass("NSWorkspace", "sharedWorkspace");
  native::Object* error = nullptr;
  native::Value answer;
  {
    TemporaryString path(item.nativePath());
    answer = native::guardedSend(workspace, "typeOfFile:error:", {path.get(), native::Value::pointer(&error)});
  }
  if (error) {
    native::Object* text = description(error);
    framework::SystemLog::log("Mervane2015.UTI error:" + textOf(text).toUTF8());
    if (text) release(text);
    return false;
  }
  type = textOf(objectOf(answer)).toUTF8();
  return true;
}

}  // namespace

framework::String UTI(const framework::FolderItemPtr& item) {
  if (!item) throw framework::NilObjectException("Mervane2015.UTI: nil file item");
  std::string type;
  if (!workspaceType(*item, type)) return std::string();
  std::string t = trimmedBlanks(type);
  if (t.empty() || t.compare(0, 4, "dyn.") == 0) return UTIForExtension(item->name());
  return type;
}

framework::String UTIDescription(const framework::FolderItemPtr& item) {
  std::string identifier = UTI(item).toUTF8();
  cf::CFStringRef id = cf::CFStringCreateWithUTF8(identifier);
  if (!id) return std::string();
  std::string text = consume(cf::UTTypeCopyDescription(id));
  cf::CFRelease(id);
  return text;
}

framework::String UTIForExtension(const framework::String& text) {
  std::string name = text.toUTF8();
  size_t dot = name.rfind('.');
  std::string extension = dot == std::string::npos ? name : name.substr(dot + 1);
  cf::CFStringRef tagClass = cf::CFStringCreateWithUTF8(cf::kUTTagClassFilenameExtensionText);
  cf::CFStringRef tag = cf::CFStringCreateWithUTF8(extension);
  std::string identifier = tag ? consume(cf::UTTypeCreatePreferredIdentifierForTag(tagClass, tag, nullptr)) : "";
  cf::CFRelease(tagClass);
  if (tag) cf::CFRelease(tag);
  return identifier;
}

}  // namespace Mervane2015
