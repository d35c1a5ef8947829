#pragma once
// The application's resources folder: "resources" beside the program (or in
// its share/merrowick folder when installed); MERROWICK_RESOURCES overrides.
#include <string>

namespace framework {

std::string resourcesPath();
// The file name of the running program ("merrowick", a test's name ...).
std::string programFileName();
// The folder holding the running program.
std::string programFolder();
// Sets the path of the running program (from main); used to find resources.
void setProgramPath(const std::string& argv0);

}  // namespace framework
