// Killed while it saves: the program runs as a child on a home of the
// journey's own; the card is nudged and saved with Ctrl+S, and the child is
// killed (SIGKILL) before one of the save's file-system changes, a
// different one each of twenty times. Each restart finds the card listed
// once on the shelf, and it opens showing what it showed before that save
// or after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/mainWindow.h"
#include "library/cardAndStyleManager.h"
#include "tests/journeys/CardFiles.h"
#include "tests/journeys/Program.h"
#include "tests/support/ChangeKiller.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 20;
constexpr int kSessionSeconds = 180;

// The editor showing the library's card: the one the program brought back,
// or the one a click on the shelf opens.
bool cardInEditor() {
  mainWindow::mainWindow& window = journey::window();
  if (!window.myEditor()->widget()->isVisible()) {
    journey::waitForShelf();
    if (!journey::clickOnShelf(".item.card a:not(.action)")) return false;
  }
  if (!journey::waitFor([&] { return window.myEditor()->widget()->isVisible(); }, 20000)) return false;
  journey::wait(300);
  return true;
}

// Where the first shape of that colour shows in the editor; (-1, -1) for
// nowhere.
QPoint whereColourShows(const QImage& shown, QColor colour) {
  for (int y = 0; y < shown.height(); y += 2)
    for (int x = 0; x < shown.width(); x += 2) {
      const QColor seen = shown.pixelColor(x, y);
      if (std::abs(seen.red() - colour.red()) < 20 && std::abs(seen.green() - colour.green()) < 20 &&
          std::abs(seen.blue() - colour.blue()) < 20)
        return QPoint(x + 6, y + 6);
    }
  return QPoint(-1, -1);
}

void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

}  // namespace

// Brings the card archive into the library through File > Open, and quits
// through the menu.
MERROWICK_CHILD_PART(JourneyPrepareCard) {
  if (!journey::startProgram()) return 10;
  journey::MessageWatcher messages;
  journey::answerNextFileDialog(args.at(0));
  if (!journey::chooseMenu("FileMenu", "FileOpen")) return 11;
  if (!journey::waitFor([] { return journey::window().myEditor()->widget()->isVisible(); })) return 12;
  journey::wait(300);
  if (!journey::chooseMenu("FileMenu", "FileQuit")) return 13;
  journey::waitFor([] { return !journey::window().isVisible(); }, 10000);
  return 0;
}

// Nudges the red shape and saves with Ctrl+S, killed before file-system
// change args[1] of the save (-1: never; the count of the save's changes
// is then written to "<args[0]>/changes", and the editor's pixels before
// and after to before.png and after.png).
MERROWICK_CHILD_PART(JourneySaveUnderKill) {
  const std::string out = args.at(0);
  const long killAt = std::stol(args.at(1));
  if (!journey::startProgram() || !cardInEditor()) return 20;
  mainWindow::mainWindow& window = journey::window();
  QWidget* canvas = window.myEditor()->widget();
  const QImage before = journey::grabEditor();
  const QPoint red = whereColourShows(before, QColor(230, 26, 26));
  if (red.x() < 0) return 21;
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, red);
  for (int i = 0; i < 12; ++i) journey::pressKey(Qt::Key_Right, Qt::NoModifier, canvas);
  journey::wait(200);
  testing_support::startCountingChanges(killAt);
  journey::pressKey(Qt::Key_S, Qt::ControlModifier, canvas);
  journey::wait(500);
  const long changes = testing_support::stopCountingChanges();
  if (killAt >= 0) return 22;  // the kill never came
  // The editor with nothing selected, as a restart shows it.
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  journey::wait(200);
  before.save(QString::fromStdString(out + "/before.png"));
  journey::grabEditor().save(QString::fromStdString(out + "/after.png"));
  writeText(out + "/changes", std::to_string(changes));
  return changes > 0 ? 0 : 23;
}

