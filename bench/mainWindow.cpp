// The main window's work around the editor. A shown window holds a card of
// four pages of 40 shapes each (filled, outlined, turned, some with
// shadows) in its editor.
// - Undo dispatch: one round undoes and then redoes a change of the card
//   setup through the window's engine, the editor painting after each step;
//   the reference round applies the two setups directly (setCardSetup), with
//   one editor paint after each.
// - Page selection: the window's selectPage of the next page (the editor
//   paints it at once), then the window's pending paints, against drawing
//   that page alone at the editor's size and scale into a bitmap context.
// - Display modes: from the Add panel (1) to the inspector (4) and back,
//   each followed by the window's pending paints and an editor paint,
//   against two such page drawings.
// - New card from a style: the shelf's request for a style of the card's
//   four pages, until the editor has painted the new card, against making
//   the card of that style (createBlank) and one editor paint of it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <cstdlib>
#include <memory>

#include "app/mainWindow.h"
#include "bench/EditorPage.h"
#include "bench/RatioReporter.h"
#include "bridge/cf/CFArray.h"
#include "bridge/cf/CoreFoundation.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "library/cardAndStyleManager.h"
#include "library/stylesManagement.h"
#include "model/cardSetup.h"
#include "model/undoControl.h"
#include "platform/framework/ui/Screens.h"
#include "platform/framework/web/WebEngineProcess.h"
#include "platform/framework/web/WebEngineSanitizerOptions.h"
#include "storage/simpleCardDocument.h"

namespace {

using Orientation = cardSetup::orientationOption;

// The window without its own open handler: no view settings read and no
// card shelf shown, the editor as the benchmark binds it.
class benchWindow : public mainWindow::mainWindow {
 public:
  using mainWindow::selectPage;
  using mainWindow::setDisplayMode;

 protected:
  void Open() override {}
};

template <class... Kinds>
void fillPage(const pageLayout::pagePtr& page) {
  for (int i = 0; i < 40; i += int(sizeof...(Kinds))) {
    int n = i;
    (bench_editor::addShape<Kinds>(page, n++), ...);
  }
}

struct windowBench {
  windowBench() {
    card->CreateNew();
    card->adjustPageSize(CoreGraphics::makeSize(600, 800));
    for (const pageLayout::pagePtr& page : card->pages)
      fillPage<pageLayout::squarePiece, pageLayout::ovalPiece, pageLayout::heartElement, pageLayout::sealPiece>(page);
    card->setCardSetup(card->setup);
    open->myCard = card;
    window->setDocument(open);
    window->myEditor()->myCard(card);
    window->myEditor()->SelectPage(0);
    window->show();
    QApplication::processEvents();
  }
  void orient(Orientation orientation) {
    card->setup->cardOrientation = orientation;
    card->setCardSetup(card->setup);
  }
  void paint() { window->myEditor()->refresh(false); }
  // Whatever the window still has to paint (side bar, toolbar segments).
  static void paintPending() { QApplication::processEvents(); }
  // The page as the editor's last paint placed it, drawn alone into a
  // bitmap context of the editor's size.
  void drawShownPageAlone(const CoreGraphics::contextPtr& c) {
    const pageLayout::pagePtr page = window->myEditor()->selectedPage();
    const double s = window->myEditor()->previewScale();
    c->saveState();
    c->flipContextCoords();
    c->translate(page->drawOffSet->X, page->drawOffSet->Y);
    RAWCoreGraphics::CGContextScaleCTM(c->ID(), s, s);
    page->drawPage(c, 1.0, pageLayout::drawMode::editing);
    c->restoreState();
  }
  CoreGraphics::contextPtr editorSizedContext() const {
    return CoreGraphics::createContext(window->myEditor()->width(), window->myEditor()->height(),
                                       RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  }

  framework::ui::PosedScreens screen{{framework::ui::Screen{0, 0, 0, 1280, 800, 0, 0, 1280, 800}}};
  std::unique_ptr<benchWindow> window{mainWindow::mainWindow::create<benchWindow>()};
  pageLayout::cardDocumentPtr card = std::make_shared<pageLayout::cardDocument>();
  simpleCardDocumentPtr open = std::make_shared<simpleCardDocument>();
};

windowBench& shared() {
  static windowBench* bench = new windowBench;
  return *bench;
}

void BM_UndoRedoCardSetup(benchmark::State& state) {
  windowBench& b = shared();
  const undoControlPtr engine = b.window->undoEngine();
  engine->reset();
  auto item = std::make_shared<undoItem>();
  item->action = undoItem::kEditCardSetup;
  item->Value = framework::Variant(b.card->setup->settings());
  b.orient(Orientation::landscape);
  engine->add(item);
  b.paint();
  for (auto _ : state) {
    engine->Undo();
    b.paint();
    engine->Redo();
    b.paint();
  }
  engine->Undo();
}

void BM_SetCardSetupAndPaint(benchmark::State& state) {
  windowBench& b = shared();
  b.paint();
  for (auto _ : state) {
    b.orient(Orientation::portrait);
    b.paint();
    b.orient(Orientation::landscape);
    b.paint();
  }
  b.orient(Orientation::portrait);
}

void BM_SelectPage(benchmark::State& state) {
  windowBench& b = shared();
  int32_t index = 0;
  b.window->selectPage(index);
  b.paintPending();
  for (auto _ : state) {
    index = (index + 1) % 4;
    b.window->selectPage(index);
    b.paintPending();
  }
  b.window->selectPage(0);
}

void BM_DrawPageAtEditorSize(benchmark::State& state) {
  windowBench& b = shared();
  b.window->selectPage(0);
  b.paint();
  const CoreGraphics::contextPtr c = b.editorSizedContext();
  b.drawShownPageAlone(c);  // warm
  for (auto _ : state) b.drawShownPageAlone(c);
}

void BM_SwitchAddPanelAndInspector(benchmark::State& state) {
  windowBench& b = shared();
  using mode = mainWindow::mainWindow::windowDisplayMode;
  b.window->setDisplayMode(mode::editorWithAdd, true);  // the Add panel's icons made once
  b.paintPending();
  b.paint();
  for (auto _ : state) {
    b.window->setDisplayMode(mode::editorWithInspector, true);
    b.paintPending();
    b.paint();
    b.window->setDisplayMode(mode::editorWithAdd, true);
    b.paintPending();
    b.paint();
  }
  b.window->setDisplayMode(mode::editorWithInspector, true);
}

void BM_DrawPageTwiceAtEditorSize(benchmark::State& state) {
  windowBench& b = shared();
  b.paint();
  const CoreGraphics::contextPtr c = b.editorSizedContext();
  b.drawShownPageAlone(c);  // warm
  for (auto _ : state) {
    b.drawShownPageAlone(c);
    b.drawShownPageAlone(c);
  }
}

// The bench card as a style of the library, its back page included.
class benchStyle : public cardStyleSource {
 public:
  static constexpr int32_t kID = 4040;
  explicit benchStyle(windowBench& b) {
    data_ = b.card->styleData();
    CoreFoundation::CFValue(data_, "pageArray", nullptr).objectAs<CFArray>()->AddValue(b.card->pages[3]->settings());
    auto style = std::make_shared<stylesManagement::style>();
    style->objectID = kID;
    style->styleData = data_;
    stylesManagement::addStyle(style);
  }
  CFDictionaryPtr styleData() const override { return data_; }

