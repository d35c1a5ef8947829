/*
 * Searches, replaces and trims text byte by byte, folding at most the letters A-Z. The exception
 * is endsWithIgnoringCase, which leaves the comparison to String and so folds other letters too.
 */
#include "platform/framework/TextEdits.h"

#include "platform/framework/String.h"

namespace framework {

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
  // An empty string is found at every position, so the loop below would never end.
  if (what.empty()) return text;
  // The search resumes behind the inserted text: replacing "a" by "aa" in "a" goes on at 2 and
  // ends.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

namespace {

char lowerASCII(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

bool standsAtIgnoringASCIICase(const std::string& text, size_t at, const std::string& what) {
  // Testing `at` first keeps the subtraction from wrapping below zero.
  if (what.empty() || at > text.size() || what.size() > text.size() - at) return false;
  for (size_t i = 0; i < what.size(); ++i)
    if (lowerASCII(text[at + i]) != lowerASCII(what[i])) return false;
  return true;
}

size_t findIgnoringASCIICase(const std::string& text, const std::string& what, size_t from) {
  if (what.empty()) return from <= text.size() ? from : std::string::npos;
  for (size_t at = from; at + what.size() <= text.size(); ++at)
    if (standsAtIgnoringASCIICase(text, at, what)) return at;
  return std::string::npos;
}

std::string replaceAllIgnoringASCIICase(const std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return text;
  std::string result;
  size_t from = 0;
  for (size_t at = findIgnoringASCIICase(text, what); at != std::string::npos;
       at = findIgnoringASCIICase(text, what, from)) {
    // Copies the untouched stretch between the last match and this one, in its own letter case.
    result.append(text, from, at - from);
    result += with;
    from = at + what.size();
  }
  result.append(text, from, std::string::npos);
  return result;
}

std::string trimmedASCIIWhitespace(const std::string& text) {
  const char* blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  // A non-blank character exists here, so the second search succeeds: "  ab " gives first 2, last
  // 3 and length 2.
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool endsWithIgnoringCase(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() && String(text.substr(text.size() - suffix.size())) == String(suffix);
}

}  // namespace framework
