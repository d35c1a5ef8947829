/*
 * Finds, lists, cleans and imports card packages in a library of two levels, a folder per
 * identifier with the package inside. Listing and lookup both pass through libraryCard, which
 * resolves links and accepts a package only at that depth below the resolved root, and both then
 * ask for "info.plist". usersCards makes missing folders on demand, so even a lookup by identifier
 * can create the library. Input and output exceptions from creating, moving and removing are
 * caught here, so callers learn of a failure by asking whether the returned item exists.
 */
#include "storage/cardManagement.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FileType.h"
#include "platform/framework/PathNames.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/Thread.h"
#include "platform/framework/TreeRemoval.h"

namespace cardManagement {

namespace {

bool isRealFolder(const framework::FolderItem& item) { return !item.isAlias() && item.isFolder(); }

// Makes the folder when it is missing; false when it is not there after.
bool ensureFolder(const framework::FolderItemPtr& folder) {
  if (isRealFolder(*folder)) return true;
  try {
    folder->createAsFolder();
  } catch (const framework::IOException& error) {
    framework::SystemLog::log("cardManagement.usersCards unable to create " + folder->nativePath() + ": " +
                              error.message());
    return false;
  }
  // Looked at again because the folder's presence, not the absence of an exception, decides the
  // answer.
  return isRealFolder(*folder);
}

// The package holds its description ("info.plist").
bool hasCoreData(const framework::FolderItem& package) {
  const framework::FolderItemPtr description = package.child("info.plist");
  return description->exists() && !description->isFolder();
}

// The card the entry of a card folder stands for, unless `listed` holds it
// already; an entry of the card package type that is no card is logged.
framework::FolderItemPtr unlistedCard(const framework::FolderItemPtr& entry, const framework::FolderItem& library,
                                      std::set<std::string>& listed) {
  if (!isCard(*entry)) return nullptr;
  framework::FolderItemPtr card = libraryCard(*entry, library);
  if (!card) {
    framework::SystemLog::log("cardManagement.cardFiles left out " + entry->nativePath() +
                              ": it is no card package inside the card library");
    return nullptr;
  }
  // The path is the one under the library, so two entries that lead to one package through links
  // give the same text, and the second insert is refused.
  return listed.insert(card->nativePath()).second ? card : nullptr;
}

}  // namespace

void removeLeftovers(const framework::FolderItemPtr& cardFolder) {
  bool removed = false;
  for (const auto& entry : cardFolder->children()) {
    if (!framework::isLeftoverTemporary(entry->nativePath())) continue;
    if (framework::removeTree(entry->nativePath())) removed = true;
    framework::Thread::yieldNow();
  }
  // The folder goes only when something was removed here and nothing is left; one that was empty
  // from the start stays.
  if (!removed || cardFolder->count() != 0) return;
  try {
    cardFolder->remove();
  } catch (const framework::IOException& error) {
    framework::SystemLog::log("cardManagement.removeLeftovers " + error.message());
  }
}

bool isPlainName(const std::string& name) { return framework::isSingleName(name); }

framework::FolderItemPtr usersCards() {
  framework::FolderItemPtr dataFolder = Mervane2015::applicationSupport();
  if (!dataFolder) return nullptr;
  framework::FolderItemPtr library = dataFolder->child("cardStorage");
  if (!isRealFolder(*library)) {
    // Outermost first, as each folder needs its parent. The results are not looked at, so the item
    // returned below may not exist.
    if (dataFolder->parent()) ensureFolder(dataFolder->parent());
    ensureFolder(dataFolder);
    ensureFolder(library);
  }
  return library;
}

bool isCard(const framework::FolderItem& item) {
  const std::string& cardType = jollipostFormats::cardsGreetingsCardUncompressed()->name();  // registered first
  const framework::FileTypePtr type = framework::FileTypes::typeOf(item);
  return type && type->name() == cardType;
}

framework::FolderItemPtr libraryCard(const framework::FolderItem& entry, const framework::FolderItem& library) {
  const std::string root = library.resolvedPath();
  const std::string target = entry.resolvedPath();
  if (root.empty() || target.empty()) return nullptr;
  const framework::FolderItemPtr resolved = framework::FolderItem::create(target);
  const framework::FolderItemPtr cardFolder = resolved->parent();
  // Depth is counted on resolved paths: with the root "/data/cardStorage",
  // "/data/cardStorage/A/Trip.cardsU" passes, while "/data/cardStorage/Trip.cardsU" and
  // "/data/cardStorage/A/B/Trip.cardsU" do not.
  if (!cardFolder || !cardFolder->parent() || cardFolder->parent()->nativePath() != root) return nullptr;
  if (!resolved->isFolder() || !isCard(*resolved)) return nullptr;
  // Rebuilt from the two resolved names, so the answer keeps the caller's form of the library path
  // even when that path holds a link.
  return library.child(cardFolder->name())->child(resolved->name());
}

std::vector<framework::FolderItemPtr> cardFiles() {
  struct Listed {
    framework::FolderItemPtr package;
    double seconds;
  };
  std::vector<Listed> listed;
  std::set<std::string> cards;
  const framework::FolderItemPtr library = usersCards();
  if (!library) return {};
  for (const auto& cardFolder : library->children()) {
    if (cardFolder->isFolder()) {
      // A card folder reached through a link is listed but not cleaned, so no removal happens
      // behind the link.
      if (isRealFolder(*cardFolder)) removeLeftovers(cardFolder);
      for (const auto& entry : cardFolder->children()) {
        const auto card = unlistedCard(entry, *library, cards);
        // The time is read once per card, before the sort, so that comparisons stay consistent.
        // Without the fraction 100.9 and 100.2 are equal, and the stable sort keeps their listing
        // order.
        if (card && hasCoreData(*card)) listed.push_back({card, std::floor(card->modificationUnixSeconds())});
        framework::Thread::yieldNow();
      }
    }
    framework::Thread::yieldNow();
  }
  std::stable_sort(listed.begin(), listed.end(),
                   [](const Listed& a, const Listed& b) { return a.seconds > b.seconds; });
  std::vector<framework::FolderItemPtr> packages;
  for (const auto& one : listed) packages.push_back(one.package);
  return packages;
}

framework::FolderItemPtr findCardByID(const std::string& identifier) {
  // Tested before usersCards, which may create folders, so a bad identifier changes nothing on
  // disk.
  if (!isPlainName(identifier)) return nullptr;
  const framework::FolderItemPtr library = usersCards();
  return library ? findCardByID(identifier, *library) : nullptr;
}

framework::FolderItemPtr findCardByID(const std::string& identifier, const framework::FolderItem& library) {
  // Tested here as well because this form can be called directly, and a name such as ".." would
  // lead out of the library.
  if (!isPlainName(identifier)) return nullptr;
  const framework::FolderItemPtr cardFolder = library.child(identifier);
  if (!cardFolder->isFolder()) return nullptr;
  for (const auto& entry : cardFolder->children())
    if (isCard(*entry))
      if (framework::FolderItemPtr card = libraryCard(*entry, library); card && hasCoreData(*card)) return card;
  return nullptr;
}

framework::FolderItemPtr importCardFile(const framework::FolderItemPtr& package) {
  const std::string identifier = Mervane2015::CFUUIDCreate().toUTF8();
  const framework::FolderItemPtr library = usersCards();
  // The answer is an item even without a package or a library, so callers test its existence and
  // not for nil.
  if (!package || !library) return framework::FolderItem::create("/nonexistent/" + identifier);
  const framework::FolderItemPtr cardFolder = library->child(identifier);
  const framework::FileTypePtr type = jollipostFormats::cardsGreetingsCardUncompressed();
  const framework::FolderItemPtr expected =
      cardFolder->child(Mervane2015::nameWithoutExtension(package).toUTF8() + "." + type->firstExtension());
  // The comparison ignores case: "Trip.CARDSU" is moved to "Trip.cardsU", while "Trip.zip" keeps
  // its name and the answered "Trip.cardsU" is missing.
  const bool isPackageName = Mervane2015::nameExtension(package) == framework::String(type->firstExtension());
  try {
    cardFolder->createAsFolder();
    package->moveTo(isPackageName ? *expected : *cardFolder->child(package->name()));
  } catch (const framework::IOException& error) {
    framework::SystemLog::log("cardManagement.importCardFile unable to move " + package->nativePath() + ": " +
                              error.message());
    // Only an empty folder is taken back; one that holds anything after the failed move stays.
    if (cardFolder->isFolder() && cardFolder->count() == 0) {
      try {
        cardFolder->remove();
      } catch (const framework::IOException&) {
      }
    }
  }
  return expected;
}

}  // namespace cardManagement
