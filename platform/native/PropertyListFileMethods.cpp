#include "platform/native/PropertyListFileMethods.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/framework/AtomicFile.h"
#include "platform/native/FileURLSupport.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace {

using namespace corefoundation;

// A property-list file is small; anything larger is not read.
constexpr off_t kLargestFile = off_t(256) << 20;

// Opened without blocking, so that a named pipe put in the file's place
// is refused at once instead of waiting for a writer.
bool readWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kLargestFile;
  if (ok) {
    bytes.resize(size_t(info.st_size));
    size_t done = 0;
    while (ok && done < bytes.size()) {
      ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      ok = n > 0;
      if (ok) done += size_t(n);
    }
  }
  ::close(fd);
  return ok;
}

void addWriter(const char* className) {
  addInstanceMethod(classNamed(className), "writeToURL:atomically:", "B@:@B",
                    [](const Value& self, const Value& url, bool /*atomically*/) {
                      std::string path = filePathOfURL(url);
                      return !path.empty() && writePropertyListFile(self.object(), path);
                    });
}

}  // namespace

bool writePropertyListFile(CFTypeRef root, const std::string& path) {
  if (!cf_cast<DictionaryObject>(root) && !cf_cast<ArrayObject>(root)) return false;
  CFErrorRef error = nullptr;
  std::vector<uint8_t> bytes = propertyListToBytes(root, kCFPropertyListXMLFormat_v1_0, &error);
  if (error) {
    CFRelease(error);
    return false;
  }
  const std::string target = framework::replacementTarget(path);
  return !framework::isUnwritableTarget(target) && framework::writeFileAtomically(target, bytes);
}

CFTypeRef readDictionaryFile(const std::string& path, bool mutableContainers) {
  std::vector<uint8_t> bytes;
  if (path.empty() || !readWholeFile(path, bytes)) return nullptr;
  CFErrorRef error = nullptr;
  CFOptionFlags options = mutableContainers ? kCFPropertyListMutableContainers : kCFPropertyListImmutable;
  CFTypeRef plist = propertyListFromBytes(bytes, options, nullptr, &error);
  if (error) CFRelease(error);
  if (plist && !cf_cast<DictionaryObject>(plist)) {
    CFRelease(plist);
    return nullptr;
  }
  return plist;
}

void registerPropertyListFileMethods() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  addWriter("NSDictionary");
  addWriter("NSArray");
  addClassMethod(classNamed("NSDictionary"), "dictionaryWithContentsOfURL:", "@#:@",
                 [](ClassRecord* cls, const Value& url) -> Object* {
                   bool mutableContainers = isSubclassOf(cls, classNamed("NSMutableDictionary"));
                   CFTypeRef dictionary = readDictionaryFile(filePathOfURL(url), mutableContainers);
                   return dictionary ? autorelease(dictionary) : nullptr;
                 });
}

}  // namespace native
