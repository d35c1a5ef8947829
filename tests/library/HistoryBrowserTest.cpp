// The history browser over a package made by the test: its snapshot pairs
// are written under chosen stems with previews of chosen sizes, and the
// clock and locale are set (en_US, 5 March 2016 at 18:00).
#include "library/historyBrowser.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPointer>
#include <QTest>
#include <QTime>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bridge/cocoa/jollipostFormats.h"
#include "platform/coregraphics/CGImage.h"
#include "platform/framework/DateTexts.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/Listbox.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/Screens.h"
#include "platform/framework/ui/SegmentedControl.h"
#include "platform/framework/ui/Window.h"
#include "storage/filePackage.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/RecordingContext.h"
#include "tests/support/TestSupport.h"

namespace {

using Browser = historyBrowser::historyBrowser;

// A stem is a date and time with the blank and the colons percent-encoded. The parts run from year
// to second with fixed widths, so comparing names as text also compares times. Against the set
// clock the three fall on today, yesterday and the Tuesday before.
constexpr const char* kNewest = "2016-03-05%2014%3A07%3A09";
constexpr const char* kMiddle = "2016-03-04%2009%3A30%3A00";
constexpr const char* kOldest = "2016-03-01%2020%3A15%3A45";

// The expected time is formatted by Qt and not spelled out, because the short form, such as the
// kind of space before PM, can differ with its locale data.
std::string timeOf(int hour, int minute) {
  return QLocale(QStringLiteral("en_US")).toString(QTime(hour, minute), QLocale::ShortFormat).toStdString();
}

CoreGraphics::imagePtr solidImage(int width, int height, QColor colour) {
  QImage pixels(width, height, QImage::Format_RGB32);
  pixels.fill(colour);
  return std::make_shared<CoreGraphics::image>(coregraphics::CGImageCreateWithQImage(pixels), false);
}

// The available area equals the whole screen, as if no panel took any room.
framework::ui::Screen screenOf(int32_t width, int32_t height) {
  framework::ui::Screen s;
  s.width = s.availableWidth = width;
  s.height = s.availableHeight = height;
  return s;
}

// What the canvas itself draws, over transparent pixels.
QImage shown(framework::ui::Canvas* canvas) {
  QImage image(canvas->QWidget::size(), QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn on it.
  image.fill(Qt::transparent);
  // Leaving out the flag for the window background keeps unpainted parts transparent. The tests
  // rely on this when they read an alpha of 0 as nothing drawn.
  canvas->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// Allows for the small colour changes of a JPEG preview but insists on full opacity, so a
// transparent pixel never counts.
bool isRed(const QColor& c) { return c.alpha() == 255 && c.red() > 200 && c.green() < 60 && c.blue() < 60; }

// A test writes its versions first and then opens the browser over them. The callback given to
// prepare() records what is restored, and the guarded pointer tells whether the browser still
// exists.
class HistoryBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The locale and the clock are set before a browser opens, since words like Today and
    // Yesterday depend on both.
    framework::DateTexts::setLocale("en_US");
    framework::DateTexts::setClock([] { return std::make_shared<framework::Date>(2016, 3, 5, 18, 0, 0.0); });
    package = filePackage::Create(framework::FolderItem::create(dir.file("Birthday.cardsU")),
                                  jollipostFormats::cardsGreetingsCardUncompressed());
    ASSERT_TRUE(package);
    parent.setTitle("Birthday");
    parent.setGeometry(100, 100, 1000, 700);
    parent.show();
  }
  void TearDown() override {
    if (browser) browser->close();
    // A closed browser is deleted through a deferred delete event. No event loop runs in the test,
    // so the event is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The clock and the locale are shared by the whole process, so they are put back for the tests
    // that follow.
    framework::DateTexts::setClock({});
    framework::DateTexts::setLocale("");
  }

  std::string historyFile(const std::string& name) const { return dir.file("Birthday.cardsU/documentHistory/" + name); }

  // A snapshot pair: the ".plist" and, when the size is given, a solid
  // JPEG preview of that size.
  void addVersion(const std::string& stem, int previewWidth = 0, int previewHeight = 0, QColor colour = Qt::red) {
    // The list and the labels come from the file's name, so a bare element is enough as content.
    testing_support::writeFile(historyFile(stem + ".plist"), "<plist/>");
    // Without a size no ".jpg" is written at all, which is a different case from a file that holds
    // no picture.
    if (previewWidth <= 0) return;
    QImage pixels(previewWidth, previewHeight, QImage::Format_RGB32);
    pixels.fill(colour);
    ASSERT_TRUE(testing_support::saveImage(pixels, historyFile(stem + ".jpg"), "jpegsave"));
  }

  // Must come after the addVersion() calls. The raw pointer returned is not owned by the caller,
  // as the browser goes away after it closes.
  Browser* open(CoreGraphics::imagePtr current = nullptr) {
    browser = new Browser();
    browser->prepare(&parent, package, std::move(current), [this](const framework::FolderItemPtr& item) {
      restored.push_back(item ? item->nativePath() : "nil");
      // Notes whether the sheet was still showing at the moment of the call, which could not be
      // told afterwards.
      openWhenRestored.push_back(browser && browser->isVisible());
    });
    return browser;
  }

  std::vector<std::string> rows() const {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < browser->Listbox1()->listCount(); ++i) texts.push_back(browser->Listbox1()->list(i));
    return texts;
  }
  // Segment 0 steps to the newer version, one row up, and segment 1 to the older one, one row
  // down.
  bool leftEnabled() const { return browser->navigation()->item(0)->enabled(); }
  bool rightEnabled() const { return browser->navigation()->item(1)->enabled(); }
  std::string label2() const { return browser->Label2()->text(); }
  QImage rightCanvas() const { return shown(browser->restoreToPreview()); }
  // Delivers the pending delete and then looks at the guarded pointer. This is more than a query:
  // after a close the browser is gone once this returns.
  bool closed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !browser;
  }

  testing_support::TempDir dir;
  filePackagePtr package;
  framework::ui::Window parent;
  // Becomes null by itself when the browser is deleted, so TearDown and closed() can test it
  // without touching freed memory.
  QPointer<Browser> browser;
  std::vector<std::string> restored;
  std::vector<bool> openWhenRestored;
};

}  // namespace

