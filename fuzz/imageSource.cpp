// Fuzz target: any bytes as an image file. The source, its count, the
// properties, the first image and a 64-pixel thumbnail each give a value
// or nil; nothing may crash or hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "imageio/imageSourceFactories.h"

namespace {

const std::string& inputPath() {
  // Kept for the whole run (never destroyed), so that the clean-up at exit
  // can still name it.
  static const std::string* path = new std::string([] {
    char folder[] = "/tmp/merrowick-fuzz-XXXXXX";
    if (!::mkdtemp(folder)) std::abort();
    std::atexit([] {
      ::unlink(inputPath().c_str());
      ::rmdir(inputPath().substr(0, inputPath().rfind('/')).c_str());
    });
    return std::string(folder) + "/input.jpg";
  }());
  return *path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = inputPath();
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return 0;
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);
  CoreGraphics::imageSourcePtr source = CoreGraphics::createImageSourceWithFile(framework::FolderItem::create(path));
  if (!source) return 0;
  const int32_t count = source->Count();
  CoreGraphics::imagePtr image = source->Image(0);
  if (image && (image->Width() <= 0 || image->Height() <= 0)) std::abort();
  CoreGraphics::imagePtr thumbnail = source->Thumbnail(0, 64, true);
  if (thumbnail && (thumbnail->Width() > 64 || thumbnail->Height() > 64)) std::abort();
  if (count == 0 && (image || thumbnail)) std::abort();
  return 0;
}
