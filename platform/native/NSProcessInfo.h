#pragma once
// Foundation's process information, as far as the program asks it: the
// shared object and the operating-system version. There is no macOS
// version here: the object reports the fixed platform level of the build
// configuration (at least 10.11.0), so that features switched on by version
// are on; features without a counterpart answer "not available" themselves.
#include <cstdint>

#include "platform/runtime/Object.h"

namespace native {

// The structure operatingSystemVersion answers ({NSOperatingSystemVersion=qqq}).
struct NSOperatingSystemVersion {
  int64_t majorVersion = 0;
  int64_t minorVersion = 0;
  int64_t patchVersion = 0;
};

class NSProcessInfo : public Object {
 public:
  static ClassRecord* classRecord();
  // Permanent.
  static NSProcessInfo* processInfo();

  NSOperatingSystemVersion operatingSystemVersion() const;

 private:
  NSProcessInfo();
};

// Registers "NSProcessInfo" with processInfo and operatingSystemVersion.
void registerProcessInfoClass();

}  // namespace native
