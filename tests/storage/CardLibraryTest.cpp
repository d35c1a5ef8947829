/*
 * Exercises the card library on a real file system: how it is created, listed, searched by card
 * folder and added to by import. The fixture points XDG_DATA_HOME at a temporary directory, so
 * library() and the cardManagement calls resolve to the same place. Tests plant packages with
 * package(), ask cardFiles() or findCardByID() what they see, and compare the resulting paths as
 * strings. The import tests build their source with outsidePackage() and make file steps fail
 * through FolderItem::setStepFault, a process-wide setting that has to be cleared again before the
 * test goes on.
 */
#include "storage/cardManagement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "bridge/cocoa/Mervane2015Identity.h"
#include "platform/framework/SystemLog.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testing_support::TempDir;

class CardLibrary : public testing::Test {
 protected:
  TempDir data;
  // Must stay declared after data: members are built in order of declaration, and this one reads
  // data.path().
  ScopedEnv dataHome{"XDG_DATA_HOME", data.path().c_str()};

  std::string library() const { return Mervane2015::applicationSupport()->nativePath() + "/cardStorage"; }
  // A package folder with its description in the library, changed at the
  // given Unix time.
  std::string package(const std::string& card, const std::string& name, time_t changed = 0) const {
    // An empty card gives "library//name", which the file system reads as a single slash, so the
    // package lands directly in the library.
    const std::string path = library() + "/" + card + "/" + name;
    fs::create_directories(path);
    testing_support::writeFile(path + "/info.plist", "<plist/>");
    // Setting the time comes last because writing info.plist into the folder changes the folder's
    // own time. With 0 the folder keeps the current time.
    if (changed) {
      struct utimbuf times {
        changed, changed
      };
      ::utime(path.c_str(), &times);
    }
    return path;
  }
  // Keeps the order of the items, so comparing two results checks the sorting as well as the
  // content.
  static std::vector<std::string> paths(const std::vector<framework::FolderItemPtr>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item->nativePath());
    return out;
  }
};

TEST_F(CardLibrary, ANewLibraryIsCreatedEmptyAndMadeAgainWhenRemoved) {
  ASSERT_FALSE(fs::exists(library()));
  ASSERT_TRUE(cardManagement::usersCards());
  EXPECT_EQ(cardManagement::usersCards()->nativePath(), library());
  EXPECT_TRUE(fs::is_directory(library()));
  EXPECT_TRUE(cardManagement::cardFiles().empty());

  fs::remove_all(library());
  // Called for its effect alone: asking for the library again has to bring the removed folder
  // back.
  cardManagement::usersCards();
  EXPECT_TRUE(fs::is_directory(library()));
}

TEST_F(CardLibrary, ListsOnlyPackagesInsideCardFoldersNewestFirst) {
  cardManagement::usersCards();
  // The times are 10:00, 12:00 and 11:00 UTC on the first Unix day. Neither the folder order A, B,
  // C nor the name order, forwards or backwards, yields the expected noon, eleven, ten.
  const std::string ten = package("A", "Ten.cardsU", 36000);
  const std::string noon = package("B", "Noon.cardsU", 43200);
  const std::string eleven = package("C", "Eleven.cardsU", 39600);
  package("", "Loose.cardsU", 50000);  // directly in the library
  testing_support::writeFile(library() + "/C/notes.txt", "x");
  // A second way to reach Noon.cardsU, which must not put it in the list twice.
  fs::create_directory_symlink(library() + "/B", library() + "/Linked");

  EXPECT_EQ(paths(cardManagement::cardFiles()), (std::vector<std::string>{noon, eleven, ten}));
}

TEST_F(CardLibrary, TwoPackagesOfOneCardAreBothListedAndEqualTimesKeepNameOrder) {
  // The package b is made before a, so the order of creation cannot produce the expected result.
  // The capitals in a.CARDSU show that the extension is matched without regard to case.
  const std::string second = package("X", "b.cardsU", 36000);
  const std::string first = package("X", "a.CARDSU", 36000);
  EXPECT_EQ(paths(cardManagement::cardFiles()), (std::vector<std::string>{first, second}));
  ASSERT_TRUE(cardManagement::findCardByID("X"));
  EXPECT_EQ(cardManagement::findCardByID("X")->nativePath(), first);
}

