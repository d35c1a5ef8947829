/*
 * Maps each domain to one PreferencesStore in a process-wide registry; the CFPreferences functions
 * check their arguments, find the store and hand the work to it. A store keeps two views: values_,
 * which reads answer from, and pending_, the changes not yet on disk. A set changes both, so a
 * later read sees it before anything is written. synchronize rebuilds values_ from the file with
 * pending_ on top, and empties pending_ only once the write has succeeded.
 */
#include "platform/corefoundation/Preferences.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QCoreApplication>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/corefoundation/CFPropertyListCopy.h"
#include "platform/corefoundation/NativeException.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/Folders.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/WholeFile.h"

namespace corefoundation {

namespace {

// A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask, and HOME is used instead. With
// HOME=/home/u the answer is /home/u/.config; with HOME unset or empty it is /.config.
std::string configFolder() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home && home[0] ? home : "") + "/.config";
}

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// The caller owns the string and must release it.
CFStringRef keyString(const std::string& key) {
  CFStringRef s = CFStringCreateWithUTF8(key);
  if (!s) raiseNativeException(kNSInvalidArgumentException, "CFPreferences: the key is not valid UTF-8");
  return s;
}

struct StoreRegistry {
  std::map<std::string, std::unique_ptr<PreferencesStore>> stores;
};

StoreRegistry& registry() {
  static StoreRegistry* stores = [] {
    auto* made = new StoreRegistry;  // lives to the end: the exit handler uses it
    std::atexit([] { synchronizeAllPreferences(); });
    return made;
  }();
  return *stores;
}

// Runs on each store lookup, because the first store may be made before the Qt application exists;
// the connection is then made by a later lookup. The flag keeps it to one connection. The exit
// handler runs as well, but finds work only where changes are still pending.
void writeOnQuit() {
  static bool connected = false;
  if (connected || !QCoreApplication::instance()) return;
  connected = true;
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { synchronizeAllPreferences(); });
}

std::string checkedDomain(CFStringRef applicationID, const char* function) {
  if (!applicationID) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL domain");
  return CFStringGetUTF8(applicationID);
}

std::string checkedKey(CFStringRef key, const char* function) {
  if (!key) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL key");
  return CFStringGetUTF8(key);
}

}  // namespace

// The domain becomes a file name, so a slash is refused to keep the path inside the configuration
// folder. Dots within a name are fine: "org.example.app" gives org.example.app.plist.
std::string preferencesFilePath(const std::string& domain) {
  if (domain.empty() || domain == "." || domain == ".." || domain.find('/') != std::string::npos ||
      domain.find('\0') != std::string::npos)
    return {};
  return configFolder() + "/" + domain + ".plist";
}

PreferencesStore::PreferencesStore(std::string filePath) : path_(std::move(filePath)) {}

// Drops the references only; changes still pending are lost, not written.
PreferencesStore::~PreferencesStore() {
  if (values_) CFRelease(values_);
  for (auto& entry : pending_)
    if (entry.second) CFRelease(entry.second);
}

// The caller owns the result. A missing, unreadable or non-dictionary file gives an empty
// dictionary, so callers can apply changes to it without a special case.
CFMutableDictionaryRef PreferencesStore::readFile() const {
  struct stat info {};
  std::string text, why;
  if (::stat(path_.c_str(), &info) != 0) {
    // No file yet: no preferences.
  } else if (!framework::readWholeFile(path_, kLargestPropertyList, text, &why)) {
    framework::SystemLog::log("CFPreferencesAppSynchronize: unable to read " + why + "; the file is ignored");
  } else {
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    CFErrorRef error = nullptr;
    // Mutable containers are asked for because the dictionary read here is the one that apply
    // later changes in place.
    CFTypeRef read = propertyListFromBytes(bytes, kCFPropertyListMutableContainersAndLeaves, nullptr, &error);
    if (error) CFRelease(error);
    if (read && CFGetTypeID(read) == CFDictionaryGetTypeID()) return static_cast<CFMutableDictionaryRef>(read);
    if (read) CFRelease(read);
    framework::SystemLog::log("CFPreferencesAppSynchronize: " + path_ +
                              " holds no preferences dictionary; it is ignored");
  }
  return CFDictionaryCreateMutable(kCFAllocatorDefault, 0, &kCFTypeDictionaryKeyCallBacks,
                                   &kCFTypeDictionaryValueCallBacks);
}

void PreferencesStore::loadOnce() {
  if (!values_) values_ = readFile();
}

void PreferencesStore::apply(CFMutableDictionaryRef values, const std::string& key, CFTypeRef value) {
  CFStringRef k = keyString(key);
  if (value)
    CFDictionarySetValue(values, k, value);
  else
    CFDictionaryRemoveValue(values, k);
  CFRelease(k);
}

// The lookup only borrows the value from values_, so the caller gets a deep copy that later sets
// and synchronizations cannot change or release.
CFTypeRef PreferencesStore::copyValue(const std::string& key) {
  loadOnce();
  CFStringRef k = keyString(key);
  CFTypeRef value = CFDictionaryGetValue(values_, k);
  CFRelease(k);
  return value ? CFPropertyListCreateDeepCopy(kCFAllocatorDefault, value, kCFPropertyListImmutable) : nullptr;
}

