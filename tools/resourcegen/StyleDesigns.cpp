/*
 * Builds the table of ready-made card designs: fixed data about each card, with a function that
 * lays out its pages on a cardBuilder. Making the table draws nothing; the work happens when a
 * caller runs a design's function. The function reads the card's page size back from the builder,
 * so the card has to have its size before then. Positions are fractions of the page, counted from
 * the left and the top, which lets one layout serve pages of different sizes. The helpers before
 * the table hold what designs share: the framed left page, the message page and the test for very
 * wide pages.
 */
#include "tools/resourcegen/StyleDesigns.h"

#include <algorithm>

#include "elements/roundRectangleElement.h"
#include "tools/resourcegen/ImageLibrary.h"

namespace resourcegen {

namespace {

using type = cardSetup::cardTypeOption;
using orientation = cardSetup::orientationOption;

// Page indices count from 0, so the message on index 2 is the third page. No design places
// anything beyond it.
constexpr int kFront = 0;
constexpr int kInsideLeft = 1;
constexpr int kMessage = 2;

// The theme is the one the picture is filed under, which need not be the design's own category:
// trumpet-fanfare takes its balloons from "birthday" and owl-notecard its butterfly from
// "get-well". Renaming a picture in the library therefore means searching every design for its
// theme and slug.
std::string art(const char* theme, const char* slug) { return imageID(theme, slug); }

// A page far wider than tall, as a tri-fold card's pages in landscape.
bool wide(const cardBuilder& c) {
  // Only the ratio counts, so the unit of the page size is irrelevant. The comparison is strict: a
  // page of 900 by 400 is wide because 900 is more than 800, while 800 by 400 is not. The size is
  // used without a null check, so the card must already have one.
  const auto& size = c.card()->pageSize();
  return size->width > 2 * size->height;
}

// The inside message in a box across the middle of page 2.
void greeting(cardBuilder& c, const std::string& words, const textLook& look, const std::string& paper = "#fffdf8") {
  // Giving the same colour twice makes the page plain, where most fronts pass two different
  // colours.
  c.background(kMessage, paper, paper);
  // Both boxes are centred. On a wide page 0.08 + 0.84 + 0.08 and 0.12 + 0.76 + 0.12 each make 1;
  // otherwise 0.1 + 0.8 + 0.1 and 0.3 + 0.4 + 0.3 do. The wide box takes 0.76 of the height
  // instead of 0.4, since such a page has little height for the words to wrap into.
  c.text(kMessage, wide(c) ? box{0.08, 0.12, 0.84, 0.76} : box{0.1, 0.3, 0.8, 0.4}, words, look);
}

// A quiet page: the paper with a fine line in the accent colour inset by
// the same distance from every edge.
void bordered(cardBuilder& c, int page, const std::string& paper, const std::string& accent) {
  // This resets the page's backdrop and the frame below is filled with the paper colour, so call
  // this helper before adding pictures or words to the page.
  c.background(page, paper, paper);
  const auto& size = c.card()->pageSize();
  // The inset is measured from the shorter side and then divided by each side in turn, because one
  // fraction used for both axes would give unequal margins on a page that isn't square. On a page
  // of 400 by 600 the inset is 18, so x is 0.045, y is 0.03 and the frame's box is {0.045, 0.03,
  // 0.91, 0.94}.
  const double inset = 0.045 * std::min(size->width, size->height);
  const double x = inset / size->width, y = inset / size->height;
  const auto line = c.shape(page, "roundRect", {x, y, 1 - 2 * x, 1 - 2 * y}, paper, accent, 1.2);
  // The cast is needed to reach Arc, which the pointer returned by shape does not offer. It is not
  // checked at run time, so it holds only as long as the kind asked for above is one the builder
  // makes as a roundRectangleElement; change the two together.
  std::static_pointer_cast<pageLayout::roundRectangleElement>(line)->Arc = 8;
}

// The inside left page: a quiet page with a motif in its upper half and a
// short line beneath it, or on a wide page the motif left of the line.
void insideLeft(cardBuilder& c, const std::string& paper, const std::string& accent, const std::string& motif,
                const std::string& line, const textLook& look) {
  // The frame goes in first because it is a filled shape covering nearly the whole page; the motif
  // and the line are then added on top of it.
  bordered(c, kInsideLeft, paper, accent);
  const bool sideBySide = wide(c);
  // The two boxes must switch together, which is why the test is made once. Side by side, the
  // motif ends at 0.1 + 0.26 = 0.36 and the line starts at 0.38. Stacked, the motif ends at 0.18 +
  // 0.36 = 0.54 and the line starts at 0.6.
  c.clipArt(kInsideLeft, sideBySide ? box{0.1, 0.15, 0.26, 0.7} : box{0.3, 0.18, 0.4, 0.36}, motif);
  c.text(kInsideLeft, sideBySide ? box{0.38, 0.15, 0.54, 0.7} : box{0.1, 0.6, 0.8, 0.2}, line, look);
}

}  // namespace

// The entries are filled by position, so a new one must give its fields in the same order as the
// others. The layout functions capture nothing and can be run at any time after this returns, and
// repeatedly on different builders. Each call builds a fresh vector in the order written here.
std::vector<styleDesign> styleDesigns() {
  return {
      // Birthday.
      {"balloon-bash",
       "Balloon Bash",
       "Bright balloons in a summer sky",
       0,
       {"birthday", "illustrated"},
       type::halfFold,
       orientation::portrait,
       [](cardBuilder& c) {
         c.background(kFront, "#8fd3f4", "#e0f4ff");
         c.clipArt(kFront, {0.18, 0.08, 0.64, 0.55}, art("birthday", "balloon-bunch"));
         c.text(kFront, {0.04, 0.64, 0.92, 0.24}, "Happy Birthday!", {face::lobsterBold, 30, "#d6336c"});
         c.shape(kFront, "star", {0.08, 0.86, 0.08, 0.06}, "#ffd43b", "");
         c.shape(kFront, "star", {0.84, 0.86, 0.08, 0.06}, "#ffd43b", "");
         // This page has no frame: it carries on in the lower colour of the front, so it sets its
         // own background instead of going through bordered.
         c.background(kInsideLeft, "#e0f4ff", "#e0f4ff");
         // The pair spans 0.2 to 0.8 and so is centred as a group. The red balloon ends at 0.52
         // and the blue one starts at 0.48, a small overlap, with the blue one 0.06 lower.
         c.clipArt(kInsideLeft, {0.2, 0.2, 0.32, 0.34}, art("birthday", "red-balloon"), -12);
         c.clipArt(kInsideLeft, {0.48, 0.26, 0.32, 0.34}, art("birthday", "blue-balloon"), 10);
         c.text(kInsideLeft, {0.1, 0.66, 0.8, 0.14}, "Up, up and away!", {face::lobster, 26, "#d6336c"});
         greeting(c, "Wishing you a day full of laughter, friends and far too much cake!",
                  {face::script, 22, "#343a40"});
       }},
      {"candles-and-cake",
       "Candles and Cake",
       "A cake with candles on warm cream",
       1,
       {"birthday", "classic"},
       type::halfFold,
       orientation::square,
       [](cardBuilder& c) {
         c.background(kFront, "#fff3d6", "#ffe0a8");
         // The oval and the cake share the centre (0.5, 0.38): 0.12 + 0.76 / 2 and 0.22 + 0.56 / 2
         // across, 0.08 + 0.6 / 2 and 0.14 + 0.48 / 2 down. Move or resize them together to keep
         // the cake in the middle.
         c.shape(kFront, "oval", {0.12, 0.08, 0.76, 0.6}, "#ffffff", "#e8a33d", 3);
         c.clipArt(kFront, {0.22, 0.14, 0.56, 0.48}, art("birthday", "birthday-cake"));
         c.text(kFront, {0.05, 0.72, 0.9, 0.2}, "Make a Wish", {face::brush, 34, "#8c3b12"});
         insideLeft(c, "#fffaf0", "#e8a33d", art("birthday", "party-hat"), "Make every candle count",
                    {face::garamondItalic, 22, "#8c3b12"});
         // The only design that replaces the default message paper, so that this page matches the
         // "#fffaf0" of the left page facing it.
         greeting(c, "Another year older, another year more wonderful. Happy birthday!",
                  {face::garamondItalic, 22, "#5c3317"}, "#fffaf0");
       }},
      {"party-photo",
       "Party Photo",
       "Your photo in a party frame with stars",
       2,
       {"birthday", "photo-included"},
       type::halfFold,
       orientation::landscape,
       [](cardBuilder& c) {
         c.background(kFront, "#ffe066", "#ffa94d");
         c.photoHolder(kFront, {0.05, 0.1, 0.45, 0.8}, art("birthday", "square-party-frame"));
         c.text(kFront, {0.52, 0.12, 0.46, 0.45}, "It's Your Day!", {face::sketch, 24, "#c2255c"});
         c.clipArt(kFront, {0.62, 0.55, 0.25, 0.38}, art("birthday", "party-hat"), 10);
         bordered(c, kInsideLeft, "#fff9e6", "#ffa94d");
         c.clipArt(kInsideLeft, {0.38, 0.12, 0.24, 0.42}, art("birthday", "birthday-present"));
         // Here x is the centre of a star, so half its width, 0.03, is taken off for the box. The
         // stars cover 0.13 to 0.19 and 0.27 to 0.33, mirrored on the right, which leaves the
         // present at 0.38 to 0.62 free. The right pair sits 0.1 lower.
         for (double x : {0.16, 0.3, 0.7, 0.84})
           c.shape(kInsideLeft, "star", {x - 0.03, x < 0.5 ? 0.2 : 0.3, 0.06, 0.08}, "#ffd43b", "");
         c.text(kInsideLeft, {0.1, 0.6, 0.8, 0.24}, "Let's party!", {face::sketch, 24, "#c2255c"});
         greeting(c, "Hope your birthday is as much fun as you are. Let's party!", {face::lobster, 22, "#862e9c"});
       }},
      // Wedding.
      {"golden-rings",
       "Golden Rings",
       "Two rings on ivory with a gold rule",
       0,
       {"wedding", "classic"},
       type::halfFold,
       orientation::portrait,
       [](cardBuilder& c) {
         c.background(kFront, "#fffaf0", "#f3e9d2");
         // Drawn directly instead of through bordered, since it has its own margins and a heavier
         // line. Arc is left alone, so the corners are the ones the builder gives.
         c.shape(kFront, "roundRect", {0.06, 0.05, 0.88, 0.9}, "#fffdf7", "#c9a227", 2);
         c.clipArt(kFront, {0.25, 0.14, 0.5, 0.38}, art("wedding", "wedding-rings"));
         c.text(kFront, {0.08, 0.58, 0.84, 0.14}, "Mr & Mrs", {face::garamondItalic, 38, "#8a6d1d"});
         c.text(kFront, {0.08, 0.73, 0.84, 0.1}, "on your wedding day", {face::garamond, 16, "#6b5a2e"});
         insideLeft(c, "#fffdf7", "#c9a227", art("wedding", "toast-glass"), "Two hearts, one promise",
                    {face::garamondItalic, 24, "#8a6d1d"});
         greeting(c, "Wishing you a lifetime of love, laughter and happiness together.",
                  {face::garamondItalic, 22, "#5a4a1e"});
       }},
      {"lace-portrait",
       "Lace Portrait",
       "A photo of the couple under a lace arch",
       1,
       {"wedding", "photo-included"},
       type::halfFold,
       orientation::portrait,
       [](cardBuilder& c) {
         c.background(kFront, "#f8f4ec", "#efe6d6");
         c.photoHolder(kFront, {0.15, 0.06, 0.7, 0.7}, art("wedding", "lace-arch-frame"));
         c.text(kFront, {0.05, 0.78, 0.9, 0.15}, "Just Married", {face::script, 36, "#7a5c2e"});
         insideLeft(c, "#f8f4ec", "#b89c6e", art("wedding", "wedding-couple"), "Together is a wonderful place to be",
                    {face::script, 22, "#7a5c2e"});
         greeting(c, "Congratulations to the happy couple. May your love grow stronger every day.",
                  {face::script, 22, "#5a4a3a"});
       }},
      {"doves-at-dawn",
       "Doves at Dawn",
       "A white dove over soft pink hearts",
       2,
       {"wedding"},
       type::quarterFold,
       orientation::landscape,
       [](cardBuilder& c) {
         c.background(kFront, "#ffe3ec", "#fff5f8");
         c.shape(kFront, "heart", {0.06, 0.2, 0.2, 0.3}, "#f783ac", "");
         // The 2 has to be written out because another argument follows it; C++ lets only trailing
         // default arguments be left off, as the heart above does.
         c.shape(kFront, "heart", {0.74, 0.5, 0.18, 0.28}, "#faa2c1", "", 2, 15);
         c.clipArt(kFront, {0.3, 0.05, 0.4, 0.6}, art("wedding", "white-dove"));
         c.text(kFront, {0.05, 0.64, 0.9, 0.34}, "With Love on Your Wedding Day", {face::lobster, 19, "#a61e4d"});
         bordered(c, kInsideLeft, "#fff8fa", "#faa2c1");
         // Here x is the left edge. With a width of 0.1 the hearts cover 0.34 to 0.44, 0.45 to
         // 0.55 and 0.56 to 0.66, a row centred on the page. Comparing doubles with == works
         // because both sides come from the same literal, 0.45; if the list changes, the
         // comparison must change too or no heart gets the deeper pink.
         for (double x : {0.34, 0.45, 0.56})
           c.shape(kInsideLeft, "heart", {x, 0.22, 0.1, 0.16}, x == 0.45 ? "#f06595" : "#faa2c1", "");
         c.text(kInsideLeft, {0.1, 0.48, 0.8, 0.28}, "Love is patient, love is kind", {face::lobster, 20, "#a61e4d"});
         greeting(c, "Two hearts, one love, and a world of joy ahead of you both.",
                  {face::garamondItalic, 22, "#862e4d"});
       }},
      // Thank you.
      {"tulip-thanks",
       "Tulip Thanks",
       "A bunch of tulips and a script thank you",
       0,
       {"thank-you", "illustrated"},
       type::quarterFold,
       orientation::portrait,
       [](cardBuilder& c) {
         c.background(kFront, "#f1f8e9", "#dcedc8");
         c.clipArt(kFront, {0.2, 0.08, 0.6, 0.55}, art("thank-you", "tulips"));
         c.text(kFront, {0.05, 0.66, 0.9, 0.2}, "Thank You", {face::lobsterItalic, 42, "#2b8a3e"});
         insideLeft(c, "#f7fbf1", "#69db7c", art("thank-you", "daisy"), "With heartfelt thanks",
                    {face::script, 26, "#2b8a3e"});
         greeting(c, "Thank you so much for your kindness and generosity.", {face::script, 24, "#2f4f2f"});
       }},
      {"thanks-a-latte",
       "Thanks a Latte",
       "A cup of coffee and a speech balloon",
       1,
       {"thank-you"},
       type::halfFold,
       orientation::square,
       [](cardBuilder& c) {
         c.background(kFront, "#f4e9dc", "#e6d3bd");
         c.clipArt(kFront, {0.08, 0.35, 0.5, 0.55}, art("thank-you", "coffee-cup"));
         // The balloon takes the upper right and the cup the lower left. Their boxes overlap
         // slightly, from 0.45 to 0.58 across and 0.35 to 0.4 down, so the balloon sits close to
         // the cup.
         c.balloon(kFront, {0.45, 0.08, 0.5, 0.32}, "Thanks a latte!", {face::brush, 24, "#5c3b1e"}, "#ffffff", false,
                   225);
         insideLeft(c, "#faf3ea", "#b08968", art("thank-you", "teapot"), "You're simply the best",
                    {face::brush, 22, "#5c3b1e"});
         greeting(c, "Your thoughtfulness warmed my heart. Thank you!", {face::brush, 22, "#5c3b1e"});
       }},
      // Holiday season.
      {"evergreen-glow",
       "Evergreen Glow",
       "A Christmas tree under golden stars",
       0,
       {"christmas", "illustrated"},
       type::halfFold,
       orientation::portrait,
       [](cardBuilder& c) {
         c.background(kFront, "#0b3d2e", "#145c43");
         c.clipArt(kFront, {0.2, 0.1, 0.6, 0.55}, art("christmas", "christmas-tree"));
         // Here x is the left edge, and the right pair hangs lower, at 0.12 instead of 0.06. The
         // star at 0.7 falls inside the tree's box, which spans 0.2 to 0.8 and starts at 0.1, so
         // the stars are added after the tree.
         for (double x : {0.1, 0.3, 0.7, 0.86})
           c.shape(kFront, "star", {x, x < 0.5 ? 0.06 : 0.12, 0.06, 0.045}, "#ffd43b", "");
         c.text(kFront, {0.05, 0.7, 0.9, 0.2}, "Merry Christmas", {face::lobsterItalic, 38, "#ffd43b"});
         bordered(c, kInsideLeft, "#f4f9f4", "#c9a227");
         c.clipArt(kInsideLeft, {0.32, 0.16, 0.36, 0.38}, art("christmas", "little-tree"));
         // Each star keeps 0.04 from the small tree, which spans 0.32 to 0.68: the left one ends
         // at 0.28 and the right one starts at 0.72. Their heights differ on purpose of balance
         // with the uneven stars on the front.
         c.shape(kInsideLeft, "star", {0.22, 0.2, 0.06, 0.045}, "#fab005", "");
         c.shape(kInsideLeft, "star", {0.72, 0.3, 0.06, 0.045}, "#fab005", "");
         c.text(kInsideLeft, {0.1, 0.6, 0.8, 0.18}, "Peace on Earth", {face::lobsterItalic, 30, "#145c43"});
         greeting(c, "Wishing you peace, joy and warmth this holiday season.", {face::script, 24, "#145c43"});
       }},
      {"bauble-window",
       "Bauble Window",
       "Your photo in an arched window with baubles",
       1,
       {"christmas", "photo-included"},
       type::halfFold,
       orientation::landscape,
       [](cardBuilder& c) {
         c.background(kFront, "#f8f0e3", "#eadbc8");
         c.photoHolder(kFront, {0.06, 0.06, 0.36, 0.88}, art("christmas", "arched-window-frame"));
         c.clipArt(kFront, {0.55, 0.05, 0.35, 0.4}, art("christmas", "baubles"));
         c.text(kFront, {0.45, 0.5, 0.52, 0.35}, "Season's Greetings", {face::garamondItalic, 30, "#a51111"});
         bordered(c, kInsideLeft, "#fbf6ee", "#a51111");
         // Three stars of width 0.1 with gaps of 0.05, centred from 0.3 to 0.7. The middle one is
         // raised by 0.06; it is picked out by an exact comparison with its own literal, so the
         // two values have to stay the same.
         for (double x : {0.3, 0.45, 0.6})
           c.shape(kInsideLeft, "star", {x, x == 0.45 ? 0.16 : 0.22, 0.1, 0.14}, "#c9a227", "");
         c.text(kInsideLeft, {0.1, 0.46, 0.8, 0.26}, "Joy to the World", {face::garamondItalic, 26, "#a51111"});
         // The "square" kind stretches to its box, so a height of 0.008 turns it into a thin rule.
         // It runs from 0.4 to 0.6, just beneath the words, which end at 0.72.
         c.shape(kInsideLeft, "square", {0.4, 0.74, 0.2, 0.008}, "#a51111", "");
         greeting(c, "May your home be filled with light and laughter this Christmas.",
                  {face::garamondItalic, 22, "#7a1010"});
       }},
      {"holly-wreath",
       "Holly Wreath",
       "A holly wreath on a full sheet",
       2,
       {"christmas", "classic"},
       type::fullSheet,
       orientation::portrait,
       [](cardBuilder& c) {
         c.background(kFront, "#fffaf2", "#fffaf2");
         // The fill equals the background, so only the red line shows. The margins are fixed
         // fractions, 0.04 across and 0.03 down, and come out equal only on a page with sides in
         // the ratio 3 to 4; bordered works out its margins from the page instead.
         c.shape(kFront, "square", {0.04, 0.03, 0.92, 0.94}, "#fffaf2", "#b02a37", 3);
         c.clipArt(kFront, {0.2, 0.12, 0.6, 0.5}, art("christmas", "holly-wreath"));
         c.text(kFront, {0.05, 0.64, 0.9, 0.22}, "Happy Holidays", {face::garamondItalic, 34, "#b02a37"});
         bordered(c, kInsideLeft, "#fffaf2", "#b02a37");
         c.text(kInsideLeft, {0.1, 0.3, 0.8, 0.4},
                "From our home to yours, warm wishes for the holidays and a bright New Year.",
                {face::garamond, 26, "#3d2b1f"});
         greeting(c, "Warm wishes for the holidays and a bright New Year.", {face::garamondItalic, 26, "#3d2b1f"});
       }},
      // New born baby.
      {"teddy-welcome",
       "Teddy Welcome",
       "A teddy bear on soft blue",
       0,
       {"baby", "illustrated"},
       type::halfFold,
       orientation::portrait,
       [](cardBuilder& c) {
         c.background(kFront, "#e7f5ff", "#d0ebff");
         // The oval and the bear share the centre (0.5, 0.34), so a change to one box needs a
         // matching change to the other.
         c.shape(kFront, "oval", {0.15, 0.08, 0.7, 0.52}, "#ffffff", "#74c0fc", 3);
         c.clipArt(kFront, {0.25, 0.13, 0.5, 0.42}, art("baby", "teddy-bear"));
         c.text(kFront, {0.05, 0.66, 0.9, 0.2}, "Welcome, Little One", {face::scriptBold, 34, "#1864ab"});
         insideLeft(c, "#f3f9ff", "#74c0fc", art("baby", "toy-train"), "Tiny hands, big love",
                    {face::script, 26, "#1864ab"});
         greeting(c, "Congratulations on the newest, sweetest addition to your family!", {face::script, 22, "#1864ab"});
       }},
      {"rubber-duck",
       "Rubber Duck",
       "A rubber duck with a thought balloon",
       1,
       {"baby"},
       type::halfFold,
       orientation::square,
       [](cardBuilder& c) {
         c.background(kFront, "#fff9db", "#fff3bf");
         c.clipArt(kFront, {0.1, 0.42, 0.45, 0.45}, art("baby", "rubber-duck"));
         // Passing true is what makes this a thought balloon; the speech balloons in the other
         // designs pass false.
         c.balloon(kFront, {0.45, 0.1, 0.48, 0.32}, "Splish splash!", {face::comic, 20, "#5c4a00"}, "#ffffff", true,
                   220);
         c.text(kFront, {0.5, 0.6, 0.46, 0.25}, "It's a Baby!", {face::lobsterBold, 28, "#e67700"});
         bordered(c, kInsideLeft, "#fffcec", "#74c0fc");
         // Each bubble has the same fraction for width and height, so it is round only on a page
         // as wide as it is high. Giving this design another orientation would flatten or stretch
         // the bubbles.
         for (const box& bubble : {box{0.22, 0.2, 0.14, 0.14}, box{0.4, 0.12, 0.09, 0.09}, box{0.56, 0.22, 0.18, 0.18},
                                   box{0.72, 0.14, 0.07, 0.07}})
           c.shape(kInsideLeft, "oval", bubble, "#e7f5ff", "#74c0fc", 1.5);
         c.text(kInsideLeft, {0.1, 0.5, 0.8, 0.22}, "Rub-a-dub-dub!", {face::comic, 24, "#5c4a00"});
         greeting(c, "Here's to sleepless nights, tiny toes and endless cuddles.", {face::comic, 20, "#5c4a00"});
       }},
      {"scalloped-photo",
       "Scalloped Photo",
       "Baby's first photo in a scalloped circle",
       2,
       {"baby", "photo-included"},
       type::triFold,
       orientation::portrait,
       [](cardBuilder& c) {
         c.background(kFront, "#fff0f6", "#ffdeeb");
         c.photoHolder(kFront, {0.1, 0.1, 0.8, 0.55}, art("baby", "scallop-silhouette"));
         c.text(kFront, {0.05, 0.7, 0.9, 0.2}, "Hello, World", {face::lobster, 34, "#c2255c"});
         insideLeft(c, "#fff5f9", "#f783ac", art("baby", "baby-bottle"), "Sweet dreams,\nlittle one",
                    {face::lobster, 28, "#c2255c"});
         greeting(c, "Welcome to the world, little one. You are so loved already.", {face::script, 28, "#a61e4d"});
       }},
      // Thinking of you and get well soon.
      {"rainbow-wishes",
       "Rainbow Wishes",
       "A rainbow for brighter days",
       0,
       {"get-well", "illustrated"},
       type::halfFold,
       orientation::portrait,
       [](cardBuilder& c) {
         c.background(kFront, "#e3fafc", "#ffffff");
         c.clipArt(kFront, {0.1, 0.12, 0.8, 0.45}, art("get-well", "rainbow"));
         c.text(kFront, {0.05, 0.62, 0.9, 0.2}, "Get Well Soon", {face::brush, 40, "#1971c2"});
         insideLeft(c, "#f8fdff", "#74c0fc", art("get-well", "sleeping-cat"), "Rest up and feel better",
                    {face::brush, 24, "#1971c2"});
         greeting(c, "Sending you sunshine and warm wishes for a speedy recovery.", {face::brush, 22, "#1864ab"});
       }},
      {"thinking-of-you",
       "Thinking of You",
       "A butterfly over daffodils",
       1,
       {"get-well", "classic"},
       type::halfFold,
       orientation::landscape,
       [](cardBuilder& c) {
         c.background(kFront, "#f8f9fa", "#e9ecef");
         c.clipArt(kFront, {0.05, 0.2, 0.3, 0.75}, art("get-well", "daffodil"));
         c.clipArt(kFront, {0.7, 0.08, 0.22, 0.4}, art("get-well", "butterfly"), 15);
         c.text(kFront, {0.3, 0.42, 0.68, 0.4}, "Thinking of You", {face::garamondItalic, 26, "#495057"});
         insideLeft(c, "#fbfbfc", "#adb5bd", art("get-well", "red-flower"), "A little sunshine for you",
                    {face::garamondItalic, 22, "#495057"});
         greeting(c, "You are in my thoughts and in my heart, today and every day.",
                  {face::garamondItalic, 22, "#495057"});
       }},
      // Invitation.
      {"cocktail-evening",
       "Cocktail Evening",
       "A cocktail glass on midnight blue",
       0,
       {"invitation"},
       type::halfFold,
       orientation::portrait,
       [](cardBuilder& c) {
         c.background(kFront, "#1b1f3b", "#2c3e75");
         c.clipArt(kFront, {0.28, 0.12, 0.44, 0.45}, art("invitation", "cocktail"));
         c.text(kFront, {0.05, 0.62, 0.9, 0.2}, "You're Invited", {face::lobsterBold, 38, "#f8d66d"});
         // The second line starts exactly where the headline's box ends, at 0.62 + 0.2 = 0.82, so
         // making the headline taller means moving this down.
         c.text(kFront, {0.05, 0.82, 0.9, 0.1}, "an evening of drinks and music",
                {face::garamondItalic, 16, "#dee2e6"});
         insideLeft(c, "#f7f5ee", "#2c3e75", art("invitation", "music-notes"), "Music, drinks and dancing",
                    {face::garamondItalic, 22, "#1b1f3b"});
         greeting(c, "Join us for an evening of drinks, music and good company.",
                  {face::garamondItalic, 22, "#1b1f3b"});
       }},
      {"fireworks-party",
       "Fireworks Party",
       "Fireworks and a sketched headline",
       1,
       {"invitation", "illustrated"},
       type::triFold,
       orientation::landscape,
       [](cardBuilder& c) {
         c.background(kFront, "#212529", "#343a40");
         c.clipArt(kFront, {0.05, 0.05, 0.4, 0.6}, art("invitation", "fireworks"));
         c.clipArt(kFront, {0.6, 0.1, 0.35, 0.5}, art("congratulations", "celebration-fireworks"));
         c.text(kFront, {0.05, 0.65, 0.9, 0.3}, "Let's Celebrate", {face::sketch, 34, "#ffec99"});
         bordered(c, kInsideLeft, "#f8f9fa", "#fab005");
         // The height fractions are about 2.3 to 2.4 times the widths, because the same fraction
         // is a much shorter length down a wide page than across it: at a ratio of 2.4, a box of
         // 0.1 by 0.24 has equal sides. The rightmost star ends at 0.3 + 0.09 = 0.39, just before
         // the words at 0.4. Sparks starting above 0.3 are gold, here two of the five, and the
         // rest pink.
         for (const box& spark : {box{0.1, 0.2, 0.1, 0.24}, box{0.2, 0.52, 0.07, 0.16}, box{0.25, 0.14, 0.06, 0.14},
                                  box{0.3, 0.36, 0.09, 0.22}, box{0.13, 0.62, 0.05, 0.12}})
           c.shape(kInsideLeft, "star", spark, spark.y < 0.3 ? "#fab005" : "#f06595", "");
         c.text(kInsideLeft, {0.4, 0.15, 0.52, 0.7}, "Save the date!", {face::sketch, 24, "#343a40"});
         greeting(c, "Please join us for a party to remember. Bring your dancing shoes!",
                  {face::sketch, 16, "#343a40"});
       }},
      // Valentine's.
      {"heart-to-heart",
       "Heart to Heart",
       "A big red heart with a speech balloon",
       0,
       {"valentine"},
       type::halfFold,
       orientation::square,
       [](cardBuilder& c) {
         c.background(kFront, "#fff0f3", "#ffccd5");
         c.shape(kFront, "heart", {0.15, 0.15, 0.7, 0.62}, "#e03131", "#a51111", 2);
         // The words lie inside the heart, which spans 0.15 to 0.85 across and 0.15 to 0.77 down,
         // so they are added after it and would be left behind if it moved.
         c.text(kFront, {0.2, 0.32, 0.6, 0.2}, "Be Mine", {face::leckerli, 36, "#ffffff"});
         c.balloon(kFront, {0.55, 0.74, 0.4, 0.2}, "XOXO", {face::leckerli, 18, "#c92a2a"}, "#ffffff", false, 200);
         insideLeft(c, "#fff5f7", "#ff8fa3", art("valentine", "red-heart"), "Love is in the air",
                    {face::leckerli, 22, "#c92a2a"});
         greeting(c, "You make every day feel like Valentine's Day. I love you.", {face::leckerli, 20, "#c92a2a"});
       }},
      {"rose-photo",
       "Rose Photo",
       "A photo in a heart beside a pink rose",
       1,
       {"valentine", "photo-included"},
       type::halfFold,
       orientation::portrait,
       [](cardBuilder& c) {
         c.background(kFront, "#fff5f7", "#ffe3e8");
         c.photoHolder(kFront, {0.1, 0.08, 0.8, 0.55}, art("valentine", "heart-silhouette"));
         c.clipArt(kFront, {0.65, 0.6, 0.3, 0.25}, art("valentine", "pink-rose"), -15);
         // This box stops at 0.7 instead of spanning the page, to make room for the rose, which
         // starts at 0.65 and also reaches 0.03 up into the photo's box.
         c.text(kFront, {0.05, 0.66, 0.65, 0.2}, "Love You", {face::script, 40, "#c2255c"});
         insideLeft(c, "#fffafb", "#f783ac", art("valentine", "rose"), "Forever yours", {face::script, 28, "#a61e4d"});
         greeting(c, "Every moment with you is my favourite. Happy Valentine's Day!", {face::script, 22, "#a61e4d"});
       }},
      // Congratulations.
      {"crowning-moment",
       "Crowning Moment",
       "A golden crown on royal purple",
       0,
       {"congratulations"},
       type::halfFold,
       orientation::portrait,
       [](cardBuilder& c) {
         c.background(kFront, "#5f3dc4", "#7950f2");
         // Seal and crown share the centre (0.5, 0.31). The seal and star on the left page are
         // centred on the same point, so the two pages echo each other; shift all four boxes
         // alike.
         c.shape(kFront, "seal", {0.2, 0.08, 0.6, 0.46}, "#f3f0ff", "#ffd43b", 3);
         c.clipArt(kFront, {0.3, 0.15, 0.4, 0.32}, art("congratulations", "crown"));
         c.text(kFront, {0.05, 0.6, 0.9, 0.2}, "Congratulations!", {face::leckerli, 34, "#ffd43b"});
         bordered(c, kInsideLeft, "#f8f6ff", "#7950f2");
         c.shape(kInsideLeft, "seal", {0.3, 0.16, 0.4, 0.3}, "#ffd43b", "#f08c00", 1.5);
         c.shape(kInsideLeft, "star", {0.42, 0.24, 0.16, 0.14}, "#ffffff", "");
         c.text(kInsideLeft, {0.1, 0.56, 0.8, 0.2}, "You did it!", {face::leckerli, 28, "#5f3dc4"});
         greeting(c, "Well done! Your hard work has truly paid off.", {face::lobster, 24, "#5f3dc4"});
       }},
      {"trumpet-fanfare",
       "Trumpet Fanfare",
       "A herald trumpet and a brushed bravo",
       1,
       {"congratulations"},
       type::quarterFold,
       orientation::landscape,
       [](cardBuilder& c) {
         c.background(kFront, "#fff4e6", "#ffe8cc");
         c.clipArt(kFront, {0.05, 0.1, 0.45, 0.8}, art("congratulations", "herald-trumpet"), -10);
         c.text(kFront, {0.48, 0.3, 0.5, 0.4}, "Bravo!", {face::brush, 44, "#d9480f"});
         insideLeft(c, "#fffaf2", "#ffa94d", art("birthday", "balloon-bunch"), "Take a bow",
                    {face::brush, 26, "#d9480f"});
         greeting(c, "Here's to you and this wonderful achievement!", {face::brush, 22, "#d9480f"});
       }},
      // Blank inside.
      {"sunflower-notecard",
       "Sunflower Notecard",
       "A sunflower, blank inside for your own words",
       2,
       {"blank-message", "thank-you"},
       type::halfFold,
       orientation::portrait,
       [](cardBuilder& c) {
         c.background(kFront, "#fff9db", "#ffec99");
         c.clipArt(kFront, {0.15, 0.1, 0.7, 0.62}, art("thank-you", "sunflower"));
         c.text(kFront, {0.05, 0.76, 0.9, 0.15}, "Hello", {face::script, 36, "#8f5a00"});
         // No greeting is called in this design or the two after it, which is what leaves the
         // message page blank. The left page is built from bordered and a picture because
         // insideLeft would add a line of words.
         bordered(c, kInsideLeft, "#fffdf2", "#fcc419");
         // The daisy is centred and kept low, from 0.68 to 0.92, so the space above it stays free
         // for writing.
         c.clipArt(kInsideLeft, {0.38, 0.68, 0.24, 0.24}, art("thank-you", "daisy"));
       }},
      {"owl-notecard",
       "Owl Notecard",
       "A wise owl, blank inside",
       3,
       {"blank-message", "illustrated"},
       type::triFold,
       orientation::square,
       [](cardBuilder& c) {
         c.background(kFront, "#e6fcf5", "#c3fae8");
         c.clipArt(kFront, {0.2, 0.08, 0.6, 0.62}, art("other", "owl"));
         c.text(kFront, {0.05, 0.74, 0.9, 0.18}, "Hoot Hoot!", {face::comic, 30, "#087f5b"});
         bordered(c, kInsideLeft, "#f3fdf9", "#63e6be");
         c.clipArt(kInsideLeft, {0.38, 0.66, 0.24, 0.24}, art("get-well", "butterfly"), -10);
       }},
      {"postage-stamp",
       "Postage Stamp",
       "Your photo as a postage stamp, blank inside",
       4,
       {"blank-message", "photo-included"},
       type::fullSheet,
       orientation::landscape,
       [](cardBuilder& c) {
         c.background(kFront, "#f1f3f5", "#dee2e6");
         c.photoHolder(kFront, {0.08, 0.08, 0.36, 0.84}, art("other", "postage-stamp-frame"));
         c.text(kFront, {0.48, 0.3, 0.48, 0.4}, "Greetings", {face::lobsterItalic, 40, "#c92a2a"});
         bordered(c, kInsideLeft, "#f8f9fa", "#c92a2a");
         // Filled in the paper colour, so only the grey outline shows, like a postmark. The words
         // below share its centre (0.76, 0.27): 0.12 + 0.3 / 2 and 0.19 + 0.16 / 2 are both 0.27.
         c.shape(kInsideLeft, "oval", {0.64, 0.12, 0.24, 0.3}, "#f8f9fa", "#868e96", 1.5);
         c.text(kInsideLeft, {0.64, 0.19, 0.24, 0.16}, "Par Avion", {face::garamondItalic, 12, "#868e96"});
         c.clipArt(kInsideLeft, {0.1, 0.2, 0.34, 0.6}, art("other", "palm-island"));
         c.text(kInsideLeft, {0.46, 0.46, 0.46, 0.4}, "Wish you were here", {face::lobsterItalic, 22, "#c92a2a"});
       }},
  };
}

}  // namespace resourcegen
