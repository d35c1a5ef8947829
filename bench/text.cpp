// Styled text of a card's text box (three paragraphs, about 80 words, in a
// 400 × 300 point box) laid out and drawn through the text layer against
// Qt laying out and drawing the same text with QTextLayout on a QPainter.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include "bench/RatioReporter.h"
#include "graphics/CoreText.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"

namespace {

const char* const kText =
    "Dear Annabel, thank you for the lovely flowers and the card that came with them. They brightened the whole "
    "week.\nWe hope to see you in the spring, when the garden is at its best and the days are long again.\nWith "
    "love from all of us, and a big hug from the little ones, who keep asking when you will come back to play.";

void BM_TextLayer(benchmark::State& state) {
  CoreGraphics::contextPtr c =
      CoreGraphics::createContext(400, 300, RAWCoreGraphics::kCGImageAlphaPremultipliedLast, 8, nullptr);
  c->flipContextCoords();
  CoreText::simplifiedRenderer renderer;
  renderer.bounds = CoreGraphics::makeRect(0, 0, 400, 300);
  for (auto _ : state) {
    CoreText::AttributedStringPtr s = CoreText::AttributedStringCreateMutable(kText);
    s->setFontAndSize("DejaVu Sans", 18);
    s->setTextColor(framework::Color(0x00204080));
    s->setAlignmentAndLineHeight(CoreText::centred, 1.0);
    renderer.drawAttributedString(s, c, renderer.bounds);
  }
}

void BM_QtTextLayout(benchmark::State& state) {
  QImage image(400, 300, QImage::Format_RGBA8888_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0x20, 0x40, 0x80));
  QFont font("DejaVu Sans");
  font.setPixelSize(18);
  const QStringList paragraphs = QString(kText).split('\n');
  for (auto _ : state) {
    qreal y = 0;
    for (const QString& paragraph : paragraphs) {
      QTextLayout layout(paragraph, font, &image);
      QTextOption option(Qt::AlignHCenter);
      option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      layout.setTextOption(option);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(400);
        line.setPosition(QPointF(0, y));
        y += line.height();
      }
      layout.endLayout();
      layout.draw(&painter, QPointF(0, 0));
    }
  }
}

}  // namespace

// Repetitions in random order, so that a change of load on the machine falls
// on both sides alike; the ratio compares their medians.
BENCHMARK(BM_TextLayer)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(7);
BENCHMARK(BM_QtTextLayout)->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(7);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return bench::runWithRatios(
      argc, argv, {{"BM_TextLayer", "BM_QtTextLayout", 2.0}, {"BM_TextLayer", "BM_QtTextLayout", 2.0, true}},
      {/*interleaveRepeats=*/true});
}
