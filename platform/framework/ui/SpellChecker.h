#pragma once
// Spell checking of a text document: words the dictionary does not know
// are underlined with a red wavy line, and up to five suggestions are
// offered for a word. The dictionary is hunspell's of the user's language
// (QLocale::system(), e.g. "de_DE", then its language alone), else
// English ("en_US"), from the system's hunspell folder; without one,
// checking is off (nothing is marked, no suggestions) while the setting is
// kept.
#include <QSyntaxHighlighter>
#include <memory>
#include <string>
#include <vector>

class Hunspell;

namespace framework::ui {

class SpellChecker : public QSyntaxHighlighter {
 public:
  explicit SpellChecker(QTextDocument* document);
  ~SpellChecker() override;

  // Whether checking is asked for; marks show only with a dictionary too.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Whether a dictionary was found.
  bool hasDictionary() const { return dictionary_ != nullptr; }
  // The dictionary's language ("en_US"), "" without one.
  const std::string& language() const { return language_; }

  // True when checking is on and the dictionary does not know the word.
  bool misspelled(const QString& word) const;
  // Up to five suggestions for a misspelled word; none otherwise.
  std::vector<QString> suggestions(const QString& word) const;

  // The folder the dictionaries are looked up in (the system's hunspell
  // folder unless set, for tests); setting it takes effect for checkers
  // made after.
  static void setDictionaryFolder(const std::string& folder);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  std::unique_ptr<Hunspell> dictionary_;
  std::string language_;
  bool enabled_ = false;
};

}  // namespace framework::ui
