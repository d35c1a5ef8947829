/*
 * Turns template text and a shelfData into the text of the page. buildPage first rewrites the
 * template as a whole (line ends, picture names, font name) and then feeds it line by line to a
 * pageWriter, which keeps snippet lines for later and copies ordinary ones. At the insertion line
 * the writer fills the kept snippets with cards, blank formats and themes, so a template has to
 * define its snippets above that line. Card and theme values come in after the whole-text
 * replacements, so a word in a card's name is not taken for a template word.
 */
#include "library/cardShelfPage.h"

#include <algorithm>

#include "platform/framework/String.h"
#include "platform/framework/TextEdits.h"

namespace cardShelfPage {

namespace {

// Text without a match comes back unchanged, so a snippet line that lacks its closing part is
// still usable.
std::string removeFirst(const std::string& text, const std::string& what) {
  const size_t at = framework::findIgnoringASCIICase(text, what);
  if (at == std::string::npos) return text;
  return text.substr(0, at) + text.substr(at + what.size());
}

// What follows the last line feed counts as a line even when empty: "a" and a line feed give "a"
// and "", and empty text gives one empty line. Joining the pieces again restores the same line
// feeds.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// Each resource name's first mention in the text, by its quoted address;
// the mentions are found in the text as it came, so an inserted address is
// never searched for a later name.
std::string replaceResources(const std::string& text, const std::vector<std::string>& urls) {
  struct mention {
    size_t at;
    size_t length;
    std::string value;
  };
  std::vector<mention> mentions;
  const std::vector<std::string>& names = resourceNames();
  // Names and addresses are paired by index. An address that is present but empty still replaces
  // its name, by two apostrophes.
  for (size_t i = 0; i < names.size() && i < urls.size(); ++i) {
    const size_t at = framework::findIgnoringASCIICase(text, names[i]);
    if (at != std::string::npos) mentions.push_back({at, names[i].size(), cssSafeURL(urls[i])});
  }
  // The mentions were collected in the order of the names, but the copy loop goes through the text
  // once from front to back and needs them by position.
  std::sort(mentions.begin(), mentions.end(), [](const mention& a, const mention& b) { return a.at < b.at; });
  std::string result;
  size_t from = 0;
  for (const mention& m : mentions) {
    // Without the skip, m.at - from would wrap round to a huge unsigned length and append the rest
    // of the text here.
    if (m.at < from) continue;  // overlaps an earlier mention
    result.append(text, from, m.at - from);
    result += m.value;
    from = m.at + m.length;
  }
  result.append(text, from, std::string::npos);
  return result;
}

enum class lineKind { categoryList, header, styleItem, blankItem, footer, cardItem, insertion, ordinary };

// A marker may stand anywhere in the line, and the first one in table order decides. The style
// item and blank item markers begin alike; the space after "contentStyleItem" keeps the shorter
// from matching the longer.
lineKind classify(const std::string& line) {
  static const std::pair<const char*, lineKind> kinds[] = {
      {kCategoryListMarker, lineKind::categoryList},
      {kHeaderMarker, lineKind::header},
      {kStyleItemMarker, lineKind::styleItem},
      {kBlankItemMarker, lineKind::blankItem},
      {kFooterMarker, lineKind::footer},
      {kCardItemMarker, lineKind::cardItem},
      {kInsertionMarker, lineKind::insertion},
  };
  for (const auto& [marker, kind] : kinds)
    if (framework::findIgnoringASCIICase(line, marker) != std::string::npos) return kind;
  return lineKind::ordinary;
}

// cssSafeURL's quoted text for an attribute written in double quotation
// marks: what stands between its apostrophes escaped for HTML.
std::string attributeURL(const std::string& url) {
  // The outer apostrophes are taken off before escaping and put back after it. An apostrophe
  // inside the address gets its backslash first and then becomes a character reference, so
  // decoding the attribute gives the backslash and apostrophe back.
  const std::string quoted = cssSafeURL(url);
  return "'" + escapeHTML(quoted.substr(1, quoted.size() - 2)) + "'";
}

const char* const kBlankCategoryID = "blank";
const char* const kBlankCategoryTitle = "\xF0\x9F\x8C\x9F Blank cards";
const char* const kMyCardsCategoryID = "myCards";

// The page under construction: the snippets defined so far and the entries.
class pageWriter {
 public:
  // The data is held by reference, so the shelfData has to live as long as the writer.
  explicit pageWriter(const shelfData& data) : data_(data) {}

