#pragma once
// The program's one private-folder check. makePrivateFolder makes a missing
// folder, with its missing parents, readable and writable by the user alone
// (mode 0700). An existing one is accepted only when it is a real folder (no
// symbolic link), owned by the user running the program and closed to group
// and others; anything else raises framework::IOException with the reason,
// and the folder is left as it was.
#include <string>

namespace framework {

void makePrivateFolder(const std::string& path);

}  // namespace framework
