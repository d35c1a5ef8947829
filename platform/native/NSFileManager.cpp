/*
 * Creates folders and finds the container folder of an application group for native code. The C++
 * methods work on plain paths and report failure as an errno value or an empty path; the
 * registered messages convert URLs to paths and back and turn those failures into an NSError-style
 * out-parameter, NO or nil.
 */
#include "platform/native/NSFileManager.h"

#include <sys/stat.h>
#include <cerrno>
#include <cstring>

#include "platform/corefoundation/CFError.h"
#include "platform/corefoundation/CFURL.h"
#include "platform/framework/SpecialFolder.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace {

using namespace corefoundation;

// The name becomes a single path component, so a slash, a dot name or a NUL byte must not pass:
// "../x" would otherwise lead out of the data folder.
bool isFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool isDirectory(const std::string& path) {
  struct stat info;
  // stat follows symbolic links, so a link to a folder counts as a folder.
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkdir, with EEXIST for anything but a folder in the way.
int makeOne(const std::string& path, bool last, bool existingIsFine) {
  if (mkdir(path.c_str(), 0777) == 0) return 0;
  // Saved at once, because the stat in isDirectory may overwrite errno.
  int error = errno;
  if (error != EEXIST) return error;
  // A file in the way is EEXIST where the folder itself should go, but ENOTDIR where a parent is
  // needed.
  if (!isDirectory(path)) return last ? EEXIST : ENOTDIR;
  return existingIsFine ? 0 : EEXIST;
}

// The file-system path of a file URL; empty for anything else.
std::string pathOfURL(const Value& url) {
  auto* object = url.objectAs<URLObject>();
  if (!object) return {};
  CFStringRef path = CFURLCopyFileSystemPath(object, kCFURLPOSIXPathStyle);
  if (!path) return {};
  std::string text = CFStringGetUTF8(path);
  // The copy belongs to this function, so it is released once its text has been taken out.
  CFRelease(path);
  return text;
}

void storeError(void* errorOut, int error) {
  // The caller may pass no place for the error, and the failure then shows only in the result.
  if (!errorOut) return;
  CFErrorRef object = CFErrorCreateWithDescription(nullptr, kCFErrorDomainPOSIX, error, std::strerror(error));
  *static_cast<Object**>(errorOut) = autorelease(object);
}

}  // namespace

ClassRecord* NSFileManager::classRecord() {
  static ClassRecord record{"NSFileManager"};
  return &record;
}

NSFileManager::NSFileManager() : Object(classRecord()) { makePermanent(); }

NSFileManager* NSFileManager::defaultManager() {
  static NSFileManager* manager = new NSFileManager;
  return manager;
}

std::string NSFileManager::containerPathForGroupIdentifier(const std::string& groupIdentifier) const {
  if (!isFolderName(groupIdentifier)) return {};
  framework::FolderItemPtr dataFolder = framework::SpecialFolder::applicationData();
  if (!dataFolder) return {};
  return dataFolder->child(groupIdentifier)->nativePath();
}

int NSFileManager::createDirectory(const std::string& path, bool withIntermediateDirectories) const {
  // Relative paths are refused, so the result never depends on the working directory. A NUL is
  // refused because mkdir would see only the part before it.
  if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos) return EINVAL;
  if (!withIntermediateDirectories) return makeOne(path, true, false);
  // The search starts at 1 to skip the root slash. For "/a/b/c" the loop makes "/a" and "/a/b",
  // and the call after it makes "/a/b/c". The first error ends the work, and folders made up to
  // then stay.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    if (int error = makeOne(path.substr(0, slash), false, true)) return error;
  }
  // With intermediates asked for, a folder that already exists is a success; without them the same
  // folder gives EEXIST.
  return makeOne(path, true, true);
}

void registerFileManagerClass() {
  ClassRecord* cls = registerClass(NSFileManager::classRecord());
  addClassMethod(cls, "defaultManager", "@#:", [](ClassRecord*) { return NSFileManager::defaultManager(); });
  addInstanceMethod(cls, "containerURLForSecurityApplicationGroupIdentifier:", "@@:@",
                    [](const Value& self, SEL cmd, const Arguments& args) -> Value {
                      auto* manager = self.objectAs<NSFileManager>();
                      if (!manager) detail::raiseWrongReceiver(cmd, self);
                      std::string identifier = stringArgument(args.empty() ? Value() : args[0], cmd);
                      std::string path = manager->containerPathForGroupIdentifier(identifier);
                      if (path.empty()) return Value();
                      CFStringRef text = CFStringCreateWithUTF8(path);
                      if (!text) return Value();
                      CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, text, kCFURLPOSIXPathStyle, true);
                      CFRelease(text);
                      return url ? Value(autorelease(url)) : Value();
                    });
  addInstanceMethod(cls, "createDirectoryAtURL:withIntermediateDirectories:attributes:error:", "B@:@B@^@",
                    [](NSFileManager* self, const Value& url, bool intermediates, Object*, void* errorOut) {
                      std::string path = pathOfURL(url);
                      int error = path.empty() ? EINVAL : self->createDirectory(path, intermediates);
                      // The out-parameter is written only on failure and is left as it was on
                      // success.
                      if (error) storeError(errorOut, error);
                      return error == 0;
                    });
}

}  // namespace native
