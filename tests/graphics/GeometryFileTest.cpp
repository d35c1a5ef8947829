// The saved form through real property-list files, in both formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "bridge/cf/CFDictionary.h"
#include "bridge/cf/CoreFoundation.h"
#include "bridge/cf/CoreFoundationFiles.h"
#include "bridge/cf/WrapperCast.h"
#include "graphics/GeometrySavedForm.h"
#include "platform/corefoundation/CFNumber.h"
#include "tests/graphics/GeometryTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace CoreGraphics;
using geometrytest::bits;
namespace cf = corefoundation;

namespace {

// Core Foundation's own codes for the two property-list formats, passed unchanged to both the
// write and the read.
const int32_t kXML = 100;
const int32_t kBinary = 200;

using geometrytest::kSmallestSubnormal;

// Copies the characters into unsigned bytes, so values above 0x7F compare correctly with the
// patterns built below.
std::vector<uint8_t> fileBytes(const std::string& path) {
  const std::string bytes = testing_support::readFile(path);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// The dictionary a file holds, read back.
CFDictionaryPtr roundTrip(const CFDictionaryPtr& settings, int32_t format, const std::string& path) {
  // An empty error text means the write succeeded. A failure is recorded without stopping, because
  // a function that returns a value cannot use the fatal assertions. The caller therefore checks
  // the returned dictionary for null before using it.
  const auto file = framework::FolderItem::create(path);
  EXPECT_EQ(CoreFoundation::CFTypeWriteToDisk(settings, file, format).toUTF8(), "");
  return CoreFoundation::wrapperCast<CFDictionary>(CoreFoundation::CFTypeReadFromDisk(file, format));
}

CFArrayPtr arrayUnder(const CFDictionaryPtr& d, const char* key) {
  return CoreFoundation::wrapperCast<CFArray>(CoreFoundation::CFValue(d, key, nullptr));
}

// Looks at the first item alone, so the array must not be empty.
cf::CFNumberType typeOfFirstItem(const CFArrayPtr& array) {
  return cf::CFNumberGetType(cf::cf_cast<cf::NumberObject>(array->GetValue(0)));
}

// Whether `pattern` occurs in `bytes`.
bool contains(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& pattern) {
  return std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end()) != bytes.end();
}

// The form a binary property list gives a 4-byte real: marker 0x22 (type 2, length 2 to the power
// 2), then the bits with the highest byte first. For example 0.1f has the bits 3DCCCCCD and
// becomes 22 3D CC CC CD.
std::vector<uint8_t> fourByteReal(float f) {
  const uint32_t b = bits(f);
  return {0x22, uint8_t(b >> 24), uint8_t(b >> 16), uint8_t(b >> 8), uint8_t(b)};
}

}  // namespace

TEST(GeometryFiles, RoundTripsBitForBitThroughXMLAndBinaryFiles) {
  // Declared outside the loop so that the folder lasts for every write and read of the test.
  testing_support::TempDir folder;
  for (const int32_t format : {kXML, kBinary}) {
    const std::string path = folder.file(format == kXML ? "geometry.xml" : "geometry.plist");
    geometrytest::expectRoundTrips(
        [&](const CFArrayPtr& array) {
          // The array travels inside a dictionary, as a value under a key, and is fetched back by
          // the same key. Every case of one format writes to the same path, so each file must be
          // read before the next case is written.
          auto settings = std::make_shared<CFDictionary>();
          CoreFoundation::Value(settings, "geometry") = array;
          const CFDictionaryPtr back = roundTrip(settings, format, path);
          return back ? arrayUnder(back, "geometry") : nullptr;
        },
        format == kXML ? "XML file" : "binary file");
  }
}

