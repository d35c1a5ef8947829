// The desktop integration: the installed desktop entry and MIME types, and
// the single running program.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <string>
#include <vector>

#include "platform/framework/ui/SingleInstance.h"
#include "tests/app/AppUnderTest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestSupport.h"

namespace {

// Tests the desktop integration from outside and from inside the program. One test installs the
// build below a temporary root and checks the files there, one launches the program against a
// listener living in this process, and one hands card paths straight to the application object.
// External programs go through runProgram, which turns a failed start, a time-out and a crash into
// -1, so a comparison with 0 covers those too.
constexpr int kInstallMilliseconds = 90000;

// Types a file by its name alone, in a fresh process (the MIME database is
// read once per process): exit 0 when args[0] has the type args[1].
MERROWICK_CHILD_PART(TypeByName) {
  // MatchExtension decides from the name alone, so the file need not exist.
  const QString type =
      QMimeDatabase().mimeTypeForFile(QString::fromStdString(args[0]), QMimeDatabase::MatchExtension).name();
  return type.toStdString() == args[1] ? 0 : 1;
}

// Runs a program to its end; its exit code, -1 when it did not finish.
int runProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
               const QString& folder = {}, std::string* output = nullptr) {
  QProcess process;
  process.setProcessEnvironment(environment);
  if (!folder.isEmpty()) process.setWorkingDirectory(folder);
  // Standard error is merged into standard output, so the single readAll below also returns a
  // tool's complaints.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForStarted(10000)) return -1;
  if (!process.waitForFinished(kInstallMilliseconds)) {
    // The child is killed and then waited for, so it is not still running when the QProcess object
    // goes out of scope.
    process.kill();
    process.waitForFinished(5000);
    return -1;
  }
  if (output) *output = process.readAll().toStdString();
  // A crashed program has no meaningful exit code, so it is reported as -1 as well.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace

TEST(Desktop, TheInstalledEntryValidatesAndTheDesktopTypesCardsByName) {
  testing_support::TempDir destdir;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The install step of CMake puts DESTDIR before the /usr prefix, so the files land in the
  // temporary folder's usr and the machine's own /usr stays untouched.
  environment.insert("DESTDIR", QString::fromStdString(destdir.path()));
  std::string output;
  ASSERT_EQ(
      runProgram(MERROWICK_CMAKE, {"--install", MERROWICK_BUILD_DIR, "--prefix", "/usr"}, environment, {}, &output), 0)
      << output;
  const std::string share = destdir.path() + "/usr/share";
  const std::string entry = share + "/applications/" + App::kDesktopId + ".desktop";
  ASSERT_EQ(runProgram("desktop-file-validate", {QString::fromStdString(entry)}, environment, {}, &output), 0)
      << output;
  struct stat program {};
  EXPECT_EQ(::stat((destdir.path() + "/usr/bin/merrowick").c_str(), &program), 0);
  EXPECT_EQ(::stat((share + "/mime/mime.cache").c_str(), &program), 0) << "update-mime-database ran";
  EXPECT_EQ(::stat((share + "/applications/mimeinfo.cache").c_str(), &program), 0) << "update-desktop-database ran";

  // The resources tree where the installed program looks, its files
  // read-only, and the icon the entry names, with the card types' icons.
  for (const char* file : {"merrowick/resources/links.plist", "merrowick/resources/styleLibrary/Snapfit Styles.plist",
                           "merrowick/resources/images/NSApplicationIcon.png"}) {
    SCOPED_TRACE(file);
    struct stat installed {};
    ASSERT_EQ(::stat((share + "/" + file).c_str(), &installed), 0);
    // 0222 covers the write bits of owner, group and others: mode 0444 leaves 0, while 0644 leaves
    // 0200 and fails.
    EXPECT_EQ(installed.st_mode & 0222, 0u) << "read-only";
  }
  for (const std::string& icon :
       {std::string("apps/") + App::kDesktopId, std::string("mimetypes/application-x-merrowick-cards")}) {
    SCOPED_TRACE(icon);
    struct stat installed {};
    EXPECT_EQ(::stat((share + "/icons/hicolor/48x48/" + icon + ".png").c_str(), &installed), 0);
    EXPECT_EQ(::stat((share + "/icons/hicolor/scalable/" + icon + ".svg").c_str(), &installed), 0);
  }

  // The installed types come first and /usr/share supplies the base types. This has to be set
  // before the child parts start, because each reads the MIME database once.
  testing_support::ScopedEnv dataDirs("XDG_DATA_DIRS", (share + ":/usr/share").c_str());
  const struct {
    const char* name;
    const char* type;
  } files[] = {{"A.CARDS", "application/x-merrowick-cards"}, {"a.cardsU", "application/x-merrowick-cardsu"}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    EXPECT_EQ(testing_support::runChildPart("TypeByName", {file.name, file.type}, 60), 0);
  }
}

TEST(Desktop, ALaunchHandsTheAbsolutePathOfARelativeArgumentToTheRunningProgram) {
  testing_support::TempDir runtime;
  // The listener sits in the subfolder named by the desktop id, below the folder the launch gets
  // as XDG_RUNTIME_DIR. Both sides must arrive at the same path, or the launch does not find the
  // listener.
  const std::string folder = runtime.file(App::kDesktopId);
  ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
  framework::ui::SingleInstance listener(folder);
  std::vector<std::string> received;
  ASSERT_EQ(listener.start({}, [&](const std::vector<std::string>& paths) { received = paths; }),
            framework::ui::SingleInstance::Outcome::Listening);

  testing_support::TempDir work;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.path()));
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  // The listener answers from this thread's events while the launch runs.
  QProcess launch;
  launch.setProcessEnvironment(environment);
  launch.setWorkingDirectory(QString::fromStdString(work.path()));
  // The argument is relative to the launch's working directory, and no such file is made: the path
  // is expected to be handed over whether or not it exists.
  launch.start(MERROWICK_PROGRAM, {"cards/Birthday.cards"});
  ASSERT_TRUE(launch.waitForStarted(10000));
  ASSERT_TRUE(testing_support::processEventsUntil([&] { return launch.state() == QProcess::NotRunning; }, 30000));
  EXPECT_EQ(launch.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(launch.exitCode(), 0) << launch.readAllStandardError().toStdString();
  EXPECT_EQ(received, std::vector<std::string>{work.path() + "/cards/Birthday.cards"});
}

