/*
 * Writes a two-sided printing preference into a finished PDF by appending to it, and reads such a
 * preference back. The writer walks from the last "startxref" to the trailer, from there to the
 * catalog object, and gives up before touching the file if a step finds nothing usable. It then
 * appends a copy of the catalog with the preference, a one-entry cross-reference section and a new
 * trailer. The helpers work on the whole file held as a string, with npos or nullopt for "not
 * found".
 */
#include "platform/native/PdfTwoSidedPreference.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>

namespace native {

namespace {

// Off, and a value outside the enumeration, both give "Simplex".
const char* duplexName(TwoSided setting) {
  switch (setting) {
    case TwoSided::LongEdge: return "DuplexFlipLongEdge";
    case TwoSided::ShortEdge: return "DuplexFlipShortEdge";
    case TwoSided::Off: break;
  }
  return "Simplex";
}

// These six characters are PDF's white space, the null byte included, which std::isspace would not
// accept.
bool isPdfSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

// The end (one past the closing ">>") of the dictionary whose "<<" starts at
// `open`; npos when it does not close. Literal and hexadecimal strings are
// skipped, so that brackets inside them do not count.
size_t dictionaryEnd(const std::string& text, size_t open) {
  // Counts open "<<" pairs: in "<</A<</B 1>>>>" the depth goes 1, 2, 1, 0, and the position after
  // the last ">>" is returned.
  int depth = 0;
  size_t i = open;
  while (i < text.size()) {
    if (text.compare(i, 2, "<<") == 0) {
      ++depth;
      i += 2;
    } else if (text.compare(i, 2, ">>") == 0) {
      i += 2;
      if (--depth == 0) return i;
    } else if (text[i] == '<') {
      // "<<" was tested first, so a single "<" opens a hexadecimal string, which runs to the next
      // ">".
      i = text.find('>', i);
      if (i == std::string::npos) return i;
      ++i;
    } else if (text[i] == '(') {
      // Parentheses may nest inside a literal string: "(a(b)c)" counts 1, 2, 1, 0 and ends at the
      // last one.
      int nesting = 0;
      for (; i < text.size(); ++i) {
        if (text[i] == '\\') {
          // The character after a backslash is stepped over, so an escaped parenthesis does not
          // change the nesting.
          ++i;
        } else if (text[i] == '(') {
          ++nesting;
        } else if (text[i] == ')' && --nesting == 0) {
          break;
        }
      }
      ++i;
    } else {
      ++i;
    }
  }
  return std::string::npos;
}

// The inside of the dictionary that starts at the first "<<" from `from`.
std::optional<std::string> dictionaryAt(const std::string& text, size_t from) {
  const size_t open = text.find("<<", from);
  if (open == std::string::npos) return std::nullopt;
  const size_t end = dictionaryEnd(text, open);
  if (end == std::string::npos) return std::nullopt;
  // The 4 is the two brackets at each end: for "<</A 1>>" at 0 the end is 8, and 4 characters from
  // position 2 give "/A 1".
  return text.substr(open + 2, end - open - 4);
}

// The number that follows `at` after white space; nullopt when none does.
std::optional<unsigned long> numberAfter(const std::string& text, size_t at) {
  while (at < text.size() && isPdfSpace(text[at])) ++at;
  // strtoul would accept a sign, so a digit is required first.
  if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return std::nullopt;
  return std::strtoul(text.c_str() + at, nullptr, 10);
}

struct Reference {
  unsigned long number = 0;
  unsigned long generation = 0;
};

// The "N G R" after the key in the dictionary's inside.
std::optional<Reference> referenceUnder(const std::string& dictionary, const char* key) {
  const size_t at = dictionary.find(key);
  if (at == std::string::npos) return std::nullopt;
  char* end = nullptr;
  const char* start = dictionary.c_str() + at + std::char_traits<char>::length(key);
  const unsigned long number = std::strtoul(start, &end, 10);
  // strtoul leaves its end pointer at the start when it reads no number, which is how a key
  // followed by something else, such as a name, is told apart. "/Root 12 0 R" gives number 12 and
  // generation 0.
  if (end == start) return std::nullopt;
  char* afterGeneration = nullptr;
  const unsigned long generation = std::strtoul(end, &afterGeneration, 10);
  if (afterGeneration == end) return std::nullopt;
  return Reference{number, generation};
}

// Where the inside of object `ref`'s last definition starts; npos when the
// file defines no such object.
size_t objectStart(const std::string& text, const Reference& ref, size_t before) {
  const std::string head = std::to_string(ref.number) + " " + std::to_string(ref.generation) + " obj";
  // The search runs backwards from `before`, so the latest definition in front of it is found
  // first.
  size_t at = text.rfind(head, before);
  while (at != std::string::npos) {
    // "1 0 obj" ends "11 0 obj" too: the head starts after white space.
    if (at == 0 || isPdfSpace(text[at - 1])) return at + head.size();
    at = text.rfind(head, at - 1);
  }
  return std::string::npos;
}

}  // namespace

bool addTwoSidedPreference(const std::string& path, TwoSided setting) {
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The checks from here to the catalog only read, so each early return leaves the file untouched.
  if (text.compare(0, 5, "%PDF-") != 0) return false;
  const size_t startxref = text.rfind("startxref");
  if (startxref == std::string::npos) return false;
  // The 9 is the length of "startxref"; the number after it is the offset of the present
  // cross-reference section, which the new trailer names as "/Prev".
  const std::optional<unsigned long> previous = numberAfter(text, startxref + 9);
  const size_t trailerAt = text.rfind("trailer", startxref);
  if (!previous || trailerAt == std::string::npos) return false;
  const std::optional<std::string> trailer = dictionaryAt(text, trailerAt);
  // A trailer that already has "/Prev" is refused, since the copy below adds that key and it may
  // stand in a dictionary only once.
  if (!trailer || trailer->find("/Prev") != std::string::npos) return false;
  const std::optional<Reference> root = referenceUnder(*trailer, "/Root");
  if (!root) return false;
  const size_t catalogAt = objectStart(text, *root, trailerAt);
  if (catalogAt == std::string::npos) return false;
  const std::optional<std::string> catalog = dictionaryAt(text, catalogAt);
  if (!catalog || catalog->find("/ViewerPreferences") != std::string::npos) return false;

  // The new object must start on a line of its own. The added line break counts in the offset: a
  // file of 1000 bytes without a final one puts the object at 1001.
  std::string update = text.empty() || text.back() == '\n' ? "" : "\n";
  const size_t objectOffset = text.size() + update.size();
  // The catalog keeps its number and generation, so references to it now lead to this later copy,
  // and the trailer's copied "/Size" still holds.
  update += std::to_string(root->number) + " " + std::to_string(root->generation) + " obj\n<<" + *catalog +
            "\n/ViewerPreferences << /Duplex /" + duplexName(setting) + " >>\n>>\nendobj\n";
  // Taken after the object is in `update` and before the section is, so it is the offset of the
  // word "xref".
  const size_t xrefOffset = text.size() + update.size();
  char entry[32];
  // A cross-reference entry is exactly 20 bytes: ten digits of offset, five of generation, "n",
  // the separating spaces and a two-byte line end, here a space and a line feed. Readers find
  // entries by that size.
  std::snprintf(entry, sizeof entry, "%010zu %05lu n \n", objectOffset, root->generation);
  update += "xref\n" + std::to_string(root->number) + " 1\n" + entry + "trailer\n<<" + *trailer + "\n/Prev " +
            std::to_string(*previous) + "\n>>\nstartxref\n" + std::to_string(xrefOffset) + "\n%%EOF\n";
  std::ofstream out(path, std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(update.data(), std::streamsize(update.size()));
  // Closing flushes the buffer, so a write that fails only at that point still shows in the
  // stream's state below.
  out.close();
  if (out) return true;
  // A write cut short leaves the file as it was.
  std::ofstream restore(path, std::ios::binary | std::ios::trunc);
  restore.write(text.data(), std::streamsize(text.size()));
  return false;
}

std::string twoSidedPreferenceOf(const std::string& pdf) {
  const std::string key = "/Duplex /";
  // The last match counts, since an update appended later overrides what stands before it. The key
  // is matched with exactly one space, as addTwoSidedPreference writes it; "/Duplex /Simplex >>"
  // gives "Simplex".
  const size_t at = pdf.rfind(key);
  if (at == std::string::npos) return "";
  size_t end = at + key.size();
  while (end < pdf.size() && std::isalnum(static_cast<unsigned char>(pdf[end]))) ++end;
  return pdf.substr(at + key.size(), end - at - key.size());
}

}  // namespace native
