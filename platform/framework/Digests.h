#pragma once
// Digests and signatures of texts and files: HMAC-SHA-256, Base64 and
// hexadecimal writing, and Ed25519ph (the pre-hashed Ed25519 of RFC 8032)
// signatures. Files are read in blocks, so a file of any size costs the
// same small amount of memory. Texts are bytes (std::string holds them
// unchanged).
#include <string>

namespace framework {

// The 32-byte HMAC-SHA-256 of the message under the key.
std::string HMACSHA256(const std::string& message, const std::string& key);
// The same over a file's whole content; raises IOException when the file
// cannot be opened or read.
std::string HMACSHA256OfFile(const std::string& path, const std::string& key);

// Base64 of the bytes in lines of at most lineLength characters joined by
// "\n" (no line ending after the last); 0 writes one line.
std::string EncodeBase64(const std::string& bytes, int lineLength = 0);
// The bytes of Base64 text (line breaks and other white space skipped);
// false for text that is not Base64.
bool DecodeBase64(const std::string& text, std::string& bytes);
// The bytes as hexadecimal digits, upper case, no separators.
std::string EncodeHex(const std::string& bytes);

namespace Ed25519ph {

// A key pair in Base64: the 32-byte public key and the 64-byte secret key.
struct Keypair {
  std::string publicKey;
  std::string secretKey;
};
Keypair generateKeypair();
// The Base64 signature of the file's content under the secret key; raises
// IOException when the file cannot be read, InvalidArgumentException for a
// key that is not one.
std::string signFile(const std::string& path, const std::string& secretKey);
// True only when the signature (Base64) of the file verifies under the
// public key (Base64). An empty, malformed or wrong key or signature and a
// file that cannot be read all give false.
bool verifyFile(const std::string& path, const std::string& signature, const std::string& publicKey);

}  // namespace Ed25519ph

}  // namespace framework
