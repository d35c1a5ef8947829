/*
 * Turns a path into display text in two steps: shortpath puts "~" for the home folder, then
 * prettyPath swaps the separators of that result.
 */
#include "bridge/cocoa/Mervane2015Paths.h"

#include <string>

#include "platform/framework/SpecialFolder.h"
#include "platform/framework/TextEdits.h"

namespace Mervane2015 {

namespace {

constexpr const char* kSeparator = " \u2023 ";

// The byte offset in UTF-8 `text` after its first `count` characters.
size_t offsetAfterCharacters(const std::string& text, size_t count) {
  // Bytes of the form 10xxxxxx continue a character and are stepped over, so the loop stops at a
  // lead byte: "éa" with count 1 gives 2. A shorter text gives its full size.
  size_t at = 0;
  for (; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (count == 0) break;
    --count;
  }
  return at;
}

}  // namespace

framework::String shortpath(const framework::String& path) {
  const std::string p = path.toUTF8();
  const framework::FolderItemPtr homeFolder = framework::SpecialFolder::home();
  std::string home = homeFolder ? homeFolder->nativePath() : std::string();
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  if (home.size() <= 1) return p;  // no home, or the root: nothing to shorten
  const size_t end = offsetAfterCharacters(p, framework::String(home).length());
  // With home "/home/ann", "/home/ann/x" becomes "~/x", while "/home/anna" fails the "/" test and
  // stays whole.
  const bool atHome =
      framework::String(p.substr(0, end)) == framework::String(home) && (end == p.size() || p[end] == '/');
  return atHome ? "~" + p.substr(end) : p;
}

framework::String prettyPath(const framework::String& path) {
  std::string p = shortpath(path).toUTF8();
  if (p.find('/') == std::string::npos) {
    if (!p.empty() && p.back() == ':') p.pop_back();
    p = framework::replaceAll(p, ":", "/");
  }
  if (!p.empty() && p.front() == '/') p.erase(0, 1);
  p = framework::replaceAll(p, "/", kSeparator);
  return p;
}

}  // namespace Mervane2015
