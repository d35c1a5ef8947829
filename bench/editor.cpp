// The card editor's paint pass. An offscreen editor of 1180 × 780 points,
// at device pixel ratios 1 and 2, shows a page of 40 elements (12 filled
// and outlined shapes, some with shadows, 4 lines, 8 text boxes and 4
// balloons of two or three lines, 6 clip-art graphics and 6 framed photos,
// two with effects), one of them selected, with guides shown. After one
// warm pass it times the whole pass into an image of the canvas's size at
// full and at reduced quality, against the page drawing alone (draw mode
// 0, the same scale and offset) into a bitmap context of the same pixel
// size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "bench/BenchFolder.h"
#include "bench/ImageReferences.h"
#include "bench/RatioReporter.h"
#include "editor/cardEditor.h"
#include "elements/elementKinds.h"
#include "elements/flexibleStar.h"
#include "elements/heartElement.h"
#include "elements/lineElement.h"
#include "elements/ovalCaption.h"
#include "elements/ovalPiece.h"
#include "elements/rectangleCaption.h"
#include "elements/roundRectangleElement.h"
#include "elements/sealPiece.h"
#include "elements/squarePiece.h"
#include "elements/textCaptionElement.h"
#include "elements/textElement.h"
#include "elements/thoughtCaption.h"
#include "elements/trianglePiece.h"
#include "graphics/CGColor.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "images/graphicElement.h"
#include "images/imageKinds.h"
#include "images/imageRef.h"
#include "images/photoEffectEngine.h"
#include "images/photoElement.h"
#include "model/cardDocument.h"
#include "platform/framework/InputState.h"

namespace {

// Three benchmarks share one lazily built editorBench, so the card, its pictures and whatever the
// editor has cached carry over from one run to the next. benchCard fills the page through place,
// addShape, addText and addBalloon. The full and reduced runs render the editor into a QImage
// through paintPass, while the page-alone run borrows the page, offset and preview scale of that
// same editor and draws through a bitmap context. main registers the element and image kinds
// before any benchmark can build the card, then hands the pairs of names and their goals to the
// ratio reporter.
constexpr int kCanvasWidth = 1180;
constexpr int kCanvasHeight = 780;

// The folder is made on the first call and its name kept, so clip art, photos and the frame all
// land in the same place.
std::string benchFolder() {
  static const std::string folder = bench::freshFolder("editor");
  return folder;
}

imageManagement::imageRefPtr clipArt(int index) {
  const std::string path = benchFolder() + "/clipart-" + std::to_string(index) + ".png";
  QImage pixels(400, 300, QImage::Format_ARGB32);
  // A QImage made from a size holds undefined pixels, so the background has to be filled before
  // anything is drawn over it.
  pixels.fill(Qt::transparent);
  QPainter p(&pixels);
  p.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < 10; ++i) {
    // The hue turns with both numbers, so the pictures differ: index 2 and ellipse 5 give (100 +
    // 150) % 360 = 250.
    p.setBrush(QColor::fromHsv((index * 50 + i * 30) % 360, 200, 230));
    p.drawEllipse(QPointF(30 + i * 36, 150 + (i % 3) * 40), 30, 60);
  }
  // The painter lives until the function returns, so it is ended here to finish the drawing before
  // the pixels are written out.
  p.end();
  pixels.save(QString::fromStdString(path));
  return bench::referenceOf(path, "library");
}

