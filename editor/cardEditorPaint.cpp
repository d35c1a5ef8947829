// The card editor's paint pass (backdrop, fitted and centred page with its
// margin band or outline, elements and guides, the selection's handles,
// the drop-target ring), the reduced quality while a button is held and
// the show-margins choice.
#include <cmath>

#include "bridge/cocoa/PixelbraeDrawing.h"
#include "bridge/cocoa/Preferences.h"
#include "bridge/cocoa/tarnwellGraphicsContext.h"
#include "editor/cardEditor.h"
#include "graphics/RAWCoreGraphics.h"
#include "graphics/context.h"
#include "graphics/paintAttributes.h"
#include "model/ringColors.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/framework/InputState.h"
#include "platform/framework/Variant.h"

namespace pageLayout {

namespace {

// 0 not read yet, 1 margins hidden, 2 margins shown.
int32_t mShowMargins = 0;

// The backdrop texture, kept from the first pass that finds it.
Pixelbrae::PBPicturePtr& background() {
  // Shared by all card editors and returned by reference, so that paintBackdrop can fill it and
  // the test reset can empty it.
  static Pixelbrae::PBPicturePtr picture;
  return picture;
}

// The grey of the paper's outline.
constexpr double kOutlineGrey = 0.6;
// The drop-target ring's pen, in points.
constexpr double kDropRingWidth = 5;

// y down over the canvas's y-up context of height h.
void flip(coregraphics::CGContextRef c, double h) {
  // The order matters: moving by h and then mirroring sends y = 10 in a context 400 high to 390.
  // The caller must save and restore the state around it.
  RAWCoreGraphics::CGContextTranslateCTM(c, 0, h);
  RAWCoreGraphics::CGContextScaleCTM(c, 1, -1);
}

}  // namespace

// ---------------------------------------------------------- show margins

bool cardEditor::showMargins() {
  // The stored preference is shifted by one to leave 0 free as the "not read" mark: 0 becomes 1
  // (hidden) and 1 becomes 2 (shown). Later calls use the kept value.
  if (mShowMargins == 0) mShowMargins = Preferences::integerForKey(kShowMarginsKey) + 1;
  return mShowMargins == 2;
}

// Updates the kept value and the preference together, so the next paint needs no new read. It does
// not ask for a redraw itself.
void cardEditor::showMargins(bool show) {
  mShowMargins = show ? 2 : 1;
  Preferences::setIntegerforKey(mShowMargins - 1, kShowMarginsKey);
}

void cardEditor::resetSharedStateForTests() {
  mShowMargins = 0;
  background() = nullptr;
}

// ------------------------------------------------------- reduced quality

void cardEditor::reduceQuality(bool reduce) {
  // Passing false does nothing here; full quality comes back through restoreQuality. A running
  // timer means the reduction is already on, and without a held button there is no drag to speed
  // up.
  if (!reduce || mreduceQualityTimer || !framework::mouseButtonDown()) return;
  mreduceQuality = true;
  mreduceQualityTimer = std::make_shared<framework::Timer>();
  mreduceQualityTimer->setPeriod(kRestoreQualityPeriod);
  mreduceQualityTimer->setActionHandler([this](framework::Timer& timer) { restoreQuality(timer); });
  mreduceQualityTimer->setMode(framework::Timer::Mode::Multiple);
}

void cardEditor::restoreQuality(framework::Timer& timer) {
  // The timer repeats, so while the button is down this waits for the next tick.
  if (framework::mouseButtonDown()) return;
  if (mreduceQualityTimer) mreduceQualityTimer->setActionHandler(nullptr);
  // The timer is stopped before the member below lets go of it.
  timer.setMode(framework::Timer::Mode::Off);
  mreduceQuality = false;
  mreduceQualityTimer = nullptr;
  // Without this repaint the last coarse frame would stay on screen.
  invalidate(false);
}

// Applies to the context that is current during the pass, so Paint calls it before drawing
// anything. Both the Cocoa context and the Core Graphics context beneath it are set.
void cardEditor::setReducedQuality() {
  native::Object* current = tarnwell::NSGContextCurrent();
  if (!current) return;
  tarnwell::NSGContextSetAntialias(current, false);
  tarnwell::NSGContextSetInterpolation(current, 1);
  auto* cg = reinterpret_cast<coregraphics::CGContextRef>(tarnwell::NSGContextGetCGContext(current));
  coregraphics::CGContextSetShouldAntialias(cg, false);
  coregraphics::CGContextSetInterpolationQuality(cg, coregraphics::kCGInterpolationNone);
  coregraphics::CGContextSetShouldSmoothFonts(cg, false);
}

// ------------------------------------------------------------ the pass

void cardEditor::Paint(const framework::ui::GraphicsPtr& g, const std::vector<QRect>&) {
  if (mreduceQuality) setReducedQuality();
  paintBackdrop(g);
  if (!mmyCard || !mmyCard->pageSize()) return;
  double m = 0;
  // Sets mpreviewScale, which the rest of the pass reads, and m, the margin in view points. With
  // no usable scale just the backdrop is painted.
  if (!fit(m)) return;

  const CoreGraphics::size pageSize = *mmyCard->pageSize();
  const double s = mpreviewScale;
  const double gw = g->width(), gh = g->height();
  const double y0 = (gh - double(pageSize.height) * s) / 2;
  if (!mselectedPage) mselectedPage = mmyCard->pages.front();
  if (!mselectedPage->drawOffSet) mselectedPage->drawOffSet = CoreGraphics::makePoint(0, 0);
  // The page's own point is changed in place, because the handles, the drop ring and the placing
  // of the text editor read it later. In a view 800 × 500, a 600 × 400 page at scale 1 gets the
  // offset (100, 50).
  const CoreGraphics::pointPtr& offset = mselectedPage->drawOffSet;
  offset->X = float((gw - double(pageSize.width) * s) / 2);
  offset->Y = float(y0);

  const CoreGraphics::contextPtr c = CoreGraphics::createContextWithGraphics(g);
  coregraphics::CGContextRef raw = c->ID();
  c->saveState();
  flip(raw, gh);
  // The origin goes to the paper's corner, m outside the page's corner on both axes. With margins
  // hidden m is 0 and the two corners coincide.
  c->translate(float(double(offset->X) - m), float(double(offset->Y) - m));
  if (showMargins()) {
    const CoreGraphics::sizePtr paper = mmyCard->actualPageSize();
    const Mervane2015::TQRect64 band =
        RAWCoreGraphics::CGRectMake(0, 0, double(paper->width) * s, double(paper->height) * s);
    RAWCoreGraphics::CGContextSetRGBFillColor(raw, 1, 1, 1, 1);
    RAWCoreGraphics::CGContextFillRect(raw, band);
    RAWCoreGraphics::CGContextSetRGBStrokeColor(raw, kOutlineGrey, kOutlineGrey, kOutlineGrey, 1);
    RAWCoreGraphics::CGContextStrokeRect(raw, band);
    // Back from the paper's corner to the page's corner, where the elements' coordinates start.
    c->translate(float(m), float(m));
  } else {
    RAWCoreGraphics::CGContextSetRGBStrokeColor(raw, kOutlineGrey, kOutlineGrey, kOutlineGrey, 1);
    RAWCoreGraphics::CGContextStrokeRect(raw, 0, 0, double(pageSize.width) * s, double(pageSize.height) * s);
  }
  // The clip is set before the scaling below, so its size is in view points: page size times s.
  // After the scaling, drawing is in page units.
  c->clipToRect(0, 0, float(double(pageSize.width) * s), float(double(pageSize.height) * s));
  RAWCoreGraphics::CGContextScaleCTM(raw, s, s);
  mselectedPage->drawPage(c, 1.0, drawMode::editing);
  c->restoreState();

  // Drawn after the restore, so the page's clip does not cut off handles that reach over its edge.
  // The scale now travels in the attributes instead of the context.
  paintSelection(c, g, y0);
  paintDropRing(g);
}

void cardEditor::paintBackdrop(const framework::ui::GraphicsPtr& g) {
  // A picture that was not found is looked up again at the next pass; until then the backdrop
  // stays unpainted.
  if (!background()) background() = Pixelbrae::imageNamed(kBackgroundImageName);
  if (!background()) return;
  tarnwell::NSGContextSaveState();
  // In a y-up context this phase ties the tiles to the top edge, so they stay put there when the
  // height changes. The saved state keeps the phase from leaking into later drawing.
  tarnwell::NSGContextSetPatternPhase(tarnwell::NSGContextCurrent(), 0, g->height());
  Pixelbrae::drawTiled(background(), 0, 0, g->width(), g->height());
  tarnwell::NSGContextRestoreGraphicsState();
}

// Finds the largest scale at which the page, or the whole paper when margins are shown, fits
// inside the inset. Returns false and leaves mpreviewScale as it was when there is no room or no
// valid size.
bool cardEditor::fit(double& margin) {
  const bool margins = showMargins();
  const CoreGraphics::sizePtr fitted = margins ? mmyCard->actualPageSize() : mmyCard->pageSize();
  const double W = width(), H = height();
  if (W - 2 * kPaperInset <= 0 || H - 2 * kPaperInset <= 0) return false;
  double s = (W - 2 * kPaperInset) / double(fitted->width);
  // The width decides first and the height may lower it. With 800 × 600 free and a 400 × 600 page,
  // the width gives 2, but 1200 is too high, so the scale becomes 1.
  if (H - 2 * kPaperInset < double(fitted->height) * s) s = (H - 2 * kPaperInset) / double(fitted->height);
  // A page without a size of its own fits nowhere.
  if (!std::isfinite(s) || s <= 0) return false;
  // Converted to view points: a margin of 20 at scale 1.5 gives 30.
  margin = margins ? mmyCard->setup->margin * s : 0;
  if (mpreviewScale != s) mpreviewScale = s;
  return true;
}

void cardEditor::paintSelection(const CoreGraphics::contextPtr& c, const framework::ui::GraphicsPtr& g, double y0) {
  const selectedPiecePtr sel = mmyCard->selItem;
  // An element held by the in-place text editor is hidden, so it gets no handles while its text is
  // typed.
  if (!sel || !sel->piece || sel->piece->hidden) return;
  const elementPtr el = sel->piece;
  const pagePtr holder = el->parent();
  const CoreGraphics::pointPtr& offset = holder && holder->drawOffSet ? holder->drawOffSet : mselectedPage->drawOffSet;
  c->saveState();
  flip(c->ID(), g->height());
  c->translate(offset->X, float(y0));
  paintAttributes attributes;
  attributes.scale = mpreviewScale;
  attributes.editingContent = sel->contentEditingMode;
  attributes.drawMode = drawMode::editing;
  // In content editing the element is drawn again on top, this time free of the page's clip.
  if (sel->contentEditingMode) el->Draw(c, attributes);
  el->DrawDragHandles(c, attributes);
  c->restoreState();
}

void cardEditor::paintDropRing(const framework::ui::GraphicsPtr& g) {
  const elementPtr ringed = dragHighlight;
  if (!ringed) return;
  const pagePtr holder = ringed->parent();
  const CoreGraphics::pointPtr& offset = holder && holder->drawOffSet ? holder->drawOffSet : mselectedPage->drawOffSet;
  const double s = mpreviewScale;
  auto* raw = static_cast<coregraphics::CGContextRef>(g->handle(framework::ui::Graphics::HandleTypeCGContextRef));
  if (!raw) return;
  coregraphics::CGContextSaveGState(raw);
  flip(raw, g->height());
  const auto rgba = RAWCoreGraphics::colorComponents(dragRingColor);
  RAWCoreGraphics::CGContextSetRGBStrokeColor(raw, rgba[0], rgba[1], rgba[2], rgba[3]);
  // The context is not scaled here, so the pen keeps its width at every preview scale.
  RAWCoreGraphics::CGContextSetLineWidth(raw, kDropRingWidth);
  coregraphics::CGContextBeginPath(raw);
  bool first = true;
  // The corners are taken in order round the box, so the path is its outline. Each is placed by
  // itself, so the ring follows an element whose box is turned.
  for (const CoreGraphics::pointPtr& corner :
       {ringed->topLeft, ringed->topRight, ringed->bottomRight, ringed->bottomLeft}) {
    // Corners land on whole points: an offset of 10 plus 73.8 × 1.5 is 120.7, drawn at 120.
    const double x = framework::truncateToInt32(double(offset->X) + double(corner->X) * s);
    const double y = framework::truncateToInt32(double(offset->Y) + double(corner->Y) * s);
    if (first)
      coregraphics::CGContextMoveToPoint(raw, x, y);
    else
      coregraphics::CGContextAddLineToPoint(raw, x, y);
    first = false;
  }
  coregraphics::CGContextClosePath(raw);
  coregraphics::CGContextStrokePath(raw);
  coregraphics::CGContextRestoreGState(raw);
}

}  // namespace pageLayout
