#pragma once
// Localised text constants. A constant is looked up by its qualified name
// ("module.kName") in the message catalogue of a language, and falls back to
// its default text. An empty language means the user's current language.
#include <map>
#include <string>

namespace framework {

namespace Localized {

// The text of a constant in a language.
std::string lookup(const std::string& qualifiedName, const std::string& defaultText, const std::string& language = {});

// The user's current language code ("en", "de" ...).
std::string currentLanguage();

// Replaces the placeholders "<appName>", "<fileName>", "<date>", "<year>"
// (and any other "<name>" listed) by their values.
std::string replacePlaceholders(const std::string& text, const std::map<std::string, std::string>& values);

// Adds or replaces a catalogue entry (tests and the application shell).
void define(const std::string& language, const std::string& qualifiedName, const std::string& text);
// Drops every loaded and defined entry; catalogues load again on next use.
void reset();

}  // namespace Localized

// Declares a constant function `name(language)` of a module, e.g.
//   FRAMEWORK_K(kSaveFailed, "cardStorage.kSaveFailed", "The card could not be saved.")
#define FRAMEWORK_K(name, qualified, defaultText)                            \
  inline std::string name(const std::string& language = {}) {                \
    return ::framework::Localized::lookup(qualified, defaultText, language); \
  }

}  // namespace framework
