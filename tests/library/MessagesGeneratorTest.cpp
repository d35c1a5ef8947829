// The message catalogue build over styles made here: which texts become
// messages, how pages and links are written, the progress counts, and
// what a failed or repeated build leaves on disk.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/WrapperCast.h"
#include "library/messagesWindow.h"
#include "tests/library/MessageCatalogueFixtures.h"

namespace {

using catalogue_fixtures::placedText;
using messagesWindow::messagesGenerator;

// The tests file styles under themes, let the catalogue build run into a scratch folder, and read
// the written HTML back as text. Styles and themes sit in process-wide lists that the build walks,
// so a test must add its styles before it starts the build; the themes are already there from
// SetUp. A theme's page is named after its record's ID, and themeList.html links to the pages that
// were written. completedBuild separates a build that ran through from one that an exception
// ended.
class MessagesGenerator : public catalogue_fixtures::catalogueTest {};

// Expected start of a page up to and including the body tag, to which the tests append heading and
// list. The comparisons are exact, so a changed quote character or line break in the generator
// fails them.
const char* const kSkeleton =
    "<html>\n<head>\n<link rel='stylesheet' href='styleData.css' type='text/css'/>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n</head>\n<body>";

TEST_F(MessagesGenerator, OnlyDistinctTextsOfPlainTextBoxesOnTheMessagePageAreListed) {
  struct textCase {
    const char* name;
    std::vector<placedText> texts;
    // Empty means that the theme's page must read back as an empty string, not that it shows an
    // empty list.
    std::vector<std::string> listed;  // the labels, as written
  };
  // In the third case both texts give the same key, so one row remains, and it carries the
  // spelling met first. In the last case the doubled ampersand becomes a single one before
  // escaping, and the quotes around the whole label are added by the generator.
  const std::vector<textCase> cases = {
      {"the placeholder in any case and spacing", {{2, " double click to EDIT "}}, {}},
      {"no blank, also over two lines", {{2, "Congratulations!"}, {2, "Happy\nBirthday"}}, {}},
      {"one key: blanks, case and commas ignored",
       {{2, "Happy Birthday, Mum"}, {2, "happy birthday mum"}},
       {"&quot;Happy Birthday, Mum&quot;"}},
      {"a balloon, and a text box on the front", {{2, "Speak up now", true}, {0, "On the front"}}, {}},
      {"escaped ampersands, quotes, line break and angle brackets",
       {{2, "Tom && Jerry say \"hi\"\n<b>"}},
       {"&quot;Tom &amp; Jerry say &quot;hi&quot;<br />&lt;b&gt;&quot;"}},
  };
  for (const textCase& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs once for the whole test, not once per case. Without the reset and the renewed
    // themes, styles of earlier cases would be scanned again and add their rows to this case.
    stylesManagement::resetForTests();
    for (const auto& record : jollipostTheme::item)
      stylesManagement::theme.push_back(std::make_shared<stylesManagement::styleTheme>(record));
    // A theme without messages keeps the page it already has. The balloon case expects no page and
    // follows a case that writes one, so a leftover folder would make it fail.
    std::filesystem::remove_all(folder());
    addStyle(c.texts);
    messagesGenerator build = generatorInto(folder());
    runBuild(build);
    EXPECT_TRUE(build.completedBuild);
    const std::string page = pageOf(0);
    if (c.listed.empty()) {
      EXPECT_EQ(page, "") << "a theme without messages gets no page";
      continue;
    }
    // The labels are compared still escaped, exactly as they stand between the tags.
    EXPECT_EQ(labelsOf(page), c.listed);
    EXPECT_NE(page.find("<h1>" + messagesGenerator::cleanTextForHTML(jollipostTheme::item[0]->name) + " Messages</h1>"),
              std::string::npos);
    EXPECT_NE(page.find("<ul id=\"msgList\">"), std::string::npos);
  }
}

TEST_F(MessagesGenerator, AStyleWithTwoPagesAddsNothingAndOneWithoutCardDataFailsTheBuild) {
  // The text lies on page 2, the third page of the card, which the cut below removes.
  const auto cut = addStyle({{2, "Cut off here"}});
  const auto pages =
      CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(cut->styleData, "pageArray", nullptr));
  // Copies pages 0 and 1 into a new array that then replaces pageArray, so the style data ends
  // before the page that holds messages. The build passes over such a style and still completes.
  auto firstTwo = std::make_shared<CFArray>();
  for (int32_t i = 0; i < 2; ++i)
    firstTwo->AddValue(CFType::CreateCorrectCFType(pages->GetValue(i), true).objectAs<CFType>());
  CoreFoundation::Value(cut->styleData, "pageArray") = framework::Variant(firstTwo);
  {
    messagesGenerator build = generatorInto(folder());
    runBuild(build);
    EXPECT_TRUE(build.completedBuild);
    EXPECT_EQ(pageOf(0), "");
  }

