// Each document command of the card window, run on the real window in a
// fresh start of the test program that is killed before its Nth file-system
// change (N taken from a dry run that counts them), leaves every listed card
// openable with its images, the open card as it was before or after, an
// export target absent, old or whole; the same command then completes on
// what the kill left.
#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/mainWindow.h"
#include "bridge/cocoa/Mervane2015Archive.h"
#include "elements/elementKinds.h"
#include "elements/squarePiece.h"
#include "images/graphicElement.h"
#include "images/imageCoreElement.h"
#include "images/imageElementKinds.h"
#include "images/imageKinds.h"
#include "images/imageManagement.h"
#include "images/openFile.h"
#include "model/page.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/FileDialog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/Screens.h"
#include "platform/framework/ui/TextField.h"
#include "platform/native/AddressOpener.h"
#include "platform/native/Foundation.h"
#include "platform/native/ServiceClasses.h"
#include "storage/cardManagement.h"
#include "storage/simpleCardDocument.h"
#include "tests/support/ChangeKiller.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PdfRaster.h"
#include "tests/support/RenameSheet.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::writeFile;

void registerKinds() {
  native::registerServiceClasses();
  pageLayout::registerElementKinds();
  pageLayout::registerImageKinds();
  pageLayout::registerImageElementKinds();
}

void addShape(simpleCardDocument& card, float left) {
  auto shape = std::make_shared<pageLayout::squarePiece>();
  shape->setSizeFromRect(CoreGraphics::makeRect(left, 20, 60, 40));
  card.myCard->pages[0]->addElement(shape);
  card.dirty = true;
}

// The saved card: a shape and a graphic of a user picture on its front.
simpleCardDocumentPtr makeSavedCard(const std::string& folder) {
  const std::string picture = folder + "/user.png";
  QImage pixels(40, 30, QImage::Format_RGB32);
  pixels.fill(QColor(30, 160, 90));
  if (!pixels.save(QString::fromStdString(picture), "PNG")) return nullptr;
  simpleCardDocumentPtr card = simpleCardDocument::createBlank(nullptr);
  card->cardName = "Birthday";
  addShape(*card, 20);
  auto graphic = std::make_shared<pageLayout::graphicElement>();
  graphic->setSizeFromRect(CoreGraphics::makeRect(100, 20, 40, 30));
  graphic->image = imageManagement::openFile(framework::FolderItem::create(picture), "file", false);
  if (!graphic->image) return nullptr;
  graphic->image->retain();
  card->myCard->pages[0]->addElement(graphic);
  card->save(nullptr, true);
  return card->dirty ? nullptr : card;
}

bool isCopy(const framework::FolderItemPtr& package) { return package->name().find("Copy") != std::string::npos; }

// The card the commands work on: the library's card that is no copy.
framework::FolderItemPtr workingCard() {
  for (const framework::FolderItemPtr& package : cardManagement::cardFiles())
    if (!isCopy(package) && package->name().rfind("Birthday", 0) == 0) return package;
  return nullptr;
}

void answerRenameSheet(const std::string& name) {
  testing_support::actOnRenameSheet([name](renameWindow::renameWindow& sheet) {
    sheet.nameField()->setText("");
    QTest::keyClicks(sheet.nameField(), QString::fromStdString(name));
    if (sheet.actionButton()->isEnabled())
      sheet.actionButton()->push();
    else
      sheet.cancelButton()->push();
  });
}

std::string exportFolder(const std::string& run) { return run + "/out"; }

