/*
 * Finds the type identifier of a file or folder on disk and offers the look-up as a message. A
 * path is checked with stat, then the extension of its resolved name is looked up among the known
 * file types, and whether it is a folder decides how the result is used. Failures travel as an
 * error object, which the message wrapper passes on or releases.
 */
#include "platform/native/NSWorkspace.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "platform/corefoundation/TypeRegistry.h"
#include "platform/framework/PathNames.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"

namespace native {

namespace {

// Trailing slashes go first, so "/a/b/" gives "b". The loop stops at one character, so "/" stays
// whole and then gives an empty name.
std::string nameOf(const std::string& path) {
  std::string trimmed = path;
  while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
  size_t slash = trimmed.rfind('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

std::string openFailure(const std::string& name, int err) {
  const std::string quoted = "The file \u201C" + name + "\u201D couldn\u2019t be opened";
  if (err == ENOENT || err == ENOTDIR) return quoted + " because there is no such file.";
  if (err == EACCES) return quoted + " because you don\u2019t have permission to view it.";
  return quoted + ".";
}

void registerErrorClass() {
  using namespace corefoundation;
  if (classNamed("NSError")) return;
  // The class record is taken from an instance, so an error is made just to be asked for it and is
  // then released.
  CFErrorRef probe = CFErrorCreateWithDescription(nullptr, kCFErrorDomainCocoa, 0, "");
  registerClass(*probe->classRecord(), "NSObject");
  CFRelease(probe);
}

}  // namespace

ClassRecord* NSWorkspace::classRecord() {
  static ClassRecord record{"NSWorkspace"};
  return &record;
}

NSWorkspace::NSWorkspace() : Object(classRecord()) { makePermanent(); }

NSWorkspace* NSWorkspace::sharedWorkspace() {
  static NSWorkspace* workspace = new NSWorkspace;
  return workspace;
}

std::string NSWorkspace::typeOfFile(const std::string& path, corefoundation::CFErrorRef* error) const {
  using namespace corefoundation;
  if (error) *error = nullptr;
  const std::string name = nameOf(path);
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) {
    // An empty path never reaches stat, so errno would be stale; it counts as a missing file.
    int err = path.empty() ? ENOENT : errno;
    CFIndex code = err == ENOENT || err == ENOTDIR ? kCFErrorFileReadNoSuchFile : kCFErrorFileReadUnknown;
    setError(error, kCFErrorDomainCocoa, code, openFailure(name, err));
    return {};
  }
  // A symbolic link is typed as what it leads to.
  std::string typedName = name;
  if (char* resolved = ::realpath(path.c_str(), nullptr)) {
    typedName = nameOf(resolved);
    std::free(resolved);
  }
  const std::string extension = framework::pathExtension(typedName);
  const FileTypeRow* row = fileTypeForExtension(extension);
  // A row without the package flag is ignored for a folder, so a folder with an ordinary file's
  // extension is still typed as a folder.
  if (S_ISDIR(info.st_mode)) return row && row->isPackage ? row->identifier : kUTTypeFolderText;
  return row ? row->identifier : dynamicIdentifier(kUTTagClassFilenameExtensionText, extension);
}

void registerWorkspaceClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  classNamed("NSObject");  // the built-in classes come first
  registerErrorClass();
  ClassRecord* cls = registerClass(NSWorkspace::classRecord());
  addClassMethod(cls, "sharedWorkspace", "@#:", [](ClassRecord*) { return NSWorkspace::sharedWorkspace(); });
  addInstanceMethod(cls, "typeOfFile:error:", "@@:@^@", [](NSWorkspace* self, const Value& path, void* errorOut) {
    corefoundation::CFErrorRef error = nullptr;
    std::string type = self->typeOfFile(stringArgument(path, selectorNamed("typeOfFile:error:")), &error);
    // A set error, not the empty type, marks failure. The sender gets it autoreleased; without a
    // place to put it, it is released here.
    if (error) {
      if (errorOut)
        *static_cast<Object**>(errorOut) = autorelease(error);
      else
        corefoundation::CFRelease(error);
      return Value();
    }
    return Value(makeString(type));
  });
}

}  // namespace native
