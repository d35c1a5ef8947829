#pragma once
// Foundation's process information, as far as the program asks it: the
// shared object and the operating-system version. There is no macOS
// version here: the object reports the fixed platform level of the build
// configuration (at least 10.11.0), so that features switched on by version
// are on; features without a counterpart answer "not available" themselves.
// The descriptive answers tell the truth about this system: the process
// name is the application's display name, the version description names
// the distribution and the kernel, the physical memory is the machine's.
#include <cstdint>
#include <string>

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
  // The configured display name of the application.
  std::string processName() const;
  // The distribution's PRETTY_NAME (from /etc/os-release, else
  // /usr/lib/os-release, else ""), then " (kernel ", the kernel release
  // and ")". Never fails.
  std::string operatingSystemVersionString() const;
  // Bytes of physical memory: pages × page size; 0 when unknown.
  uint64_t physicalMemory() const;

  // The PRETTY_NAME value of an os-release text: quotes taken off and the
  // shell escapes read; "" when the text has none.
  static std::string prettyNameOfOSRelease(const std::string& text);

 private:
  NSProcessInfo();
};

// Registers "NSProcessInfo" with processInfo, operatingSystemVersion,
// processName, operatingSystemVersionString and physicalMemory.
void registerProcessInfoClass();

}  // namespace native