TEST_F(HistoryBrowserTest, VersionsAreListedNewestFirstWhateverTheFolderOrder) {
  // The versions are written out of order, and one is from the year before, so neither the order
  // of writing nor the month and day alone gives the expected list.
  for (const char* stem : {kMiddle, kNewest, "2015-12-31%2023%3A59%3A59", kOldest}) addVersion(stem);
  open();
  EXPECT_EQ(rows(), (std::vector<std::string>{kNewest, kMiddle, kOldest, "2015-12-31%2023%3A59%3A59"}));
  for (int32_t row = 0; row < browser->Listbox1()->listCount(); ++row) {
    SCOPED_TRACE(row);
    // The row's tag carries the file itself, so a row leads to its ".plist" without turning the
    // text back into a path.
    EXPECT_EQ(browser->Listbox1()->rowTag(row).objectAs<framework::FolderItem>()->nativePath(),
              historyFile(rows()[size_t(row)] + ".plist"));
  }
  EXPECT_EQ(browser->Listbox1()->listIndex(), 0);
}

TEST_F(HistoryBrowserTest, OneVersionIsSelectedWithBothArrowsDisabled) {
  addVersion(kNewest, 64, 32);
  open();
  EXPECT_EQ(browser->Listbox1()->listIndex(), 0);
  // The words "Last Saved: " stand before the date of the first row alone. Older rows show just
  // the date.
  EXPECT_EQ(label2(), "Last Saved: Today at " + timeOf(14, 7));
  EXPECT_EQ(browser->Label1()->text(), "Current Version");
  EXPECT_FALSE(leftEnabled());
  EXPECT_FALSE(rightEnabled());
  EXPECT_TRUE(browser->restoreButton()->isEnabled());
  EXPECT_TRUE(browser->historyPreview);
  EXPECT_TRUE(browser->isVisible());
  EXPECT_EQ(browser->parentWidget(), &parent);
}

TEST_F(HistoryBrowserTest, TheTitleQuotesTheParentsTitle) {
  addVersion(kNewest);
  open();
  EXPECT_EQ(browser->title(), "\"Birthday\" History Browser");
  // The count is made up of 8 letters for the parent's title, 2 quotes and 16 characters for the
  // rest.
  EXPECT_EQ(browser->title().size(), 26u);
}

