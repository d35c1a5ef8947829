/*
 * Brackets one run of a paint handler with state that is set up before it and undone after it, on
 * the view and on the native graphics context stack.
 */
#include "platform/framework/ui/PaintEvent.h"

#include <memory>

#include "platform/framework/UnhandledException.h"
#include "platform/native/NSGraphicsContext.h"
#include "platform/native/NSView.h"

namespace framework::ui {

void raisePaint(RectControl& control, QPainter& painter, const QRegion& region,
                const std::function<void(const GraphicsPtr& g)>& handler) {
  const auto g = std::make_shared<Graphics>(&painter, control.width(), control.height());
  native::NSView* view = control.nativeView();
  // The view borrows the caller's region, so the pointer is cleared again below.
  view->setPaintRegion(&region);
  auto* context = new native::NSGraphicsContext(g->context(), false);
  native::NSGraphicsContext::saveGraphicsState();
  native::NSGraphicsContext::setCurrent(context);
  context->release();
  // The guard stops a failing handler here, so the clean-up still runs.
  UnhandledException::guard([&] { handler(g); });
  native::NSGraphicsContext::restoreGraphicsState();
  view->setPaintRegion(nullptr);
  g->endDrawing();  // before the painter ends: the context restores its state
}

}  // namespace framework::ui
