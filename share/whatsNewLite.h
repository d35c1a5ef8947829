#pragma once
// The news checker: about once a week it fetches the maker's news feed for
// the application's category and finds whether its newest article is newer
// than the user's last check; while there is unseen news (status 3) the
// main window shows its "What's New" button, which opens the news page.
//
// The state lives in "whatsNew.plist" under the application group
// container shared by the maker's applications ("AppGroupIdentifier" of
// resources/links.plist), at Library/Application Support/Whats New. Keys:
// "lastCheckDate" (date integer), "hasContent" (present while there is
// unseen news), "lastCategoryCheck" (category name to date integer);
// every other key and category survives a save.
//
// Dates are integers yyyymmdd of the local date (framework::DateTexts::now).
// Every failed fetch (transport error, HTTP status other than 200, a body
// without an article marker) ends in status 2 with nothing saved or sent,
// so the next start fetches again. The notification
// "whatsNewWindow.statusHasChanged" goes out whenever the status becomes 3
// or 4. Main thread only.
#include <cstdint>
#include <string>

#include "platform/framework/Date.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/HTTPSocket.h"
#include "platform/framework/Localized.h"
#include "platform/framework/String.h"

namespace framework::ui {
class MenuItem;
}

namespace whatsNewLite {

FRAMEWORK_K(kWhatsNewCaption, "whatsNewLite.kWhatsNewCaption", "🌟 What's New")

enum Status : int32_t { nothingYet = 0, fetching = 1, failed = 2, unseenNews = 3, noNews = 4 };

int32_t status();
bool debugging();
int32_t lastCheckDate();
framework::String category();
void setCategory(const framework::String& category);
// status() = 3.
bool displayButton();

// Starts a check when one is due; with `force` marks unseen news at once.
void check(bool force);
// The socket's events.
void pageReceived(framework::HTTPSocket& socket, const std::string& url, int32_t httpStatus,
                  const framework::HTTPSocket::Headers& headers, const std::string& body);
void socketError(framework::HTTPSocket& socket, int32_t code);
// Unbinds and releases the running fetch.
void checkComplete();

// The state file; its folders are made when missing, the file is not. Nil
// (logged) when there is no group container.
framework::FolderItemPtr prefsFile();
void saveSettings();
int32_t dateToInteger(const framework::Date& date);

// Opens the news page, status 4, notifies and saves.
void showPage();
// Appends a separator and the "🌟 What's New" item.
void addToMenu(framework::ui::MenuItem* menu);
// With Option held: debugging on, the date forgotten, check(true);
// otherwise showPage. Answers true.
bool menuHandler(framework::ui::MenuItem& item);

// The addresses on the maker's site.
std::string feedAddress(const std::string& base, const framework::String& category);
std::string pageAddress(const std::string& base, const framework::String& category);
// The date integer of the newest article: the text after the first
// "<wnArticle id='" up to the next "'" (to the end when none follows),
// double quotes removed; -1 when the marker is missing.
int64_t newestArticle(const std::string& body);

// The group identifier ("" uses "AppGroupIdentifier"); for tests.
void setGroupIdentifier(const std::string& identifier);
// The build date's integer (MERROWICK_BUILD_DATE unless set; 0 restores).
int32_t buildDate();
void setBuildDate(int32_t date);
// The state of a fresh start, the running fetch released (tests).
void resetForTesting();
// The running fetch (nil when none).
framework::HTTPSocket* pageFetcher();

}  // namespace whatsNewLite
