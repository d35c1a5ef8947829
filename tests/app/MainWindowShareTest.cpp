// The card handed to a sharing service and the print panel's options on
// the real window, offscreen: the shared file's name, folder and image,
// writes that fail, and margin, side and test-page changes while a print
// runs (a print operation made, not run).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shareFileName.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/NSPrintOperation.h"
#include "bridge/cocoa/Preferences.h"
#include "bridge/cocoa/PrintAccessoryNSViewController.h"
#include "bridge/cocoa/tarnwellControls.h"
#include "elements/squarePiece.h"
#include "imageio/imageDestination.h"
#include "model/cardSetup.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/CheckBox.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/imageio/ImageIOCalls.h"
#include "platform/native/NSPrintInfo.h"
#include "print/cardprinter.h"
#include "print/printOptions.h"
#include "share/TQSharingDelegate.h"
#include "tests/app/MainWindowProbe.h"
#include "tests/app/RevealRecorder.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// The explanation shown in the dialog is appended to this prefix to form the whole log line, so
// changing the wording here or in the window breaks the failure test.
constexpr const char* kUnableLog = "mainWindow.sharingService.collectItemUnable to save the file preview because: ";

// Re-exports two members through using-declarations so the tests can reach them directly. It adds
// no state or behaviour of its own.
class shareWindow : public main_window_probe::probeWindow {
 public:
  using ::mainWindow::mainWindow::currentPrintOp;
  using ::mainWindow::mainWindow::sharingService_collectItem;
};

// Separators are replaced before the extension is cut. "../../etc/x" becomes "..-..-etc-x", its
// last dot is at index 4, and the "..-." left over plus ".jpg" gives "..-..jpg". When nothing or
// only dots remain, as with ".hidden" or "...", the name falls back to "Card".
TEST(ShareFileName, IsOnePlainNameWithoutTheTitlesLastExtension) {
  const struct {
    const char* name;
    std::string title;
    std::string file;
  } cases[] = {
      {"a plain title", "Untitled Card", "Untitled Card.jpg"},
      {"the last extension goes", "My.card.v2", "My.card.jpg"},
      {"a slash is no folder", "a/b.card", "a-b.jpg"},
      {"a dot after the slash still ends the name", "x.y/z", "x.jpg"},
      {"NUL", std::string("a\0b", 3), "a-b.jpg"},
      {"empty", "", "Card.jpg"},
      {"a dot", ".", "Card.jpg"},
      {"two dots", "..", "Card.jpg"},
      {"three dots", "...", "Card.jpg"},
      {"a leading dot only", ".hidden", "Card.jpg"},
      {"climbing up", "../../etc/x", "..-..jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mainWindow::shareFileName(c.title), c.file);
  }
}

class MainWindowShare : public ::testing::Test {
 protected:
  void SetUp() override {
    // Destroys the window the setup already holds before another is created. With the second reset
    // alone, the new window would be built while the old one was still alive.
    s.window.reset();
    s.window.reset(::mainWindow::mainWindow::create<shareWindow>());
    // A borrowed pointer, since s.window keeps ownership. The cast is valid because the line above
    // created exactly this type.
    window = static_cast<shareWindow*>(s.window.get());
    s.openCard();
    window->setTitle("Birthday");
  }
  // The observer is process-wide, so it is cleared here too, whatever path a test took out of its
  // body.
  void TearDown() override { imageio::setCallObserver(nullptr); }

  std::string shareFolder() const { return cache.path() + "/" + Mervane2015::bundleIdentifier().toUTF8() + "/share"; }
  // What the sharing task receives when a service is chosen.
  framework::FolderItemPtr share() {
    // Both are output arguments. The file starts null and is still null after a failed share,
    // which is how the failure test recognises one.
    framework::FolderItemPtr file;
    framework::String text;
    window->sharingService_collectItem(*window->sharingService(), "com.apple.share.Mail.compose", file, text);
    EXPECT_TRUE(text.toUTF8().empty()) << "the subject is left as it came";
    return file;
  }
  // Naming the format makes a file that is not a JPEG load as a null image. The file must not be
  // null, because it is dereferenced without a check.
  static QImage imageOf(const framework::FolderItemPtr& file) {
    return QImage(QString::fromStdString(file->nativePath()), "JPEG");
  }
  // Puts one shape on page index 2, the page whose elements decide whether the shared picture gets
  // its second half.
  void addToInsideMessage() {
    auto shape = std::make_shared<pageLayout::squarePiece>();
    shape->setSizeFromRect(CoreGraphics::makeRect(10, 10, 40, 40));
    s.card->pages[2]->addElement(shape);
  }

  main_window_probe::windowSetup s;
  shareWindow* window = nullptr;
  testing_support::TempDir cache;
  // Must be declared after the folder it points to, because members are initialised in declaration
  // order and this one reads cache.path().
  testing_support::ScopedEnv cacheHome{"XDG_CACHE_HOME", cache.path().c_str()};
  framework::ui::MessageDialogRecorder dialogs;
  framework::SystemLog::Capture log;
  testing_support::RevealRecorder reveals;
};

TEST_F(MainWindowShare, TheCardGoesIntoThePrivateFolderUnderTheWindowTitle) {
  // The folder and a text file under the first title's name exist beforehand, so the first round
  // has to overwrite an old share and the later ones write new names. An empty title ends up as
  // "Card.jpg".
  fs::create_directories(shareFolder());
  fs::permissions(shareFolder(), fs::perms::owner_all);
  testing_support::writeFile(shareFolder() + "/Birthday.jpg", "an old share");
  for (const char* title : {"Birthday", "My.card.v2", "a/b.card", ""}) {
    SCOPED_TRACE(title);
    window->setTitle(title);
    const framework::FolderItemPtr file = share();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->nativePath(), shareFolder() + "/" + mainWindow::shareFileName(title));
    const QImage image = imageOf(file);
    ASSERT_FALSE(image.isNull()) << "a JPEG, an old file replaced";
    // The longer side is fixed at 1280 whatever the card's orientation, so the check takes the
    // maximum and not a given side.
    EXPECT_EQ(std::max(image.width(), image.height()), 1280);
    EXPECT_EQ(window->sharingService()->Tag.objectAs<framework::FolderItem>(), file);
  }
  struct stat folder {};
  ASSERT_EQ(::stat(shareFolder().c_str(), &folder), 0);
  // The mask drops the file type bits and leaves the permissions: read, write and search for the
  // owner and nothing for group or others.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_TRUE(reveals.paths.empty());
  EXPECT_TRUE(dialogs.dialogs().empty());
}

