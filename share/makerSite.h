#pragma once
// The base address of the maker's web site, on which the mailing-list
// sign-up pages and the news feed lie: the scheme and host (with a port,
// when given) of resources/links.plist's "WebSite", without a final "/".
#include <string>

namespace makerSite {

// The scheme and authority of the address, without any path or final "/"
// ("https://www.example.invalid/" gives "https://www.example.invalid").
std::string baseOf(const std::string& webSite);
// The base in use: the one set, else that of "WebSite".
std::string base();
// Points both users at another site (tests: the loopback server); ""
// returns to "WebSite".
void setBase(const std::string& base);

}  // namespace makerSite
