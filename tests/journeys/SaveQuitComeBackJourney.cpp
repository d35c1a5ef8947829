// Save, quit, come back: a card started from a blank format gets a shape,
// is saved with Ctrl+S, named through File > Rename and the program quits
// through its menu; started again on the same home, the shelf lists the
// card by its name with its preview, and each of its pages shows as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/mainWindow.h"
#include "library/cardAndStyleManager.h"
#include "library/renameWindow.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/TextField.h"
#include "tests/journeys/Program.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPages = 4;
constexpr int kSessionSeconds = 180;
const char* const kName = "Birthday for Ann";

// Each page in the editor, chosen on the toolbar's page selector, written
// to "<folder>/<prefix>-<page>.png".
bool grabPages(const std::string& folder, const std::string& prefix) {
  mainWindow::mainWindow& window = journey::window();
  for (int page = 0; page < kPages; ++page) {
    journey::clickSegment(window.tbPageSelector(), page);
    journey::wait(300);
    if (!journey::grabEditor().save(
            QString::fromStdString(folder + "/" + prefix + "-" + std::to_string(page) + ".png")))
      return false;
  }
  journey::clickSegment(window.tbPageSelector(), 0);
  return true;
}

// Types the name into the rename sheet once it shows, and presses its
// action button.
void nameInRenameSheet(const std::string& name) {
  journey::onNextDialog([name](QWidget&) {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* sheet = dynamic_cast<renameWindow::renameWindow*>(top); sheet && sheet->isVisible()) {
        QWidget* field = sheet->nameField();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromStdString(name));
        QTest::mouseClick(sheet->actionButton(), Qt::LeftButton);
        return;
      }
    ADD_FAILURE() << "no rename sheet showed";
  });
}

}  // namespace

// A card from the first blank format with a shape, saved, named, its pages
// written to "<args[0]>/before-<page>.png", and the program quit.
MERROWICK_CHILD_PART(JourneyMakeSaveQuit) {
  const std::string out = args.at(0);
  if (!journey::startProgram()) return 10;
  mainWindow::mainWindow& window = journey::window();
  if (!journey::clickOnShelf(".item.blank a")) return 11;
  if (!journey::waitFor([&] { return window.myEditor()->widget()->isVisible(); })) return 12;
  journey::clickSegment(window.tbPanelSwitcher(), 0);
  journey::wait(300);
  const QImage blank = journey::grabEditor();
  if (!journey::addFromAddPanel(0)) return 13;
  if (journey::differingFraction(blank, journey::grabEditor()) < 0.001) return 14;  // the shape shows
  journey::pressKey(Qt::Key_S, Qt::ControlModifier, window.myEditor()->widget());
  journey::wait(300);
  nameInRenameSheet(kName);
  if (!journey::chooseMenu("FileMenu", "FileRename")) return 15;
  journey::wait(300);
  if (window.windowTitle().toStdString() != kName) return 16;
  if (!grabPages(out, "before")) return 17;
  if (!journey::chooseMenu("FileMenu", "FileQuit")) return 18;
  journey::waitFor([&] { return !window.isVisible(); }, 10000);
  return 0;
}

// The shelf's card names into "<args[0]>/listed" (one a line) and whether
// each card's preview is a file that is there ("<args[0]>/previews"); the
// card opened by a click, its pages written to after-<page>.png.
MERROWICK_CHILD_PART(JourneyComeBack) {
  const std::string out = args.at(0);
  if (!journey::startProgram()) return 20;
  mainWindow::mainWindow& window = journey::window();
  if (!journey::showShelf()) return 21;
  journey::wait(300);
  const QString names = journey::evaluateOnShelf(
                            "Array.prototype.map.call(document.querySelectorAll('.item.card .name'),"
                            " function(n) { return n.innerText.trim(); }).join('\\n')")
                            .toString();
  std::ofstream(out + "/listed") << names.toStdString();
  const QString previews = journey::evaluateOnShelf(
                               "Array.prototype.map.call(document.querySelectorAll('.item.card .picture'),"
                               " function(p) { return (/url\\([\"']?([^\"')]*)/.exec(p.style.backgroundImage) || "
                               "['', ''])[1]; }).join('\\n')")
                               .toString();
  std::string present;
  for (const QString& url : previews.split('\n', Qt::SkipEmptyParts)) {
    const framework::FolderItemPtr file = framework::FolderItem::fromURL(url.toStdString());
    present += file && file->exists() && fs::file_size(file->nativePath()) > 0 ? "there\n" : "missing\n";
  }
  std::ofstream(out + "/previews") << present;
  if (!journey::clickOnShelf(".item.card a:not(.action)")) return 22;
  if (!journey::waitFor([&] { return window.myEditor()->widget()->isVisible(); })) return 23;
  journey::clickSegment(window.tbPanelSwitcher(), 0);
  journey::wait(300);
  return grabPages(out, "after") ? 0 : 24;
}

TEST(Journey, SaveQuitAndComeBack) {
  testing_support::TempDir run;
  const std::string out = run.file("out");
  fs::create_directories(out);
  testing_support::ScopedEnv childHome(journey::kHomeVariable, run.file("home").c_str());
  {
    SCOPED_TRACE("a card from a blank format, a shape added, saved, named and the program quit");
    ASSERT_EQ(testing_support::runChildPart("JourneyMakeSaveQuit", {out}, kSessionSeconds), 0);
  }
  {
    SCOPED_TRACE("started again: the shelf lists the card by its name with its preview");
    ASSERT_EQ(testing_support::runChildPart("JourneyComeBack", {out}, kSessionSeconds), 0);
    EXPECT_EQ(testing_support::readFile(out + "/listed"), kName);
    EXPECT_EQ(testing_support::readFile(out + "/previews"), "there\n");
  }
  for (int page = 0; page < kPages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page) + " shows as before the quit");
    QImage before, after;
    ASSERT_TRUE(before.load(QString::fromStdString(out + "/before-" + std::to_string(page) + ".png")));
    ASSERT_TRUE(after.load(QString::fromStdString(out + "/after-" + std::to_string(page) + ".png")));
    EXPECT_LT(journey::differingFraction(before, after), 0.001);
  }
}
