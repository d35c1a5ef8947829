// Tree deletion, symbolic links, the Trash, document objects, keyed
// archives and property-list files by URL.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "bridge/cocoa/Mervane2015Files.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "bridge/cocoa/Mervane2015VelaValue.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/native/Foundation.h"
#include "platform/native/NSDocument.h"
#include "platform/runtime/Registry.h"
#include "tests/support/TestSupport.h"

using framework::FolderItem;
using testing_support::ScopedEnv;
using testing_support::TempDir;
namespace cf = corefoundation;

using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Uses lstat, which looks at the entry itself: a symbolic link counts as existing even when its
// target is gone.
bool exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The stored target of a link, or an empty string when the path is no link. readlink adds no
// terminating zero, so the returned length sets the end of the text.
std::string linkText(const std::string& path) {
  char text[4096];
  ssize_t n = ::readlink(path.c_str(), text, sizeof text);
  return n < 0 ? std::string() : std::string(text, size_t(n));
}

native::Object* urlOf(const std::string& path) { return Mervane2015::NSURLRef(FolderItem::create(path)); }

}  // namespace

// Deletes a nested tree and then a single file with the same call, and expects the log to stay
// empty for both.
TEST(Mervane2015Files, DeleteFolderRemovesTreesNeverFollowingLinks) {
  TempDir tmp;
  ::mkdir(tmp.file("outside").c_str(), 0755);
  writeFile(tmp.file("outside/keep.txt"), "keep");
  std::string tree = tmp.file("tree");
  // Parents come before children because mkdir makes one level at a time; the empty string makes
  // the tree's own root.
  for (const char* folder : {"", "/a", "/a/b", "/a/b/c", "/empty"}) ::mkdir((tree + folder).c_str(), 0755);
  writeFile(tree + "/a/b/c/deep.txt", "deep");
  writeFile(tree + "/top.txt", "top");
  // A link inside the tree to a folder beside it. Deletion must remove the link alone; going
  // through it would take keep.txt along.
  ASSERT_EQ(::symlink(tmp.file("outside").c_str(), (tree + "/a/link").c_str()), 0);
  writeFile(tmp.file("plain.txt"), "plain");

  framework::SystemLog::Capture log;
  Mervane2015::deleteFolder(FolderItem::create(tree));
  Mervane2015::deleteFolder(FolderItem::create(tmp.file("plain.txt")));
  EXPECT_FALSE(exists(tree));
  EXPECT_FALSE(exists(tmp.file("plain.txt")));
  EXPECT_EQ(readFile(tmp.file("outside/keep.txt")), "keep");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_THROW(Mervane2015::deleteFolder(nullptr), framework::NilObjectException);
}

// Each row puts something else at the link's place first. The link must replace it, except for a
// folder with contents, which has to stay whole and make the call answer false.
TEST(Mervane2015Files, SymbolicLinkReplacesWhatIsAtItsPlace) {
  TempDir tmp;
  writeFile(tmp.file("preview.jpg"), "jpeg");
  struct Row {
    const char* what;
    // Returns void because gtest's ASSERT macros, used in one of the rows, can only leave a void
    // function.
    std::function<void(const std::string&)> occupy;
    bool made;
  } rows[] = {
      {"nothing", [](const std::string&) {}, true},
      {"a file", [](const std::string& at) { writeFile(at, "old"); }, true},
      {"an older link", [](const std::string& at) { ASSERT_EQ(::symlink("/nowhere", at.c_str()), 0); }, true},
      {"an empty folder", [](const std::string& at) { ::mkdir(at.c_str(), 0755); }, true},
      {"a folder with contents",
       [](const std::string& at) {
         ::mkdir(at.c_str(), 0755);
         // This file makes the folder non-empty, and reading it back later shows that the refused
         // call deleted nothing.
         writeFile(at + "/inside", "x");
       },
       false},
  };
  native::AutoreleasePool pool;
  int n = 0;
  for (const Row& row : rows) {
    // The counter gives every row its own path, Thumbnail0.jpg to Thumbnail4.jpg, so what one row
    // leaves cannot affect the next.
    std::string at = tmp.file("Thumbnail" + std::to_string(n++) + ".jpg");
    row.occupy(at);
    bool made = Mervane2015::createSymbolicLinkAtFolderItem(FolderItem::create(tmp.file("preview.jpg")),
                                                            FolderItem::create(at));
    EXPECT_EQ(made, row.made) << row.what;
    if (row.made) {
      // Two separate checks: the entry is a link holding the full path of the source, and opening
      // it really reaches the source's content. A plain copy would pass only the second.
      EXPECT_EQ(linkText(at), tmp.file("preview.jpg")) << row.what;
      EXPECT_EQ(readFile(at), "jpeg") << row.what;
    } else {
      EXPECT_EQ(readFile(at + "/inside"), "x");
    }
  }
  EXPECT_THROW(Mervane2015::createSymbolicLinkAtFolderItem(nullptr, FolderItem::create(tmp.file("x"))),
               framework::NilObjectException);
  EXPECT_THROW(Mervane2015::createSymbolicLinkAtFolderItem(FolderItem::create(tmp.file("x")), nullptr),
               framework::NilObjectException);
}