// Writes a 6-megapixel JPEG and returns a reference to it. The gradient covers the whole image, so
// no separate fill is needed first.
imageManagement::imageRefPtr photo(int index) {
  const std::string path = benchFolder() + "/photo-" + std::to_string(index) + ".jpg";
  QImage pixels(3000, 2000, QImage::Format_RGB32);
  QPainter p(&pixels);
  QLinearGradient sky(0, 0, 3000, 2000);
  sky.setColorAt(0, QColor::fromHsv(index * 40 % 360, 160, 220));
  sky.setColorAt(1, QColor(220, 180, 90));
  p.fillRect(pixels.rect(), sky);
  // Bars start between y = 1000 and 1300 and are 700 high, so the lowest end exactly at the bottom
  // edge, 2000. The last hue is 29 * 11 = 319, which stays under the limit of 359 without a
  // modulo.
  for (int i = 0; i < 30; ++i) p.fillRect(i * 100, 1000 + (i % 7) * 50, 70, 700, QColor::fromHsv(i * 11, 160, 200));
  p.end();
  pixels.save(QString::fromStdString(path), "JPEG", 90);
  return bench::referenceOf(path, "file");
}

// The element gets its rectangle before it joins the page. The returned pointer is to the element
// on the page, so callers go on setting its text, image or border afterwards.
template <class Kind>
std::shared_ptr<Kind> place(const pageLayout::pagePtr& page, float x, float y, float w, float h) {
  auto e = std::make_shared<Kind>();
  e->setSizeFromRect(CoreGraphics::makeRect(x, y, w, h));
  page->addElement(e);
  return e;
}

template <class Kind>
void addShape(const pageLayout::pagePtr& page, int i) {
  // Four shapes to a row, 140 units apart, with rows 110 apart. Shape 5 falls in column 1 of row
  // 1, at x = 160 and y = 130.
  auto e = place<Kind>(page, 20 + (i % 4) * 140, 20 + (i / 4) * 110, 120, 90);
  // Fill and border are tested because a kind may come without one. Over the twelve shapes red
  // climbs from 0.2 to 0.75 and blue falls from 0.9 to 0.35, so the components stay within 0 to 1.
  if (e->fill) e->fill->fillColor(CGColor::RGB(0.2 + 0.05 * i, 0.5, 0.9 - 0.05 * i, 1));
  if (e->border) e->border->width = 3;
  e->rotation(float(i * 7));
  // Shapes 0, 3, 6 and 9 get a shadow, a third of the twelve.
  if (i % 3 == 0) {
    e->shadowColor = CGColor::RGB(0, 0, 0, 0.5);
    e->shadowDistance = 6;
    e->shadowBlur = 8;
  }
}

void addText(const std::shared_ptr<pageLayout::textCoreElement>& e, int lines) {
  std::string text = "Happy birthday, dear friend";
  // The first line is already in the text, so the loop adds lines - 1 more; 3 lines means two
  // passes, and 1 or less leaves the greeting alone.
  for (int i = 1; i < lines; ++i) text += "\nwith all our love and wishes";
  e->Text(framework::String(text));
  e->Size(16);
}

// A balloon of the lines with its tail below it.
void addBalloon(const std::shared_ptr<pageLayout::textCaptionElement>& e, int lines) {
  addText(e, lines);
  e->setTail(70, 20);
}

