/*
 * Moves items to the Trash and makes symbolic links, as plain functions on paths and as methods
 * added to the file manager's class. The methods turn their URL arguments into paths, call the
 * plain functions and report a failure twice: as a false result and as a POSIX error for the
 * caller's error slot.
 */
#include "platform/native/NSFileManagerServices.h"

#include <unistd.h>

#include <QFile>
#include <QString>
#include <cerrno>

#include "platform/native/FileURLSupport.h"
#include "platform/native/NSFileManager.h"
#include "platform/native/ProcessClasses.h"
#include "platform/runtime/Registry.h"

namespace native {

bool moveItemToTrash(const std::string& path, std::string* trashedPath) {
  if (path.empty()) return false;
  QString where;
  bool moved = QFile::moveToTrash(QString::fromStdString(path), &where);
  // Written after a successful move alone, so a failed call leaves the caller's string as it was.
  if (moved && trashedPath) *trashedPath = where.toStdString();
  return moved;
}

int createSymbolicLink(const std::string& linkPath, const std::string& destinationPath) {
  if (linkPath.empty() || destinationPath.empty()) return EINVAL;
  // symlink takes the link's text first and the link's own place second, the reverse of this
  // function's parameters.
  return ::symlink(destinationPath.c_str(), linkPath.c_str()) == 0 ? 0 : errno;
}

void registerFileManagerServices() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  registerProcessClasses();  // "NSFileManager" and its own methods
  ClassRecord* cls = NSFileManager::classRecord();
  addInstanceMethod(cls, "trashItemAtURL:resultingItemURL:error:", "B@:@^@^@",
                    [](NSFileManager*, const Value& url, void* resultOut, void* errorOut) {
                      std::string trashed;
                      bool moved = moveItemToTrash(filePathOfURL(url), &trashed);
                      if (moved && resultOut) *static_cast<Object**>(resultOut) = fileURLOfPath(trashed);
                      // moveItemToTrash answers just yes or no, so any failure, an empty path
                      // included, is reported as EPERM.
                      if (!moved) storePOSIXError(errorOut, EPERM);
                      return moved;
                    });
  addInstanceMethod(cls, "createSymbolicLinkAtURL:withDestinationURL:error:", "B@:@@^@",
                    [](NSFileManager*, const Value& link, const Value& destination, void* errorOut) {
                      std::string linkPath = filePathOfURL(link);
                      std::string destinationPath = filePathOfURL(destination);
                      int error = createSymbolicLink(linkPath, destinationPath);
                      if (error) storePOSIXError(errorOut, error);
                      return error == 0;
                    });
}

}  // namespace native
