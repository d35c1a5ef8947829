// Workspace services: opening with an application and revealing against
// recording stand-ins first on PATH, icons, and thumbnails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "JPEGFixtures.h"
#include "bridge/cocoa/Mervane2015Workspace.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/imageio/Thumbnails.h"
#include "platform/native/NSImage.h"
#include "platform/runtime/Registry.h"
#include "tests/support/TestSupport.h"

using framework::FolderItem;
using testing_support::ScopedEnv;
using testing_support::TempDir;

using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Programs that write their name and arguments (one per line, bracketed)
// to $RECORD, then mark their record complete with a line in $RECORD.done,
// and exit with $<NAME>_STATUS (0 when unset).
class RecordingPrograms {
 public:
  explicit RecordingPrograms(const TempDir& tmp)
      : bin_(tmp.file("bin")),
        record_(tmp.file("record.txt")),
        path_("PATH", (bin_ + ":" + std::getenv("PATH")).c_str()),
        recordEnv_("RECORD", record_.c_str()) {
    ::mkdir(bin_.c_str(), 0755);
    for (const char* name : {"xdg-email", "xdg-open", "dbus-send"}) {
      // Only dbus-send takes its exit status from the environment; the two others end with 0.
      std::string status = std::string(name) == "dbus-send" ? "${DBUS_SEND_STATUS:-0}" : "0";
      // Each argument gets its own brackets, so one split at a blank would show as two lines:
      // xdg-open with "/a b" records "xdg-open" and "[/a b]". Records are appended, and the line
      // in the .done file follows only after the whole record, so a reader that waits for it never
      // sees half a record.
      std::string script =
          "#!/bin/sh\n{ printf '%s\\n' \"$(basename \"$0\")\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; "
          "done; } >> \"$RECORD\"\necho >> \"$RECORD.done\"\nexit " +
          status + "\n";
      writeFile(bin_ + "/" + name, script);
      ::chmod((bin_ + "/" + name).c_str(), 0755);
    }
  }
  // The record once it names `programs` programs (or after a time-out).
  std::string waitFor(int programs) const {
    // Keeps processing events while it waits, since the programs run as separate processes and may
    // finish after the call that started them.
    testing_support::processEventsUntil([&] { return countPrograms() >= programs; });
    return readFile(record_);
  }
  // Reads without waiting, for a program that must have finished before the tested call returned.
  std::string now() const { return readFile(record_); }
  // Forgets every record so far.
  void clear() const {
    ::unlink(record_.c_str());
    ::unlink((record_ + ".done").c_str());
  }

 private:
  // Programs whose record is complete.
  int countPrograms() const {
    // Each finished program adds one line end, so their number is the number of complete records.
    std::string done = readFile(record_ + ".done");
    return static_cast<int>(std::count(done.begin(), done.end(), '\n'));
  }

  // Members are initialised in this order: bin_ and record_ must stay above the two environment
  // members, which are built from them.
  std::string bin_;
  std::string record_;
  ScopedEnv path_;
  ScopedEnv recordEnv_;
};

// Uses up the caller's reference to the image. The QImage has to be fetched before the release,
// after which the CGImage may be gone.
QImage pixelsOf(coregraphics::CGImageRef image) {
  QImage pixels = coregraphics::CGImageGetQImage(image);
  coregraphics::CGImageRelease(image);
  return pixels;
}

}  // namespace