TEST(Mervane2015Files, TrashTakesTheItemWithItsRecord) {
  TempDir tmp;
  ::mkdir(tmp.file("data").c_str(), 0755);
  // Points the trash into the temporary folder, so the test does not fill the user's own and knows
  // where to look. It must be set before moveToTrash runs.
  ScopedEnv data("XDG_DATA_HOME", tmp.file("data").c_str());
  writeFile(tmp.file("old card.txt"), "card");
  native::AutoreleasePool pool;
  ASSERT_TRUE(Mervane2015::moveToTrash(FolderItem::create(tmp.file("old card.txt"))));
  EXPECT_FALSE(exists(tmp.file("old card.txt")));
  // The freedesktop.org trash keeps the item under files and its record under info, with the same
  // name plus ".trashinfo"; the blank in the name stays as it is.
  EXPECT_EQ(readFile(tmp.file("data/Trash/files/old card.txt")), "card");
  std::string info = readFile(tmp.file("data/Trash/info/old card.txt.trashinfo"));
  // rfind with position 0 can match only at the very start, so this is a "begins with" test.
  EXPECT_EQ(info.rfind("[Trash Info]\n", 0), 0u) << info;
  EXPECT_NE(info.find("DeletionDate="), std::string::npos);

  // A missing item is an ordinary failure and answers false, while nil raises.
  EXPECT_FALSE(Mervane2015::moveToTrash(FolderItem::create(tmp.file("never there"))));
  EXPECT_THROW(Mervane2015::moveToTrash(nullptr), framework::NilObjectException);
}

// The path goes in as a FolderItem and is read back by messages to the native document: fileURL
// first, then path on the URL that comes out.
TEST(Mervane2015Files, DocumentHolderKeepsTheFileURL) {
  TempDir tmp;
  native::AutoreleasePool pool;
  auto holder = Mervane2015::NSDocumentRef(FolderItem::create(tmp.file("My Card.mwcard")));
  ASSERT_TRUE(holder && holder->ID());
  EXPECT_EQ(holder->ID()->className(), "NSDocument");
  // Exactly one reference exists at this point; a further retain during creation would show as 2.
  EXPECT_EQ(holder->ID()->retainCount(), 1);
  native::Value url = native::guardedSend(holder->ID(), "fileURL");
  EXPECT_EQ(native::stringText(native::guardedSend(url, "path").object()), tmp.file("My Card.mwcard"));
  EXPECT_THROW(Mervane2015::NSDocumentRef(nullptr), framework::NilObjectException);
}

// Archives a dictionary to data and restores it, then gives the decoder data that is no archive.
TEST(Mervane2015Files, KeyedArchiveOfSettingsRoundTrips) {
  native::AutoreleasePool pool;
  auto settings = std::make_shared<framework::Dictionary>();
  settings->setValue("paperName", "Letter");
  settings->setValue("copies", int32_t(2));
  // The framework dictionary is first turned into its native counterpart, since the archiver takes
  // a native root object.
  native::Object* data = Mervane2015::NSArchiveDataWithRootObject(Mervane2015::NSDictionaryRef(settings));
  ASSERT_TRUE(data);
  native::Object* back = Mervane2015::NSUnarchiveObjectWithData(data);
  ASSERT_TRUE(back);
  EXPECT_EQ(native::stringText(Mervane2015::valueForKey(back, "paperName")), "Letter");
  // Eight bytes that hold no archive: decoding them raises an ObjCException instead of answering
  // nil.
  native::Object* junk = Mervane2015::NSDataRef(std::make_shared<framework::MemoryBlock>(8));
  EXPECT_THROW(Mervane2015::NSUnarchiveObjectWithData(junk), framework::ObjCException);
}

