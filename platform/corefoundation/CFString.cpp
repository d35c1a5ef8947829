/*
 * Implements immutable strings held as UTF-16 units, with conversion from and to byte encodings.
 * Incoming bytes go through decode, which yields units or nothing, and the result is stored in a
 * StringObject; outgoing text is read one code point at a time by codePointAt and written by
 * encodeCodePoint. UTF-8, UTF-16 and UTF-32 are handled here, while single-byte encodings use
 * lookup tables built on first use and shared behind a lock. Lone surrogates may live in a string,
 * since UTF-16 input is not checked for pairing, so each encoder decides what to do with them.
 * Lengths, indexes and ranges count UTF-16 units, not characters.
 */
#include "platform/corefoundation/CFString.h"

#include <QString>
#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "platform/corefoundation/ClassRecords.h"
#include "platform/corefoundation/NativeException.h"
#include "platform/framework/TextEncoding.h"
#include "platform/framework/UTF8.h"

namespace corefoundation {

namespace {

// Turns a NULL string into a native exception that names the calling function, so callers can use
// the reference without a further test.
const StringObject& checked(CFStringRef string, const char* function) {
  if (!string) raiseNativeException(kNSInvalidArgumentException, std::string(function) + ": NULL string");
  return *string;
}

// ---- single-byte encodings, through the framework's converter ----------

struct ByteTable {
  // The marker lies above U+10FFFF, the last code point, so it cannot be mistaken for a character.
  std::array<char32_t, 256> toUnicode{};  // 0xFFFFFFFF: no character
  std::unordered_map<char32_t, uint8_t> fromUnicode;
};

// Also serves as the test for whether an encoding outside the Unicode family is supported:
// CFStringGetMaximumSizeForEncoding relies on the empty answer.
std::optional<framework::TextEncoding> singleByteEncoding(CFStringEncoding encoding) {
  switch (encoding) {
    case kCFStringEncodingMacRoman: return framework::TextEncoding::MacRoman;
    case kCFStringEncodingISOLatin1: return framework::TextEncoding::Latin1;
    case kCFStringEncodingWindowsLatin1: return framework::TextEncoding::WindowsLatin1;
    case kCFStringEncodingASCII: return framework::TextEncoding::ASCII;
    default: return std::nullopt;
  }
}

template <class Sink>
bool decodeUTF8(const uint8_t* s, size_t n, Sink&& sink);

// Converts each of the 256 byte values alone to UTF-8 and decodes that again to learn its code
// point. A byte that fails to convert, or yields anything but exactly one code point, keeps the
// no-character marker.
ByteTable buildByteTable(framework::TextEncoding encoding) {
  ByteTable table;
  for (int b = 0; b < 256; ++b) {
    table.toUnicode[size_t(b)] = 0xFFFFFFFF;
    std::optional<std::string> utf8 =
        framework::convertBytes(std::string(1, char(b)), encoding, framework::TextEncoding::UTF8);
    std::u32string decoded;
    if (!utf8 ||
        !decodeUTF8(reinterpret_cast<const uint8_t*>(utf8->data()), utf8->size(),
                    [&decoded](char32_t cp) { decoded.push_back(cp); }) ||
        decoded.size() != 1)
      continue;
    table.toUnicode[size_t(b)] = decoded[0];
    // If two bytes give the same code point, emplace keeps the first, so encoding picks the lower
    // byte value.
    table.fromUnicode.emplace(decoded[0], uint8_t(b));
  }
  return table;
}

// Builds a table on first request and keeps it. The returned reference outlives the lock because
// map entries do not move when others are added, none is removed, and a finished table is only
// read.
const ByteTable& byteTable(framework::TextEncoding encoding) {
  static std::mutex mutex;
  static std::map<framework::TextEncoding, ByteTable> tables;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = tables.find(encoding);
  if (it == tables.end()) it = tables.emplace(encoding, buildByteTable(encoding)).first;
  return it->second;
}

// The ASCII prefix of bytes: those that are their own UTF-16 units.
size_t asciiPrefix(const uint8_t* bytes, size_t n) {
  size_t ascii = 0;
  while (ascii < n && bytes[ascii] < 0x80) ++ascii;
  return ascii;
}

// ---- decoding -----------------------------------------------------------

// Calls sink with each code point; false for bytes that are no strict UTF-8.
template <class Sink>
bool decodeUTF8(const uint8_t* s, size_t n, Sink&& sink) {
  size_t i = 0;
  while (i < n) {
    uint8_t c = s[i];
    if (c < 0x80) {
      sink(char32_t(c));
      ++i;
      continue;
    }
    size_t extra;
    char32_t cp;
    // The smallest code point that needs this many bytes; anything below it was written in an
    // overlong form.
    char32_t min;
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
      min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
      min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
      min = 0x10000;
    } else
      return false;
    for (size_t k = 1; k <= extra; ++k) {
      // Covers a sequence cut off by the end of the input as well as a byte that is not of the
      // form 10xxxxxx.
      if (i + k >= n || (s[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Rejects overlong forms such as C0 80, which would give 0 where two bytes need at least 0x80,
    // values past the Unicode range, and encoded surrogates.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    sink(cp);
    i += extra + 1;
  }
  return true;
}

// Finds the byte order for the encodings that do not name one, and moves s and n past a mark if
// there is one. For example, FE FF 00 41 with unit 2 sets bigEndian and leaves 00 41. False means
// the length is no multiple of the unit. Empty input is accepted and stays in host order.
bool bomOrHostOrder(const uint8_t*& s, size_t& n, size_t unit, bool& bigEndian, bool external) {
  bigEndian = false;  // host order (little-endian)
  if (n % unit) return false;
  if (n >= unit) {
    if (unit == 2 && s[0] == 0xFE && s[1] == 0xFF) {
      bigEndian = true;
      s += 2;
      n -= 2;
    } else if (unit == 2 && s[0] == 0xFF && s[1] == 0xFE) {
      s += 2;
      n -= 2;
    } else if (unit == 4 && s[0] == 0 && s[1] == 0 && s[2] == 0xFE && s[3] == 0xFF) {
      bigEndian = true;
      s += 4;
      n -= 4;
    } else if (unit == 4 && s[0] == 0xFF && s[1] == 0xFE && s[2] == 0 && s[3] == 0) {
      s += 4;
      n -= 4;
    } else if (external)
      bigEndian = true;  // an external representation without a mark is big-endian
  }
  return true;
}

// Does not look at surrogate pairing, so unpaired surrogates enter the string as they are.
bool decodeUTF16(const uint8_t* s, size_t n, bool bigEndian, std::u16string& out) {
  if (n % 2) return false;
  out.reserve(out.size() + n / 2);
  for (size_t i = 0; i < n; i += 2)
    out.push_back(bigEndian ? char16_t((s[i] << 8) | s[i + 1]) : char16_t((s[i + 1] << 8) | s[i]));
  return true;
}

bool decodeUTF32(const uint8_t* s, size_t n, bool bigEndian, std::u32string& out) {
  if (n % 4) return false;
  for (size_t i = 0; i < n; i += 4) {
    char32_t cp = bigEndian
                      ? (char32_t(s[i]) << 24) | (char32_t(s[i + 1]) << 16) | (char32_t(s[i + 2]) << 8) | s[i + 3]
                      : (char32_t(s[i + 3]) << 24) | (char32_t(s[i + 2]) << 16) | (char32_t(s[i + 1]) << 8) | s[i];
    // Unlike the UTF-16 path, a surrogate value is an error here, because a UTF-32 unit must be a
    // whole character.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    out.push_back(cp);
  }
  return true;
}

void appendUTF16(char32_t cp, std::u16string& out) {
  if (cp < 0x10000) {
    out.push_back(char16_t(cp));
  } else {
    // Splits the 20 bits left after the subtraction into two halves of ten. For U+1F600 that
    // leaves 0xF600: the upper half 0x3D gives D83D and the lower half 0x200 gives DE00.
    cp -= 0x10000;
    out.push_back(char16_t(0xD800 + (cp >> 10)));
    out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
  }
}

std::u16string toUTF16(const std::u32string& cps) {
  std::u16string out;
  // Only a lower bound: each code point above U+FFFF takes two units.
  out.reserve(cps.size());
  for (char32_t cp : cps) appendUTF16(cp, out);
  return out;
}

// Answers nothing for malformed bytes and for unsupported encodings alike; there is no partial
// result. The external flag says that the bytes are a stored representation, which affects UTF-8
// marks and the default order of unmarked UTF-16 and UTF-32.
std::optional<std::u16string> decode(const uint8_t* bytes, size_t n, CFStringEncoding encoding, bool external) {
  std::u32string cps;
  switch (encoding) {
    case kCFStringEncodingUTF8:
      // Without the external flag the three mark bytes are decoded like other text and become
      // U+FEFF in the string.
      if (external && n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        bytes += 3;
        n -= 3;
      }
      {
        // ASCII bytes are their own code units.
        const size_t ascii = asciiPrefix(bytes, n);
        std::u16string units(bytes, bytes + ascii);
        if (ascii == n) return units;
        // Decoding goes on behind the ASCII prefix, and each code point is appended to the units
        // already there.
        if (!decodeUTF8(bytes + ascii, n - ascii, [&units](char32_t cp) { appendUTF16(cp, units); }))
          return std::nullopt;
        return units;
      }
    case kCFStringEncodingUTF16:
    case kCFStringEncodingUTF16BE:
    case kCFStringEncodingUTF16LE: {
      // With an encoding that names its order, a leading mark is not looked for and stays in the
      // text as a character. For plain UTF-16 the value set here is replaced by bomOrHostOrder.
      bool bigEndian = encoding == kCFStringEncodingUTF16BE;
      if (encoding == kCFStringEncodingUTF16 && !bomOrHostOrder(bytes, n, 2, bigEndian, external)) return std::nullopt;
      std::u16string units;
      if (!decodeUTF16(bytes, n, bigEndian, units)) return std::nullopt;
      return units;
    }
    case kCFStringEncodingUTF32:
    case kCFStringEncodingUTF32BE:
    case kCFStringEncodingUTF32LE: {
      bool bigEndian = encoding == kCFStringEncodingUTF32BE;
      if (encoding == kCFStringEncodingUTF32 && !bomOrHostOrder(bytes, n, 4, bigEndian, external)) return std::nullopt;
      if (!decodeUTF32(bytes, n, bigEndian, cps)) return std::nullopt;
      return toUTF16(cps);
    }
    default: break;
  }
  std::optional<framework::TextEncoding> single = singleByteEncoding(encoding);
  if (!single) return std::nullopt;
  const ByteTable& table = byteTable(*single);
  std::u16string units;
  units.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    char32_t cp = table.toUnicode[bytes[i]];
    // One byte without a character fails the whole conversion; no replacement is put in.
    if (cp == 0xFFFFFFFF) return std::nullopt;
    appendUTF16(cp, units);
  }
  return units;
}

// ---- encoding -----------------------------------------------------------

// The code point starting at units[i]; `width` gets 1 or 2. Unpaired
// surrogates are answered as themselves.
char32_t codePointAt(std::u16string_view units, size_t i, size_t end, size_t& width) {
  char16_t u = units[i];
  width = 1;
  // A pair is joined only if both halves lie before end. A range that stops between them sees the
  // high half as a lone surrogate.
  if (u >= 0xD800 && u <= 0xDBFF && i + 1 < end) {
    char16_t v = units[i + 1];
    if (v >= 0xDC00 && v <= 0xDFFF) {
      width = 2;
      // Reverses the split in appendUTF16: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(v) - 0xDC00);
    }
  }
  return u;
}

bool isSurrogate(char32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// Writes the low `bytes` bytes of the value in the order asked for: 0x20AC in two bytes is 20 AC
// big-endian and AC 20 little-endian.
void appendUnit(uint32_t value, size_t bytes, bool bigEndian, std::string& out) {
  for (size_t k = 0; k < bytes; ++k) {
    size_t shift = bigEndian ? (bytes - 1 - k) * 8 : k * 8;
    out.push_back(char((value >> shift) & 0xFF));
  }
}

// Appends one character in the encoding; false when it has no code there.
bool encodeCodePoint(char32_t cp, size_t width, const char16_t* units, CFStringEncoding encoding, std::string& out) {
  switch (encoding) {
    case kCFStringEncodingUTF8:
      // A surrogate arrives here only when it is unpaired, since codePointAt joins pairs, and
      // UTF-8 has no form for it.
      if (isSurrogate(cp)) return false;
      framework::appendUTF8(out, cp);
      return true;
    case kCFStringEncodingUTF16:
    case kCFStringEncodingUTF16LE:
    case kCFStringEncodingUTF16BE:
      // Copies the original units instead of using cp, so lone surrogates survive a trip through
      // UTF-16. Plain UTF-16 is written little-endian and without a mark; CFStringGetBytes adds
      // the mark itself.
      for (size_t k = 0; k < width; ++k) appendUnit(units[k], 2, encoding == kCFStringEncodingUTF16BE, out);
      return true;
    case kCFStringEncodingUTF32:
    case kCFStringEncodingUTF32LE:
    case kCFStringEncodingUTF32BE:
      if (isSurrogate(cp)) return false;
      appendUnit(cp, 4, encoding == kCFStringEncodingUTF32BE, out);
      return true;
    default: break;
  }
  std::optional<framework::TextEncoding> single = singleByteEncoding(encoding);
  if (!single) return false;
  const ByteTable& table = byteTable(*single);
  // The lookup is exact: a character missing from the table is reported to the caller, not
  // replaced by a similar one.
  auto it = table.fromUnicode.find(cp);
  if (it == table.fromUnicode.end()) return false;
  out.push_back(char(it->second));
  return true;
}

bool knownEncoding(CFStringEncoding encoding) { return CFStringGetMaximumSizeForEncoding(1, encoding) != kCFNotFound; }

// The whole range encoded; nothing when a character has no code.
std::optional<std::string> encodeAll(std::u16string_view units, CFStringEncoding encoding) {
  std::string out;
  out.reserve(units.size());
  const bool utf8 = encoding == kCFStringEncodingUTF8;
  for (size_t i = 0, width = 0; i < units.size(); i += width) {
    // Shortcut for ASCII, where the unit is also the UTF-8 byte. The width must be set before
    // continue, because the loop step adds it to i.
    if (utf8 && units[i] < 0x80) {
      out.push_back(char(units[i]));
      width = 1;
      continue;
    }
    char32_t cp = codePointAt(units, i, units.size(), width);
    if (!encodeCodePoint(cp, width, units.data() + i, encoding, out)) return std::nullopt;
  }
  return out;
}

// Four units at a time, each word mixed in with one multiplication, so that
// the cost grows with a quarter of the length.
CFHashCode hashUnits(std::u16string_view units) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  const char16_t* data = units.data();
  const size_t n = units.size();
  // The length goes into the seed because short tails are padded with zeros: without it, "A" and
  // "A" followed by a zero unit would hash alike.
  uint64_t h = 0xCBF29CE484222325ULL ^ (uint64_t(n) * kMultiplier);
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    uint64_t word;
    // memcpy reads the four units as one word without depending on their alignment. With 6 units
    // the loop runs once and leaves 2 for the tail.
    std::memcpy(&word, data + i, sizeof word);
    h = (h ^ word) * kMultiplier;
    // Multiplication carries changes only towards the high bits; the shift brings them back down
    // before the next word.
    h ^= h >> 29;
  }
  uint64_t tail = 0;
  if (i < n) std::memcpy(&tail, data + i, (n - i) * sizeof(char16_t));
  // This step also runs when no units are left, with a tail of zero, so every length takes the
  // same path.
  h = (h ^ tail) * kMultiplier;
  return CFHashCode(h ^ (h >> 32));
}

}  // namespace

// For objects allocated by the operator new that takes a Length, where the units share the
// object's block. They are not filled in here and belong to that block, hence ownsUnits_ is false.
StringObject::StringObject(Length length)
    : CFObject(&stringClass(), kCFStringTypeID), units_(trailingUnits()), length_(length.units), ownsUnits_(false) {}

// Keeps the units in an array of their own, which the destructor frees; the object itself can then
// come from the plain operator new.
StringObject::StringObject(std::u16string_view units)
    : CFObject(&stringClass(), kCFStringTypeID), units_(nullptr), length_(units.size()), ownsUnits_(true) {
  auto* copy = new char16_t[units.size()];
  std::copy(units.begin(), units.end(), copy);
  units_ = copy;
}

StringObject::~StringObject() {
  if (ownsUnits_) delete[] units_;
}

void* StringObject::operator new(size_t size) { return smallblocks::allocate(size); }

void* StringObject::operator new(size_t size, Length length) {
  // Makes one block for the object and its units together; 5 units add 10 bytes. The Length given
  // here must match the one given to the constructor.
  return smallblocks::allocate(size + length.units * sizeof(char16_t));
}

// The counterpart of the operator new with a Length: C++ calls it to give the block back if the
// constructor throws.
void StringObject::operator delete(void* block, Length) { smallblocks::deallocate(block); }

void StringObject::operator delete(void* block) { smallblocks::deallocate(block); }

StringObject* StringObject::create(std::u16string_view units) {
  // The units are written straight into the new object by the callback, so no temporary buffer is
  // needed.
  return create(units.size(), [units](char16_t* out) { std::copy(units.begin(), units.end(), out); });
}

// Unlike encodeAll, this conversion cannot fail on the text, which suits descriptions and paths
// but may not round-trip a string with lone surrogates.
std::string StringObject::utf8() const {
  const std::u16string_view all = units();
  std::string out;
  out.reserve(all.size());
  for (size_t i = 0, width = 0; i < all.size(); i += width) {
    char32_t cp = codePointAt(all, i, all.size(), width);
    framework::appendUTF8(out, cp);  // a lone surrogate becomes U+FFFD
  }
  return out;
}

// The cast is unchecked, so the caller must already know that the other object is a string.
bool StringObject::isEqual(const CFObject& other) const {
  return units() == static_cast<const StringObject&>(other).units();
}

CFHashCode StringObject::hash() const {
  // The acquire load pairs with the release store below: a thread that sees the flag set also sees
  // the hash. A separate flag is used so that 0 can be a real hash value.
  if (hashed_.load(std::memory_order_acquire)) return hash_.load(std::memory_order_relaxed);
  const CFHashCode h = hashUnits(units());
  // Threads that arrive together may each compute the hash, but they store the same value because
  // the units do not change. The value must be stored before the flag.
  hash_.store(h, std::memory_order_relaxed);
  hashed_.store(true, std::memory_order_release);
  return h;
}

CFTypeID CFStringGetTypeID() { return kCFStringTypeID; }

CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cStr, CFStringEncoding encoding) {
  if (!cStr) raiseNativeException(kNSInvalidArgumentException, "CFStringCreateWithCString: NULL C string");
  // strlen ends the text at the first zero byte, so text that contains zero bytes has to go
  // through CFStringCreateWithBytes with its length.
  return CFStringCreateWithBytes(alloc, reinterpret_cast<const uint8_t*>(cStr), CFIndex(std::strlen(cStr)), encoding,
                                 false);
}

CFStringRef CFStringCreateWithBytes(CFAllocatorRef, const uint8_t* bytes, CFIndex numBytes, CFStringEncoding encoding,
                                    bool isExternalRepresentation) {
  // A null pointer is accepted together with a count of 0 and gives the same result as any other
  // empty input.
  if (numBytes < 0 || (!bytes && numBytes > 0))
    raiseNativeException(kNSInvalidArgumentException, "CFStringCreateWithBytes: bad byte range");
  static const uint8_t empty = 0;
  // Gives the code below a real address to work with; with a count of 0 the byte is never read.
  if (!bytes) bytes = &empty;
  const size_t n = size_t(numBytes);
  // Pure ASCII is widened directly into the new object, without the temporary string that decode
  // returns. A UTF-8 mark is not ASCII, so marked text always reaches decode.
  if (encoding == kCFStringEncodingUTF8 && asciiPrefix(bytes, n) == n)
    return StringObject::create(n, [bytes, n](char16_t* out) { std::copy(bytes, bytes + n, out); });
  std::optional<std::u16string> units = decode(bytes, n, encoding, isExternalRepresentation);
  // Null tells the caller that the bytes do not fit the encoding or that the encoding is
  // unsupported, whereas a bad byte range raises.
  return units ? StringObject::create(*units) : nullptr;
}

CFStringRef CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* chars, CFIndex numChars) {
  // The units themselves are not checked, so unpaired surrogates are accepted.
  if (numChars < 0 || (!chars && numChars > 0))
    raiseNativeException(kNSInvalidArgumentException, "CFStringCreateWithCharacters: bad character range");
  return StringObject::create(std::u16string_view(chars ? chars : u"", size_t(numChars)));
}

