// The update package checks on a 500 MB file: the streamed HMAC digest
// (updateDocument::createFileSignature) against plain SHA-256 of the same
// file, and the streamed Ed25519ph verification against plain SHA-512
// (QCryptographicHash, read in blocks alike), with the peak memory growth
// of both checks. The file is made in the benchmark's own folder and
// removed at the end.
#include <sys/resource.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/RatioReporter.h"
#include "platform/framework/Digests.h"
#include "services/updateDocument.h"

namespace {

constexpr size_t kFileBytes = 500u * 1024u * 1024u;

std::string& packagePath() {
  static std::string path;
  return path;
}

// The pair is made on the first call and kept for the process, so the signature made in main() and
// the checks in the benchmarks use matching keys.
framework::Ed25519ph::Keypair& keys() {
  static framework::Ed25519ph::Keypair pair = framework::Ed25519ph::generateKeypair();
  return pair;
}

std::string& packageSignature() {
  static std::string signature;
  return signature;
}

// Writes the same 1 MiB block 500 times, which gives exactly kFileBytes; a size that is no
// multiple of the block would be overshot. The stream closes on return, so the bytes are flushed
// before the file is signed or hashed.
void makePackage(const std::string& folder) {
  packagePath() = folder + "/package.deb";
  std::ofstream out(packagePath(), std::ios::binary);
  std::vector<char> block(1 << 20);
  // Keeps bits 13 to 20 of the product as the byte: i = 0 gives 0, i = 1 gives 324027, whose low
  // byte is 187.
  for (size_t i = 0; i < block.size(); ++i) block[i] = char((i * 2654435761u) >> 13);
  for (size_t written = 0; written < kFileBytes; written += block.size())
    out.write(block.data(), std::streamsize(block.size()));
}

QByteArray plainHash(QCryptographicHash::Algorithm algorithm) {
  QFile file(QString::fromStdString(packagePath()));
  file.open(QIODevice::ReadOnly);
  QCryptographicHash hash(algorithm);
  std::vector<char> buffer(1 << 18);
  // Reads 256 KiB at a time, 2000 reads for the whole file; 0 at the end and -1 on an error both
  // end the loop.
  for (qint64 got; (got = file.read(buffer.data(), qint64(buffer.size()))) > 0;)
    hash.addData(QByteArrayView(buffer.data(), got));
  return hash.result();
}

void BM_FileSignature(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(updateDocument::createFileSignature(framework::FolderItem::create(packagePath())));
}

void BM_PlainSHA256(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(plainHash(QCryptographicHash::Sha256));
}

// Needs packageSignature() filled beforehand, which main() does before it runs the benchmarks.
void BM_PackageSignature(benchmark::State& state) {
  for (auto _ : state) {
    const bool ok = framework::Ed25519ph::verifyFile(packagePath(), packageSignature(), keys().publicKey);
    if (!ok) state.SkipWithError("the signature did not verify");
  }
}

void BM_PlainSHA512(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(plainHash(QCryptographicHash::Sha512));
}

// One iteration already goes through the whole file, so each repetition is a single pass.
BENCHMARK(BM_FileSignature)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1);
BENCHMARK(BM_PlainSHA256)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1);
BENCHMARK(BM_PackageSignature)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1);
BENCHMARK(BM_PlainSHA512)->Unit(benchmark::kMillisecond)->Repetitions(3)->Iterations(1);

// The high-water mark of the process, in kilobytes on Linux; it never falls, even after memory is
// freed.
long peakKilobytes() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = bench::freshFolder("updateChecks");
  makePackage(folder);
  updateDocument::setPackageKey("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGH");
  packageSignature() = framework::Ed25519ph::signFile(packagePath(), keys().secretKey);
  // Taken after signing, so that signing does not count as growth, and ahead of the benchmarks,
  // whose own memory could raise the peak.
  const long before = peakKilobytes();
  updateDocument::createFileSignature(framework::FolderItem::create(packagePath()));
  framework::Ed25519ph::verifyFile(packagePath(), packageSignature(), keys().publicKey);
  // A growth of 8192 kilobytes prints as 8.00 MB. The goal is only printed and does not change the
  // exit status.
  std::printf("Peak memory growth of both checks: %.2f MB (goal < 16 MB)\n", double(peakKilobytes() - before) / 1024.0);
  const int result = bench::runWithRatios(
      argc, argv, {{"BM_FileSignature", "BM_PlainSHA256", 1.2}, {"BM_PackageSignature", "BM_PlainSHA512", 1.2}},
      {/*interleaveRepeats=*/true});
  // The benchmarks read the package until here, so the folder goes only after they have run.
  QDir(QString::fromStdString(folder)).removeRecursively();
  return result;
}
