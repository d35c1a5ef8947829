/*
 * Converts between property-list objects and the bplist00 binary format. BinaryReader starts from
 * the trailer at the end of the data, which gives the field widths, the object count and the
 * offset table, and then follows references recursively from the top object; bounds checks,
 * budgets and a record of the open containers stop malformed or endlessly unfolding input.
 * BinaryWriter works in two passes: flatten gives each object a number, then write lays the
 * objects out in that order and adds the table and trailer. Reading gives NULL and the first
 * failure's reason when anything is wrong.
 */
#include "platform/corefoundation/PropertyListBinary.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/corefoundation/CFArray.h"
#include "platform/corefoundation/CFData.h"
#include "platform/corefoundation/CFDate.h"
#include "platform/corefoundation/CFDictionary.h"
#include "platform/corefoundation/CFKeyedArchiverUID.h"
#include "platform/corefoundation/CFNumber.h"
#include "platform/corefoundation/CFString.h"
#include "platform/corefoundation/PropertyListIO.h"
#include "platform/corefoundation/PropertyListValues.h"

namespace corefoundation {

namespace plist {

namespace {

constexpr char kHeader[] = "bplist00";
// Leaves out the terminating NUL of kHeader, which is not part of the format.
constexpr size_t kHeaderSize = 8;
constexpr size_t kTrailerSize = 32;
// The most objects one read makes. Writers share equal leaves but not
// containers, so a sound file makes about as many objects as it holds;
// shared containers could otherwise unfold a small file into an endless
// tree.
constexpr uint64_t kMaximumObjectsMade = uint64_t(1) << 20;
constexpr uint64_t kObjectsPerStoredObject = 16;
constexpr uint64_t kObjectsAlwaysAllowed = 4096;
// The most references one read follows, a shared leaf's included: each
// reference takes a place in its container, and a file holds at most one
// reference per byte unless it shares containers.
constexpr uint64_t kReferencesPerStoredByte = 4;
constexpr uint64_t kReferencesAlwaysAllowed = uint64_t(1) << 16;
// The most bytes of text and data one read hands out, a leaf counted once
// for every reference to it: each reference to a data object reads as a
// copy of its own, and each one to a string is converted on its own later,
// so references to one large leaf could otherwise make a small file take
// any amount of memory.
constexpr uint64_t kBytesPerStoredByte = 16;
constexpr uint64_t kBytesAlwaysAllowed = uint64_t(64) << 20;

// The high four bits give the kind and the low four a size or count to be added. kFalse, kTrue and
// kDate are complete bytes.
enum Marker : uint8_t {
  kFalse = 0x08,
  kTrue = 0x09,
  kInteger = 0x10,
  kReal = 0x20,
  kDate = 0x33,
  kData = 0x40,
  kASCIIString = 0x50,
  kUnicodeString = 0x60,
  kUID = 0x80,
  kArray = 0xA0,
  kDictionary = 0xD0,
};

// The bytes 01 2C give 1 * 256 + 44 = 300. At most 8 bytes fit the result; with more, the first
// ones would be shifted out.
uint64_t bigEndian(const uint8_t* p, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

// Borrows the bytes, which must outlive the reader, and serves one read. Once readTrailer has
// succeeded, every later step may rely on the ranges it checked.
class BinaryReader {
 public:
  BinaryReader(const uint8_t* bytes, size_t size, CFOptionFlags options)
      : bytes_(bytes), size_(size), maker_(options) {}

  // The cache holds its own reference to each leaf in it, apart from those handed out with the
  // result.
  ~BinaryReader() { releaseAll(cache_); }

  CFTypeRef read(std::string& why) {
    CFTypeRef result = readTrailer() ? object(top_, 0) : nullptr;
    if (!result) why = why_;
    return result;
  }

 private:
  // Keeps the first reason, which is the most precise one: a general message added by a caller
  // further up does not replace it. Returning false lets a check fail in one expression.
  bool fail(const char* reason) {
    if (why_.empty()) why_ = reason;
    return false;
  }

  bool readTrailer() {
    // The smallest file has the header, one object byte, one offset byte and the trailer: 8 + 1 +
    // 1 + 32 = 42 bytes.
    if (size_ < kHeaderSize + 1 + 1 + kTrailerSize) return fail("the data is too short");
    const uint8_t* t = bytes_ + size_ - kTrailerSize;
    offsetSize_ = t[6];
    refSize_ = t[7];
    count_ = bigEndian(t + 8, 8);
    top_ = bigEndian(t + 16, 8);
    tableOffset_ = bigEndian(t + 24, 8);
    size_t tableSpace = size_ - kTrailerSize;
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return fail("bad sizes in the trailer");
    if (count_ < 1 || top_ >= count_) return fail("bad object count in the trailer");
    if (tableOffset_ <= kHeaderSize || tableOffset_ >= tableSpace) return fail("bad offset table position");
    // Dividing the space, rather than multiplying the count, keeps a huge count from overflowing.
    // It also bounds count_ by the data size before the budgets are computed and the two vectors
    // below are allocated.
    if (count_ > (tableSpace - tableOffset_) / offsetSize_) return fail("the offset table does not fit");
    // A file of 10 objects may make 10 * 16 + 4096 = 4256 objects; large files stop at 1048576.
    budget_ = std::min(kMaximumObjectsMade, count_ * kObjectsPerStoredObject + kObjectsAlwaysAllowed);
    byteBudget_ = uint64_t(size_) * kBytesPerStoredByte + kBytesAlwaysAllowed;
    referenceBudget_ = uint64_t(size_) * kReferencesPerStoredByte + kReferencesAlwaysAllowed;
    cache_.assign(count_, nullptr);
    onPath_.assign(count_, false);
    return true;
  }

  // Needs index below count_, which readTrailer ensures for the top object and children for each
  // reference. An accepted offset lies before the table, so the marker byte there can be read
  // without a further check.
  bool offsetOf(uint64_t index, uint64_t& offset) {
    offset = bigEndian(bytes_ + tableOffset_ + index * offsetSize_, offsetSize_);
    return offset >= kHeaderSize && offset < tableOffset_ ? true : fail("an object offset is out of range");
  }

  // `length` bytes from `pos` lie inside the object area.
  bool fits(uint64_t pos, uint64_t length) {
    // Comparing with the space left avoids the sum pos + length, which could wrap around for a
    // large length.
    return pos <= tableOffset_ && length <= tableOffset_ - pos ? true : fail("an object runs past its data");
  }

  // Counts up to 14 sit in the marker itself. A low half of 15 means that an integer object
  // follows with the count: AF 10 14 starts an array of 20. On success pos is left at the first
  // byte after the count.
  bool readCount(uint64_t& pos, uint8_t low, uint64_t& count) {
    if (low != 0x0F) {
      count = low;
      return true;
    }
    if (!fits(pos, 1)) return false;
    uint8_t marker = bytes_[pos++];
    if ((marker & 0xF0) != kInteger || (marker & 0x0F) > 3) return fail("a bad count");
    size_t width = size_t(1) << (marker & 0x0F);
    if (!fits(pos, width)) return false;
    count = bigEndian(bytes_ + pos, width);
    pos += width;
    return true;
  }

  // Counts `bytes` of text or data against the byte budget.
  bool spend(uint64_t bytes) {
    // spent_ never exceeds byteBudget_, so the subtraction cannot wrap.
    if (bytes > byteBudget_ - spent_) return fail("too much text and data");
    spent_ += bytes;
    return true;
  }

  // Answers a reference the caller owns. Leaves other than data come from the cache when met
  // again; containers are built anew for each reference, which is why made_ is limited as well as
  // followed_.
  CFTypeRef object(uint64_t index, int depth) {
    if (depth > kPropertyListMaximumDepth) return fail("containers are nested too deeply"), nullptr;
    if (++followed_ > referenceBudget_) return fail("too many objects"), nullptr;
    if (CFTypeRef cached = cache_[index]) {
      // A string taken from the cache is charged again, at two bytes for each UTF-16 unit, the
      // same price as on its first reading.
      auto* string = cf_cast<StringObject>(cached);
      if (string && !spend(2 * uint64_t(string->units().size()))) return nullptr;
      return CFRetain(cached);
    }
    // Only containers still being read are marked, so a container may appear twice side by side,
    // but not inside itself.
    if (onPath_[index]) return fail("a container holds itself"), nullptr;
    if (++made_ > budget_) return fail("too many objects"), nullptr;
    uint64_t pos;
    if (!offsetOf(index, pos)) return nullptr;
    uint8_t marker = bytes_[pos++];
    uint8_t type = marker & 0xF0, low = marker & 0x0F;
    if (type == kArray || type == kDictionary) return container(index, pos, marker, depth);
    CFTypeRef value = leaf(pos, type, low);
    // Data is left out of the cache so that each reference gets an object of its own. The cache
    // takes a second reference; the first goes to the caller.
    if (value && type != kData) cache_[index] = CFRetain(value);
    return value;
  }

  CFTypeRef leaf(uint64_t pos, uint8_t type, uint8_t low) {
    switch (type) {
      case 0x00:
        if (low == 0x08 || low == 0x09) return maker_.boolean(low == 0x09);
        return fail("an unknown object"), nullptr;
      case kInteger: return integer(pos, low);
      case kReal: return real(pos, low);
      case 0x30:
        if (low != 3 || !fits(pos, 8)) return fail("a bad date"), nullptr;
        return maker_.date(doubleAt(pos));
      case kData: return data(pos, low);
      case kASCIIString: return asciiString(pos, low);
      case kUnicodeString: return unicodeString(pos, low);
      case kUID: return uid(pos, low);
      default: return fail("an unknown object"), nullptr;
    }
  }

  // The low half is the power of two of the width: 0 to 4 mean 1, 2, 4, 8 and 16 bytes.
  CFTypeRef integer(uint64_t pos, uint8_t low) {
    if (low > 4) return fail("a bad integer"), nullptr;
    size_t width = size_t(1) << low;
    if (!fits(pos, width)) return nullptr;
    if (width == 16) {
      // 128 bits, signed: the signed and the unsigned 64-bit ranges.
      uint64_t high = bigEndian(bytes_ + pos, 8), value = bigEndian(bytes_ + pos + 8, 8);
      if (high == 0) return maker_.unsignedInteger(value);
      // All ones in the high word is the sign extension of a negative number, and the low word
      // must have its top bit set to fit 64 bits: -1 is sixteen FF bytes.
      if (high == ~uint64_t(0) && value >= (uint64_t(1) << 63)) return maker_.integer(int64_t(value));
      return fail(high >> 63 ? "an integer below the signed 64-bit range"
                             : "an integer beyond the unsigned 64-bit range"),
             nullptr;
    }
    // Only the 8-byte form can be negative here; shorter forms are read without a sign, so 11 FF
    // FF gives 65535 and not -1.
    return maker_.integer(int64_t(bigEndian(bytes_ + pos, width)));
  }

  // The caller must have checked that 8 bytes fit. Copying the bits reads the IEEE 754 value
  // without aliasing a double onto an integer.
  double doubleAt(uint64_t pos) {
    uint64_t bits = bigEndian(bytes_ + pos, 8);
    double d;
    std::memcpy(&d, &bits, 8);
    return d;
  }

  CFTypeRef real(uint64_t pos, uint8_t low) {
    if (low == 2 && fits(pos, 4)) {
      uint32_t bits = uint32_t(bigEndian(bytes_ + pos, 4));
      float f;
      std::memcpy(&f, &bits, 4);
      return maker_.real32(f);
    }
    if (low == 3 && fits(pos, 8)) return maker_.real64(doubleAt(pos));
    return fail("a bad real"), nullptr;
  }

  CFTypeRef data(uint64_t pos, uint8_t low) {
    uint64_t count;
    // fits comes before spend and the copy, so a false count is refused before any memory is taken
    // for it.
    if (!readCount(pos, low, count) || !fits(pos, count) || !spend(count)) return nullptr;
    return maker_.data(std::vector<uint8_t>(bytes_ + pos, bytes_ + pos + count));
  }

  CFTypeRef asciiString(uint64_t pos, uint8_t low) {
    uint64_t count;
    // Charged as two bytes a character because the text is held as UTF-16. fits has bounded count
    // by then, so doubling it cannot overflow.
    if (!readCount(pos, low, count) || !fits(pos, count) || !spend(2 * count)) return nullptr;
    std::u16string units;
    units.reserve(count);
    for (uint64_t i = 0; i < count; ++i) {
      uint8_t c = bytes_[pos + i];
      if (c >= 0x80) return fail("a non-ASCII byte in an ASCII string"), nullptr;
      units.push_back(char16_t(c));
    }
    return maker_.string(units);
  }

  CFTypeRef unicodeString(uint64_t pos, uint8_t low) {
    uint64_t count;
    // The count is in UTF-16 units, not bytes, so a surrogate pair counts as two. Testing against
    // half the object area first keeps count * 2 from overflowing.
    if (!readCount(pos, low, count) || count > tableOffset_ / 2 || !fits(pos, count * 2) || !spend(2 * count))
      return nullptr;
    std::u16string units;
    units.reserve(count);
    for (uint64_t i = 0; i < count; ++i) units.push_back(char16_t(bigEndian(bytes_ + pos + 2 * i, 2)));
    return maker_.string(units);
  }

  CFTypeRef uid(uint64_t pos, uint8_t low) {
    // The low half holds the width minus one, unlike the power of two used for integers: 80 means
    // one byte and 83 means four.
    size_t width = size_t(low) + 1;
    if (width > 8 || !fits(pos, width)) return fail("a bad UID"), nullptr;
    uint64_t value = bigEndian(bytes_ + pos, width);
    if (value > UINT32_MAX) return fail("a UID beyond 32 bits"), nullptr;
    return maker_.uid(uint32_t(value));
  }

  // Reads `count` references from pos into the objects they name.
  bool children(uint64_t pos, uint64_t count, int depth, std::vector<CFTypeRef>& out, bool keys) {
    for (uint64_t i = 0; i < count; ++i) {
      uint64_t ref = bigEndian(bytes_ + pos + i * refSize_, refSize_);
      if (ref >= count_) return fail("a reference to no object");
      CFTypeRef child = object(ref, depth + 1);
      if (!child) return false;
      // Stored before the key check, so that a child refused as a key is still released by
      // container with the rest.
      out.push_back(child);
      if (keys && kindOf(child) != Kind::String) return fail("a dictionary key is not a string");
    }
    return true;
  }

  CFTypeRef container(uint64_t index, uint64_t pos, uint8_t marker, int depth) {
    // Stricter by one level than the test in object: a leaf may stand at the maximum depth, but a
    // container, even an empty one, may not.
    if (depth >= kPropertyListMaximumDepth) return fail("containers are nested too deeply"), nullptr;
    uint64_t count;
    bool dictionary = (marker & 0xF0) == kDictionary;
    // A dictionary holds all its key references first and then all its value references, so it
    // needs twice the space: 3 entries with 2-byte references take 12 bytes.
    uint64_t lists = dictionary ? 2 : 1;
    if (!readCount(pos, marker & 0x0F, count)) return nullptr;
    if (count > tableOffset_ / (refSize_ * lists) || !fits(pos, count * refSize_ * lists)) return nullptr;
    onPath_[index] = true;
    std::vector<CFTypeRef> keys, values;
    bool ok = dictionary ? children(pos, count, depth, keys, true) &&
                               children(pos + count * refSize_, count, depth, values, false)
                         : children(pos, count, depth, values, false);
    // Cleared on failure too, and before the result is made, so another reference to this
    // container can be followed later.
    onPath_[index] = false;
    if (!ok) {
      releaseAll(keys);
      releaseAll(values);
      return nullptr;
    }
    return dictionary ? maker_.dictionary(keys, values) : maker_.array(std::move(values));
  }

  const uint8_t* bytes_;
  size_t size_;
  Maker maker_;
  size_t offsetSize_ = 0, refSize_ = 0;
  uint64_t count_ = 0, top_ = 0, tableOffset_ = 0;
  // One slot for each stored object, NULL until a leaf is kept there.
  std::vector<CFTypeRef> cache_;
  std::vector<bool> onPath_;
  // Each pair is a running total and its limit, the limit being set by readTrailer.
  uint64_t made_ = 0, budget_ = 0;
  uint64_t followed_ = 0, referenceBudget_ = 0;
  uint64_t spent_ = 0, byteBudget_ = 0;  // bytes of text and data
  std::string why_;
};

void appendBigEndian(std::vector<uint8_t>& out, uint64_t value, size_t width) {
  for (size_t i = width; i-- > 0;) out.push_back(uint8_t(value >> (8 * i)));
}

// Never answers 3, 5, 6 or 7, although the reader takes any offset or reference width from 1 to 8.
size_t widthFor(uint64_t value) {
  if (value <= 0xFF) return 1;
  if (value <= 0xFFFF) return 2;
  if (value <= 0xFFFFFFFFu) return 4;
  return 8;
}

// 200 becomes 10 C8, 300 becomes 11 01 2C, and -1 becomes 13 followed by eight FF bytes. A
// negative number in a shorter form would be read back as a positive one.
void appendInteger(std::vector<uint8_t>& out, int64_t value) {
  // Negative integers take all 8 bytes; others the fewest of 1, 2, 4, 8.
  size_t width = value < 0 ? 8 : widthFor(uint64_t(value));
  uint8_t low = width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3;
  out.push_back(uint8_t(kInteger | low));
  appendBigEndian(out, uint64_t(value), width);
}

// 15 is the mark for a separate count, so it cannot be stored directly: an array of 14 starts with
// AE, one of 15 with AF 10 0F.
void appendMarker(std::vector<uint8_t>& out, uint8_t type, uint64_t count) {
  if (count < 15) {
    out.push_back(uint8_t(type | count));
    return;
  }
  out.push_back(uint8_t(type | 0x0F));
  appendInteger(out, int64_t(count));
}

void appendDouble(std::vector<uint8_t>& out, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, 8);
  appendBigEndian(out, bits, 8);
}

// Serves one write: objects_ and unique_ are filled by flatten and not emptied afterwards.
class BinaryWriter {
 public:
  std::vector<uint8_t> write(CFTypeRef top) {
    flatten(top);
    // The width must be known before the first container is written, which is why all objects are
    // numbered beforehand. It follows the object count, which is above every index: 256 objects
    // take 2-byte references.
    refSize_ = widthFor(objects_.size());
    std::vector<uint8_t> out(kHeader, kHeader + kHeaderSize);
    std::vector<uint64_t> offsets;
    for (const Flat& flat : objects_) {
      offsets.push_back(out.size());
      if (flat.container)
        appendContainer(out, flat);
      else
        out.insert(out.end(), flat.bytes.begin(), flat.bytes.end());
    }
    uint64_t tableOffset = out.size();
    // Offsets only grow, so the last one decides the width for all of them.
    size_t offsetSize = widthFor(offsets.back());
    for (uint64_t offset : offsets) appendBigEndian(out, offset, offsetSize);
    // The trailer comes to 32 bytes: 6 zeros, the two widths, then the object count, the top
    // object's index and the table position at 8 bytes each. The top index is 0 because flatten
    // numbers the top object first.
    out.insert(out.end(), 6, 0);
    out.push_back(uint8_t(offsetSize));
    out.push_back(uint8_t(refSize_));
    appendBigEndian(out, objects_.size(), 8);
    appendBigEndian(out, 0, 8);
    appendBigEndian(out, tableOffset, 8);
    return out;
  }