  // The missing data raises an exception inside the build's thread. The style is filed under theme
  // 1, while the shortened style from above stays in theme 0 and is scanned again without harm to
  // the count of exceptions.
  addStyle({{2, "Never reached here"}}, {1})->styleData = nullptr;
  testing_support::UnhandledProbe probe;
  // A fresh folder is needed: the first build has completed and written its own themeList.html,
  // which would defeat the check that the failed build leaves none.
  messagesGenerator build = generatorInto(scratch("second"));
  runBuild(build);
  EXPECT_FALSE(build.completedBuild);
  // ASSERT rather than EXPECT, because the next line reads element 0.
  ASSERT_EQ(probe.classNames.size(), size_t(1));
  EXPECT_EQ(probe.classNames[0], "NilObjectException");
  EXPECT_FALSE(std::filesystem::exists(scratch("second/themeList.html")));
}

TEST_F(MessagesGenerator, AStyleInTwoThemesIsScannedForBothAndTheCountsRiseToTheTotal) {
  // The total counts pairs of theme and style, not styles: this one gives two and the next gives
  // one, so scanCount is 3 for two styles.
  addStyle({{2, "Shared by two"}}, {0, 1});
  addStyle({{2, "Only in the first"}}, {0});
  messagesGenerator build = generatorInto(folder());
  // What the main thread sees at each yield.
  std::vector<std::pair<int32_t, bool>> seen;
  // The observer is shared by all generators and holds references to build and seen. It is set
  // once both exist and cleared right after the run, before they go out of scope.
  messagesGenerator::setStretchObserver([&](double) { seen.emplace_back(build.scanPosition, build.completedBuild); });
  runBuild(build);
  messagesGenerator::setStretchObserver(nullptr);

  EXPECT_EQ(build.scanCount, 3);
  EXPECT_EQ(build.scanPosition, 3);
  EXPECT_TRUE(build.completedBuild);
  ASSERT_FALSE(seen.empty());
  // scanPosition stays at -1 until the total is known, so the first yield already shows that
  // value.
  EXPECT_EQ(seen.front().first, -1) << "counting comes first";
  // Starts at 1 so that each entry has a predecessor. Equal neighbours are allowed, since more
  // than one yield may fall on the same position.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i].first, seen[i - 1].first);
  for (const auto& [position, completed] : seen) EXPECT_FALSE(completed) << "completedBuild is the last step";
  EXPECT_EQ(seen.back().first, 3);

  EXPECT_EQ(labelsOf(pageOf(0)),
            (std::vector<std::string>{"&quot;Shared by two&quot;", "&quot;Only in the first&quot;"}));
  EXPECT_EQ(labelsOf(pageOf(1)), (std::vector<std::string>{"&quot;Shared by two&quot;"}));
}

TEST_F(MessagesGenerator, RowsAlternateLinksAreEncodedAndTheThemeListOpensInTheContentFrame) {
  // Called directly, without a build. The title and the label with quotes are escaped, while the
  // address is written as given, so callers must encode it beforehand. Alternation begins with the
  // first row: rows one and three get altRow, row two does not.
  EXPECT_EQ(messagesGenerator::createHTMLList({{"msg://a%20b", "\"a b\""}, {"msg://c", "c"}, {"msg://d", "d"}},
                                              "T && \"Q\"", "", "msgList"),
            std::string(kSkeleton) +
                "<h1>T &amp; &quot;Q&quot;</h1><ul id=\"msgList\">"
                "<li><a class=\"altRow\" href=\"msg://a%20b\">&quot;a b&quot;</a></li>"
                "<li><a href=\"msg://c\">c</a></li>"
                "<li><a class=\"altRow\" href=\"msg://d\">d</a></li></ul></body></html>");

  addStyle({{2, "Hello there, 100% sure?"}}, {0});
  // Theme 1 is left without messages. It is missing from the theme list, and the alternation
  // counts listed rows only, so theme 2 comes second and has no altRow.
  addStyle({{2, "Second theme here"}}, {2});
  messagesGenerator build = generatorInto(folder());
  runBuild(build);
  EXPECT_NE(pageOf(0).find("href=\"msg://" + framework::EncodeURLComponent("Hello there, 100% sure?") + "\""),
            std::string::npos);
  const auto& first = jollipostTheme::item[0];
  const auto& third = jollipostTheme::item[2];
  EXPECT_EQ(testing_support::readFile(folder() + "/themeList.html"),
            std::string(kSkeleton) + "<h1>Themes</h1><ul id=\"themeList\">" + "<li><a class=\"altRow\" href=\"" +
                first->ID +
                ".html\" target=\"content\">"
                "<span class=\"rightBut\">&gt;</span>" +
                messagesGenerator::cleanTextForHTML(first->name) + "</a></li><li><a href=\"" + third->ID +
                ".html\" target=\"content\"><span class=\"rightBut\">&gt;</span>" +
                messagesGenerator::cleanTextForHTML(third->name) + "</a></li></ul></body></html>");
}

