// Property-list files through the stream wrappers: round trips with either
// format code, failures that keep the old file, and unreadable files.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CFReadStream.h"
#include "bridge/cf/CFURL.h"
#include "bridge/cf/CFWriteStream.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cf/WrapperCast.h"
#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/framework/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace cf = corefoundation;
using framework::FolderItem;
using testing_support::TempDir;

using testing_support::readFile;
using testing_support::writeFile;

namespace {

// Takes over the caller's reference to the value: the dictionary retains key and value, and both
// local references are released. Pass only references you own, and add one with CFRetain for
// constants.
void put(cf::CFMutableDictionaryRef dict, const char* key, cf::CFTypeRef value) {
  cf::CFStringRef k = cf::CFStringCreateWithUTF8(key);
  cf::CFDictionarySetValue(dict, k, value);
  cf::CFRelease(k);
  cf::CFRelease(value);
}

// Builds a mutable dictionary of eight entries that covers the property-list types, including
// nested containers. StreamWrappers checks for exactly eight, so adding an entry here means
// changing that count too.
CFDictionaryPtr sample() {
  cf::CFMutableDictionaryRef dict = cf::CFDictionaryCreateMutable(nullptr, 0, &cf::kCFTypeDictionaryKeyCallBacks,
                                                                  &cf::kCFTypeDictionaryValueCallBacks);
  int32_t minusSeven = -7;
  // One tenth has no exact binary form. It comes back equal from the text format only if enough
  // digits are written.
  double tenth = 0.1;
  float single = 1.5f;
  put(dict, "name", cf::CFStringCreateWithUTF8("Ünïcödé card"));
  put(dict, "offset", cf::CFNumberCreate(nullptr, cf::kCFNumberSInt32Type, &minusSeven));
  put(dict, "opacity", cf::CFNumberCreate(nullptr, cf::kCFNumberFloat64Type, &tenth));
  put(dict, "scale", cf::CFNumberCreate(nullptr, cf::kCFNumberFloat32Type, &single));
  // The constant is not ours to release, so a reference is added for put to use up.
  put(dict, "visible", cf::CFRetain(cf::kCFBooleanTrue()));
  // Whole seconds, since dates in the XML format carry no fractions and would not compare equal
  // after a round trip.
  put(dict, "saved", cf::CFDateCreate(nullptr, 741582245.0));
  // The zero bytes would cut the data short if it were ever handled as a C string.
  const uint8_t raw[] = {'a', 0, 'b', 0};
  put(dict, "thumbnail", cf::CFDataCreate(nullptr, raw, sizeof raw));
  cf::CFMutableArrayRef pages = cf::CFArrayCreateMutable(nullptr, 0, &cf::kCFTypeArrayCallBacks);
  cf::CFMutableDictionaryRef page = cf::CFDictionaryCreateMutable(nullptr, 0, &cf::kCFTypeDictionaryKeyCallBacks,
                                                                  &cf::kCFTypeDictionaryValueCallBacks);
  put(page, "id", cf::CFStringCreateWithUTF8("front"));
  cf::CFArrayAppendValue(pages, page);
  // The array retains the page, so the local reference is no longer needed. The array itself is
  // handed to put, which releases it.
  cf::CFRelease(page);
  put(dict, "pages", pages);
  // With retain false the wrapper takes over the reference from the create call.
  return CFDictionary::Create(dict, false);
}

// Names in a folder, used to spot leftover files. Hidden files are included, and a folder that
// cannot be opened gives an empty list.
std::vector<std::string> entries(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(dir))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    ::closedir(dir);
  }
  // readdir promises no order, so the names are sorted to make lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(PropertyListFiles, WriteAndReadWithEitherFormatCode) {
  TempDir dir;
  CFDictionaryPtr original = sample();
  for (int32_t written : {100, 200}) {
    auto file = FolderItem::create(dir.file("card" + std::to_string(written) + ".plist"));
    EXPECT_EQ(CoreFoundation::CFTypeWriteToDisk(original, file, written).bytes(), "");
    // Both expected strings are eight characters long, matching the part cut from the file. Code
    // 100 writes XML and code 200 writes the binary format.
    EXPECT_EQ(readFile(file->nativePath()).substr(0, 8), written == 100 ? "<?xml ve" : "bplist00");
    // The code given for reading need not match the one used for writing: the four combinations
    // must all give an equal dictionary.
    for (int32_t read : {100, 200}) {
      auto back = CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFTypeReadFromDisk(file, read));
      ASSERT_NE(back, nullptr) << written << " " << read;
      // CFEqual compares the contents through the nested containers, so a changed number type or a
      // lost entry shows up here.
      EXPECT_TRUE(cf::CFEqual(back->Handle(), original->Handle())) << written << " " << read;
    }
  }
  // Just the two targets may remain, so a temporary file left by a successful write would fail
  // this check.
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"card100.plist", "card200.plist"}));

  // An array top value reads as an array wrapper.
  auto index = FolderItem::create(dir.file("index.plist"));
  auto styles = CFArray::Create(cf::CFArrayCreateMutable(nullptr, 0, &cf::kCFTypeArrayCallBacks), false);
  ASSERT_EQ(CoreFoundation::CFTypeWriteToDisk(styles, index, 200).bytes(), "");
  EXPECT_NE(CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFTypeReadFromDisk(index, 200)), nullptr);
}