 private:
  struct Flat {
    bool container = false;
    uint8_t marker = 0;
    std::vector<uint8_t> bytes;  // a leaf's encoding
    std::vector<uint64_t> refs;  // a container's references (keys, then values)
  };

  // Answers the object's index. A container takes its slot before its children are numbered, so a
  // parent precedes the children first met inside it.
  uint64_t flatten(CFTypeRef value) {
    Kind kind = kindOf(value);
    if (kind != Kind::Array && kind != Kind::Dictionary) return flattenLeaf(value);
    uint64_t index = objects_.size();
    objects_.emplace_back();
    std::vector<uint64_t> refs;
    uint8_t marker = kArray;
    if (kind == Kind::Array) {
      for (CFTypeRef item : static_cast<CFArrayRef>(value)->values()) refs.push_back(flatten(item));
    } else {
      marker = kDictionary;
      std::vector<CFTypeRef> keys, items;
      // Keys and values are collected in one walk, so the key and the value at the same position
      // belong together when they are written as two lists.
      static_cast<CFDictionaryRef>(value)->forEach([&](CFTypeRef k, CFTypeRef v) {
        keys.push_back(k);
        items.push_back(v);
      });
      for (CFTypeRef k : keys) refs.push_back(flatten(k));
      for (CFTypeRef v : items) refs.push_back(flatten(v));
    }
    // The slot is looked up again by index because adding the children may have moved the vector's
    // storage; a reference taken earlier would no longer be valid.
    objects_[index].container = true;
    objects_[index].marker = marker;
    objects_[index].refs = std::move(refs);
    return index;
  }

