// Bad input loses nothing: a card whose description is damaged, a card
// archive with a path that climbs out of its folder and a JPEG cut short,
// each brought in the way a person brings it, give a message in words, and
// leave the open card, the library and the folders around as they were;
// the program goes on working.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <map>
#include <string>

#include "app/mainWindow.h"
#include "tests/journeys/CardFiles.h"
#include "tests/journeys/Program.h"
#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

// Every file of the card library with its size and time, to see that
// nothing in it changed.
std::map<std::string, std::string> librarySnapshot() {
  // A missing library gives an empty map. A file of 1200 bytes written at tick 7 is held as
  // "1200@7", so a rewrite to the same length still shows. Folders carry only a mark: adding or
  // removing one shows, a change of its time does not.
  std::map<std::string, std::string> files;
  const std::string library = journey::cardLibrary();
  if (!fs::exists(library)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(library)) {
    const std::string name = fs::relative(entry.path(), library).string();
    files[name] = entry.is_regular_file() ? std::to_string(entry.file_size()) + "@" +
                                                std::to_string(entry.last_write_time().time_since_epoch().count())
                                          : "folder";
  }
  return files;
}

bool mentions(const journey::MessageWatcher& messages, const std::string& words) {
  return messages.transcript().find(words) != std::string::npos;
}

}  // namespace

TEST(Journey, BadInputLosesNothing) {
  testing_support::TempDir downloads;
  const std::string good = journey::makeCardArchive(downloads.path(), "Summer");
  const std::string damaged = journey::makeDamagedCardArchive(downloads.path(), "Damaged");
  // The climbing archive lies one folder down so that "../escaped.txt", taken from beside the
  // archive, still falls inside the temporary folder, where the test looks for it.
  fs::create_directories(downloads.path() + "/inbox");
  const std::string climbing = journey::makeClimbingArchive(downloads.path() + "/inbox", "Climbing", "escaped.txt");
  const std::string photo = downloads.file("holiday.jpg");
  const std::string cutShort = downloads.file("cut short.jpg");
  {
    // The makers answer "" on failure. Stopping here keeps a fixture that was never written from
    // passing for bad input the program refused.
    ASSERT_FALSE(good.empty());
    ASSERT_FALSE(damaged.empty());
    ASSERT_FALSE(climbing.empty());
    ASSERT_TRUE(testing_support::saveImage(testing_support::cornerPattern(320, 240, false), photo, "jpegsave", 90));
    const std::string whole = testing_support::readFile(photo);
    // An odd size rounds down: 9001 bytes are cut to 4500, with the start of the JPEG left as
    // written.
    testing_support::writeFile(cutShort, whole.substr(0, whole.size() / 2));
  }
  ASSERT_TRUE(journey::startProgram());
  mainWindow::mainWindow& window = journey::window();
  journey::MessageWatcher messages;

  {
    SCOPED_TRACE("a good card is opened through File > Open");
    journey::answerNextFileDialog(good);
    ASSERT_TRUE(journey::chooseMenu("FileMenu", "FileOpen"));
    ASSERT_TRUE(journey::waitFor([&] { return window.myEditor()->widget()->isVisible(); }));
    EXPECT_TRUE(journey::waitFor([&] { return !messages.seen().empty(); }, 5000));
    EXPECT_TRUE(mentions(messages, "The card \"Summer\" has been imported into your card library"))
        << messages.transcript();
    EXPECT_EQ(window.windowTitle().toStdString(), "Summer");
  }
  // The picture and the snapshot taken next are what the later blocks compare with, so the editor
  // has to be fully drawn by then; a late repaint would look like harm done by bad input.
  journey::wait(300);
  const QImage card = journey::grabEditor();
  const std::map<std::string, std::string> library = librarySnapshot();
  // Two empty snapshots would compare equal and prove nothing.
  ASSERT_FALSE(library.empty());
  // A failed check here does not stop the others, and the trace names the step. The pictures may
  // differ by a fraction below 0.001.
  const auto unchanged = [&](const char* after) {
    SCOPED_TRACE(after);
    EXPECT_EQ(window.windowTitle().toStdString(), "Summer");
    EXPECT_EQ(librarySnapshot(), library);
    EXPECT_LT(journey::differingFraction(journey::grabEditor(), card), 0.001);
  };

  {
    SCOPED_TRACE("a card whose description is damaged");
    journey::answerNextFileDialog(damaged);
    ASSERT_TRUE(journey::chooseMenu("FileMenu", "FileOpen"));
    EXPECT_TRUE(journey::waitFor([&] { return !messages.seen().empty(); }, 10000));
    EXPECT_TRUE(mentions(messages, "appears to be corrupted")) << messages.transcript();
    unchanged("after the damaged card");
  }
  {
    SCOPED_TRACE("an archive with a path climbing out of its folder");
    // Counted before the menu is used, because the watcher serves the whole test: with two
    // messages seen so far, the wait ends only at a third.
    const size_t before = messages.seen().size();
    journey::answerNextFileDialog(climbing);
    ASSERT_TRUE(journey::chooseMenu("FileMenu", "FileOpen"));
    EXPECT_TRUE(journey::waitFor([&] { return messages.seen().size() > before; }, 10000));
    EXPECT_TRUE(mentions(messages, "unable to open the file \"Climbing.cards\"")) << messages.transcript();
    // The climbing entry would land in downloads if unpacked beside the archive, and in the
    // library's parent folder if unpacked in the library, so both places are looked at.
    EXPECT_FALSE(fs::exists(downloads.file("escaped.txt")));
    EXPECT_FALSE(fs::exists(fs::path(journey::cardLibrary()).parent_path() / "escaped.txt"));
    unchanged("after the climbing archive");
  }
  {
    SCOPED_TRACE("a JPEG cut short, brought in as a picture");
    const size_t before = messages.seen().size();
    journey::answerNextFileDialog(cutShort);
    ASSERT_TRUE(journey::chooseMenu("EditMenu", "ElementImportclipartfromfile"));
    EXPECT_TRUE(journey::waitFor([&] { return messages.seen().size() > before; }, 10000))
        << "the picture cut short was taken without a word";
    EXPECT_TRUE(mentions(messages, "cut short.jpg")) << messages.transcript();
    EXPECT_TRUE(mentions(messages, "corrupted")) << messages.transcript();
    unchanged("after the JPEG cut short");
  }
  {
    SCOPED_TRACE("the program goes on working: a whole picture comes in");
    const size_t before = messages.seen().size();
    journey::answerNextFileDialog(photo);
    ASSERT_TRUE(journey::chooseMenu("EditMenu", "ElementImportclipartfromfile"));
    // A picture that comes in well brings no message to wait for, so the time is fixed.
    journey::wait(500);
    EXPECT_EQ(messages.seen().size(), before) << messages.transcript();
    // The change must pass 0.01, ten times what the failed steps were allowed. This block comes
    // last because it alters the card, after which the unchanged checks would fail.
    EXPECT_GT(journey::differingFraction(journey::grabEditor(), card), 0.01) << "the picture shows on the page";
  }
}
