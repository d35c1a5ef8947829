/*
 * Collects everything the shelf page shows and writes the page file. rebuildPage reads the
 * template first, has currentShelfData gather themes, cards, blanks and resource URLs, passes both
 * to buildPage, and writes the text it gets back. The executable's path is stored last, so it
 * vouches for a page that was really written. The page file item and the subscription check are
 * kept between calls.
 */
#include "library/cardShelfBuild.h"

#include <cstring>
#include <utility>

#include "bridge/cocoa/Mervane2015HelpMenu.h"
#include "bridge/cocoa/Mervane2015Identity.h"
#include "bridge/cocoa/Mervane2015Names.h"
#include "bridge/cocoa/Preferences.h"
#include "bridge/cocoa/tarnwellFonts.h"
#include "library/stylesManagement.h"
#include "platform/framework/AtomicFile.h"
#include "platform/framework/DateTexts.h"
#include "platform/framework/Exceptions.h"
#include "platform/framework/InputState.h"
#include "platform/framework/Resources.h"
#include "platform/framework/SystemLog.h"
#include "platform/framework/ui/MsgBox.h"
#include "storage/cardManagement.h"

namespace cardShelfPage {

namespace {

// The page template is a resource of a few kilobytes.
constexpr size_t kLargestTemplate = size_t(16) << 20;

// Empty until setSubscriptionCheck fills it; hasSubscribed then falls back on the stored
// preference.
subscriptionCheck& installedCheck() {
  static subscriptionCheck check;
  return check;
}

// A resource without an item gives an empty URL instead of an error, so one missing picture
// doesn't stop the build.
std::string resourceURL(const std::string& name) {
  const framework::FolderItemPtr item = Mervane2015::resourcesChild(name);
  return item ? item->urlPath() : std::string();
}

// The IDs must match the list in cardShelfLinks::isStyleIdentifier: a "newCardWithStyle" link with
// an ID that is neither listed there nor all digits is refused.
std::vector<blankFormat> blankFormats() {
  struct row {
    const char* id;
    const char* name;
    const char* picture;
  };
  static const row rows[] = {
      {"blankPortrait", "Portrait", "cardPortrait.png"},
      {"blankSquare", "Square", "cardSquare.png"},
      {"blankLandscape", "Landscape", "cardIconlandscape.png"},
      {"blankMoneyHolderPortrait", "Tall money holder", "cardMoneyHolder.png"},
      {"blankMoneyHolderLandscape", "Wide money holder", "cardMoneyHolderLandscape.png"},
  };
  std::vector<blankFormat> blanks;
  for (const row& r : rows) blanks.push_back({r.id, r.name, resourceURL(r.picture)});
  return blanks;
}

// A card's ID is the name of the folder around its package, and its shown name is the package's
// own: "42/Party.cardsU" gives the ID "42" and the name "Party". The preview lies inside the
// package, and its URL is made without looking whether the file exists.
std::vector<card> libraryCards() {
  std::vector<card> cards;
  for (const framework::FolderItemPtr& package : cardManagement::cardFiles()) {
    card c;
    const framework::FolderItemPtr folder = package->parent();
    c.id = folder ? folder->name() : std::string();
    c.name = Mervane2015::nameWithoutExtension(package).toUTF8();
    c.modDate = modificationText(package->modificationUnixSeconds());
    c.url = package->urlPath();
    c.previewURL = package->child("_preview.jpg")->urlPath();
    cards.push_back(std::move(c));
  }
  return cards;
}

// The style's "preview.jpg" in the library its database names, the folder
// not made.
std::string stylePreviewURL(const stylesManagement::style& s) {
  // Stays nil for a style of neither library, which then gets an empty URL.
  framework::FolderItemPtr library;
  if (s.database == stylesManagement::userLibrary) library = stylesManagement::userLibraryFolder();
  if (s.database == stylesManagement::applicationLibrary) library = stylesManagement::appLibraryFolder();
  if (!library) return std::string();
  return library->child(s.dataFolderName())->child("preview.jpg")->urlPath();
}

std::vector<theme> shelfThemes() {
  std::vector<theme> themes;
  for (const stylesManagement::styleThemePtr& entry : stylesManagement::theme) {
    // A theme without styles is left out, so it gets no empty section on the shelf.
    if (!entry || !entry->theme || entry->Count() <= 0) continue;
    theme t{entry->theme->ID, entry->theme->name, {}};
    for (const stylesManagement::stylePtr& s : entry->item)
      t.styles.push_back({s->dataFolderName(), s->name.toUTF8(), stylePreviewURL(*s)});
    themes.push_back(std::move(t));
  }
  return themes;
}

// The system font's family, without the characters that would end a
// style sheet's quoted name or its rule.
std::string systemFontFamily() {
  // A failed font lookup is logged and leaves the name empty; the page is built all the same.
  std::string family;
  try {
    const framework::String name = tarnwell::NSFontSystemFontName("NSFontWeightRegular", true);
    family = tarnwell::NSFontFamilyName(tarnwell::NSFontWithName(name, 0)).toUTF8();
  } catch (const framework::RuntimeException& e) {
    framework::SystemLog::log("cardAndStyleManager.rebuildPage no system font: " + e.message());
  }
  std::string safe;
  // Dropping these characters turns A"B;C into ABC. strchr also finds the list's closing zero, so
  // a zero byte is dropped too. The bytes of a multi-byte UTF-8 character never equal an ASCII one
  // and pass unchanged.
  for (char c : family)
    if (!std::strchr("\"'<>\\;{}", c)) safe.push_back(c);
  return safe;
}

int currentYear() { return framework::DateTexts::now()->year(); }

void reportMissingTemplate() {
  framework::ui::MsgBox("Critical Error; cannot access key compnents within the application. Please re-install \"" +
                        Mervane2015::localizedAppName().toUTF8() + "\".");
}

}  // namespace

framework::FolderItemPtr pageFile() {
  // The item is tied to the data folder's path: when that changes, the next call looks the file up
  // again. Until then callers share one item.
  static framework::FolderItemPtr kept;
  static std::string keptFolder;
  const framework::FolderItemPtr data = Mervane2015::applicationSupport();
  if (!data) return nullptr;
  if (kept && keptFolder == data->nativePath()) return kept;
  framework::FolderItemPtr file = data->child(kPageFileName);
  if (!file) return nullptr;
  // Both are set together and only for an item that was found, so a failed lookup isn't
  // remembered.
  kept = file;
  keptFolder = data->nativePath();
  return kept;
}

void setSubscriptionCheck(subscriptionCheck check) { installedCheck() = std::move(check); }

bool hasSubscribed() {
  if (installedCheck()) return installedCheck()();
  return Preferences::integerForKey("userSubscribedStatus") == 2;
}

// displayShelf compares this text with the stored one, so any change to its form makes existing
// pages stale once.
std::string executablePath() { return framework::programFolder() + "/" + framework::programFileName(); }

std::string modificationText(double unixSeconds) {
  // The Unix time is turned into local time first, so the card shows the user's own clock.
  const framework::DatePtr date = framework::Date::fromUnixLocal(unixSeconds);
  return framework::DateTexts::abbreviatedDate(*date) + " at " + framework::DateTexts::shortTime(*date);
}

shelfData currentShelfData() {
  shelfData data;
  data.themes = shelfThemes();
  data.cards = libraryCards();
  data.blanks = blankFormats();
  data.subscribed = hasSubscribed();
  data.optionDown = framework::optionKeyDown();
  data.myCreationsTitle = kMyCreations();
  data.welcomeBlock =
      welcomeBlock(resourceURL("App.png"), Mervane2015::localizedAppName().toUTF8(), currentYear(),
                   Mervane2015::linkAddress("CompanyName").toUTF8(), Mervane2015::linkAddress("ProductPage").toUTF8());
  // Each name adds one entry, an empty one when the resource is missing, so the URLs keep the
  // order and positions of resourceNames().
  for (const std::string& name : resourceNames()) data.resourceURLs.push_back(resourceURL(name));
  data.systemFontFamily = systemFontFamily();
  return data;
}

bool rebuildPage() {
  const framework::FolderItemPtr templateFile = Mervane2015::resourcesChild(kTemplateName);
  std::string templateText;
  // The tests run from left to right, so a nil or absent file is never read. The limit handed to
  // the read is 16 << 20 = 16,777,216 bytes.
  if (!templateFile || !templateFile->exists() || !templateFile->readContents(templateText, kLargestTemplate)) {
    reportMissingTemplate();
    return false;
  }
  // The text is complete before the page file is touched; an exception while gathering leaves the
  // old page in place.
  const std::string page = buildPage(templateText, currentShelfData());
  const framework::FolderItemPtr file = pageFile();
  if (!file) throw framework::IOException("cardAndStyleManager.rebuildPage there is no page file");
  const framework::FolderItemPtr folder = file->parent();
  // Needed when the data folder hasn't been made yet, as the write needs a folder to write into.
  if (folder && !folder->exists()) folder->createAsFolder();
  if (!framework::writeFileAtomically(file->nativePath(), page))
    throw framework::IOException("cardAndStyleManager.rebuildPage cannot write " + file->nativePath());
  const std::string executable = executablePath();
  // Comes after the write on purpose: if that fails, a differing path stays stored and
  // displayShelf goes on finding the page stale. An equal path isn't stored again.
  if (Preferences::stringForKey(kAppPathKey) != framework::String(executable))
    Preferences::setObjectforKey(framework::Variant(framework::String(executable)), kAppPathKey);
  return true;
}

}  // namespace cardShelfPage
