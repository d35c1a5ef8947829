/*
 * Builds, sizes, places and paints a wait panel. A message is first turned into label text, then
 * measured in the label's font; the width found sizes the panel and label, and only then is the
 * origin computed, because centring needs the final width. The program-wide panel is held by a
 * weak reference that instance() renews once the panel is closed or gone. Open makes the window
 * non-opaque, which Paint relies on for the clear corners.
 */
#include "ui/staticProgressWindow.h"

#include "bridge/cocoa/Mervane2015Windows.h"
#include "bridge/cocoa/tarnwellWindow.h"
#include "graphics/CGColor.h"
#include "graphics/RAWCoreGraphics.h"
#include "platform/corefoundation/CFBase.h"
#include "platform/coregraphics/CGColor.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/framework/ui/Label.h"
#include "platform/framework/ui/Picture.h"
#include "platform/framework/ui/Screens.h"
#include "platform/runtime/Registry.h"

namespace staticProgressWindow {

namespace {

namespace cg = coregraphics;

constexpr int32_t kNSWindowAnimationBehaviorAlertPanel = 5;
constexpr double kCornerRadius = 7;
constexpr double kLabelTextSize = 24;

// Weak because the panel deletes itself on closing: the reference then reads nil instead of
// dangling.
framework::ui::WeakWindowRef& sharedPanel() {
  static framework::ui::WeakWindowRef panel;
  return panel;
}

// The rounded rectangle whose corners are quadratic curves with the
// rectangle's corner as their control point.
void addRoundedOutline(cg::CGContextRef c, double w, double h) {
  // With a height of 73 the left edge runs from y 7 to 66, then curves to (7, 73); the other
  // corners follow the same pattern around the rectangle, back to the start point.
  const double r = kCornerRadius;
  cg::CGContextBeginPath(c);
  RAWCoreGraphics::CGContextMoveToPoint(c, 0, r);
  RAWCoreGraphics::CGContextAddLineToPoint(c, 0, h - r);
  RAWCoreGraphics::CGContextAddQuadCurveToPoint(c, 0, h, r, h);
  RAWCoreGraphics::CGContextAddLineToPoint(c, w - r, h);
  RAWCoreGraphics::CGContextAddQuadCurveToPoint(c, w, h, w, h - r);
  RAWCoreGraphics::CGContextAddLineToPoint(c, w, r);
  RAWCoreGraphics::CGContextAddQuadCurveToPoint(c, w, 0, w - r, 0);
  RAWCoreGraphics::CGContextAddLineToPoint(c, r, 0);
  RAWCoreGraphics::CGContextAddQuadCurveToPoint(c, 0, 0, 0, r);
  cg::CGContextClosePath(c);
}

}  // namespace

staticProgressWindow::staticProgressWindow() {
  setTitle("progress");
  setFrameType(ModalDialogFrame);
  setResizeable(false);
  resize(kInitialWidth, kHeight);
  setFixedHeight(kHeight);
  label1_ = new framework::ui::Label("Untitled", centralWidget());
  label1_->setLeft(40);
  label1_->setTop(21);
  label1_->setWidth(203);
  label1_->setHeight(32);
  label1_->setTextSize(kLabelTextSize);
  // Qt defers this deletion to the event loop, so a closed panel can still exist for a while;
  // instance() therefore tests closed() as well as nil.
  setAttribute(Qt::WA_DeleteOnClose);
}

staticProgressWindow* staticProgressWindow::instance() {
  framework::ui::WeakWindowRef& shared = sharedPanel();
  auto* panel = static_cast<staticProgressWindow*>(shared.value());
  if (panel && !panel->closed()) return panel;
  panel = new staticProgressWindow();
  shared = framework::ui::WeakWindowRef(panel);
  return panel;
}

std::string staticProgressWindow::labelText(const std::string& message) {
  std::string single;
  single.reserve(message.size());
  // First pass: a pair of ampersands shrinks to one and a lone one stays. "A && B & C" becomes "A
  // & B & C"; three in a row become two, since pairs are taken from the left.
  for (size_t i = 0; i < message.size(); ++i) {
    single += message[i];
    if (message[i] == '&' && i + 1 < message.size() && message[i + 1] == '&') ++i;
  }
  std::string doubled;
  doubled.reserve(single.size() * 2);
  // Second pass: doubles what is left, as the label shows a pair as one character. The example
  // ends as "A && B && C".
  for (char ch : single) {
    doubled += ch;
    if (ch == '&') doubled += '&';
  }
  return doubled;
}

// A text width of 203.6 gives 283, the fraction being dropped after the sum.
int32_t staticProgressWindow::panelWidth(double textWidth) { return int32_t(textWidth + kTextMargins); }

staticProgressWindow::Origin staticProgressWindow::placement(int32_t areaLeft, int32_t areaTop, int32_t areaWidth,
                                                             int32_t areaHeight, int32_t panelWidth,
                                                             int32_t panelHeight) {
  Origin origin;
  // The fraction is kept until the area's offset is added. Left 100, width 800 and panel 283 give
  // 358.5, so 358; with left -1000 the sum is -741.5 and gives -741, where a whole-number division
  // would give -742. A panel wider than its area starts left of it.
  origin.left = int32_t(areaLeft + (areaWidth - panelWidth) / 2.0);
  origin.top = int32_t(areaTop + (areaHeight - panelHeight) / 3.0);
  return origin;
}

void staticProgressWindow::updateMessage(const std::string& message, framework::ui::Window* parent) {
  // A throwaway picture supplies a graphics object to measure with, so the width is known before
  // the panel is shown or painted.
  framework::ui::Picture scratch(10, 10);
  const framework::ui::GraphicsPtr g = scratch.graphics();
  g->setTextFont(label1_->textFont());
  g->setTextSize(label1_->textSize());
  const std::string text = labelText(message);
  label1_->setText(text);
  const int32_t newWidth = panelWidth(g->stringWidth(text));
  resize(newWidth, kHeight);
  // The label spans the panel less its margins, whatever the panel's width.
  label1_->setWidth(newWidth - kTextMargins);
  // Must follow resize, as placeOver reads width() to centre the panel.
  placeOver(parent);
}

void staticProgressWindow::placeOver(framework::ui::Window* parent) {
  setParentWindow(parent);
  Origin origin;
  if (parent) {
    origin = placement(parent->left(), parent->top(), parent->width(), parent->height(), width(), kHeight);
  } else if (framework::ui::screenCount() > 0) {
    const framework::ui::Screen main = framework::ui::screen(0);
    origin =
        placement(main.availableLeft, main.availableTop, main.availableWidth, main.availableHeight, width(), kHeight);
  } else {
    // The panel keeps the position it had; its new size and text already apply.
    return;  // no screen to place it on
  }
  setGeometry(origin.left, origin.top, width(), kHeight);
}

void staticProgressWindow::showWithMessage(const std::string& message, framework::ui::Window* parent) {
  // Text, size and place are settled before showing, so the panel does not appear with its former
  // ones.
  updateMessage(message, parent);
  showPainted();
}

void staticProgressWindow::Open() {
  native::guardedSend(handle(), "setMovable:", {false});
  tarnwell::setAnimationBehaviour(this, kNSWindowAnimationBehaviorAlertPanel);
  Mervane2015::Opaque(this, false);
  Mervane2015::movable(this, false);
}

void staticProgressWindow::Paint(const framework::ui::GraphicsPtr& g) {
  cg::CGContextRef c = RAWCoreGraphics::CGContextRef(g);
  const double w = width();
  const double h = height();
  const CGColorPtr fill = CGColor::Grey(1.0f, 0.75f);
  cg::CGContextSaveGState(c);
  // Clears the whole rectangle before the clip is set, so the corners are emptied too. Without it,
  // repaints would add up: 75 % white over 75 % white is already about 94 % opaque.
  RAWCoreGraphics::CGContextClearRect(c, RAWCoreGraphics::CGRectMake(0, 0, w, h));
  cg::CGContextSetFillColorWithColor(c, corefoundation::cf_cast<cg::ColorObject>(fill->Handle()));
  // Translate and scale together map y to h - y, turning the y axis over for the outline and the
  // fill.
  RAWCoreGraphics::CGContextTranslateCTM(c, 0, h);
  RAWCoreGraphics::CGContextScaleCTM(c, 1, -1);
  addRoundedOutline(c, w, h);
  // Clipping consumes the path, so the full rectangle filled next colours only the inside of the
  // outline.
  cg::CGContextClip(c);
  RAWCoreGraphics::CGContextFillRect(c, RAWCoreGraphics::CGRectMake(0, 0, w, h));
  // The window's shadow is derived from its drawn shape, so it is asked for anew after the fill.
  native::guardedSend(handle(), "invalidateShadow");
  cg::CGContextRestoreGState(c);
}

}  // namespace staticProgressWindow
