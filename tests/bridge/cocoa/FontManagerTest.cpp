/*
 * Checks registering font files and folders, then the questions asked of the registered fonts:
 * family, members, system font or not, and fonts by name and size. Registration changes state that
 * belongs to the whole process, so those tests run in a child process and return the number of the
 * step that failed, with 0 for success. The helpers build font files from the installed DejaVu
 * faces, which must be present.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>
#include <fstream>
#include <iterator>

#include "bridge/cf/CFArray.h"
#include "bridge/cf/CFString.h"
#include "bridge/cf/CFURL.h"
#include "bridge/cocoa/NSFontManager.h"
#include "bridge/cocoa/tarnwellFonts.h"
#include "platform/coretext/CTFontManager.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/SystemLog.h"
#include "platform/runtime/Registry.h"
#include "tests/support/TestSupport.h"

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/";

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Font files store numbers high byte first. Each char goes through uint8_t because a negative one,
// such as 0xFF, would otherwise fill the higher bits with ones.
uint32_t be32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
         uint8_t(b[at + 3]);
}

// A copy of a DejaVu face whose names say "DejaVx" instead of "DejaVu": a
// family that nothing else installs. Only the name table is touched.
void writeRenamedCopy(const std::string& source, const std::string& target) {
  std::string font = readAll(source);
  const uint32_t tables = uint32_t(uint8_t(font[4])) << 8 | uint8_t(font[5]);
  for (uint32_t i = 0; i < tables; ++i) {
    // The table directory begins at byte 12 with 16 bytes per table: tag, checksum, offset and
    // length. Offset and length are therefore at 8 and 12 within the record.
    const size_t record = 12 + 16 * i;
    if (font.compare(record, 4, "name") != 0) continue;
    const size_t start = be32(font, record + 8), length = be32(font, record + 12);
    // Names may be stored in one byte per letter or in UTF-16 with the high byte first, so both
    // spellings are replaced. In each the last byte is the "u"; changing it alone keeps the
    // length, and no offset in the file moves.
    for (const std::string& from : {std::string("DejaVu"), std::string("\0D\0e\0j\0a\0V\0u", 12)}) {
      std::string to = from;
      to[to.size() - 1] = 'x';
      // The bound keeps the replacement within the name table, as the same bytes further on could
      // be part of other data.
      for (size_t at = font.find(from, start); at != std::string::npos && at < start + length;
           at = font.find(from, at + 1))
        font.replace(at, from.size(), to);
    }
  }
  writeAll(target, font);
}

std::vector<std::string> availableURLs() {
  std::vector<std::string> urls;
  // `false` goes with the list returned by a Copy function, `true` with the elements, which belong
  // to the list.
  CFArrayPtr list = CFArray::Create(coretext::CTFontManagerCopyAvailableFontURLs(), false);
  for (int32_t i = 0; i < list->Count(); ++i) {
    CFURL url(list->GetValue(i), true);
    urls.push_back(CFString::TextOf(url.GetString()->Handle()).toUTF8());
  }
  return urls;
}

bool listed(const std::vector<std::string>& urls, const std::string& fragment) {
  return std::any_of(urls.begin(), urls.end(),
                     [&](const std::string& u) { return u.find(fragment) != std::string::npos; });
}

}  // namespace

TEST(FontManager, FolderRegistrationTakesTrueTypeAndOpenTypeFilesDirectlyInside) {
  testing_support::TempDir dir;
  writeAll(dir.file("A.TTF"), readAll(std::string(kDejaVu) + "DejaVuSansMono.ttf"));
  writeAll(dir.file("b.otf"), readAll(std::string(kDejaVu) + "DejaVuSansMono-Bold.ttf"));
  writeAll(dir.file("c.ttc"), readAll(std::string(kDejaVu) + "DejaVuSerif.ttf"));
  mkdir(dir.file("sub").c_str(), 0700);
  writeAll(dir.file("sub/d.ttf"), readAll(std::string(kDejaVu) + "DejaVuSerif-Bold.ttf"));
  const int failed = testing_support::runInChild([&] {
    NSFontManager manager;
    // The user scope is refused, and the next step makes sure that the refusal registered nothing.
    if (manager.registerFontsInFolder(framework::FolderItem::create(dir.path()), NSFontManager::scopeUser)) return 1;
    if (listed(availableURLs(), dir.path())) return 2;
    if (!manager.registerFontsInFolder(framework::FolderItem::create(dir.path()), NSFontManager::scopeProcess))
      return 3;
    const auto urls = availableURLs();
    if (!listed(urls, "/A.TTF#postscript-name=DejaVuSansMono") || !listed(urls, "/b.otf#postscript-name=")) return 4;
    if (listed(urls, "c.ttc") || listed(urls, "/sub/")) return 5;
    if (std::count_if(urls.begin(), urls.end(),
                      [](const std::string& u) { return u.find("/A.TTF#") != std::string::npos; }) != 1)
      return 6;  // each face once
    return 0;
  });
  EXPECT_EQ(failed, 0);
  NSFontManager manager;
  EXPECT_THROW(manager.registerFontsInFolder(nullptr, NSFontManager::scopeProcess), framework::NilObjectException);
}

TEST(FontManager, RegisteringFilesNeedsEveryFileToBeTaken) {
  testing_support::TempDir dir;
  writeAll(dir.file("good.ttf"), readAll(std::string(kDejaVu) + "DejaVuSerif.ttf"));
  writeAll(dir.file("bad.ttf"), "not a font");
  const int failed = testing_support::runInChild([&] {
    NSFontManager manager;
    auto good = std::make_shared<std::vector<framework::FolderItemPtr>>(
        std::vector<framework::FolderItemPtr>{framework::FolderItem::create(dir.file("good.ttf"))});
    // `both` begins with a file that is already registered, so its failure can come only from the
    // bad one.
    auto both = std::make_shared<std::vector<framework::FolderItemPtr>>(*good);
    both->push_back(framework::FolderItem::create(dir.file("bad.ttf")));
    if (manager.registerFonts(good, NSFontManager::scopeSession)) return 1;
    if (!manager.registerFonts(good, NSFontManager::scopeProcess)) return 2;
    // Registering the same file again counts as success, so callers need not keep track of what
    // they have registered.
    if (!manager.registerFonts(good, NSFontManager::scopeProcess)) return 3;  // already registered
    if (manager.registerFonts(both, NSFontManager::scopeProcess)) return 4;
    // A null list means nothing to do and succeeds, unlike a null folder, which throws.
    if (!manager.registerFonts(nullptr, NSFontManager::scopeProcess)) return 5;
    return 0;
  });
  EXPECT_EQ(failed, 0);
}

TEST(FontManager, SystemFontsLieInTheResourcesOrOutsideTheUsersFolders) {
  testing_support::TempDir home;
  mkdir((home.path() + "/fonts").c_str(), 0700);
  writeAll(home.path() + "/fonts/mono.ttf", readAll(std::string(kDejaVu) + "DejaVuSansMono.ttf"));
  // The copy needs a family name of its own. As "DejaVu Serif" it would share a family with the
  // installed font and could not show what happens to a family that arrives late.
  writeRenamedCopy(std::string(kDejaVu) + "DejaVuSerif.ttf", home.path() + "/fonts/late.ttf");
  const int failed = testing_support::runInChild([&] {
    testing_support::ScopedEnv env("HOME", home.path().c_str());
    NSFontManager manager;
    auto mono = std::make_shared<std::vector<framework::FolderItemPtr>>(
        std::vector<framework::FolderItemPtr>{framework::FolderItem::create(home.path() + "/fonts/mono.ttf")});
    // This must come before the first isSystemFont call, which makes the table of families. Sans
    // Mono is also installed system-wide, and it is the copy under HOME that makes the answer
    // false.
    if (!manager.registerFonts(mono, NSFontManager::scopeProcess)) return 1;
    struct Case {
      const char* family;
      bool system;
    } cases[] = {
        {"Noteworthy", true},         // the application's resources
        {"Helvetica", true},          // the application's resources
        {"DejaVu Sans Mono", false},  // last listed under the home folder
        {"DejaVu Serif", true},       // /usr/share/fonts
        {"dejavu serif", true},      {"", false}, {"No Such Family", false},
    };
    // Cases are numbered from 10, so 10 to 16 name the failing row and stay apart from the step
    // codes 1 to 4.
    int index = 10;
    for (const Case& c : cases) {
      if (manager.isSystemFont(c.family) != c.system) return index;
      ++index;
    }
    auto late = std::make_shared<std::vector<framework::FolderItemPtr>>(
        std::vector<framework::FolderItemPtr>{framework::FolderItem::create(home.path() + "/fonts/late.ttf")});
    if (!manager.registerFonts(late, NSFontManager::scopeProcess)) return 2;
    // Shows that the late font really is registered and known by name. The false that follows then
    // comes from the table and not from a failed registration.
    if (manager.familyName("DejaVxSerif").toUTF8() != "DejaVx Serif") return 3;
    if (manager.isSystemFont("DejaVx Serif")) return 4;  // registered after the table was made
    return 0;
  });
  EXPECT_EQ(failed, 0);
}

// Unknown names give different answers: familyName returns an empty string, membersofFontFamily a
// null list that callers must test before use.
TEST(FontManager, FamiliesMembersAndFamilyNames) {
  NSFontManager manager;
  EXPECT_EQ(manager.familyName("Noteworthy-Light").toUTF8(), "Noteworthy");
  EXPECT_EQ(manager.familyName("DejaVuSans-Bold").toUTF8(), "DejaVu Sans");
  EXPECT_EQ(manager.familyName("NoSuchFont").toUTF8(), "");

  auto members = manager.membersofFontFamily("DejaVu Sans");
  ASSERT_TRUE(members);
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const auto& pair : *members) pairs.emplace_back(pair->left().utf8(), pair->right().utf8());
  auto book = std::find(pairs.begin(), pairs.end(), std::make_pair(std::string("DejaVuSans"), std::string("Book")));
  auto bold =
      std::find(pairs.begin(), pairs.end(), std::make_pair(std::string("DejaVuSans-Bold"), std::string("Bold")));
  ASSERT_NE(book, pairs.end());
  ASSERT_NE(bold, pairs.end());
  // Compares positions in the list, not names: Book must come before Bold. Both were asserted to
  // be found, since an end iterator would make the comparison meaningless.
  EXPECT_LT(book, bold);
  EXPECT_FALSE(manager.membersofFontFamily("No Such Family"));

  const auto families = manager.fontFamilies();
  EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
  EXPECT_NE(std::find(families.begin(), families.end(), framework::String("Noteworthy")), families.end());
  // The family must also be found under its lower-case spelling, although familyName writes it
  // "DejaVu Sans".
  EXPECT_NE(std::find(families.begin(), families.end(), framework::String("dejavu sans")), families.end());
}

// Size 0 asks for the system size, here 13, and any other size is kept. An unknown name gives null
// without a log line, so the capture has to start before the first call.
TEST(FontManager, NamedFontsAtTheSystemSizeForSizeZero) {
  framework::SystemLog::Capture log;
  native::Object* system = tarnwell::NSFontWithName("Helvetica", 0);
  native::Object* twelve = tarnwell::NSFontWithName("Helvetica", 12);
  ASSERT_TRUE(system && twelve);
  EXPECT_EQ(tarnwell::NSFontSystemFontSize(), 13);
  EXPECT_EQ(native::guardedSend(system, "pointSize").doubleValue(), 13);
  EXPECT_EQ(native::guardedSend(twelve, "pointSize").doubleValue(), 12);
  EXPECT_EQ(tarnwell::NSFontFamilyName(system).toUTF8(), "Helvetica");
  EXPECT_FALSE(tarnwell::NSFontWithName("NoSuchFont", 12));
  EXPECT_TRUE(log.lines().empty());
}
