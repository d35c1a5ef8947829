/*
 * Converts bytes between encodings with iconv, in a strict and a forgiving way. convertBytes
 * returns nothing when a character cannot be read or written, while decodeToUTF8 and
 * encodeFromUTF8 put a replacement there and go on. UTF-8 is checked by the code here rather than
 * by iconv, and ASCII bytes skip conversion wherever both encodings share them. Bytes without a
 * declared encoding count as Mac Roman, whose 0xF0 is mended on the way in and out.
 */
#include "platform/framework/TextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdint>

#include "platform/framework/TextEdits.h"
#include "platform/framework/UTF8.h"

namespace framework {

namespace {

// One open iconv descriptor, closed when the converter goes.
class Converter {
 public:
  // iconv_open takes the target encoding first, then the source.
  Converter(TextEncoding from, TextEncoding to) : cd_(iconv_open(iconvName(to), iconvName(from))) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // iconv_open reports failure as -1, not as null.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  enum class Stop { Done, Invalid, Incomplete };

  // Converts from `in` onwards, appending to `out`; stops at the end or at
  // the first unit that cannot be read or written, leaving `in` there.
  Stop run(const char*& in, size_t& inLeft, std::string& out) {
    char buffer[4096];
    while (inLeft > 0) {
      char* outPtr = buffer;
      size_t outLeft = sizeof buffer;
      // iconv moves `in` and lowers inLeft as it reads, so after a stop both describe exactly what
      // is still unread.
      size_t result = iconv(cd_, const_cast<char**>(&in), &inLeft, &outPtr, &outLeft);
      out.append(buffer, size_t(outPtr - buffer));
      if (result != size_t(-1)) continue;
      // Only the buffer was full: its content is already in `out`, and the next round goes on from
      // `in`.
      if (errno == E2BIG) continue;
      // EINVAL means that the input ends inside a character; other errors stop at a character that
      // cannot be converted.
      return errno == EINVAL ? Stop::Incomplete : Stop::Invalid;
    }
    flush(out);
    return Stop::Done;
  }

  // Returns the descriptor to its initial state, so that a run after a skipped character starts
  // afresh.
  void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

 private:
  void flush(std::string& out) {
    char buffer[64];
    char* outPtr = buffer;
    size_t outLeft = sizeof buffer;
    // A null input asks iconv to write out whatever it still holds back.
    iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, size_t(outPtr - buffer));
  }

  iconv_t cd_;
};

// Bytes of one code unit of an encoding.
size_t unitSize(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::UTF16LE:
    case TextEncoding::UTF16BE: return 2;
    case TextEncoding::UTF32LE: return 4;
    default: return 1;
  }
}

// An encoding in which ASCII text has the same bytes.
bool isASCIICompatible(TextEncoding encoding) { return unitSize(encoding) == 1; }

// Length of the well-formed UTF-8 sequence at `i`, or 0 when it is not one.
size_t utf8SequenceLength(const std::string& s, size_t i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) return 1;
  size_t length;
  uint32_t minimum;
  uint32_t code;
  // C0 and C1 are left out because they could only begin overlong forms, and bytes above F4 would
  // lead beyond U+10FFFF.
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2, minimum = 0x80, code = c & 0x1F;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3, minimum = 0x800, code = c & 0x0F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4, minimum = 0x10000, code = c & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed, and this test keeps the loop
  // below within the string.
  if (i + length > s.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    unsigned char d = byte(i + k);
    if ((d & 0xC0) != 0x80) return 0;
    code = (code << 6) | (d & 0x3F);
  }
  // Refuses overlong forms (E0 80 80 gives 0, below 0x800), surrogates (ED A0 80 gives D800) and
  // values beyond Unicode (F4 90 80 80 gives 110000).
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

const char kReplacementCharacter[] = "\xEF\xBF\xBD";

// Valid UTF-8 with each malformed byte replaced by U+FFFD.
std::string repairUTF8(const std::string& bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    size_t length = utf8SequenceLength(bytes, i);
    if (length == 0) {
      out += kReplacementCharacter;
      // Advances by one byte only, so a good character right after a broken one is kept: E2 82 41
      // gives two U+FFFD and "A".
      ++i;
    } else {
      out.append(bytes, i, length);
      i += length;
    }
  }
  return out;
}

bool isMacRoman(TextEncoding encoding) { return encoding == TextEncoding::None || encoding == TextEncoding::MacRoman; }

// Mac Roman 0xF0 is U+F8FF; iconv's MACINTOSH table reads it as U+E01E.
const std::string kMacRomanF0 = "\xEF\xA3\xBF";
const std::string kIconvMacRomanF0 = "\xEE\x80\x9E";

// UTF-8 read from Mac Roman by iconv, with 0xF0 as Mac Roman defines it.
void fixMacRomanDecoded(std::string& utf8) { utf8 = replaceAll(std::move(utf8), kIconvMacRomanF0, kMacRomanF0); }

// UTF-8 prepared for iconv's MACINTOSH table; a U+E01E of the text, which
// has no Mac Roman code, becomes `substitute` (UTF-8).
void prepareMacRomanEncoding(std::string& utf8, const std::string& substitute) {
  // This replacement must come first: after the next line U+E01E stands for the real 0xF0, and it
  // would be substituted too.
  utf8 = replaceAll(std::move(utf8), kIconvMacRomanF0, substitute);
  utf8 = replaceAll(std::move(utf8), kMacRomanF0, kIconvMacRomanF0);
}

// The strict conversion: a stop before the end, for whatever reason, discards the output and
// returns nothing.
std::optional<std::string> iconvConvert(const std::string& bytes, TextEncoding from, TextEncoding to) {
  Converter converter(from, to);
  if (!converter.ok()) return std::nullopt;
  std::string out;
  out.reserve(bytes.size());
  const char* in = bytes.data();
  size_t inLeft = bytes.size();
  if (converter.run(in, inLeft, out) != Converter::Stop::Done) return std::nullopt;
  return out;
}

}  // namespace

