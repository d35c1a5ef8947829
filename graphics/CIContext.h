#pragma once
// The Core Image context of the drawing layer: renders Core Image images
// (the results of filter graphs) into a Core Graphics context or into a
// new Core Graphics image. Every message is sent inside the guarded send:
// a native exception comes back as framework::ObjCException and ends the
// operation.
#include <memory>

#include "bridge/cocoa/CocoaObject.h"
#include "bridge/cocoa/Mervane2015Geometry.h"
#include "platform/coregraphics/CGContext.h"
#include "platform/coreimage/CIImageMBS.h"
#include "platform/framework/Dictionary.h"
#include "platform/framework/ui/Graphics.h"

class CIContext;
using CIContextPtr = std::shared_ptr<CIContext>;

class CIContext : public CocoaObject {
 public:
  // Constructor (object, retain) and Destructor of CocoaObject.
  using CocoaObject::CocoaObject;

  // The Core Image context of the current graphics context; nil when none
  // is current.
  static CIContextPtr currentContext();
  // A new context drawing into the Core Graphics context; the native
  // options dictionary (or nil) is passed on unchanged. Nil when none is
  // made.
  static CIContextPtr contextWithCGContext(coregraphics::CGContextRef cgContext, native::Object* options);
  // The same for a framework drawing surface (its handle of kind 5), the
  // options converted to a native dictionary; a nil graphics object raises
  // NilObjectException.
  static CIContextPtr contextWithGraphics(const framework::ui::GraphicsPtr& g, const framework::DictionaryPtr& options);

  // Rendering. A nil image raises
  // NilObjectException before any message is sent.
  // The image's whole extent scaled into the rectangle of the destination.
  virtual void drawImage(const coreimage::CIImageMBSPtr& image, const Mervane2015::TQRect64& rect);
  // A new Core Graphics image of the whole extent, owned by the caller;
  // nil when none is made.
  virtual coregraphics::CGImageRef createCGImage(const coreimage::CIImageMBSPtr& image);
  virtual void clearCaches();

  std::string className() const override { return "CIContext"; }
};