// The page of 40 elements on a card of 600 × 800 units.
pageLayout::cardDocumentPtr benchCard() {
  auto card = std::make_shared<pageLayout::cardDocument>();
  card->CreateNew();
  card->adjustPageSize(CoreGraphics::makeSize(600, 800));
  const pageLayout::pagePtr page = card->pages[0];
  // Each call below takes the next number, which decides the shape's cell, colour, rotation and
  // shadow. Moving or inserting a call therefore changes how the shapes after it look.
  int i = 0;
  addShape<pageLayout::squarePiece>(page, i++);
  addShape<pageLayout::ovalPiece>(page, i++);
  addShape<pageLayout::trianglePiece>(page, i++);
  addShape<pageLayout::heartElement>(page, i++);
  addShape<pageLayout::roundRectangleElement>(page, i++);
  addShape<pageLayout::sealPiece>(page, i++);
  addShape<pageLayout::flexibleStar>(page, i++);
  addShape<pageLayout::squarePiece>(page, i++);
  addShape<pageLayout::ovalPiece>(page, i++);
  addShape<pageLayout::heartElement>(page, i++);
  addShape<pageLayout::sealPiece>(page, i++);
  addShape<pageLayout::roundRectangleElement>(page, i++);
  for (int n = 0; n < 4; ++n) {
    auto line = std::make_shared<pageLayout::lineElement>();
    line->topLeft = CoreGraphics::makePoint(30 + n * 130, 360);
    line->bottomRight = CoreGraphics::makePoint(130 + n * 130, 420);
    // Called once both corners are set, so that it works from their final values, and before the
    // page receives the line.
    line->calcTopRightAndBottomLeft();
    if (line->border) line->border->width = 4;
    page->addElement(line);
  }
  // Text boxes fill two rows of four and alternate between 2 and 3 lines. Box 5 lies at x = 165
  // and y = 490 and has 3 lines.
  for (int n = 0; n < 8; ++n)
    addText(place<pageLayout::textElement>(page, 20 + (n % 4) * 145, 430 + (n / 4) * 60, 140, 55), 2 + n % 2);
  addBalloon(place<pageLayout::ovalCaption>(page, 30, 560, 130, 80), 2);
  addBalloon(place<pageLayout::rectangleCaption>(page, 170, 560, 130, 80), 3);
  addBalloon(place<pageLayout::thoughtCaption>(page, 310, 560, 130, 80), 2);
  addBalloon(place<pageLayout::ovalCaption>(page, 450, 560, 130, 80), 3);
  for (int n = 0; n < 6; ++n) {
    auto graphic = place<pageLayout::graphicElement>(page, 20 + n * 95, 660, 90, 60);
    graphic->image = clipArt(n);
  }
  // All six holders share this one frame reference, while each has a photo file of its own.
  const imageManagement::imageRefPtr frameRef = bench::framePicture(benchFolder() + "/frame.png");
  for (int n = 0; n < 6; ++n) {
    auto holder = place<pageLayout::photoElement>(page, 20 + n * 95, 725, 90, 65);
    holder->frame = frameRef;
    // Holder 0 gets sepia and holder 1 vintage; the other four keep the effect they were created
    // with.
    if (n < 2) holder->photoEffect = n == 0 ? photoEffectEngine::kSepia : photoEffectEngine::kVintage;
    const imageManagement::imageRefPtr ref = photo(n);
    holder->setPhoto(ref);
    ref->retain();  // the holder's own count
  }
  // The selection waits until all the elements are on the page, so index 3 is in range.
  page->selectItem(page->item[3]);
  page->canDrawGuidelines = true;
  page->guideLines = {CoreGraphics::makeRect(0, 300, 600, 300), CoreGraphics::makeRect(300, 0, 300, 800)};
  return card;
}

// Answers a held button while the benchmark wants reduced quality.
class heldButton : public framework::InputProvider {
 public:
  // Set by paintPass before a reduced run and cleared after it. It starts false, so full-quality
  // runs see no button down.
  bool held = false;
  bool mouseButtonDown() const override { return held; }
};