  // A definition line leaves nothing in the page; it sets the snippet used from then on, and a
  // second one of the same kind replaces the first. The category list snippet is not kept but
  // filled at once, where its line stands.
  void addLine(const std::string& line) {
    switch (classify(line)) {
      case lineKind::categoryList: addCategories(stripElement(line, kCategoryListMarker)); break;
      case lineKind::header: header_ = stripElement(line, kHeaderMarker); break;
      case lineKind::styleItem: styleItem_ = stripElement(line, kStyleItemMarker); break;
      case lineKind::blankItem: blankItem_ = stripElement(line, kBlankItemMarker); break;
      case lineKind::footer: footer_ = stripElement(line, kFooterMarker); break;
      case lineKind::cardItem: cardItem_ = stripElement(line, kCardItemMarker); break;
      case lineKind::insertion: addContent(); break;
      case lineKind::ordinary: add(line); break;
    }
  }

  std::string text() const {
    std::string page;
    size_t size = 0;
    // Counts a line feed for every entry, one more than the join needs, so the page does not have
    // to grow while it is filled.
    for (const std::string& entry : entries_) size += entry.size() + 1;
    page.reserve(size);
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (i) page.push_back('\n');
      page += entries_[i];
    }
    return page;
  }

 private:
  void add(std::string entry) { entries_.push_back(std::move(entry)); }

  // Serves list entries and section headers alike. Both values go in as they are, so callers
  // escape them first.
  static std::string category(const std::string& snippet, const std::string& id, const std::string& title) {
    return replaceElementsInLine(snippet, {{"catID", id}, {"catName", title}});
  }

  // The ids given here are the ones addCards, addBlanks and addTheme put in their section headers,
  // which is what ties a list entry to its section.
  void addCategories(const std::string& snippet) {
    if (!data_.cards.empty()) add(category(snippet, kMyCardsCategoryID, escapeHTML(data_.myCreationsTitle)));
    add(category(snippet, kBlankCategoryID, escapeHTML(kBlankCategoryTitle)));
    for (const theme& t : data_.themes) add(category(snippet, escapeHTML(t.id), themeTitle(t.name)));
  }

  void addContent() {
    addCards();
    addBlanks();
    for (const theme& t : data_.themes) addTheme(t);
  }

  void addCards() {
    // The welcome block goes in as one entry, without header or footer. It is not split into
    // lines, so no part of it is classified as a template line.
    if (data_.cards.empty() || data_.optionDown) {
      add(data_.welcomeBlock);
      return;
    }
    add(category(header_, kMyCardsCategoryID, escapeHTML(data_.myCreationsTitle)));
    // The folder name is percent-encoded before it is escaped, while c.url is already encoded and
    // is just escaped. A card named "#cardURL" shows that very text, as filled values are not
    // scanned again.
    for (const card& c : data_.cards)
      add(replaceElementsInLine(cardItem_, {{"#cardID", escapeHTML(pageCardID(c.id))},
                                            {"#cardName", escapeHTML(c.name)},
                                            {"#cardModDate", escapeHTML(c.modDate)},
                                            {"#cardURL", escapeHTML(c.url)},
                                            {"#cardPreviewURL", attributeURL(c.previewURL)}}));
    add(footer_);
  }

  // The id must come encoded and escaped; the name and the picture address are escaped here.
  static std::string styleEntry(const std::string& snippet, const std::string& pictureURL, const std::string& name,
                                const std::string& id) {
    return replaceElementsInLine(
        snippet, {{"stylePreviewURL", attributeURL(pictureURL)}, {"styleName", escapeHTML(name)}, {"styleID", id}});
  }

  void addBlanks() {
    add(category(header_, kBlankCategoryID, escapeHTML(kBlankCategoryTitle)));
    for (const blankFormat& b : data_.blanks)
      add(styleEntry(blankItem_, b.pictureURL, b.name, escapeHTML(framework::EncodeURLComponent(b.id))));
    add(footer_);
  }

  void addTheme(const theme& t) {
    add(category(header_, escapeHTML(t.id), themeTitle(t.name)));
    // Without a subscription the mailing list theme shows a sign-up notice in place of its styles.
    // Header and footer are written either way, so the section stays complete.
    if (data_.subscribed || framework::String(t.id) != framework::String(kMailingListThemeID)) {
      for (const style& s : t.styles)
        add(styleEntry(styleItem_, s.previewURL, s.name, escapeHTML(framework::EncodeURLComponent(s.id))));
    } else {
      add("<a href='ext:subscribe'><input type='button' value='@ Subscribe to our mailling list'></input></a> "
          "to get the FREE \"" +
          escapeHTML(t.name) + "\" templates.");
    }
    add(footer_);
  }

  const shelfData& data_;
  // Empty until the definition line has been read; an entry filled from an empty snippet is an
  // empty line in the page.
  std::string header_, styleItem_, blankItem_, footer_, cardItem_;
  std::vector<std::string> entries_;
};

}  // namespace

