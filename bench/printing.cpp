// Printing. A print panel's preview of a quarter-fold sheet side holding
// four large photos (preview quality, A4 at 96 dpi) drawn through the print
// view's imposition, against the page drawing of the same four pages into
// the same bitmap without imposition. Print... on a shown card window
// holding that card, up to the print panel's first drawn preview (closing
// the panel untimed), against that preview of the sheet side. And the PDF
// export of a half fold with six full-resolution photos: the file's size
// against the sum of its JPEG sources, printed after the time ratios.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/mainWindow.h"
#include "bench/BenchFolder.h"
#include "bench/RatioReporter.h"
#include "bridge/cocoa/NSPrintOperation.h"
#include "elements/elementKinds.h"
#include "graphics/context.h"
#include "images/imageKinds.h"
#include "images/imageRef.h"
#include "images/photoElement.h"
#include "model/page.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/Screens.h"
#include "platform/framework/web/WebEngineProcess.h"
#include "platform/native/NSPrintInfo.h"
#include "platform/native/NSPrintOperation.h"
#include "platform/native/PrintInfoPaper.h"
#include "platform/native/PrintPanelDialog.h"
#include "platform/native/ServiceClasses.h"
#include "print/cardprinter.h"
#include "storage/simpleCardDocument.h"

namespace {

std::string benchFolder() {
  static const std::string folder = bench::freshFolder("printing");
  return folder;
}

// A photo of width × height pixels with some detail, saved as JPEG.
imageManagement::imageRefPtr photo(int index, int width, int height) {
  const std::string path = benchFolder() + "/photo-" + std::to_string(index) + "-" + std::to_string(width) + ".jpg";
  if (!QFileInfo::exists(QString::fromStdString(path))) {
    QImage pixels(width, height, QImage::Format_RGB32);
    QPainter p(&pixels);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor::fromHsv(index * 40 % 360, 160, 220));
    sky.setColorAt(1, QColor(220, 180, 90));
    p.fillRect(pixels.rect(), sky);
    for (int i = 0; i < 40; ++i)
      p.fillRect(i * width / 40, height / 2 + (i % 7) * height / 50, width / 50, height / 3,
                 QColor::fromHsv(i * 9, 160, 200));
    p.end();
    pixels.save(QString::fromStdString(path), "JPEG", 90);
  }
  auto ref = std::make_shared<imageManagement::imageRef>();
  ref->UUID = path;
  ref->location = "file";
  ref->file = framework::FolderItem::create(path);
  ref->retain();
  return ref;
}

std::vector<std::string> photoFiles(const std::shared_ptr<pageLayout::cardDocument>& card) {
  std::vector<std::string> files;
  for (const auto& page : card->pages)
    for (const auto& e : page->item)
      if (auto holder = std::dynamic_pointer_cast<pageLayout::photoElement>(e))
        if (holder->image && holder->image->file) files.push_back(holder->image->file->nativePath());
  return files;
}

void addPhoto(const pageLayout::pagePtr& page, const imageManagement::imageRefPtr& ref, float x, float y, float w,
              float h) {
  auto holder = std::make_shared<pageLayout::photoElement>();
  holder->setSizeFromRect(CoreGraphics::makeRect(x, y, w, h));
  holder->setPhoto(ref);
  ref->retain();  // the holder's own count
  page->addElement(holder);
}

