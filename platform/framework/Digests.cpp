/*
 * Computes HMAC-SHA256 codes with Qt and Ed25519ph file signatures with libsodium, along with the
 * base64 and hex texts that carry such bytes. File functions stream through readBlocks, so memory
 * use does not grow with the file. Keys and signatures cross the interface as base64 and are
 * checked for length once decoded. Each signing function first starts libsodium through
 * ensureSodium.
 */
#include "platform/framework/Digests.h"

#include <fcntl.h>
#include <sodium.h>
#include <unistd.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/framework/Exceptions.h"
#include "platform/framework/ScopeExit.h"

namespace framework {

namespace {

constexpr size_t kBlock = 1 << 18;

// Hands the file's content to `consume` block by block; false when the file
// cannot be opened or read (errno tells why).
bool readBlocks(const std::string& path, const std::function<void(const char*, size_t)>& consume) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ScopeExit closeFile([fd] { ::close(fd); });
  std::vector<char> buffer(kBlock);
  for (;;) {
    // A read may return fewer bytes than asked, so only `got` bytes are handed on. A file of
    // 600000 bytes read in full blocks comes as 262144, 262144 and 75712. An empty file never
    // calls consume and still succeeds.
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      // A signal interrupted the read before any data came; trying again loses nothing.
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    consume(buffer.data(), size_t(got));
  }
}

QByteArray arrayOf(const std::string& bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }

// sodium_init answers 0 the first time, 1 when already started and -1 on failure, so repeated
// calls are fine.
bool ensureSodium() { return sodium_init() >= 0; }

}  // namespace

// The result is the 32 raw bytes of the code, not text; use EncodeHex or EncodeBase64 to show it.
std::string HMACSHA256(const std::string& message, const std::string& key) {
  const QByteArray mac = QMessageAuthenticationCode::hash(arrayOf(message), arrayOf(key), QCryptographicHash::Sha256);
  return mac.toStdString();
}

std::string HMACSHA256OfFile(const std::string& path, const std::string& key) {
  QMessageAuthenticationCode code(QCryptographicHash::Sha256, arrayOf(key));
  // Feeding the blocks in order gives the same code as HMACSHA256 over the whole content, wherever
  // the blocks are cut.
  const bool read = readBlocks(path, [&](const char* data, size_t size) { code.addData(data, qsizetype(size)); });
  if (!read) throw IOException("Unable to read \"" + path + "\": " + std::strerror(errno));
  return code.result().toStdString();
}

// A lineLength of zero or less means one unbroken line. Otherwise newlines stand only between
// lines, never at the end: 75 bytes make 100 characters, which at lineLength 64 become lines of 64
// and 36.
std::string EncodeBase64(const std::string& bytes, int lineLength) {
  const std::string whole = QByteArray(bytes.data(), qsizetype(bytes.size())).toBase64().toStdString();
  if (lineLength <= 0 || whole.size() <= size_t(lineLength)) return whole;
  std::string lines;
  for (size_t at = 0; at < whole.size(); at += size_t(lineLength)) {
    if (at > 0) lines += '\n';
    lines += whole.substr(at, size_t(lineLength));
  }
  return lines;
}

// White space is removed first because the strict decoding stops at any foreign character; this
// lets the wrapped lines of EncodeBase64 be read back. On failure `bytes` is left as it was. Empty
// text decodes to no bytes and counts as success, so callers check the length.
bool DecodeBase64(const std::string& text, std::string& bytes) {
  std::string compact;
  for (char c : text)
    if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
  const auto result = QByteArray::fromBase64Encoding(QByteArray(compact.data(), qsizetype(compact.size())),
                                                     QByteArray::AbortOnBase64DecodingErrors);
  if (result.decodingStatus != QByteArray::Base64DecodingStatus::Ok) return false;
  bytes = result.decoded.toStdString();
  return true;
}

std::string EncodeHex(const std::string& bytes) {
  return QByteArray(bytes.data(), qsizetype(bytes.size())).toHex().toUpper().toStdString();
}

namespace Ed25519ph {

Keypair generateKeypair() {
  if (!ensureSodium()) throw UnsupportedOperationException("The signature library cannot start");
  unsigned char publicKey[crypto_sign_PUBLICKEYBYTES];
  unsigned char secretKey[crypto_sign_SECRETKEYBYTES];
  crypto_sign_keypair(publicKey, secretKey);
  Keypair pair;
  // The 32 key bytes become 44 characters, and the 64 secret bytes below become 88.
  pair.publicKey = EncodeBase64(std::string(reinterpret_cast<char*>(publicKey), sizeof publicKey));
  pair.secretKey = EncodeBase64(std::string(reinterpret_cast<char*>(secretKey), sizeof secretKey));
  sodium_memzero(secretKey, sizeof secretKey);
  return pair;
}

std::string signFile(const std::string& path, const std::string& secretKey) {
  if (!ensureSodium()) throw UnsupportedOperationException("The signature library cannot start");
  std::string key;
  // The length must be checked because libsodium takes a bare pointer and reads
  // crypto_sign_SECRETKEYBYTES from it.
  if (!DecodeBase64(secretKey, key) || key.size() != crypto_sign_SECRETKEYBYTES)
    throw InvalidArgumentException("Not an Ed25519 secret key");
  crypto_sign_state state;
  // The init, update and final calls sign a SHA-512 hash of the content (the "ph" variant). Such a
  // signature does not verify as a plain Ed25519 signature of the same bytes, so both sides must
  // use this form.
  crypto_sign_init(&state);
  const bool read = readBlocks(path, [&](const char* data, size_t size) {
    crypto_sign_update(&state, reinterpret_cast<const unsigned char*>(data), size);
  });
  if (!read) throw IOException("Unable to read \"" + path + "\": " + std::strerror(errno));
  unsigned char signature[crypto_sign_BYTES];
  crypto_sign_final_create(&state, signature, nullptr, reinterpret_cast<const unsigned char*>(key.data()));
  sodium_memzero(key.data(), key.size());
  return EncodeBase64(std::string(reinterpret_cast<char*>(signature), sizeof signature));
}

// Answers false for a malformed key or signature and for an unreadable file as well as for a
// mismatch; unlike signFile it does not tell the caller which.
bool verifyFile(const std::string& path, const std::string& signature, const std::string& publicKey) {
  if (!ensureSodium()) return false;
  std::string key;
  std::string sig;
  if (!DecodeBase64(publicKey, key) || key.size() != crypto_sign_PUBLICKEYBYTES) return false;
  // As with the key, the size is tested before the pointer is passed on, since exactly
  // crypto_sign_BYTES are read.
  if (!DecodeBase64(signature, sig) || sig.size() != crypto_sign_BYTES) return false;
  crypto_sign_state state;
  crypto_sign_init(&state);
  const bool read = readBlocks(path, [&](const char* data, size_t size) {
    crypto_sign_update(&state, reinterpret_cast<const unsigned char*>(data), size);
  });
  if (!read) return false;
  // libsodium answers 0 for a valid signature and -1 otherwise, hence the comparison with 0.
  return crypto_sign_final_verify(&state, reinterpret_cast<unsigned char*>(sig.data()),
                                  reinterpret_cast<const unsigned char*>(key.data())) == 0;
}

}  // namespace Ed25519ph

}  // namespace framework