TEST_F(CardLibrary, FindCardByIDGivesNilWithoutAPackage) {
  package("Empty", "notes.txt");
  package("Real", "Card.cardsU");
  fs::create_directories(data.path() + "/outside/Other.cardsU");
  struct Case {
    const char* name;
    const char* identifier;
  };
  // The dotted identifiers lead to folders that do exist, so a nil answer cannot come from a
  // missing folder. An identifier has to name a card folder within the library, and that folder
  // has to hold a package.
  const Case cases[] = {
      {"unknown identifier", "NoSuchCard"},
      {"folder without a package", "Empty"},
      {"empty text", ""},
      {"parent folder", ".."},
      {"path outside", "../../.."},
      {"current folder", "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(cardManagement::findCardByID(c.identifier));
  }
  // The counterpart to the refusals: a lookup in this same library does succeed.
  EXPECT_TRUE(cardManagement::findCardByID("Real"));
}

TEST_F(CardLibrary, OnlyCardsInsideTheLibraryCountAndEachOnce) {
  const std::string real = package("A", "Real.cardsU", 36000);
  const std::string outside = data.path() + "/outside";
  fs::create_directories(outside + "/Other.cardsU");
  testing_support::writeFile(outside + "/Other.cardsU/info.plist", "<plist/>");
  // create_symlink makes no parent folders, so B and C have to exist before links are put into
  // them.
  fs::create_directories(library() + "/B");
  fs::create_directories(library() + "/C");
  struct Case {
    const char* name;
    std::string entry;   // made before the listing
    std::string target;  // what the entry links to; "" for a package folder of its own
    std::string card;    // the card it stands for; "" for none
    std::string logged;  // the entry the log names as left out
    const char* identifier;
  };
  const std::string folder = library() + "/";
  // Three kinds of entry: links that leave the library or lead nowhere and must be left out, links
  // to the real package that must count as that package, and folders with odd names that must be
  // taken literally. "%2e%2e", for example, is an ordinary folder name and is not decoded to "..".
  const std::vector<Case> cases = {
      {"a package linked from outside", folder + "B/Other.cardsU", outside + "/Other.cardsU", "",
       folder + "B/Other.cardsU", "B"},
      {"a card folder linked from outside", folder + "Away", outside, "", folder + "Away/Other.cardsU", "Away"},
      {"a dangling link", folder + "B/Gone.cardsU", data.path() + "/gone", "", folder + "B/Gone.cardsU", nullptr},
      {"a package linked from inside", folder + "C/Alias.cardsU", real, real, "", "C"},
      {"a card folder linked from inside", folder + "Again", folder + "A", real, "", "Again"},
      {"a folder named %2e%2e", folder + "%2e%2e/P.cardsU", "", folder + "%2e%2e/P.cardsU", "", "%2e%2e"},
      {"a folder named a b", folder + "a b/P.cardsU", "", folder + "a b/P.cardsU", "", "a b"},
      {"a folder named javascript:alert(1)", folder + "javascript:alert(1)/P.cardsU", "",
       folder + "javascript:alert(1)/P.cardsU", "", "javascript:alert(1)"},
      {"a folder named \"><b>", folder + "\"><b>/P.cardsU", "", folder + "\"><b>/P.cardsU", "", "\"><b>"},
  };
  for (const Case& c : cases) {
    if (c.target.empty()) {
      fs::create_directories(c.entry);
      testing_support::writeFile(c.entry + "/info.plist", "<plist/>");
    } else {
      fs::create_symlink(c.target, c.entry);
    }
  }
  framework::SystemLog::Capture log;
  const std::vector<std::string> listed = paths(cardManagement::cardFiles());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.card.empty()) {
      // rfind(entry, 0) is 0 only when the path starts with the entry, so for a linked card folder
      // this covers whatever lies inside it too.
      for (const std::string& path : listed) EXPECT_NE(path.rfind(c.entry, 0), 0u) << path;
      // The capture stays open during the loop, so the lookups of earlier cases are included: the
      // line for B/Gone.cardsU is counted after findCardByID("B") has run and must still be there
      // just once.
      EXPECT_EQ(log.count("cardManagement.cardFiles left out " + c.logged +
                          ": it is no card package inside the card library"),
                1);
    } else {
      // The real package can be reached through A, C/Alias.cardsU and Again, yet its own path
      // appears a single time.
      EXPECT_EQ(std::count(listed.begin(), listed.end(), c.card), 1);
    }
    if (!c.identifier) continue;
    const framework::FolderItemPtr found = cardManagement::findCardByID(c.identifier);
    // A nil result becomes "", which equals the card of the cases that must find nothing. Looking
    // up C or Again gives the path under A.
    EXPECT_EQ(found ? found->nativePath() : std::string(), c.card);
  }
  EXPECT_EQ(listed.size(), 5u) << "the real card and the four oddly named ones, nothing else";
}