// A card of the type on A4 with 18-point printer margins.
std::shared_ptr<pageLayout::cardDocument> cardOnA4(int32_t type) {
  native::setPrinterMarginSource([](native::NSSize32) { return native::PrinterMargins{18, 18, 18, 18}; });
  auto card = std::make_shared<pageLayout::cardDocument>();
  card->CreateNew();
  NSPrintInfoPtr info = NSPrintInfo::initWithDictionary(nullptr);
  native::applyPageLayout(*dynamic_cast<native::NSPrintInfo*>(info->ID()),
                          QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
  card->setup->NSPageSetup = info;
  card->setup->cardType = cardSetup::cardTypeOption(type);
  card->setup->calcPages();
  card->changeCardSize();
  return card;
}

struct previewSetup {
  previewSetup() : card(cardOnA4(2)), bitmap(794, 1123, QImage::Format_ARGB32_Premultiplied) {
    const float w = float(card->setup->pageSize.width), h = float(card->setup->pageSize.height);
    for (int i = 0; i < 4; ++i) addPhoto(card->pages[size_t(i)], photo(i, 3000, 2000), 10, 10, w - 20, h - 20);
    bitmap.setDevicePixelRatio(96.0 / 72.0);  // A4 at 96 dpi: the paper in points
    view.card = card;
    operation = NSPrintOperation::printOperationWithViewprintInfo(view.handle(), card->setup->NSPageSetup);
  }
  std::shared_ptr<pageLayout::cardDocument> card;
  QImage bitmap;
  cardprinter view;
  NSPrintOperationPtr operation;
};

previewSetup& preview() {
  static previewSetup shared;
  return shared;
}

void BM_PreviewSheetSide(benchmark::State& state) {
  previewSetup& s = preview();
  auto* native = dynamic_cast<native::NSPrintOperation*>(s.operation->ID());
  for (auto _ : state) {
    s.bitmap.fill(Qt::white);
    QPainter painter(&s.bitmap);
    native->drawPreviewPage(1, &painter);
  }
}

void BM_PagesDrawnWithoutImposition(benchmark::State& state) {
  previewSetup& s = preview();
  for (auto _ : state) {
    s.bitmap.fill(Qt::white);
    QPainter painter(&s.bitmap);
    coregraphics::CGContextRef cg = coregraphics::CGContextCreateWithPainter(&painter);
    CoreGraphics::contextPtr c = CoreGraphics::createContextWithCGContext(cg);
    coregraphics::CGContextRelease(cg);
    for (int i = 0; i < 4; ++i) {
      c->saveState();
      c->flipContextCoords();
      s.card->pages[size_t(i)]->drawPage(c, 1.0, pageLayout::drawMode::preview);
      c->restoreState();
    }
    coregraphics::CGContextDetachPainter(c->ID());
  }
}

// The card window without its own open handler (no view settings read, no
// card shelf shown), printing through the real print panel.
class printingWindow : public mainWindow::mainWindow {
 public:
  using mainWindow::currentPrintOp;

 protected:
  void Open() override {}
};

// The print panel the window shows now; nil when none is visible. The
// panel is window-modal: the modal widget on top (asked for on each turn of
// the loop, so cheaply) is it.
native::PrintPanelDialog* shownPanel(const QWidget& window) {
  auto* panel = dynamic_cast<native::PrintPanelDialog*>(QApplication::activeModalWidget());
  return panel && panel->isVisible() && panel->parentWidget() == &window ? panel : nullptr;
}

void BM_PrintUntilFirstPreview(benchmark::State& state) {
  static framework::ui::PosedScreens screen{{framework::ui::Screen{0, 0, 0, 1280, 800, 0, 0, 1280, 800}}};
  static printingWindow* window = [] {
    auto* made = mainWindow::mainWindow::create<printingWindow>();
    auto open = std::make_shared<simpleCardDocument>();
    open->myCard = preview().card;
    made->setDocument(open);
    made->myEditor()->myCard(open->myCard);
    made->myEditor()->SelectPage(0);
    made->show();
    QApplication::processEvents();
    return made;
  }();
  for (auto _ : state) {
    window->_FilePrint_Action();
    native::PrintPanelDialog* panel = nullptr;
    while (!(panel = shownPanel(*window)) || panel->previewRenders() == 0) QApplication::processEvents();
    state.PauseTiming();
    panel->reject();
    while (window->currentPrintOp) QApplication::processEvents();
    // The window repaints its editor once the panel has closed; that belongs
    // to the closing, not to the next print's first preview.
    QApplication::processEvents();
    // Outside a running event loop the closed panel's deferred deletion
    // waits to be asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
}

// The export's file size and its sources' sum, from the last export.
double exportedBytes = 0;
double sourceBytes = 0;

void BM_PDFExportHalfFold(benchmark::State& state) {
  static const std::shared_ptr<pageLayout::cardDocument> card = [] {
    auto c = cardOnA4(1);
    const float w = float(c->setup->pageSize.width), h = float(c->setup->pageSize.height);
    int n = 0;
    for (size_t page : {0u, 2u})
      for (int row = 0; row < 3; ++row)
        addPhoto(c->pages[page], photo(10 + n++, 2400, 1600), 10, 10 + row * (h / 3), w - 20, h / 3 - 20);
    return c;
  }();
  static cardprinter view;
  view.card = card;
  const std::string path = benchFolder() + "/export.pdf";
  for (auto _ : state) {
    NSPrintInfoPtr info = card->setup->NSPageSetup;
    info->printAllPages(true);
    info->firstPage(1);
    info->lastPage(2);
    const Mervane2015::TQSize64 size = card->setup->printSize;
    NSPrintOperationPtr operation = NSPrintOperation::PDFOperationWithView(
        view.handle(), std::make_shared<framework::ui::Rect>(0, 0, int32_t(size.width), int32_t(size.height)),
        framework::FolderItem::create(path), info);
    if (!operation->runOperation()) state.SkipWithError("the export failed");
  }
  exportedBytes = double(QFileInfo(QString::fromStdString(path)).size());
  sourceBytes = 0;
  for (const std::string& file : photoFiles(card))
    sourceBytes += double(QFileInfo(QString::fromStdString(file)).size());
}

}  // namespace

BENCHMARK(BM_PreviewSheetSide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagesDrawnWithoutImposition)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintUntilFirstPreview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PDFExportHalfFold)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The card window's shelf is a web view: the engine as a benchmark (never
  // a user) runs it.
  framework::web::prepareWebEngineProcess(framework::web::EngineSandbox::Off);
  QApplication app(argc, argv);
  pageLayout::registerElementKinds();
  pageLayout::registerImageKinds();
  native::registerServiceClasses();
  const int result = bench::runWithRatios(argc, argv,
                                          {{"BM_PreviewSheetSide", "BM_PagesDrawnWithoutImposition", 1.15},
                                           {"BM_PrintUntilFirstPreview", "BM_PreviewSheetSide", 1.5}});
  if (sourceBytes > 0)
    std::printf("size ratio PDF export / JPEG sources: %.3f (%.0f / %.0f bytes) (goal <= 1.50)\n",
                exportedBytes / sourceBytes, exportedBytes, sourceBytes);
  return result;
}
