// The clip-art panel in a side-bar scroll view: 300 library images (PNGs
// written in the run) at icon size 86 and buffer 4 in a 300 × 600 scroll
// view.
//
// Filling the panel and painting its first viewport with the previews made
// cold (new image references), against making the previews (172) of that
// viewport's images alone. Then a viewport scrolled half-way down and
// repainted with its icons made, against drawing the same pictures with
// Pixelbrae::drawInRect into a picture of the viewport's size.
//
// The frame palette opened on a theme of 60 frames (PNGs written in the
// run, previews cold) through its first paint, against making the
// previews (86) of the frames that paint shows alone.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QScrollBar>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/ImageReferences.h"
#include "bench/RatioReporter.h"
#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "images/imageManagement.h"
#include "images/libraryTheme.h"
#include "inspector/frameListWindow.h"
#include "platform/framework/ui/Canvas.h"
#include "platform/framework/ui/Picture.h"
#include "platform/framework/ui/Window.h"
#include "platform/native/NSPopover.h"
#include "ui/TQScrollView2015r21.h"
#include "ui/clipartListControl.h"
#include "ui/iconGridLayout.h"

namespace {

// Two widgets that show grids of previews are timed against the bare work behind them: a clip-art
// panel in a scroll view and a frame palette in a popover. The picture files are written once, but
// coldTheme and coldFrameTheme make new references on each call, and previews belong to the
// references, so a new theme starts without any. The baselines first ask the real widget how many
// items it shows and then do that much work alone. The SideBar and the PaletteAnchor are built
// once and shared by the benchmarks.
constexpr int kImages = 300;
constexpr int kFrames = 60;

// Written on the first call, which main makes before the benchmarks start. Each picture is a
// single colour with its hue 37 degrees on from the last, so picture 10 has hue 370 % 360 = 10.
const std::vector<std::string>& imagePaths() {
  static const std::vector<std::string>* paths = [] {
    auto* made = new std::vector<std::string>;
    const std::string folder = bench::freshFolder("iconGrid");
    for (int i = 0; i < kImages; ++i) {
      QImage pixels(400, 300, QImage::Format_ARGB32);
      pixels.fill(QColor::fromHsv((i * 37) % 360, 200, 220));
      const std::string path = folder + "/clipart" + std::to_string(i) + ".png";
      pixels.save(QString::fromStdString(path));
      made->push_back(path);
    }
    return made;
  }();
  return *paths;
}

// Making 300 references takes time of its own, so the timed loops call this with the clock
// stopped.
imageManagement::libraryThemePtr coldTheme() {
  auto theme =
      std::make_shared<imageManagement::libraryTheme>(std::make_shared<jollipostTheme::theme>("BENCH", "Bench theme"));
  for (const std::string& path : imagePaths()) theme->item.push_back(bench::referenceOf(path, "library"));
  return theme;
}

// The side bar of the main window with the panel as its document.
struct SideBar {
  framework::ui::Window window;
  TQScrollView2015r21* view = nullptr;
  clipartListControl* panel = nullptr;

  // The window is shown and its events handled before the panel is handed over as the view's
  // document. The panel's first height of 100 is only a start; fill lays it out again for its
  // items.
  SideBar() {
    window.resize(320, 620);
    view = new TQScrollView2015r21(window.centralWidget());
    view->viewAlignment = 1;
    view->setGeometry(0, 0, 300, 600);
    panel = new clipartListControl(window.centralWidget());
    panel->iconSize = 86;
    panel->buffer = 4;
    panel->setGeometry(0, 0, 280, 100);
    window.show();
    QApplication::processEvents();
    view->document(static_cast<framework::ui::RectControl*>(panel));
  }
  // The order matters: the layout runs last, so that it sees both the new items and the width of
  // the viewport.
  void fill(const imageManagement::libraryThemePtr& theme) {
    panel->updateList(theme);
    panel->setWidth(view->viewport()->width());
    panel->updateIconLayout();
  }
  // The items whose cells show in the viewport now.
  std::vector<int32_t> visibleItems() const {
    // Cells and the scroll position share the document's coordinates. A cell counts if any part of
    // it shows, but not if it only touches an edge: with top at 300, a cell from 210 to 300 is
    // left out. Items without a cell are skipped.
    const int top = view->verticalScrollBar()->value();
    const int bottom = top + view->viewport()->height();
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < panel->count(); ++i) {
      const framework::ui::RectPtr cell = panel->cellOf(i);
      if (cell && cell->Top < bottom && cell->Top + cell->Height > top) shown.push_back(i);
    }
    return shown;
  }
  // Paints before returning, so the work falls inside the timed loop instead of waiting for the
  // event loop.
  void paintNow() { view->viewport()->repaint(); }
};