// The order is a contract with shelfData::resourceURLs: a name added or moved here needs the same
// change where the addresses are gathered.
const std::vector<std::string>& resourceNames() {
  static const std::vector<std::string> names = {
      "actionIconForWeb.png", "actionIconForWebOver.png", "folderIcon.png",
      "folderIcon@2x.png",    "actionIconForWeb@2x.png",  "actionIconForWebOver@2x.png",
  };
  return names;
}

// Trimming comes first, so the template's indentation in front of the marker does not end up in
// the snippet.
std::string stripElement(const std::string& line, const std::string& marker) {
  const std::string trimmed = framework::String(line).trimmed().bytes();
  return removeFirst(removeFirst(trimmed, marker), " -->");
}

// If one placeholder begins with another, the longer has to come earlier in pairs. Placeholders
// must not be empty, since at moves on by their length. With the pair "catID" and "blank", the
// line "x catid y" becomes "x blank y".
std::string replaceElementsInLine(const std::string& line,
                                  const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string result;
  result.reserve(line.size());
  size_t at = 0;
  while (at < line.size()) {
    const std::pair<std::string, std::string>* found = nullptr;
    for (const auto& pair : pairs)
      if (framework::standsAtIgnoringASCIICase(line, at, pair.first)) {
        found = &pair;
        break;
      }
    if (found) {
      result += found->second;
      at += found->first.size();
    } else {
      result.push_back(line[at++]);
    }
  }
  return result;
}

std::string cssSafeURL(const std::string& url) {
  std::string quoted = url;
  // The test covers the whole text: a single backslash-apostrophe anywhere means it counts as
  // escaped already and no backslash is added.
  if (url.find("\\'") == std::string::npos && url.find('\'') != std::string::npos) {
    quoted.clear();
    for (char c : url) {
      if (c == '\'') quoted.push_back('\\');
      quoted.push_back(c);
    }
  }
  return "'" + quoted + "'";
}

std::string pageCardID(const std::string& folderName) {
  return framework::EncodeURLComponent(framework::String::fromBytes(folderName, framework::TextEncoding::UTF8));
}

// Bytes of multi-byte UTF-8 characters lie outside ASCII and pass unchanged. A second pass would
// escape the ampersands written by the first, so a value goes through once.
std::string escapeHTML(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': result += "&amp;"; break;
      case '<': result += "&lt;"; break;
      case '>': result += "&gt;"; break;
      case '"': result += "&quot;"; break;
      case '\'': result += "&#39;"; break;
      default: result.push_back(c);
    }
  }
  return result;
}

std::string themeTitle(const std::string& storedName) {
  std::string single;
  single.reserve(storedName.size());
  // Pairs are taken from the left: "A && B" becomes "A & B", three ampersands become two and a
  // lone one stays. This precedes the escaping, after which doubled ampersands would no longer be
  // neighbours.
  for (size_t i = 0; i < storedName.size(); ++i) {
    single.push_back(storedName[i]);
    if (storedName[i] == '&' && i + 1 < storedName.size() && storedName[i + 1] == '&') ++i;
  }
  return escapeHTML(single);
}

std::string normalizeLineEnds(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      result.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      result.push_back(text[i]);
    }
  }
  return result;
}

std::string shortAddress(const std::string& url) {
  std::string address = url;
  const size_t scheme = address.find("://");
  if (scheme != std::string::npos) address = address.substr(scheme + 3);
  if (framework::findIgnoringASCIICase(address, "www.") == 0) address = address.substr(4);
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

// The text parameters come unescaped and the result is ready for shelfData::welcomeBlock, which
// pageWriter inserts as it is. The link leads to the full address and shows the short one.
std::string welcomeBlock(const std::string& iconURL, const std::string& appName, int year, const std::string& company,
                         const std::string& productURL) {
  const std::string name = escapeHTML(appName);
  return "<div id=\"welcomePage\">\n"
         "\t<img src=\"" +
         escapeHTML(iconURL) +
         "\" />\n"
         "\t<h1>Welcome to " +
         name +
         "</h1>\n"
         "\t<h4>\xC2\xA9" +
         std::to_string(year) + " " + escapeHTML(company) + " - <a href=\"" + escapeHTML(productURL) + "\">" +
         escapeHTML(shortAddress(productURL)) +
         "</a></h4>\n"
         "</div>";
}

// Line ends are unified before splitLines, which knows the line feed alone; a carriage return
// would otherwise stay at the end of a line.
std::string buildPage(const std::string& templateText, const shelfData& data) {
  std::string text = replaceResources(normalizeLineEnds(templateText), data.resourceURLs);
  if (!data.systemFontFamily.empty())
    text = framework::replaceAllIgnoringASCIICase(text, "Helvetica Neue", data.systemFontFamily);
  pageWriter writer(data);
  for (const std::string& line : splitLines(text)) writer.addLine(line);
  return writer.text();
}

}  // namespace cardShelfPage
