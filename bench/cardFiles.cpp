// The card window's document flow on a one-fold card with 30 elements, four
// of them 3000 × 2000 photos: opening its package against opening the card
// alone, opening its compressed card (an import into the library) against
// unpacking plus opening, and exporting it as PDF against the print
// operation alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/mainWindow.h"
#include "bench/BenchFolder.h"
#include "bench/GradientPhoto.h"
#include "bench/RatioReporter.h"
#include "bridge/cocoa/Mervane2015Archive.h"
#include "bridge/cocoa/NSPrintOperation.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "elements/elementKinds.h"
#include "elements/squarePiece.h"
#include "images/imageElementKinds.h"
#include "images/imageKinds.h"
#include "images/openFile.h"
#include "images/photoElement.h"
#include "model/cardSetup.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/FileDialog.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/framework/web/WebEngineProcess.h"
#include "platform/native/Foundation.h"
#include "platform/native/ServiceClasses.h"
#include "platform/runtime/Registry.h"
#include "print/cardprinter.h"
#include "storage/simpleCardDocument.h"

namespace {

// The static makes freshFolder run once; a second run would delete the photos, the archive and the
// library made so far.
std::string folder() {
  static const std::string path = bench::freshFolder("cardFiles");
  return path;
}

// The hues are 0, 70, 140 and 210 for indexes 0 to 3, so the four files differ in content.
std::string photoFile(int index) {
  return bench::writeGradientPhoto(folder() + "/photo-" + std::to_string(index) + ".jpg", 3000, 2000, index * 70);
}

// The saved card and its compressed card.
struct Fixture {
  simpleCardDocumentPtr card;
  framework::FolderItemPtr archive;
};

// Built on the first call and then shared. The benchmarks call it ahead of their loops, which
// keeps the building out of the measured time.
const Fixture& fixture() {
  static const Fixture made = [] {
    Fixture f;
    f.card = simpleCardDocument::createBlank(nullptr);
    f.card->cardName = "Bench";
    // Going round four pages, 26 shapes fall as 7, 7, 6 and 6; the photo loop below then adds one
    // to each page.
    for (int i = 0; i < 26; ++i) {
      auto shape = std::make_shared<pageLayout::squarePiece>();
      shape->setSizeFromRect(CoreGraphics::makeRect(10.0f + 8 * i, 10.0f + 6 * i, 40, 30));
      f.card->myCard->pages[size_t(i % 4)]->addElement(shape);
    }
    for (int i = 0; i < 4; ++i) {
      auto photo = imageManagement::openFile(framework::FolderItem::create(photoFile(i)), "file", false);
      auto holder = std::make_shared<pageLayout::photoElement>();
      holder->setSizeFromRect(CoreGraphics::makeRect(20, 20, 150, 100));
      holder->setPhoto(photo);
      photo->retain();
      f.card->myCard->pages[size_t(i)]->addElement(holder);
    }
    // The save has to come before the zip, which packs the package on disk that card->file names.
    f.card->save(nullptr, false);
    f.archive = framework::FolderItem::create(folder() + "/Bench.cards");
    framework::String output;
    Mervane2015::zipTo(f.card->file, f.archive, output);
    return f;
  }();
  return made;
}

// Made on first use, because a window needs the App that main builds first. The same window then
// serves the whole run.
mainWindow::mainWindow& window() {
  static mainWindow::mainWindow* made = mainWindow::mainWindow::create();
  return *made;
}

void BM_OpenPackage(benchmark::State& state) {
  const Fixture& f = fixture();
  // Called for its effect only: the window is created here, so the first iteration does not pay
  // for it.
  window();
  for (auto _ : state)
    if (!window().openCardFile(f.card->file)) state.SkipWithError("the package did not open");
}

void BM_CreateWithFile(benchmark::State& state) {
  const Fixture& f = fixture();
  // The card is otherwise unused; DoNotOptimize keeps the compiler from dropping the result.
  for (auto _ : state) benchmark::DoNotOptimize(simpleCardDocument::createWithFile(f.card->file));
}

void BM_OpenCompressedCard(benchmark::State& state) {
  const Fixture& f = fixture();
  window();
  for (auto _ : state)
    if (!window().openCardFile(f.archive)) state.SkipWithError("the compressed card did not open");
}

void BM_UnzipAndCreateWithFile(benchmark::State& state) {
  const Fixture& f = fixture();
  int round = 0;
  for (auto _ : state) {
    // The number rises with each iteration, so the four iterations of a call unpack into unzip-1
    // to unzip-4 and not over one another.
    const framework::FolderItemPtr target =
        framework::FolderItem::create(folder() + "/unzip-" + std::to_string(++round));
    framework::String output;
    Mervane2015::unzipTo(f.archive, target, output);
    // This literal has to match the package's name inside the archive, so a change to the
    // fixture's card name must be checked against it.
    benchmark::DoNotOptimize(simpleCardDocument::createWithFile(target->child("Bench.cardsU")));
  }
}

void BM_ExportPDF(benchmark::State& state) {
  const Fixture& f = fixture();
  window().openCardFile(f.card->file);
  // Stands in for the save dialog while it is in scope, so the export gets its path without a
  // user.
  framework::ui::FileDialogRecorder dialogs;
  for (auto _ : state) {
    // The answer is supplied again in each iteration, ahead of the export that asks for it.
    dialogs.answerWith({{folder() + "/export.pdf", "PDF Document"}});
    window().exportCard(f.card->file, true);
  }
}

void BM_PDFOperationAlone(benchmark::State& state) {
  const Fixture& f = fixture();
  // Opens the same card as BM_ExportPDF, before the loop, so both sides print the same pages and
  // opening is not timed.
  window().openCardFile(f.card->file);
  const pageLayout::cardDocumentPtr card = window().myEditor()->myCard();
  cardprinter& view = *window().printableEditor();
  view.card = card;
  for (auto _ : state) {
    const NSPrintInfoPtr info = card->setup->NSPageSetup;
    cardprinter::applyExportRange(info, card->setup->doubleSided());
    const Mervane2015::TQSize64 size = card->setup->printSize;
    // The print info, range and operation are set up inside the loop, so their cost counts on this
    // side too. The view's rectangle starts at 0, 0 and takes the print size with its fractions
    // cut off.
    NSPrintOperationPtr operation = NSPrintOperation::PDFOperationWithView(
        view.handle(), std::make_shared<framework::ui::Rect>(0, 0, int32_t(size.width), int32_t(size.height)),
        framework::FolderItem::create(folder() + "/alone.pdf"), info);
    if (!operation->runOperation()) state.SkipWithError("the export failed");
  }
}

}  // namespace

