/*
 * Registers font files given as file URLs and lists the catalog's faces as URLs. Both directions
 * go through FontCatalog; this code converts between URLs and paths and balances the references of
 * the temporary objects.
 */
#include "platform/coretext/CTFontManager.h"

#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/coretext/FontCatalog.h"
#include "platform/framework/FolderItem.h"

namespace cf = corefoundation;

namespace coretext {

namespace {

// The file path of a file URL; empty for anything else.
std::string filePathOf(cf::CFTypeRef value) {
  auto* url = cf::cf_cast<cf::URLObject>(value);
  if (!url) return {};
  cf::CFStringRef path = cf::CFURLCopyFileSystemPath(url, cf::kCFURLPOSIXPathStyle);
  if (!path) return {};
  std::string text = path->utf8();
  // The path is a copy owned here, so it is released once its text has been taken.
  cf::CFRelease(path);
  return text;
}

}  // namespace

bool CTFontManagerRegisterFontsForURLs(cf::CFArrayRef fontURLs, CTFontManagerScope scope, cf::CFArrayRef* errors) {
  if (errors) *errors = nullptr;
  if (scope != kCTFontManagerScopeProcess || !fontURLs) return false;
  // One failure does not stop the loop: if the second of three URLs is no file URL, the first and
  // third are still registered and the answer is false. An empty array answers true.
  bool all = true;
  const cf::CFIndex count = cf::CFArrayGetCount(fontURLs);
  for (cf::CFIndex i = 0; i < count; ++i) {
    const std::string path = filePathOf(cf::CFArrayGetValueAtIndex(fontURLs, i));
    if (path.empty() || !FontCatalog::registerFile(path)) all = false;
  }
  return all;
}

cf::CFArrayRef CTFontManagerCopyAvailableFontURLs() {
  cf::CFMutableArrayRef urls = cf::CFArrayCreateMutable(nullptr, 0, &cf::kCFTypeArrayCallBacks);
  for (const FontFacePtr& face : FontCatalog::faces()) {
    const std::string text = framework::FolderItem(face->file).urlPath() + "#postscript-name=" + face->postScriptName;
    cf::CFStringRef string = cf::CFStringCreateWithUTF8(text);
    cf::CFURLRef url = cf::CFURLCreateWithString(nullptr, string, nullptr);
    cf::CFRelease(string);
    if (!url) continue;
    cf::CFArrayAppendValue(urls, url);
    // The array holds its own reference through its callbacks, so the one from creation is given
    // up.
    cf::CFRelease(url);
  }
  return urls;
}

}  // namespace coretext
