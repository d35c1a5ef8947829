// A save cut off at any moment leaves the previous card or the new one.
// The saves run in fresh starts of the test program (child parts), which
// kill themselves before a chosen file-system change or are killed by the
// parent mid-save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include <QImage>

#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/ui/MessageDialog.h"
#include "storage/PackageFiles.h"
#include "storage/filePackage.h"
#include "tests/storage/StorageTestSupport.h"
#include "tests/support/ChildProcess.h"

namespace {

using namespace storage_testing;
using testing_support::readFile;
namespace fs = std::filesystem;

// Kept at file scope because the hook is a plain function without state of its own. They matter
// only in the child process, where SaveVersion sets them before a save.
long changesSeen = 0;
long killBefore = 0;

// Runs ahead of a change, so with killBefore at 3 two changes are done and the third never starts.
// The count is at least 1 when compared, so 0 and negative values never match. SIGKILL cannot be
// caught, so no destructor or clean-up runs.
void countOrDie(const char* /*change*/, const std::string& /*path*/) {
  if (++changesSeen == killBefore) ::raise(SIGKILL);
}

// The open card's save sequence for one version ("A" or "B").
bool saveVersion(const std::string& packagePath, const std::string& version) {
  framework::ui::MessageDialogRecorder dialogs;
  filePackagePtr package = filePackage::Create(item(packagePath), jollipostFormats::cardsGreetingsCardUncompressed());
  if (!package) return false;
  auto data = std::make_shared<CFDictionary>();
  CoreFoundation::Value(data, "version") = framework::Variant(framework::String(version));
  package->setDocumentData(data);
  package->setGetInfoString("Made with " + version);
  package->setPreviewAndIconWithCGImage(pictureOf(320, 200, version == "A" ? Qt::red : Qt::green));
  // The history is stored only after the description is saved, and its file changes belong to the
  // counted sequence. Its outcome does not affect the returned value.
  if (!package->saveData()) return false;
  package->storeSettingsAndPreviewInDocumentHistory();
  return true;
}

// Saves version args[1] into the package args[0], killed before file-system
// change args[2] (never for 0 or less); with a fourth argument, writes the
// number of changes the save made into that file. Tells a parent that waits
// for it when the save starts.
MERROWICK_CHILD_PART(SaveVersion) {
  changesSeen = 0;
  killBefore = std::atol(args.at(2).c_str());
  framework::fileSystemChangeHook = countOrDie;
  // Sent once the hook is in place and just before the save, so the parent's clock measures little
  // besides the save.
  testing_support::readyForParent();
  const bool saved = saveVersion(args.at(0), args.at(1));
  // Removed first, so nothing after the save is counted or killed.
  framework::fileSystemChangeHook = nullptr;
  if (args.size() > 3) testing_support::writeFile(args[3], std::to_string(changesSeen));
  return saved ? 0 : 1;
}

// Gives 0 when the save worked and 1 when it failed; the tests expect -1 for a child that was
// killed.
int saveInChild(const std::string& packagePath, const std::string& version, long killAt) {
  return testing_support::runChildPart("SaveVersion", {packagePath, version, std::to_string(killAt)});
}

// The number of file-system changes a whole save of B makes.
long countChanges(const std::string& packagePath) {
  // Lies beside the package and not in it, so that the package's content stays as the save left
  // it.
  const std::string countFile = packagePath + ".count";
  EXPECT_EQ(testing_support::runChildPart("SaveVersion", {packagePath, "B", "-1", countFile}), 0);
  return std::atol(readFile(countFile).c_str());
}

bool hasTemporaries(const std::string& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (!PackageFiles::temporaryStandsFor(entry.path().filename().string()).empty()) return true;
  return false;
}

// Returns "" when the package is refused as well as when it opens without document data.
std::string versionOpened(const std::string& packagePath) {
  framework::ui::MessageDialogRecorder dialogs;
  filePackagePtr package = filePackage::Open(item(packagePath));
  if (!package || !package->documentData()) return "";
  return CoreFoundation::Value(package->documentData(), "version", framework::Variant()).utf8();
}

// is_symlink() looks at the entry itself and equivalent() follows it, so a copy of the picture in
// the link's place is refused. The error argument makes a dangling link give false instead of
// throwing.
bool linkLeadsToPreview(const std::string& link, const std::string& preview) {
  std::error_code error;
  return fs::is_symlink(link) && fs::equivalent(link, preview, error);
}

// Checks the package after a kill; "" when whole, else what is wrong.
std::string problemsOf(const std::string& p, const std::string& infoA, const std::string& infoB) {
  // The files are judged one by one and need not agree: B's info.plist beside A's preview passes,
  // but a damaged file does not.
  const std::string version = versionOpened(p);
  if (version != "A" && version != "B") return "no whole version opens";
  const std::string info = readFile(p + "/info.plist");
  if (info != infoA && info != infoB) return "info.plist is neither A's nor B's";
  const std::string identifier = readFile(p + "/" + kIdentifierFile);
  if (identifier != "Made with A\n" && identifier != "Made with B\n") return "identifier file: " + identifier;
  const QImage preview(QString::fromStdString(p + "/_preview.jpg"));
  if (preview.isNull()) return "the preview does not decode";
  // The centre of the 320 by 200 picture from saveVersion(). JPEG does not keep colours exactly,
  // hence limits instead of equality.
  const QColor colour = preview.pixelColor(160, 100);
  if (!(colour.red() > 200 && colour.green() < 60) && !(colour.green() > 200 && colour.red() < 60))
    return "the preview is neither A's nor B's";
  for (const char* name : {"/QuickLook/Thumbnail.jpg", "/QuickLook/Preview.jpg"})
    if (!linkLeadsToPreview(p + name, p + "/_preview.jpg")) return std::string("link ") + name;
  framework::ui::MessageDialogRecorder dialogs;
  // Not tested for nil, since versionOpened() has already opened this package.
  filePackagePtr package = filePackage::Open(item(p));
  for (const auto& snapshot : package->documentHistoryList()) {
    if (CoreFoundation::CFTypeReadFromDisk(snapshot, 0).isNull()) return "snapshot " + snapshot->name();
    // Cuts six characters, the length of ".plist", so "x.plist" leads to "x.jpg". A missing
    // picture is accepted, a broken one is not.
    const std::string jpeg = snapshot->nativePath().substr(0, snapshot->nativePath().size() - 6) + ".jpg";
    if (fs::exists(jpeg) && QImage(QString::fromStdString(jpeg)).isNull()) return "snapshot picture " + jpeg;
  }
  // Has to come last because it changes the package. It shows that a killed save does not block
  // the next one, which must also clear away the temporaries.
  if (saveInChild(p, "B", 0) != 0) return "a further save fails";
  if (hasTemporaries(p)) return "temporaries left after a further save";
  if (versionOpened(p) != "B") return "the further save did not take";
  return "";
}

class CrashSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(saveInChild(dir.file("A.cardsU"), "A", 0), 0);
    infoA = readFile(dir.file("A.cardsU/info.plist"));
    // B is saved over a copy of A, as in the kill tests. copy_symlinks keeps the QuickLook links
    // as links; otherwise the copies would hold plain files.
    fs::copy(dir.file("A.cardsU"), dir.file("B.cardsU"), fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    ASSERT_EQ(saveInChild(dir.file("B.cardsU"), "B", 0), 0);
    infoB = readFile(dir.file("B.cardsU/info.plist"));
    // With equal descriptions the tests could not tell the versions apart.
    ASSERT_NE(infoA, infoB);
  }
  // A fresh copy of the package at version A.
  std::string freshA(const std::string& name) {
    // Removing the old folder lets rounds reuse one name without inheriting what an earlier kill
    // left behind.
    const std::string path = dir.file(name);
    fs::remove_all(path);
    fs::copy(dir.file("A.cardsU"), path, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    return path;
  }
  testing_support::TempDir dir;
  std::string infoA, infoB;
};

TEST_F(CrashSafety, AKillBeforeAnyFileSystemChangeLeavesAOrB) {
  const long changes = countChanges(freshA("count.cardsU"));
  // Guards against a hook that is hardly called, which would leave the loop with little or nothing
  // to test.
  ASSERT_GT(changes, 10);
  for (long n = 1; n <= changes; ++n) {
    SCOPED_TRACE("killed before change " + std::to_string(n) + " of " + std::to_string(changes));
    const std::string p = freshA("case.cardsU");
    // Also proves that the save got as far as change n; a save with fewer changes would have ended
    // with 0.
    EXPECT_EQ(saveInChild(p, "B", n), -1);
    EXPECT_EQ(problemsOf(p, infoA, infoB), "");
  }
}

TEST_F(CrashSafety, AKillAtAnyMomentOfASaveLeavesAOrB) {
  // The span of a save, from the child's start of it to its exit.
  const pid_t timedChild = testing_support::startChildPart("SaveVersion", {freshA("timed.cardsU"), "B", "0"}, true);
  ASSERT_TRUE(testing_support::waitUntilReady(timedChild));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(testing_support::waitForChild(timedChild), 0);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::mt19937 random(27);
  for (int round = 0; round < 24; ++round) {
    // Adding 1 includes the end of the span and avoids a division by zero: a span of 5000 gives 0
    // to 5000. The seed is fixed, but the delays still vary with the measured span.
    const auto delay = std::chrono::microseconds(random() % (span.count() + 1));
    SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us");
    const std::string p = freshA("case.cardsU");
    const pid_t child = testing_support::startChildPart("SaveVersion", {p, "B", "0"}, true);
    ASSERT_TRUE(testing_support::waitUntilReady(child));
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    // The result is ignored because the child may have finished before the signal. Until this wait
    // its process number stays taken, so the signal cannot hit another process.
    testing_support::waitForChild(child);
    EXPECT_EQ(problemsOf(p, infoA, infoB), "");
  }
}

TEST_F(CrashSafety, AKillDuringAFirstSaveNeverLeavesAPartialDescription) {
  const long changes = countChanges(dir.file("count-new.cardsU"));
  for (long n = 1; n <= changes; ++n) {
    SCOPED_TRACE("killed before change " + std::to_string(n));
    const std::string p = dir.file("new.cardsU");
    fs::remove_all(p);
    EXPECT_EQ(saveInChild(p, "B", n), -1);
    framework::ui::MessageDialogRecorder dialogs;
    filePackagePtr package = filePackage::Open(item(p));
    // There is no earlier version to fall back on, so a refusal is allowed if one dialog explains
    // it. A package that opens must have B's complete description, byte for byte the same as after
    // a save over A.
    if (package) {
      EXPECT_EQ(readFile(p + "/info.plist"), infoB);
    } else {
      ASSERT_EQ(dialogs.dialogs().size(), 1u);
      EXPECT_FALSE(dialogs.dialogs()[0].explanation.empty());
    }
  }
}

}  // namespace