 private:
  CFDictionaryPtr data_;
};

const benchStyle& sharedStyle() {
  static benchStyle* style = new benchStyle(shared());
  return *style;
}

// Counts the paint events a widget receives.
class paintCounter : public QObject {
 public:
  explicit paintCounter(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
  ~paintCounter() override { widget_->removeEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == widget_ && event->type() == QEvent::Paint) ++paints;
    return false;
  }

 private:
  QWidget* widget_;
};

void BM_NewCardFromStyle(benchmark::State& state) {
  windowBench& b = shared();
  sharedStyle();
  cardAndStyleManager& shelf = *b.window->cardShelf();
  const std::string id = std::to_string(benchStyle::kID);
  shelf.handlers.newCardWithStyleID(id);  // the editor mode's panels made once
  b.paintPending();
  paintCounter counter(b.window->myEditor());
  for (auto _ : state) {
    shelf.handlers.newCardWithStyleID(id);
    b.paintPending();  // the editor paints the new card here
  }
  if (counter.paints < int(state.iterations())) state.SkipWithError("the editor did not paint every new card");
  b.window->setDocument(b.open);
  b.window->myEditor()->myCard(b.card);
}

void BM_CreateBlankOfStyleAndPaint(benchmark::State& state) {
  windowBench& b = shared();
  const benchStyle& style = sharedStyle();
  for (auto _ : state) {
    const simpleCardDocumentPtr made = simpleCardDocument::createBlank(&style);
    b.window->myEditor()->myCard(made->myCard);
    b.paint();
  }
  b.window->myEditor()->myCard(b.card);
}

}  // namespace

BENCHMARK(BM_UndoRedoCardSetup)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetCardSetupAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPageAtEditorSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchAddPanelAndInspector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPageTwiceAtEditorSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewCardFromStyle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateBlankOfStyleAndPaint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The window's card shelf is a web view: the engine as a benchmark (never
  // a user) runs it.
  framework::web::prepareWebEngineProcess(framework::web::EngineSandbox::Off);
  QApplication app(argc, argv);
  pageLayout::registerElementKinds();
  pageLayout::registerImageKinds();
  return bench::runWithRatios(argc, argv,
                              {{"BM_UndoRedoCardSetup", "BM_SetCardSetupAndPaint", 1.2},
                               {"BM_SelectPage", "BM_DrawPageAtEditorSize", 1.3},
                               {"BM_SwitchAddPanelAndInspector", "BM_DrawPageTwiceAtEditorSize", 1.5},
                               {"BM_NewCardFromStyle", "BM_CreateBlankOfStyleAndPaint", 1.3}},
                              {true});
}
