// The image elements redrawn. A clip-art graphic tiled over a page, drawn
// with the tile it keeps between drawings, against the same graphic with
// its tile dropped before each drawing (so the tile is rendered again every
// time); and a framed photo drawn for the screen (draw mode 0, its kept
// preview) against the same photo drawn for print (draw mode 2, the
// 12-megapixel picture made in the run, converted at each drawing).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "bench/BenchFolder.h"
#include "bench/ImageReferences.h"
#include "bench/RatioReporter.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "images/graphicElement.h"
#include "images/imageKinds.h"
#include "images/imageRef.h"
#include "images/photoElement.h"

namespace {

// The benchmark's files, in a folder of the temporary folder.
struct benchFiles {
  std::string folder = bench::freshFolder("image-elements");
  std::string path(const std::string& name) const { return folder + "/" + name; }
};

const benchFiles& files() {
  static const benchFiles shared;
  return shared;
}

// A 300 x 200 clip-art picture with some detail.
imageManagement::imageRefPtr clipArt() {
  const std::string path = files().path("clipart.png");
  QImage pixels(300, 200, QImage::Format_ARGB32);
  pixels.fill(Qt::transparent);
  QPainter p(&pixels);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 12; ++i) {
    p.setBrush(QColor::fromHsv(i * 30, 200, 230));
    p.drawEllipse(QPointF(25 + i * 22, 100 + (i % 3) * 30), 24, 40);
  }
  p.end();
  pixels.save(QString::fromStdString(path));
  return bench::referenceOf(path, "library");
}

// A 12-megapixel photo (4000 x 3000) and a frame with an opening.
imageManagement::imageRefPtr bigPhoto() {
  const std::string path = files().path("photo-12mp.jpg");
  QImage pixels(4000, 3000, QImage::Format_RGB32);
  QPainter p(&pixels);
  QLinearGradient sky(0, 0, 4000, 3000);
  sky.setColorAt(0, QColor(40, 100, 200));
  sky.setColorAt(1, QColor(220, 180, 90));
  p.fillRect(pixels.rect(), sky);
  for (int i = 0; i < 40; ++i) p.fillRect(i * 100, 1500 + (i % 7) * 60, 80, 900, QColor::fromHsv(i * 9, 160, 200));
  p.end();
  pixels.save(QString::fromStdString(path), "JPEG", 90);
  return bench::referenceOf(path, "file");
}

CoreGraphics::contextPtr page(int width, int height) {
  CoreGraphics::contextPtr c =
      CoreGraphics::createContext(width, height, RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  c->flipContextCoords();
  return c;
}

void drawTiledGraphic(benchmark::State& state, bool dropTheTile) {
  auto graphic = std::make_shared<pageLayout::graphicElement>();
  graphic->setSizeFromRect(CoreGraphics::makeRect(100, 100, 150, 100));
  graphic->image = clipArt();
  graphic->scaleMode = pageLayout::graphicElement::scaleTile;
  const CoreGraphics::contextPtr c = page(1000, 1400);
  for (auto _ : state) {
    if (dropTheTile) graphic->cachedTile = nullptr;
    pageLayout::paintAttributes a;
    a.scale = 1;
    graphic->Draw(c, a);
  }
}

void BM_TiledGraphicKeptTile(benchmark::State& state) { drawTiledGraphic(state, false); }
void BM_TiledGraphicTileMadeEachTime(benchmark::State& state) { drawTiledGraphic(state, true); }

void drawFramedPhoto(benchmark::State& state, pageLayout::drawMode mode) {
  static const imageManagement::imageRefPtr photo = bigPhoto();
  static const imageManagement::imageRefPtr frame = bench::framePicture(files().path("frame.png"));
  auto holder = std::make_shared<pageLayout::photoElement>();
  holder->setSizeFromRect(CoreGraphics::makeRect(50, 50, 600, 400));
  holder->setPhoto(photo);
  holder->frame = frame;
  photo->retain();  // the holder's own count
  const CoreGraphics::contextPtr c = page(700, 500);
  for (auto _ : state) {
    pageLayout::paintAttributes a;
    a.scale = 1;
    a.drawMode = mode;
    holder->Draw(c, a);
  }
}

void BM_FramedPhotoScreen(benchmark::State& state) { drawFramedPhoto(state, pageLayout::drawMode::editing); }
void BM_FramedPhotoPrint(benchmark::State& state) { drawFramedPhoto(state, pageLayout::drawMode::fullResolution); }

}  // namespace

BENCHMARK(BM_TiledGraphicKeptTile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiledGraphicTileMadeEachTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramedPhotoScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramedPhotoPrint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  pageLayout::registerImageKinds();
  return bench::runWithRatios(argc, argv,
                              {{"BM_TiledGraphicKeptTile", "BM_TiledGraphicTileMadeEachTime"},
                               {"BM_FramedPhotoScreen", "BM_FramedPhotoPrint"}});
}
