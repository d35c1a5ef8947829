// A 12-megapixel JPEG dropped on an empty photo holder of a shown page, the
// drag events through to the repaint, against opening the same file and
// decoding its image alone (imageManagement::openFile, then getImage for
// the screen).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <memory>
#include <string>

#include "bench/BenchFolder.h"
#include "bench/RatioReporter.h"
#include "editor/cardEditor.h"
#include "elements/elementKinds.h"
#include "images/imageElementKinds.h"
#include "images/imageKinds.h"
#include "images/imageManagement.h"
#include "images/openFile.h"
#include "images/photoElement.h"
#include "model/cardDocument.h"

namespace {

// Times a file drop on a photo holder, from drag enter to a finished repaint, against opening and
// decoding the same JPEG directly. The photo is written once by photoPath. Each drop run gets a
// new shownEditor, since a holder is empty only until its first drop, and both benchmarks reset
// imageManagement with the clock stopped so that an earlier run's image is not found again.
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;

const std::string& photoPath() {
  // The lambda runs on the first call only, so later calls just return the path.
  static const std::string path = [] {
    const std::string folder = bench::freshFolder("editorDrops");
    QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient gradient(0, 0, kPhotoWidth, kPhotoHeight);
    gradient.setColorAt(0, QColor(200, 40, 40));
    gradient.setColorAt(1, QColor(40, 60, 220));
    painter.fillRect(photo.rect(), gradient);
    // Ended before saving, since the painter itself lives until the lambda returns.
    painter.end();
    const std::string file = folder + "/photo.jpg";
    photo.save(QString::fromStdString(file), "JPEG", 90);
    return file;
  }();
  return path;
}

// A shown editor with one empty photo holder on a 600 × 800 page.
struct shownEditor {
  // The card and holder already exist here through their member initialisers. The first layout and
  // paint are finished in this constructor, so they do not count towards the drop.
  shownEditor() {
    card->CreateNew();
    card->adjustPageSize(CoreGraphics::makeSize(600, 800));
    holder->setSizeFromRect(CoreGraphics::makeRect(100, 100, 300, 200));
    card->pages[0]->addElement(holder);
    editor.resize(620, 820);
    editor.myCard(card);
    editor.show();
    QApplication::processEvents();
    editor.repaint();
  }
  void dropPhoto(const QMimeData& data) {
    // The editor is 20 points larger than the page each way. With the page centred at full scale
    // the margin is 10, so this point is (250, 200) on the page, the middle of the 300 × 200
    // holder placed at (100, 100).
    const QPoint at(260, 210);
    // Enter, move and drop follow the order of a real drag, and sendEvent returns only once each
    // has been handled. The events merely point to data, so the caller must keep it alive
    // throughout.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &enter);
    QDragMoveEvent over(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &over);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&editor, &drop);
    // repaint draws at once rather than queueing an update, which brings the painting inside the
    // timed part.
    editor.repaint();
  }
  pageLayout::cardDocumentPtr card = std::make_shared<pageLayout::cardDocument>();
  std::shared_ptr<pageLayout::photoElement> holder = std::make_shared<pageLayout::photoElement>();
  pageLayout::cardEditor editor;
};

void BM_DropPhotoOnHolder(benchmark::State& state) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(photoPath()))});
  for (auto _ : state) {
    state.PauseTiming();
    imageManagement::resetForTests();
    auto shown = std::make_unique<shownEditor>();
    state.ResumeTiming();
    shown->dropPhoto(data);
    benchmark::DoNotOptimize(shown->holder->image);
    state.PauseTiming();
    // The editor is torn down with the clock stopped; left to the end of the scope, its
    // destruction would be timed.
    shown.reset();
    state.ResumeTiming();
  }
}

void BM_OpenAndDecodeAlone(benchmark::State& state) {
  const framework::FolderItemPtr file = framework::FolderItem::create(photoPath());
  for (auto _ : state) {
    state.PauseTiming();
    imageManagement::resetForTests();
    state.ResumeTiming();
    // Both opening and decoding are timed, and so is the release of the reference at the end of
    // each pass. The folder item is made once, ahead of the loop.
    const imageManagement::imageRefPtr reference = imageManagement::openFile(file, "file", false);
    benchmark::DoNotOptimize(reference->getImage(pageLayout::drawMode::editing));
  }
}

}  // namespace

BENCHMARK(BM_DropPhotoOnHolder)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_OpenAndDecodeAlone)->Unit(benchmark::kMillisecond)->Repetitions(5);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  pageLayout::registerElementKinds();
  pageLayout::registerImageKinds();
  pageLayout::registerImageElementKinds();
  // Writes the JPEG now, so that its encoding does not fall into the first benchmark.
  photoPath();
  return bench::runWithRatios(argc, argv, {{"BM_DropPhotoOnHolder", "BM_OpenAndDecodeAlone", 1.2}}, {true});
}
