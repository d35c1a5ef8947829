/*
 * Finds a file's type identifier by asking the shared workspace first and, when that answer is
 * empty or dynamic, by looking up the name's extension. An error from the workspace ends the
 * search with an empty text instead of the extension lookup. UTIDescription starts from the same
 * result and asks Core Foundation for its wording.
 */
#include "bridge/cocoa/Mervane2015UTI.h"

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/TypeRegistry.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/PathNames.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/TextEdits.h"
#include "platform/native/NSWorkspace.h"
#include "platform/runtime/Object.h"

namespace cf = corefoundation;

namespace Mervane2015 {

namespace {

// Takes over a created string: its text, then releases it ("" for nil).
std::string consume(cf::CFStringRef string) {
  // The text is copied into the result before held goes out of scope and releases the string.
  const native::Owned<cf::StringObject> held(string);
  return string ? cf::CFStringGetUTF8(string) : std::string();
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
  // The error pointer decides between success and failure; the answer is read only when it stayed
  // null.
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
  // Trimming serves the test alone: an accepted type is returned as the workspace gave it.
  std::string t = framework::trimmedASCIIWhitespace(type);
  if (t.empty() || t.compare(0, 4, "dyn.") == 0) return UTIForExtension(item->name());
  return type;
}

framework::String UTIDescription(const framework::FolderItemPtr& item) {
  std::string identifier = UTI(item).toUTF8();
  const native::Owned<cf::StringObject> id(cf::CFStringCreateWithUTF8(identifier));
  if (!id) return std::string();
  return consume(cf::UTTypeCopyDescription(id.get()));
}

framework::String UTIForExtension(const framework::String& text) {
  // The text is a name or an extension alone: without a "." it is the
  // extension.
  const std::string name = text.toUTF8();
  // "photo.jpg" and "jpg" both look up "jpg".
  const std::string extension =
      framework::extensionDot(name) == std::string::npos ? name : framework::pathExtension(name);
  const native::Owned<cf::StringObject> tagClass(cf::CFStringCreateWithUTF8(cf::kUTTagClassFilenameExtensionText));
  const native::Owned<cf::StringObject> tag(cf::CFStringCreateWithUTF8(extension));
  // Copy and Create functions hand over ownership, so their results go through consume, which
  // releases them.
  return tag ? consume(cf::UTTypeCreatePreferredIdentifierForTag(tagClass.get(), tag.get(), nullptr)) : "";
}

}  // namespace Mervane2015
