// The card shelf page builder over a large library against ten builds over
// a tenth of it: the build grows linearly with the cards it lists.
#include <string>

#include "bench/RatioReporter.h"
#include "library/cardShelfPage.h"

namespace {

const char* const kTemplate =
    "<html><head><style>body { font-family: \"Helvetica Neue\"; } .f { background: url(folderIcon.png); }</style>"
    "</head>\r\n<body>\r\n"
    "<!--#contentCatHeader -- <h2 id=\"catID\">catName</h2><ul> -->\r\n"
    "<!--#contentCatFooter -- </ul> -->\r\n"
    "<!--#contentCardFile -- <li id=\"#cardID\"><a href=\"action:#cardID\">menu</a> <a href=\"#cardURL\" "
    "style=\"background: url(#cardPreviewURL)\">#cardName</a> <i>#cardModDate</i></li> -->\r\n"
    "<!--#contentStyleItem -- <li><a href=\"newCardWithStyle:styleID\" style=\"background: "
    "url(stylePreviewURL)\">styleName</a></li> -->\r\n"
    "<!--#contentStyleItemWithName -- <li><a href=\"newCardWithStyle:styleID\" style=\"background: "
    "url(stylePreviewURL)\">styleName</a></li> -->\r\n"
    "<nav>\r\n<!--#catListItem -- <a href=\"#catID\">catName</a> -->\r\n</nav>\r\n"
    "<!--#contentSection -->\r\n</body></html>\r\n";

// `cards` cards with names that need escaping, and 22 themes of 30 styles
// scaled down with the cards (a tenth of the library has a tenth of each).
cardShelfPage::shelfData library(int cards, int stylesPerTheme) {
  cardShelfPage::shelfData data;
  for (int i = 0; i < cards; ++i) {
    const std::string id = "5E60DA85-86B4-49EC-B654-" + std::to_string(100000000000 + i);
    data.cards.push_back(
        {id, "Tom & <b>Jerry's</b> \"card\" " + std::to_string(i), "Jan 5, 2024 at 3:07 PM",
         "file:///home/u/.local/share/m/cardStorage/" + id + "/Tom%20%26%20Jerry.cardsU/",
         "file:///home/u/.local/share/m/cardStorage/" + id + "/Tom%20%26%20Jerry.cardsU/_preview.jpg"});
  }
  for (int t = 0; t < 22; ++t) {
    cardShelfPage::theme theme{"THEME-" + std::to_string(t), "Theme " + std::to_string(t) + " && more", {}};
    for (int s = 0; s < stylesPerTheme; ++s) {
      const std::string id = std::to_string(t * 1000 + s);
      theme.styles.push_back({id, "<Style> & 'name' " + id, "file:///usr/share/m/styleLibrary/" + id + "/preview.jpg"});
    }
    data.themes.push_back(std::move(theme));
  }
  data.blanks.push_back({"blankSquare", "Square", "file:///usr/share/m/cardSquare.png"});
  data.subscribed = true;
  data.myCreationsTitle = "My Creations";
  data.welcomeBlock = "<div id=\"welcomePage\"></div>";
  data.systemFontFamily = "Cantarell";
  for (const std::string& name : cardShelfPage::resourceNames()) data.resourceURLs.push_back("file:///r/" + name);
  return data;
}

void BM_ShelfPage1000(benchmark::State& state) {
  const cardShelfPage::shelfData data = library(1000, 30);
  for (auto _ : state) benchmark::DoNotOptimize(cardShelfPage::buildPage(kTemplate, data));
}

void BM_TenShelfPages100(benchmark::State& state) {
  const cardShelfPage::shelfData data = library(100, 3);
  for (auto _ : state)
    for (int i = 0; i < 10; ++i) benchmark::DoNotOptimize(cardShelfPage::buildPage(kTemplate, data));
}

}  // namespace

// Five repeats of each in random order, so that a change of load on the
// machine falls on both sides alike; the ratio compares their medians.
BENCHMARK(BM_ShelfPage1000)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_TenShelfPages100)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv, {{"BM_ShelfPage1000", "BM_TenShelfPages100", 1.2}},
                              {/*interleaveRepeats=*/true});
}
