#pragma once
// Building the card shelf page file: the shelf's data read afresh from the
// card library, the style library, the mailing-list state and the Option
// key, the template read from the resources, the page written to
// "cardList.html" in the data folder through the atomic writer, and the
// executable's path stored under "appPath".
//
// Main thread only.
#include <functional>
#include <string>

#include "library/cardShelfPage.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/Localized.h"

namespace cardShelfPage {

inline const char* const kTemplateName = "cardShelfTemplate.html";
inline const char* const kPageFileName = "cardList.html";
inline const char* const kAppPathKey = "appPath";

FRAMEWORK_K(kMyCreations, "cardAndStyleManager.kMyCreations", "\xE2\x9C\x89\xEF\xB8\x8F My Creations")

// The generated page, "cardList.html" in the data folder; looked up once
// and kept while the data folder stays the same. Nil when the data folder
// yields no item for it (looked up again next time).
framework::FolderItemPtr pageFile();

// Whether the user has signed up to the mailing list. The owner installs
// the sign-up's own answer; without one, "userSubscribedStatus" is 2.
using subscriptionCheck = std::function<bool()>;
void setSubscriptionCheck(subscriptionCheck check);
bool hasSubscribed();

// The native path of the running executable.
std::string executablePath();
// "<abbreviated date> at <short time>" of the Unix time, in the locale.
std::string modificationText(double unixSeconds);

// The shelf's data as it is now (the Option key read once).
shelfData currentShelfData();

// Builds the page. A missing or unreadable template shows the "Critical
// Error" message and ends the build (no page written, "appPath" kept);
// answers whether the page was written. No page file, or one that cannot
// be written, raises IOException.
bool rebuildPage();

}  // namespace cardShelfPage