TEST(Desktop, TheRunningProgramOpensOnlyExistingCardsOnceItsWindowExists) {
  // Handed paths wait only while there is no default window, so the test needs a process that has
  // not made one.
  if (AppUnderTest::get().mainWindow()) GTEST_SKIP() << "an earlier test of this process made the default window";
  testing_support::TempDir folder;
  // A .cards path has to be a file and a .cardsU path a folder, which is why "Fake.cards" is made
  // as a folder. Two bytes of content are enough to be accepted here.
  testing_support::writeFile(folder.file("Birthday.CARDS"), "PK");
  ASSERT_EQ(::mkdir(folder.file("Wedding.cardsU").c_str(), 0700), 0);
  testing_support::writeFile(folder.file("notes.txt"), "hello");
  ASSERT_EQ(::mkdir(folder.file("Fake.cards").c_str(), 0700), 0);
  const struct {
    std::string path;
    bool accepted;
  } paths[] = {
      {folder.file("Birthday.CARDS"), true}, {folder.file("Wedding.cardsU"), true},
      {folder.file("notes.txt"), false},     {folder.file("Fake.cards"), false},  // a folder
      {folder.file("Missing.cards"), false}, {"Birthday.CARDS", false},           // not absolute
  };
  std::vector<std::string> handed;
  std::vector<std::string> expected;
  for (const auto& p : paths) {
    SCOPED_TRACE(p.path);
    EXPECT_EQ(App::acceptableHandedPath(p.path), p.accepted);
    handed.push_back(p.path);
    // The accepted paths are kept in their given order, so the last comparison checks the order of
    // opening too.
    if (p.accepted) expected.push_back(p.path);
  }

  std::vector<std::string> opened;
  App::setCardFileOpener([&](const framework::FolderItemPtr& file) {
    opened.push_back(file->nativePath());
    return true;
  });
  AppUnderTest& app = AppUnderTest::get();
  app.openHandedPaths(handed);  // before the default window: they wait
  EXPECT_TRUE(opened.empty());
  app.stages().clear();
  app.raiseOpen();
  // The opener holds a reference to the local vector, so it is taken out before that vector goes.
  App::setCardFileOpener(nullptr);
  EXPECT_EQ(opened, expected);
}
