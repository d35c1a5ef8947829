#pragma once
// Small edits and tests of UTF-8 text held as bytes.
#include <string>

namespace framework {

// The text with every occurrence of `what` replaced by `with`, from left to
// right; a replacement is never searched again. An empty `what` leaves the
// text as it is.
std::string replaceAll(std::string text, const std::string& what, const std::string& with);

// Where `what` first stands in the text at or after `from`, the ASCII
// letters compared without their case and every other byte exactly (so no
// other letter folds into an ASCII one, as equalsIgnoringASCIICase
// compares); npos when it does not. An empty `what` stands at `from`.
size_t findIgnoringASCIICase(const std::string& text, const std::string& what, size_t from = 0);
// True when `what` (not empty) stands in the text at `at`, compared so.
bool standsAtIgnoringASCIICase(const std::string& text, size_t at, const std::string& what);
// replaceAll with `what` found by findIgnoringASCIICase.
std::string replaceAllIgnoringASCIICase(const std::string& text, const std::string& what, const std::string& with);

// The text without spaces, tabs, carriage returns and line feeds at either
// end. Other characters, non-ASCII spaces among them, are kept (String's
// trimmed() also removes the Unicode spaces).
std::string trimmedASCIIWhitespace(const std::string& text);

// True when the UTF-8 text's last bytes, as long as the suffix, compare
// equal to it in the framework's comparison (letter case ignored), as
// startsWithIgnoringCase does for a prefix.
bool endsWithIgnoringCase(const std::string& text, const std::string& suffix);

}  // namespace framework