TEST_F(HistoryBrowserTest, WithoutVersionsNothingCanBeRestoredOrStepped) {
  open(solidImage(100, 100, Qt::red));
  EXPECT_EQ(browser->Listbox1()->listCount(), 0);
  EXPECT_EQ(browser->Label1()->text(), "Current Version");
  EXPECT_EQ(label2(), "Current Version");
  EXPECT_FALSE(leftEnabled());
  EXPECT_FALSE(rightEnabled());
  EXPECT_FALSE(browser->restoreButton()->isEnabled());
  EXPECT_FALSE(browser->historyPreview);
  // Calls the handler directly, past the disabled button. With no row selected it must not hand
  // over an empty item.
  browser->restoreButton_Action();
  EXPECT_TRUE(restored.empty());
  browser->doneButton()->push();
  EXPECT_TRUE(closed());
}

TEST_F(HistoryBrowserTest, TheArrowsStepThroughTheVersions) {
  for (const char* stem : {kOldest, kNewest, kMiddle}) addVersion(stem);
  open();
  // The left arrow is off at the newest row and the right one at the oldest. The middle row, with
  // both on, needs at least three versions.
  const struct {
    int32_t row;
    bool left, right;
    std::string label;
  } expected[] = {
      {0, false, true, "Last Saved: Today at " + timeOf(14, 7)},
      {1, true, true, "Yesterday at " + timeOf(9, 30)},
      {2, true, false, "Last Tuesday at " + timeOf(20, 15)},
  };
  auto check = [&](const auto& e) {
    SCOPED_TRACE(e.row);
    EXPECT_EQ(browser->Listbox1()->listIndex(), e.row);
    EXPECT_EQ(leftEnabled(), e.left);
    EXPECT_EQ(rightEnabled(), e.right);
    EXPECT_EQ(label2(), e.label);
  };
  check(expected[0]);
  browser->navigation_Action(1);  // older
  check(expected[1]);
  browser->navigation_Action(1);
  check(expected[2]);
  // The call goes past the disabled segment, so the handler itself has to stop at the ends of the
  // list.
  browser->navigation_Action(1);  // the right arrow is disabled here: nothing moves
  check(expected[2]);
  browser->navigation_Action(0);  // newer
  check(expected[1]);
  browser->navigation_Action(0);
  check(expected[0]);
  browser->navigation_Action(0);
  check(expected[0]);
}

TEST_F(HistoryBrowserTest, AClickOnAnArrowStepsOnce) {
  for (const char* stem : {kNewest, kMiddle}) addVersion(stem);
  open();
  framework::ui::SegmentedControl* arrows = browser->navigation();
  // Sends a real click through the control, where the other tests call the handler. Two versions
  // are enough to see the step, and the check on the segments shows that they spring back.
  QTest::mouseClick(arrows, Qt::LeftButton, Qt::NoModifier, arrows->segmentRect(1).center());
  EXPECT_EQ(browser->Listbox1()->listIndex(), 1);
  QTest::mouseClick(arrows, Qt::LeftButton, Qt::NoModifier, arrows->segmentRect(0).center());
  EXPECT_EQ(browser->Listbox1()->listIndex(), 0);
  EXPECT_FALSE(arrows->item(0)->selected()) << "no segment stays selected";
  EXPECT_FALSE(arrows->item(1)->selected());
}

TEST_F(HistoryBrowserTest, ScreensOver768PointsGetTheEnlargedLayout) {
  // The frames of currentImage, restoreToPreview, Label1, doneButton,
  // restoreButton, Label2, Listbox1 and navigation.
  const struct {
    int32_t screenHeight;
    QSize content;
    std::vector<QRect> frames;
  } layouts[] = {
      {768,
       {815, 450},
       {{20, 14, 384, 384},
        {416, 14, 384, 384},
        {20, 410, 292, 20},
        {324, 410, 80, 20},
        {416, 410, 80, 20},
        {508, 410, 230, 20},
        {215, -101, 384, 54},
        {727, 410, 60, 24}}},
      {769,
       {1071, 573},
       {{20, 14, 512, 512},
        {539, 14, 512, 512},
        {20, 533, 425, 20},
        {452, 533, 80, 20},
        {539, 533, 80, 20},
        {626, 533, 358, 20},
        {215, -101, 384, 54},
        {991, 533, 60, 24}}},
  };
  addVersion(kNewest);
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout.screenHeight);
    // The screens have to be set before the browser opens, because the layout is chosen then.
    framework::ui::PosedScreens posed({screenOf(1366, layout.screenHeight)});
    open();
    EXPECT_EQ(browser->size(), layout.content);
    const std::vector<framework::ui::RectControl*> controls = {
        browser->currentImage(),  browser->restoreToPreview(), browser->Label1(),   browser->doneButton(),
        browser->restoreButton(), browser->Label2(),           browser->Listbox1(), browser->navigation()};
    for (size_t i = 0; i < controls.size(); ++i) {
      SCOPED_TRACE(i);
      const framework::ui::RectControl* c = controls[i];
      EXPECT_EQ(QRect(c->left(), c->top(), c->width(), c->height()), layout.frames[i]);
    }
    EXPECT_EQ(browser->top(), parent.top()) << "the sheet hangs from the parent's top edge";
    // With the parent at 100 and 1000 wide, the small sheet starts at 100 + 92 = 192. The large
    // one is wider than its parent and starts at 100 - 35 = 65, since the division drops the
    // fraction.
    EXPECT_EQ(browser->left(), parent.left() + (parent.width() - layout.content.width()) / 2);
    browser->close();
    EXPECT_TRUE(closed());
  }
}

