// The card shelf page builder as pure text work: line kinds, snippets,
// one-pass filling, quoting, escaping and the resource references.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/cardShelfPage.h"

namespace {

using cardShelfPage::buildPage;
using cardShelfPage::shelfData;

// A shelf with one card, no themes and the given snippets around the
// insertion line.
shelfData oneCard() {
  // The shelf has two categories, the user's cards and the blank ones, with one entry each. A
  // header, an entry and a footer per category therefore give six lines.
  shelfData data;
  data.cards.push_back({"ID1", "Card", "Jan 5, 2024 at 3:07 PM", "file:///c/Card.cardsU/", "file:///c/p.jpg"});
  data.blanks.push_back({"blankSquare", "Square", "file:///r/cardSquare.png"});
  data.myCreationsTitle = "Mine";
  data.welcomeBlock = "WELCOME";
  return data;
}

// Each row runs on a fresh shelf and compares the whole page, so a stray or missing LF fails as
// well. Lines that define a snippet leave nothing in the page, not even an empty line.
TEST(CardShelfPage, TemplateLinesAndSnippets) {
  struct row {
    const char* name;
    std::string templateText;
    std::string expect;
  };
  // With no snippet text in force, the insertion line still writes its six lines, which are empty
  // and joined by five LFs. With H and F defined but no card snippet, one category reads H, an
  // empty line, F.
  const std::vector<row> rows = {
      {"a line with the category and insertion markers is a category list line",
       "<!--#catListItem -- [catID] --> <!--#contentSection -->",
       "[myCards] <!--#contentSection -->\n[blank] <!--#contentSection -->"},
      {"nothing between a marker and the comment end: empty snippet, an empty line per use",
       "<!--#contentCatHeader --  -->\n<!--#contentCatFooter --  -->\n<!--#contentCardFile --  -->\n"
       "<!--#contentStyleItemWithName --  -->\n<!--#contentSection -->",
       "\n\n\n\n\n"},
      {"a snippet used before its definition is empty", "<!--#contentSection -->\n<!--#contentCatFooter -- F -->",
       "\n\n\n\n\n"},
      {"two insertion lines give the content twice",
       "<!--#contentCatHeader -- H -->\n<!--#contentCatFooter -- F -->\n<!--#contentSection -->\n"
       "<!--#contentSection -->",
       "H\n\nF\nH\n\nF\nH\n\nF\nH\n\nF"},
      {"placeholders inside longer words and in capitals", "<!--#catListItem -- <i>CATNAMEs catid</i> -->",
       "<i>Mines myCards</i>\n<i>\xF0\x9F\x8C\x9F Blank cardss blank</i>"},
      {"a later definition replaces the earlier one from there on",
       "<!--#contentCatFooter -- F1 -->\n<!--#contentCatFooter -- F2 -->\n<!--#contentCatHeader -- H -->\n"
       "<!--#contentSection -->",
       "H\n\nF2\nH\n\nF2"},
      {"CR and CRLF line ends become LF; no LF after the last line", "a\rb\r\nc", "a\nb\nc"},
      {"ordinary lines keep white space and text", "  <p>x</p>  \n", "  <p>x</p>  \n"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(buildPage(r.templateText, oneCard()), r.expect);
  }
}

// The marker is matched without regard to case. It goes together with the comment end and the
// blank before it, and white space is trimmed at the outer ends, so text on either side of the
// comment survives.
TEST(CardShelfPage, StripElementKeepsTextBesideTheMarker) {
  EXPECT_EQ(cardShelfPage::stripElement("\t <!--#contentCatFooter -- </div> -->  ", "<!--#contentCatFooter -- "),
            "</div>");
  EXPECT_EQ(cardShelfPage::stripElement("x<!--#CONTENTCATFOOTER -- y --> z", "<!--#contentCatFooter -- "), "xy z");
}

TEST(CardShelfPage, FillingIsOnePass) {
  // A value holding a later placeholder keeps it; the first pair that
  // stands at a place wins.
  EXPECT_EQ(cardShelfPage::replaceElementsInLine("#cardName|#cardURL", {{"#cardName", "#cardURL"}, {"#cardURL", "u"}}),
            "#cardURL|u");
  // Matches that touch are both filled, since the search goes on right behind the text it has just
  // replaced.
  EXPECT_EQ(cardShelfPage::replaceElementsInLine("styleIDstyleID", {{"styleID", "12"}}), "1212");
  // An empty key has to be passed over, because it would match at every place in the line.
  EXPECT_EQ(cardShelfPage::replaceElementsInLine("abc", {{"", "x"}}), "abc");
}

TEST(CardShelfPage, CssSafeURL) {
  struct row {
    const char* in;
    const char* expect;
  };
  // An empty address still gives a pair of quotes, so the style rule around it stays well formed.
  // A lone apostrophe gets a backslash, as it would otherwise end the quoted text early.
  const row rows[] = {{"", "''"}, {"a'b", "'a\\'b'"}, {"a\\'b'c", "'a\\'b'c'"}, {"file:///x", "'file:///x'"}};
  for (const row& r : rows) {
    SCOPED_TRACE(r.in);
    EXPECT_EQ(cardShelfPage::cssSafeURL(r.in), r.expect);
  }
}

TEST(CardShelfPage, EveryTextValueIsEscaped) {
  EXPECT_EQ(cardShelfPage::escapeHTML("Tom & <b onmouseover=x>Jerry's \"x\""),
            "Tom &amp; &lt;b onmouseover=x&gt;Jerry&#39;s &quot;x&quot;");
  EXPECT_EQ(cardShelfPage::themeTitle("Thinking of You && Get Well Soon"), "Thinking of You &amp; Get Well Soon");
  // Doubled ampersands are folded from the left before escaping: of three, the first two become
  // one and the third stays, which leaves two to be written as entities.
  EXPECT_EQ(cardShelfPage::themeTitle("a &&& b <"), "a &amp;&amp; b &lt;");

  // The card's name holds a placeholder that is filled later in the same line. It must come out as
  // text, while the real placeholder behind it receives the address.
  shelfData data = oneCard();
  data.cards[0].name = "#cardURL <x>";
  data.cards[0].id = "a\"b";
  const std::string page = buildPage(
      "<!--#contentCardFile -- #cardID|#cardName|#cardURL -->\n"
      "<!--#contentSection -->",
      data);
  EXPECT_NE(page.find("a%22b|#cardURL &lt;x&gt;|file:///c/Card.cardsU/"), std::string::npos) << page;
}

TEST(CardShelfPage, EveryAddressIsPercentEncodedThenEscaped) {
  struct row {
    const char* name;
    std::string folder;
    std::string written;  // the card's "action:" value and element id in the page
  };
  // The percent sign is itself encoded, so decoding the page's value once gives back the folder
  // name: %252e%252e becomes %2e%2e and not two dots.
  const std::vector<row> rows = {
      {"an identifier", "5E60DA85-86B4-49EC-B654-0CE2B5399823", "5E60DA85-86B4-49EC-B654-0CE2B5399823"},
      {"an encoded parent folder", "%2e%2e", "%252e%252e"},
      {"a blank", "a b", "a%20b"},
      {"a scheme", "javascript:alert(1)", "javascript%3Aalert%281%29"},
      {"quotes and brackets", "\"><b>'", "%22%3E%3Cb%3E%27"},
      {"bytes that are no UTF-8", "\xFF\xFE", "%FF%FE"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    shelfData data = oneCard();
    data.cards[0].id = r.folder;
    data.cards[0].url = "file:///c/a&b'.cardsU/";
    data.cards[0].previewURL = "file:///c/a&b'.cardsU/p\"x.jpg";
    const std::string page = buildPage(
        "<!--#contentCardFile -- <i id=\"#cardID\"><a href=\"action:#cardID\"></a><a href=\"#cardURL\" "
        "style=\"url(#cardPreviewURL)\"></a></i> -->\n<!--#contentSection -->",
        data);
    // The identifier function and the built page must agree, or an identifier worked out by the
    // function would not match the element in the page.
    EXPECT_EQ(cardShelfPage::pageCardID(r.folder), r.written);
    EXPECT_NE(page.find("<i id=\"" + r.written + "\"><a href=\"action:" + r.written + "\"></a>"), std::string::npos)
        << page;
    // In the style value an apostrophe needs both treatments, a backslash for CSS and an entity
    // for HTML. The two quotes that wrap the address are written as they are.
    EXPECT_NE(page.find("href=\"file:///c/a&amp;b&#39;.cardsU/\" style=\"url('file:///c/a&amp;b\\&#39;.cardsU/"
                        "p&quot;x.jpg')\""),
              std::string::npos)
        << page;
  }
}

TEST(CardShelfPage, ResourceNamesAreReplacedAtTheirFirstMentionOnly) {
  shelfData data = oneCard();
  // Addresses are paired with resource names by position, so this list has to follow the order of
  // resourceNames().
  for (const std::string& name : cardShelfPage::resourceNames()) data.resourceURLs.push_back("file:///r/" + name);
  // The inserted addresses hold the names of earlier resources; they are
  // never searched again.
  const std::string page =
      buildPage("url(FOLDERICON.png) folderIcon.png actionIconForWeb.png actionIconForWeb@2x.png", data);
  // The first mention is found in capitals too, and the second one stays bare. Each inserted
  // address is wrapped in single quotes.
  EXPECT_EQ(page,
            "url('file:///r/folderIcon.png') folderIcon.png 'file:///r/actionIconForWeb.png' "
            "'file:///r/actionIconForWeb@2x.png'");
}

TEST(CardShelfPage, TheSystemFontTakesThePlaceOfEveryHelveticaNeue) {
  shelfData data = oneCard();
  data.systemFontFamily = "Cantarell";
  // The font name is matched in either case, and the kind of quote around it is kept.
  EXPECT_EQ(buildPage("font: \"Helvetica Neue\"; x: 'helvetica neue'", data), "font: \"Cantarell\"; x: 'Cantarell'");
  data.systemFontFamily.clear();
  EXPECT_EQ(buildPage("\"Helvetica Neue\"", data), "\"Helvetica Neue\"");
}

TEST(CardShelfPage, WelcomeBlock) {
  EXPECT_EQ(cardShelfPage::welcomeBlock("file:///r/App.png", "Merrowick", 2024, "A & B",
                                        "https://www.example.invalid/merrowick/"),
            "<div id=\"welcomePage\">\n"
            "\t<img src=\"file:///r/App.png\" />\n"
            "\t<h1>Welcome to Merrowick</h1>\n"
            "\t<h4>\xC2\xA9"
            "2024 A &amp; B - <a href=\"https://www.example.invalid/merrowick/\">example.invalid/merrowick</a></h4>\n"
            "</div>");
}

}  // namespace
