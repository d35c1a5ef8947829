/*
 * Answers questions about this process and its machine from build constants, the os-release file,
 * uname and sysconf. One permanent object is made on first use and keeps no data of its own, so
 * each answer is worked out anew per call. The registration function at the end exposes the
 * methods to the registry, where small lambdas turn the C++ results into native strings and
 * structures.
 */
#include "platform/native/NSProcessInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "BuildConfig.h"
#include "platform/native/Foundation.h"
#include "platform/runtime/Registry.h"

namespace native {

// Both halves are needed: 10.11 passes by the second, while 11.0 passes by the first although its
// minor number is below 11.
static_assert(MERROWICK_PLATFORM_LEVEL_MAJOR > 10 ||
                  (MERROWICK_PLATFORM_LEVEL_MAJOR == 10 && MERROWICK_PLATFORM_LEVEL_MINOR >= 11),
              "the reported platform level is at least 10.11.0");

ClassRecord* NSProcessInfo::classRecord() {
  static ClassRecord record{"NSProcessInfo"};
  return &record;
}

NSProcessInfo::NSProcessInfo() : Object(classRecord()) { makePermanent(); }

NSProcessInfo* NSProcessInfo::processInfo() {
  static NSProcessInfo* info = new NSProcessInfo;
  return info;
}

NSOperatingSystemVersion NSProcessInfo::operatingSystemVersion() const {
  return {MERROWICK_PLATFORM_LEVEL_MAJOR, MERROWICK_PLATFORM_LEVEL_MINOR, MERROWICK_PLATFORM_LEVEL_PATCH};
}

std::string NSProcessInfo::processName() const { return MERROWICK_DISPLAY_NAME; }

std::string NSProcessInfo::prettyNameOfOSRelease(const std::string& text) {
  static const std::string kKey = "PRETTY_NAME=";
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // The key must start the line. A line shorter than the key compares unequal without throwing,
    // since position 0 is valid even in an empty line.
    if (line.compare(0, kKey.size(), kKey) != 0) continue;
    std::string value = line.substr(kKey.size());
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
      const bool single = value.front() == '\'';
      value = value.substr(1, value.size() - 2);
      if (single) return value;  // single quotes keep every character
    }
    std::string read;
    for (size_t i = 0; i < value.size(); ++i) {
      // A backslash is dropped and the character after it kept, so A\$B reads as A$B. A backslash
      // at the very end has nothing to escape and stays.
      if (value[i] == '\\' && i + 1 < value.size()) ++i;
      read += value[i];
    }
    return read;
  }
  return {};
}

std::string NSProcessInfo::operatingSystemVersionString() const {
  std::string prettyName;
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream file(path);
    // Only a file that can't be opened leads to the second path. One that opens but has no name
    // ends the search with an empty name.
    if (!file) continue;
    std::ostringstream text;
    text << file.rdbuf();
    prettyName = prettyNameOfOSRelease(text.str());
    break;
  }
  struct utsname system {};
  const std::string kernel = uname(&system) == 0 ? system.release : "";
  return prettyName + " (kernel " + kernel + ")";
}

uint64_t NSProcessInfo::physicalMemory() const {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf answers -1 when it can't tell, and this must be caught before the casts, which would
  // turn it into a huge unsigned number.
  if (pages <= 0 || pageSize <= 0) return 0;
  return uint64_t(pages) * uint64_t(pageSize);
}

void registerProcessInfoClass() {
  ClassRecord* cls = registerClass(NSProcessInfo::classRecord());
  addClassMethod(cls, "processInfo", "@#:", [](ClassRecord*) { return NSProcessInfo::processInfo(); });
  addInstanceMethod(cls, "operatingSystemVersion", "{NSOperatingSystemVersion=qqq}@:", [](NSProcessInfo* self) {
    return Structure::of("NSOperatingSystemVersion", self->operatingSystemVersion());
  });
  addInstanceMethod(cls, "processName", "@@:", [](NSProcessInfo* self) { return makeString(self->processName()); });
  addInstanceMethod(cls, "operatingSystemVersionString",
                    "@@:", [](NSProcessInfo* self) { return makeString(self->operatingSystemVersionString()); });
  addInstanceMethod(cls, "physicalMemory", "Q@:", [](NSProcessInfo* self) { return self->physicalMemory(); });
}

}  // namespace native