TEST_F(HistoryBrowserTest, TheScreenIsTheOneThatHoldsTheParent) {
  addVersion(kNewest);
  framework::ui::Screen right = screenOf(1920, 1080);
  // The second screen begins where the first ends, so a parent at 1500 lies on it. Taking the
  // first screen, which is 768 high, would give the smaller window.
  right.left = right.availableLeft = 1366;
  framework::ui::PosedScreens posed({screenOf(1366, 768), right});
  parent.setGeometry(1500, 100, 1000, 700);
  open();
  EXPECT_EQ(browser->size(), QSize(1071, 573));
}

TEST_F(HistoryBrowserTest, PreviewsFitTheCanvasCentred) {
  const struct {
    int imageWidth, imageHeight, canvas;
    const char* drawn;
  } cases[] = {
      {1024, 512, 384, "drawImage 0 96 384 192"}, {1024, 512, 512, "drawImage 0 128 512 256"},
      {512, 1024, 384, "drawImage 96 0 192 384"}, {512, 1024, 512, "drawImage 128 0 256 512"},
      {200, 100, 384, "drawImage 0 96 384 192"},  {200, 100, 512, "drawImage 0 128 512 256"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.imageWidth) + " x " + std::to_string(c.imageHeight) + " in " +
                 std::to_string(c.canvas));
    testing_support::RecordingContext recorder(c.canvas, c.canvas);
    Browser::drawPreview(recorder.context(), solidImage(c.imageWidth, c.imageHeight, Qt::red));
    EXPECT_EQ(recorder.log("drawImage"), std::vector<std::string>{c.drawn});
  }
  testing_support::RecordingContext recorder(384, 384);
  // Two kinds of empty are covered, no image object at all and an image object without pixels
  // behind it.
  Browser::drawPreview(recorder.context(), nullptr);
  Browser::drawPreview(recorder.context(), std::make_shared<CoreGraphics::image>(nullptr, false));
  EXPECT_TRUE(recorder.calls().empty()) << "an empty image draws nothing";
}

TEST_F(HistoryBrowserTest, TheCanvasShowsThePreviewBetweenTransparentBands) {
  addVersion(kNewest, 1024, 512);
  // A screen of 768 points gives the 384-point canvases on which the rows and columns below are
  // based.
  framework::ui::PosedScreens posed({screenOf(1366, 768)});
  open(solidImage(512, 1024, Qt::red));
  const QImage right = rightCanvas();
  ASSERT_EQ(right.size(), QSize(384, 384));
  // The picture covers rows 96 to 287. Its first and last rows are tested here and the rows just
  // outside them below, so a shift by one point would show.
  for (int y : {96, 192, 287}) {
    SCOPED_TRACE(y);
    EXPECT_TRUE(isRed(right.pixelColor(10, y)));
    EXPECT_TRUE(isRed(right.pixelColor(373, y)));
  }
  for (int y : {0, 95, 288, 383}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(right.pixelColor(192, y).alpha(), 0);
  }
  const QImage left = shown(browser->currentImage());
  // The upright image is banded the other way, with its picture in columns 96 to 287.
  EXPECT_TRUE(isRed(left.pixelColor(192, 192)));
  EXPECT_EQ(left.pixelColor(95, 192).alpha(), 0);
  EXPECT_EQ(left.pixelColor(288, 192).alpha(), 0);
}