TEST(PropertyListFiles, FailuresKeepTheOldFileAndLeaveNoTemporaryFile) {
  CFDictionaryPtr good = sample();
  // A second sample is needed because the URL is added to it. The other cases need a value that
  // can be written, so that they fail for their own reason.
  auto withURL = sample();
  cf::CFStringRef text = cf::CFStringCreateWithUTF8("file:///tmp/card");
  // The cast is valid because sample builds its dictionary as mutable. A URL is not a
  // property-list type, which makes this value impossible to write.
  put(static_cast<cf::CFMutableDictionaryRef>(withURL->Handle()), "link",
      cf::CFURLCreateWithString(nullptr, text, nullptr));
  cf::CFRelease(text);

  enum Setup { kOldFile, kReadOnlyFile, kFolderAtTarget, kMissingFolder, kNilItem };
  struct Case {
    const char* name;
    Setup setup;
    CFDictionaryPtr value;
    std::string expected;  // "" for any non-empty description
  } cases[] = {
      {"missing folder", kMissingFolder, good, "Unable to open the CFWriteStream"},
      {"read-only file", kReadOnlyFile, good, "Unable to open the CFWriteStream"},
      {"folder at the target", kFolderAtTarget, good, "Unable to open the CFWriteStream"},
      {"nil file item", kNilItem, good, "Unable to create the CFWriteStream"},
      {"value holding a URL", kOldFile, withURL, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::string path = c.setup == kMissingFolder ? dir.file("missing/card.plist") : dir.file("card.plist");
    // The old contents are written before the permissions are removed, as the file could not be
    // opened for writing afterwards.
    if (c.setup == kOldFile || c.setup == kReadOnlyFile) writeFile(path, "old contents");
    if (c.setup == kReadOnlyFile) ::chmod(path.c_str(), 0444);
    if (c.setup == kFolderAtTarget) ::mkdir(path.c_str(), 0755);
    // Taken after the setup, so one comparison serves each case: an empty folder must stay empty,
    // and one holding a file or folder must gain nothing.
    std::vector<std::string> before = entries(dir.path());
    auto file = c.setup == kNilItem ? nullptr : FolderItem::create(path);
    std::string result = CoreFoundation::CFTypeWriteToDisk(c.value, file, 100).toUTF8();
    if (c.expected.empty()) {
      EXPECT_FALSE(result.empty());
      // A message starting differently shows that the stream did open and that the failure came
      // from the value, the stage at which the old file is most at risk.
      EXPECT_EQ(result.find("Unable to"), std::string::npos) << result;
    } else {
      EXPECT_EQ(result, c.expected);
    }
    EXPECT_EQ(entries(dir.path()), before);
    if (c.setup == kOldFile || c.setup == kReadOnlyFile) {
      EXPECT_EQ(readFile(path), "old contents");
    }
  }
  // A null value is treated as a caller's mistake and raises, whereas the file problems above are
  // reported as text.
  EXPECT_THROW(CoreFoundation::CFTypeWriteToDisk(nullptr, FolderItem::create("/tmp/x.plist"), 100),
               framework::NilObjectException);
}

TEST(PropertyListFiles, AWriteCutOffMidwayLeavesTheOldFile) {
  TempDir dir;
  std::string path = dir.file("index.plist");
  writeFile(path, "old contents");
  // The size limit applies to the whole process, so it is set in a child and cannot affect later
  // tests.
  int result = testing_support::runInChild([&] {
    // By default this signal ends the process. Ignored, it lets the write fail with an error that
    // the code must handle.
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // 65536 bytes against a limit of 4096, so the write starts and then fails partway.
    std::vector<uint8_t> big(64 * 1024, 0x5A);
    cf::CFMutableDictionaryRef dict = cf::CFDictionaryCreateMutable(nullptr, 0, &cf::kCFTypeDictionaryKeyCallBacks,
                                                                    &cf::kCFTypeDictionaryValueCallBacks);
    put(dict, "data", cf::CFDataCreate(nullptr, big.data(), cf::CFIndex(big.size())));
    std::string text =
        CoreFoundation::CFTypeWriteToDisk(CFDictionary::Create(dict, false), FolderItem::create(path), 200).toUTF8();
    // An empty text means that the write claimed success, so a result of 0 stands for a reported
    // failure.
    return text.empty() ? 1 : 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(readFile(path), "old contents");
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"index.plist"}));
}

