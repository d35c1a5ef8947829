/*
 * Finds the running program and, from its path, the resources folder. A path given to
 * setProgramPath is kept under a mutex; while none is kept, /proc/self/exe is read at each
 * question. File name, program folder and resources folder all derive from that one path.
 */
#include "platform/framework/Resources.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>

#include "platform/framework/PathNames.h"

namespace framework {

namespace {

std::mutex programPathMutex;
std::string programPathSet;

std::string readProcSelfExe() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  // readlink writes no terminating zero, so the string is built from the returned length; a
  // failure gives an empty path.
  return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

std::string programPath() {
  {
    std::lock_guard<std::mutex> lock(programPathMutex);
    if (!programPathSet.empty()) return programPathSet;
  }
  return readProcSelfExe();
}

// The folder part of a path ("/" for a top-level item, "." for a bare name).
bool isFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void setProgramPath(const std::string& argv0) {
  // A bare name was found through PATH: /proc/self/exe knows better.
  std::string path;
  if (argv0.find('/') != std::string::npos) {
    char resolved[PATH_MAX];
    path = realpath(argv0.c_str(), resolved) ? std::string(resolved) : argv0;
  }
  std::lock_guard<std::mutex> lock(programPathMutex);
  // Stays empty for a bare name, which sends programPath on to /proc/self/exe.
  programPathSet = path;
}

std::string programFileName() { return framework::lastPathComponent(programPath()); }

std::string programFolder() { return framework::parentPath(programPath()); }

std::string resourcesPath() {
  const char* override = std::getenv("MERROWICK_RESOURCES");
  if (override && *override) return override;
  std::string folder = framework::programFolder();
  std::string beside = folder + "/resources";
  if (isFolder(beside)) return beside;
  // For a program in /usr/bin this is /usr/share/merrowick/resources.
  std::string installed = framework::parentPath(folder) + "/share/merrowick/resources";
  if (isFolder(installed)) return installed;
  // With neither folder present the caller still gets a path, though nothing may stand there.
  return beside;
}

}  // namespace framework