// A leftover has a dot, the package name, another dot and six characters, as in
// ".Copy.cardsU.Ab12Cd". A hidden file without that form, such as .notes, is not touched.
TEST_F(CardLibrary, TheScanRemovesLeftoversAndLeavesOutPackagesWithoutTheirDescription) {
  const std::string whole = package("A", "Whole.cardsU", 36000);
  fs::create_directories(library() + "/A/.Copy.cardsU.Ab12Cd/attachments");  // a killed duplicate's copy
  testing_support::writeFile(library() + "/A/.notes", "the user's own");
  fs::create_directories(library() + "/B/.Untitled card.cardsU.x9Y8z7");  // a killed first save
  fs::create_directories(library() + "/C/Broken.cardsU/attachments");     // no description
  // This call does the cleaning, so the checks of the disk have to follow it.
  EXPECT_EQ(paths(cardManagement::cardFiles()), (std::vector<std::string>{whole}));
  EXPECT_FALSE(fs::exists(library() + "/A/.Copy.cardsU.Ab12Cd"));
  EXPECT_TRUE(fs::exists(library() + "/A/.notes"));
  // B held nothing but a leftover, so the card folder goes as well.
  EXPECT_FALSE(fs::exists(library() + "/B"));
  EXPECT_TRUE(fs::exists(library() + "/C/Broken.cardsU/attachments"));
  EXPECT_FALSE(cardManagement::findCardByID("C"));
}

// A package made outside the library, in `folder`.
std::string outsidePackage(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  fs::create_directories(path + "/attachments");
  testing_support::writeFile(path + "/info.plist", "<plist/>");
  // The link's target does not exist, so an import that followed links instead of keeping them
  // would show up here.
  fs::create_symlink("../_preview.jpg", path + "/attachments/link");
  return path;
}

TEST_F(CardLibrary, ImportMovesThePackageIntoANewCardFolder) {
  struct Case {
    const char* name;
    const char* package;
    const char* expected;
    int injected;  // errno of the rename, 0 for none
  };
  // EXDEV is the error rename() gives when source and target are on different file systems.
  // Injecting it makes the import take its other route without a second file system.
  const Case cases[] = {
      {"package", "Birthday.cardsU", "Birthday.cardsU", 0},
      {"extension in capitals", "X.CARDSU", "X.cardsU", 0},
      {"across file systems", "Moved.cardsU", "Moved.cardsU", EXDEV},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir outside;
    const std::string source = outsidePackage(outside.path(), c.package);
    framework::FolderItem::setStepFault(
        [&](const std::string& step, const std::string&) { return step == "move" ? c.injected : 0; });
    const auto imported = cardManagement::importCardFile(framework::FolderItem::create(source));
    // Cleared before the assertions, because a failed ASSERT leaves the test at once and the
    // handler refers to this round's local c.
    framework::FolderItem::setStepFault(nullptr);
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->name(), c.expected);
    EXPECT_TRUE(fs::is_directory(imported->nativePath()));
    EXPECT_TRUE(fs::is_symlink(imported->nativePath() + "/attachments/link"));
    // Two levels up from the package: first its new card folder, then the library.
    EXPECT_EQ(imported->parent()->parent()->nativePath(), library());
    EXPECT_FALSE(fs::exists(source));
  }
  EXPECT_EQ(cardManagement::cardFiles().size(), 3u);
}

TEST_F(CardLibrary, ImportFromAnotherFileSystemWhereOneIsAvailable) {
  // /dev/shm is a memory file system on Linux; elsewhere the move is a rename.
  const std::string shm = fs::is_directory("/dev/shm") ? "/dev/shm" : data.path();
  // The process number keeps test runs at the same time out of one another's folder.
  const std::string folder = shm + "/merrowick-import-" + std::to_string(::getpid());
  fs::create_directories(folder);
  const std::string source = outsidePackage(folder, "Shm.cardsU");
  const auto imported = cardManagement::importCardFile(framework::FolderItem::create(source));
  EXPECT_TRUE(fs::is_directory(imported->nativePath()));
  EXPECT_FALSE(fs::exists(source));
  fs::remove_all(folder);
}

TEST_F(CardLibrary, AFailedImportLeavesThePackageAndNoCardFolder) {
  TempDir outside;
  const std::string source = outsidePackage(outside.path(), "Kept.cardsU");
  const std::string plain = outside.file("Notes.zip");
  testing_support::writeFile(plain, "zip");
  // The library is made before the fault is set, so its creation cannot fail and is_empty() below
  // has a folder to look at.
  cardManagement::usersCards();
  framework::FolderItem::setStepFault([](const std::string&, const std::string&) { return EACCES; });
  const auto refused = cardManagement::importCardFile(framework::FolderItem::create(source));
  framework::FolderItem::setStepFault(nullptr);
  // A failed import still returns an item, so the caller has to ask exists() and not only test for
  // nil.
  EXPECT_FALSE(refused->exists());
  EXPECT_TRUE(fs::is_directory(source));
  EXPECT_TRUE(fs::is_empty(library()));

  // No fault is set any more: the zip is turned down for what it is, though the returned item
  // already carries the package extension.
  const auto other = cardManagement::importCardFile(framework::FolderItem::create(plain));
  EXPECT_EQ(other->name(), "Notes.cardsU");
  EXPECT_FALSE(other->exists());
}

}  // namespace
