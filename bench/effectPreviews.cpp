// The effect palette's previews, cold, from a 4,000 × 3,000 photo: its
// reduction to 172 pixels and the "none" icon with the other 17 icons
// through photoEffectEngine.processPreview; and the palette itself opened
// in its popover for a photo element holding the 12-megapixel photo (its
// screen image already decoded, as for a photo shown on the card, its icon
// cache empty) through the first paint of its visible icons. Both against
// one full render of Glow (16) on the photo; each side counts the processor
// time of the whole process.
#include <QApplication>
#include <QDir>
#include <memory>

#include "bench/EffectPhoto.h"
#include "bench/ImageReferences.h"
#include "bench/RatioReporter.h"
#include "images/photoEffectEngine.h"
#include "images/photoElement.h"
#include "inspector/effectListWindow.h"
#include "platform/framework/ui/PushButton.h"
#include "platform/framework/ui/Window.h"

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

// A window with a button to attach the palette to, and a photo element
// whose photo is the benchmark photo written as a JPEG file.
struct PaletteHost {
  framework::ui::Window window;
  framework::ui::PushButton* button = nullptr;
  std::shared_ptr<pageLayout::photoElement> element = std::make_shared<pageLayout::photoElement>();

  PaletteHost() {
    window.setGeometry(100, 500, 400, 200);
    button = new framework::ui::PushButton("Effects", window.centralWidget());
    button->setGeometry(20, 20, 80, 80);
    window.show();
    const std::string path = QDir::tempPath().toStdString() + "/merrowick-bench-palette-photo.jpg";
    bench::effectPhoto().save(QString::fromStdString(path), "JPEG", 90);
    element->setPhoto(bench::referenceOf(path, "file"));
    element->image->getImage(pageLayout::drawMode::editing);
  }
};

PaletteHost& host() {
  static PaletteHost* made = new PaletteHost;
  return *made;
}

void BM_OpenPalette(benchmark::State& state) {
  PaletteHost& h = host();
  for (auto _ : state) {
    state.PauseTiming();
    h.element->effectIconCache = std::make_shared<framework::Dictionary>();
    state.ResumeTiming();
    auto* palette = new effectListWindow::effectListWindow();
    palette->sPhotoElement = h.element;
    palette->makeList();
    palette->setBehavior(NSPopover::transient);
    palette->showPopover(h.button, NSPopover::maxYEdge);
    QApplication::processEvents();
    palette->nIconView()->repaint();
    state.PauseTiming();
    palette->closePopover(false);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

void BM_FullGlow(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(photoEffectEngine::processImage(photo(), 16, true));
}

BENCHMARK(BM_PalettePreviews)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_OpenPalette)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_FullGlow)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  photo();
  host();
  return bench::runWithRatios(
      argc, argv,
      {{"BM_PalettePreviews/iterations:1/repeats:5/process_time", "BM_FullGlow/iterations:1/repeats:5/process_time",
        0.5},
       {"BM_OpenPalette/iterations:1/repeats:5/process_time", "BM_FullGlow/iterations:1/repeats:5/process_time", 0.5}});
}
