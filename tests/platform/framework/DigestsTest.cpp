// Digests and signatures: HMAC-SHA-256 against RFC 4231, the streamed file
// form against the one-shot one, Base64 lines, and Ed25519ph signatures of
// files that verify only with the right key and the unchanged content.
#include "platform/framework/Digests.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/framework/Exceptions.h"
#include "tests/support/TestSupport.h"

namespace {

// Binary mode keeps every byte as given, and the stream closes on return, so the file is complete
// before a test reads it.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

}  // namespace

TEST(Digests, HMACMatchesTheStandardAndStreamsFiles) {
  // The message comes first and the key second, and the hexadecimal digits are written in upper
  // case.
  EXPECT_EQ(framework::EncodeHex(framework::HMACSHA256("what do ya want for nothing?", "Jefe")),
            "5BDCC146BF60754E6A042426089575C75A003F089D2739839DEC58B964EC3843");
  testing_support::TempDir dir;
  // The 17 extra bytes keep the length from being a multiple of any usual buffer size, so
  // streaming has to handle a short last block.
  std::string big(5 * 1024 * 1024 + 17, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = char((i * 131) >> 3);
  writeBytes(dir.file("big"), big);
  EXPECT_EQ(framework::HMACSHA256OfFile(dir.file("big"), "key"), framework::HMACSHA256(big, "key"));
  EXPECT_THROW(framework::HMACSHA256OfFile(dir.file("absent"), "key"), framework::IOException);
}

TEST(Digests, Base64IsWrittenInLinesAndReadBack) {
  const std::string bytes(100, '\x5a');
  const std::string text = framework::EncodeBase64(bytes, 76);
  // One hundred bytes become 136 characters: a line of 76, one line break and 60 more. No break
  // follows the last line.
  ASSERT_EQ(text.find('\n'), 76u);
  EXPECT_EQ(text.find('\n', 77), std::string::npos);
  // Thirty-two bytes give 44 characters, which is below the limit of 76.
  EXPECT_EQ(framework::EncodeBase64(std::string(32, 'x'), 76).size(), 44u) << "a digest stays on one line";
  std::string back;
  ASSERT_TRUE(framework::DecodeBase64(text, back));
  EXPECT_EQ(back, bytes);
  EXPECT_FALSE(framework::DecodeBase64("not*base64", back));
}

TEST(Digests, Ed25519phSignaturesVerifyOnlyTheSignedFileUnderItsKey) {
  testing_support::TempDir dir;
  writeBytes(dir.file("package"), std::string(300000, 'p'));
  // Same length and only the last byte differs, so the check has to cover the file to its end.
  writeBytes(dir.file("changed"), std::string(299999, 'p') + "q");
  const auto pair = framework::Ed25519ph::generateKeypair();
  const auto other = framework::Ed25519ph::generateKeypair();
  const std::string signature = framework::Ed25519ph::signFile(dir.file("package"), pair.secretKey);
  struct Case {
    const char* name;
    std::string file;
    std::string signature;
    std::string key;
    bool verifies;
  } cases[] = {
      {"signed file, its key", dir.file("package"), signature, pair.publicKey, true},
      {"changed file", dir.file("changed"), signature, pair.publicKey, false},
      {"another key", dir.file("package"), signature, other.publicKey, false},
      {"empty key", dir.file("package"), signature, "", false},
      {"empty signature", dir.file("package"), "", pair.publicKey, false},
      {"malformed signature", dir.file("package"), "%%%", pair.publicKey, false},
      {"secret key given as the public one", dir.file("package"), signature, pair.secretKey, false},
      {"missing file", dir.file("absent"), signature, pair.publicKey, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Bad keys, bad signatures and a missing file all give false here and raise nothing, so a
    // caller has a single answer to test.
    EXPECT_EQ(framework::Ed25519ph::verifyFile(c.file, c.signature, c.key), c.verifies);
  }
  // Signing is stricter: a public key in place of the secret one raises an exception and gives no
  // signature.
  EXPECT_THROW(framework::Ed25519ph::signFile(dir.file("package"), pair.publicKey),
               framework::InvalidArgumentException);
}
