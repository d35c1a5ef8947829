#pragma once
// User preferences: one store per domain (the application identifier),
// kept as an XML property list at ${XDG_CONFIG_HOME:-~/.config}/<domain>.plist.
//
// A store reads its file on first use. Values are set and removed in
// memory and stay pending until CFPreferencesAppSynchronize, which reads
// the file again (so that another writer's changes are kept), applies the
// pending sets and removals over it and writes it through a temporary
// file in the same folder (flushed, then renamed). When that fails the
// answer is false and the changes stay pending. Pending changes are also
// written when the program ends normally (the Qt application's
// aboutToQuit, and exit()).
#include <map>
#include <string>

#include "platform/corefoundation/CFBase.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFString.h"

namespace corefoundation {

// A copy of the value (the caller owns it), or NULL when the key has none.
CFTypeRef CFPreferencesCopyAppValue(CFStringRef key, CFStringRef applicationID);
// Stores a copy of a property-list value; NULL removes the key. A value no
// property list can hold is refused with a line in the system log.
void CFPreferencesSetAppValue(CFStringRef key, CFTypeRef value, CFStringRef applicationID);
bool CFPreferencesAppSynchronize(CFStringRef applicationID);

// The preferences file of a domain; "" when the domain is no plain file
// name (empty, ".", "..", or holding "/" or NUL).
std::string preferencesFilePath(const std::string& domain);

class PreferencesStore {
 public:
  explicit PreferencesStore(std::string filePath);
  ~PreferencesStore();
  PreferencesStore(const PreferencesStore&) = delete;
  PreferencesStore& operator=(const PreferencesStore&) = delete;

  const std::string& filePath() const { return path_; }
  // Owned by the caller; NULL when absent.
  CFTypeRef copyValue(const std::string& key);
  // `value` is borrowed; NULL removes.
  void setValue(const std::string& key, CFTypeRef value);
  bool synchronize();
  bool hasPendingChanges() const { return !pending_.empty(); }

 private:
  void loadOnce();
  CFMutableDictionaryRef readFile() const;
  static void apply(CFMutableDictionaryRef values, const std::string& key, CFTypeRef value);

  std::string path_;
  CFMutableDictionaryRef values_ = nullptr;
  std::map<std::string, CFTypeRef> pending_;  // NULL: removal
};

// The process's store of a domain (made on first use); NULL for a domain
// preferencesFilePath refuses.
PreferencesStore* preferencesStore(const std::string& domain);
// Writes the pending changes of every store; false when one failed.
bool synchronizeAllPreferences();
// Forgets every store without writing (the state of a fresh start).
void discardPreferencesStores();
// Removes a domain: its store is forgotten with its pending changes and its
// file deleted. A missing file counts as removed; otherwise false with the
// reason in `error` (the file, or whatever stands in its place, is kept).
bool removePreferencesDomain(const std::string& domain, std::string* error);

}  // namespace corefoundation
