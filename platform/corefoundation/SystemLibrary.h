#pragma once
// Which functions the system libraries offer, for code that checks before
// it calls a newer function ("Carbon" is the umbrella of the Core
// Foundation calls). The answers name what this system provides.
#include <string>

namespace corefoundation {

bool systemLibraryHasFunction(const std::string& library, const std::string& function);

}  // namespace corefoundation
