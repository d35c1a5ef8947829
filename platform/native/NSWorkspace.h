#pragma once
// The shared workspace, as far as file typing goes: the type identifier of
// a file or folder on disk. Symbolic links are followed; a folder is
// "public.folder" unless its extension names a package type; a file is
// typed by its extension, an unknown one giving a dynamic identifier.
#include <string>

#include "platform/corefoundation/CFError.h"
#include "platform/runtime/Object.h"

namespace native {

class NSWorkspace : public Object {
 public:
  static ClassRecord* classRecord();
  // Permanent.
  static NSWorkspace* sharedWorkspace();

  // The identifier, or "" with a new error (owned by the caller) in *error
  // when the path names nothing: "The file “<name>” couldn’t be opened
  // because there is no such file."
  std::string typeOfFile(const std::string& path, corefoundation::CFErrorRef* error) const;

 private:
  NSWorkspace();
};

// Registers "NSWorkspace" (sharedWorkspace, typeOfFile:error:) and the
// errors' class "NSError" under NSObject, once; later calls do nothing.
// Code that messages the workspace by name calls it before its first send.
void registerWorkspaceClass();

}  // namespace native
