#pragma once
// The card library: the folder "cardStorage" in the application's data
// folder holds one folder per card, named by the card's identifier (a UUID
// text), and each of those holds the card's package ("<name>.cardsU").
// Only packages at that level are cards; anything else is ignored. No
// operation reports an error: what cannot be made or moved shows up as a
// missing item. Main thread only.
#include <string>
#include <vector>

#include "platform/framework/FolderItem.h"

namespace cardManagement {

// The library folder, made (with the data folder) when it is missing, also
// when it was removed while the program runs. Nil when the program has no
// data folder.
framework::FolderItemPtr usersCards();
// True when the item's name gives the card package type (its extension is
// "cardsU", ignoring case).
bool isCard(const framework::FolderItem& item);
// Every card package of the library, most recently modified first; cards
// changed within the same second keep their listing (name) order. Links
// are not followed. Yields after each item.
std::vector<framework::FolderItemPtr> cardFiles();
// The first package (name order) in the card folder of that identifier;
// nil when there is no such folder, it holds no package, or the identifier
// is no plain folder name (empty, ".", ".." or holding "/").
framework::FolderItemPtr findCardByID(const std::string& identifier);
// Moves the package into a new card folder and answers the item it is
// expected at there: its name without the last extension, then ".cardsU".
// A package whose extension is "cardsU" in another letter case takes that
// name; any other keeps its own, so the answered item does not exist. The
// move also works across file systems; when it fails the package stays
// where it was, the new folder goes, and the answered item does not exist.
framework::FolderItemPtr importCardFile(const framework::FolderItemPtr& package);
// A name that stays inside its folder: framework::isSingleName (not empty,
// ".", ".." or holding "/" or NUL).
bool isPlainName(const std::string& name);

}  // namespace cardManagement
