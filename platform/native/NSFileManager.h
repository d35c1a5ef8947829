#pragma once
// Foundation's file manager, as far as the program asks it: the shared
// manager, the folder of an application group container and folder
// creation. A group container is the folder named by the group identifier
// in the user's application data folder ($XDG_DATA_HOME, else
// $HOME/.local/share).
#include <string>

#include "platform/runtime/Object.h"

namespace native {

class NSFileManager : public Object {
 public:
  static ClassRecord* classRecord();
  // Permanent.
  static NSFileManager* defaultManager();

  // The container folder's path; empty when the identifier is no single
  // folder name (empty, ".", "..", or holding "/" or NUL) or there is no
  // application data folder.
  std::string containerPathForGroupIdentifier(const std::string& groupIdentifier) const;
  // Creates the folder, and its missing parents when asked (an existing
  // folder is then no failure). Answers 0 or the system's error number.
  int createDirectory(const std::string& path, bool withIntermediateDirectories) const;

 private:
  NSFileManager();
};

// Registers "NSFileManager" with defaultManager,
// containerURLForSecurityApplicationGroupIdentifier: and
// createDirectoryAtURL:withIntermediateDirectories:attributes:error:.
void registerFileManagerClass();

}  // namespace native