  // Equal leaves (same encoding) are written once.
  uint64_t flattenLeaf(CFTypeRef value) {
    std::vector<uint8_t> bytes = encodeLeaf(value);
    // The encoding includes the marker, so the integer 1, the real 1.0 and true remain three
    // different objects.
    auto found = unique_.find(bytes);
    if (found != unique_.end()) return found->second;
    uint64_t index = objects_.size();
    unique_.emplace(bytes, index);
    Flat flat;
    flat.bytes = std::move(bytes);
    objects_.push_back(std::move(flat));
    return index;
  }

  static std::vector<uint8_t> encodeLeaf(CFTypeRef value) {
    std::vector<uint8_t> out;
    switch (kindOf(value)) {
      case Kind::String: encodeString(out, static_cast<CFStringRef>(value)->units()); break;
      case Kind::Number: encodeNumber(out, *static_cast<CFNumberRef>(value)); break;
      case Kind::Boolean: out.push_back(CFBooleanGetValue(static_cast<CFBooleanRef>(value)) ? kTrue : kFalse); break;
      case Kind::Date:
        out.push_back(kDate);
        appendDouble(out, CFDateGetAbsoluteTime(static_cast<CFDateRef>(value)));
        break;
      case Kind::Data: {
        const std::vector<uint8_t>& bytes = static_cast<CFDataRef>(value)->bytes();
        appendMarker(out, kData, bytes.size());
        out.insert(out.end(), bytes.begin(), bytes.end());
        break;
      }
      case Kind::UID: {
        uint32_t uid = static_cast<CFKeyedArchiverUIDRef>(value)->value();
        size_t width = widthFor(uid);
        out.push_back(uint8_t(kUID | (width - 1)));
        appendBigEndian(out, uid, width);
        break;
      }
      default: break;  // validated before
    }
    return out;
  }