TEST_F(MessagesGenerator, AnEmptyBuildWritesTheSkeletonAndAThemeWithoutMessagesKeepsItsOldPage) {
  style_fixtures::makeFolders(folder());
  const std::string old = folder() + "/" + jollipostTheme::item[0]->ID + ".html";
  // The old file has the very name of the theme's page, so a build that rewrote or removed it
  // would be noticed.
  testing_support::writeFile(old, "old page");
  // A single word has no blank and is no message, so the theme has a style but nothing to list.
  addStyle({{2, "Single"}});
  messagesGenerator build = generatorInto(folder());
  runBuild(build);
  EXPECT_EQ(testing_support::readFile(folder() + "/themeList.html"),
            std::string(kSkeleton) + "<h1>Themes</h1><ul id=\"themeList\"></ul></body></html>");
  EXPECT_EQ(testing_support::readFile(old), "old page");
}

// Every file below the folder with its bytes.
std::map<std::string, std::string> treeOf(const std::string& root) {
  std::map<std::string, std::string> files;
  // The directory iterator throws on a folder that does not exist, so a missing root gives an
  // empty map instead.
  if (!std::filesystem::exists(root)) return files;
  // Folders are entered with a marker in place of bytes, so that a folder added or removed without
  // any file in it also changes the map.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    files[entry.path().string()] = entry.is_regular_file() ? testing_support::readFile(entry.path().string()) : "<dir>";
  return files;
}

TEST_F(MessagesGenerator, ABuildOverAReadOnlyResourcesTreeWritesOnlyTheDataFolderWithTheStaticFilesCopied) {
  const std::string shipped = messagesWindow::messagesWindow::shippedFolder()->nativePath();
  style_fixtures::makeFolders(shipped);
  testing_support::writeFile(shipped + "/index.html", "<frameset/>");
  testing_support::writeFile(shipped + "/styleData.css", "body {}");
  // The files are in place before write permission is taken away. Mode bits do not stop root, so
  // the comparison of the tree before and after is what proves that nothing was written there.
  chmod(shipped.c_str(), 0555);
  chmod(resourcesPath().c_str(), 0555);
  const auto before = treeOf(resourcesPath());
  addStyle({{2, "Built into data"}});

  const auto built = messagesWindow::messagesWindow::builtFolder();
  // The build has ended when this call returns, so the files can be read straight away.
  messagesWindow::messagesWindow::buildCatalogue(built, messagesWindow::messagesWindow::shippedFolder());
  // Deleting entries needs write permission on their folder, so the modes are put back before the
  // checks and any cleaning up.
  chmod(resourcesPath().c_str(), 0755);
  chmod(shipped.c_str(), 0755);
  EXPECT_EQ(treeOf(resourcesPath()), before);
  EXPECT_EQ(testing_support::readFile(built->nativePath() + "/index.html"), "<frameset/>");
  EXPECT_EQ(testing_support::readFile(built->nativePath() + "/styleData.css"), "body {}");
  EXPECT_EQ(labelsOf(testing_support::readFile(built->nativePath() + "/" + jollipostTheme::item[0]->ID + ".html")),
            (std::vector<std::string>{"&quot;Built into data&quot;"}));

  // Headless into a folder of the caller's: everything goes there.
  messagesWindow::messagesWindow::buildCatalogue(framework::FolderItem::create(scratch("headless/messages")));
  EXPECT_TRUE(std::filesystem::exists(scratch("headless/messages/themeList.html")));
  // Without the second argument no static files are copied, so only what the generator itself
  // writes appears.
  EXPECT_FALSE(std::filesystem::exists(scratch("headless/messages/index.html")));
}

}  // namespace
