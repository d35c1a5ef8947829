/*
 * Answers questions about the running application and its folders by sending messages to
 * Foundation and AppKit classes and copying the answers into framework types. The local
 * sendToClass and send helpers carry the messages, and several functions open an autorelease pool
 * around them so that temporary native objects go away once their text is copied. The bundle
 * identifier, system version and Resources folder are held in function-level statics that are
 * filled on first success and asked for again while still unknown. The folder functions build on
 * one another: the data folder is named by the bundle identifier, and the child functions pass on
 * a nil parent as nil.
 */
#include "bridge/cocoa/Mervane2015Identity.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string>

#include "bridge/cocoa/Mervane2015Messaging.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/ui/WindowList.h"
#include "platform/native/NSProcessInfo.h"
#include "platform/native/ProcessClasses.h"
#include "platform/runtime/Registry.h"

namespace Mervane2015 {

namespace {

using native::Value;

// Classes are looked up by name, so they are registered before each lookup and callers need no
// setup step of their own.
Value sendToClass(const char* className, const char* selector) {
  native::registerProcessClasses();
  return native::guardedSendToClass(className, selector);
}

Value send(const Value& receiver, const char* selector, const native::Arguments& args = {}) {
  return native::guardedSend(receiver, selector, args);
}

// The text of a string a message answered.
framework::String textOfResult(const Value& string) { return textOf(string.object()); }

// A string handed to one call and released after it.
class BorrowedString {
 public:
  // createString hands over an owned reference, which the destructor gives back.
  explicit BorrowedString(const framework::String& text) : string_(createString(text)) {}
  ~BorrowedString() {
    if (string_) string_->release();
  }
  // A copy would release the same reference a second time, so copying is ruled out.
  BorrowedString(const BorrowedString&) = delete;
  BorrowedString& operator=(const BorrowedString&) = delete;
  Value value() const { return Value(string_); }

