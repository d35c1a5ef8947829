// Card export and import through the bridge: in process, whatever the
// paths hold, with the output text as the whole report.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "bridge/cocoa/Mervane2015Archive.h"
#include "platform/framework/Exceptions.h"
#include "tests/support/TestSupport.h"

using framework::FolderItem;
using framework::String;
using testing_support::TempDir;

using testing_support::readFile;
using testing_support::writeFile;

namespace {}  // namespace

// Takes one package through zipping, asking for the top-level name and unpacking, with the name
// compared byte for byte at the end.
TEST(Mervane2015Archive, CardPackageWithAwkwardNameRoundTrips) {
  TempDir tmp;
  // Blanks, quotes, "$", a line end and non-ASCII reach the archive as they are.
  const std::string name = "It's \"$HOME\" `x`\n\xC3\xA9   card.mwcard";
  std::string pkg = tmp.file(name);
  ::mkdir(pkg.c_str(), 0755);
  writeFile(pkg + "/info.plist", "<plist/>");
  // Filled beforehand, so the empty text expected later proves that a successful call clears the
  // output.
  String output = "left over";
  ASSERT_TRUE(Mervane2015::zipTo(FolderItem::create(pkg), FolderItem::create(tmp.file("card $1.zip")), output));
  EXPECT_EQ(output.toUTF8(), "");

  output = "left over";
  // The answer is the bare name of the package inside the archive, without the temporary folder's
  // path.
  EXPECT_EQ(Mervane2015::zipTopLevelItem(FolderItem::create(tmp.file("card $1.zip")), output).toUTF8(), name);
  EXPECT_EQ(output.toUTF8(), "");

  ASSERT_TRUE(
      Mervane2015::unzipTo(FolderItem::create(tmp.file("card $1.zip")), FolderItem::create(tmp.file("in")), output));
  EXPECT_EQ(output.toUTF8(), "");
  // The package reappears below "in" under its own name, a folder that the test never creates
  // itself.
  EXPECT_EQ(readFile(tmp.file("in/" + name + "/info.plist")), "<plist/>");
}

// Ordinary failures give false and a text that starts from the path concerned; only a nil item
// throws.
TEST(Mervane2015Archive, FailuresReportInTheOutputAndNilRaises) {
  TempDir tmp;
  String output = "left over";
  EXPECT_FALSE(
      Mervane2015::zipTo(FolderItem::create(tmp.file("missing")), FolderItem::create(tmp.file("a.zip")), output));
  // The whole text is compared, so neither the old "left over" nor any extra line may remain
  // around the message.
  EXPECT_EQ(output.toUTF8(), tmp.file("missing") + ": No such file or directory");

  writeFile(tmp.file("not.zip"), "plain text");
  output = "left over";
  EXPECT_FALSE(
      Mervane2015::unzipTo(FolderItem::create(tmp.file("not.zip")), FolderItem::create(tmp.file("in")), output));
  // Searches for the path and colon anywhere in the text, as the wording that follows is not fixed
  // here.
  EXPECT_NE(output.toUTF8().find(tmp.file("not.zip") + ": "), std::string::npos);
  EXPECT_EQ(Mervane2015::zipTopLevelItem(FolderItem::create(tmp.file("not.zip")), output).toUTF8(), "");
  EXPECT_FALSE(output.empty());

  // Nil is tried once as the source and once as the destination, since either must raise before
  // anything is reported through the output.
  EXPECT_THROW(Mervane2015::zipTo(nullptr, FolderItem::create(tmp.file("a.zip")), output),
               framework::NilObjectException);
  EXPECT_THROW(Mervane2015::unzipTo(FolderItem::create(tmp.file("a.zip")), nullptr, output),
               framework::NilObjectException);
}
