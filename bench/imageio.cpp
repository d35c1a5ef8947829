// Image files: a thumbnail and a full decode of a 4,000 x 3,000 photo
// (textured, quality 90, orientation 6, written in the run) through the
// program's image source, against libvips doing the same work in process.
// Both sides count the processor time of the whole process, since libvips
// works on threads.
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vips/vips8>

#include "bench/RatioReporter.h"
#include "imageio/imageSourceFactories.h"
#include "platform/imageio/Vips.h"

namespace {

// The first call makes the folder and the photo, and later calls return the same path.
const std::string& photoPath() {
  // Kept for the whole run (never destroyed), so that the clean-up at exit
  // can still name it.
  static const std::string* path = new std::string([] {
    // mkdtemp writes the final name over the X's, so this must be a writable array.
    char folder[] = "/tmp/merrowick-bench-XXXXXX";
    if (!::mkdtemp(folder) || !imageio::ensureVips()) std::abort();
    const std::string file = std::string(folder) + "/photo.jpg";
    vips::VImage xy = vips::VImage::xyz(4000, 3000);
    vips::VImage x = xy.extract_band(0), y = xy.extract_band(1);
    // libvips takes angles in degrees, so x * 0.05 sweeps about 200 degrees across the width. The
    // first band can reach 128 ± 160, and the cast clips it to 0..255.
    vips::VImage texture = ((x * 0.05).sin() * 60 + (y * 0.07).cos() * 60 + ((x + y) * 0.013).sin() * 40 + 128)
                               .bandjoin({(x * y * 0.0001).sin() * 100 + 128, (x * 0.002 + y * 0.03).cos() * 90 + 128})
                               .cast(VIPS_FORMAT_UCHAR)
                               .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    // Orientation 6 makes the stored 4000 x 3000 picture stand upright as 3000 x 4000.
    texture.set(VIPS_META_ORIENTATION, 6);
    texture.jpegsave(file.c_str(), vips::VImage::option()->set("Q", 90));
    // The handler runs only at exit, when the path is already set. The file goes first, since
    // rmdir removes only an empty folder.
    std::atexit([] {
      ::unlink(photoPath().c_str());
      ::rmdir(photoPath().substr(0, photoPath().rfind('/')).c_str());
    });
    return file;
  }());
  return *path;
}

framework::FolderItemPtr photoItem() { return framework::FolderItem::create(photoPath()); }

void BM_ImageSourceThumbnail(benchmark::State& state) {
  for (auto _ : state) {
    CoreGraphics::imagePtr thumbnail = CoreGraphics::createImageSourceWithFile(photoItem())->Thumbnail(0, 512, true);
    // Upright, the photo fits 512 as 384 x 512. A height of 384 would mean the orientation was not
    // applied.
    if (!thumbnail || thumbnail->Height() != 512) state.SkipWithError("no thumbnail");
    benchmark::DoNotOptimize(thumbnail);
  }
}

void BM_VipsThumbnail(benchmark::State& state) {
  for (auto _ : state) {
    // With no height given, libvips fits the picture into 512 x 512 and turns it upright, giving
    // the same 384 x 512.
    vips::VImage thumbnail = vips::VImage::thumbnail(photoPath().c_str(), 512);
    size_t size = 0;
    // libvips works lazily, so writing to memory is what forces the pixels to be computed. The
    // buffer is the caller's to free.
    void* pixels = thumbnail.write_to_memory(&size);
    benchmark::DoNotOptimize(pixels);
    g_free(pixels);
  }
}

void BM_ImageSourceImage(benchmark::State& state) {
  for (auto _ : state) {
    CoreGraphics::imagePtr image = CoreGraphics::createImageSourceWithFile(photoItem())->Image(0);
    // A width of 4000 means the full decode keeps the stored orientation.
    if (!image || image->Width() != 4000) state.SkipWithError("no image");
    benchmark::DoNotOptimize(image);
  }
}

void BM_VipsDecode(benchmark::State& state) {
  for (auto _ : state) {
    // This opens the image without turning it; the pixels are decoded by the write below.
    vips::VImage image = vips::VImage::new_from_file(photoPath().c_str());
    size_t size = 0;
    void* pixels = image.write_to_memory(&size);
    benchmark::DoNotOptimize(pixels);
    g_free(pixels);
  }
}

// Repetitions and process time add "/repeats:5/process_time" to the benchmark's name, which the
// pairs in main must spell exactly.
BENCHMARK(BM_ImageSourceThumbnail)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_VipsThumbnail)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ImageSourceImage)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_VipsDecode)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  // Makes the photo and starts libvips before any timing begins.
  photoPath();
  return bench::runWithRatios(
      argc, argv,
      {{"BM_ImageSourceThumbnail/repeats:5/process_time", "BM_VipsThumbnail/repeats:5/process_time"},
       {"BM_ImageSourceImage/repeats:5/process_time", "BM_VipsDecode/repeats:5/process_time"}});
}