TEST(Mervane2015Workspace, LaunchWithAppRunsTheMailProgramWithoutAShell) {
  TempDir tmp;
  RecordingPrograms programs(tmp);
  // Blanks, quotes and "$x" would be changed or split by a shell; the record must show the path as
  // one untouched argument.
  const std::string file = tmp.file("My 'card' $x.jpg");
  writeFile(file, "jpeg");
  native::AutoreleasePool pool;
  EXPECT_TRUE(Mervane2015::launchWithApp(FolderItem::create(file), "Mail"));
  EXPECT_EQ(programs.waitFor(1), "xdg-email\n[--attach]\n[" + file + "]\n");
  EXPECT_TRUE(Mervane2015::launchWithApp(FolderItem::create(file), "mAIL"));
  // The record still holds the first run, so the same three lines are expected twice. The second
  // call also shows that the case of the application's name does not matter.
  EXPECT_EQ(programs.waitFor(2), "xdg-email\n[--attach]\n[" + file + "]\nxdg-email\n[--attach]\n[" + file + "]\n");

  framework::SystemLog::Capture log;
  EXPECT_FALSE(Mervane2015::launchWithApp(FolderItem::create(file), "Photos"));
  // An unknown application gives false and exactly one log line, and no exception, unlike a nil
  // file.
  EXPECT_EQ(log.count("Mervane2015.launchWithApp no application named Photos"), 1);
  EXPECT_THROW(Mervane2015::launchWithApp(nullptr, "Mail"), framework::NilObjectException);
}

TEST(Mervane2015Workspace, ShowInFinderAsksTheFileManagerThenOpensTheFolder) {
  TempDir tmp;
  RecordingPrograms programs(tmp);
  const std::string file = tmp.file("My 'card' $x.jpg");
  writeFile(file, "jpeg");
  // The expected D-Bus call, one argument per line. The file travels as a URI, so in its name the
  // blank becomes %20, the quote %27 and the dollar sign %24.
  const std::string bus =
      "dbus-send\n[--session]\n[--print-reply]\n[--reply-timeout=3000]\n[--dest=org.freedesktop.FileManager1]\n"
      "[--type=method_call]\n[/org/freedesktop/FileManager1]\n[org.freedesktop.FileManager1.ShowItems]\n"
      "[array:string:file://" +
      tmp.path() + "/My%20%27card%27%20%24x.jpg]\n[string:]\n";
  native::AutoreleasePool pool;
  Mervane2015::showInFinder(FolderItem::create(file));
  // Read without waiting: dbus-send must be done when showInFinder returns, as its result decides
  // about the fallback. The exact match also shows no xdg-open in the record yet.
  EXPECT_EQ(programs.now(), bus);

  // Without this the first call's record would count towards the two programs awaited below.
  programs.clear();
  ScopedEnv noAnswer("DBUS_SEND_STATUS", "1");
  Mervane2015::showInFinder(FolderItem::create(file));
  EXPECT_EQ(programs.waitFor(2), bus + "xdg-open\n[" + tmp.path() + "]\n");
  EXPECT_THROW(Mervane2015::showInFinder(nullptr), framework::NilObjectException);
}

TEST(Mervane2015Workspace, IconsForAFileAndAFolder) {
  TempDir tmp;
  writeFile(tmp.file("notes.txt"), "text");
  native::AutoreleasePool pool;
  for (const std::string& path : {tmp.file("notes.txt"), tmp.path()}) {
    auto* icon = dynamic_cast<native::NSImage*>(Mervane2015::iconForFile(FolderItem::create(path)));
    ASSERT_TRUE(icon) << path;
    native::NSSize32 size;
    // The size arrives as a structure value and is unpacked into 32-bit floats; read answers false
    // if it does not fit.
    ASSERT_TRUE(native::guardedSend(icon, "size").structure().read(size));
    EXPECT_EQ(size.width, 32.0f);
    EXPECT_EQ(size.height, 32.0f);
    if (path == tmp.path())
      EXPECT_EQ(icon->iconName(), "folder");
    else
      EXPECT_TRUE(icon->iconName() == "text-plain" || icon->iconName() == "text-x-generic") << icon->iconName();
  }
  EXPECT_THROW(Mervane2015::iconForFile(nullptr), framework::NilObjectException);
}

