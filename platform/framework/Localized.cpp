/*
 * Keeps a table of texts per language, filled from a tab-separated file when first needed, and
 * answers a lookup from it or with the caller's default. lookup, define and reset share the tables
 * under one mutex, which the helpers expect to be held already. Choosing the current language and
 * filling in placeholders touch no shared table, so both run without the lock.
 */
#include "platform/framework/Localized.h"

#include <QLocale>
#include <QString>

#include <cctype>
#include <fstream>
#include <mutex>
#include <unordered_map>

#include "platform/framework/CurrentLocale.h"
#include "platform/framework/Resources.h"
#include "platform/framework/SystemLog.h"

namespace framework {

namespace Localized {

namespace {

// One language's texts; the file is read on the first use of the language.
struct Catalogue {
  // Also true after a failed read, so a language without a file is tried once and not on every
  // lookup.
  bool loaded = false;
  std::unordered_map<std::string, std::string> texts;
};

std::mutex cataloguesMutex;
std::unordered_map<std::string, Catalogue> catalogues;

// Language codes name files, so they are letters, digits, "_" and "-" only.
bool isLanguageCode(const std::string& language) {
  if (language.empty() || language.size() > 35) return false;
  for (unsigned char c : language) {
    if (!std::isalnum(c) && c != '_' && c != '-') return false;
  }
  return true;
}

// "\n", "\t" and "\\" in a catalogue text; any other backslash stays.
std::string unescaped(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] == '\\' && (next == 'n' || next == 't' || next == '\\')) {
      result.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : '\\');
      ++i;
    } else {
      result.push_back(text[i]);
    }
  }
  return result;
}

void parseLine(std::string line, int lineNumber, const std::string& path, Catalogue& catalogue) {
  // The file is opened in binary mode, so lines ending in CR LF still carry the CR here.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // The byte-order mark goes before the "#" test, or a comment on the first line would not be
  // recognised.
  if (lineNumber == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  if (line.empty() || line[0] == '#') return;
  size_t tab = line.find('\t');
  if (tab == std::string::npos || tab == 0) {
    SystemLog::log("Localized.loadCatalogue ignored line " + std::to_string(lineNumber) + " of " + path +
                   ": no name and tab");
    return;
  }
  // Only the first tab separates; later ones stay in the text. A name that occurs twice keeps its
  // last text.
  catalogue.texts[line.substr(0, tab)] = unescaped(line.substr(tab + 1));
}

void loadCatalogue(const std::string& language, Catalogue& catalogue) {
  catalogue.loaded = true;
  std::string path = resourcesPath() + "/localization/" + language + ".tsv";
  std::ifstream file(path, std::ios::binary);
  if (!file) return;
  std::string line;
  int lineNumber = 0;
  while (std::getline(file, line)) parseLine(line, ++lineNumber, path, catalogue);
}

// Called with cataloguesMutex held.
Catalogue& catalogueOf(const std::string& language) {
  Catalogue& catalogue = catalogues[language];
  if (!catalogue.loaded) loadCatalogue(language, catalogue);
  return catalogue;
}

// Called with cataloguesMutex held; nullptr when the language has no text.
const std::string* findText(const std::string& language, const std::string& qualifiedName) {
  if (!isLanguageCode(language)) return nullptr;
  const Catalogue& catalogue = catalogueOf(language);
  auto found = catalogue.texts.find(qualifiedName);
  if (found != catalogue.texts.end() && !found->second.empty()) return &found->second;
  size_t region = language.find_first_of("_-");
  return region == std::string::npos ? nullptr : findText(language.substr(0, region), qualifiedName);
}

std::string lowerASCII(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Placeholder names without their angle brackets, lower-cased.
std::unordered_map<std::string, std::string> placeholderTable(const std::map<std::string, std::string>& values) {
  std::unordered_map<std::string, std::string> table;
  for (const auto& [name, value] : values) {
    bool bracketed = name.size() >= 2 && name.front() == '<' && name.back() == '>';
    // Names that differ only in case share one entry; the one sorted last in the map wins.
    table[lowerASCII(bracketed ? name.substr(1, name.size() - 2) : name)] = value;
  }
  return table;
}

}  // namespace

std::string lookup(const std::string& qualifiedName, const std::string& defaultText, const std::string& language) {
  std::string wanted = language.empty() ? currentLanguage() : language;
  std::lock_guard<std::mutex> lock(cataloguesMutex);
  const std::string* text = findText(wanted, qualifiedName);
  return text ? *text : defaultText;
}

std::string currentLanguage() {
  std::string name = currentLocale().name().toStdString();
  std::string code = name.substr(0, name.find_first_of("_-"));
  // The "C" locale names no language, so it counts as English.
  return code.empty() || code == "C" ? "en" : code;
}

// Works in one pass from left to right, so placeholders inside an inserted value are not replaced
// in turn.
std::string replacePlaceholders(const std::string& text, const std::map<std::string, std::string>& values) {
  if (values.empty()) return text;
  auto table = placeholderTable(values);
  std::string result;
  size_t i = 0;
  while (i < text.size()) {
    size_t close = text[i] == '<' ? text.find('>', i + 1) : std::string::npos;
    auto found = close == std::string::npos ? table.end() : table.find(lowerASCII(text.substr(i + 1, close - i - 1)));
    if (found != table.end()) {
      result += found->second;
      i = close + 1;
    } else {
      // Copies only the "<", not everything up to ">", so in "<<year>" the second bracket still
      // starts a known placeholder.
      result.push_back(text[i++]);
    }
  }
  return result;
}

void define(const std::string& language, const std::string& qualifiedName, const std::string& text) {
  std::string wanted = language.empty() ? currentLanguage() : language;
  if (!isLanguageCode(wanted)) return;
  std::lock_guard<std::mutex> lock(cataloguesMutex);
  // catalogueOf reads the file before the entry is set; otherwise a later load could overwrite the
  // defined text.
  catalogueOf(wanted).texts[qualifiedName] = text;
}

void reset() {
  std::lock_guard<std::mutex> lock(cataloguesMutex);
  catalogues.clear();
}

}  // namespace Localized

}  // namespace framework