// Members are built in the order of their declaration: the card, then the input, then the scope
// that installs it, and last the editor. The editor is thus created with the bench's input
// provider already in place, and scope can rely on input being made.
struct editorBench {
  editorBench() : input(std::make_shared<heldButton>()), scope(input) {
    editor.resize(kCanvasWidth, kCanvasHeight);
    editor.myCard(card);
    editor.show();
  }
  void paint(QImage& image) {
    QPainter painter(&image);
    // DrawChildren alone leaves out the window background that render would draw by default. The
    // empty region means the whole widget. The painter ends with the call, so the image is free
    // again for the next one.
    editor.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  pageLayout::cardDocumentPtr card = benchCard();
  std::shared_ptr<heldButton> input;
  framework::ScopedInputProvider scope;
  pageLayout::cardEditor editor;
};

editorBench& shared() {
  // Built on first use, which must come after the QApplication exists because it creates a widget.
  // It is never deleted, so no widget is destroyed after main's application object has gone.
  static editorBench* bench = new editorBench;
  return *bench;
}

QImage canvasImage(double ratio) {
  // At ratio 2 the image has 2360 × 1560 pixels, while a painter on it still works in 1180 × 780
  // points because of the device pixel ratio.
  QImage image(int(kCanvasWidth * ratio), int(kCanvasHeight * ratio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  return image;
}

void paintPass(benchmark::State& state, bool reduced) {
  editorBench& b = shared();
  const double ratio = double(state.range(0));
  // The button answer is set before quality is reduced and holds through the warm pass and the
  // timed loop.
  b.input->held = reduced;
  if (reduced) b.editor.reduceQuality(true);
  QImage image = canvasImage(ratio);
  b.paint(image);  // the warm pass: previews and caches made
  // The same image is painted over again and again, so neither allocating nor clearing it is
  // timed.
  for (auto _ : state) b.paint(image);
  if (reduced) {
    // The editor is shared, so it is put back before the next benchmark: the button is released
    // first, then quality is restored by a direct call with the editor's own timer instead of a
    // wait for it to fire.
    b.input->held = false;
    b.editor.restoreQuality(*b.editor.reduceQualityTimer());
  }
}

void BM_EditorPaintFull(benchmark::State& state) { paintPass(state, false); }
void BM_EditorPaintReduced(benchmark::State& state) { paintPass(state, true); }

// The page alone, drawn as the pass draws it (after the pass has set the
// scale and offset), into a bitmap context of the same pixels.
void BM_DrawPageAlone(benchmark::State& state) {
  editorBench& b = shared();
  const double ratio = double(state.range(0));
  QImage warm = canvasImage(ratio);
  b.paint(warm);
  const pageLayout::pagePtr page = b.editor.selectedPage();
  // Read only after the pass above, as is the page's offset in draw, so that both carry the values
  // the editor painted with.
  const double s = b.editor.previewScale();
  const CoreGraphics::contextPtr c =
      CoreGraphics::createContext(int32_t(kCanvasWidth * ratio), int32_t(kCanvasHeight * ratio),
                                  RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  // Transforms set later act on page points first, so a page x lands at ratio * (offset + s * x).
  // With ratio 2, offset 10 and s 0.5, x = 100 lands at 120. Saving and restoring the state starts
  // each run from the same matrix; otherwise the scales would pile up.
  auto draw = [&] {
    c->saveState();
    c->flipContextCoords();
    RAWCoreGraphics::CGContextScaleCTM(c->ID(), ratio, ratio);
    c->translate(page->drawOffSet->X, page->drawOffSet->Y);
    RAWCoreGraphics::CGContextScaleCTM(c->ID(), s, s);
    page->drawPage(c, 1.0, pageLayout::drawMode::editing);
    c->restoreState();
  };
  draw();  // warm
  for (auto _ : state) draw();
}

}  // namespace

// The argument is the device pixel ratio. It becomes the "/1" or "/2" in the benchmark's name, by
// which main pairs the results.
BENCHMARK(BM_EditorPaintFull)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorPaintReduced)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPageAlone)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // Qt chooses its platform when QApplication is constructed, so the default is set before that. A
  // value already in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  pageLayout::registerElementKinds();
  pageLayout::registerImageKinds();
  return bench::runWithRatios(argc, argv,
                              {{"BM_EditorPaintFull/1", "BM_DrawPageAlone/1", 1.3},
                               {"BM_EditorPaintFull/2", "BM_DrawPageAlone/2", 1.3},
                               {"BM_EditorPaintReduced/1", "BM_DrawPageAlone/1", 1.0},
                               {"BM_EditorPaintReduced/2", "BM_DrawPageAlone/2", 1.0}},
                              {true});
}