 private:
  native::Object* string_;
};

// Clamps instead of cutting off high bits: 5000000000 becomes 2147483647, not an unrelated small
// number.
int32_t toInt32(int64_t value) {
  return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

native::Object* mainBundle() { return sendToClass("NSBundle", "mainBundle").object(); }

framework::String bundleIdentifier() {
  static framework::String mBundleIdentifier;
  // An empty answer is not treated as cached, so a later call asks the bundle again.
  if (mBundleIdentifier.empty()) {
    native::AutoreleasePool pool;
    mBundleIdentifier = textOfResult(send(Value(mainBundle()), "bundleIdentifier"));
  }
  return mBundleIdentifier;
}

// Only the first match goes: "Editor.Debug" becomes "Editor", and "Editor.debug.debug" becomes
// "Editor.debug". A name without the part comes back unchanged.
framework::String withoutDebugPart(const framework::String& name) {
  static const std::string kDebug = ".debug";
  std::string text = name.toUTF8();
  auto sameLetter = [](char a, char b) {
    // std::tolower is undefined for negative values, which the bytes of non-ASCII UTF-8 text can
    // be where char is signed; hence the casts.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  auto at = std::search(text.begin(), text.end(), kDebug.begin(), kDebug.end(), sameLetter);
  if (at != text.end()) text.erase(at, at + std::string::difference_type(kDebug.size()));
  return framework::String(text);
}

framework::String localizedAppName() {
  native::AutoreleasePool pool;
  Value application = sendToClass("NSRunningApplication", "currentApplication");
  return withoutDebugPart(textOfResult(send(application, "localizedName")));
}

std::string withAppName(const std::string& text) { return withAppName(text, localizedAppName().toUTF8()); }

std::string withAppName(const std::string& text, const std::string& appName) {
  const std::string placeholder = "<appName>";
  std::string named = text;
  const size_t at = named.find(placeholder);
  // Without this test, replace would throw std::out_of_range for a text that has no placeholder.
  // "<appName> Help" with "Editor" gives "Editor Help"; a second placeholder would stay as it is.
  if (at != std::string::npos) named.replace(at, placeholder.size(), appName);
  return named;
}

// Short version "2.1" with major 7 gives "2.1 (7)". Without a short version, 3, 2, 0 and
// non-release 45 give "3.2 (45)", and bug version 1 makes that "3.2.1 (45)".
framework::String versionString(const framework::ApplicationVersion& app) {
  using std::to_string;
  if (!app.shortVersion.empty()) return app.shortVersion + " (" + to_string(app.majorVersion) + ")";
  std::string text = to_string(app.majorVersion) + "." + to_string(app.minorVersion);
  if (app.bugVersion >= 1) text += "." + to_string(app.bugVersion);
  return text + " (" + to_string(app.nonReleaseVersion) + ")";
}

float buildVersion(const framework::ApplicationVersion& app) {
  // A float holds whole numbers exactly only up to 16777216; larger build numbers may be rounded.
  return float(app.nonReleaseVersion > 0 ? app.nonReleaseVersion : app.majorVersion);
}

// Without operatingSystemVersion there is nothing to ask here (the system
// query of older macOS versions has no counterpart), so the version stays 0
// and the next call asks again.
NSOperatingSystemVersion operatingSystemVersion() {
  static NSOperatingSystemVersion OSVersion;
  // Major version 0 stands for "not known yet", so no separate flag is kept.
  if (OSVersion.majorVersion != 0) return OSVersion;
  Value info = sendToClass("NSProcessInfo", "processInfo");
  if (!respondsToSelector(info.object(), "operatingSystemVersion")) return OSVersion;
  native::NSOperatingSystemVersion answer;
  // The cache is written only when the structure could be read; otherwise it stays at zero.
  if (send(info, "operatingSystemVersion").structure().read(answer))
    OSVersion = {toInt32(answer.majorVersion), toInt32(answer.minorVersion), toInt32(answer.patchVersion)};
  return OSVersion;
}

// The first part that differs decides. 10.15.0 is at least 10.9.5 because 15 > 9, and the patch
// numbers are never compared; only equal major and minor reach the last line.
bool isVersionAtLeast(const NSOperatingSystemVersion& version, int32_t major, int32_t minor, int32_t patch) {
  if (version.majorVersion != major) return version.majorVersion > major;
  if (version.minorVersion != minor) return version.minorVersion > minor;
  return version.patchVersion >= patch;
}

bool operatingSystemIsAtLeastVersion(int32_t major, int32_t minor, int32_t patch) {
  // While the system version is unknown it counts as 0.0.0, so a question about any positive major
  // version is answered false.
  return isVersionAtLeast(operatingSystemVersion(), major, minor, patch);
}

framework::ui::Window* firstDocWindow() {
  for (framework::ui::Window* window : framework::ui::WindowList::windows())
    if (window->frameType() == framework::ui::Window::DocumentFrame) return window;
  return nullptr;
}

framework::FolderItemPtr applicationSupport() {
  framework::FolderItemPtr dataFolder = framework::SpecialFolder::applicationData();
  if (!dataFolder) return nullptr;
  std::string identifier = bundleIdentifier().toUTF8();
  if (identifier.empty()) return nullptr;  // never the application data folder itself
  return dataFolder->child(identifier);
}

framework::FolderItemPtr resourcesFolder() {
  static framework::FolderItemPtr mResourcesFolder;
  // The folder's existence is checked on disk at each call, so a cached folder that has vanished
  // is not handed out.
  if (!mResourcesFolder || !mResourcesFolder->exists()) {
    native::AutoreleasePool pool;
    Value bundle = sendToClass("NSBundle", "mainBundle");
    std::string path = textOfResult(send(bundle, "resourcePath")).toUTF8();
    // An empty path leaves the cache nil, and the next call asks once more.
    mResourcesFolder = path.empty() ? nullptr : framework::FolderItem::create(path);
  }
  return mResourcesFolder;
}

framework::FolderItemPtr resourcesChild(const std::string& name) {
  const framework::FolderItemPtr resources = resourcesFolder();
  return resources ? resources->child(name) : nullptr;
}

framework::FolderItemPtr applicationSupportChild(const std::string& name) {
  const framework::FolderItemPtr data = applicationSupport();
  return data ? data->child(name) : nullptr;
}

framework::FolderItemPtr containerForAppGroupIdentifier(const framework::String& groupIdentifier,
                                                        framework::String& errorText) {
  native::AutoreleasePool pool;
  Value manager = sendToClass("NSFileManager", "defaultManager");
  Value url;
  {
    // The identifier string is needed for this one message only. The URL it yields is not owned
    // here and lives until the pool above drains, so everything taken from it must be copied
    // before returning.
    BorrowedString identifier(groupIdentifier);
    url = send(manager, "containerURLForSecurityApplicationGroupIdentifier:", {identifier.value()});
  }
  if (url.isNil()) {
    errorText = "groupContainerIDisInvalid";
    return nullptr;
  }
  // The null pointer means no error object is wanted: an unreachable folder is an expected case
  // that leads to its creation.
  if (!send(url, "checkResourceIsReachableAndReturnError:", {Value::pointer(nullptr)}).boolValue()) {
    native::Object* error = nullptr;
    // The true asks for missing parent folders as well, and the empty Value passes no special
    // attributes.
    Value created = send(manager, "createDirectoryAtURL:withIntermediateDirectories:attributes:error:",
                         {url, Value(true), Value(), Value::pointer(&error)});
    if (!created.boolValue()) {
      // The error object is read only after a failed creation, and its text is copied to the
      // caller while the pool still holds it.
      errorText = textOfResult(send(Value(error), "localizedDescription"));
      return nullptr;
    }
  }
  return framework::FolderItem::fromURL(textOfResult(send(url, "absoluteString")).toUTF8());
}

}  // namespace Mervane2015