// Counts the shelf's cards into "<args[0]>/listed", opens the card and
// writes what the editor shows to "<args[0]>/shown.png".
MERROWICK_CHILD_PART(JourneyCheckCard) {
  const std::string out = args.at(0);
  if (!journey::startProgram()) return 30;
  if (!journey::showShelf()) return 31;
  journey::wait(200);
  const int listed = journey::evaluateOnShelf("document.querySelectorAll('.item.card').length").toInt();
  writeText(out + "/listed", std::to_string(listed));
  if (listed == 0) return 33;
  if (!cardInEditor()) {
    journey::grabWindow().save("/tmp/journey-check-failed.png");
    return 32;
  }
  journey::grabEditor().save(QString::fromStdString(out + "/shown.png"));
  return 0;
}

TEST(Journey, KilledWhileSavingTheCardComesBackWhole) {
#if defined(__SANITIZE_ADDRESS__)
  // Forty program starts as children; in the sanitizer build one of them
  // has been seen to outlast its three minutes before the first kill.
  GTEST_SKIP() << "the kill journey runs in the plain build only";
#endif
  testing_support::TempDir run;
  const std::string pristine = run.file("pristine");
  const std::string home = run.file("home");
  const std::string out = run.file("out");
  fs::create_directories(out);
  // Every session runs on the same home, put back as it was after the
  // card came in: the shelf page and the settings hold its paths.
  testing_support::ScopedEnv childHome(journey::kHomeVariable, home.c_str());
  {
    SCOPED_TRACE("the card comes into the library through File > Open");
    const std::string archive = journey::makeCardArchive(run.path(), "Kept");
    ASSERT_FALSE(archive.empty());
    ASSERT_EQ(testing_support::runChildPart("JourneyPrepareCard", {archive}, kSessionSeconds), 0);
    fs::copy(home, pristine, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  }
  const auto freshHome = [&] {
    fs::remove_all(home);
    fs::copy(pristine, home, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  };
  long changes = 0;
  QImage before, after;
  {
    SCOPED_TRACE("a save that runs to its end, its file-system changes counted");
    freshHome();
    ASSERT_EQ(testing_support::runChildPart("JourneySaveUnderKill", {out, "-1"}, kSessionSeconds), 0);
    changes = std::stol(testing_support::readFile(out + "/changes"));
    ASSERT_TRUE(before.load(QString::fromStdString(out + "/before.png")));
    ASSERT_TRUE(after.load(QString::fromStdString(out + "/after.png")));
    ASSERT_GT(journey::differingFraction(before, after), 0.001) << "the nudge shows";
  }
  std::vector<long> points;
  for (long change = 1; change <= changes; ++change) points.push_back(change);
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::shuffle(points.begin(), points.end(), random);
  while (points.size() < size_t(kKills)) points.push_back(std::uniform_int_distribution<long>(1, changes)(random));
  points.resize(kKills);
  for (long killAt : points) {
    SCOPED_TRACE("killed before change " + std::to_string(killAt) + " of " + std::to_string(changes) + " (seed " +
                 std::to_string(seed) + ")");
    freshHome();
    fs::remove(out + "/shown.png");
    ASSERT_EQ(testing_support::runChildPart("JourneySaveUnderKill", {out, std::to_string(killAt)}, kSessionSeconds),
              testing_support::kCrashed);
    ASSERT_EQ(testing_support::runChildPart("JourneyCheckCard", {out}, kSessionSeconds), 0);
    EXPECT_EQ(testing_support::readFile(out + "/listed"), "1") << "the shelf lists the card once";
    QImage shown;
    ASSERT_TRUE(shown.load(QString::fromStdString(out + "/shown.png")));
    const double fromBefore = journey::differingFraction(shown, before);
    const double fromAfter = journey::differingFraction(shown, after);
    EXPECT_TRUE(fromBefore < 0.001 || fromAfter < 0.001)
        << "the card shows neither as before (" << fromBefore << ") nor as after (" << fromAfter << ") the save";
  }
}
