/*
 * Underlines misspelled words in a text document and offers replacements, using Hunspell. The
 * constructor loads the first wanted language that has its files; without one the checker stays
 * idle and finds nothing wrong. Qt calls highlightBlock() for text that needs formatting, and it
 * asks misspelled() about each word.
 */
#include "platform/framework/ui/SpellChecker.h"

#include <hunspell/hunspell.hxx>

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTextCharFormat>

namespace framework::ui {

namespace {

constexpr size_t kMostSuggestions = 5;

// Read when a checker is constructed, so a folder set later does not affect existing checkers.
std::string& dictionaryFolder() {
  static std::string folder = "/usr/share/hunspell";
  return folder;
}

// The languages to try, most wanted first: "de_DE", "de", then English.
std::vector<std::string> wantedLanguages() {
  const std::string system = QLocale::system().name().toStdString();
  // A name without "_", such as "C", is kept whole, as substr() then runs to the end.
  std::vector<std::string> wanted{system, system.substr(0, system.find('_')), "en_US"};
  return wanted;
}

// Letters, digits and inner apostrophes: "don't" is one word.
const QRegularExpression& wordPattern() {
  // An apostrophe counts only with a letter after it, so "dogs'" yields "dogs".
  static const QRegularExpression pattern(QStringLiteral("[\\p{L}\\p{N}]+(?:['\u2019][\\p{L}]+)*"));
  return pattern;
}

}  // namespace

void SpellChecker::setDictionaryFolder(const std::string& folder) { dictionaryFolder() = folder; }

SpellChecker::SpellChecker(QTextDocument* document) : QSyntaxHighlighter(document) {
  for (const std::string& language : wantedLanguages()) {
    const std::string base = dictionaryFolder() + "/" + language;
    // Hunspell needs both the word list and the affix rules, so a language with one of them is
    // passed over.
    if (language.empty() || !QFileInfo::exists(QString::fromStdString(base + ".dic")) ||
        !QFileInfo::exists(QString::fromStdString(base + ".aff")))
      continue;
    dictionary_ = std::make_unique<Hunspell>((base + ".aff").c_str(), (base + ".dic").c_str());
    language_ = language;
    break;
  }
}

SpellChecker::~SpellChecker() = default;

void SpellChecker::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  rehighlight();
}

bool SpellChecker::misspelled(const QString& word) const {
  if (!enabled_ || !dictionary_ || word.isEmpty()) return false;
  // Hunspell's dictionaries shipped by Debian are UTF-8.
  return !dictionary_->spell(word.toStdString());
}

std::vector<QString> SpellChecker::suggestions(const QString& word) const {
  std::vector<QString> offered;
  // Also spares the search for suggestions when the word is correct or checking is off.
  if (!misspelled(word)) return offered;
  for (const std::string& suggestion : dictionary_->suggest(word.toStdString())) {
    if (offered.size() == kMostSuggestions) break;
    offered.push_back(QString::fromStdString(suggestion));
  }
  return offered;
}

void SpellChecker::highlightBlock(const QString& text) {
  // Qt drops a block's earlier marks before this call, so returning here is what clears the
  // underlines after setEnabled(false).
  if (!enabled_ || !dictionary_) return;
  QTextCharFormat mark;
  mark.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
  mark.setUnderlineColor(Qt::red);
  for (auto match = wordPattern().globalMatch(text); match.hasNext();) {
    const QRegularExpressionMatch word = match.next();
    if (misspelled(word.captured())) setFormat(int(word.capturedStart()), int(word.capturedLength()), mark);
  }
}

}  // namespace framework::ui
