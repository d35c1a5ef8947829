#include "storage/cardManagement.h"

#include <algorithm>
#include <cmath>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Messaging.h"
#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/FileType.h"
#include "platform/framework/PathNames.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/Thread.h"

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
  return isRealFolder(*folder);
}

}  // namespace

bool isPlainName(const std::string& name) { return framework::isSingleName(name); }

framework::FolderItemPtr usersCards() {
  framework::FolderItemPtr dataFolder = Mervane2015::applicationSupport();
  if (!dataFolder) return nullptr;
  framework::FolderItemPtr library = dataFolder->child("cardStorage");
  if (!isRealFolder(*library)) {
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

std::vector<framework::FolderItemPtr> cardFiles() {
  struct Listed {
    framework::FolderItemPtr package;
    double seconds;
  };
  std::vector<Listed> listed;
  const framework::FolderItemPtr library = usersCards();
  if (!library) return {};
  for (const auto& cardFolder : library->children()) {
    if (isRealFolder(*cardFolder)) {
      for (const auto& entry : cardFolder->children()) {
        if (isCard(*entry)) listed.push_back({entry, std::floor(entry->modificationUnixSeconds())});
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
  if (!isPlainName(identifier)) return nullptr;
  const framework::FolderItemPtr library = usersCards();
  if (!library) return nullptr;
  const framework::FolderItemPtr cardFolder = library->child(identifier);
  if (!isRealFolder(*cardFolder)) return nullptr;
  for (const auto& entry : cardFolder->children())
    if (isCard(*entry)) return entry;
  return nullptr;
}

framework::FolderItemPtr importCardFile(const framework::FolderItemPtr& package) {
  const std::string identifier = Mervane2015::CFUUIDCreate().toUTF8();
  const framework::FolderItemPtr library = usersCards();
  if (!package || !library) return framework::FolderItem::create("/nonexistent/" + identifier);
  const framework::FolderItemPtr cardFolder = library->child(identifier);
  const framework::FileTypePtr type = jollipostFormats::cardsGreetingsCardUncompressed();
  const framework::FolderItemPtr expected =
      cardFolder->child(Mervane2015::nameWithoutExtension(package).toUTF8() + "." + type->firstExtension());
  const bool isPackageName = Mervane2015::nameExtension(package) == framework::String(type->firstExtension());
  try {
    cardFolder->createAsFolder();
    package->moveTo(isPackageName ? *expected : *cardFolder->child(package->name()));
  } catch (const framework::IOException& error) {
    framework::SystemLog::log("cardManagement.importCardFile unable to move " + package->nativePath() + ": " +
                              error.message());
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
