// The style diagnostics window: its message queue and progress hand-over on
// the real timers, the list's painting, the scan over small library trees
// made here, and the image checks.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "elements/elementKinds.h"
#include "elements/textElement.h"
#include "images/frameDataObject.h"
#include "images/graphicElement.h"
#include "images/imageElementKinds.h"
#include "images/imageLibrary.h"
#include "images/imageManagement.h"
#include "images/photoElement.h"
#include "library/styleDiagnostics.h"
#include "model/cardDocument.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/Thread.h"
#include "platform/framework/ui/Application.h"
#include "tests/library/StyleLibraryFixtures.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

using styleDiagnostics::styleDiagnostics;
using Row = std::pair<std::string, std::string>;

// The tests drive the diagnostics window through its controls and queues and read its list back as
// rows of text and second column. A scan runs on a cooperative thread and only queues messages and
// progress values; two timers then move them into the controls. A test must therefore let the
// threads end and the timers fire before it looks at the list, which scan and handedOver take care
// of. The window, styles, themes and images are process-wide, so SetUp and TearDown put them back
// around each test, and the other helpers fill them with small libraries.
class StyleDiagnostics : public style_fixtures::styleLibraryTest {
 protected:
  // The base class goes first. The themes must be in place before a test adds a style, because
  // addStyle files it under the first one.
  void SetUp() override {
    styleLibraryTest::SetUp();
    imageManagement::resetForTests();
    pageLayout::registerElementKinds();
    pageLayout::registerImageElementKinds();
    for (const auto& record : jollipostTheme::item)
      stylesManagement::theme.push_back(std::make_shared<stylesManagement::styleTheme>(record));
  }
  // The window goes first, then threads still running get up to two seconds and the timers a last
  // chance to fire, and only then are the lists reset that a scan would read. The readable check
  // is removed here so that it cannot outlive a test that stopped early.
  void TearDown() override {
    if (styleDiagnostics* w = styleDiagnostics::existing()) delete w;
    framework::Thread::waitForAll(2000);
    settle();
    framework::FolderItem::setReadableCheck(nullptr);
    imageManagement::resetForTests();
    styleLibraryTest::TearDown();
  }

