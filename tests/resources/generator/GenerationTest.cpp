// Two generations from the authored tree: the same files under the same
// names and the same style identifiers.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QProcess>
#include <map>
#include <set>
#include <string>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFNumber.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "platform/framework/FolderItem.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs the program to its end; the output on failure.
void run(const QString& program, const QStringList& arguments) {
  QProcess process;
  // Error output is merged into standard output, so the single readAll below reports both when the
  // program fails.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  // The wait also returns false when the program could not be started, not only after the 400
  // seconds have run out.
  ASSERT_TRUE(process.waitForFinished(400000)) << program.toStdString();
  // An exit code means something only after a normal exit, so the status is checked first.
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
}

// Stages the authored tree into the folder and generates into it.
void generate(const std::string& folder) {
  const QString resources = QString::fromStdString(folder + "/resources");
  QString packages = MERROWICK_FONT_PACKAGES_LIST;
  // CMake separates list items with semicolons, so "a,b" is passed as "a;b". No shell is involved,
  // and the semicolon needs no quoting.
  packages.replace(',', ';');
  // The -D definitions stand before -P because CMake requires that order for a script to see them.
  run(MERROWICK_CMAKE_COMMAND, {"-DSOURCE=" MERROWICK_SOURCE_DIR "/resources", "-DTARGET=" + resources,
                                "-DPACKAGES=" + packages, "-P", MERROWICK_SOURCE_DIR "/cmake/StageResources.cmake"});
  // The generator is pointed at the folder staged just above, so it has to run second.
  run(MERROWICK_RESOURCEGEN, {"--resources", resources, "--source", MERROWICK_SOURCE_DIR, "--icons",
                              QString::fromStdString(folder + "/icons"), "--icon-name", MERROWICK_DESKTOP_ID});
}

// Every file's path under the folder.
std::set<std::string> filesUnder(const std::string& folder) {
  std::set<std::string> names;
  // Hidden files are listed too, and each path loses the folder's prefix, so files from two
  // temporary folders compare equal: "/tmp/a/icons/x.png" under "/tmp/a" becomes "/icons/x.png".
  QDirIterator it(QString::fromStdString(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) names.insert(it.next().mid(int(folder.size())).toStdString());
  return names;
}

// Each style's objectID by name, from the library's index.
std::map<std::string, int64_t> styleIDs(const std::string& folder) {
  std::map<std::string, int64_t> ids;
  const auto entries = CoreFoundation::CFTypeReadFromDisk(
                           framework::FolderItem::create(folder + "/resources/styleLibrary/Snapfit Styles.plist"), 200)
                           .objectAs<CFArray>();
  // An unreadable index yields an empty map, which the test rejects before it compares.
  if (!entries) return ids;
  for (int32_t i = 0; i < entries->Count(); ++i) {
    const auto entry = CFType::CreateCorrectCFType(entries->GetValue(i), true).objectAs<CFDictionary>();
    if (!entry) continue;
    const auto name = CoreFoundation::CFValue(entry, "name", nullptr).objectAs<CFString>();
    const auto id = CoreFoundation::CFValue(entry, "_objectID", nullptr).objectAs<CFNumber>();
    if (name && id) ids[name->StringValue().toUTF8()] = id->NumberValue().int64Value();
  }
  return ids;
}

TEST(Generation, TwoRunsGiveTheSameFileNamesAndIdentifiers) {
  testing_support::TempDir first, second;
  // An ASSERT inside a helper returns from that helper only; this macro carries the failure up and
  // ends the test.
  ASSERT_NO_FATAL_FAILURE(generate(first.path()));
  ASSERT_NO_FATAL_FAILURE(generate(second.path()));
  const std::set<std::string> names = filesUnder(first.path());
  EXPECT_FALSE(names.empty());
  // Paths alone are compared, so a difference in file contents does not fail here.
  EXPECT_EQ(names, filesUnder(second.path()));
  const std::map<std::string, int64_t> ids = styleIDs(first.path());
  // Without this check two empty maps would count as equal.
  EXPECT_FALSE(ids.empty());
  EXPECT_EQ(ids, styleIDs(second.path()));
}

}  // namespace