// Writes through NSObjectWriteToURL and reads through NSDictionaryWithContentsOfURL. The first
// file, info.plist, is kept for the end, where refused writes must leave it unchanged.
TEST(Mervane2015Files, PropertyListFilesByURL) {
  TempDir tmp;
  native::AutoreleasePool pool;
  auto values = std::make_shared<framework::Dictionary>();
  values->setValue("name", "Card");
  values->setValue("count", int32_t(3));
  native::Object* dictionary = Mervane2015::NSDictionaryRef(values);

  // XML round trip.
  ASSERT_TRUE(Mervane2015::NSObjectWriteToURL(dictionary, urlOf(tmp.file("info.plist")), true));
  EXPECT_EQ(readFile(tmp.file("info.plist")).rfind("<?xml", 0), 0u);
  native::Object* back = Mervane2015::NSDictionaryWithContentsOfURL(urlOf(tmp.file("info.plist")));
  ASSERT_TRUE(back);
  // Compares by content, as the dictionary read back is an object of its own.
  EXPECT_TRUE(cf::CFEqual(back, dictionary));

  // A binary file reads; an array root, a missing or a non-plist file give nil.
  std::vector<uint8_t> binary = cf::propertyListToBytes(dictionary, cf::kCFPropertyListBinaryFormat_v1_0, nullptr);
  // The bytes are made and stored directly here, because the URL write above produces the XML
  // form.
  ASSERT_TRUE(framework::writeFileAtomically(tmp.file("index.plist"), binary));
  EXPECT_TRUE(cf::CFEqual(Mervane2015::NSDictionaryWithContentsOfURL(urlOf(tmp.file("index.plist"))), dictionary));
  native::Object* array = Mervane2015::NSArrayRef(std::make_shared<framework::VariantArray>());
  // The write itself must succeed, so that the nil on the next line comes from the array root and
  // not from a missing file.
  ASSERT_TRUE(Mervane2015::NSObjectWriteToURL(array, urlOf(tmp.file("array.plist")), true));
  EXPECT_EQ(Mervane2015::NSDictionaryWithContentsOfURL(urlOf(tmp.file("array.plist"))), nullptr);
  EXPECT_EQ(Mervane2015::NSDictionaryWithContentsOfURL(urlOf(tmp.file("missing.plist"))), nullptr);
  writeFile(tmp.file("text.plist"), "just text");
  EXPECT_EQ(Mervane2015::NSDictionaryWithContentsOfURL(urlOf(tmp.file("text.plist"))), nullptr);
  // A named pipe in the file's place gives nil at once (the child is
  // stopped if it waits for a writer).
  ASSERT_EQ(::mkfifo(tmp.file("pipe.plist").c_str(), 0600), 0);
  // Opening a pipe for reading normally blocks until a writer appears. The child answers 0 for nil
  // and 1 for an object; if it hangs, the alarm signal ends it after five seconds and the parent
  // test goes on.
  EXPECT_EQ(testing_support::runInChild([&] {
              ::alarm(5);
              return Mervane2015::NSDictionaryWithContentsOfURL(urlOf(tmp.file("pipe.plist"))) ? 1 : 0;
            }),
            0);

  // What has no property-list form gives false and keeps the old file.
  const std::string old = readFile(tmp.file("info.plist"));
  // A URL is not among the property-list types, so one such value makes the whole dictionary
  // impossible to write.
  native::Object* holdsURL = Mervane2015::NSDictionaryRef(std::make_shared<framework::Dictionary>());
  native::guardedSend(holdsURL, "setObject:forKey:", {urlOf(tmp.file("x")), native::makeString("link")});
  EXPECT_FALSE(Mervane2015::NSObjectWriteToURL(holdsURL, urlOf(tmp.file("info.plist")), true));
  // A bare string as the root is refused as well, even with a valid file URL.
  EXPECT_FALSE(Mervane2015::NSObjectWriteToURL(native::makeString("text"), urlOf(tmp.file("info.plist")), true));
  cf::CFStringRef web = cf::CFStringCreateWithUTF8("http://example.com/info.plist");
  // Both Create calls hand over a reference: the URL's goes to the pool, the string's is released
  // by hand once the URL has been made from it.
  native::Object* webURL = native::autorelease(cf::CFURLCreateWithString(nullptr, web, nullptr));
  cf::CFRelease(web);
  // The dictionary is writable, as shown above; it is the http URL, which names no local file,
  // that makes this fail.
  EXPECT_FALSE(Mervane2015::NSObjectWriteToURL(dictionary, webURL, true));
  // One check after the three refused writes covers them all, since any of them would have changed
  // the same file.
  EXPECT_EQ(readFile(tmp.file("info.plist")), old);
}
