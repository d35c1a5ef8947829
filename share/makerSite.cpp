/*
 * Cuts a web address down to its scheme and authority, and lets a base that was set take the place
 * of the configured one.
 */
#include "share/makerSite.h"

#include "bridge/cocoa/Mervane2015HelpMenu.h"

namespace makerSite {

namespace {

std::string& override() {
  static auto* text = new std::string;
  return *text;
}

}  // namespace

std::string baseOf(const std::string& webSite) {
  const size_t scheme = webSite.find("://");
  // The search starts after "://", so that its slashes do not end the host.
  const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
  const size_t end = webSite.find_first_of("/?#", start);
  return end == std::string::npos ? webSite : webSite.substr(0, end);
}

std::string base() {
  if (!override().empty()) return override();
  return baseOf(Mervane2015::linkAddress("WebSite").toUTF8());
}

void setBase(const std::string& base) { override() = base; }

}  // namespace makerSite
