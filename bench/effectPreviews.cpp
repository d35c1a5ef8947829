// The effect palette's previews, cold, from a 4,000 × 3,000 photo: its
// reduction to 172 pixels and the "none" icon with the other 17 icons
// through photoEffectEngine.processPreview, against one full render of
// Glow (16) on the photo. Both sides count the processor time of the whole
// process.
#include "bench/EffectPhoto.h"
#include "bench/RatioReporter.h"
#include "images/photoEffectEngine.h"

namespace {

const CoreGraphics::imagePtr& photo() {
  static const CoreGraphics::imagePtr* image = new CoreGraphics::imagePtr(
      std::make_shared<CoreGraphics::image>(coregraphics::CGImageCreateWithQImage(bench::effectPhoto()), false));
  return *image;
}

void BM_PalettePreviews(benchmark::State& state) {
  for (auto _ : state) {
    const CoreGraphics::imagePtr& full = photo();
    const double f = 172.0 / std::max(full->Width(), full->Height());
    CoreGraphics::imagePtr reduced = full->setSize(int32_t(full->Width() * f), int32_t(full->Height() * f), 0);
    for (int32_t effect = 0; effect <= 18; ++effect)
      if (effect != 15) benchmark::DoNotOptimize(photoEffectEngine::processPreview(reduced, effect, false));
  }
}

void BM_FullGlow(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(photoEffectEngine::processImage(photo(), 16, true));
}

BENCHMARK(BM_PalettePreviews)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_FullGlow)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  photo();
  return bench::runWithRatios(argc, argv,
                              {{"BM_PalettePreviews/iterations:1/repeats:5/process_time",
                                "BM_FullGlow/iterations:1/repeats:5/process_time", 0.5}});
}
