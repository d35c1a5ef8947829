/*
 * Decides whether there is unseen news by comparing the date of the newest feed article with the
 * date of the last check. check takes over the stored date and starts the fetch; the socket then
 * calls pageReceived or socketError, and both release it through checkComplete. An answer with an
 * article, or showPage, sets the status, notifies and then saves, in that order, because the saved
 * file is derived from the status. The functions share one State, filled from the file in check
 * and merged back in saveSettings.
 */
#include "share/whatsNewLite.h"

#include <algorithm>
#include <memory>
#include <string>

#include "BuildConfig.h"
#include "bridge/cocoa/Mervane2015Files.h"
#include "bridge/cocoa/Mervane2015HelpMenu.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "bridge/cocoa/Mervane2015VelaValue.h"
#include "bridge/cocoa/tqNotificationCenter.h"
#include "platform/framework/DateTexts.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/InputState.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/Variant.h"
#include "platform/framework/ui/MenuItem.h"
#include "platform/native/AddressOpener.h"
#include "platform/runtime/Registry.h"
#include "share/makerSite.h"

namespace whatsNewLite {

namespace {

constexpr const char* kMarker = "<wnArticle id='";
constexpr const char* kLastCheckDate = "lastCheckDate";
constexpr const char* kHasContent = "hasContent";
constexpr const char* kLastCategoryCheck = "lastCategoryCheck";

struct State {
  int32_t status = nothingYet;
  std::unique_ptr<framework::HTTPSocket> pageFetcher;
  bool debugging = false;
  int32_t lastCheckDate = 0;
  framework::String category = "all";
  std::string groupIdentifier;
  int32_t buildDate = 0;
};

// The object is allocated once and never deleted, so it outlives static destruction at exit.
State& state() {
  static auto* shared = new State;
  return *shared;
}

void log(const std::string& line) { framework::SystemLog::log(line); }

void notifyStatus() { tqNotificationCenter::send(tqNotificationCenter::kWhatsNewStatusHasChanged); }

int32_t today() { return dateToInteger(*framework::DateTexts::now()); }

// The state file's dictionary; nil when there is no file or it holds none.
framework::DictionaryPtr readState(const framework::FolderItemPtr& file) {
  if (!file || !file->exists()) return nullptr;
  native::AutoreleasePool pool;
  native::Object* read = Mervane2015::NSDictionaryWithContentsOfURL(Mervane2015::NSURLRef(file));
  return read ? Mervane2015::VelaValue(read).objectAs<framework::Dictionary>() : nullptr;
}

}  // namespace

int32_t status() { return state().status; }
bool debugging() { return state().debugging; }
int32_t lastCheckDate() { return state().lastCheckDate; }
framework::String category() { return state().category; }
void setCategory(const framework::String& category) { state().category = category; }
bool displayButton() { return state().status == unseenNews; }
framework::HTTPSocket* pageFetcher() { return state().pageFetcher.get(); }

// Year first, then month and day, so that a plain < orders dates: 15 January 2024 is 20240000 +
// 100 + 15 = 20240115.
int32_t dateToInteger(const framework::Date& date) { return date.year() * 10000 + date.month() * 100 + date.day(); }

std::string feedAddress(const std::string& base, const framework::String& category) {
  return base + "/whatsNew/whatsNew.php?category=" + category.toUTF8();
}

std::string pageAddress(const std::string& base, const framework::String& category) {
  return base + "/whatsNew/?category=" + category.toUTF8();
}

// Only the first marker is read, so the feed must list its newest article first. An id of
// '20240115' yields 20240115; double quotes are dropped beforehand because only a leading number
// is parsed.
int64_t newestArticle(const std::string& body) {
  const size_t marker = body.find(kMarker);
  if (marker == std::string::npos) return -1;
  const size_t start = marker + std::char_traits<char>::length(kMarker);
  const size_t end = body.find('\'', start);
  std::string id = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
  id.erase(std::remove(id.begin(), id.end(), '"'), id.end());
  return static_cast<int64_t>(framework::parseLeadingNumber(id));
}

void setGroupIdentifier(const std::string& identifier) { state().groupIdentifier = identifier; }

int32_t buildDate() { return state().buildDate != 0 ? state().buildDate : MERROWICK_BUILD_DATE; }
void setBuildDate(int32_t date) { state().buildDate = date; }

void resetForTesting() {
  checkComplete();
  State& s = state();
  s.status = nothingYet;
  s.debugging = false;
  s.lastCheckDate = 0;
  s.category = "all";
}

// ------------------------------------------------------------------ check

void check(bool force) {
  State& s = state();
  // Applies to a forced check too: a running fetch is not started twice, and news already unseen
  // needs no new answer.
  if (s.status == fetching || s.status == unseenNews) return;
  if (force) {
    s.status = unseenNews;
    notifyStatus();
    s.lastCheckDate = today();
    saveSettings();
    return;
  }
  if (!s.debugging) {
    if (framework::DictionaryPtr stored = readState(prefsFile())) {
      // The date of this category wins. With a category table that lacks it, the date in memory
      // stays, 0 on a fresh start; the single date is used only when there is no table at all.
      if (stored->hasKey(kLastCategoryCheck)) {
        const auto dates = stored->value(kLastCategoryCheck).objectAs<framework::Dictionary>();
        if (dates && dates->hasKey(s.category)) s.lastCheckDate = dates->value(s.category).int32Value();
      } else if (stored->hasKey(kLastCheckDate)) {
        s.lastCheckDate = stored->value(kLastCheckDate).int32Value();
      }
      // The key's presence alone counts, not its value. News found in an earlier run stays unseen,
      // without a new fetch, until a save with another status removes the key.
      if (stored->hasKey(kHasContent)) {
        s.status = unseenNews;
        notifyStatus();
        return;
      }
    }
  }
  const int32_t now = today();
  // Integer arithmetic on yyyymmdd, not a count of days: 20240110 + 7 = 20240117, so a fetch is
  // due from 20240118. Across a month end the integers jump, and 20240128 is already due on
  // 20240201. Date 0 is due at once.
  if (!(int64_t(s.lastCheckDate) + 7 < now)) {
    log("whatsNewLite.check not checking " + std::to_string(now) + " " + std::to_string(s.lastCheckDate));
    return;
  }
  log("whatsNewLite.check checking...");
  // Without an earlier check the build date is the baseline, so articles no newer than the build
  // are not news.
  if (s.lastCheckDate == 0) s.lastCheckDate = buildDate();
  s.status = fetching;
  s.pageFetcher = std::make_unique<framework::HTTPSocket>();
  s.pageFetcher->setPageReceivedHandler(pageReceived);
  s.pageFetcher->setErrorHandler(socketError);
  s.pageFetcher->Get(feedAddress(makerSite::base(), s.category));
}

void pageReceived(framework::HTTPSocket& socket, const std::string& url, int32_t httpStatus,
                  const framework::HTTPSocket::Headers& headers, const std::string& body) {
  (void)url;
  (void)headers;
  State& s = state();
  if (s.debugging) log("whatsNewLite.pageReceived");
  if (httpStatus != 200) {
    socketError(socket, httpStatus);
    return;
  }
  // Parsed before the socket is released, so it does not matter whether the socket owns the body.
  const int64_t article = newestArticle(body);
  checkComplete();  // `socket` is gone from here on
  if (article < 0) {
    s.status = failed;
    log("whatsNewLite.pageReceived incomplete data, missing \"lastPageUpdate\".");
    return;
  }
  // Strictly newer: after a check on 20240115 an article of 20240115 is not news, one of 20240116
  // is.
  const bool newContent = s.lastCheckDate < article;
  s.status = newContent ? unseenNews : noNews;
  log(std::string("whatsNewLite.pageReceived newContent:") + (newContent ? "YES" : "NO") + " " +
      std::to_string(s.lastCheckDate) + " " + std::to_string(article));
  notifyStatus();
  s.lastCheckDate = today();
  saveSettings();
}

// Also called by pageReceived with an HTTP status, so the logged code can be of either kind.
// checkComplete destroys the socket; a caller must not use it after this returns.
void socketError(framework::HTTPSocket& socket, int32_t code) {
  (void)socket;
  log("whatsNewLite.socketError error code: " + std::to_string(code));
  state().status = failed;
  checkComplete();
}

void checkComplete() {
  State& s = state();
  if (s.debugging) log("whatsNewLite.checkComplete");
  if (!s.pageFetcher) return;
  // Unbound first, so that nothing raised while the socket is destroyed reaches the handlers.
  s.pageFetcher->setPageReceivedHandler(nullptr);
  s.pageFetcher->setErrorHandler(nullptr);
  s.pageFetcher.reset();
}

// ------------------------------------------------------------- state file

framework::FolderItemPtr prefsFile() {
  const std::string identifier = state().groupIdentifier.empty()
                                     ? Mervane2015::linkAddress("AppGroupIdentifier").toUTF8()
                                     : state().groupIdentifier;
  framework::String error;
  framework::FolderItemPtr folder = Mervane2015::containerForAppGroupIdentifier(identifier, error);
  if (!folder) {
    log("whatsNewLite.prefsFile no group container: " + error.toUTF8());
    return nullptr;
  }
  if (!folder->exists()) folder->createAsFolder();
  for (const char* name : {"Library", "Application Support", "Whats New"}) {
    folder = folder->child(name);
    if (!folder->exists()) folder->createAsFolder();
  }
  return folder->child("whatsNew.plist");
}

void saveSettings() {
  const State& s = state();
  const framework::FolderItemPtr file = prefsFile();
  // Read again before writing, so that entries of other applications sharing the file are kept.
  // Without a readable file the save starts from an empty dictionary; a nil file ends in the log
  // line below.
  framework::DictionaryPtr values = readState(file);
  if (!values) values = std::make_shared<framework::Dictionary>();
  values->setValue(kLastCheckDate, framework::Variant(s.lastCheckDate));
  // check looks only for the key's presence, so seen news must remove it; a stored false would
  // still count as unseen.
  if (s.status == unseenNews) {
    values->setValue(kHasContent, framework::Variant(true));
  } else if (values->hasKey(kHasContent)) {
    values->remove(kHasContent);
  }
  auto dates = values->hasKey(kLastCategoryCheck) ? values->value(kLastCategoryCheck).objectAs<framework::Dictionary>()
                                                  : nullptr;
  if (!dates) dates = std::make_shared<framework::Dictionary>();  // absent, or no dictionary
  dates->setValue(s.category, framework::Variant(s.lastCheckDate));
  values->setValue(kLastCategoryCheck, framework::Variant(dates));

  bool written = false;
  if (file) {
    native::AutoreleasePool pool;
    written = Mervane2015::NSObjectWriteToURL(Mervane2015::NSDictionaryRef(values), Mervane2015::NSURLRef(file), true);
  }
  if (!written) log("whatsNewLite.saveSettings failed to update the What's New status");
}

// ------------------------------------------------------------ page, menu

void showPage() {
  native::openAddress(pageAddress(makerSite::base(), state().category));
  state().status = noNews;
  notifyStatus();
  saveSettings();
}

void addToMenu(framework::ui::MenuItem* menu) {
  menu->append(new framework::ui::MenuItem("-"));
  auto* item = new framework::ui::MenuItem(kWhatsNewCaption());
  item->setActionHandler(menuHandler);
  menu->append(item);
}

bool menuHandler(framework::ui::MenuItem& item) {
  (void)item;
  // Debugging makes later checks ignore the stored file. During a running fetch check(true)
  // returns at once, but the date 0 set here makes any positive article date count as new when the
  // answer arrives.
  if (framework::optionKeyDown()) {
    state().debugging = true;
    state().lastCheckDate = 0;
    check(true);
  } else {
    showPage();
  }
  return true;
}

}  // namespace whatsNewLite