  // Lets the timers fire until nothing is pending.
  static void settle(int ms = 30) {
    // Pumps events for the whole of ms, even when nothing is waiting. Each pass is limited to
    // about 5 ms, so that a steady flow of events does not hold the loop far beyond its end.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  // Runs the scan to its end, or to its failure.
  static void scan(styleDiagnostics* w) {
    w->RunButton()->push();
    // A failed ASSERT leaves only this helper, not the test that called it. After a timeout the
    // messages are not handed over, and the caller goes on with whatever the list holds.
    ASSERT_TRUE(framework::Thread::waitForAll(20000));
    handedOver(w);
  }
  // Lets the timers fire until the window has shown every queued message
  // and progress value: the first firings of a process can take long.
  static void handedOver(styleDiagnostics* w) {
    QElapsedTimer clock;
    clock.start();
    // Queuing arms the timer concerned, and its firing drains the queue and switches it off. Both
    // timers being off therefore means that nothing is left to show.
    const auto idle = [w] {
      return w->updateTimer()->mode() == framework::Timer::Mode::Off &&
             w->progressBarUpdator()->mode() == framework::Timer::Mode::Off;
    };
    while (!idle() && clock.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    settle();
  }
  // The second column holds the kind, such as "header" or "error", or the UUID of an image for
  // rows about one.
  static std::vector<Row> rows(styleDiagnostics* w) {
    std::vector<Row> all;
    for (int32_t r = 0; r < w->Listbox1()->listCount(); ++r)
      all.emplace_back(w->Listbox1()->cell(r, 0), w->Listbox1()->cell(r, 1));
    return all;
  }
  static std::vector<std::string> texts(styleDiagnostics* w) {
    std::vector<std::string> all;
    for (const Row& r : rows(w)) all.push_back(r.first);
    return all;
  }

  // A style of the application library whose card shows the elements on
  // the pages given; with a "preview.jpg" unless told otherwise.
  stylesManagement::stylePtr addStyle(const std::string& name,
                                      const std::vector<std::pair<int, pageLayout::elementPtr>>& elements = {},
                                      bool withPreview = true, bool withThemes = true) {
    auto s = std::make_shared<stylesManagement::style>();
    // Taken from the size of the list before this style is added, so the first style gets 1000 and
    // the next 1001.
    s->objectID = int32_t(1000 + stylesManagement::item.size());
    s->name = name;
    s->database = stylesManagement::applicationLibrary;
    auto card = std::make_shared<pageLayout::cardDocument>();
    card->CreateNew();
    for (const auto& [page, element] : elements) card->pages[size_t(page)]->addElement(element);
    // Taken after the elements are on their pages, so that the style data includes them.
    s->styleData = card->styleData();
    if (withThemes) stylesManagement::theme.front()->addStyle(s);
    // The bytes are a plain word and no picture, which lets a test tell whether a scan has written
    // the file.
    if (withPreview) testing_support::writeFile(s->dataFolder()->child("preview.jpg")->nativePath(), "preview");
    stylesManagement::item.push_back(s);
    return s;
  }

  // A registered library image under the built-in image library's theme
  // folder, with the bytes given.
  imageManagement::imageRefPtr libraryImage(const std::string& uuid, const std::string& bytes = "image",
                                            const std::string& folder = "misc") {
    // With the default folder the file ends up as misc/<uuid>.png below the library, the place
    // that the scan's rows about unused images show.
    const std::string dir = imageManagement::appLibraryFolder()->nativePath() + "/" + folder;
    style_fixtures::makeFolders(dir);
    testing_support::writeFile(dir + "/" + uuid + ".png", bytes);
    auto ref = std::make_shared<imageManagement::imageRef>();
    ref->UUID = uuid;
    ref->location = "library";
    ref->file = framework::FolderItem::create(dir + "/" + uuid + ".png");
    imageManagement::item.push_back(ref);
    return ref;
  }

  // Makes a new element on every call but shares the image reference, so one image can be shown on
  // several pages.
  static pageLayout::elementPtr graphicOf(const imageManagement::imageRefPtr& ref) {
    auto graphic = std::make_shared<pageLayout::graphicElement>();
    graphic->setSizeFromRect(CoreGraphics::makeRect(10, 10, 40, 30));
    graphic->image = ref;
    return graphic;
  }
  static pageLayout::elementPtr textIn(const std::string& font) {
    auto text = std::make_shared<pageLayout::textElement>();
    text->setSizeFromRect(CoreGraphics::makeRect(10, 10, 100, 30));
    text->Font(framework::String(font));
    return text;
  }
};

TEST_F(StyleDiagnostics, HeadersRepeatOnlyAfterAnotherHeaderAndCarryOverRuns) {
  styleDiagnostics* w = styleDiagnostics::instance();
  // A header is compared with the last one only, ignoring case. "a" directly after "A" is dropped,
  // while the final "A" comes after "B" and is shown again, so four calls give three rows.
  for (const char* h : {"A", "a", "B", "A"}) w->addHeader(h);
  handedOver(w);
  EXPECT_EQ(rows(w), (std::vector<Row>{{"A", "header"}, {"B", "header"}, {"A", "header"}}));

  // The next run's first style is the last header: no header row for it.
  addStyle("A", {}, false);
  // The style has a theme but no preview, so its one finding should follow the start line
  // directly.
  scan(w);
  // A run appends to the list. Rows 0 to 2 are the headers from above, row 3 is the start line,
  // and row 4 is already the finding, because the header "A" was left out.
  const std::vector<std::string> shown = texts(w);
  ASSERT_GE(shown.size(), size_t(5));
  EXPECT_EQ(shown[3], "Starting scan of Snapfit Styles");
  EXPECT_EQ(shown[4], "is missing it's preview image.");
}

TEST_F(StyleDiagnostics, OneFiringDrainsABurstInOrderAndSwitchesItsTimerOff) {
  styleDiagnostics* w = styleDiagnostics::instance();
  w->show();
  for (int i = 0; i < 60; ++i) w->AddMessage("message " + std::to_string(i), "none");
  // No events have been processed yet, so all 60 messages are still queued behind a timer armed
  // for one firing.
  EXPECT_EQ(w->updateTimer()->mode(), framework::Timer::Mode::Single);
  handedOver(w);
  // ASSERT guards the loop below, which reads rows 0 to 59.
  ASSERT_EQ(w->Listbox1()->listCount(), 60);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(w->Listbox1()->cell(i, 0), "message " + std::to_string(i));
  EXPECT_TRUE(w->updateMessage().empty());
  EXPECT_EQ(w->updateTimer()->mode(), framework::Timer::Mode::Off);
  EXPECT_GT(w->Listbox1()->scrollPosition(), 0) << "the list ends on its last row";

  // An empty firing adds nothing and switches the timer off.
  w->updateTimer()->setMode(framework::Timer::Mode::Single);
  handedOver(w);
  EXPECT_EQ(w->Listbox1()->listCount(), 60);
  EXPECT_EQ(w->updateTimer()->mode(), framework::Timer::Mode::Off);
}

TEST_F(StyleDiagnostics, OnlyTheLastProgressValueIsShownAndMinusTwoHidesTheBarForGood) {
  styleDiagnostics* w = styleDiagnostics::instance();
  // All three values arrive before the timer can fire. Each replaces the one before, so only 70
  // reaches the bar.
  for (int v : {10, 40, 70}) w->UpdateProgressBar(v);
  handedOver(w);
  EXPECT_EQ(w->ProgressBar1()->value(), 70);
  EXPECT_EQ(w->progressBarUpdator()->mode(), framework::Timer::Mode::Off);
  w->UpdateProgressBar(-2);
  handedOver(w);
  EXPECT_TRUE(w->ProgressBar1()->isHidden());
  // After -2 a later value is still stored in the bar but no longer makes it visible.
  w->UpdateProgressBar(30);
  handedOver(w);
  EXPECT_TRUE(w->ProgressBar1()->isHidden());
  EXPECT_EQ(w->ProgressBar1()->value(), 30);
  scan(w);  // a second run leaves it hidden
  EXPECT_TRUE(w->ProgressBar1()->isHidden());
}

TEST_F(StyleDiagnostics, TenThousandMessagesFromAYieldingFiberAreEachShownOnceInOrder) {
  styleDiagnostics* w = styleDiagnostics::instance();
  // Queues messages from a fiber that yields between them.
  auto fiber = std::make_shared<framework::FunctionThread>([w] {
    for (int i = 0; i < 10000; ++i) {
      w->AddMessage(std::to_string(i), "none");
      // Yielding lets the timers fire while messages are still being added, so queuing and
      // draining overlap. A message lost or shown twice would shift the rows after it and break
      // the match of row and number.
      framework::Thread::yieldNow();
    }
  });
  fiber->start();
  ASSERT_TRUE(framework::Thread::waitForAll(60000));
  handedOver(w);
  ASSERT_EQ(w->Listbox1()->listCount(), 10000);
  // ASSERT stops at the first wrong row; otherwise a single lost message could report thousands of
  // failures.
  for (int i = 0; i < 10000; ++i) ASSERT_EQ(w->Listbox1()->cell(i, 0), std::to_string(i)) << "row " << i;
}

TEST_F(StyleDiagnostics, RunDuringAScanTakesTheFlagsAndStartsNoSecondScan) {
  for (int i = 0; i < 3; ++i) addStyle("Style " + std::to_string(i));
  styleDiagnostics* w = styleDiagnostics::instance();
  framework::SystemLog::Capture log;
  w->RunButton()->push();
  // The option changes between the two pushes, while the first scan is still under way. The second
  // push must copy it into scanUserLibrary without starting another thread.
  w->userLibrary()->setValue(true);
  w->RunButton()->push();
  EXPECT_TRUE(w->scanUserLibrary);
  ASSERT_TRUE(framework::Thread::waitForAll(20000));
  handedOver(w);
  int starts = 0;
  // Each comparison adds 0 or 1, so starts is the number of start lines in the list.
  for (const std::string& t : texts(w)) starts += t == "Starting scan of Snapfit Styles";
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(log.contains("styleDiagnostics.RunButton_Action"));
}

TEST_F(StyleDiagnostics, ClosingDuringAScanHidesTheWindowUntilTheScanEndsThenItGoes) {
  for (int i = 0; i < 3; ++i) addStyle("Style " + std::to_string(i));
  // The window deletes itself in this test. A QPointer turns null when that happens, where a plain
  // pointer would be left dangling.
  QPointer<styleDiagnostics> w = styleDiagnostics::instance();
  w->show();
  w->RunButton()->push();
  EXPECT_FALSE(w->close()) << "closing is refused while the scan runs";
  EXPECT_TRUE(w->isHidden());
  EXPECT_EQ(styleDiagnostics::instance(), w.data()) << "the menu command finds the same window";
  ASSERT_TRUE(framework::Thread::waitForAll(20000));
  settle();
  // Deferred deletions can stay pending through processEvents when no event loop is running, so
  // they are delivered by hand before the pointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
  EXPECT_EQ(styleDiagnostics::existing(), nullptr);
}

TEST_F(StyleDiagnostics, ClosingWhileTheApplicationQuitsEndsTheScan) {
  // Twenty styles give the scan enough work to be still running when the window is closed.
  for (int i = 0; i < 20; ++i) addStyle("Style " + std::to_string(i));
  QPointer<styleDiagnostics> w = styleDiagnostics::instance();
  w->show();
  w->RunButton()->push();
  // The flag is what makes close() succeed during a scan; without it the window would only hide
  // and refuse. It is set back at once, because it belongs to the whole application and later
  // tests would see it.
  framework::ui::Application::setQuitting(true);
  EXPECT_TRUE(w->close());
  framework::ui::Application::setQuitting(false);
  // The thread has to end by itself after the window was closed, or this wait runs into its limit.
  ASSERT_TRUE(framework::Thread::waitForAll(20000));
  settle();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
}

TEST_F(StyleDiagnostics, ListShowsHeadersBoldWhiteEvenRowsWrappedTextAndPictures) {
  // The empty file only fixes the path; the red picture is saved over it below, before the list
  // asks for it.
  const auto ref = libraryImage("AAAA-PIC", "");
  QImage red(64, 64, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(testing_support::saveImage(red, ref->file->nativePath(), "pngsave"));
  styleDiagnostics* w = styleDiagnostics::instance();
  w->show();
  std::string longText;
  // Twelve times 26 characters make 312, enough to need wrapping. The row must still keep the
  // common height of 32 that pixelAt checks.
  for (int i = 0; i < 12; ++i) longText += "a long message that wraps ";
  w->addHeader("Style header");
  w->AddMessage("An error row", "error");
  w->AddMessage(longText, "none");
  w->AddMessage("An image row", "AAAA-PIC");
  handedOver(w);
  framework::ui::Listbox* list = w->Listbox1();
  // Selects the header row, an even row, so that its highlight can be told from the white of the
  // unselected row 2.
  list->setListIndex(0);
  settle();
  // ASSERT protects the next line from a null picture. The source is 64 pixels wide and is shown
  // at 32.
  ASSERT_NE(list->rowPicture(3), nullptr);
  EXPECT_EQ(list->rowPicture(3)->width(), 32);
  EXPECT_EQ(list->rowPicture(1), nullptr) << "error rows carry no picture";
  const QImage shot = list->grab().toImage();
  shot.save("styleDiagnosticsList.png");  // kept beside the test for a look
  // Finds a point by its distance from the row's right edge and top. Item rectangles are in
  // viewport coordinates while the grab covers the whole list, hence the mapping between them.
  const auto pixelAt = [&](int row, int fromRight, int down) {
    const QRect r = list->visualItemRect(list->topLevelItem(row));
    EXPECT_EQ(r.height(), 32);
    return shot.pixelColor(list->viewport()->mapTo(list, QPoint(r.right() - fromRight, r.top() + down)));
  };
  EXPECT_EQ(pixelAt(2, 30, 20), QColor(Qt::white)) << "even rows are white";
  EXPECT_NE(pixelAt(0, 30, 16), QColor(Qt::white)) << "a selected even row shows the highlight";
}

TEST_F(StyleDiagnostics, AStyleWithoutThemesIconOrPreviewGivesItsFindingsInOrder) {
  // Neither preview nor theme, so together with the icon file written below this style collects
  // three findings.
  auto s = addStyle("Plain", {}, false, false);
  const std::string icon = s->dataFolder()->child("icon.jpg")->nativePath();
  testing_support::writeFile(icon, "icon");
  auto folderIcon = addStyle("Folder icon");
  const std::string iconFolder = folderIcon->dataFolder()->child("icon.jpg")->nativePath();
  // A folder that bears the icon's name and holds a file cannot be deleted like a file, which
  // leads to the other icon message.
  style_fixtures::makeFolders(iconFolder);
  testing_support::writeFile(iconFolder + "/inside", "x");
  styleDiagnostics* w = styleDiagnostics::instance();
  scan(w);
  const std::vector<Row> shown = rows(w);
  // Row 0 is the start line, rows 1 to 4 belong to the first style, and rows 5 and 6 to the
  // second, which has a theme and a preview and so only the icon finding.
  ASSERT_GE(shown.size(), size_t(7));
  EXPECT_EQ(shown[1], Row("Plain", "header"));
  EXPECT_EQ(shown[2], Row("Has no themes", "error"));
  EXPECT_EQ(shown[3], Row("Deleted the icon file.", "error"));
  EXPECT_EQ(shown[4], Row("is missing it's preview image.", "error"));
  EXPECT_EQ(shown[5], Row("Folder icon", "header"));
  EXPECT_EQ(shown[6], Row("Could not delete the icon file.", "error"));
  EXPECT_FALSE(framework::FolderItem::create(icon)->exists());
}

TEST_F(StyleDiagnostics, ElementFindingsHaveTheirOwnHeaderAndPreviewsAreDroppedNotWritten) {
  const auto missing = std::make_shared<imageManagement::imageRef>();
  missing->UUID = "MISSING-1";
  missing->location = "Missing";
  imageManagement::item.push_back(missing);
  // The same missing image stands on pages 0 and 2, so that two findings fall under one element
  // title.
  auto s = addStyle("Findings", {{0, graphicOf(missing)}, {2, graphicOf(missing)}}, true, false);
  const std::string preview = s->dataFolder()->child("preview.jpg")->nativePath();
  styleDiagnostics* w = styleDiagnostics::instance();
  w->updatePreviews()->setValue(true);
  scan(w);
  const std::vector<std::string> shown = texts(w);
  // The title is asked of an element of the same kind, so the test does not depend on its wording.
  const std::string title = graphicOf(missing)->elementTitle().toUTF8();
  // The element findings switch to a header of their own. The second one repeats that header and
  // so adds no row for it, while the preview message returns to the style's header, which is
  // therefore shown a second time.
  const std::vector<std::string> expected = {"Starting scan of Snapfit Styles",
                                             "Findings",
                                             "Has no themes",
                                             "Findings (" + title + ")",
                                             "Image is missing with a graphic object on page 0",
                                             "Image is missing with a graphic object on page 2",
                                             "Findings",
                                             "Updated preview"};
  ASSERT_GE(shown.size(), expected.size());
  // Only the start of the list is compared, since the run goes on with its totals, themes and
  // images.
  EXPECT_EQ(std::vector<std::string>(shown.begin(), shown.begin() + long(expected.size())), expected);
  // The file keeps its bytes although the list has a row "Updated preview".
  EXPECT_EQ(testing_support::readFile(preview), "preview");
}

// Each text element in a font that is no system font is reported, on its
// own page and in every style that uses it: a font asked about before
// gives the same finding again.
TEST_F(StyleDiagnostics, EveryTextInANonStandardFontIsReportedEachTime) {
  // Of four texts three use unknown fonts. DejaVuSans must count as a system font where the test
  // runs, as no finding is expected for it.
  addStyle("First", {{0, textIn("NoSuchFont-Regular")},
                     {0, textIn("DejaVuSans")},
                     {1, textIn("NoSuchFont-Regular")},
                     {2, textIn("OtherMissing-Bold")}});
  addStyle("Second", {{1, textIn("NoSuchFont-Regular")}, {2, textIn("DejaVuSans")}});
  styleDiagnostics* w = styleDiagnostics::instance();
  scan(w);
  // Keeps only the font rows, so other findings about these styles do not matter here.
  std::vector<std::string> findings;
  for (const std::string& text : texts(w))
    if (text.find("non-standard font") != std::string::npos) findings.push_back(text);
  const std::vector<std::string> expected = {
      "uses a non-standard font \"NoSuchFont-Regular\" on page 0",
      "uses a non-standard font \"NoSuchFont-Regular\" on page 1",
      "uses a non-standard font \"OtherMissing-Bold\" on page 2",
      "uses a non-standard font \"NoSuchFont-Regular\" on page 1",
  };
  EXPECT_EQ(findings, expected);
}

TEST_F(StyleDiagnostics, BlankMessageCardsJoinTheirThemeOnce) {
  // This card has no elements at all, while the next one has a text on page 2 and must not be
  // taken for blank.
  auto blank = addStyle("Blank");
  addStyle("Written", {{2, textIn("Helvetica")}});
  const auto group = stylesManagement::getThemeByID(styleDiagnostics::kBlankMessageThemeID);
  // The scan adds to a theme that already exists, and group is used further down, so the test ends
  // here without it.
  ASSERT_NE(group, nullptr);
  styleDiagnostics* w = styleDiagnostics::instance();
  const std::string row = "is a blank message card - adding to the blankMessage theme...";
  scan(w);
  int shown = 0;
  for (const std::string& t : texts(w)) shown += t == row;
  EXPECT_EQ(shown, 0) << "no row without the option";

  w->addBlankMessages()->setValue(true);
  scan(w);
  // Only the blank card has joined; the written one has not.
  EXPECT_EQ(group->Count(), 1);
  EXPECT_TRUE(blank->needsSaving);
  const size_t themesAfterFirst = blank->themes.size();
  // Cleared by hand, so that the next scan would be noticed if it marked the style as changed
  // again.
  blank->needsSaving = false;
  scan(w);
  shown = 0;
  for (const std::string& t : texts(w)) shown += t == row;
  // The list keeps the rows of all three runs: none from the first, one from the second and one
  // from the third. The row is repeated on each run with the option, but the style does not join
  // the theme again.
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(blank->themes.size(), themesAfterFirst);
  EXPECT_FALSE(blank->needsSaving);
}

TEST_F(StyleDiagnostics, AnEmptyLibraryListsEditionsThemesAndUnusedImages) {
  libraryImage("IMG-1");
  // A reference without a file is counted among the 2 scanned images but gets no row about being
  // unused.
  auto noFile = std::make_shared<imageManagement::imageRef>();
  noFile->UUID = "NOFILE";
  imageManagement::item.push_back(noFile);
  styleDiagnostics* w = styleDiagnostics::instance();
  scan(w);
  std::vector<std::string> expected = {"Starting scan of Snapfit Styles",
                                       "Scanned 0 Snapfit Styles.",
                                       "0 free edition",
                                       "0 cheap edition",
                                       "0 mid-priced edition",
                                       "0 special edition."};
  // Each theme has its line in the order of the list, with a zero because no style was added.
  for (const auto& group : stylesManagement::theme) expected.push_back(group->theme->name + " (0)");
  expected.push_back("Scanning Images...");
  expected.push_back("[appLibrary]/misc/IMG-1.png is not used.");
  expected.push_back("Scanned 2 Images.");
  EXPECT_EQ(texts(w), expected);
  // The last expected row is the count of images, so the one before it is the unused image, and
  // its second column names the picture to show.
  EXPECT_EQ(rows(w)[expected.size() - 2].second, "IMG-1");
  EXPECT_TRUE(w->ProgressBar1()->isHidden());
}

TEST_F(StyleDiagnostics, EditionLinesShowRunningTotals) {
  // Each line adds the styles of its edition to the total so far: one with 0, two with 1, none
  // with 2 and one with 3 give 1, 3, 3 and 4. Edition 7 is among the 5 scanned styles but in none
  // of these lines.
  for (int edition : {0, 1, 1, 3, 7}) addStyle("Edition " + std::to_string(edition))->edition = edition;
  styleDiagnostics* w = styleDiagnostics::instance();
  scan(w);
  const std::vector<std::string> shown = texts(w);
  // Looks for the line instead of relying on a fixed row, because headers and findings come before
  // it.
  auto at = std::find(shown.begin(), shown.end(), "Scanned 5 Snapfit Styles.");
  ASSERT_NE(at, shown.end());
  EXPECT_EQ(
      std::vector<std::string>(at + 1, at + 5),
      (std::vector<std::string>{"1 free edition", "3 cheap edition", "3 mid-priced edition", "4 special edition."}));
}

TEST_F(StyleDiagnostics, AOneStyleLibraryHandsOverZeroAndLogsItsStyle) {
  addStyle("Only");
  styleDiagnostics* w = styleDiagnostics::instance();
  framework::SystemLog::Capture log;
  // Within this test the name hides the fixture's helper. The values are read straight from the
  // window at each yield, without waiting for the timers to show them.
  std::vector<int32_t> handedOver;
  styleDiagnostics::setStretchObserver([&](double) { handedOver.push_back(w->newProgressBarValue()); });
  testing_support::UnhandledProbe probe;
  w->RunButton()->push();
  ASSERT_TRUE(framework::Thread::waitForAll(20000));
  // The observer refers to local variables and must be gone before the test returns.
  styleDiagnostics::setStretchObserver(nullptr);
  EXPECT_TRUE(probe.seen.empty());
  ASSERT_FALSE(handedOver.empty());
  // With a single style the progress value stays at 0 for the whole run; the empty probe shows
  // that the run raised no exception either.
  for (int32_t v : handedOver) EXPECT_EQ(v, 0);
  // Times and the last number differ from run to run, so the pattern accepts any digits with
  // commas, and a minus sign for the last. regex_match needs the whole line to fit.
  const std::regex line("styleDiagnostics\\.styleScanner\\.Run updating item 0 took [0-9,]+ ms; -?[0-9,]+");
  bool found = false;
  for (const std::string& l : log.lines()) found = found || std::regex_match(l, line);
  EXPECT_TRUE(found);
}

TEST_F(StyleDiagnostics, AStyleWithoutCardDataEndsTheRunAtTheHook) {
  // The first style has no data, and the second only serves to show that the loop went no further.
  addStyle("Broken")->styleData = nullptr;
  addStyle("Never reached");
  testing_support::UnhandledProbe probe;
  styleDiagnostics* w = styleDiagnostics::instance();
  scan(w);
  EXPECT_EQ(probe.classNames.size(), size_t(1));
  // A run that ends normally hides the bar; one that an exception cuts short leaves it visible.
  EXPECT_FALSE(w->ProgressBar1()->isHidden());
  for (const std::string& t : texts(w)) EXPECT_NE(t, "Never reached");
}

TEST_F(StyleDiagnostics, ValidationGivesTheFirstProblem) {
  testing_support::TempDir dir;
  const auto fileAt = [&](const std::string& name, const std::string& bytes) {
    testing_support::writeFile(dir.file(name), bytes);
    return framework::FolderItem::create(dir.file(name));
  };
  // Decides by the file name instead of real permissions, so the result does not depend on the
  // user who runs the test. TearDown removes it.
  framework::FolderItem::setReadableCheck(
      [](const std::string& path) { return path.find("unreadable") == std::string::npos; });
  const auto refOf = [](const std::string& location, const framework::FolderItemPtr& file) {
    auto r = std::make_shared<imageManagement::imageRef>();
    r->UUID = "R";
    r->location = location;
    r->file = file;
    return r;
  };
  // A reference with frame data. In the table a usage of 2 needs a mask file, while 0 and 1 pass
  // without one.
  const auto frameOf = [&](const framework::FolderItemPtr& file, int32_t usage) {
    auto r = refOf("library", file);
    r->frameData = std::make_shared<imageManagement::frameDataObject>();
    r->frameData->setParent(r);
    r->frameData->maskUsage = usage;
    return r;
  };
  const auto sound = fileAt("sound.png", "data");
  // Only names a path; no file is made there.
  const auto nothing = framework::FolderItem::create(dir.file("absent.png"));
  struct row {
    const char* name;
    imageManagement::imageRefPtr ref;
    std::string expected;
  };
  // Some rows have two defects to fix the order of the checks. empty.png has neither data nor a
  // mask, and the missing data is reported; f2unreadable.png also lacks its mask, but the
  // permissions come first. The location is compared without regard to case, and for "card" and
  // "file" a missing file and an empty one give the same message.
  const std::vector<row> table = {
      {"nil", nullptr, "Critical Error: The image object is nil!"},
      {"MISSING in capitals, no file", refOf("MISSING", nullptr), "Image is missing"},
      {"card without its file", refOf("card", nothing), "Image is not in the library"},
      {"file that is empty", refOf("file", fileAt("e.png", "")), "Image is not in the library"},
      {"LIBRARY file missing", refOf("LIBRARY", nothing), "Image file is missing"},
      {"unreadable", refOf("library", fileAt("unreadable.png", "d")), "Image file permissions are incorrect"},
      {"empty frame with missing mask", frameOf(fileAt("empty.png", ""), 2), "Image contains no data"},
      {"mask missing", frameOf(fileAt("f1.png", "d"), 2), "Mask Image File is missing"},
      {"unreadable frame", frameOf(fileAt("f2unreadable.png", "d"), 2), "Image file permissions are incorrect"},
      {"mask empty", frameOf(fileAt("f3.png", "d"), 2), "Mask Image contains no data"},
      {"usage 0 without mask", frameOf(fileAt("f4.png", "d"), 0), ""},
      {"usage 1 without mask", frameOf(fileAt("f5.png", "d"), 1), ""},
      {"sound frame and mask", frameOf(fileAt("f6.png", "d"), 2), ""},
      {"sound image", refOf("library", sound), ""},
  };
  // A mask is found by its name beside the image, so f3.png belongs to f3-mask.jp2. These files
  // may be made after the table because they are looked up only during validation. f1 gets none on
  // purpose, which gives its "missing" row.
  fileAt("f3-mask.jp2", "");
  fileAt("f6-mask.jp2", "m");
  fileAt("f7-mask.jp2", "m");
  styleDiagnostics* w = styleDiagnostics::instance();
  for (const row& r : table) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(w->validateImage(r.ref), r.expected);
  }
  // An unreadable mask beside a readable frame.
  const auto f7 = frameOf(fileAt("f7.png", "d"), 2);
  // Replaces the earlier check, so f7.png itself now passes and only its mask is refused.
  framework::FolderItem::setReadableCheck(
      [](const std::string& path) { return path.find("f7-mask") == std::string::npos; });
  EXPECT_EQ(w->validateImage(f7), "Mask Image File, permissions are incorrect.");
}

TEST_F(StyleDiagnostics, ImagePathsInsideTheLibraryAreShort) {
  styleDiagnostics* w = styleDiagnostics::instance();
  const std::string library = imageManagement::appLibraryFolder()->nativePath();
  const std::string outside = scratch("elsewhere/photo.png");
  struct row {
    const char* name;
    std::string path;
    std::string expected;
  };
  // Inside the library the result keeps just the name of the file and of the folder directly above
  // it. Birthday/sub/cake.png therefore loses "Birthday", and a file directly in the library shows
  // the library folder's own name. The library path is matched without regard to case, and a path
  // elsewhere comes back unchanged.
  const std::vector<row> table = {
      {"theme folder", library + "/Birthday/cake.png", "[appLibrary]/Birthday/cake.png"},
      {"deeper folder", library + "/Birthday/sub/cake.png", "[appLibrary]/sub/cake.png"},
      {"directly in the library", library + "/cake.png", "[appLibrary]/imageLibrary/cake.png"},
      {"sibling folder", library + "2/cake.png", "[appLibrary]/imageLibrary2/cake.png"},
      {"other case", framework::String(library).foldedKey() + "/Birthday/cake.png", "[appLibrary]/Birthday/cake.png"},
      {"outside", outside, outside},
  };
  for (const row& r : table) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(w->getImagePath(framework::FolderItem::create(r.path)), r.expected);
  }
}

}  // namespace