// Makes a new object with its own units, not another reference to the same one.
CFStringRef CFStringCreateCopy(CFAllocatorRef, CFStringRef string) {
  return StringObject::create(checked(string, "CFStringCreateCopy").units());
}

// A character above U+FFFF counts as two, so a string holding only U+1F600 has length 2.
CFIndex CFStringGetLength(CFStringRef string) { return CFIndex(checked(string, "CFStringGetLength").units().size()); }

UniChar CFStringGetCharacterAtIndex(CFStringRef string, CFIndex index) {
  const std::u16string_view units = checked(string, "CFStringGetCharacterAtIndex").units();
  if (index < 0 || size_t(index) >= units.size())
    raiseNativeException(kNSRangeException, "CFStringGetCharacterAtIndex: index out of bounds");
  // This may be one half of a surrogate pair.
  return units[size_t(index)];
}

void CFStringGetCharacters(CFStringRef string, CFRange range, UniChar* buffer) {
  const std::u16string_view units = checked(string, "CFStringGetCharacters").units();
  // A range may end exactly at the length, so an empty range at the end is valid.
  if (range.location < 0 || range.length < 0 || size_t(range.location + range.length) > units.size())
    raiseNativeException(kNSRangeException, "CFStringGetCharacters: range out of bounds");
  // Writes range.length units and no terminator; the buffer must have room for them.
  std::copy_n(units.begin() + range.location, range.length, buffer);
}

