// What a person waits for in the program's own window:
// - a card of four pages with six photos opened from the shelf (a click on
//   its link) until the editor has painted it, against reading the card's
//   package and decoding its photos at the editor's preview size alone;
// - one character typed into the in-place text editor of a text box until
//   the window has repainted, against laying out and drawing that text box
//   alone at the editor's scale.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QThread>
#include <QWebEnginePage>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/mainWindow.h"
#include "bench/BenchFolder.h"
#include "bench/GradientPhoto.h"
#include "bench/RatioReporter.h"
#include "bridge/cocoa/jollipostFormats.h"
#include "elements/elementKinds.h"
#include "elements/textElement.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "imageio/imageSourceFactories.h"
#include "images/imageElementKinds.h"
#include "images/imageKinds.h"
#include "images/mainScreen.h"
#include "images/openFile.h"
#include "images/photoElement.h"
#include "library/cardAndStyleManager.h"
#include "platform/framework/FolderItem.h"
#include "platform/framework/ui/MessageDialog.h"
#include "platform/framework/ui/MsgBox.h"
#include "platform/framework/web/WebEngineProcess.h"
#include "platform/native/ServiceClasses.h"
#include "storage/simpleCardDocument.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 6;
const char* const kGreeting = "Happy birthday, and many happy returns of the day from all of us";

std::string folder() {
  static const std::string path = bench::freshFolder("journeys");
  return path;
}

// The program with its start-up, and no work reaching the network.
class benchProgram : public App {
 public:
  using App::App;
  void start() { Open(); }

 protected:
  void offerSubscriptionSilently() override {}
  void startNewsCheck() override {}
  void startUpdateCheck() override {}
};

bool runUntil(const std::function<bool()>& done, int timeoutMs = 30000) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

std::string photoFile(int index) {
  return bench::writeGradientPhoto(folder() + "/photo-" + std::to_string(index) + ".jpg", 2400, 1600, index * 55);
}

// The library's card: four pages, six photos (two on the front and the
// inside message), a text box on the front.
simpleCardDocumentPtr libraryCard() {
  static const simpleCardDocumentPtr made = [] {
    simpleCardDocumentPtr card = simpleCardDocument::createBlank(nullptr);
    card->cardName = "Journey";
    for (int i = 0; i < kPhotos; ++i) {
      auto photo = imageManagement::openFile(framework::FolderItem::create(photoFile(i)), "file", false);
      auto holder = std::make_shared<pageLayout::photoElement>();
      holder->setSizeFromRect(CoreGraphics::makeRect(20 + float(i % 2) * 160, 200, 150, 100));
      holder->setPhoto(photo);
      photo->retain();
      card->myCard->pages[size_t(i < 4 ? i : (i - 4) * 2)]->addElement(holder);
    }
    auto text = std::make_shared<pageLayout::textElement>();
    text->setSizeFromRect(CoreGraphics::makeRect(20, 20, 300, 120));
    text->Text(kGreeting);
    text->Font("DejaVu Sans");
    text->Size(18);
    card->myCard->pages[0]->addElement(text);
    card->dirty = true;
    card->save(nullptr, false);
    return card;
  }();
  return made;
}

mainWindow::mainWindow& window() { return *dynamic_cast<mainWindow::mainWindow*>(App::instance()->mainWindow()); }

// Counts the paint events a widget and its children receive.
class paintCounter : public QObject {
 public:
  long paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  void watch(QWidget* widget) {
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
  }
};

bool shelfListsTheCard() {
  bool done = false, listed = false;
  window().cardShelf()->page()->runJavaScript("document.querySelectorAll('.item.card').length",
                                              [&](const QVariant& count) {
                                                listed = count.toInt() > 0;
                                                done = true;
                                              });
  runUntil([&] { return done; }, 5000);
  return listed;
}

bool shelfAnswers(const char* script) {
  bool done = false, answer = false;
  window().cardShelf()->page()->runJavaScript(script, [&](const QVariant& value) {
    answer = value.toBool();
    done = true;
  });
  runUntil([&] { return done; }, 5000);
  return answer;
}

// The shelf shown, on a page that lists the card: a page the switch
// reloads (after an autosave of the card) is waited for.
void showShelf() {
  shelfAnswers("window.benchOldPage = true");
  window().handleMenuCommand("ViewCardsTemplares");
  runUntil([] { return window().cardShelf()->isVisible() && window().cardShelf()->pageLoaded(); });
  runUntil([] { return !shelfAnswers("!!window.benchOldPage"); }, 1500);
  runUntil(shelfListsTheCard, 10000);
}

void BM_OpenFromShelfUntilPainted(benchmark::State& state) {
  libraryCard();
  paintCounter counter;
  counter.watch(window().myEditor()->widget());
  const std::string click = "document.querySelector('.item.card a:not(.action)').click()";
  for (auto _ : state) {
    state.PauseTiming();
    showShelf();
    const long before = counter.paints;
    state.ResumeTiming();
    window().cardShelf()->page()->runJavaScript(QString::fromStdString(click));
    if (!runUntil([&] { return window().myEditor()->widget()->isVisible() && counter.paints > before; })) {
      state.SkipWithError("the card never showed in the editor");
      break;
    }
  }
}