TEST_F(MainWindowShare, TheInsideMessageStandsBesideTheFrontOnlyWhenItHasElementsAndTheDefaultIsOn) {
  // The width of the front page alone is measured while the inside page is still empty, and serves
  // as the unit for the cases below.
  const int frontOnly = imageOf(share()).width();
  ASSERT_GT(frontOnly, 0);
  const struct {
    const char* name;
    bool insideElements;
    bool preference;
    int width;
  } cases[] = {
      {"an empty inside page, the default on", false, true, frontOnly},
      {"an inside message, the default off", true, false, frontOnly},
      {"an inside message, the default on", true, true, 2 * frontOnly},
  };
  // The order of the cases matters. Shapes are not removed between rounds, so the case with an
  // empty inside page has to come first, and the emptiness check keeps the third case from adding
  // a second shape.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.insideElements && s.card->pages[2]->item.empty()) addToInsideMessage();
    Preferences::setBoolforKey("shareFrontAndInsidePage", c.preference);
    // One pixel of tolerance allows for rounding when the two pages are scaled and joined.
    EXPECT_NEAR(imageOf(share()).width(), c.width, 1);
  }
}

TEST_F(MainWindowShare, AFailedWriteSharesNothingAndSaysWhy) {
  const std::string target = shareFolder() + "/Birthday.jpg";
  // Each case prepares its own obstacle. A case with a reason must produce exactly that text in
  // the log, while the link case only needs the common prefix.
  const struct {
    const char* name;
    std::function<void()> arrange;
    std::string reason;  // empty: any
  } cases[] = {
      {"the image cannot be written",
       [&] {
         fs::create_directories(shareFolder());
         fs::permissions(shareFolder(), fs::perms::owner_all);
         testing_support::writeFile(target, "an old share");
         // Once the old file has gone, something else takes its name.
         imageio::setCallObserver([target](const imageio::ImageIOCall& call) {
           if (call.function == "CGImageDestinationFinalize") fs::create_directories(target + "/taken");
         });
       },
       CoreGraphics::imageDestination::kErrorFinalizeFailed()},
      {"the folder is a link",
       [&] {
         // The link leads to a real, writable folder, so the share fails because the folder is a
         // link and not because the destination is missing.
         fs::create_directories(cache.path() + "/elsewhere");
         fs::create_directories(fs::path(shareFolder()).parent_path());
         fs::create_symlink(cache.path() + "/elsewhere", shareFolder());
       },
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left. Removing a tree deletes a symbolic link itself and does
    // not follow it.
    fs::remove_all(cache.path() + "/" + Mervane2015::bundleIdentifier().toUTF8());
    c.arrange();
    // Starts without a tag, so finding none afterwards shows that the failed share did not leave a
    // file there.
    window->sharingService()->Tag = nullptr;
    log.clear();
    // The dialog recorder keeps its entries from case to case while the log is cleared, hence a
    // count relative to this one below and an absolute count of one for the log.
    const size_t told = dialogs.dialogs().size();

    EXPECT_FALSE(share());
    imageio::setCallObserver(nullptr);
    // False for a missing path and for a folder, which covers the first case. In the link case the
    // check follows the link, so a picture written through it would be noticed.
    EXPECT_FALSE(fs::is_regular_file(target)) << "no old share is handed on";
    EXPECT_TRUE(window->sharingService()->Tag.isNull());
    ASSERT_EQ(log.lines().size(), 1u);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(log.lines()[0].rfind(kUnableLog, 0), 0u) << log.lines()[0];
    if (!c.reason.empty()) {
      EXPECT_EQ(log.lines()[0], kUnableLog + c.reason);
    }
    ASSERT_EQ(dialogs.dialogs().size(), told + 1);
    EXPECT_EQ(dialogs.dialogs().back().message, "The card could not be prepared for sharing.");
    EXPECT_EQ(kUnableLog + dialogs.dialogs().back().explanation, log.lines()[0]);
  }
}

TEST_F(MainWindowShare, HoldingOptionRevealsTheFileAndStillSharesIt) {
  // Simulates the held key through the window's input state. Exactly one path must be revealed,
  // and it must be the file that is also handed to the service.
  s.input->keys.option = true;
  const framework::FolderItemPtr file = share();
  ASSERT_TRUE(file);
  EXPECT_TRUE(file->exists());
  EXPECT_EQ(reveals.paths, std::vector<std::string>{file->nativePath()});
}

// ------------------------------------------------------------ print options

class MainWindowPrintOptions : public MainWindowShare {
 protected:
  // The margin source is replaced before the base fixture builds the window and card, so
  // everything computed from margins during setup already uses these numbers.
  void SetUp() override {
    // A printer whose four margins differ.
    previousMargins = native::setPrinterMarginSource([](native::NSSize32) {
      // With four different values the thinnest margin is 12 and the thickest 36, so a test can
      // tell which one was picked.
      return native::PrinterMargins{12, 18, 24, 36};
    });
    MainWindowShare::SetUp();
    // The setup and the panel are both put on the thinnest margin. A later click on another margin
    // is then a real difference, and no difference exists before it.
    s.card->setup->marginOption = cardSetup::thinnestPrinterMargin;
    s.card->setCardSetup(s.card->setup);
    options()->setMarginOption(cardSetup::thinnestPrinterMargin);
    options()->setDoubleSidedPrinting(true);
  }
  void TearDown() override {
    MainWindowShare::TearDown();
    // Restored only after the base teardown, and needed because the source is global and would
    // otherwise affect later tests.
    native::setPrinterMarginSource(previousMargins);
  }
  printOptions::printOptions* options() const { return window->myPrintOptions(); }
  // A print with the panel, as the window's print command prepares it.
  void startPrint() {
    // The editor gets its card before the operation is made from its view. A non-null
    // currentPrintOp is what makes the window treat a change in the panel as belonging to a print.
    window->printableEditor()->card = s.card;
    window->currentPrintOp = NSPrintOperation::printOperationWithViewprintInfo(window->printableEditor()->handle(),
                                                                               s.card->setup->NSPageSetup);
    window->printAccessoryView = PrintAccessoryNSViewController::constructor(options()->handle(), "Card");
  }
  // The value is flipped to request a redraw, so tests compare it with an earlier reading and
  // attach no meaning to true or false.
  bool previewValue() const { return window->printAccessoryView->updatePreviewValue; }
  native::PrinterMarginSource previousMargins;
};

// The click is the same one that changes the margins in the next test. Here startPrint is not
// called, so setup, undo history and dirty flag must stay as they were.
TEST_F(MainWindowPrintOptions, WithoutAPrintAChangeChangesNothing) {
  options()->marginButton(1)->click();
  EXPECT_EQ(s.card->setup->marginOption, cardSetup::thinnestPrinterMargin);
  EXPECT_FALSE(s.engine()->undoAvailable());
  EXPECT_FALSE(s.open->dirty);
}

TEST_F(MainWindowPrintOptions, AThickerMarginIsRecordedResizesThePagesAndRedrawsThePreview) {
  startPrint();
  // Width and margin are copied as numbers before the click, because the page size object is
  // changed by it and could not serve as the old value.
  const float thinWidth = s.card->pageSize()->width;
  const double thinMargin = s.card->setup->margin;
  const bool preview = previewValue();

  options()->marginButton(1)->click();
  EXPECT_EQ(s.card->setup->marginOption, cardSetup::thickestPrinterMargin);
  EXPECT_DOUBLE_EQ(thinMargin, 12);
  EXPECT_DOUBLE_EQ(s.card->setup->margin, 36);
  EXPECT_LT(s.card->pageSize()->width, thinWidth);
  EXPECT_FLOAT_EQ(s.card->pageSize()->width, float(s.card->setup->pageSize.width)) << "the pages follow the setup";
  EXPECT_NE(previewValue(), preview);
  ASSERT_TRUE(s.engine()->undoAvailable());
  EXPECT_EQ(s.engine()->getUndoMenuCaption().toUTF8(), "Undo \"Change Margins\"");
  EXPECT_TRUE(s.open->dirty);

  // One undo step has to restore the option, the margin derived from it and the page width
  // together.
  s.engine()->Undo();
  EXPECT_EQ(s.card->setup->marginOption, cardSetup::thinnestPrinterMargin);
  EXPECT_DOUBLE_EQ(s.card->setup->margin, thinMargin);
  EXPECT_FLOAT_EQ(s.card->pageSize()->width, thinWidth);
}

TEST_F(MainWindowPrintOptions, TheSameMarginOrAHiddenChoiceOnlyUpdatesRangeTestPageAndPreview) {
  const struct {
    const char* name;
    std::function<void()> before;  // while no print runs
    std::function<void()> change;
    int32_t firstPage;
    bool testPage;
  } cases[] = {
      {"the test page, the margin the setup has", [] {}, [&] { options()->testPage->click(); }, 1, true},
      {"the back side, Thickest chosen but the margin choice hidden",
       [&] {
         // Both calls are made while no print runs, so the panel's choice moves away from the
         // setup without being recorded. The side click that follows must then not carry the
         // hidden choice into the card.
         options()->setMarginOption(cardSetup::thickestPrinterMargin);
         options()->setMarginOption(2);
       },
       [&] { options()->sideButton(2)->click(); }, 2, true},
  };
  // Window and panel are shared by the rounds. The test page box clicked in the first case
  // therefore stays on, which is why the second case, which only changes the side, also expects
  // it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window->currentPrintOp = nullptr;
    c.before();
    startPrint();
    const bool preview = previewValue();
    c.change();
    EXPECT_EQ(s.card->setup->marginOption, cardSetup::thinnestPrinterMargin);
    EXPECT_FALSE(s.engine()->undoAvailable());
    EXPECT_NE(previewValue(), preview);
    EXPECT_EQ(window->printableEditor()->diagnosticMode, c.testPage);
    EXPECT_EQ(window->currentPrintOp->printInfo()->firstPage(), c.firstPage) << "the range follows the side";
  }
  EXPECT_FALSE(s.open->dirty);
}

}  // namespace