CFIndex CFStringGetMaximumSizeForEncoding(CFIndex length, CFStringEncoding encoding) {
  switch (encoding) {
    // Three bytes per unit are enough: a single unit needs at most three, and a surrogate pair
    // needs four for its two units. None of the sizes here includes a byte-order mark or a
    // terminator.
    case kCFStringEncodingUTF8: return length * 3;
    case kCFStringEncodingUTF16:
    case kCFStringEncodingUTF16BE:
    case kCFStringEncodingUTF16LE: return length * 2;
    case kCFStringEncodingUTF32:
    case kCFStringEncodingUTF32BE:
    case kCFStringEncodingUTF32LE: return length * 4;
    default: return singleByteEncoding(encoding) ? length : kCFNotFound;
  }
}

// All or nothing: on a false answer the buffer is left untouched, whether a character had no code
// or the room was too small.
bool CFStringGetCString(CFStringRef string, char* buffer, CFIndex bufferSize, CFStringEncoding encoding) {
  const std::u16string_view units = checked(string, "CFStringGetCString").units();
  if (!buffer || bufferSize <= 0) return false;
  std::optional<std::string> bytes = encodeAll(units, encoding);
  // The extra 1 is for the terminator, so "abc" in UTF-8 needs a bufferSize of at least 4.
  if (!bytes || CFIndex(bytes->size()) + 1 > bufferSize) return false;
  std::memcpy(buffer, bytes->data(), bytes->size());
  buffer[bytes->size()] = '\0';
  return true;
}