  // One unit outside ASCII switches the whole string to two bytes a unit. "Hi" becomes 52 48 69
  // and a lone U+00E9 becomes 61 00 E9; an empty string counts as ASCII and is the single byte 50.
  static void encodeString(std::vector<uint8_t>& out, std::u16string_view units) {
    bool ascii = true;
    for (char16_t u : units) ascii = ascii && u < 0x80;
    appendMarker(out, ascii ? kASCIIString : kUnicodeString, units.size());
    for (char16_t u : units) appendBigEndian(out, u, ascii ? 1 : 2);
  }

  static void encodeNumber(std::vector<uint8_t>& out, const NumberObject& number) {
    // 2^63 and above would read back as negative from the 8-byte form.
    if (number.isBeyondSigned()) {  // the 16-byte form, its high word 0
      out.push_back(uint8_t(kInteger | 4));
      appendBigEndian(out, 0, 8);
      appendBigEndian(out, number.unsignedValue(), 8);
    } else if (!number.isFloat()) {
      // Float types are kept apart from integers, so a real with a whole value is not turned into
      // an integer by writing and reading it.
      appendInteger(out, number.integerValue());
    } else if (CFNumberTypeByteSize(number.type()) == 4) {
      float f = float(number.realValue());
      uint32_t bits;
      std::memcpy(&bits, &f, 4);
      out.push_back(uint8_t(kReal | 2));
      appendBigEndian(out, bits, 4);
    } else {
      out.push_back(uint8_t(kReal | 3));
      appendDouble(out, number.realValue());
    }
  }