const char* iconvName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::None:
    case TextEncoding::MacRoman: return "MACINTOSH";
    case TextEncoding::UTF8: return "UTF-8";
    case TextEncoding::UTF16LE: return "UTF-16LE";
    case TextEncoding::UTF16BE: return "UTF-16BE";
    case TextEncoding::UTF32LE: return "UTF-32LE";
    case TextEncoding::Latin1: return "ISO-8859-1";
    case TextEncoding::WindowsLatin1: return "CP1252";
    case TextEncoding::ASCII: return "ASCII";
  }
  return "UTF-8";
}

bool isValidUTF8(const std::string& bytes) {
  for (size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    // Overlong forms and surrogates fail here too, not just stray bytes.
    size_t length = utf8SequenceLength(bytes, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// The order of the cases matters: the shortcuts come first, then the detour for Mac Roman, and the
// plain iconv call is left for the rest.
std::optional<std::string> convertBytes(const std::string& bytes, TextEncoding from, TextEncoding to) {
  if (from == TextEncoding::UTF8 && !isValidUTF8(bytes)) return std::nullopt;
  if (isASCIICompatible(from) && isASCIICompatible(to) && isASCII(bytes)) return bytes;
  if (from == to || (isMacRoman(from) && isMacRoman(to))) {
    if (from == TextEncoding::UTF8 || isMacRoman(from)) return bytes;  // every byte is Mac Roman
    // Converting to the same encoding serves as a check: UTF-16 with a lone surrogate gives
    // nothing instead of coming back unchanged.
    return iconvConvert(bytes, from, to);
  }
  // Mac Roman goes to and from UTF-8 only, where its 0xF0 is mended.
  if ((isMacRoman(from) || isMacRoman(to)) && from != TextEncoding::UTF8 && to != TextEncoding::UTF8) {
    // Latin-1 to Mac Roman becomes Latin-1 to UTF-8 to Mac Roman. Each inner call has UTF-8 on one
    // side, so the recursion goes no deeper.
    const auto utf8 = convertBytes(bytes, from, TextEncoding::UTF8);
    return utf8 ? convertBytes(*utf8, TextEncoding::UTF8, to) : std::nullopt;
  }
  if (isMacRoman(to)) {
    // iconv's table would write U+E01E as 0xF0, a different character, so the text is refused
    // instead.
    if (bytes.find(kIconvMacRomanF0) != std::string::npos) return std::nullopt;
    std::string prepared = bytes;
    // No U+E01E is left at this point, so the empty substitute is never put in.
    prepareMacRomanEncoding(prepared, std::string());
    return iconvConvert(prepared, from, to);
  }
  auto out = iconvConvert(bytes, from, to);
  if (out && isMacRoman(from)) fixMacRomanDecoded(*out);
  return out;
}

std::string decodeToUTF8(const std::string& bytes, TextEncoding from) {
  if (from == TextEncoding::UTF8) return isValidUTF8(bytes) ? bytes : repairUTF8(bytes);
  if (isASCIICompatible(from) && isASCII(bytes)) return bytes;
  Converter converter(from, TextEncoding::UTF8);
  // Without a converter the bytes are read as UTF-8 and mended, so the result is valid UTF-8 even
  // then.
  if (!converter.ok()) return repairUTF8(bytes);
  std::string out;
  out.reserve(bytes.size() * 2);
  const char* in = bytes.data();
  size_t inLeft = bytes.size();
  const size_t unit = unitSize(from);
  while (converter.run(in, inLeft, out) != Converter::Stop::Done) {
    out += kReplacementCharacter;
    // Skips a whole code unit to stay aligned in UTF-16 and UTF-32, or what is left if that is
    // less: in three bytes of UTF-16 the last one alone gives one U+FFFD.
    size_t skip = inLeft < unit ? inLeft : unit;
    in += skip;
    inLeft -= skip;
    converter.reset();
  }
  if (isMacRoman(from)) fixMacRomanDecoded(out);
  return out;
}

std::string encodeFromUTF8(const std::string& utf8, TextEncoding to, const std::string& replacement) {
  // Mending first lets the loop below step by whole sequences.
  std::string valid = isValidUTF8(utf8) ? utf8 : repairUTF8(utf8);
  if (to == TextEncoding::UTF8) return valid;
  if (isASCIICompatible(to) && isASCII(valid)) return valid;
  Converter converter(TextEncoding::UTF8, to);
  if (!converter.ok()) return valid;
  // The replacement has to be in the target encoding, since it goes straight into the output. One
  // that cannot be written there becomes empty, and the characters it stands for are dropped.
  const std::string substitute = convertBytes(replacement, TextEncoding::UTF8, to).value_or(std::string());
  // Takes the replacement as UTF-8, not `substitute`, because the text has not been converted yet.
  if (isMacRoman(to)) prepareMacRomanEncoding(valid, replacement);
  std::string out;
  out.reserve(valid.size());
  const char* in = valid.data();
  size_t inLeft = valid.size();
  while (converter.run(in, inLeft, out) != Converter::Stop::Done) {
    out += substitute;
    // Skips the whole character, so "é" in ASCII gives one replacement and not one for each of its
    // two bytes.
    size_t skip = utf8SequenceLength(valid, size_t(in - valid.data()));
    // At least one byte is skipped, so the loop comes to an end.
    if (skip == 0 || skip > inLeft) skip = 1;
    in += skip;
    inLeft -= skip;
    converter.reset();
  }
  return out;
}

}  // namespace framework