TEST(Mervane2015Workspace, TheDefaultApplicationOfAURLSchemeAndItsOwnIcon) {
  TempDir config;
  TempDir data;
  // All four variables lead into temporary folders, two of them to a path that does not exist, so
  // the applications and associations of the machine running the test cannot change the answer.
  ScopedEnv configHome("XDG_CONFIG_HOME", config.path().c_str());
  ScopedEnv configDirs("XDG_CONFIG_DIRS", config.file("none").c_str());
  ScopedEnv dataHome("XDG_DATA_HOME", data.path().c_str());
  ScopedEnv dataDirs("XDG_DATA_DIRS", data.file("none").c_str());
  native::AutoreleasePool pool;
  EXPECT_EQ(Mervane2015::URLForApplicationToOpenURL("mailto:"), nullptr) << "no association file";

  ::mkdir(data.file("applications").c_str(), 0755);
  // One colour all over, so scaling the picture to the icon's size cannot change the pixel sampled
  // below.
  QImage picture(48, 48, QImage::Format_ARGB32);
  picture.fill(Qt::darkGreen);
  ASSERT_TRUE(picture.save(QString::fromStdString(data.file("letters.png"))));
  writeFile(data.file("applications/letters.desktop"),
            "[Desktop Entry]\nType=Application\nName=Letters\nIcon=" + data.file("letters.png") + "\n");
  // The first entry named is not installed; the second is.
  writeFile(config.file("mimeapps.list"),
            "[Added Associations]\nx-scheme-handler/mailto=other.desktop\n"
            "[Default Applications]\ntext/plain=letters.desktop\n"
            "x-scheme-handler/mailto=gone.desktop;letters.desktop;\n");
  // Neither other.desktop nor gone.desktop has a file in the applications folder, so the answer
  // must be letters.desktop, the second name in the default list. The text after "mailto:" plays
  // no part in the choice.
  framework::FolderItemPtr application = Mervane2015::URLForApplicationToOpenURL("mailto:someone@example.invalid");
  ASSERT_NE(application, nullptr);
  EXPECT_EQ(application->nativePath(), data.file("applications/letters.desktop"));
  EXPECT_EQ(Mervane2015::URLForApplicationToOpenURL("https://example.invalid"), nullptr);
  // Text without a scheme gives nil, just like a scheme that has no association.
  EXPECT_EQ(Mervane2015::URLForApplicationToOpenURL("no scheme"), nullptr);

  auto* icon = dynamic_cast<native::NSImage*>(Mervane2015::iconForFile(application));
  ASSERT_TRUE(icon);
  // The icon goes by the full path from the entry's Icon line, which tells it from a generic icon
  // for desktop files.
  EXPECT_EQ(icon->iconName(), data.file("letters.png"));
  EXPECT_EQ(icon->image(1.0).pixelColor(16, 16), QColor(Qt::darkGreen));

  // An entry whose icon cannot be had shows as the desktop file it is.
  writeFile(data.file("applications/letters.desktop"), "[Desktop Entry]\nIcon=" + data.file("missing.png") + "\n");
  icon = dynamic_cast<native::NSImage*>(Mervane2015::iconForFile(application));
  ASSERT_TRUE(icon);
  EXPECT_NE(icon->iconName(), data.file("missing.png"));
}

