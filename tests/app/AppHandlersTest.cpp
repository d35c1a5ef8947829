// The application's menu handlers and its support information.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MenuBar1.h"
#include "bridge/cocoa/NSPrintInfo.h"
#include "bridge/cocoa/Preferences.h"
#include "images/photoElement.h"
#include "platform/framework/ui/FileDialog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/native/NSPrinter.h"
#include "print/printOptions.h"
#include "services/TQUpdateEnginev7.h"
#include "tests/app/AppUnderTest.h"
#include "tests/support/ScopedPreferences.h"
#include "tests/support/TestSupport.h"

namespace {

// The files OpenDocument hands to the card opener while it lives.
struct OpenedCards {
  // The opener holds this object's address, so the object must stay where it is while the opener
  // is set.
  OpenedCards() {
    App::setCardFileOpener([this](const framework::FolderItemPtr& file) {
      paths.push_back(file->nativePath());
      return true;
    });
  }
  // Takes the opener out before `paths` is destroyed; a file opened by a later test would
  // otherwise be written into a dead vector.
  ~OpenedCards() { App::setCardFileOpener(nullptr); }
  std::vector<std::string> paths;
};

}  // namespace

TEST(AppHandlers, OpenOffersCompressedCardsAndHandsTheChosenOneToOpenDocument) {
  AppUnderTest& app = AppUnderTest::get();
  OpenedCards opened;
  framework::ui::FileDialogRecorder files;
  framework::ui::MsgBoxRecorder boxes;
  // The handler answers true for a cancelled dialog as well as for a chosen file, so only `paths`
  // tells the two apart.
  EXPECT_TRUE(app._FileOpen_Action());  // cancelled
  EXPECT_TRUE(opened.paths.empty());
  files.answerWith({{"/cards/Birthday.cards", ""}});
  EXPECT_TRUE(app._FileOpen_Action());
  EXPECT_EQ(opened.paths, std::vector<std::string>{"/cards/Birthday.cards"});
  // The cancelled dialog is recorded too, hence two; the assertion also guards the index below.
  ASSERT_EQ(files.dialogs().size(), 2u);
  EXPECT_EQ(files.dialogs()[0].window, nullptr);
  EXPECT_EQ(files.dialogs()[0].filters, std::vector<std::string>{"Greetings Card (*.cards *.CARDS)"});
  EXPECT_TRUE(boxes.texts().empty());
}

TEST(AppHandlers, AFrameImportOfANonImageExplainsThenSaysWhyNoFrameWasMade) {
  AppUnderTest& app = AppUnderTest::get();
  testing_support::TempDir folder;
  // The name ends in .png but the content is plain text, so the refusal has to come from reading
  // the file and not from its extension.
  testing_support::writeFile(folder.file("notes.png"), "not an image at all");
  framework::ui::FileDialogRecorder files;
  files.answerWith({{folder.file("notes.png"), ""}});
  framework::ui::MsgBoxRecorder boxes;
  EXPECT_TRUE(app._FileCreateNewFrame_Action());
  ASSERT_EQ(files.dialogs().size(), 1u);
  EXPECT_EQ(files.dialogs()[0].prompt, "Select a Transparent Image to use as a Photo Frame.");
  // Two boxes in a fixed order: the image layer speaks first, then the handler. Only the file name
  // is looked for in the first, while the second is compared word for word.
  ASSERT_EQ(boxes.texts().size(), 2u);
  EXPECT_NE(boxes.texts()[0].find("notes.png"), std::string::npos);  // the image layer's explanation
  EXPECT_EQ(boxes.texts()[1],
            "Unable to create a frame using the file \"notes.png\"\n\nThe file doesn't appear to be an image file "
            "that Merrowick understands, it's best to use PNG, PSD, JPEG2000 files for frames.");
}

TEST(AppHandlers, TogglesRestoreTheirValueAndTheUpdateCheckStaysNonSilent) {
  testing_support::ScopedPreferences preferences;
  AppUnderTest& app = AppUnderTest::get();
  // The second round starts from what the first left behind, so a toggle that did not restore its
  // value fails at the first expectation of round two.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_FALSE(Preferences::boolForKey("disableSnapToGuides"));
    app._EditSnaptoGuides_Action();
    EXPECT_TRUE(Preferences::boolForKey("disableSnapToGuides"));
    EXPECT_TRUE(App::disableSnapToGuides());
    app._EditSnaptoGuides_Action();
    // This flag is a static outside the preferences, so it is compared with the value found here
    // instead of an assumed one, and toggled twice to leave it as it was.
    const bool masks = pageLayout::photoElement::debugMask;
    app._ViewDebugMasks_Action();
    EXPECT_NE(pageLayout::photoElement::debugMask, masks);
    app._ViewDebugMasks_Action();
    EXPECT_EQ(pageLayout::photoElement::debugMask, masks);
  }
  // Set to true first, so that the false expected below can only come from the handler. The app is
  // shared between tests, so `started` is emptied as well.
  TQUpdateEnginev7::isSilent = true;
  app.started.clear();
  EXPECT_TRUE(app._HelpCheckforupdates_Action());
  EXPECT_FALSE(TQUpdateEnginev7::isSilent);
  EXPECT_EQ(app.started, std::vector<std::string>{"update"});
}

TEST(AppSupportInformation, TwoFourOrFiveLinesByThePrintSettings) {
  testing_support::ScopedPreferences preferences;
  // Only duplexing is switched on, so the first two lines must differ: True for duplexing, False
  // for the margins.
  Preferences::setBoolforKey("duplexing", true);
  const NSPrintInfoPtr shared = NSPrintInfo::sharedPrintInfo();
  ASSERT_TRUE(shared);
  struct printCase {
    const char* name;
    NSPrintInfoPtr info;
    std::vector<native::PrinterDescription> printers;
    size_t lines;
  };
  // Two lines come from the preferences. Print settings add the paper size and the borderless
  // line, which makes four, and a printer adds its own line, which makes five.
  const printCase cases[] = {
      {"no print settings", nullptr, {}, 2},
      {"no printer", shared, {}, 4},
      {"a printer", shared, {{"Office", "Acme LaserPro 9", true, {}}}, 5},
  };
  for (const printCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sources refer to `c`, so they are taken out again at the end of each round, before any
    // expectation can end the test early.
    const native::PrinterSource previous = native::setPrinterSource([&c] { return c.printers; });
    App::setPrintInfoSource([&c] { return c.info; });
    const std::string info = AppUnderTest::get().gatherExtraSupportInfo();
    App::setPrintInfoSource(nullptr);
    native::setPrinterSource(previous);

    std::vector<std::string> lines;
    size_t start = 0;
    // Each pass takes the text up to a newline; the rest is added after the loop. "a\nb" gives two
    // lines, while "a\nb\n" would give three, the last one empty, and fail the count.
    for (size_t end; (end = info.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(info.substr(start, end - start));
    lines.push_back(info.substr(start));
    ASSERT_EQ(lines.size(), c.lines) << info;
    EXPECT_EQ(lines[0], "Duplexing: True");
    EXPECT_EQ(lines[1], "Show margins: False");
    if (c.lines > 2) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(lines[2].rfind("Paper size: ", 0), 0u);
      EXPECT_TRUE(lines.back() == "borderless: True" || lines.back() == "borderless: False");
    }
    // The printer's line stands between the paper size and the borderless line, and shows the
    // second text of the description, not "Office".
    if (c.lines == 5) {
      EXPECT_EQ(lines[3], "Printer: Acme LaserPro 9");
    }
    EXPECT_NE(info.back(), '\n');
  }
}