// Answers how many UTF-16 units were converted, while usedBufLen gets the number of bytes. With a
// null buffer nothing is written and maxBufLen is ignored, so a first call can measure the size.
// Example: "a" and U+1F600 to ASCII with lossByte '?' give 2 bytes used and 3 units converted.
CFIndex CFStringGetBytes(CFStringRef string, CFRange range, CFStringEncoding encoding, uint8_t lossByte,
                         bool isExternalRepresentation, uint8_t* buffer, CFIndex maxBufLen, CFIndex* usedBufLen) {
  const std::u16string_view units = checked(string, "CFStringGetBytes").units();
  if (range.location < 0 || range.length < 0 || size_t(range.location + range.length) > units.size())
    raiseNativeException(kNSRangeException, "CFStringGetBytes: range out of bounds");
  CFIndex used = 0;
  CFIndex converted = 0;
  if (!knownEncoding(encoding)) {
    if (usedBufLen) *usedBufLen = 0;
    return 0;
  }
  std::string piece;
  // The mark counts as bytes used but not as units converted, and it is left out if the buffer
  // cannot hold it. The explicit lengths are needed because the UTF-32 mark contains zero bytes.
  if (isExternalRepresentation && (encoding == kCFStringEncodingUTF16 || encoding == kCFStringEncodingUTF32)) {
    // A byte-order mark in host order.
    piece = encoding == kCFStringEncodingUTF16 ? std::string("\xFF\xFE", 2) : std::string("\xFF\xFE\0\0", 4);
    if (buffer && CFIndex(piece.size()) > maxBufLen) piece.clear();
    if (buffer) std::memcpy(buffer, piece.data(), piece.size());
    used += CFIndex(piece.size());
  }
  const size_t end = size_t(range.location + range.length);
  const bool utf8 = encoding == kCFStringEncodingUTF8;
  for (size_t i = size_t(range.location), width = 0; i < end; i += width) {
    if (utf8 && units[i] < 0x80) {
      width = 1;
      if (buffer && used + 1 > maxBufLen) break;
      if (buffer) buffer[used] = uint8_t(units[i]);
      ++used;
      ++converted;
      continue;
    }
    // Passing the end of the range, not of the string, keeps a pair from being read past what the
    // caller asked for.
    char32_t cp = codePointAt(units, i, end, width);
    piece.clear();
    if (!encodeCodePoint(cp, width, units.data() + i, encoding, piece)) {
      // With a lossByte of 0 the conversion stops at the first character without a code, and the
      // caller sees a count smaller than range.length. Otherwise that one byte replaces the whole
      // character, even a surrogate pair.
      if (!lossByte) break;
      piece.assign(1, char(lossByte));
    }
    // Tested before copying, so a character is written whole or not at all, and a later call can
    // go on from the first unconverted unit.
    if (buffer && used + CFIndex(piece.size()) > maxBufLen) break;
    if (buffer) std::memcpy(buffer + used, piece.data(), piece.size());
    used += CFIndex(piece.size());
    converted += CFIndex(width);
  }
  if (usedBufLen) *usedBufLen = used;
  return converted;
}

