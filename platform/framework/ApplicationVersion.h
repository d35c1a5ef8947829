#pragma once
// The application's version fields (major, minor, bug-fix, release stage,
// non-release number and short version text), as the build configuration
// sets them.
#include <cstdint>
#include <string>

#include "BuildConfig.h"

namespace framework {

struct ApplicationVersion {
  int32_t majorVersion = 0;
  int32_t minorVersion = 0;
  int32_t bugVersion = 0;
  int32_t nonReleaseVersion = 0;
  std::string shortVersion;
  // 0 development, 1 alpha, 2 beta, 3 final.
  int32_t stageCode = 3;

  // The running application's fields.
  static ApplicationVersion running() {
    return ApplicationVersion{MERROWICK_VERSION_MAJOR,       MERROWICK_VERSION_MINOR, MERROWICK_VERSION_BUGFIX,
                              MERROWICK_NON_RELEASE_VERSION, MERROWICK_SHORT_VERSION, MERROWICK_STAGE_CODE};
  }
};

}  // namespace framework
