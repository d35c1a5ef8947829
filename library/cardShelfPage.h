#pragma once
// The card shelf page builder: the template "cardShelfTemplate.html" and
// the shelf's data in, the page text out. Pure text work; reading the
// library and writing the page file belong to cardAndStyleManager.
//
// The template's lines are classed by marker texts (letter case ignored):
// the category list line, five snippet definition lines and the insertion
// line; every other line is copied. Snippets are filled in one pass: the
// snippet is scanned once, at each place the first placeholder of the
// pair list that stands there is replaced, and inserted values are never
// scanned again. Every text value arrives escaped for HTML (escapeHTML).
// Every address in a snippet arrives percent-encoded as a URL component
// (FolderItem::urlPath for files, framework::EncodeURLComponent for the
// values of "action:" and "newCardWithStyle:" links), for pictures quoted
// by cssSafeURL, and then escaped for HTML (a picture's between its
// apostrophes, so snippets write it in attributes in double quotation
// marks); the link check decodes once.
// The resource addresses, which may stand in a style sheet, are
// percent-encoded and quoted only.
#include <string>
#include <utility>
#include <vector>

namespace cardShelfPage {

inline const char* const kCategoryListMarker = "<!--#catListItem -- ";
inline const char* const kHeaderMarker = "<!--#contentCatHeader -- ";
inline const char* const kStyleItemMarker = "<!--#contentStyleItem -- ";
inline const char* const kBlankItemMarker = "<!--#contentStyleItemWithName -- ";
inline const char* const kFooterMarker = "<!--#contentCatFooter -- ";
inline const char* const kCardItemMarker = "<!--#contentCardFile -- ";
inline const char* const kInsertionMarker = "<!--#contentSection -->";

// The identifier of the theme whose styles only signed-up users see.
inline const char* const kMailingListThemeID = "B0088889-13CC-4F64-9D35-D719D8C685D7";

// The six pictures the template names by file name, in replacement order.
const std::vector<std::string>& resourceNames();

// One card package, values as they are (unescaped; addresses encoded).
struct card {
  std::string id;          // the card's folder name in the library
  std::string name;        // the package's name without its extension
  std::string modDate;     // "<abbreviated date> at <short time>"
  std::string url;         // the package's file address (a folder: ends "/")
  std::string previewURL;  // the address of "_preview.jpg" in the package
};

struct style {
  std::string id;  // decimal digits
  std::string name;
  std::string previewURL;  // the address of the style's "preview.jpg"
};

struct theme {
  std::string id;
  std::string name;  // as stored: a literal ampersand doubled
  std::vector<style> styles;
};

// A blank card format: its identifier, title and picture address.
struct blankFormat {
  std::string id;
  std::string name;
  std::string pictureURL;
};

struct shelfData {
  std::vector<card> cards;    // newest first
  std::vector<theme> themes;  // in the occasion themes' order
  std::vector<blankFormat> blanks;
  bool subscribed = false;  // signed up to the mailing list
  bool optionDown = false;  // the Option key at the insertion line
  std::string myCreationsTitle;
  std::string welcomeBlock;  // complete, values escaped
  // Each resource name's file address (unquoted), in resourceNames() order;
  // a missing entry leaves its name in the page.
  std::vector<std::string> resourceURLs;
  // Takes the place of every "Helvetica Neue"; empty keeps it.
  std::string systemFontFamily;
};

// The page text: the shelf built from the template, lines joined by line
// feeds, no line feed after the last one.
std::string buildPage(const std::string& templateText, const shelfData& data);

// The snippet of a definition line: the line trimmed at both ends, then
// its first marker and its first " -->" removed (letter case ignored).
std::string stripElement(const std::string& line, const std::string& marker);
// The line with its placeholders filled in one pass (see above).
std::string replaceElementsInLine(const std::string& line,
                                  const std::vector<std::pair<std::string, std::string>>& pairs);
// The text in apostrophes, for a style sheet's url( ) or an attribute;
// its apostrophes are escaped by a backslash unless it already holds a
// backslash followed by an apostrophe.
std::string cssSafeURL(const std::string& url);
// A card's folder name as the page writes it, as the value of its
// "action:" link and as the id of its element: percent-encoded as a URL
// component, byte for byte (then escaped for HTML like every value).
std::string pageCardID(const std::string& folderName);
// "&", "<", ">", '"' and "'" as character references.
std::string escapeHTML(const std::string& text);
// A theme title for the page: "&&" as one ampersand, then escaped.
std::string themeTitle(const std::string& storedName);
// Every CR LF and every lone CR as LF.
std::string normalizeLineEnds(const std::string& text);
// The welcome block in place of the user's cards, its values escaped here.
std::string welcomeBlock(const std::string& iconURL, const std::string& appName, int year, const std::string& company,
                         const std::string& productURL);
// The address as a reader says it: without its scheme, a leading "www."
// and a trailing "/".
std::string shortAddress(const std::string& url);

}  // namespace cardShelfPage
