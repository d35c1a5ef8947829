#pragma once
// Where a link followed on the card shelf leads. Links come from a page
// that shows names from outside, so each is checked before it reaches a
// path or an event: web addresses go to the browser, a card of the card
// library (cardManagement::libraryCard) opens, the shelf page itself loads
// (with any fragment), and every other address is refused unloaded.
// Schemes compare in ASCII only (framework::equalsIgnoringASCIICase), so a
// scheme holding any other letter is refused.
#include <string>

namespace cardShelfLinks {

enum class action {
  refuse,       // not loaded, nothing done
  load,         // the viewer loads it (the shelf page)
  browser,      // opened in the default web browser
  newCard,      // newCardWithStyleID with value
  openCard,     // openCard with value (the URL as followed; for a link, its card's)
  external,     // handleExternalAction with value
  cardMenu,     // the card action menu for the card ID in value (decoded)
  missingCard,  // "Unable to find the card with ID ..." for value
};

struct route {
  action what = action::refuse;
  std::string value;
};

// The scheme: the text before the first ":" (the whole URL without one).
std::string schemeOf(const std::string& url);
// The text between the first and the second ":" (to the end without a
// second one), percent-decoded once; "" without any.
std::string valueOf(const std::string& url);

// A style identifier (decimal digits) or one of the five blank formats.
bool isStyleIdentifier(const std::string& id);
// A card ID that names one folder: not empty, ".", "..", no "/" or "\",
// no control characters.
bool isPlainCardID(const std::string& id);

// The route of the URL, given the shelf page's and the card library's
// native paths. Paths are compared with their links resolved; a card ID
// leads to its menu only when cardManagement::findCardByID finds a card
// for it in the library.
route routeLink(const std::string& url, const std::string& pagePath, const std::string& libraryPath);

}  // namespace cardShelfLinks