SideBar& sideBar() {
  // Never deleted, so its widgets are not destroyed after the application object has gone.
  static SideBar* bar = new SideBar;
  return *bar;
}

void BM_FillAndFirstPaint(benchmark::State& state) {
  SideBar& bar = sideBar();
  for (auto _ : state) {
    state.PauseTiming();
    const imageManagement::libraryThemePtr theme = coldTheme();
    // Back to the top with the clock stopped, since an earlier benchmark may have left the shared
    // view scrolled.
    bar.view->verticalScrollBar()->setValue(0);
    state.ResumeTiming();
    bar.fill(theme);
    bar.paintNow();
  }
}

void BM_FirstViewportPreviews(benchmark::State& state) {
  SideBar& bar = sideBar();
  bar.fill(coldTheme());
  bar.view->verticalScrollBar()->setValue(0);
  // Counted once on the real panel. At the top of the list the visible items are the first ones,
  // so the loop below can take items 0 to shown - 1 of each cold theme.
  const size_t shown = bar.visibleItems().size();
  for (auto _ : state) {
    state.PauseTiming();
    const imageManagement::libraryThemePtr theme = coldTheme();
    state.ResumeTiming();
    // 172 is twice the panel's icon size of 86, and the same size scrolledWithIcons asks for.
    for (size_t i = 0; i < shown; ++i) benchmark::DoNotOptimize(theme->item[i]->previewIcon(172));
  }
}

// Half-way down, every icon made.
std::vector<int32_t> scrolledWithIcons() {
  SideBar& bar = sideBar();
  bar.fill(coldTheme());
  // Icons are made for all the items, not just the visible ones, so that a repaint at any scroll
  // position only draws.
  for (int32_t i = 0; i < bar.panel->count(); ++i)
    bar.panel->itemIcon(i, bar.panel->itemTag(i).objectAs<imageManagement::imageRef>()->previewIcon(172));
  // Scrolled after the fill, because the scroll bar's maximum depends on the laid-out height.
  bar.view->verticalScrollBar()->setValue(bar.view->verticalScrollBar()->maximum() / 2);
  return bar.visibleItems();
}

void BM_ScrolledRepaint(benchmark::State& state) {
  // Filling, icon making and scrolling are done once before the loop, which leaves only the
  // repaint to be timed.
  scrolledWithIcons();
  for (auto _ : state) sideBar().paintNow();
}

void BM_DrawInRect(benchmark::State& state) {
  SideBar& bar = sideBar();
  const std::vector<int32_t> shown = scrolledWithIcons();
  const int top = bar.view->verticalScrollBar()->value();
  // As large as the viewport, so both sides draw to the same area.
  auto canvas = std::make_shared<framework::ui::Picture>(bar.view->viewport()->width(), bar.view->viewport()->height());
  for (auto _ : state) {
    // The call tells whether the current context really changed, and only then is the earlier one
    // restored at the end of the pass.
    const bool switched = tarnwell::NSGContextSetCurrent(canvas->graphics());
    for (int32_t i : shown) {
      const Pixelbrae::PBPicturePtr picture = bar.panel->itemIcon(i);
      const iconGridLayout::placement at =
          iconGridLayout::placePicture(*bar.panel->cellOf(i), 86, picture->width(), picture->height());
      // Placements count downwards from the top of the document, while this drawing counts upwards
      // from the bottom of the canvas. With a canvas of 600, a scroll of 300 and a picture at 350
      // that is 64 high, y is 600 - (50 + 64) = 486.
      Pixelbrae::drawInRect(picture, at.left, canvas->height() - (at.top - top + at.height), at.width, at.height, 0, 0,
                            -1, -1, Pixelbrae::NSCompositeSourceOver, 1.0);
    }
    if (switched) tarnwell::NSGContextRestoreGraphicsState();
  }
}

// The frames, written once; each run makes new references to them.
const std::vector<std::string>& framePaths() {
  static const std::vector<std::string>* paths = [] {
    auto* made = new std::vector<std::string>;
    const std::string folder = bench::freshFolder("framePalette");
    for (int i = 0; i < kFrames; ++i) made->push_back(folder + "/frame" + std::to_string(i) + ".png");
    for (const std::string& path : *made) bench::framePicture(path);
    return made;
  }();
  return *paths;
}

