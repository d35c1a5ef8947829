// Replays fuzz inputs when the target is built without libFuzzer: every
// file named, every file in a folder named, and, with --fixture-seeds, the
// image fixture set written into a temporary folder; each input also as a
// few truncations and byte flips of itself. Exits 0 when every input ran.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/ImageFixtures.h"
#include "tests/support/TestSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void collect(const std::string& path, std::vector<std::string>& files) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return;
  if (S_ISREG(info.st_mode)) files.push_back(path);
  if (!S_ISDIR(info.st_mode)) return;
  if (DIR* folder = opendir(path.c_str())) {
    while (dirent* entry = readdir(folder))
      if (entry->d_name[0] != '.') collect(path + "/" + entry->d_name, files);
    closedir(folder);
  }
}

void run(const std::string& bytes) {
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The input, eight truncations and sixteen single-byte flips spread over it.
size_t replay(const std::string& bytes) {
  size_t runs = 1;
  run(bytes);
  for (size_t i = 1; i <= 8 && bytes.size() > 1; ++i, ++runs) run(bytes.substr(0, bytes.size() * i / 9));
  for (size_t i = 0; i < 16 && !bytes.empty(); ++i, ++runs) {
    std::string flipped = bytes;
    const size_t at = (bytes.size() * (2 * i + 1)) / 32;
    flipped[at] = char(flipped[at] ^ (0x55 + i));
    run(flipped);
  }
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files;
  testing_support::TempDir seeds;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--fixture-seeds") {
      testing_support::writeImageFixtures(seeds.path());
      collect(seeds.path(), files);
    } else {
      collect(argument, files);
    }
  }
  size_t runs = 0;
  for (const std::string& file : files) {
    std::fprintf(stderr, "replaying %s\n", file.c_str());  // names the input that breaks
    runs += replay(testing_support::readFile(file));
  }
  std::printf("replayed %zu inputs from %zu files\n", runs, files.size());
  return files.empty() ? 1 : 0;
}