TEST(Mervane2015Workspace, PreviewImageFitsUprightAndNeverEnlarges) {
  TempDir tmp;
  ASSERT_TRUE(jpeg_fixtures::saveTwoColourJPEG(tmp.file("wide.jpg"), 400, 200));
  ASSERT_TRUE(jpeg_fixtures::saveTwoColourJPEG(tmp.file("small.jpg"), 32, 16));
  // Orientation 6 is only recorded in the file: the pixels are stored 400 wide and 200 high, and
  // the preview has to turn them.
  ASSERT_TRUE(jpeg_fixtures::saveTwoColourJPEG(tmp.file("rotated.jpg"), 400, 200, 6));
  // A card package shows its Quick Look thumbnail, a link to its preview.
  ::mkdir(tmp.file("card.mwcard").c_str(), 0755);
  ::mkdir(tmp.file("card.mwcard/QuickLook").c_str(), 0755);
  ASSERT_EQ(::symlink(tmp.file("wide.jpg").c_str(), tmp.file("card.mwcard/QuickLook/Thumbnail.jpg").c_str()), 0);
  struct Row {
    const char* file;
    // The longer side may have size * scale pixels. For wide.jpg, 64 * 2 = 128 turns 400 × 200
    // into 128 × 64; small.jpg is already below 64 and stays 32 × 16; rotated.jpg counts as 200 ×
    // 400 and becomes 32 × 64.
    double size, scale;
    int width, height;
  } rows[] = {
      {"wide.jpg", 64, 1, 64, 32},    {"wide.jpg", 64, 2, 128, 64},   {"small.jpg", 64, 1, 32, 16},
      {"rotated.jpg", 64, 1, 32, 64}, {"card.mwcard", 64, 1, 64, 32},
  };
  for (const Row& row : rows) {
    QImage image = pixelsOf(Mervane2015::previewImage(FolderItem::create(tmp.file(row.file)), row.size, row.scale));
    EXPECT_EQ(image.width(), row.width) << row.file << " " << row.scale;
    EXPECT_EQ(image.height(), row.height) << row.file << " " << row.scale;
  }
  // Stored left red, right blue; upright (turned clockwise) red is on top.
  QImage upright = pixelsOf(Mervane2015::previewImage(FolderItem::create(tmp.file("rotated.jpg")), 64, 1));
  // The upright picture is 32 × 64, so row 4 lies in the top half and row 60 in the bottom half.
  // JPEG is lossy, hence a threshold of 200 instead of exactly 255.
  EXPECT_GT(qRed(upright.pixel(16, 4)), 200);
  EXPECT_GT(qBlue(upright.pixel(16, 60)), 200);
  EXPECT_THROW(Mervane2015::previewImage(nullptr, 64, 1), framework::NilObjectException);
}

TEST(Mervane2015Workspace, PreviewImageOfOtherFilesComesFromTheThumbnailCache) {
  TempDir tmp;
  // Moves the thumbnail cache into the temporary folder, where the entries written below are
  // looked up.
  ScopedEnv cache("XDG_CACHE_HOME", tmp.file("cache").c_str());
  const std::string text = tmp.file("notes.txt");
  writeFile(text, "plain text");
  auto file = FolderItem::create(text);
  // Nothing is cached yet, and a text file gets no picture of its own, so the answer is nil.
  EXPECT_EQ(Mervane2015::previewImage(file, 64, 1), nullptr);
  // A named pipe gives nil at once (the child is stopped if it waits).
  ASSERT_EQ(::mkfifo(tmp.file("pipe.jpg").c_str(), 0600), 0);
  EXPECT_EQ(testing_support::runInChild([&] {
              ::alarm(5);
              return Mervane2015::previewImage(FolderItem::create(tmp.file("pipe.jpg")), 64, 1) ? 1 : 0;
            }),
            0);

  struct stat info {};
  ::stat(text.c_str(), &info);
  // Stores a thumbnail as the freedesktop.org cache does: a PNG in "normal", with the file's URI
  // and modification time as text entries. On the second call the folders already exist, so mkdir
  // just fails, and the same name makes the new entry replace the old one.
  auto writeEntry = [&](time_t mtime) {
    ::mkdir(tmp.file("cache").c_str(), 0700);
    ::mkdir(tmp.file("cache/thumbnails").c_str(), 0700);
    ::mkdir(tmp.file("cache/thumbnails/normal").c_str(), 0700);
    QImage entry(128, 64, QImage::Format_RGB32);
    entry.fill(Qt::green);
    entry.setText("Thumb::URI", QString::fromStdString(imageio::thumbnailURI(text)));
    // The time is written as whole seconds in decimal, the form in which it must match the file's
    // own.
    entry.setText("Thumb::MTime", QString::number(qlonglong(mtime)));
    ASSERT_TRUE(entry.save(
        QString::fromStdString(tmp.file("cache/thumbnails/normal/" + imageio::thumbnailCacheName(text))), "png"));
  };
  writeEntry(info.st_mtime + 10);  // stale: made for an older version of the file
  EXPECT_EQ(Mervane2015::previewImage(file, 64, 1), nullptr);
  writeEntry(info.st_mtime);
  QImage image = pixelsOf(Mervane2015::previewImage(file, 64, 1));
  // The cached 128 × 64 picture is scaled to fit 64, giving 64 × 32.
  EXPECT_EQ(image.width(), 64);
  EXPECT_EQ(image.height(), 32);
}