void BM_ReadAndDecodeThePackage(benchmark::State& state) {
  const framework::FolderItemPtr package = libraryCard()->file;
  std::vector<framework::FolderItemPtr> photos;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(package->nativePath()))
    if (entry.is_regular_file() && entry.path().filename().string().rfind("_", 0) != 0 &&
        (entry.path().extension() == ".jpg" || entry.path().extension() == ".jpeg"))
      photos.push_back(framework::FolderItem::create(entry.path().string()));
  if (photos.size() < size_t(kPhotos)) state.SkipWithError("the package holds fewer photos than the card");
  for (auto _ : state) {
    benchmark::DoNotOptimize(simpleCardDocument::createWithFile(package));
    for (const framework::FolderItemPtr& photo : photos) {
      CoreGraphics::imageSourcePtr source = CoreGraphics::createImageSourceWithFile(photo);
      benchmark::DoNotOptimize(source ? source->Thumbnail(0, imageManagement::mainScreenWidth(), true) : nullptr);
    }
  }
}

// The card open in the editor, painted.
void showInEditor() {
  window().openCardFile(libraryCard()->file);
  window().handleMenuCommand("viewcardEditor");
  runUntil([] { return window().myEditor()->widget()->isVisible(); });
  runUntil([] { return window().myEditor()->previewScale() > 0; });
}

// The text box's in-place editor, open with the caret at its end.
QWidget* openTextEditor() {
  if (!window().myTextEditor()->isHidden() && window().myEditor()->widget()->isVisible())
    return QApplication::focusWidget();
  showInEditor();
  // Nothing selected to begin with.
  QTest::mouseClick(window().myEditor()->widget(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  runUntil([] { return false; }, 800);
  const pageLayout::pagePtr front = window().myEditor()->myCard()->pages[0];
  for (const pageLayout::elementPtr& e : front->item)
    if (auto text = std::dynamic_pointer_cast<pageLayout::textCoreElement>(e)) {
      const double scale = window().myEditor()->previewScale();
      const CoreGraphics::pointPtr origin = front->drawOffSet;
      const CoreGraphics::pointPtr centre = e->center();
      const QPoint at(int(origin->X + centre->X * scale), int(origin->Y + centre->Y * scale));
      // A click selects the box; a double click on it then edits its text.
      QWidget* canvas = window().myEditor()->widget();
      QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
      runUntil([] { return false; }, 800);
      QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
      QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, at);
      break;
    }
  runUntil([] { return !window().myTextEditor()->isHidden(); }, 5000);
  QWidget* focus = QApplication::focusWidget();
  if (focus) QTest::keyClick(focus, Qt::Key_End, Qt::ControlModifier);
  return focus;
}

void BM_TypeOneCharacterUntilRepainted(benchmark::State& state) {
  QWidget* field = openTextEditor();
  if (!field || window().myTextEditor()->isHidden()) {
    state.SkipWithError("the in-place text editor did not open");
    return;
  }
  paintCounter counter;
  counter.watch(&window());
  runUntil([] { return false; }, 100);  // what the opening left to paint
  for (auto _ : state) {
    const long before = counter.paints;
    QTest::keyClick(field, Qt::Key_A);
    if (!runUntil([&] { return counter.paints > before; }, 5000)) {
      state.SkipWithError("nothing repainted");
      break;
    }
  }
}

void BM_LayOutAndDrawTheTextBox(benchmark::State& state) {
  // The scale the editor shows the card at.
  showInEditor();
  const double scale = window().myEditor()->previewScale();
  auto box = std::make_shared<pageLayout::textElement>();
  box->setSizeFromRect(CoreGraphics::makeRect(20, 20, 300, 120));
  box->Font("DejaVu Sans");
  box->Size(18);
  CoreGraphics::contextPtr c = CoreGraphics::createContext(int(340 * scale), int(160 * scale),
                                                           RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  c->flipContextCoords();
  std::string text = kGreeting;
  for (auto _ : state) {
    text += "a";
    box->Text(text);
    pageLayout::paintAttributes a;
    a.scale = scale;
    box->Draw(c, a);
  }
}

}  // namespace

// Repetitions in random order, so that a change of load on the machine falls
// on both sides alike; the ratios compare their medians.
BENCHMARK(BM_OpenFromShelfUntilPainted)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_ReadAndDecodeThePackage)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_TypeOneCharacterUntilRepainted)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->UseRealTime();
BENCHMARK(BM_LayOutAndDrawTheTextBox)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  framework::web::prepareWebEngineProcess(framework::web::EngineSandbox::Off);
  if (qEnvironmentVariableIsEmpty("MERROWICK_RESOURCES")) qputenv("MERROWICK_RESOURCES", MERROWICK_STAGED_RESOURCES);
  qputenv("HOME", QByteArray::fromStdString(folder()));
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder() + "/config"));
  qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder() + "/data"));
  native::registerServiceClasses();
  pageLayout::registerElementKinds();
  pageLayout::registerImageKinds();
  pageLayout::registerImageElementKinds();
  jollipostFormats::init();
  benchProgram app(argc, argv);
  // Nothing modal stops the run.
  framework::ui::MsgBoxRecorder boxes;
  framework::ui::MessageDialogRecorder dialogs;
  app.start();
  window().resize(1280, 800);
  if (!QTest::qWaitForWindowExposed(&window(), 20000)) return 1;
  libraryCard();
  // The card came after the shelf's first showing.
  window().cardShelf()->rebuild = true;
  window().cardShelf()->displayShelf(false);
  showShelf();
  std::vector<char*> args(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);  // a later argument may still turn it off
  return bench::runWithRatios(int(args.size()), args.data(),
                              {{"BM_OpenFromShelfUntilPainted", "BM_ReadAndDecodeThePackage", 1.5, true},
                               {"BM_TypeOneCharacterUntilRepainted", "BM_LayOutAndDrawTheTextBox", 1.5, true}});
}