  void appendContainer(std::vector<uint8_t>& out, const Flat& flat) {
    // refs holds keys and values together, while the format counts entries: 6 references in a
    // dictionary are written as a count of 3.
    size_t count = flat.marker == kDictionary ? flat.refs.size() / 2 : flat.refs.size();
    appendMarker(out, flat.marker, count);
    for (uint64_t ref : flat.refs) appendBigEndian(out, ref, refSize_);
  }

  std::vector<Flat> objects_;
  std::map<std::vector<uint8_t>, uint64_t> unique_;
  size_t refSize_ = 1;
};

}  // namespace

// The size is tested first so that the comparison cannot read past short data.
bool looksBinary(const uint8_t* bytes, size_t size) {
  return size >= kHeaderSize && std::memcmp(bytes, kHeader, kHeaderSize) == 0;
}

// The header is not compared here; looksBinary is the test for it. On success the caller owns the
// result and why is left as it was.
CFTypeRef readBinary(const uint8_t* bytes, size_t size, CFOptionFlags options, std::string& why) {
  BinaryReader reader(bytes, size, options);
  return reader.read(why);
}

std::vector<uint8_t> writeBinary(CFTypeRef value) {
  BinaryWriter writer;
  return writer.write(value);
}

}  // namespace plist

}  // namespace corefoundation