TEST(PropertyListFiles, UnreadableFilesGiveNil) {
  TempDir dir;
  auto file = FolderItem::create(dir.file("card.plist"));
  // A valid file is written first, so that the truncated case is cut from real binary output.
  ASSERT_EQ(CoreFoundation::CFTypeWriteToDisk(sample(), file, 200).bytes(), "");
  std::string binary = readFile(file->nativePath());
  // The length is passed because the data contains zero bytes; without it the string would end at
  // the first of them.
  const std::string selfArray(
      "bplist00\xA1\x00\x08\0\0\0\0\0\0\x01\x01\0\0\0\0\0\0\0\x01\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x0A", 42);
  struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"plain text", "Happy birthday, Anna!\n"},
      {"truncated binary", binary.substr(0, binary.size() / 2)},
      {"array holding itself", selfArray},
  };
  // The cases reuse one file, and each write replaces the previous contents. Reading must give a
  // null variant for each and must neither raise nor, for the array that holds itself, recurse
  // without end.
  for (const auto& c : cases) {
    writeFile(file->nativePath(), c.bytes);
    EXPECT_TRUE(CoreFoundation::CFTypeReadFromDisk(file, 100).isNull()) << c.name;
  }
  // A missing file, a folder and a null item give the same null result as damaged contents, so
  // callers have a single case to handle.
  EXPECT_TRUE(CoreFoundation::CFTypeReadFromDisk(FolderItem::create(dir.file("missing.plist")), 100).isNull());
  EXPECT_TRUE(CoreFoundation::CFTypeReadFromDisk(FolderItem::create(dir.path()), 100).isNull());
  EXPECT_TRUE(CoreFoundation::CFTypeReadFromDisk(nullptr, 100).isNull());
}

TEST(PropertyListFiles, StreamWrappers) {
  TempDir dir;
  EXPECT_EQ(CFReadStream::CreateWithFile(nullptr), nullptr);
  EXPECT_EQ(CFWriteStream::CreateWithFile(nullptr), nullptr);
  // A wrapper without a stream does not open.
  CFReadStream none(nullptr, false);
  EXPECT_FALSE(none.Open());
  EXPECT_EQ(none.CreateFromStream(100), nullptr);
  CFStream base(nullptr, false);
  EXPECT_FALSE(base.Open());

  // The package storage's own use: open, read, wrap, close.
  auto file = FolderItem::create(dir.file("description.plist"));
  ASSERT_EQ(CoreFoundation::CFTypeWriteToDisk(sample(), file, 100).bytes(), "");
  CFReadStreamPtr stream = CFReadStream::CreateWithFile(file);
  ASSERT_NE(stream, nullptr);
  ASSERT_TRUE(stream->Open());
  // CreateFromStream returns a reference the caller owns, so retain is false. The dictionary is
  // used after Close and must not depend on the open stream.
  CFDictionaryPtr description = CFDictionary::Create(stream->CreateFromStream(100), false);
  stream->Close();
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->Count(), 8);
  // The dictionary read from the file must accept changes: the new key takes the count from 8 to
  // 9.
  description->SetValue(std::make_shared<CFString>(framework::String("added")),
                        std::make_shared<CFString>(framework::String("value")));
  EXPECT_EQ(description->Count(), 9);

  // Creating the stream does not look for the file, so a missing one shows up only when Open
  // returns false.
  auto missing = CFReadStream::CreateWithFile(FolderItem::create(dir.file("none.plist")));
  ASSERT_NE(missing, nullptr);
  EXPECT_FALSE(missing->Open());
  CFWriteStreamPtr writer = CFWriteStream::CreateWithFile(FolderItem::create(dir.file("out.plist")));
  ASSERT_NE(writer, nullptr);
  // A null value raises even though the stream has not been opened yet.
  EXPECT_THROW(writer->WriteToStream(nullptr, 100), framework::NilObjectException);
  ASSERT_TRUE(writer->Open());
  // Null means success here. Any string returned describes the failure, as with the unknown format
  // code below.
  EXPECT_EQ(writer->WriteToStream(sample(), 100), nullptr);
  CFStringPtr refused = writer->WriteToStream(sample(), 300);
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->StringValue().bytes(), "Unknown property list format: 300");
  writer->Close();
}