TEST_F(HistoryBrowserTest, AMissingPreviewKeepsThePictureAndAnEmptyOneBlanksIt) {
  addVersion(kNewest, 1024, 512);
  addVersion(kMiddle);  // no ".jpg"
  addVersion(kOldest);
  // The file exists but cannot be read as an image. That counts as an empty preview, while a file
  // that is not there changes nothing.
  testing_support::writeFile(historyFile(std::string(kOldest) + ".jpg"), "not a picture\n");
  open();
  ASSERT_TRUE(isRed(rightCanvas().pixelColor(192, 192)));

  browser->navigation_Action(1);
  EXPECT_EQ(label2(), "Yesterday at " + timeOf(9, 30));
  EXPECT_TRUE(leftEnabled());
  EXPECT_TRUE(rightEnabled());
  // The label and the arrows have moved on to the new row although the picture has not, so a
  // missing preview does not stop the step.
  EXPECT_TRUE(isRed(rightCanvas().pixelColor(192, 192))) << "the previous picture stays";

  browser->navigation_Action(1);
  EXPECT_FALSE(browser->historyPreview);
  EXPECT_EQ(rightCanvas().pixelColor(192, 192).alpha(), 0) << "a file without an image blanks the canvas";
}

TEST_F(HistoryBrowserTest, AFirstVersionWithoutAPreviewLeavesTheCanvasBlank) {
  addVersion(kNewest);
  open();
  // No earlier picture exists that could stay, so a missing file leaves the canvas empty here.
  EXPECT_FALSE(browser->historyPreview);
  const QImage right = rightCanvas();
  EXPECT_EQ(right.pixelColor(192, 192).alpha(), 0);
  EXPECT_EQ(right.pixelColor(0, 0).alpha(), 0);
}

TEST_F(HistoryBrowserTest, AForeignPlistIsListedUnderItsOwnName) {
  for (const char* stem : {kNewest, "notes", kOldest}) addVersion(stem);
  testing_support::UnhandledProbe probe;
  open();
  // Rows are sorted downwards as text, and a letter ranks above a digit, so the foreign name comes
  // before all dates.
  EXPECT_EQ(rows(), (std::vector<std::string>{"notes", kNewest, kOldest}));
  // A name that is no date is shown as it stands. It also takes the first row's prefix, which the
  // newest dated version then goes without.
  EXPECT_EQ(label2(), "Last Saved: notes");
  browser->navigation_Action(1);
  EXPECT_EQ(label2(), "Today at " + timeOf(14, 7));
  // Reading the name as a date must not let an exception escape, and the probe stays empty when
  // none does.
  EXPECT_TRUE(probe.seen.empty());
}

TEST_F(HistoryBrowserTest, RestoreHandsOverTheSelectedPlistThenCloses) {
  for (const char* stem : {kMiddle, kNewest}) addVersion(stem, 40, 20);
  open(solidImage(40, 40, Qt::blue));
  ASSERT_TRUE(browser->restoreButton()->isEnabled());
  browser->restoreButton()->push();
  ASSERT_EQ(restored.size(), 1u);
  EXPECT_EQ(restored[0], historyFile(std::string(kNewest) + ".plist"));
  // The callback comes first and the closing second, so whoever receives the file can still rely
  // on the sheet being there.
  EXPECT_EQ(openWhenRestored, std::vector<bool>{true}) << "the callback runs while the sheet is open";
  EXPECT_TRUE(closed());
}

TEST_F(HistoryBrowserTest, RestoreAfterSteppingHandsOverTheOlderVersion) {
  for (const char* stem : {kMiddle, kNewest}) addVersion(stem);
  open();
  browser->navigation_Action(1);
  browser->restoreButton()->push();
  // The file handed over follows the selected row, not the row that was selected at opening.
  EXPECT_EQ(restored, std::vector<std::string>{historyFile(std::string(kMiddle) + ".plist")});
}

TEST_F(HistoryBrowserTest, DoneAndEscapeCloseWithoutRestoring) {
  const struct {
    // The lambdas capture nothing, so plain function pointers can hold them.
    const char* name;
    void (*close)(Browser*);
  } ways[] = {
      {"Done", [](Browser* b) { b->doneButton()->push(); }},
      {"Escape", [](Browser* b) { QTest::keyClick(b, Qt::Key_Escape); }},
  };
  addVersion(kNewest);
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    open();
    ASSERT_TRUE(browser->isVisible());
    // Both ways have to end in the same state: the browser is deleted and the callback has never
    // run, not even with an empty item.
    way.close(browser);
    EXPECT_TRUE(closed());
    EXPECT_TRUE(restored.empty());
  }
}
