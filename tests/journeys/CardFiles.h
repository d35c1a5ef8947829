#pragma once
// Card files a person brings to the program: a card archive made by the
// program's own writer (as a friend's copy of the program would send it),
// and damaged ones.
#include <string>

namespace journey {

// Writes "<folder>/<name>.cards": a card of four coloured shapes on its
// front. Answers the archive's path; "" when it could not be made.
std::string makeCardArchive(const std::string& folder, const std::string& name);
// An archive of a package "<name>.cardsU" whose description is garbage.
std::string makeDamagedCardArchive(const std::string& folder, const std::string& name);
// An archive with an entry that climbs out of the folder it unpacks into
// (to "../<escapee>").
std::string makeClimbingArchive(const std::string& folder, const std::string& name, const std::string& escapee);

}  // namespace journey
