/*
 * Builds a table of font faces from fontconfig's system and application sets plus the substitution
 * table, and answers name and family look-ups from it. The look-ups go through catalog(), which
 * loads the table once, builds a snapshot when none is kept and hands it out as a shared pointer.
 * Registering a file that fontconfig newly takes drops the kept snapshot, so the next look-up
 * builds another. The process-wide state sits behind one mutex, while a snapshot is searched
 * without it because it no longer changes once published.
 */
#include "platform/coretext/FontCatalog.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/coretext/FontSubstitutions.h"
#include "platform/framework/CurrentLocale.h"
#include "platform/framework/Resources.h"
#include "platform/framework/SystemLog.h"

namespace coretext {

// The alias mark keeps an alias apart from a real face that has the same file, index and
// PostScript name.
std::string FontFace::key() const {
  return file + "\n" + std::to_string(index) + "\n" + postScriptName + (alias ? "\nalias" : "");
}

namespace {

// Whether the printable ASCII glyphs of the face (space to tilde) that it
// has all share one advance, in font units; false without at least two
// such glyphs or when FreeType cannot open the face.
bool asciiAdvancesEqual(const std::string& file, int index) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return false;
  FT_Face face = nullptr;
  bool equal = false;
  if (FT_New_Face(library, file.c_str(), index, &face) == 0) {
    FT_Fixed first = -1;
    int glyphs = 0;
    equal = true;
    // Characters the face lacks are skipped, and the first differing advance ends the loop.
    // FT_LOAD_NO_SCALE gives advances in font units, so no size has to be set on the face first.
    for (FT_ULong code = 0x20; code <= 0x7E && equal; ++code) {
      const FT_UInt glyph = FT_Get_Char_Index(face, code);
      FT_Fixed advance = 0;
      if (glyph == 0 || FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) != 0) continue;
      if (first < 0) first = advance;
      equal = advance == first;
      ++glyphs;
    }
    // A face with no ASCII glyphs, or just one, leaves the loop with equal still true; the count
    // turns that into false.
    equal = equal && glyphs >= 2;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return equal;
}

}  // namespace

bool FontFace::fixedPitch() const {
  if (spacingTaggedFixed) return true;
  static std::mutex mutex;
  static auto* measured = new std::map<std::pair<std::string, int>, bool>();  // never destroyed, as the catalog
  // The lock is held while the file is measured, so a second thread asking about the same face
  // waits for the kept answer. The key is file and index, which lets an alias share the result of
  // its substitute.
  std::lock_guard<std::mutex> lock(mutex);
  auto found = measured->find({file, index});
  if (found == measured->end())
    found = measured->emplace(std::make_pair(file, index), asciiAdvancesEqual(file, index)).first;
  return found->second;
}

namespace FontCatalog {

namespace {

// Index keys and the names looked up must both pass through here, or they would not meet.
std::string folded(const std::string& text) { return QString::fromStdString(text).toCaseFolded().toStdString(); }

std::string stringOf(FcPattern* pattern, const char* object, int n = 0) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || !value) return {};
  return reinterpret_cast<const char*>(value);
}

