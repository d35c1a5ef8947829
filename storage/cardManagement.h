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
// The card of the library folder that the entry stands for, or nil. A card
// is a card package folder (isCard) directly inside a card folder of the
// library once every link on its path and on the library's is resolved;
// an entry that leads to one through links stands for the card it leads
// to, named under `library`. An entry that leads outside the library, a
// missing or dangling one and a file are no card.
framework::FolderItemPtr libraryCard(const framework::FolderItem& entry, const framework::FolderItem& library);
// Every card of the library (libraryCard of each entry of its card
// folders) that has its description ("info.plist"), each once, most
// recently modified first; cards changed within the same second keep their
// listing (name) order. An entry of the card package type that is no card
// is left out and named in the system log. Removes the leftovers of each
// card folder (not one reached through a link) first. Yields after each
// item.
std::vector<framework::FolderItemPtr> cardFiles();
// Removes what an interrupted save, duplicate or import of an earlier run
// left in the card folder: its hidden temporaries (never one this process
// is writing), and the folder itself when nothing else was in it.
void removeLeftovers(const framework::FolderItemPtr& cardFolder);
// The first card (name order, libraryCard) that has its description in the
// card folder of that identifier; nil when there is no such folder, it
// holds no such card, or the identifier is no plain folder name (empty,
// ".", ".." or holding "/").
framework::FolderItemPtr findCardByID(const std::string& identifier);
// The same in the given library folder.
framework::FolderItemPtr findCardByID(const std::string& identifier, const framework::FolderItem& library);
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
