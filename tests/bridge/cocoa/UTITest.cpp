// Type identifiers of files through the shared workspace, and their
// descriptions.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLocale>
#include <fstream>

#include "BuildConfig.h"
#include "bridge/cocoa/Mervane2015UTI.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSWorkspace.h"
#include "platform/runtime/Registry.h"
#include "tests/support/TestSupport.h"

using framework::FolderItem;

namespace {

class FileTypes : public ::testing::Test {
 protected:
  // previous_ is initialised before this body runs, so it holds the default locale in force before
  // the test. The C locale keeps the descriptions in English.
  FileTypes() { QLocale::setDefault(QLocale::c()); }
  ~FileTypes() override { QLocale::setDefault(previous_); }
  // Writes one byte, because the workspace answers an error for a file that does not exist.
  framework::FolderItemPtr file(const std::string& name) {
    std::ofstream(dir_.file(name)) << "x";
    return FolderItem::create(dir_.file(name));
  }

  testing_support::TempDir dir_;
  QLocale previous_;
};

std::string uti(const framework::FolderItemPtr& item) { return Mervane2015::UTI(item).toUTF8(); }

}  // namespace

TEST_F(FileTypes, WorkspaceTypesFilesAndFolders) {
  const std::string app = MERROWICK_BUNDLE_IDENTIFIER;
  ::mkdir(dir_.file("Birthday.cardsU").c_str(), 0755);
  ::mkdir(dir_.file("Holiday.jpg").c_str(), 0755);
  ::symlink(file("photo.png")->nativePath().c_str(), dir_.file("link").c_str());
  // Case does not matter, and the last extension counts. For folders, .cardsU gives a type of its
  // own while .jpg is passed over and leaves a plain folder; the link is typed as its target.
  struct {
    framework::FolderItemPtr item;
    std::string expected;
  } cases[] = {
      {file("PHOTO.JPG"), "public.jpeg"},
      {file("photo.old.png"), "public.png"},
      {FolderItem::create(dir_.file("Birthday.cardsU")), app + ".cardsU"},
      {FolderItem::create(dir_.file("Holiday.jpg")), "public.folder"},
      {FolderItem::create(dir_.file("link")), "public.png"},
      {file("Birthday.cards"), app + ".cards"},
  };
  for (const auto& c : cases) EXPECT_EQ(uti(c.item), c.expected) << c.item->name();
  // Unknown extensions and names without one are dynamic.
  EXPECT_EQ(uti(file("notes.zzqq")).rfind("dyn.", 0), 0u);
  // rfind with position 0 can match just at the start of the text, which makes it a prefix test.
  EXPECT_EQ(uti(file("README")).rfind("dyn.", 0), 0u);
  EXPECT_EQ(Mervane2015::UTIDescription(file("picture.png")).toUTF8(), "PNG image");
  EXPECT_EQ(Mervane2015::UTIDescription(file("notes.zzqq")).toUTF8(), "");
  EXPECT_THROW(Mervane2015::UTI(nullptr), framework::NilObjectException);
}

TEST_F(FileTypes, MissingFileLogsTheWorkspaceError) {
  framework::SystemLog::Capture log;
  // gone.png is not created. The error goes to the log and the caller gets an empty text, not an
  // exception.
  EXPECT_EQ(uti(FolderItem::create(dir_.file("gone.png"))), "");
  EXPECT_EQ(log.count("Mervane2015.UTI error:The file \u201Cgone.png\u201D couldn\u2019t be opened because there is "
                      "no such file."),
            1);
  EXPECT_EQ(Mervane2015::UTIDescription(FolderItem::create(dir_.file("gone.png"))).toUTF8(), "");
}

TEST_F(FileTypes, DynamicOrEmptyWorkspaceAnswersFallBackToTheExtension) {
  // The class must be registered before it can be looked up and patched.
  native::registerWorkspaceClass();
  native::ClassRecord* cls = native::classNamed("NSWorkspace");
  ASSERT_NE(cls, nullptr);
  // An answer that is dynamic or blank counts as none, and the type is then taken from the file's
  // name.
  for (const char* answer : {"dyn.ah62d4rv4ge81e5pe", "  "}) {
    std::string text = answer;
    native::Implementation previous =
        native::replaceMethod(cls, "typeOfFile:error:", "@@:@^@",
                              [text](const native::Value&, native::SEL, const native::Arguments&) -> native::Value {
                                return native::Value(native::makeString(text));
                              });
    EXPECT_EQ(uti(file("photo.jpeg")), "public.jpeg") << answer;
    EXPECT_EQ(uti(file("tiff")), "public.tiff") << answer;  // the whole name as the extension
    // Put back within the turn, so that the next one saves the real implementation and not this
    // lambda.
    native::replaceMethod(cls, "typeOfFile:error:", "@@:@^@", previous);
  }
  EXPECT_EQ(uti(file("photo.jpeg")), "public.jpeg");
}

TEST(UTIForExtension, NamesAndBareExtensions) {
  EXPECT_EQ(Mervane2015::UTIForExtension("holiday.JPEG").toUTF8(), "public.jpeg");
  // A text without a dot is taken whole as the extension; otherwise the part after the last dot
  // counts.
  EXPECT_EQ(Mervane2015::UTIForExtension("png").toUTF8(), "public.png");
  EXPECT_EQ(Mervane2015::UTIForExtension("archive.tar.zip").toUTF8(), "public.zip-archive");
  EXPECT_EQ(Mervane2015::UTIForExtension("x.zzqq").toUTF8().rfind("dyn.", 0), 0u);
}