int intOf(FcPattern* pattern, const char* object, int fallback) {
  int value = 0;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

// The user's language as fontconfig names it ("de", "pt-br").
std::string userLanguage() {
  QString name = framework::currentLocale().name().toLower();
  name.replace('_', '-');
  return name.toStdString();
}

// The full name in the user's language, else the first full name.
std::string displayNameOf(FcPattern* pattern, const std::string& language) {
  // For "pt-br" the base is "pt": a name tagged "pt-br" is returned at once, while the first one
  // tagged "pt" is held back in case no exact match follows.
  const std::string base = language.substr(0, language.find('-'));
  std::string best;
  for (int n = 0;; ++n) {
    // Full names and their languages are parallel lists, so the same n must be used for both; the
    // first missing or empty name ends the walk.
    const std::string name = stringOf(pattern, FC_FULLNAME, n);
    if (name.empty()) break;
    const std::string lang = stringOf(pattern, FC_FULLNAMELANG, n);
    if (lang == language) return name;
    if (best.empty() && lang == base) best = name;
  }
  return best.empty() ? stringOf(pattern, FC_FULLNAME) : best;
}

// Returns null for a pattern marked variable and for one without a file or family; addFaces leaves
// those out.
FontFacePtr faceOf(FcPattern* pattern, const std::string& language) {
  FcBool variable = FcFalse;
  if (FcPatternGetBool(pattern, FC_VARIABLE, 0, &variable) == FcResultMatch && variable) return nullptr;
  auto face = std::make_shared<FontFace>();
  face->file = stringOf(pattern, FC_FILE);
  face->index = intOf(pattern, FC_INDEX, 0);
  face->family = stringOf(pattern, FC_FAMILY);
  face->style = stringOf(pattern, FC_STYLE);
  face->fullName = stringOf(pattern, FC_FULLNAME);
  face->postScriptName = stringOf(pattern, FC_POSTSCRIPT_NAME);
  if (face->file.empty() || face->family.empty()) return nullptr;
  // The full name has to be settled first, because the PostScript and display names fall back on
  // it. Family "Foo" with style "Bold" and no full name becomes "Foo Bold" in all three.
  if (face->fullName.empty()) face->fullName = face->family + (face->style.empty() ? "" : " " + face->style);
  if (face->postScriptName.empty()) face->postScriptName = face->fullName;
  face->displayName = displayNameOf(pattern, language);
  if (face->displayName.empty()) face->displayName = face->fullName;
  // Fontconfig has its own weight scale, where regular is 80 and bold is 200; the conversion gives
  // 400 and 700, and adding 0.5 rounds to the nearest integer.
  face->weight = int(FcWeightToOpenTypeDouble(intOf(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR)) + 0.5);
  face->width = intOf(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  face->italic = intOf(pattern, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
  // Fontconfig orders spacing as proportional, dual, mono, charcell, so dual-width faces stay
  // untagged here and fixedPitch() measures them.
  face->spacingTaggedFixed = intOf(pattern, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
  face->drawFamily = face->family;
  face->drawStyle = face->style;
  return face;
}

struct Catalog {
  std::vector<FontFacePtr> real;
  std::vector<FontFacePtr> aliases;
  // Folded names to the face a look-up finds, each tier on its own.
  std::unordered_map<std::string, FontFacePtr> byPostScriptName;
  std::unordered_map<std::string, FontFacePtr> byFullName;
  std::unordered_map<std::string, FontFacePtr> byFamily;
  // Folded family names to their faces, in order.
  std::unordered_map<std::string, std::vector<FontFacePtr>> families;
};

// The fields are read and changed with the mutex held; functions that take a State& expect the
// caller to hold it.
struct State {
  std::recursive_mutex mutex;
  std::set<std::string> inFontconfig;  // files fontconfig took from this process
  std::set<std::string> inQt;          // files Qt took
  std::vector<FontSubstitution> table;
  // The folder the table and its substitute files were read from: the
  // resources folder at the first look-up, kept for the process.
  std::string tableFolder;
  bool tableLoaded = false;
  std::shared_ptr<const Catalog> catalog;  // null: to be built
};

State& state() {
  static State* s = new State();  // never destroyed: fonts outlive static teardown
  return *s;
}

// Each side takes a file once; a side that refused it is asked again.
bool registerFileLocked(State& s, const std::string& path) {
  // A newly taken file makes the kept catalog stale, so it is dropped here; a file already in the
  // set leaves the catalog alone.
  if (!s.inFontconfig.count(path) &&
      FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(path.c_str())) == FcTrue) {
    s.inFontconfig.insert(path);
    s.catalog.reset();
  }
  // Qt is asked only once the application object exists. Before that the result is false even if
  // fontconfig took the file, and a later call for the same path then asks Qt alone.
  if (!s.inQt.count(path) && QGuiApplication::instance() &&
      QFontDatabase::addApplicationFont(QString::fromStdString(path)) != -1)
    s.inQt.insert(path);
  return s.inFontconfig.count(path) && s.inQt.count(path);
}

void loadTable(State& s) {
  if (s.tableLoaded) return;
  // Set before the work, so the table is read once per process, even when it turns out empty or a
  // substitute is refused.
  s.tableLoaded = true;
  s.tableFolder = framework::resourcesPath() + "/fonts";
  s.table = readFontSubstitutions(s.tableFolder + "/substitutions");
  // Several rows may name one file; the set registers it, and logs a refusal, once.
  std::set<std::string> files;
  for (const FontSubstitution& row : s.table) files.insert(row.file);
  for (const std::string& file : files) {
    const std::string path = s.tableFolder + "/" + file;
    if (!registerFileLocked(s, path))
      framework::SystemLog::log("coretext.FontCatalog could not register the substitute \"" + path + "\"");
  }
}

// Each face of a file once: Qt adds the files it takes to fontconfig's
// application set as well.
void addFaces(FcFontSet* set, const std::string& language, std::set<std::string>& seen, std::vector<FontFacePtr>& out) {
  if (!set) return;
  for (int i = 0; i < set->nfont; ++i) {
    FontFacePtr face = faceOf(set->fonts[i], language);
    // The first set to offer a file and index wins, so a face found in the system set is not added
    // again from the application set.
    if (face && seen.insert(face->file + "\n" + std::to_string(face->index)).second) out.push_back(std::move(face));
  }
}

FontFacePtr aliasFace(const State& s, const FontSubstitution& row, const std::vector<FontFacePtr>& real) {
  // Must be spelled exactly as loadTable() registered it, since the substitute is found by
  // comparing path strings.
  const std::string path = s.tableFolder + "/" + row.file;
  auto substitute = std::find_if(real.begin(), real.end(),
                                 [&](const FontFacePtr& f) { return f->file == path && f->index == row.index; });
  if (substitute == real.end()) return nullptr;
  // The copy keeps the substitute's file, index, weight, width, slant and Qt drawing names; just
  // the names it answers to are replaced. A row whose substitute is not among the real faces gives
  // no alias.
  auto face = std::make_shared<FontFace>(**substitute);
  face->postScriptName = row.postScriptName;
  face->family = row.family;
  face->style = row.style;
  face->fullName = row.fullName.empty() ? row.family : row.fullName;
  face->displayName = face->fullName;
  face->alias = true;
  return face;
}

// Smaller is nearer: slant first, then weight, then width.
long distance(const FontFace& face, int weight, bool italic) {
  // Against weight 400 upright, an upright 400 of width 75 scores 25, an upright 500 of normal
  // width 100000, and an italic 400 of normal width 1000000. The factors keep the ranks apart as
  // long as weights and widths differ by less than 1000.
  return (face.italic != italic ? 1000000L : 0L) + std::labs(long(face.weight) - weight) * 1000L +
         std::labs(long(face.width) - 100);
}

// Installed and registered faces answer before alias faces in every tier.
void index(Catalog& c) {
  // The real faces go first, and emplace keeps an existing entry, so an alias cannot displace a
  // real face under the same name in the same tier.
  for (const auto* list : {&c.real, &c.aliases}) {
    std::unordered_map<std::string, FontFacePtr> nearestRegular;
    for (const FontFacePtr& face : *list) {
      c.byPostScriptName.emplace(folded(face->postScriptName), face);
      c.byFullName.emplace(folded(face->fullName), face);
      const std::string family = folded(face->family);
      c.families[family].push_back(face);
      // Starts null for a new family. The strict comparison below keeps the earlier face on a tie.
      FontFacePtr& best = nearestRegular[family];
      if (!best || distance(*face, 400, false) < distance(*best, 400, false)) best = face;
    }
    for (auto& [family, face] : nearestRegular) c.byFamily.emplace(family, face);
  }
}

std::shared_ptr<const Catalog> catalog() {
  State& s = state();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  // Comes before the check for a kept catalog, because registering the substitutes can drop it and
  // their faces must be in the set before aliases are built.
  loadTable(s);
  if (s.catalog) return s.catalog;
  auto built = std::make_shared<Catalog>();
  FcConfig* config = FcConfigGetCurrent();
  const std::string language = userLanguage();
  std::set<std::string> seen;
  addFaces(FcConfigGetFonts(config, FcSetSystem), language, seen, built->real);
  addFaces(FcConfigGetFonts(config, FcSetApplication), language, seen, built->real);
  for (const FontSubstitution& row : s.table)
    if (FontFacePtr face = aliasFace(s, row, built->real)) built->aliases.push_back(std::move(face));
  // Indexing finishes before the catalog is stored, as it is const from then on. Callers holding
  // an older one keep it alive through their pointer.
  index(*built);
  s.catalog = built;
  return built;
}

}  // namespace

std::vector<FontFacePtr> faces() {
  auto c = catalog();
  std::vector<FontFacePtr> all = c->real;
  all.insert(all.end(), c->aliases.begin(), c->aliases.end());
  return all;
}

FontFacePtr faceNamed(const std::string& name) {
  if (name.empty()) return nullptr;
  auto c = catalog();
  const std::string key = folded(name);
  // The tier counts before the kind of face: an alias matching by PostScript name is found ahead
  // of a real face matching by full name.
  for (const auto* tier : {&c->byPostScriptName, &c->byFullName, &c->byFamily}) {
    auto found = tier->find(key);
    if (found != tier->end()) return found->second;
  }
  return nullptr;
}

FontFacePtr familyFace(const std::string& family, int weight, bool italic) {
  auto c = catalog();
  auto found = c->families.find(folded(family));
  if (found == c->families.end()) return nullptr;
  // With upright faces of weights 400 and 700 and normal width, asking for 600 scores 200000
  // against 100000 and gives the 700. On a tie the earlier face stays, which puts real faces
  // before aliases.
  FontFacePtr best;
  for (const FontFacePtr& face : found->second)
    if (!best || distance(*face, weight, italic) < distance(*best, weight, italic)) best = face;
  return best;
}

std::vector<std::string> familyNames() {
  std::vector<std::string> names;
  // Spellings that differ just in case count as one family, listed as its first face spells it.
  std::set<std::string> seen;
  for (const FontFacePtr& face : faces())
    if (seen.insert(folded(face->family)).second) names.push_back(face->family);
  return names;
}

std::vector<FontFacePtr> familyMembers(const std::string& family) {
  std::vector<FontFacePtr> members;
  // Real faces precede aliases in the family's list, so a real face is the one kept when both have
  // the same PostScript name.
  std::set<std::string> seen;
  auto c = catalog();
  auto found = c->families.find(folded(family));
  if (found == c->families.end()) return members;
  for (const FontFacePtr& face : found->second)
    if (seen.insert(face->postScriptName).second) members.push_back(face);
  // Stable, so faces equal in weight, width and slant stay in catalog order.
  std::stable_sort(members.begin(), members.end(), [](const FontFacePtr& a, const FontFacePtr& b) {
    if (a->weight != b->weight) return a->weight < b->weight;
    if (a->width != b->width) return a->width < b->width;
    return !a->italic && b->italic;
  });
  return members;
}

bool registerFile(const std::string& path) {
  State& s = state();
  std::lock_guard<std::recursive_mutex> lock(s.mutex);
  // Loading the table first means a path that is also a substitute file is already recorded and is
  // not added to fontconfig twice.
  loadTable(s);
  return registerFileLocked(s, path);
}

}  // namespace FontCatalog

}  // namespace coretext