// XML stores a real as decimal text with no width, so it comes back as a 64-bit number. The binary
// format records the width in the marker, so a float stays a float.
TEST(GeometryFiles, XMLReadsRealsAs64BitAndBinaryKeepsFourByteReals) {
  testing_support::TempDir folder;
  const CFArrayPtr saved = asCFArray(makeRect(1234.56787f, kSmallestSubnormal, 0.1f, -2.25f));
  for (const int32_t format : {kXML, kBinary}) {
    const std::string path = folder.file(format == kXML ? "types.xml" : "types.plist");
    auto settings = std::make_shared<CFDictionary>();
    CoreFoundation::Value(settings, "drawRect") = saved;
    const CFDictionaryPtr back = roundTrip(settings, format, path);
    ASSERT_NE(back, nullptr) << format;
    EXPECT_EQ(typeOfFirstItem(arrayUnder(back, "drawRect")),
              format == kXML ? cf::kCFNumberFloat64Type : cf::kCFNumberFloat32Type)
        << format;
  }
  // The binary file from the loop is still there, because the folder lives until the end of the
  // test.
  const std::vector<uint8_t> binary = fileBytes(folder.file("types.plist"));
  // Searching the raw bytes proves the width on disk, not just the type after reading. -2.25f, for
  // instance, must appear as 22 C0 10 00 00.
  for (float field : {1234.56787f, kSmallestSubnormal, 0.1f, -2.25f})
    EXPECT_TRUE(contains(binary, fourByteReal(field))) << field;
}

// Builds the file by hand, so the reader is tested without the writer. The array is the top object
// itself, with no dictionary around it.
TEST(GeometryFiles, FourByteRealsOfForeignBinaryFilesReadAsTheExactFloats) {
  const float values[] = {0.1f, 1.0f / 3.0f, -0.0f, kSmallestSubnormal};
  // bplist00: object 0 is an array of objects 1 to 4, each a 4-byte real.
  std::vector<uint8_t> bytes = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xA4, 1, 2, 3, 4};
  // Object 0 starts at 8, right after the eight header bytes. The marker 0xA4 and four one-byte
  // references take 5 bytes, so the reals start at 13, 18, 23 and 28.
  std::vector<uint8_t> offsets = {8};
  for (float v : values) {
    // The offset must be noted before the bytes are appended, since it is the place where the
    // object will begin.
    offsets.push_back(uint8_t(bytes.size()));
    const std::vector<uint8_t> real = fourByteReal(v);
    bytes.insert(bytes.end(), real.begin(), real.end());
  }
  // Taken before the table itself is appended: 28 + 5 = 33. One byte is enough for every offset in
  // so small a file.
  const uint8_t offsetTable = uint8_t(bytes.size());
  bytes.insert(bytes.end(), offsets.begin(), offsets.end());
  // The trailer ends in three 8-byte numbers with the highest byte first: object count, top object
  // and start of the offset table. Each value fits in the last of its eight bytes. The count of 5
  // is the array plus its four reals.
  const uint8_t trailer[32] = {0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               /*offset size*/ 1,
                               /*reference size*/ 1,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               /*objects*/ 5,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               /*top object*/ 0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               0,
                               offsetTable};
  bytes.insert(bytes.end(), std::begin(trailer), std::end(trailer));

  testing_support::TempDir folder;
  const std::string path = folder.file("foreign.plist");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the file is read. Binary mode keeps the bytes from being translated.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

  const CFArrayPtr array = CoreFoundation::wrapperCast<CFArray>(
      CoreFoundation::CFTypeReadFromDisk(framework::FolderItem::create(path), kBinary));
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(typeOfFirstItem(array), cf::kCFNumberFloat32Type);
  const rect r = rectFromCFArray(array);
  // Comparing bits instead of values tells -0.0f from 0.0f, which compare as equal.
  EXPECT_EQ(bits(r.x), bits(values[0]));
  EXPECT_EQ(bits(r.y), bits(values[1]));
  EXPECT_EQ(bits(r.width), bits(values[2]));
  EXPECT_EQ(bits(r.height), bits(values[3]));
}
