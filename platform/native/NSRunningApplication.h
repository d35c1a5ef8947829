#pragma once
// AppKit's running application, as far as the program asks it: the current
// application and its localized name (the build's display name).
#include <string>

#include "platform/runtime/Object.h"

namespace native {

class NSRunningApplication : public Object {
 public:
  static ClassRecord* classRecord();
  // Permanent.
  static NSRunningApplication* currentApplication();

  std::string localizedName() const;

 private:
  NSRunningApplication();
};

// Registers "NSRunningApplication" with currentApplication and localizedName.
void registerRunningApplicationClass();

}  // namespace native