// The commands, each on the open card of the window.
using command = std::function<void(mainWindow::mainWindow&, framework::ui::FileDialogRecorder&, const std::string&)>;
const std::map<std::string, command>& commands() {
  static const std::map<std::string, command> all = {
      {"SaveAVersion", [](auto& w, auto&, auto&) { w.handleMenuCommand("FileSave"); }},
      {"Revert",
       [](auto& w, auto&, auto&) {
         std::vector<std::string> points;
         for (const auto& entry : fs::directory_iterator(w.document()->file->nativePath() + "/documentHistory"))
           if (entry.path().extension() == ".plist") points.push_back(entry.path().string());
         std::sort(points.begin(), points.end());
         if (!points.empty()) w.restoreDocument(framework::FolderItem::create(points.front()));
       }},
      {"Rename",
       [](auto& w, auto&, auto&) {
         answerRenameSheet("Birthday 2");
         w.handleMenuCommand("FileRename");
       }},
      {"Duplicate",
       [](auto& w, auto&, auto&) {
         answerRenameSheet("Birthday Copy");
         w.handleMenuCommand("FileDuplicate");
       }},
      {"Import",
       [](auto& w, auto&, const std::string& run) {
         w.openCardFile(framework::FolderItem::create(run + "/Birthday.cards"));
       }},
      {"ExportACompressedCard",
       [](auto& w, auto& files, const std::string& run) {
         files.answerWith({{exportFolder(run) + "/Birthday.cards", "Greetings Card"}});
         w.handleMenuCommand("FileExport");
       }},
      {"ExportAPDF",
       [](auto& w, auto& files, const std::string& run) {
         files.answerWith({{exportFolder(run) + "/gift.pdf", "PDF Document"}});
         w.handleMenuCommand("FileExport");
       }},
  };
  return all;
}

// Runs the command args[0] on the card of the run folder args[2], killed
// before change args[1] of the command (never for -1). "fresh" (args[3])
// makes the card, opens it with an unsaved edit and lays out the archive
// to import and the old export targets; "resume" opens what a killed run
// left. The count of changes goes to "count" in the run folder. 0 when the
// command showed no failure (the question whether to replace an export
// target is answered Replace), 3 otherwise.
MERROWICK_CHILD_PART(CardCommandKilled) {
  const std::string run = args.at(2);
  setenv("XDG_DATA_HOME", (run + "/data").c_str(), 1);
  registerKinds();
  framework::ui::PosedScreens screen{{framework::ui::Screen{0, 0, 0, 1280, 800, 0, 0, 1280, 800}}};
  framework::ui::MessageDialogRecorder dialogs;
  framework::ui::MsgBoxRecorder boxes;
  framework::ui::FileDialogRecorder files;
  native::AddressOpenRecorder addresses;
  native::replaceMethod(native::classNamed("NSWorkspace"), "activateFileViewerSelectingURLs:", "v@:@",
                        [](const native::Value&, native::SEL, const native::Arguments&) { return native::Value(); });
  const bool fresh = args.at(3) == "fresh";
  framework::FolderItemPtr package;
  if (fresh) {
    fs::create_directories(exportFolder(run));
    const simpleCardDocumentPtr card = makeSavedCard(run);
    if (!card) return 1;
    package = card->file;
    framework::String output;
    if (!Mervane2015::zipTo(package, framework::FolderItem::create(run + "/Birthday.cards"), output)) return 1;
    writeFile(exportFolder(run) + "/Birthday.cards", "old");
    writeFile(exportFolder(run) + "/gift.pdf", "old");
  } else {
    package = workingCard();
  }
  std::unique_ptr<mainWindow::mainWindow> window(mainWindow::mainWindow::create());
  if (!package || !window->openCardFile(package)) return 1;
  if (fresh) addShape(*window->document(), 200);
  const size_t dialogsBefore = dialogs.dialogs().size();
  testing_support::startCountingChanges(std::atol(args.at(1).c_str()));
  commands().at(args.at(0))(*window, files, run);
  writeFile(run + "/count", std::to_string(testing_support::stopCountingChanges()));
  bool failed = !boxes.texts().empty();
  for (const std::string& text : boxes.texts()) std::fprintf(stderr, "box: %s\n", text.c_str());
  for (size_t i = dialogsBefore; i < dialogs.dialogs().size(); ++i)
    if (dialogs.dialogs()[i].icon != 0 && dialogs.dialogs()[i].actionCaption != "Replace") {
      failed = true;
      std::fprintf(stderr, "dialog: %s\n", dialogs.dialogs()[i].message.c_str());
    }
  window->hide();
  return failed ? 3 : 0;
}

class MainWindowCardFilesCrash : public testing::TestWithParam<const char*> {
 protected:
  testing_support::TempDir root;