CFComparisonResult CFStringCompare(CFStringRef a, CFStringRef b, CFOptionFlags compareOptions) {
  const std::u16string_view x = checked(a, "CFStringCompare").units();
  const std::u16string_view y = checked(b, "CFStringCompare").units();
  int result;
  if (compareOptions & kCFCompareCaseInsensitive) {
    // Case folding is left to Qt and does not depend on the locale.
    result = QString::compare(QString::fromUtf16(x.data(), qsizetype(x.size())),
                              QString::fromUtf16(y.data(), qsizetype(y.size())), Qt::CaseInsensitive);
  } else {
    // Orders by unit value, not by code point: U+1F600 starts with D83D and so sorts before
    // U+FF5E.
    result = x.compare(y);
  }
  return result < 0 ? kCFCompareLessThan : result > 0 ? kCFCompareGreaterThan : kCFCompareEqualTo;
}

CFStringRef CFStringCreateWithUTF8(const std::string& utf8) {
  // The length is passed along, so zero bytes inside the text are kept. Malformed UTF-8 gives
  // null.
  return CFStringCreateWithBytes(nullptr, reinterpret_cast<const uint8_t*>(utf8.data()), CFIndex(utf8.size()),
                                 kCFStringEncodingUTF8, false);
}

// Accepts NULL and answers an empty string, unlike the functions that go through checked.
std::string CFStringGetUTF8(CFStringRef string) { return string ? string->utf8() : std::string(); }

// Equal text gives the same object each time, so the results can be compared by pointer. The lock
// is held from lookup to insertion, otherwise two threads could create two objects for one text.
CFStringRef CFStringMakeConstant(const char* utf8) {
  static std::mutex mutex;
  // Never destroyed: the constants live for the whole process.
  static auto& constants = *new std::unordered_map<std::string, CFStringRef>();
  std::lock_guard<std::mutex> lock(mutex);
  auto it = constants.find(utf8);
  if (it != constants.end()) return it->second;
  CFStringRef string = CFStringCreateWithUTF8(utf8);
  // Text that is not valid UTF-8 becomes an empty string instead of null, and it is remembered
  // under its own bytes like any other constant.
  if (!string) string = StringObject::create(std::u16string_view());
  // Done before the string is stored or returned, so no caller gets it in its ordinary state.
  string->makePermanent();
  constants.emplace(utf8, string);
  return string;
}

}  // namespace corefoundation