// The opening pairs take a few milliseconds a run: their repetitions run in
// random order, so that a change of load on the machine falls on both sides
// alike, and the ratios compare their medians.
BENCHMARK(BM_OpenPackage)->Unit(benchmark::kMillisecond)->Iterations(8)->Repetitions(7);
// Iterations and repetitions match those of BM_OpenPackage, so the two medians come from equal
// samples.
BENCHMARK(BM_CreateWithFile)->Unit(benchmark::kMillisecond)->Iterations(8)->Repetitions(7);
BENCHMARK(BM_OpenCompressedCard)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(7);
BENCHMARK(BM_UnzipAndCreateWithFile)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(7);
// This pair sets no repetitions, so by default there is no median and printRatios falls back to
// the single run of three iterations.
BENCHMARK(BM_ExportPDF)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PDFOperationAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
  // Qt chooses its platform plugin when the application object is built, so this comes before App.
  // A value already in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  framework::web::prepareWebEngineProcess(framework::web::EngineSandbox::Off);
  // The first call of folder() happens here and empties the bench folder before anything is
  // written. The variable then places the data folder inside it, so that imported cards stay out
  // of the user's own library.
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder() + "/data"));
  App app(argc, argv);
  // Nothing modal stops the run.
  framework::ui::MsgBoxRecorder boxes;
  framework::ui::MessageDialogRecorder dialogs;
  // The registrations precede runWithRatios, since the first benchmark to run already builds,
  // saves and opens a card with shapes and photos.
  pageLayout::registerElementKinds();
  pageLayout::registerImageKinds();
  pageLayout::registerImageElementKinds();
  native::registerServiceClasses();
  jollipostFormats::init();
  // Reveals are not shown while measuring.
  native::replaceMethod(native::classNamed("NSWorkspace"), "activateFileViewerSelectingURLs:", "v@:@",
                        [](const native::Value&, native::SEL, const native::Arguments&) { return native::Value(); });
  std::vector<char*> args(argv, argv + argc);
  // A writable array, as the argument list holds char pointers. It must outlive the run, because
  // args keeps only its address.
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);  // a later argument may still turn it off
  // The short names are enough: RatioReporter files each result under its name without the
  // iterations and repeats suffixes as well as under the full one. The third number is the goal,
  // printed beside the ratio; missing it does not change the exit code.
  return bench::runWithRatios(int(args.size()), args.data(),
                              {{"BM_OpenPackage", "BM_CreateWithFile", 1.25},
                               {"BM_OpenCompressedCard", "BM_UnzipAndCreateWithFile", 1.2},
                               {"BM_ExportPDF", "BM_PDFOperationAlone", 1.1}});
}