  static void SetUpTestSuite() { registerKinds(); }

  static int runCommand(const std::string& name, long killAt, const std::string& run, const char* start) {
    return testing_support::runChildPart("CardCommandKilled", {name, std::to_string(killAt), run, start}, 60);
  }

  // "" when every listed card opens with its images, the working card
  // holds the card of before or after, and the export targets are old or
  // whole.
  static std::string problemsOf(const std::string& run) {
    testing_support::ScopedEnv dataHome("XDG_DATA_HOME", (run + "/data").c_str());
    framework::ui::MessageDialogRecorder dialogs;
    imageManagement::resetForTests();
    for (const framework::FolderItemPtr& package : cardManagement::cardFiles()) {
      const simpleCardDocumentPtr card = simpleCardDocument::createWithFile(package);
      if (!card) return "the listed card " + package->nativePath() + " does not open";
      for (const auto& page : card->myCard->pages)
        for (const auto& element : page->item)
          if (auto image = std::dynamic_pointer_cast<pageLayout::imageCoreElement>(element))
            if (!image->image || !image->image->file || !image->image->file->exists())
              return "an image of " + package->nativePath() + " does not resolve";
      const size_t elements = card->myCard->pages[0]->item.size();
      if (elements != 2 && elements != 3)
        return package->nativePath() + " holds " + std::to_string(elements) + " elements";
    }
    const framework::FolderItemPtr working = workingCard();
    if (!working) return "the working card is gone";
    if (!simpleCardDocument::createWithFile(working)) return "the working card does not open";
    const std::string archive = exportFolder(run) + "/Birthday.cards";
    if (fs::exists(archive) && readFile(archive) != "old") {
      const framework::FolderItemPtr check = framework::FolderItem::create(run + "/check");
      framework::String output;
      if (!Mervane2015::unzipTo(framework::FolderItem::create(archive), check, output))
        return "the exported archive does not expand: " + output.toUTF8();
      if (!simpleCardDocument::createWithFile(check->child("Birthday.cardsU"))) return "the exported card is partial";
    }
    const std::string pdf = exportFolder(run) + "/gift.pdf";
    if (fs::exists(pdf) && readFile(pdf) != "old" && pdf_raster::pageCount(readFile(pdf)) < 1)
      return "the exported PDF is partial";
    return "";
  }

  // Every change for a short command; for a long one (a save of the card
  // makes some forty) its first and last two and eight spread between.
  static std::set<long> killPoints(long changes) {
    std::set<long> points;
    if (changes <= 12) {
      for (long k = 1; k <= changes; ++k) points.insert(k);
      return points;
    }
    points = {1, 2, changes - 1, changes};
    for (long i = 1; i <= 8; ++i) points.insert(changes * i / 9);
    return points;
  }
};

TEST_P(MainWindowCardFilesCrash, AKillBeforeAnyChangeLeavesWholeCardsAndTheCommandThenCompletes) {
  const std::string name = GetParam();
  const std::string dry = root.file("dry");
  ASSERT_EQ(runCommand(name, -1, dry, "fresh"), 0);
  EXPECT_EQ(problemsOf(dry), "");
  const long changes = std::atol(readFile(dry + "/count").c_str());
  ASSERT_GT(changes, 0);
  for (long k : killPoints(changes)) {
    SCOPED_TRACE("killed before change " + std::to_string(k) + " of " + std::to_string(changes));
    const std::string run = root.file("killed-" + std::to_string(k));
    EXPECT_EQ(runCommand(name, k, run, "fresh"), testing_support::kCrashed);
    EXPECT_EQ(problemsOf(run), "");
    EXPECT_EQ(runCommand(name, -1, run, "resume"), 0) << "the command completes";
    EXPECT_EQ(problemsOf(run), "");
    fs::remove_all(run);
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, MainWindowCardFilesCrash,
                         testing::Values("SaveAVersion", "Revert", "Rename", "Duplicate", "Import",
                                         "ExportACompressedCard", "ExportAPDF"),
                         [](const testing::TestParamInfo<const char*>& row) { return std::string(row.param); });

}  // namespace