// Validation comes before any change, so a refused value leaves the old one in both values_ and
// pending_. The deep copy cuts the stored value off from later changes the caller makes to its own
// object.
void PreferencesStore::setValue(const std::string& key, CFTypeRef value) {
  loadOnce();
  CFTypeRef copy = nullptr;
  if (value) {
    CFErrorRef problem = CFPropertyListCopyValidationError(value, kCFPropertyListXMLFormat_v1_0);
    if (problem) {
      framework::SystemLog::log("CFPreferencesSetAppValue: the value of \"" + key +
                                "\" is not stored: " + problem->text());
      CFRelease(problem);
      return;
    }
    copy = CFPropertyListCreateDeepCopy(kCFAllocatorDefault, value, kCFPropertyListImmutable);
  }
  // The dictionary takes its own reference to the copy; the reference from creating it passes to
  // pending_ below.
  apply(values_, key, copy);
  auto found = pending_.find(key);
  // Only the last change for a key is kept: setting a key and then removing it leaves one NULL
  // entry, which deletes the key from the file at the next write.
  if (found != pending_.end()) {
    if (found->second) CFRelease(found->second);
    found->second = copy;
  } else {
    pending_.emplace(key, copy);
  }
}

// If the file now holds A=1 and B=3 and the pending change is A=5, A=5 and B=3 are written. With
// nothing pending the file is only read again and the answer is true.
bool PreferencesStore::synchronize() {
  CFMutableDictionaryRef fresh = readFile();
  for (const auto& entry : pending_) apply(fresh, entry.first, entry.second);
  bool written = true;
  if (!pending_.empty()) {
    CFErrorRef error = nullptr;
    std::vector<uint8_t> bytes = propertyListToBytes(fresh, kCFPropertyListXMLFormat_v1_0, &error);
    if (error) CFRelease(error);
    // User-only folders, as the XDG folders are.
    written = !bytes.empty() && framework::makeFolderWithParents(folderOf(path_), 0700) &&
              framework::writeFileAtomically(path_, bytes);
    if (!written)
      framework::SystemLog::log("CFPreferencesAppSynchronize: " + path_ +
                                " could not be written: " + std::strerror(errno));
  }
  // The fresh dictionary is taken over even when the write failed: it already includes the pending
  // changes, so reads keep seeing them.
  if (values_) CFRelease(values_);
  values_ = fresh;
  if (written) {
    for (auto& entry : pending_)
      if (entry.second) CFRelease(entry.second);
    pending_.clear();
  }
  return written;
}

// The registry owns the store. The pointer stays valid while other domains are added, but not past
// discardPreferencesStores or removePreferencesDomain for this domain.
PreferencesStore* preferencesStore(const std::string& domain) {
  std::string path = preferencesFilePath(domain);
  if (path.empty()) return nullptr;
  writeOnQuit();
  auto& stores = registry().stores;
  auto found = stores.find(domain);
  if (found == stores.end()) found = stores.emplace(domain, std::make_unique<PreferencesStore>(path)).first;
  return found->second.get();
}

bool synchronizeAllPreferences() {
  bool ok = true;
  // synchronize stands before "&& ok" so that one store's failure does not keep the remaining
  // stores from being written.
  for (auto& entry : registry().stores)
    if (entry.second->hasPendingChanges()) ok = entry.second->synchronize() && ok;
  return ok;
}

void discardPreferencesStores() { registry().stores.clear(); }

bool removePreferencesDomain(const std::string& domain, std::string* error) {
  const std::string path = preferencesFilePath(domain);
  if (path.empty()) {
    if (error) *error = "no preferences domain \"" + domain + "\"";
    return false;
  }
  // The store goes first, so that its pending changes cannot bring the file back when the program
  // quits. It stays forgotten even if the deletion then fails.
  registry().stores.erase(domain);
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  if (error) *error = path + ": " + std::strerror(errno);
  return false;
}

// A NULL key or domain raises, while a domain that preferencesFilePath refuses has no store:
// reading then gives NULL, setting does nothing and synchronizing answers false.
CFTypeRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID) {
  std::string k = checkedKey(key, "CFPreferencesCopyAppValue");
  PreferencesStore* store = preferencesStore(checkedDomain(applicationID, "CFPreferencesCopyAppValue"));
  return store ? store->copyValue(k) : nullptr;
}

void CFPreferencesSetAppValue(CFStringRef key, CFTypeRef value, CFStringRef applicationID) {
  std::string k = checkedKey(key, "CFPreferencesSetAppValue");
  PreferencesStore* store = preferencesStore(checkedDomain(applicationID, "CFPreferencesSetAppValue"));
  if (store) store->setValue(k, value);
}

bool CFPreferencesAppSynchronize(CFStringRef applicationID) {
  PreferencesStore* store = preferencesStore(checkedDomain(applicationID, "CFPreferencesAppSynchronize"));
  return store && store->synchronize();
}

}  // namespace corefoundation