// The frame files stay the same, but each call gives every frame a new reference and a new
// frameData object, so nothing made for an earlier palette is found again.
imageManagement::libraryThemePtr coldFrameTheme() {
  auto theme = std::make_shared<imageManagement::libraryTheme>(
      std::make_shared<jollipostTheme::theme>("FRAMES", "Bench frames"));
  for (const std::string& path : framePaths()) {
    auto frame = bench::referenceOf(path, "library");
    frame->frameData = std::make_shared<imageManagement::frameDataObject>();
    theme->item.push_back(frame);
  }
  return theme;
}

// The window holding the control the palette opens from.
struct PaletteAnchor {
  framework::ui::Window window;
  framework::ui::Canvas* button = nullptr;

  // The window is on screen and its events are handled before a palette opens, so the popover has
  // a visible control to attach to.
  PaletteAnchor() {
    window.setGeometry(100, 500, 400, 200);
    button = new framework::ui::Canvas(window.centralWidget());
    button->setGeometry(20, 20, 80, 80);
    window.show();
    QApplication::processEvents();
  }
  // Opens a palette on the theme, painted once.
  frameListWindow::frameListWindow* open() {
    // The caller must pass the palette to close when done with it. It reads its frames from
    // imageManagement::theme, which therefore has to be set before this call.
    auto* palette = new frameListWindow::frameListWindow(nullptr);
    palette->showPopover(button, NSPopover::maxYEdge);
    QApplication::processEvents();
    // The popup may be missing, and then the events handled above are all that runs. If it is
    // there, it is repainted at once so that the first paint is complete on return.
    if (auto* popover = dynamic_cast<native::NSPopover*>(palette->popoverRef()); popover && popover->popup())
      popover->popup()->repaint();
    return palette;
  }
  static void close(frameListWindow::frameListWindow* palette) {
    palette->closePopover(false);
    QApplication::processEvents();
    // processEvents leaves deferred deletions to the event loop, so they are delivered here by
    // name. Without this, closed palettes waiting for deletion would pile up from run to run.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

PaletteAnchor& paletteAnchor() {
  static PaletteAnchor* anchor = new PaletteAnchor;
  return *anchor;
}

void BM_FramePaletteFirstPaint(benchmark::State& state) {
  PaletteAnchor& anchor = paletteAnchor();
  for (auto _ : state) {
    state.PauseTiming();
    // Replaces the whole list of themes, so the palette finds just this one, with its previews
    // still to be made.
    imageManagement::theme = {coldFrameTheme()};
    state.ResumeTiming();
    frameListWindow::frameListWindow* palette = anchor.open();
    state.PauseTiming();
    PaletteAnchor::close(palette);
    state.ResumeTiming();
  }
}

// The frames whose previews the palette's first paint makes.
size_t framesShownAtFirstPaint() {
  imageManagement::theme = {coldFrameTheme()};
  frameListWindow::frameListWindow* palette = paletteAnchor().open();
  size_t shown = 0;
  for (const imageManagement::imageRefPtr& frame : imageManagement::theme.front()->item)
    shown += frame->hasPreviewImage();
  PaletteAnchor::close(palette);
  return shown;
}

void BM_FramePalettePreviews(benchmark::State& state) {
  const size_t shown = framesShownAtFirstPaint();
  // Reported beside the times, so that a change in how many frames the palette shows can be seen.
  state.counters["frames"] = double(shown);
  for (auto _ : state) {
    state.PauseTiming();
    const imageManagement::libraryThemePtr theme = coldFrameTheme();
    state.ResumeTiming();
    for (size_t i = 0; i < shown; ++i) benchmark::DoNotOptimize(theme->item[i]->previewIcon(86));
  }
}

// The repetitions and the process clock become part of the reported name, as
// "/repeats:5/process_time". main looks the results up by that full name, so a change here needs
// the same change there.
BENCHMARK(BM_FillAndFirstPaint)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_FirstViewportPreviews)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_ScrolledRepaint)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_DrawInRect)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_FramePaletteFirstPaint)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_FramePalettePreviews)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  // Set before QApplication is constructed, which is when Qt chooses its platform. Here it
  // replaces any value from the environment.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The palette stores its theme row in preferences of the run's own.
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(bench::freshFolder("iconGridPreferences")));
  QApplication app(argc, argv);
  // Both sets of files are written now, so that no benchmark pays for the PNG encoding.
  imagePaths();
  framePaths();
  return bench::runWithRatios(
      argc, argv,
      {{"BM_FillAndFirstPaint/repeats:5/process_time", "BM_FirstViewportPreviews/repeats:5/process_time", 1.2},
       {"BM_ScrolledRepaint/repeats:5/process_time", "BM_DrawInRect/repeats:5/process_time", 1.5},
       {"BM_FramePaletteFirstPaint/repeats:5/process_time", "BM_FramePalettePreviews/repeats:5/process_time", 1.25}});
}
