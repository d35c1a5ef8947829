#pragma once
// Who the running application is and where its folders are: the bundle
// identifier, the application's name and version texts, the system
// version, the front-most document window, the data folder, the Resources
// folder and application group containers. Every question to the native
// side is a guarded message by name; a native exception becomes the
// framework's ObjCException. Main thread only: the caches take no locks.
#include <cstdint>
#include <string>

#include "platform/framework/ApplicationVersion.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localized.h"
#include "platform/framework/String.h"
#include "platform/framework/ui/Window.h"
#include "platform/runtime/Object.h"

namespace Mervane2015 {

struct NSOperatingSystemVersion {
  int32_t majorVersion = 0;
  int32_t minorVersion = 0;
  int32_t patchVersion = 0;
};

// The main bundle's identifier; kept once it is not empty.
framework::String bundleIdentifier();
// The main bundle object (not owned).
native::Object* mainBundle();
// The running application's localized name without its first ".debug".
framework::String localizedAppName();
// The text with its first "<appName>" replaced by localizedAppName, or by
// the name given.
std::string withAppName(const std::string& text);
std::string withAppName(const std::string& text, const std::string& appName);
// `name` without its first ".debug", found ignoring letter case.
framework::String withoutDebugPart(const framework::String& name);

// "short (major)" with a short version text; otherwise
// "major.minor[.bug] (non-release)", the bug-fix part from 1 on.
framework::String versionString(const framework::ApplicationVersion& app = framework::ApplicationVersion::running());
// The non-release number when above 0, else the major version.
float buildVersion(const framework::ApplicationVersion& app = framework::ApplicationVersion::running());

// The system version, kept once its major version is not 0.
NSOperatingSystemVersion operatingSystemVersion();
// Whether `version` is at least major.minor.patch, ordering whole versions
// (major first, then minor, then patch).
bool isVersionAtLeast(const NSOperatingSystemVersion& version, int32_t major, int32_t minor, int32_t patch);
bool operatingSystemIsAtLeastVersion(int32_t major, int32_t minor, int32_t patch);

// The front-most window of the window list whose frame type is the document
// window's (0); nil when there is none.
framework::ui::Window* firstDocWindow();

// The data folder: the child of the user's application data folder named by
// the bundle identifier (it need not exist); nil without an application
// data folder.
framework::FolderItemPtr applicationSupport();

// The bundle's Resources folder; asked of the bundle again only once the
// folder it named has gone.
framework::FolderItemPtr resourcesFolder();

// The named child of the Resources folder and of the data folder (neither
// need exist); nil when that folder is unknown.
framework::FolderItemPtr resourcesChild(const std::string& name);
framework::FolderItemPtr applicationSupportChild(const std::string& name);

// The folder of an application group container, created with its missing
// parents when absent. Nil for an invalid identifier (errorText becomes
// "groupContainerIDisInvalid") and when the folder cannot be made
// (errorText becomes the system's description); on success errorText is
// left as it was.
framework::FolderItemPtr containerForAppGroupIdentifier(const framework::String& groupIdentifier,
                                                        framework::String& errorText);

}  // namespace Mervane2015

namespace TQ_Sandbox_Kit {

// The separator of the names built by the recent-items menu: "/".
FRAMEWORK_K(pathSeperator, "TQ_Sandbox_Kit.pathSeperator", "/")

}  // namespace TQ_Sandbox_Kit
