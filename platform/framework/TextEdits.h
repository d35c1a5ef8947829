#pragma once
// Small edits and tests of UTF-8 text held as bytes.
#include <string>

namespace framework {

// The text with every occurrence of `what` replaced by `with`, from left to
// right; a replacement is never searched again. An empty `what` leaves the
// text as it is.
std::string replaceAll(std::string text, const std::string& what, const std::string& with);

// The text without spaces, tabs, carriage returns and line feeds at either
// end. Other characters, non-ASCII spaces among them, are kept (String's
// trimmed() also removes the Unicode spaces).
std::string trimmedASCIIWhitespace(const std::string& text);

// True when the UTF-8 text's last bytes, as long as the suffix, compare
// equal to it in the framework's comparison (letter case ignored), as
// startsWithIgnoringCase does for a prefix.
bool endsWithIgnoringCase(const std::string& text, const std::string& suffix);

}  // namespace framework
