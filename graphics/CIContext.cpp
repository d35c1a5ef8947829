/*
 * Obtains Core Image contexts and sends them the rendering messages. The factories register the
 * Core Image classes before sending anything and share wrap, which turns an empty reply into nil.
 * contextWithGraphics only converts its arguments and goes on to contextWithCGContext. Both
 * rendering methods check the image first and pass its extent as the source rectangle.
 */
#include "graphics/CIContext.h"

#include "bridge/cocoa/Mervane2015NSObjectRef.h"
#include "graphics/RAWCoreGraphics.h"
#include "platform/coregraphics/CGContextObject.h"
#include "platform/coreimage/CoreImageClasses.h"
#include "platform/framework/Exceptions.h"
#include "platform/native/AppKitFunctions.h"
#include "platform/runtime/Registry.h"

namespace {

// A rectangle in the 32-bit form messages carry.
native::Value rectArgument(const Mervane2015::TQRect64& rect) {
  const Mervane2015::TQRect32 narrow = Mervane2015::narrow(rect);
  return native::Structure::of(
      native::kNSRectType, native::NSRect32{narrow.origin.x, narrow.origin.y, narrow.size.width, narrow.size.height});
}

native::Value extentArgument(const coreimage::CIImageMBS& image) {
  // An extent need not start at 0, 0, so its left and top are passed along with the size.
  const coreimage::CGRectMBS extent = image.Extent();
  return rectArgument(Mervane2015::NSMakeRect(extent.Left, extent.Top, extent.Width, extent.Height));
}

// The result refers to the object held by the caller's pointer and must not outlive it. A holder
// without a native object counts as nil too.
const coreimage::CIImageMBS& requireImage(const coreimage::CIImageMBSPtr& image, const char* operation) {
  if (!image || !image->Handle()) throw framework::NilObjectException(std::string(operation) + " the image is nil");
  return *image;
}

CIContextPtr wrap(const native::Value& context) {
  // The context in the reply is only lent, so the holder retains it.
  return context.object() ? std::make_shared<CIContext>(context.object(), true) : nullptr;
}

}  // namespace

CIContextPtr CIContext::currentContext() {
  coreimage::registerCoreImageClasses();
  native::Value graphics = native::guardedSendToClass("NSGraphicsContext", "currentContext");
  if (!graphics.object()) return nullptr;
  return wrap(native::guardedSend(graphics, "CIContext"));
}

CIContextPtr CIContext::contextWithCGContext(coregraphics::CGContextRef cgContext, native::Object* options) {
  // The message below finds its class by name, so the registration has to come first.
  coreimage::registerCoreImageClasses();
  return wrap(native::guardedSendToClass(
      "CIContext", "contextWithCGContext:options:", {native::Value(cgContext), native::Value(options)}));
}

CIContextPtr CIContext::contextWithGraphics(const framework::ui::GraphicsPtr& g,
                                            const framework::DictionaryPtr& options) {
  if (!g) throw framework::NilObjectException("CIContext.contextWithGraphics the graphics object is nil");
  // Nil options go on as null rather than as an empty dictionary.
  return contextWithCGContext(RAWCoreGraphics::CGContextRef(g),
                              options ? Mervane2015::NSDictionaryRef(options) : nullptr);
}

void CIContext::drawImage(const coreimage::CIImageMBSPtr& image, const Mervane2015::TQRect64& rect) {
  const coreimage::CIImageMBS& held = requireImage(image, "CIContext.drawImage");
  // inRect is the destination and fromRect the part of the image to draw; their ratio sets the
  // scale. An extent of 200 by 100 drawn into 100 by 100 is halved in width only.
  native::guardedSend(native::Value(ID()), "drawImage:inRect:fromRect:",
                      {native::Value(held.Handle()), rectArgument(rect), extentArgument(held)});
}

coregraphics::CGImageRef CIContext::createCGImage(const coreimage::CIImageMBSPtr& image) {
  const coreimage::CIImageMBS& held = requireImage(image, "CIContext.createCGImage");
  native::Value made = native::guardedSend(
      native::Value(ID()), "createCGImage:fromRect:", {native::Value(held.Handle()), extentArgument(held)});
  // An empty reply and an object that is no image both give null. Nothing is released here,
  // because the reference passes to the caller.
  return dynamic_cast<coregraphics::ImageObject*>(made.object());
}

void CIContext::clearCaches() { native::guardedSend(native::Value(ID()), "clearCaches"); }
