#include "bridge/cocoa/NSFontManager.h"

#include <algorithm>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CFURL.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/tarnwellFonts.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/coretext/CTFontManager.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/framework/String.h"
#include "platform/runtime/Registry.h"

namespace cf = corefoundation;

namespace {

constexpr const char* kPostScriptMarker = "#postscript-name=";
constexpr const char* kUsersPrefix = "file:///Users/";

// Family name (folded) to the text of the last font-file URL of it.
struct FamilyTable {
  framework::DictionaryPtr families;
  framework::String resourcesPrefix;
  std::vector<framework::String> userPrefixes;
};

FamilyTable& familyTable() {
  static FamilyTable table;
  return table;
}

std::string postScriptNameOf(const std::string& url) {
  const size_t marker = url.find(kPostScriptMarker);
  if (marker == std::string::npos) return {};
  const size_t start = marker + std::string(kPostScriptMarker).size();
  const size_t end = url.find(';', start);
  return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The URL text with a "localhost" host part removed.
framework::String withoutLocalHost(const std::string& url) {
  const std::string host = "file://localhost/";
  if (framework::startsWithIgnoringASCIICase(url, host)) return framework::String("file:///" + url.substr(host.size()));
  return framework::String(url);
}

bool startsWith(const framework::String& text, const framework::String& prefix) {
  const std::string t = text.foldedKey(), p = prefix.foldedKey();
  return !p.empty() && t.compare(0, p.size(), p) == 0;
}

void buildFamilyTable(const NSFontManager& manager, FamilyTable& table) {
  table.families = std::make_shared<framework::Dictionary>();
  CFArrayPtr urls = CFArray::Create(coretext::CTFontManagerCopyAvailableFontURLs(), false);
  for (int32_t i = 0; urls && i < urls->Count(); ++i) {
    CFURLPtr url = std::make_shared<CFURL>(urls->GetValue(i), true);
    CFStringPtr string = url->GetString();
    const std::string text = string ? CFString::TextOf(string->Handle()).toUTF8() : std::string();
    table.families->setValue(manager.familyName(framework::String(postScriptNameOf(text))), framework::String(text));
  }
  if (framework::FolderItemPtr resources = Mervane2015::resourcesFolder())
    table.resourcesPrefix = withoutLocalHost(resources->urlPath());
  for (const framework::FolderItemPtr& folder :
       {framework::SpecialFolder::home(), framework::SpecialFolder::applicationData()})
    if (folder) table.userPrefixes.push_back(framework::String(folder->urlPath()));
}

}  // namespace

NSFontManager::NSFontManager() {
  mHandle = Mervane2015::objectOf(native::guardedSendToClass("NSFontManager", "sharedFontManager"));
}

std::vector<framework::String> NSFontManager::fontFamilies() const {
  std::vector<framework::String> families;
  native::Object* array = Mervane2015::objectOf(native::guardedSend(mHandle, "availableFontFamilies"));
  auto* list = cf::cf_cast<cf::ArrayObject>(array);
  for (cf::CFIndex i = 0; list && i < cf::CFArrayGetCount(list); ++i)
    families.push_back(CFString::TextOf(cf::CFArrayGetValueAtIndex(list, i)));
  std::stable_sort(families.begin(), families.end());
  return families;
}

std::shared_ptr<std::vector<std::shared_ptr<framework::Pair>>> NSFontManager::membersofFontFamily(
    const framework::String& family) const {
  Mervane2015::TemporaryString name(family);
  auto* list = cf::cf_cast<cf::ArrayObject>(
      Mervane2015::objectOf(native::guardedSend(mHandle, "availableMembersOfFontFamily:", {name.get()})));
  if (!list) return nullptr;
  auto members = std::make_shared<std::vector<std::shared_ptr<framework::Pair>>>();
  for (cf::CFIndex i = 0; i < cf::CFArrayGetCount(list); ++i) {
    auto* member = cf::cf_cast<cf::ArrayObject>(cf::CFArrayGetValueAtIndex(list, i));
    if (!member || cf::CFArrayGetCount(member) < 2) continue;
    members->push_back(std::make_shared<framework::Pair>(CFString::TextOf(cf::CFArrayGetValueAtIndex(member, 0)),
                                                         CFString::TextOf(cf::CFArrayGetValueAtIndex(member, 1))));
  }
  return members;
}

framework::String NSFontManager::familyName(const framework::String& postScriptName) const {
  native::Object* font = tarnwell::NSFontWithName(postScriptName, 13);
  return font ? tarnwell::NSFontFamilyName(font) : framework::String();
}

bool NSFontManager::registerFonts(const std::shared_ptr<std::vector<framework::FolderItemPtr>>& files,
                                  scope where) const {
  native::Object* array = Mervane2015::NSArrayWithCapacity(0);
  if (files)
    for (const framework::FolderItemPtr& file : *files)
      Mervane2015::NSMutableArrayAddObject(array, Mervane2015::NSURLRef(file));
  return coretext::CTFontManagerRegisterFontsForURLs(cf::cf_cast<cf::ArrayObject>(array),
                                                     coretext::CTFontManagerScope(where), nullptr);
}

bool NSFontManager::registerFontsInFolder(const framework::FolderItemPtr& folder, scope where) const {
  if (!folder) throw framework::NilObjectException("NSFontManager.registerFontsInFolder the folder is nil");
  CFArray urls;
  for (const framework::FolderItemPtr& child : folder->children()) {
    if (!child || !child->exists() || child->isFolder()) continue;
    const std::string extension = Mervane2015::nameExtension(child).foldedKey();
    if (extension != "ttf" && extension != "otf") continue;
    // Linux has no file references: the URL is made from the item itself.
    if (CFURLPtr url = CFURL::CreateWithFolderitem(child)) urls.AddValue(url);
  }
  return coretext::CTFontManagerRegisterFontsForURLs(cf::cf_cast<cf::ArrayObject>(urls.Handle()),
                                                     coretext::CTFontManagerScope(where), nullptr);
}

bool NSFontManager::isSystemFont(const framework::String& family) const {
  FamilyTable& table = familyTable();
  if (!table.families) buildFamilyTable(*this, table);
  const framework::Variant found = table.families->lookup(family, framework::String());
  const framework::String url = found.stringValue();
  if (url.empty()) return false;
  if (startsWith(url, table.resourcesPrefix)) return true;
  for (const framework::String& prefix : table.userPrefixes)
    if (startsWith(url, prefix)) return false;
  return !startsWith(url, framework::String(kUsersPrefix));
}
